// Runs the data-server and account-server peers on loopback, so the application can be
// tried against them on one machine:
//
//   qzv-server-peers [--data-port N] [--account-port N]
//
// then start the application with the two addresses it prints in its environment.

#include "peers/AccountServerPeer.h"
#include "peers/DataServerPeer.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Local data-server and account-server peers on 127.0.0.1"));
    parser.addHelpOption();
    const QCommandLineOption dataPort(QStringLiteral("data-port"), QStringLiteral("Port of the data server peer."),
                                      QStringLiteral("port"), QStringLiteral("2761"));
    const QCommandLineOption accountPort(QStringLiteral("account-port"),
                                         QStringLiteral("Port of the account server peer."), QStringLiteral("port"),
                                         QStringLiteral("7892"));
    parser.addOption(dataPort);
    parser.addOption(accountPort);
    parser.process(application);

    DataServerPeer dataServer;
    AccountServerPeer accountServer;
    if (!dataServer.start(quint16(parser.value(dataPort).toUInt()))
        || !accountServer.start(quint16(parser.value(accountPort).toUInt()))) {
        std::fprintf(stderr, "qzv-server-peers: a port is taken or invalid\n");
        return 1;
    }

    QObject::connect(&dataServer.server(), &LoopbackHttpServer::requestReceived,
                     [](const LoopbackHttpServer::Request &request) {
                         const auto envelope = DataServerPeer::decipheredRequest(request.body);
                         std::printf("data server: %s\n", envelope ? qPrintable(*envelope) : "(unreadable request)");
                         std::fflush(stdout);
                     });
    QObject::connect(&accountServer.server(), &LoopbackHttpServer::requestReceived,
                     [](const LoopbackHttpServer::Request &request) {
                         std::printf("account server: %s %s\n", request.path.constData(), request.body.constData());
                         std::fflush(stdout);
                     });

    std::printf("export QZV_DATA_SERVER_URL=%s\nexport QZV_ACCOUNT_SERVER_URL=%s\n", qPrintable(dataServer.baseUrl()),
                qPrintable(accountServer.baseUrl()));
    std::fflush(stdout);
    return application.exec();
}
