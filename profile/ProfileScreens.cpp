#include "ProfileScreens.h"

namespace ProfileScreens {

void registerScreens()
{
}

} // namespace ProfileScreens
