#pragma once

#include "platform/ui/Image.h"

#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

// Where the mood row and the day page find a mood entry's photo: the photo album, looked up
// by asset URL. Answers may come on any thread; callers move to the main queue themselves.
// The album's library unless a test installs another through setFactory.
class MoodPhotoLibrary
{
public:
    struct Asset {
        bool isPhoto = false;
        ui::Image fullScreenImage; // the full-screen picture of a photo
    };
    // The asset, or none: deleted from the album, or an address the album cannot hand out.
    using ResultBlock = std::function<void(const std::optional<Asset> &asset)>;
    // The album refused (no access, for example); the error as the album describes it.
    using FailureBlock = std::function<void(const QString &errorDescription)>;
    using Factory = std::function<std::unique_ptr<MoodPhotoLibrary>()>;

    virtual ~MoodPhotoLibrary() = default;
    virtual void assetForURL(const QUrl &assetURL, ResultBlock resultBlock, FailureBlock failureBlock) = 0;

    // A new library of the installed kind.
    static std::unique_ptr<MoodPhotoLibrary> create();
    static void setFactory(Factory factory);

    // Pictures above this many pixels are scaled down, keeping their shape, before they are
    // shown in a row.
    static constexpr double maximumRowPixels = 600000;
    static ui::Image cappedForRow(const ui::Image &image);
};
