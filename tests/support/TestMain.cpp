#include <QApplication>

#include <gtest/gtest.h>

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
