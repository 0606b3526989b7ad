#pragma once

class QUrl;

// Told when the user taps the photo of a mood row.
class QZVFeelingImageViewTapDelegate
{
public:
    virtual ~QZVFeelingImageViewTapDelegate() = default;
    virtual void feelingImageViewTap(const QUrl &assetURL) = 0;
};
