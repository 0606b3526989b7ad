/*
 * A mood entry's row: updateUI clears all photo state, fills the time and the note and, when the
 * entry has an image URL, asks the photo library for that asset. requestPhoto records the current
 * request number and a guarded pointer to the cell, and the answer is shown on the main queue only
 * while the cell exists and no later updateUI has raised that number. showPhoto and
 * showMissingPhoto set m_pictureShown, which decides whether the tap area has a size and whether
 * taps reach the delegate. layoutSubviews places the note with the same static measuring functions
 * the row height uses, puts the picture under it and fits the tap area over the part of the
 * picture that is drawn.
 */
#include "QZVMainPageFeelingTableViewCell.h"

#include "MoodPhotoLibrary.h"
#include "QZVFeelingImageViewTapDelegate.h"
#include "RecordCardView.h"

#include "platform/Localization.h"
#include "platform/MainQueue.h"
#include "platform/ui/Control.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "shell/categories/Hex.h"
#include "store/helpers/Size.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

namespace {

constexpr double noteFontSize = 17;
constexpr double noteSideMargin = 30; // each side: the note wraps within width - 60
constexpr double noteTop = 34;
constexpr double pictureGap = 6;
constexpr double pictureHeight = 200;
constexpr double failureFontSize = 15;
constexpr qint64 failureColour = 0x9B9892;
constexpr qint64 noteColour = 0x636467;
// The failure caption's centre sits this many points below the picture's centre, both when the
// photo fails and on each later layout.
constexpr double failureBelowCentre = 100;

} // namespace

QZVMainPageFeelingTableViewCell::QZVMainPageFeelingTableViewCell(const QString &reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier)
    , m_library(MoodPhotoLibrary::create())
{
    setBackgroundColor(QColor());
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    m_card = new RecordCardView;
    contentView()->addSubview(m_card);

    m_feelingImageView = new ui::ImageView;
    m_feelingImageView->setClipsToBounds(true);
    m_feelingImageView->setContentMode(ui::ContentMode::ScaleAspectFit);
    m_feelingImageView->setHidden(true);
    contentView()->addSubview(m_feelingImageView);

    // The tap control is transparent and sized only over a shown photo, so it catches no touches
    // until one is displayed.
    m_tapView = new ui::Control;
    m_tapView->setBackgroundColor(QColor());
    m_tapView->addTarget(ui::TouchUpInside, [this] { tapOnImageView(); }, this);
    contentView()->addSubview(m_tapView);

    m_label = new ui::Label;
    m_label->setText(LocalizedString(QStringLiteral("failed_to_load_pictures")));
    m_label->setFont(ui::Font::systemFont(failureFontSize));
    m_label->setTextColor(Hex::colorWithHex(failureColour));
    m_label->setHidden(true);
    // The failure text never changes, so the label is sized once here and afterwards only moved by
    // its centre.
    m_label->sizeToFit();
    contentView()->addSubview(m_label);

    m_feelingLabel = new ui::Label;
    m_feelingLabel->setFont(noteFont());
    m_feelingLabel->setTextColor(Hex::colorWithHex(noteColour));
    m_feelingLabel->setNumberOfLines(0);
    m_feelingLabel->setLineBreakMode(ui::LineBreakMode::WordWrapping);
    contentView()->addSubview(m_feelingLabel);
}

QZVMainPageFeelingTableViewCell::~QZVMainPageFeelingTableViewCell() = default;

QFont QZVMainPageFeelingTableViewCell::noteFont()
{
    return ui::Font::systemFont(noteFontSize);
}

double QZVMainPageFeelingTableViewCell::noteWidth(double rowWidth)
{
    return rowWidth - 2 * noteSideMargin;
}

// No note takes no height, so an entry without one puts the picture at the note's top. Otherwise
// the note wraps within noteWidth, which is 315 for a 375-point row.
double QZVMainPageFeelingTableViewCell::noteHeight(const QString &note, double rowWidth)
{
    if (note.isEmpty())
        return 0;
    return Size::stringSizeWithFont(note, noteFont(), noteWidth(rowWidth), Size::LineBreakMode::ByWordWrapping).height();
}

ui::Label *QZVMainPageFeelingTableViewCell::feelingTimeLabel() const
{
    return m_card->timeLabel();
}

void QZVMainPageFeelingTableViewCell::setFeelingRecordedInfo(const QZVMainPageRecordedInfo &record)
{
    m_feelingRecordedInfo = record;
    updateUI();
}

void QZVMainPageFeelingTableViewCell::updateUI()
{
    // Raising the counter makes every lookup already started stale, because each answer is
    // compared with the value current when it arrives.
    ++m_photoRequest; // an answer for the entry shown before is no longer wanted
    m_pictureShown = false;
    m_feelingImageView->setImage(ui::Image());
    m_feelingLabel->setText(QString());
    m_label->setHidden(true);
    m_tapView->setFrame(QRectF());
    m_assetURL = QUrl();
    // Without an entry nothing is requested and the picture and tap area stay hidden.
    if (!m_feelingRecordedInfo) {
        m_feelingImageView->setHidden(true);
        m_tapView->setHidden(true);
        return;
    }
    const QZVMainPageRecordedInfo &record = *m_feelingRecordedInfo;
    feelingTimeLabel()->setText(RecordCardView::clockTime(record));

    m_feelingLabel->setHidden(record.feeling.isEmpty());
    m_feelingLabel->setText(record.feeling);

    const bool hasPhoto = !record.imgUrl.isEmpty();
    m_feelingImageView->setHidden(!hasPhoto);
    m_tapView->setHidden(!hasPhoto);
    m_feelingImageView->setUserInteractionEnabled(hasPhoto);
    setNeedsLayout();
    // m_assetURL is set before requestPhoto because the lookup reads it from the member.
    if (hasPhoto) {
        m_assetURL = QUrl(record.imgUrl);
        requestPhoto();
    }
}

