#pragma once

#include <QString>

#include <optional>

// The integer a text starts with, read the way the phone reads a text's integer value:
// leading blanks skipped, an optional sign, then the decimal digits up to the first other
// character; 0 when no digit follows. A number beyond 64 bits is refused (nothing comes
// back, with a log line naming `what`) rather than cut or clamped.
namespace TextIntegerValue {

std::optional<qint64> integerValue(const QString &text, const char *what);

} // namespace TextIntegerValue
