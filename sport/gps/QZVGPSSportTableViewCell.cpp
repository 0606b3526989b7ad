/*
 * Builds and fills the main page card for one GPS workout. The constructor lays out a white card
 * with the route picture on its left half and five text labels in the column to its right. Every
 * label frame comes from textPlace, which measures from the picture, so the picture view must
 * exist before any label. setGPSRecordedInfo stores the record and calls updateUI, which fits each
 * text into its line and then starts pictureLoad. The picture is fetched from the photo library
 * asynchronously, and assetFound accepts only the answer for the URL the card currently shows.
 */
#include "QZVGPSSportTableViewCell.h"

#include "mainpage/cells/RecordLineStyle.h"
#include "platform/Localization.h"
#include "platform/MainQueue.h"
#include "platform/photos/AssetsLibrary.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextFit.h"
#include "platform/ui/Window.h"
#include "shell/categories/Hex.h"
#include "shell/ShellFonts.h"
#include "store/helpers/BOTimeStampAssistor.h"

#include <QDebug>
#include <QPointer>

namespace {

constexpr double cardInset = 5;
constexpr double textGap = 8;
constexpr double timeTop = 12;
constexpr double timeHeight = 18;
constexpr double timeFontSize = 13;
constexpr double addressTop = 34;
constexpr double addressHeight = 17;
constexpr double addressFontSize = 12;
constexpr double distanceTop = 74;
constexpr double figureHeight = 26;
constexpr qint64 timeColour = 0x333333;
constexpr qint64 addressColour = 0x7A7A7A;
constexpr double failureFontSize = 15;
constexpr qint64 failureColour = 0x9B9892;
constexpr double failureBelowCentre = 40;
constexpr double minimumFontSize = 9;
const RecordLineStyle figureLineStyle{12, 0x000000, 20, 0x1E7DD9};
const QString unknownAddress = QStringLiteral("未知");

// Creates a label in the shell text font with the given hex colour and adds it to parent; the
// caller keeps only the returned pointer.
ui::Label *addLabel(ui::View *parent, const QRectF &frame, double fontSize, qint64 colour)
{
    auto *label = new ui::Label(frame);
    label->setFont(ShellFonts::textFont(fontSize));
    label->setTextColor(Hex::colorWithHex(colour));
    parent->addSubview(label);
    return label;
}

// Styles the whole line with figureLineStyle and picks out the first place the figure occurs in
// it: for a line made of the walk text, "4.52" and the km text, only that "4.52" gets the
// highlight style.
ui::AttributedString figureLine(const QString &line, const QString &figure)
{
    return figureLineStyle.styled(line, {RecordLineStyle::firstOccurrence(line, figure)});
}

} // namespace

QZVGPSSportTableViewCell::QZVGPSSportTableViewCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, QString::fromLatin1(cellReuseIdentifier))
{
    // The constructor builds the whole layout itself, so every view pointer is set once
    // construction returns.
    awakeFromNib();
}

QZVGPSSportTableViewCell::~QZVGPSSportTableViewCell() = default;

void QZVGPSSportTableViewCell::awakeFromNib()
{
    setBackgroundColor(QColor());
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    // Each card owns its own library object, which pictureLoad uses for every record the card
    // shows.
    m_library = std::make_unique<AssetsLibrary>();
    const double width = ui::Window::screenBounds().width();
    // The cell takes the full screen width; textPlace later reads this frame's width for the right
    // edge of the text column.
    setFrame(QRectF(0, 0, width, cellHeight));
    auto *card = new ui::View(QRectF(cardInset, cardInset, width - 2 * cardInset, cellHeight - 2 * cardInset));
    card->setBackgroundColor(Qt::white);
    contentView()->addSubview(card);

    // The picture takes the left half of the row.
    const double pictureWidth = (width - 2 * cardInset) / 2;
    // Added to the content view at the card's origin rather than to the card. On a 375-wide screen
    // the picture is (375 - 10) / 2 = 182.5 wide.
    m_mapImageView = new ui::ImageView(QRectF(cardInset, cardInset, pictureWidth, card->frame().height()));
    m_mapImageView->setContentMode(ui::ContentMode::ScaleAspectFill);
    m_mapImageView->setClipsToBounds(true);
    contentView()->addSubview(m_mapImageView);

    // Built after the picture view because textPlace measures from its right edge.
    m_GPSTimeLabel = addLabel(contentView(), textPlace(timeTop, timeHeight), timeFontSize, timeColour);
    m_GPSStartLocationLabel = addLabel(contentView(), textPlace(addressTop, addressHeight), addressFontSize, addressColour);
    // The end address sits directly under the start address, one address line lower.
    m_GPSEndLocationLabel =
        addLabel(contentView(), textPlace(addressTop + addressHeight, addressHeight), addressFontSize, addressColour);
    m_GPSDistanceLabel = addLabel(contentView(), textPlace(distanceTop, figureHeight), figureLineStyle.baseFontSize,
                                  figureLineStyle.baseColour);
    m_GPSCalorieLabel = addLabel(contentView(), textPlace(distanceTop + figureHeight, figureHeight),
                                 figureLineStyle.baseFontSize, figureLineStyle.baseColour);

    // The failure caption is sized to its text once here; after that assetFound only moves it and
    // shows it.
    m_label = new ui::Label;
    m_label->setText(LocalizedString(QStringLiteral("failed_to_load_pictures")));
    m_label->setFont(ui::Font::systemFont(failureFontSize));
    m_label->setTextColor(Hex::colorWithHex(failureColour));
    m_label->sizeToFit();
    m_label->setHidden(true);
    contentView()->addSubview(m_label);
}

