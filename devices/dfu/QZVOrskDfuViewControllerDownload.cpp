// The two downloads of the Orsk firmware update: the init packet first when its address is
// set, then the image, which is converted when it is an Intel HEX file.
#include "QZVOrskDfuViewController.h"

#include "devices/dfu/QZVDfuHexToBinConverter.h"
#include "platform/net/URLConnection.h"
#include "shell/charts/BOCircleGaugeView.h"

#include <QDebug>
#include <QUrl>

#include <limits>

namespace {

// A firmware file holds at most a 4 MB image, as Intel HEX text under three times that; a
// slow network may take minutes for it, but not for ever.
const ReplyLimits firmwareFileLimits{16 * 1024 * 1024, 30, 600};

bool isSuccessStatus(int status)
{
    return status >= 200 && status <= 299;
}

// Ends a connection; it may be the caller of the running callback, so it goes later.
void dropConnection(std::unique_ptr<URLConnection> &connection)
{
    if (!connection)
        return;
    connection->cancel();
    connection.release()->deleteLater();
}

} // namespace

void QZVOrskDfuViewController::startDownload()
{
    setDfuState(BLEDfuStateDownloading);
    clearDownloadMarkValues();
    if (!m_datFileUrlString.isEmpty())
        startToDownloadDatFile();
    else
        startToDownloadHexFile();
}

void QZVOrskDfuViewController::clearDownloadMarkValues()
{
    m_dfuData.clear();
    m_dfuMetaData.clear();
    m_fileCurrentLength = 0;
    m_fileSumLength = 0;
}

void QZVOrskDfuViewController::startToDownloadDatFile()
{
    m_downloadDatConnection = std::make_unique<URLConnection>(QUrl(m_datFileUrlString), firmwareFileLimits, this);
}

void QZVOrskDfuViewController::startToDownloadHexFile()
{
    m_downloadHexConnection = std::make_unique<URLConnection>(QUrl(m_mainFileUrlString), firmwareFileLimits, this);
}

void QZVOrskDfuViewController::connectionDidReceiveResponse(URLConnection *connection, const URLResponse &response)
{
    const bool image = connection == m_downloadHexConnection.get();
    if (!isSuccessStatus(response.statusCode)) {
        qWarning("QZVOrskDfuViewController: the %s download answered status %d",
                 image ? "image" : "init packet", response.statusCode);
        downloadFailed();
        return;
    }
    if (image) {
        // An unknown length (-1) reads as the largest value: the percentage stays at 0.
        m_fileSumLength = response.expectedContentLength < 0 ? std::numeric_limits<quint64>::max()
                                                              : quint64(response.expectedContentLength);
        m_dfuData = QByteArray();
        qDebug("connectionHexDidReceiveResponse:%ld", long(response.expectedContentLength));
    } else {
        m_dfuMetaData = QByteArray();
        qDebug("connectionDatDidReceiveResponse:%ld", long(response.expectedContentLength));
    }
}

void QZVOrskDfuViewController::connectionDidReceiveData(URLConnection *connection, const QByteArray &data)
{
    if (connection != m_downloadHexConnection.get()) {
        m_dfuMetaData.append(data);
        return;
    }
    setFileCurrentLength(m_fileCurrentLength + quint64(data.size()));
    m_dfuData.append(data);
    const double fraction = m_fileSumLength > 0 ? double(m_fileCurrentLength) / double(m_fileSumLength) : 0.0;
    showProgressText("me_dfu_downloading", fraction);
}

void QZVOrskDfuViewController::setFileCurrentLength(quint64 length)
{
    m_fileCurrentLength = length;
    if (m_fileSumLength > 0)
        percentCircleView()->setValue(qMin(1.0, double(m_fileCurrentLength) / double(m_fileSumLength)), true);
    else
        percentCircleView()->setValue(0, true);
}

void QZVOrskDfuViewController::connectionDidFinishLoading(URLConnection *connection)
{
    if (connection == m_downloadHexConnection.get()) {
        downloadComplete();
        return;
    }
    dropConnection(m_downloadDatConnection);
    startToDownloadHexFile();
}

void QZVOrskDfuViewController::connectionDidFailWithError(URLConnection *, const URLConnectionError &error)
{
    qWarning("QZVOrskDfuViewController: download failed: %s (%s)", qPrintable(error.localizedDescription),
             qPrintable(error.failingURLString));
    downloadFailed();
}

void QZVOrskDfuViewController::downloadComplete()
{
    dropConnection(m_downloadHexConnection);
    dropConnection(m_downloadDatConnection);
    if (m_mainFileUrlString.toUpper().endsWith(QStringLiteral("HEX"))) {
        const std::optional<QByteArray> image = QZVDfuHexToBinConverter::convert(m_dfuData);
        m_dfuData = image.value_or(QByteArray());
    }
    // The update never starts without an image.
    if (m_dfuData.isEmpty()) {
        qWarning("QZVOrskDfuViewController: the download gave no firmware image");
        clearDownloadMarkValues();
        setDfuState(BLEDfuStateDownloadFailed);
        return;
    }
    setDfuState(BLEDfuStateDownloadComplete);
}

void QZVOrskDfuViewController::downloadFailed()
{
    dropConnection(m_downloadHexConnection);
    dropConnection(m_downloadDatConnection);
    clearDownloadMarkValues();
    setDfuState(BLEDfuStateDownloadFailed);
}

void QZVOrskDfuViewController::cancelDownload()
{
    dropConnection(m_downloadHexConnection);
    dropConnection(m_downloadDatConnection);
    setDfuState(BLEDfuStateDownloadFailed);
    clearDownloadMarkValues();
}
