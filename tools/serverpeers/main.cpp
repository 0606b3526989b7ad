// Runs the data-server, account-server, file-service, weather-service and firmware-file
// peers on loopback, so the application can be tried against them on one machine:
//
//   qzv-server-peers [--data-port N] [--account-port N] [--file-port N] [--weather-port N]
//                    [--firmware-port N]
//
// then start the application with the addresses it prints in its environment. The account
// server keeps accounts while it runs and prints each verification code and mail it "sends";
// the data server answers the rankings from a board of sample users that each account
// asking for a ranking joins, and offers the simulated Orsk band's next firmware (the sample
// image and init packet of the firmware file peer), so the Me page's firmware widget leads to
// a whole update.

#include "peers/AccountServerPeer.h"
#include "peers/DataServerPeer.h"
#include "peers/FileServicePeer.h"
#include "peers/FirmwareFilePeer.h"
#include "peers/WeatherServicePeer.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <optional>

namespace {

// The port an option names: a whole number up to 65535 (0 lets the system pick a free one,
// and the addresses printed below are the ones bound). Anything else is refused rather than
// cut down to another port.
std::optional<quint16> portOption(const QCommandLineParser &parser, const QCommandLineOption &option)
{
    bool isNumber = false;
    const uint port = parser.value(option).toUInt(&isNumber);
    if (!isNumber || port > 65535) {
        std::fprintf(stderr, "qzv-server-peers: --%s \"%s\" is not a port (0-65535)\n",
                     qPrintable(option.names().constFirst()), qPrintable(parser.value(option)));
        return std::nullopt;
    }
    return quint16(port);
}

} // namespace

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
    const QCommandLineOption filePort(QStringLiteral("file-port"), QStringLiteral("Port of the file service peer."),
                                      QStringLiteral("port"), QStringLiteral("8080"));
    parser.addOption(dataPort);
    parser.addOption(accountPort);
    const QCommandLineOption weatherPort(QStringLiteral("weather-port"),
                                         QStringLiteral("Port of the weather service peer."), QStringLiteral("port"),
                                         QStringLiteral("8081"));
    const QCommandLineOption firmwarePort(QStringLiteral("firmware-port"),
                                          QStringLiteral("Port of the firmware file peer (the sample image)."),
                                          QStringLiteral("port"), QStringLiteral("8082"));
    parser.addOption(filePort);
    parser.addOption(weatherPort);
    parser.addOption(firmwarePort);
    parser.process(application);

    const auto dataPortValue = portOption(parser, dataPort);
    const auto accountPortValue = portOption(parser, accountPort);
    const auto filePortValue = portOption(parser, filePort);
    const auto weatherPortValue = portOption(parser, weatherPort);
    const auto firmwarePortValue = portOption(parser, firmwarePort);
    if (!dataPortValue || !accountPortValue || !filePortValue || !weatherPortValue || !firmwarePortValue)
        return 2;

    DataServerPeer dataServer;
    AccountServerPeer accountServer;
    FileServicePeer fileService;
    WeatherServicePeer weatherService;
    FirmwareFilePeer firmwareFiles;
    firmwareFiles.serveSample();
    if (!dataServer.start(*dataPortValue) || !accountServer.start(*accountPortValue)
        || !fileService.start(*filePortValue) || !weatherService.start(*weatherPortValue)
        || !firmwareFiles.start(*firmwarePortValue)) {
        std::fprintf(stderr, "qzv-server-peers: a port is taken\n");
        return 1;
    }
    // The simulated Orsk band reports "ORSK_BAND_12": version 13 is offered for it.
    dataServer.setFirmwareCatalogue(
        {{QStringLiteral("ORSK_BAND"),
          {{QStringLiteral("packageName"), QStringLiteral("orsk.band")},
           {QStringLiteral("versionCode"), 13},
           {QStringLiteral("fileUrl"), firmwareFiles.url(QString::fromLatin1(FirmwareFilePeer::sampleHexPath))},
           {QStringLiteral("batFileURL"),
            firmwareFiles.url(QString::fromLatin1(FirmwareFilePeer::sampleInitPacketPath))}}}});

    // A ranking board of sample users that every account asking for a ranking joins.
    dataServer.rankingBoard().setAccounts(RankingBoard::sampleAccounts(dataServer.baseUrl()));
    dataServer.setRankingBoardAdmitsAskers(true);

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
    // The account server's outboxes: the codes of phone sign-ups and resets, and its mails,
    // so a person can finish a sign-up or a recovery by hand.
    QObject::connect(&accountServer, &AccountServerPeer::shortMessageSent,
                     [](const PeerAccountBook::ShortMessage &message) {
                         std::printf("short message to %s: %s\n", qPrintable(message.number), qPrintable(message.text));
                         std::fflush(stdout);
                     });
    QObject::connect(&accountServer, &AccountServerPeer::mailSent, [](const PeerAccountBook::Mail &mail) {
        std::printf("mail to %s: %s: %s\n", qPrintable(mail.address), qPrintable(mail.subject), qPrintable(mail.text));
        std::fflush(stdout);
    });

    QObject::connect(&fileService.server(), &LoopbackHttpServer::requestReceived,
                     [](const LoopbackHttpServer::Request &request) {
                         std::printf("file service: %s (%lld bytes)\n", request.path.constData(),
                                     static_cast<long long>(request.body.size()));
                         std::fflush(stdout);
                     });

    QObject::connect(&weatherService.server(), &LoopbackHttpServer::requestReceived,
                     [](const LoopbackHttpServer::Request &request) {
                         std::printf("weather service: %s\n", request.path.constData());
                         std::fflush(stdout);
                     });

    QObject::connect(&firmwareFiles.server(), &LoopbackHttpServer::requestReceived,
                     [](const LoopbackHttpServer::Request &request) {
                         std::printf("firmware files: %s\n", request.path.constData());
                         std::fflush(stdout);
                     });
    // The sample firmware, for a firmware-state reply or `qzvband --open orsk-dfu=...`.
    std::printf("firmware image: %s\nfirmware binary: %s\nfirmware init packet: %s\n",
                qPrintable(firmwareFiles.url(QString::fromLatin1(FirmwareFilePeer::sampleHexPath))),
                qPrintable(firmwareFiles.url(QString::fromLatin1(FirmwareFilePeer::sampleBinPath))),
                qPrintable(firmwareFiles.url(QString::fromLatin1(FirmwareFilePeer::sampleInitPacketPath))));
    std::printf("export QZV_WEATHER_SERVICE_URL=%s\n", qPrintable(weatherService.baseUrl()));
    std::printf("export QZV_DATA_SERVER_URL=%s\nexport QZV_ACCOUNT_SERVER_URL=%s\nexport QZV_FILE_SERVICE_URL=%s\n",
                qPrintable(dataServer.baseUrl()), qPrintable(accountServer.baseUrl()), qPrintable(fileService.baseUrl()));
    std::fflush(stdout);
    return application.exec();
}