void QZVMainPageFeelingTableViewCell::requestPhoto()
{
    // The request number is taken now so that the answer can tell whether the row has moved on
    // since.
    const quint64 request = m_photoRequest;
    // The guarded pointer becomes null if the cell is destroyed before the answer comes, so a late
    // answer touches nothing.
    QPointer<QZVMainPageFeelingTableViewCell> cell(this);
    // Two callbacks: the first gets the asset or nothing, and the second only logs an error text,
    // leaving the row blank.
    m_library->assetForURL(
        m_assetURL,
        [cell, request](const std::optional<MoodPhotoLibrary::Asset> &asset) {
            // An asset that is not a photo gets no answer at all, so the row keeps its blank
            // picture without the failure caption; only no asset shows the failure picture.
            if (asset && !asset->isPhoto)
                return;
            // The scaling runs on the answering thread; only the display is the main queue's.
            const ui::Image image = asset ? MoodPhotoLibrary::cappedForRow(asset->fullScreenImage) : ui::Image();
            const bool found = asset.has_value();
            // Only the scaled image and the found flag cross to the main queue, where all of the
            // cell's state is read and changed.
            MainQueue::async([cell, request, image, found] {
                if (!cell || cell->m_photoRequest != request)
                    return;
                if (found)
                    cell->showPhoto(image);
                else
                    cell->showMissingPhoto();
            });
        },
        [](const QString &errorDescription) { qWarning().noquote() << QStringLiteral("eror %1").arg(errorDescription); });
}

void QZVMainPageFeelingTableViewCell::showPhoto(const ui::Image &image)
{
    m_feelingImageView->setImage(image);
    m_label->setHidden(true);
    // A null image counts as not shown, so the tap area stays empty and taps are ignored.
    m_pictureShown = !image.isNull();
    placeTapViewOverPicture();
}

void QZVMainPageFeelingTableViewCell::showMissingPhoto()
{
    // The failure picture is shown but not tappable: m_pictureShown is cleared and the tap area
    // emptied.
    m_feelingImageView->setImage(ui::Image::named(QStringLiteral("mainPage_loadFail")));
    m_pictureShown = false;
    m_tapView->setFrame(QRectF());
    m_label->setCenter(m_feelingImageView->center() + QPointF(0, failureBelowCentre));
    m_label->setHidden(false);
}

void QZVMainPageFeelingTableViewCell::placeTapViewOverPicture()
{
    const ui::Image image = m_feelingImageView->image();
    // An empty image or size returns early, which also keeps the scale below from dividing by
    // zero.
    if (!m_pictureShown || image.isNull() || image.size().isEmpty()) {
        m_tapView->setFrame(QRectF());
        return;
    }
    const QSizeF view = m_feelingImageView->frame().size();
    const QSizeF picture = image.size();
    // The picture is drawn aspect-fit, so the tap area takes the smaller ratio: a 1000×500 photo
    // in a 315×200 view scales by min(0.315, 0.4) = 0.315 to 315×157.5, centred on the view.
    const double scale = std::min(view.width() / picture.width(), view.height() / picture.height());
    m_tapView->setFrame(QRectF(QPointF(), picture * scale));
    m_tapView->setCenter(m_feelingImageView->center());
}

void QZVMainPageFeelingTableViewCell::tapOnImageView()
{
    qDebug("tapOnImageView");
    // Taps reach the delegate with the asset URL only while a real photo is on show.
    if (m_delegate && m_pictureShown)
        m_delegate->feelingImageViewTap(m_assetURL);
}

void QZVMainPageFeelingTableViewCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const QRectF row = contentView()->bounds();
    m_card->placeInRow(row);
    const double width = noteWidth(row.width());
    double top = noteTop;
    if (!m_feelingLabel->text().isEmpty()) {
        // The measured height is rounded up and given one extra point so a fractional measurement
        // does not clip the last line.
        const double height = std::ceil(noteHeight(m_feelingLabel->text(), row.width())) + 1;
        m_feelingLabel->setFrame(QRectF(noteSideMargin, noteTop, width, height));
        // The note is measured unwrapped: if it fits on one line it is centred, so a 120-point
        // note in a 315-point width is centred, while a longer one wraps left-aligned.
        m_feelingLabel->setTextAlignment(Size::stringSizeWithFont(m_feelingLabel->text(), noteFont()).width() < width
                                             ? ui::TextAlignment::Center
                                             : ui::TextAlignment::Left);
        // With a note the picture starts 6 points under it; without one it starts at noteTop.
        top = m_feelingLabel->frame().bottom() + pictureGap;
    }
    m_feelingImageView->setFrame(QRectF(noteSideMargin, top, width, pictureHeight));
    // The tap area depends on the picture view's size, so it is fitted again after every layout.
    placeTapViewOverPicture();
    // A visible failure caption follows the picture when the picture moves.
    if (!m_label->hidden())
        m_label->setCenter(m_feelingImageView->center() + QPointF(0, failureBelowCentre));
}
