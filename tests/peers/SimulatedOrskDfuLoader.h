#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>

#include <functional>

class SimulatedBand;

// The firmware loader of a simulated Orsk band: the legacy DFU service (control point
// 1531, packet 1532, version 1534 of service 1530) and its side of the exchange. Start
// (0x01 with image type 0x04, or 0x01 alone for the old form) is answered once the image
// size arrives on the packet characteristic (12 bytes: soft device, bootloader and
// application sizes, or 4 bytes in the old form); 0x02 0x00 ... 0x02 0x01 frames the init
// packet; 0x08 sets the packet receipt interval; 0x03 takes the image and answers with a
// receipt (0x11, bytes so far) every interval and with the response once all bytes are
// in; 0x04 validates (an init packet's CRC-16/CCITT, its last two bytes little-endian, must
// match the image, else the answer is the CRC error); 0x05 activates the image and
// restarts, 0x06 restarts without it. Responses are 0x10, the request code and a status
// (1 success).
class SimulatedOrskDfuLoader
{
public:
    enum Status : quint8 {
        Success = 1,
        InvalidState = 2,
        NotSupported = 3,
        DataSizeExceedsLimit = 4,
        CrcError = 5,
        OperationFailed = 6,
    };

    // What the loader offers; a loader lacking the packet or version characteristic is
    // not recognised as one by the phone.
    bool offersControlPoint = true;
    bool offersVersion = true;
    // An old loader answers the start with image type as not supported.
    bool oldForm = false;
    // The value of the version characteristic: 0x08 for a loader.
    QByteArray versionValue = QByteArray::fromHex("0800");

    // Answers this status in place of success to the request (1 start, 2 init packet,
    // 3 receive image, 4 validate).
    void setErrorAnswer(quint8 requestCode, Status status) { m_errorAnswers.insert(requestCode, status); }
    void clearErrorAnswers() { m_errorAnswers.clear(); }

    // CRC-16/CCITT (polynomial 0x1021, start 0xFFFF), as the legacy init packet carries it.
    static quint16 crc16(const QByteArray &bytes);

    // Declares the loader's GATT database on the band.
    void declareServices(SimulatedBand &band) const;

    // Hooks of the band: a notification of the control point, and the restart at the
    // end (true: the received image was activated).
    void setNotifier(std::function<void(const QByteArray &)> notify) { m_notify = std::move(notify); }
    void setRestarter(std::function<void(bool activate)> restart) { m_restart = std::move(restart); }

    // A new session after the restart into the loader.
    void begin();
    void receiveControlPoint(const QByteArray &value);
    void receivePacket(const QByteArray &value);

    // What arrived in this session.
    const QList<QByteArray> &controlPointRequests() const { return m_requests; }
    quint32 imageSize() const { return m_imageSize; }
    const QByteArray &initPacket() const { return m_initPacket; }
    const QByteArray &image() const { return m_image; }
    int packetReceiptInterval() const { return m_packetReceiptInterval; }
    int receiptsSent() const { return m_receiptsSent; }

private:
    enum class Phase { Idle, AwaitingSize, AwaitingOldSize, Started, InitPacket, ReceivingImage, Received, Validated };

    void respond(quint8 requestCode, quint8 status);
    quint8 answerFor(quint8 requestCode) const;
    bool initPacketMatchesImage() const;

    QHash<quint8, Status> m_errorAnswers;
    std::function<void(const QByteArray &)> m_notify;
    std::function<void(bool)> m_restart;
    Phase m_phase = Phase::Idle;
    bool m_startWithType = false;
    QList<QByteArray> m_requests;
    quint32 m_imageSize = 0;
    QByteArray m_initPacket;
    QByteArray m_image;
    int m_packetReceiptInterval = 0;
    int m_packetsSinceReceipt = 0;
    int m_receiptsSent = 0;
};
