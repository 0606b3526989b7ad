#include "app/LaunchOptions.h"
#include "app/screens/AllScreens.h"
#include "band/retrieve/QZVBLERetrieveConnectManager.h"
#include "platform/AppFonts.h"
#include "platform/Environment.h"
#include "platform/app/Application.h"
#include "platform/app/FirstPaintReporter.h"
#include "platform/ble/BleBackend.h"
#include "platform/location/SimulatedLocation.h"
#include "platform/ui/Window.h"
#include "peers/SimulatedBandCatalogue.h"
#include "shell/app/QZVAppDelegate.h"
#include "shell/screens/ScreenOpener.h"
#include "shell/screens/ScreenRegistry.h"
#include "shell/tabbar/BaseTabBarController.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    // Read before anything needs the window system or a data folder: help, a refused command
    // line and the list of screens answer in a terminal without a display, and touch no data.
    const LaunchOptions options(LaunchOptions::argumentsOf(argc, argv));
    if (options.helpRequested()) {
        std::fputs(qPrintable(options.usage()), stdout);
        return 0;
    }
    if (!options.error().isEmpty()) {
        std::fprintf(stderr, "qzvband: %s\n\n%s", qPrintable(options.error()), qPrintable(options.usage()));
        return 2;
    }
    if (options.screenListRequested()) {
        QCoreApplication listing(argc, argv);
        registerAllScreens();
        for (const QString &line : ScreenOpener::listLines(*ScreenRegistry::sharedRegistry()))
            std::puts(qPrintable(line));
        return 0;
    }
    // Qt would abort here with a misleading message about its platform plugin.
    if (const QString missing = options.missingDisplay(); !missing.isEmpty()) {
        std::fprintf(stderr, "qzvband: %s", qPrintable(missing));
        return 1;
    }

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("qzvband"));
    QApplication::setApplicationDisplayName(QStringLiteral("QZV Band"));
    Environment::configureFromArguments(QApplication::arguments());
    registerAllScreens();
    ScreenOpener opener(QApplication::arguments());
    BleBackend::configureFromArguments(QApplication::arguments());
    SimulatedLocation::configureFromArguments(QApplication::arguments());
    if (BleBackend::kind() == BleBackend::Kind::Simulation)
        SimulatedBandCatalogue::addBandsFromEnvironment();
    AppFonts::registerApplicationFonts();
    QZVBLERetrieveConnectManager::registerSharedInstance();
    qInfo("Application started, data folder %s", qPrintable(Environment::dataDirectory()));

    QZVAppDelegate delegate;
    Application *app = Application::sharedApplication();
    app->setDelegate(&delegate);

    // The window and its root: the tab bar with its four tabs.
    ui::Window window;
    window.setWindowTitle(QStringLiteral("QZV Band"));
    auto *tabs = new BaseTabBarController;
    window.setRootViewController(tabs);
    delegate.setWindow(&window);
    opener.openWhenShown(&window, tabs);

    app->launch();
    FirstPaintReporter::installIfRequested(&window);
    window.makeKeyAndVisible();
    app->watchWindow(&window);
    const int result = QApplication::exec();
    app->terminate();
    return result;
}
