#pragma once

// Logs a fatal signal (segmentation fault, abort, bus error, illegal instruction, floating
// point error) with a stack trace on the standard error, then lets the process end as the
// signal would have. Installed once at launch; a second call does nothing.
namespace CrashReporter {

void install();
bool isInstalled();

} // namespace CrashReporter
