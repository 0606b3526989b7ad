#include <QApplication>

#include <gtest/gtest.h>

// Read by LeakSanitizer in the sanitizer build (ignored otherwise). This toolchain's leak
// checker (GCC 12 on glibc 2.36) crashes reading the main thread's dynamic TLS at exit, so
// TLS is not scanned; that leaves glib's per-thread memory and the dynamic loader's, held only
// there, looking lost.
extern "C" const char *__lsan_default_options()
{
    return "use_tls=0";
}

extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libglib-2.0.so\n"
           "leak:ld-linux-x86-64.so.2\n";
}

// Every test executable runs with a QApplication on the offscreen platform, so widgets,
// timers and posted events work without a display.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
