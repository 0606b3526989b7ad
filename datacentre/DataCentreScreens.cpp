#include "DataCentreScreens.h"

namespace DataCentreScreens {

void registerScreens()
{
}

} // namespace DataCentreScreens
