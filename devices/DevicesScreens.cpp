#include "DevicesScreens.h"

namespace DevicesScreens {

void registerScreens()
{
}

} // namespace DevicesScreens
