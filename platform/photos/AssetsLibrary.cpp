/*
 * Lays the assets-library calls over PhotoAlbum: the singleton's folder and access flags are read
 * on the calling thread, and only static PhotoAlbum functions run on worker threads. Writes go
 * through writeLater, which answers every outcome through MainQueue::async, refusals and forced
 * failures included.
 */
#include "AssetsLibrary.h"

#include "platform/MainQueue.h"
#include "platform/photos/PhotoAlbum.h"

#include <QtConcurrent/QtConcurrentRun>

namespace {

// Writes on a worker thread; the answer comes on the main queue.
void writeLater(const QImage &upright, std::function<void(const std::optional<Asset> &, const AssetsLibraryError &)> answer)
{
    const PhotoAlbum &album = PhotoAlbum::shared();
    const QString folder = album.folder();
    // Refusal takes precedence when both switches are set.
    if (album.accessRefused() || album.writesFail()) {
        const AssetsLibraryError error = album.accessRefused()
                                             ? PhotoAlbum::accessDeniedError()
                                             : AssetsLibraryError{AssetsLibraryError::WriteFailedError,
                                                                  QStringLiteral("Write failed")};
        MainQueue::async([answer, error] { answer(std::nullopt, error); });
        return;
    }
    auto start = [folder, upright, answer] {
        (void)QtConcurrent::run([folder, upright, answer] {
            AssetsLibraryError error;
            const std::optional<Asset> asset = PhotoAlbum::write(folder, upright, &error);
            MainQueue::async([answer, asset, error] { answer(asset, error); });
        });
    };
    // While the album holds writes, start is queued and runs when they are released.
    if (!PhotoAlbum::shared().deferWrite(start))
        start();
}

} // namespace

void AssetsLibrary::writeImageToSavedPhotosAlbum(const QImage &image, ui::ImageOrientation orientation,
                                                 WriteCompletion completionBlock)
{
    // The pixels are turned upright here, so the worker writes them as they are.
    const QImage upright = ui::Image(image, 1.0, orientation).uprightBitmap();
    writeLater(upright, [completionBlock](const std::optional<Asset> &asset, const AssetsLibraryError &error) {
        if (!completionBlock)
            return;
        if (asset)
            completionBlock(asset->url(), std::nullopt);
        else
            completionBlock(QUrl(), error);
    });
}

void AssetsLibrary::assetForURL(const QUrl &assetURL, ResultBlock resultBlock, FailureBlock failureBlock)
{
    const PhotoAlbum &album = PhotoAlbum::shared();
    const QString folder = album.folder();
    const bool refused = album.accessRefused();
    (void)QtConcurrent::run([folder, refused, assetURL, resultBlock, failureBlock] {
        if (refused) {
            if (failureBlock)
                failureBlock(PhotoAlbum::accessDeniedError());
            return;
        }
        if (resultBlock)
            resultBlock(PhotoAlbum::assetForURL(folder, assetURL));
    });
}

QList<Asset> AssetsLibrary::savedPhotos() const
{
    const PhotoAlbum &album = PhotoAlbum::shared();
    // A synchronous directory scan on the calling thread.
    return album.accessRefused() ? QList<Asset>() : PhotoAlbum::assets(album.folder());
}

void AssetsLibrary::saveImageToPhotosAlbum(const ui::Image &image, SaveCompletion completion)
{
    // Success answers with no error; the new asset is not passed on.
    writeLater(image.uprightBitmap(), [completion](const std::optional<Asset> &asset, const AssetsLibraryError &error) {
        if (completion)
            completion(asset ? std::nullopt : std::optional<AssetsLibraryError>(error));
    });
}
