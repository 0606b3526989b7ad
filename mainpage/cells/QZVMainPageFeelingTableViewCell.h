#pragma once

#include "platform/ui/TableViewCell.h"
#include "store/model/QZVMainPageRecordedInfo.h"

#include <QFont>
#include <QUrl>

#include <memory>
#include <optional>

class MoodPhotoLibrary;

namespace ui {
class Image;
}
class QZVFeelingImageViewTapDelegate;
class RecordCardView;

namespace ui {
class Control;
class ImageView;
class Label;
}

// A mood entry's row: its time, the note, and the photo attached to it, loaded from the
// photo album. A tap on the photo goes to the delegate. A photo that arrives after the row
// was given another entry is dropped, and only a photo on show takes taps.
class QZVMainPageFeelingTableViewCell : public ui::TableViewCell
{
    Q_OBJECT
public:
    static constexpr char cellReuseIdentifier[] = "FeelingCell";

    explicit QZVMainPageFeelingTableViewCell(const QString &reuseIdentifier = QString::fromLatin1(cellReuseIdentifier));
    ~QZVMainPageFeelingTableViewCell() override;

    QZVFeelingImageViewTapDelegate *delegate() const { return m_delegate; }
    void setDelegate(QZVFeelingImageViewTapDelegate *delegate) { m_delegate = delegate; }
    const std::optional<QZVMainPageRecordedInfo> &feelingRecordedInfo() const { return m_feelingRecordedInfo; }
    void setFeelingRecordedInfo(const QZVMainPageRecordedInfo &record);
    void updateUI();
    void tapOnImageView();

    // How the note is drawn and measured: the row's height follows the same numbers.
    static QFont noteFont();
    static double noteWidth(double rowWidth);
    // The note's height in a row of that width (0 for no note), as the label takes it.
    static double noteHeight(const QString &note, double rowWidth);

    QUrl assetURL() const { return m_assetURL; }
    ui::Label *feelingLabel() const { return m_feelingLabel; }
    ui::Label *feelingTimeLabel() const;
    ui::ImageView *feelingImageView() const { return m_feelingImageView; }
    ui::Control *tapView() const { return m_tapView; }
    ui::Label *label() const { return m_label; }

protected:
    void layoutSubviews() override;

private:
    void requestPhoto();
    void showPhoto(const ui::Image &image);
    void showMissingPhoto();
    void placeTapViewOverPicture();

    QZVFeelingImageViewTapDelegate *m_delegate = nullptr;
    std::optional<QZVMainPageRecordedInfo> m_feelingRecordedInfo;
    std::unique_ptr<MoodPhotoLibrary> m_library;
    QUrl m_assetURL;
    quint64 m_photoRequest = 0; // the lookup whose answer the row still wants
    bool m_pictureShown = false;
    RecordCardView *m_card = nullptr;
    ui::Label *m_feelingLabel = nullptr;
    ui::ImageView *m_feelingImageView = nullptr;
    ui::Control *m_tapView = nullptr;
    ui::Label *m_label = nullptr;
};
