/*
 * Simulates the device cameras for the image picker. Which cameras exist is read from QZV_CAMERA
 * when the object is built. A camera sees image files from the data folder's Camera directory or,
 * failing those, a painted picture. currentFrame keeps one picture in m_current until takeShot
 * clears it, so frames repeat until a shot and the next call loads the following file.
 * m_currentGenerated records whether the picture was painted, so switching camera repaints it with
 * the right name.
 */
#include "SimulatedCamera.h"

#include "platform/Clock.h"
#include "platform/Environment.h"
#include "platform/Singletons.h"

#include <QDateTime>
#include <QDir>
#include <QFont>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>

namespace ui {

namespace {

SimulatedCamera::Cameras camerasFromEnvironment()
{
    // Trimmed and lower-cased, so " Rear " means rear only; unset or empty means both, and any
    // other value warns and also means both.
    const QByteArray value = qgetenv("QZV_CAMERA").trimmed().toLower();
    if (value == "none")
        return SimulatedCamera::Cameras::None;
    if (value == "rear")
        return SimulatedCamera::Cameras::Rear;
    if (!value.isEmpty() && value != "both")
        qWarning("QZV_CAMERA=%s is not none, rear or both: both cameras", value.constData());
    return SimulatedCamera::Cameras::RearAndFront;
}

} // namespace

SimulatedCamera &SimulatedCamera::shared()
{
    return *SingletonHolder<SimulatedCamera>::instance();
}

SimulatedCamera::SimulatedCamera()
    : m_cameras(camerasFromEnvironment())
{
}

bool SimulatedCamera::hasCamera(ImagePickerControllerCameraDevice device) const
{
    // Rear exists unless there are no cameras; any other device exists only with RearAndFront.
    if (device == ImagePickerControllerCameraDevice::Rear)
        return m_cameras != Cameras::None;
    return m_cameras == Cameras::RearAndFront;
}

QString SimulatedCamera::folder()
{
    return QDir(Environment::dataDirectory()).filePath(QStringLiteral("Camera"));
}

QImage SimulatedCamera::currentFrame(ImagePickerControllerCameraDevice device)
{
    if (!hasCamera(device))
        return {};
    // A generated picture names its camera, so another camera sees a new one; a picture of
    // the folder stays in sight until it is shot.
    if (m_current.isNull() || (m_currentGenerated && device != m_currentDevice))
        m_current = nextPicture(device);
    // Remembered so that a call from the other camera can tell a painted picture must be redone.
    m_currentDevice = device;
    return m_current;
}

QImage SimulatedCamera::takeShot(ImagePickerControllerCameraDevice device)
{
    const QImage shot = currentFrame(device);
    // Clearing the held picture makes the next frame load the following file, even when the shot
    // delivers no image.
    m_current = QImage();
    return m_deliversImages ? shot : QImage();
}

QImage SimulatedCamera::nextPicture(ImagePickerControllerCameraDevice device)
{
    // The folder is listed afresh on each call, while m_nextIndex keeps counting and the modulo
    // wraps it: with three files, index 4 reads the second. Each file is tried once per call; if
    // none decodes, or the folder is empty or missing, a picture is painted.
    const QFileInfoList files = QDir(folder()).entryInfoList(QDir::Files | QDir::Readable, QDir::Name);
    for (int tried = 0; tried < files.size(); ++tried) {
        const QString path = files.at(m_nextIndex++ % files.size()).absoluteFilePath();
        QImageReader reader(path);
        // Applies the file's orientation tag, so the picture comes out upright.
        reader.setAutoTransform(true);
        const QImage picture = reader.read();
        if (!picture.isNull()) {
            m_currentGenerated = false;
            return picture.convertToFormat(QImage::Format_RGB32);
        }
        qWarning("Camera: skipped %s: %s", qPrintable(QFileInfo(path).fileName()), qPrintable(reader.errorString()));
    }
    m_currentGenerated = true;
    return generatedPicture(device);
}

QImage SimulatedCamera::generatedPicture(ImagePickerControllerCameraDevice device)
{
    QImage picture(generatedWidth, generatedHeight, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, generatedHeight);
    // Stops only a hundredth apart make the gradient change almost sharply about two thirds down,
    // near 1331 of 2048 pixels.
    sky.setColorAt(0, QColor(0x5B, 0x9B, 0xD5));
    sky.setColorAt(0.65, QColor(0xDD, 0xEB, 0xF7));
    sky.setColorAt(0.66, QColor(0x7A, 0x9E, 0x5B));
    sky.setColorAt(1, QColor(0x4E, 0x6E, 0x3A));
    painter.fillRect(picture.rect(), sky);
    // A sun on the left, so a mirrored picture shows at a glance.
    painter.setBrush(QColor(0xFF, 0xD2, 0x4A));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(generatedWidth * 0.2, generatedHeight * 0.15), 140, 140);
    QFont font;
    font.setPixelSize(130);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    const QString camera = device == ImagePickerControllerCameraDevice::Front ? QStringLiteral("Front camera")
                                                                              : QStringLiteral("Rear camera");
    const QString time = QDateTime::fromMSecsSinceEpoch(qint64(Clock::now() * 1000)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The name band starts at 0.35 of the height and the time band at 0.72, that is at 716.8 and
    // 1474.56 pixels of 2048.
    painter.drawText(QRectF(0, generatedHeight * 0.35, generatedWidth, 200), Qt::AlignCenter, camera);
    font.setPixelSize(90);
    painter.setFont(font);
    painter.drawText(QRectF(0, generatedHeight * 0.72, generatedWidth, 160), Qt::AlignCenter, time);
    return picture;
}

} // namespace ui
