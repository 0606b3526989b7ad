/*
 * Gathers every feature library's screen registration behind one call, installing the shell's
 * service seams before any library registers its screens.
 */
#include "AllScreens.h"

#include "account/AccountScreens.h"
#include "datacentre/DataCentreScreens.h"
#include "devices/DevicesScreens.h"
#include "mainpage/MainPageScreens.h"
#include "profile/ProfileScreens.h"
#include "reminders/RemindersScreens.h"
#include "shell/app/ShellServiceSeams.h"
#include "sleep/SleepScreens.h"
#include "sport/SportScreens.h"

void registerAllScreens()
{
    // Comes first, so the seams are in place before any library's registration runs.
    ShellServiceSeams::install();
    AccountScreens::registerScreens();
    MainPageScreens::registerScreens();
    DevicesScreens::registerScreens();
    RemindersScreens::registerScreens();
    SportScreens::registerScreens();
    SleepScreens::registerScreens();
    DataCentreScreens::registerScreens();
    ProfileScreens::registerScreens();
}
