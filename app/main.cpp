#include "platform/AppFonts.h"
#include "platform/Environment.h"
#include "platform/ble/BleBackend.h"
#include "band/retrieve/QZVBLERetrieveConnectManager.h"
#include "peers/SimulatedBandCatalogue.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("qzvband"));
    Environment::configureFromArguments(QApplication::arguments());
    BleBackend::configureFromArguments(QApplication::arguments());
    if (BleBackend::kind() == BleBackend::Kind::Simulation)
        SimulatedBandCatalogue::addBandsFromEnvironment();
    AppFonts::registerApplicationFonts();
    QZVBLERetrieveConnectManager::registerSharedInstance();

    QMainWindow window;
    window.setFixedSize(320, 568);
    window.setWindowTitle(QStringLiteral("QZV Band"));
    window.show();
    qInfo("Application started, data folder %s", qPrintable(Environment::dataDirectory()));
    return application.exec();
}
