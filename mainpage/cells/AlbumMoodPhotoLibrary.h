#pragma once

#include "MoodPhotoLibrary.h"

#include "platform/photos/AssetsLibrary.h"

// Mood photos from the phone's photo album.
class AlbumMoodPhotoLibrary : public MoodPhotoLibrary
{
public:
    void assetForURL(const QUrl &assetURL, ResultBlock resultBlock, FailureBlock failureBlock) override;

private:
    AssetsLibrary m_library;
};
