#include "SleepScreens.h"

namespace SleepScreens {

void registerScreens()
{
}

} // namespace SleepScreens
