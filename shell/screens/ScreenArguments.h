#pragma once

#include <QString>
#include <QtGlobal>

// Readings of the argument texts of screens opened by name.
namespace ScreenArguments {

// Local midnight of a "yyyy-MM-dd" text; today's when there is none or it is no date (with a
// log line naming `screenName`).
qint64 dayOrToday(const QString &argument, const char *screenName);

} // namespace ScreenArguments
