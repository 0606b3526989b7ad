#pragma once

// Start-up settings of the account library: registers the login, sign-up and password
// screens by name in the screen registry. Called once where the program starts (a second
// call replaces the entries).
namespace AccountScreens {

void registerScreens();

} // namespace AccountScreens