QRectF QZVGPSSportTableViewCell::textPlace(double top, double height) const
{
    // The right half of the card, beside the picture.
    const double left = m_mapImageView->frame().right() + textGap;
    // With a 375-wide cell, left is 5 + 182.5 + 8 = 195.5 and right is 375 - 5 - 8 = 362, so each
    // line is 166.5 wide.
    const double right = frame().width() - cardInset - textGap;
    return QRectF(left, top, right - left, height);
}

void QZVGPSSportTableViewCell::setGPSRecordedInfo(const QZVMainPageRecordedInfo &record)
{
    // The card keeps its own copy, and updateUI may rewrite the address fields in that copy.
    m_GPSRecordedInfo = record;
    updateUI();
}

void QZVGPSSportTableViewCell::updateUI()
{
    // A card that has not been given a record shows nothing and loads no picture.
    if (!m_GPSRecordedInfo)
        return;
    QZVMainPageRecordedInfo &record = *m_GPSRecordedInfo;
    // timeDuration is in minutes, so it is turned into seconds before it is added to the start
    // stamp: a 30-minute workout starting at stamp S ends at S + 1800.
    const QString span = QStringLiteral("%1 - %2").arg(
        BOTimeStampAssistor::getHourStringWithTimeStamp(double(record.timeStart)),
        BOTimeStampAssistor::getHourStringWithTimeStamp(double(record.timeStart + record.timeDuration * 60)));
    ui::TextFit::fitText(*m_GPSTimeLabel, span, ShellFonts::textFont(timeFontSize), textPlace(timeTop, timeHeight),
                         minimumFontSize);

    // The GPS screen leaves this marker while an address is still unknown.
    if (record.weight == unknownAddress)
        record.weight = LocalizedString(QStringLiteral("gps_addressunknow"));
    if (record.BMI == unknownAddress)
        record.BMI = LocalizedString(QStringLiteral("gps_addressunknow"));
    // Long addresses and large figures shrink to the column, down to the floor.
    const QFont addressFont = ShellFonts::textFont(addressFontSize);
    // The start address is kept in the record's weight field and the end address in its BMI field.
    ui::TextFit::fitText(*m_GPSStartLocationLabel, record.weight, addressFont, textPlace(addressTop, addressHeight),
                         minimumFontSize);
    ui::TextFit::fitText(*m_GPSEndLocationLabel, record.BMI, addressFont,
                         textPlace(addressTop + addressHeight, addressHeight), minimumFontSize);

    const QFont figureFont = ShellFonts::textFont(figureLineStyle.baseFontSize);
    // Metres become kilometres with two decimals, so 4523 metres shows as 4.52.
    const QString kilometres = QString::asprintf("%.02f", record.distance / 1000);
    ui::TextFit::fitText(*m_GPSDistanceLabel,
                         figureLine(LocalizedString(QStringLiteral("walk")) + kilometres + LocalizedString(QStringLiteral("km")),
                                    kilometres),
                         figureFont, textPlace(distanceTop, figureHeight), minimumFontSize);
    // Calories are rounded to a whole number for display.
    const QString kilocalories = QString::asprintf("%.0f", record.calorie);
    ui::TextFit::fitText(*m_GPSCalorieLabel, figureLine(kilocalories + LocalizedString(QStringLiteral("calories")), kilocalories),
                         figureFont, textPlace(distanceTop + figureHeight, figureHeight), minimumFontSize);

    // Runs on every update, so a reused card clears its old picture each time it gets a record.
    pictureLoad();
}

void QZVGPSSportTableViewCell::pictureLoad()
{
    // A reused card never shows the route of the workout it showed before.
    m_mapImageView->setImage(ui::Image());
    m_label->setHidden(true);
    // Clearing the URL first means that a late answer for the previous record no longer matches in
    // assetFound.
    m_assetURL = QUrl();
    if (m_GPSRecordedInfo->imgUrl.isEmpty())
        return;
    m_assetURL = QUrl(m_GPSRecordedInfo->imgUrl);
    const QUrl asked = m_assetURL;
    // The guarded pointer becomes null if the cell is deleted before the answer arrives, and the
    // main-queue block then does nothing.
    const QPointer<QZVGPSSportTableViewCell> cell(this);
    // The library answers on a thread of its own; the card is touched on the main queue only.
    m_library->assetForURL(
        asked,
        [cell, asked](const std::optional<Asset> &asset) {
            MainQueue::async([cell, asked, asset] {
                if (cell)
                    cell->assetFound(asked, asset);
            });
        },
        [asked](const AssetsLibraryError &error) {
            // On a library error only a warning is logged; the card keeps the cleared picture and
            // the hidden caption.
            qWarning().noquote() << "eror" << error.description();
        });
}

void QZVGPSSportTableViewCell::assetFound(const QUrl &url, const std::optional<Asset> &asset)
{
    // An answer for a record the card no longer shows is dropped.
    if (url != m_assetURL)
        return;
    // When the library has no asset for the URL, the load-fail image is shown and the caption is
    // placed 40 points below the picture's centre.
    if (!asset) {
        m_mapImageView->setImage(ui::Image::named(QStringLiteral("mainPage_loadFail")));
        const QPointF centre = m_mapImageView->frame().center();
        m_label->setCenter(QPointF(centre.x(), centre.y() + failureBelowCentre));
        m_label->setHidden(false);
        return;
    }
    // An asset that is not a photo leaves the picture cleared.
    if (asset->type() != Asset::Type::Photo)
        return;
    m_mapImageView->setImage(asset->fullScreenImage());
    m_label->setHidden(true);
}
