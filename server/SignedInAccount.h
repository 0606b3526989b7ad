#pragma once

#include <QString>

// The id of the account that is signed in, from the account profile; empty when nobody
// is signed in.
namespace SignedInAccount {

// The profile belongs to the main thread: called on another thread, the value is
// read there while the caller waits, so the main thread must not be waiting for the caller.
QString userID();

} // namespace SignedInAccount
