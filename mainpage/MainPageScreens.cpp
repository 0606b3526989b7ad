#include "MainPageScreens.h"

namespace MainPageScreens {

void registerScreens()
{
}

} // namespace MainPageScreens
