#pragma once

#include <QtGlobal>

// The two facts of the account profile that the data centre reads: whether an account is
// logged in (the cloud-sync timer runs only then) and the daily step target (the days
// above target). They are read from the profile as saved in the user defaults
// ("userInfoDicKey"), which the profile writes whenever it changes.
namespace ProfileFacts {

// True when the saved profile has a user id.
bool isUserAccountEnable();

// The saved daily step target; 10000 when none is saved.
qint64 sportStepTarget();

} // namespace ProfileFacts
