#include "CrashReporter.h"

#include <csignal>
#include <cstring>
#include <execinfo.h>
#include <unistd.h>

namespace {

bool installed = false;
const int fatalSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGILL, SIGFPE};

void writeText(const char *text)
{
    ssize_t ignored = ::write(STDERR_FILENO, text, std::strlen(text));
    (void)ignored;
}

// Only async-signal-safe calls here: write and backtrace_symbols_fd.
void handleSignal(int signalNumber)
{
    writeText("Crash: signal ");
    writeText(strsignal(signalNumber));
    writeText("\nStackTrace:\n");
    void *frames[64];
    const int count = backtrace(frames, 64);
    backtrace_symbols_fd(frames, count, STDERR_FILENO);
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
}

} // namespace

namespace CrashReporter {

void install()
{
    if (installed)
        return;
    installed = true;
    // backtrace loads its unwinder on first use; do it now, outside any signal handler.
    void *warmUp[1];
    backtrace(warmUp, 1);
    for (int signalNumber : fatalSignals)
        std::signal(signalNumber, handleSignal);
}

bool isInstalled()
{
    return installed;
}

} // namespace CrashReporter
