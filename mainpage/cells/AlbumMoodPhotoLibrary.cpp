/*
 * Asks the album for the asset at the URL and converts the answer. A missing asset becomes none,
 * and a photo carries its full-screen picture while any other kind gets an empty image. A null
 * result block drops the answer, and album errors reach the failure block as their description.
 */
#include "AlbumMoodPhotoLibrary.h"

void AlbumMoodPhotoLibrary::assetForURL(const QUrl &assetURL, ResultBlock resultBlock, FailureBlock failureBlock)
{
    m_library.assetForURL(
        assetURL,
        [resultBlock](const std::optional<::Asset> &asset) {
            if (!resultBlock)
                return;
            if (!asset) {
                resultBlock(std::nullopt);
                return;
            }
            // The picture is made here, on the album's thread, not on the main thread.
            const bool isPhoto = asset->type() == ::Asset::Type::Photo;
            resultBlock(Asset{isPhoto, isPhoto ? asset->fullScreenImage() : ui::Image()});
        },
        [failureBlock](const AssetsLibraryError &error) {
            if (failureBlock)
                failureBlock(error.description());
        });
}
