#pragma once

#include "platform/photos/Asset.h"
#include "platform/photos/AssetsLibraryError.h"
#include "platform/ui/Image.h"

#include <QImage>
#include <QList>
#include <QUrl>

#include <functional>
#include <optional>

// The phone's assets library over the photo album (PhotoAlbum). Writes answer later on the
// main thread; lookups answer later on another thread, as the phone's library does, so a
// caller hands pictures to the main queue itself. With access refused every call fails
// with the access error.
class AssetsLibrary
{
public:
    using WriteCompletion = std::function<void(const QUrl &assetURL, const std::optional<AssetsLibraryError> &error)>;
    // The asset, or none: deleted, or an address the album cannot hand out.
    using ResultBlock = std::function<void(const std::optional<Asset> &asset)>;
    using FailureBlock = std::function<void(const AssetsLibraryError &error)>;
    using SaveCompletion = std::function<void(const std::optional<AssetsLibraryError> &error)>;

    // Writes the pixels, turned upright by `orientation`, as a new picture.
    void writeImageToSavedPhotosAlbum(const QImage &image, ui::ImageOrientation orientation,
                                      WriteCompletion completionBlock);
    void assetForURL(const QUrl &assetURL, ResultBlock resultBlock, FailureBlock failureBlock);
    // Every picture and video, oldest first, then the photo stream's; empty without access.
    QList<Asset> savedPhotos() const;

    // The platform's plain save of a picture (as it looks) to the album; answered later on
    // the main thread with the error or none.
    static void saveImageToPhotosAlbum(const ui::Image &image, SaveCompletion completion);
};
