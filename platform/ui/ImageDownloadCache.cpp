/*
 * Feeds ImageViews from addresses through one QNetworkAccessManager, backed by a disk cache and by
 * an in-memory QCache keyed by the address text. Each setImage call takes a new load number,
 * stores it on the view as a property and files its BoundedReply in m_running under that number.
 * Cancelling and the finish handler both find the reply by that number. The finish handler decodes
 * the collected body and fills the memory cache. It sets the picture only if the view's property
 * still holds the same number.
 */
#include "ImageDownloadCache.h"

#include "platform/Environment.h"
#include "platform/Singletons.h"
#include "platform/net/BoundedReply.h"
#include "platform/ui/ImageView.h"

#include <QDir>
#include <QAbstractNetworkCache>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <memory>

namespace ui {

namespace {
// The memory limit is counted in bitmap bytes, the cost each insert passes.
constexpr qsizetype defaultMemoryCost = 64 * 1024 * 1024;
// The view remembers its latest load, so that an older load that ends later leaves it alone.
constexpr const char *loadProperty = "imageDownloadLoad";
} // namespace

// A head photo or a ranking picture is a few hundred kilobytes.
const ReplyLimits ImageDownloadCache::pictureLimits{8 * 1024 * 1024, 30, 120};

ImageDownloadCache *ImageDownloadCache::sharedCache()
{
    return SingletonHolder<ImageDownloadCache>::instance();
}

ImageDownloadCache::ImageDownloadCache()
    : m_network(new QNetworkAccessManager(this))
{
    m_memory.setMaxCost(defaultMemoryCost);
    // The network manager is the disk cache's parent, and this object is the manager's.
    auto *disk = new QNetworkDiskCache(m_network);
    disk->setCacheDirectory(diskCacheDirectory());
    disk->setMaximumCacheSize(maximumDiskCacheBytes);
    m_network->setCache(disk);
}

QString ImageDownloadCache::diskCacheDirectory()
{
    return QDir(Environment::dataDirectory()).filePath(QStringLiteral("Library/Caches/ImageCache"));
}

void ImageDownloadCache::cancelCurrentImageLoad(ImageView *view)
{
    if (!view)
        return;
    // A view with no property reads as 0, and load numbers start at 1, so take(0) finds nothing.
    const quint64 load = view->property(loadProperty).toULongLong();
    // With the property cleared, an older load of this view that finishes later no longer matches
    // and leaves the picture alone.
    view->setProperty(loadProperty, QVariant());
    if (BoundedReply *reply = m_running.take(load)) {
        // Disconnecting first keeps the finish handler from running, so a cancelled load neither
        // sets a picture nor calls its completion.
        reply->disconnect(this);
        reply->cancel();
        reply->deleteLater();
    }
}

ImageDownloadCache::~ImageDownloadCache() = default;

void ImageDownloadCache::setImage(ImageView *view, const QUrl &url, const Image &placeholder, quint64 options,
                                  Progress progress, Completion completion)
{
    Q_UNUSED(options);
    if (!view)
        return;
    // Numbers only grow, so each load of this cache has its own.
    const quint64 load = m_nextLoad++;
    view->setProperty(loadProperty, load);
    // The placeholder shows first even on a memory hit, which then replaces it before returning.
    view->setImage(placeholder);
    // An invalid or empty address completes at once with CacheTypeNone and an error text.
    if (!url.isValid() || url.isEmpty()) {
        if (completion)
            completion({}, QStringLiteral("Trying to load a nil url"), CacheTypeNone, url);
        return;
    }
    const QString key = url.toString();
    // A memory hit is synchronous: the completion runs before setImage returns.
    if (const Image *cached = m_memory.object(key)) {
        view->setImage(*cached);
        if (completion)
            completion(*cached, {}, CacheTypeMemory, url);
        return;
    }
    QNetworkRequest request(url);
    BoundedReply::prepareRequest(request);
    // A picture on the disk is used as it is, however old and whatever the server said of its
    // freshness: a picture's address names one picture for good.
    if (m_network->cache()->metaData(url).isValid())
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysCache);
    auto *reply = new BoundedReply(m_network->get(request), pictureLimits, this);
    m_running.insert(load, reply);
    if (progress)
        connect(reply->reply(), &QNetworkReply::downloadProgress, reply,
                [progress](qint64 received, qint64 total) { progress(received, total); });
    // Shared so the data handler and the finish handler use one buffer.
    auto body = std::make_shared<QByteArray>();
    connect(reply, &BoundedReply::dataReceived, reply, [body](const QByteArray &data) { *body += data; });
    // A view deleted during the download is skipped rather than touched.
    QPointer<ImageView> target(view);
    connect(reply, &BoundedReply::finished, this, [this, reply, body, target, load, key, url, completion] {
        m_running.remove(load);
        reply->deleteLater();
        Image image;
        QString error;
        // A stop for exceeding the limits takes precedence over a network error, and only a clean
        // reply is decoded.
        if (reply->stopReason())
            error = QString::fromLatin1(reply->stopReason());
        else if (reply->reply()->error() != QNetworkReply::NoError)
            error = reply->reply()->errorString();
        else
            image = Image::withData(*body);
        // Frees the downloaded bytes once decoded.
        body->clear();
        if (error.isEmpty() && image.isNull())
            error = QStringLiteral("Downloaded image has 0 pixels");
        if (!image.isNull())
            m_memory.insert(key, new Image(image), qsizetype(image.bitmap().sizeInBytes()));
        else
            qWarning("Image download failed: %s %s", qPrintable(key), qPrintable(error));
        // Only the view's latest load may set its picture.
        if (target && target->property(loadProperty).toULongLong() == load && !image.isNull())
            target->setImage(image);
        const bool fromDisk = reply->reply()->attribute(QNetworkRequest::SourceIsFromCacheAttribute).toBool();
        if (completion)
            completion(image, error, fromDisk ? CacheTypeDisk : CacheTypeNone, url);
    });
}

quint64 ImageDownloadCache::memorySize() const
{
    return quint64(m_memory.totalCost());
}

void ImageDownloadCache::clearMemory()
{
    m_memory.clear();
}

void ImageDownloadCache::setMaxMemoryCost(quint64 cost)
{
    // Clamped so a huge quint64 cannot turn into a negative qsizetype limit.
    m_memory.setMaxCost(qsizetype(std::min<quint64>(cost, quint64(std::numeric_limits<qsizetype>::max()))));
}

} // namespace ui
