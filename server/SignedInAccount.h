#pragma once

#include <QString>

// The id of the account that is signed in, as the profile saves it in the user defaults
// ("userIDKey" of "userInfoDicKey"; the profile writes every change through at once).
// Empty when nobody is signed in.
namespace SignedInAccount {

// The user defaults belong to the main thread: called on another thread, the value is
// read there while the caller waits, so the main thread must not be waiting for the caller.
QString userID();

} // namespace SignedInAccount
