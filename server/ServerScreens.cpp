#include "ServerScreens.h"

namespace ServerScreens {

void registerScreens()
{
}

} // namespace ServerScreens
