/*
 * Simulates the peripheral side of a legacy firmware-update exchange for tests: it declares a DFU
 * service on a simulated band, then moves through the Phase values as control-point writes and
 * packet writes arrive. receiveControlPoint handles requests and sets the phase. receivePacket
 * interprets each packet by that phase: as the image size, init-packet bytes or image bytes.
 * Answers and receipts go out through the notifier hook, and activate or reset calls the restarter
 * hook. begin must be called at the start of each session so that leftover image, size and receipt
 * counters do not leak in.
 */
#include "SimulatedOrskDfuLoader.h"

#include "platform/ble/simulation/SimulatedBand.h"

#include <QDebug>

namespace {

const BleUuid dfuService = BleUuid::fromString(QStringLiteral("00001530-1212-efde-1523-785feabcd123"));
const BleUuid simulatedOrskDfuLoaderDfuControlPoint =
    BleUuid::fromString(QStringLiteral("00001531-1212-efde-1523-785feabcd123"));
const BleUuid simulatedOrskDfuLoaderDfuPacket =
    BleUuid::fromString(QStringLiteral("00001532-1212-efde-1523-785feabcd123"));
const BleUuid dfuVersion = BleUuid::fromString(QStringLiteral("00001534-1212-efde-1523-785feabcd123"));

constexpr quint8 responseCode = 0x10;
constexpr quint8 receiptCode = 0x11;
constexpr quint8 startRequest = 0x01;
constexpr quint8 initRequest = 0x02;
constexpr quint8 receiveRequest = 0x03;
constexpr quint8 validateRequest = 0x04;
constexpr quint8 activateRequest = 0x05;
constexpr quint8 resetRequest = 0x06;
constexpr quint8 receiptIntervalRequest = 0x08;
constexpr quint8 applicationImage = 0x04;

// Reads the four bytes from offset upward, least significant first, so 01 02 03 04 gives
// 0x04030201; the caller must ensure four bytes exist.
quint32 readUInt32LittleEndian(const QByteArray &bytes, int offset)
{
    quint32 value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | quint8(bytes.at(offset + i));
    return value;
}

// Inverse of readUInt32LittleEndian, used for the byte count a packet receipt carries.
QByteArray uint32LittleEndian(quint32 value)
{
    QByteArray bytes;
    for (int shift = 0; shift < 32; shift += 8)
        bytes.append(char((value >> shift) & 0xFF));
    return bytes;
}

} // namespace

// Byte-wise CRC-16/CCITT update: the two halves are swapped, the next byte is mixed in, and the
// shifts fold in the 0x1021 polynomial without a lookup table.
quint16 SimulatedOrskDfuLoader::crc16(const QByteArray &bytes)
{
    quint16 crc = 0xFFFF;
    for (const char byte : bytes) {
        crc = quint16((crc >> 8) | (crc << 8));
        crc ^= quint8(byte);
        crc ^= quint8(crc & 0xFF) >> 4;
        crc ^= quint16(crc << 12);
        crc ^= quint16((crc & 0xFF) << 5);
    }
    return crc;
}

// The expected CRC is the init packet's last two bytes, little-endian, so a packet ending 0x34
// 0x12 expects 0x1234; an init packet of one byte can never match.
bool SimulatedOrskDfuLoader::initPacketMatchesImage() const
{
    if (m_initPacket.isEmpty())
        return true; // a loader without init packets takes the image as it is
    if (m_initPacket.size() < 2)
        return false;
    const quint16 expected = quint16(quint8(m_initPacket.at(m_initPacket.size() - 2)))
                             | quint16(quint8(m_initPacket.at(m_initPacket.size() - 1)) << 8);
    return expected == crc16(m_image);
}

// The packet characteristic is always declared; the control point and version are left out when a
// test turns their flags off.
void SimulatedOrskDfuLoader::declareServices(SimulatedBand &band) const
{
    band.addService(dfuService);
    if (offersControlPoint)
        band.addCharacteristic(dfuService, simulatedOrskDfuLoaderDfuControlPoint,
                               BleProperty::Write | BleProperty::Notify);
    band.addCharacteristic(dfuService, simulatedOrskDfuLoaderDfuPacket, BleProperty::WriteWithoutResponse);
    if (offersVersion)
        band.addCharacteristic(dfuService, dfuVersion, BleProperty::Read, versionValue);
}

// Resets only per-session state: configured error answers, hooks and m_startWithType survive
// across sessions.
void SimulatedOrskDfuLoader::begin()
{
    m_phase = Phase::Idle;
    m_requests.clear();
    m_imageSize = 0;
    m_initPacket.clear();
    m_image.clear();
    m_packetReceiptInterval = 0;
    m_packetsSinceReceipt = 0;
    m_receiptsSent = 0;
}

// A status configured with setErrorAnswer overrides success; requests without one succeed.
quint8 SimulatedOrskDfuLoader::answerFor(quint8 requestCode) const
{
    return m_errorAnswers.value(requestCode, Success);
}

// Without a notifier, responses are silently dropped.
void SimulatedOrskDfuLoader::respond(quint8 requestCode, quint8 status)
{
    if (!m_notify)
        return;
    QByteArray response;
    response.append(char(responseCode));
    response.append(char(requestCode));
    response.append(char(status));
    m_notify(response);
}

