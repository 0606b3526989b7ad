#include "RemindersScreens.h"

namespace RemindersScreens {

void registerScreens()
{
}

} // namespace RemindersScreens
