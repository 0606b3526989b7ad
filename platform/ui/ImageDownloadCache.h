#pragma once

#include "platform/ui/Image.h"

#include <QCache>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>

class BoundedReply;
class QNetworkAccessManager;
struct ReplyLimits;

namespace ui {

class ImageView;

// Loads pictures from addresses into image views, keeping them in memory by address and, for
// web addresses, in a disk cache below the data folder that outlives the process (a picture
// once loaded comes from the disk without asking the server again). The placeholder shows at
// once; the picture replaces it when it arrives (unless the view has started another load
// meanwhile). A failed load leaves the placeholder. A cancelled load neither sets its picture
// nor calls its completion (a reused table row). Local files and resources load the same way
// as web addresses. A load is held to the limits of a picture (BoundedReply): a reply past
// them fails as a failed load does.
class ImageDownloadCache : public QObject
{
    Q_OBJECT
public:
    // Where a picture came from, as the completion reports it.
    enum CacheType : qint64 { CacheTypeNone = 0, CacheTypeDisk = 1, CacheTypeMemory = 2 };
    using Progress = std::function<void(qint64 receivedSize, qint64 expectedSize)>;
    // The picture (null on failure), an error text (empty on success), the source, the address.
    using Completion = std::function<void(const Image &image, const QString &error, qint64 cacheType, const QUrl &url)>;

    static ImageDownloadCache *sharedCache();
    ImageDownloadCache();
    ~ImageDownloadCache() override;

    // Option flags are kept for the callers that pass them; none changes the loading.
    void setImage(ImageView *view, const QUrl &url, const Image &placeholder, quint64 options, Progress progress,
                  Completion completion);

    // Stops the view's latest load, if it still runs; an older load of the view runs on
    // (it calls its completion but leaves the picture alone).
    void cancelCurrentImageLoad(ImageView *view);

    // The disk cache's folder in the data folder, and its size limit.
    static QString diskCacheDirectory();
    static constexpr qint64 maximumDiskCacheBytes = 100 * 1024 * 1024;
    // The largest picture loaded, and how long a load may take.
    static const ReplyLimits pictureLimits;

    quint64 memorySize() const;
    void clearMemory();
    void setMaxMemoryCost(quint64 cost);

private:
    QNetworkAccessManager *m_network = nullptr;
    QCache<QString, Image> m_memory;
    QHash<quint64, BoundedReply *> m_running; // by load
    quint64 m_nextLoad = 1;
};

} // namespace ui
