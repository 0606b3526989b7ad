#pragma once

#include <QString>

// The per-device identifier the phone keeps in its keychain: a random identifier made on
// first use and kept in the file "device-identifier" of the data folder (mode 0600), so it
// stays the same across launches.
namespace DeviceIdentifier {

QString identifier();

} // namespace DeviceIdentifier