void SimulatedOrskDfuLoader::receiveControlPoint(const QByteArray &value)
{
    // Every write is recorded before parsing, including empty ones, so tests can inspect even
    // rejected requests.
    m_requests.append(value);
    if (value.isEmpty())
        return;
    switch (quint8(value.at(0))) {
    case startRequest:
        m_startWithType = value.size() >= 2;
        if (m_startWithType && quint8(value.at(1)) != applicationImage) {
            respond(startRequest, NotSupported);
            return;
        }
        // No response yet: the start is answered in receivePacket once the size packet arrives.
        m_phase = m_startWithType ? Phase::AwaitingSize : Phase::AwaitingOldSize;
        break;
    case initRequest:
        if (value.size() < 2 || m_phase == Phase::Idle) {
            respond(initRequest, InvalidState);
        } else if (value.at(1) == 0) {
            m_initPacket.clear();
            m_phase = Phase::InitPacket;
        } else {
            m_phase = Phase::Started;
            respond(initRequest, answerFor(initRequest));
        }
        break;
    case receiptIntervalRequest:
        // The interval is a 16-bit little-endian value, so 08 0A 00 gives 10; a shorter write sets
        // 0, which turns receipts off.
        m_packetReceiptInterval = value.size() >= 3 ? (quint8(value.at(1)) | (quint8(value.at(2)) << 8)) : 0;
        break;
    case receiveRequest:
        if (m_phase != Phase::Started) {
            respond(receiveRequest, InvalidState);
            return;
        }
        m_image.clear();
        m_packetsSinceReceipt = 0;
        m_phase = Phase::ReceivingImage;
        break;
    case validateRequest: {
        // Validation fails outright unless the whole image arrived; the CRC is checked only when
        // the status is still success.
        const bool complete = m_phase == Phase::Received && quint32(m_image.size()) == m_imageSize;
        quint8 status = complete ? answerFor(validateRequest) : quint8(OperationFailed);
        if (status == Success && !initPacketMatchesImage())
            status = CrcError;
        if (status == Success)
            m_phase = Phase::Validated;
        respond(validateRequest, status);
        break;
    }
    case activateRequest:
        if (m_phase != Phase::Validated) {
            respond(activateRequest, InvalidState);
            return;
        }
        // Activation is accepted only after a successful validate; reset restarts without
        // activating in any phase.
        if (m_restart)
            m_restart(true);
        break;
    case resetRequest:
        if (m_restart)
            m_restart(false);
        break;
    default:
        qWarning("Simulated DFU loader: unknown request %s", value.toHex().constData());
        respond(quint8(value.at(0)), NotSupported);
        break;
    }
}

void SimulatedOrskDfuLoader::receivePacket(const QByteArray &value)
{
    switch (m_phase) {
    // The 12-byte form carries three 32-bit sizes, and only the third, at offset 8, the
    // application size, is kept.
    case Phase::AwaitingSize:
        if (value.size() != 12) {
            respond(startRequest, InvalidState);
            m_phase = Phase::Idle;
            return;
        }
        m_imageSize = readUInt32LittleEndian(value, 8);
        // An old loader reads the size but still refuses the typed start.
        if (oldForm) {
            m_phase = Phase::Idle;
            respond(startRequest, NotSupported);
            return;
        }
        break;
    case Phase::AwaitingOldSize:
        if (value.size() != 4) {
            respond(startRequest, InvalidState);
            m_phase = Phase::Idle;
            return;
        }
        m_imageSize = readUInt32LittleEndian(value, 0);
        break;
    case Phase::InitPacket:
        // Init bytes are only accumulated; the closing init request answers.
        m_initPacket.append(value);
        return;
    case Phase::ReceivingImage:
        m_image.append(value);
        // An overshoot returns to Started, so the phone may issue receive again and resend the
        // image from an empty buffer.
        if (quint32(m_image.size()) > m_imageSize) {
            m_phase = Phase::Started;
            respond(receiveRequest, DataSizeExceedsLimit);
            return;
        }
        if (quint32(m_image.size()) == m_imageSize) {
            const quint8 status = answerFor(receiveRequest);
            m_phase = status == Success ? Phase::Received : Phase::Started;
            respond(receiveRequest, status);
            return;
        }
        // With interval 10, receipts follow the 10th, 20th, … packets, each carrying the byte
        // total so far; the packet that completes the image gets the response instead.
        if (m_packetReceiptInterval > 0 && ++m_packetsSinceReceipt == m_packetReceiptInterval) {
            m_packetsSinceReceipt = 0;
            ++m_receiptsSent;
            if (m_notify)
                m_notify(QByteArray(1, char(receiptCode)) + uint32LittleEndian(quint32(m_image.size())));
        }
        return;
    default:
        qWarning("Simulated DFU loader: a packet of %lld bytes outside a transfer", qint64(value.size()));
        return;
    }
    // The image size arrived: the start is answered.
    const quint8 status = answerFor(startRequest);
    m_phase = status == Success ? Phase::Started : Phase::Idle;
    respond(startRequest, status);
}
