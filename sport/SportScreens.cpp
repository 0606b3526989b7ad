#include "SportScreens.h"

namespace SportScreens {

void registerScreens()
{
}

} // namespace SportScreens
