// The start-up benchmark's baseline: the smallest Qt Widgets program that shows a window of
// the application's size with some text, reporting its first frame as the application does.
#include "platform/app/FirstPaintReporter.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal window"));
    window.resize(320, 568);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("A minimal Qt Widgets window"), &window));
    FirstPaintReporter::installIfRequested(&window);
    window.show();
    return QApplication::exec();
}
