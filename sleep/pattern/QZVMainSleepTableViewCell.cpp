/*
 * Draws one night record as a card in the sleep table: a background image, a timeline head on the
 * first row or a thin connector on the others, a bar chart of the night, a title with the sleep
 * interval, and three caption and duration rows. setRecordInfo turns a new record into texts
 * through SleepNightParser and lays the cell out at once. The subviews themselves are only created
 * on the first layout. The chart reads its bars from m_barChartViewArr through the data source
 * methods at the end, and a tap on the chart runs the click model.
 */
#include "QZVMainSleepTableViewCell.h"

#include "SleepBarChartViewInfo.h"
#include "SleepNightParser.h"

#include "platform/Localization.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/TextFit.h"
#include "platform/ui/Window.h"
#include "shell/ShellFonts.h"
#include "shell/categories/Hex.h"
#include "shell/charts/QZVBarChartView.h"
#include "shell/charts/QZVChartSelectionView.h"

namespace {

// Horizontal sizes are multiples of the screen width over 320; vertical sizes are fixed.
constexpr double referenceWidth = 320;
constexpr double cardLeft = 10;
constexpr double cardTop = 19;
constexpr double cardHeight = 125;
constexpr double headWidth = 6;
constexpr double headHeight = 15;
constexpr double connectorWidth = 2;
constexpr double connectorHeight = 19;
constexpr double chartLeft = 17.5;
constexpr double chartTop = 45.5;
constexpr double chartWidth = 150;
constexpr double mainSleepTableViewCellChartHeight = 88;
constexpr double chartHeaderPadding = 3;
constexpr double mainSleepTableViewCellTitleTop = 20;
constexpr double mainSleepTableViewCellTitleHeight = 25;
constexpr double captionLeft = 168;
constexpr double figureInset = 6; // from the chart on the left and the card's edge on the right
constexpr double figureGap = 8;   // between a caption and its duration
constexpr double mainSleepTableViewCellMinimumFontSize = 9;
constexpr double figureHeight = 15;
// Tops of the total, deep and light rows, in the order of captionKeys.
constexpr double figureTops[] = {53, 85, 115};
constexpr double textFontSize = 12;

constexpr qint64 rowBackground = 0xF4F3F3;
constexpr qint64 connectorColour = 0xC6CACF;
constexpr qint64 chartBackground = 0x41366F;
constexpr qint64 mainSleepTableViewCellTitleColour = 0xAAAAAA;
constexpr qint64 mainSleepTableViewCellCaptionColour = 0x9C9C9C;
constexpr qint64 mainSleepTableViewCellDurationColour = 0x969696;

// The order matches the durations laid out in layoutSubviews: total, deep, then light.
const char *const captionKeys[] = {"sleeptime", "deep_sleep_time", "light_sleep_time"};

} // namespace

QZVMainSleepTableViewCell::QZVMainSleepTableViewCell(const QString &reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier)
{
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    setBackgroundColor(Hex::colorWithHex(rowBackground));
}

void QZVMainSleepTableViewCell::setRecordInfo(const QZVMainPageRecordedInfo &record)
{
    // An equal record leaves the texts and layout as they are, so reloading the same data does no
    // work. The first record is always taken, because m_recordInfo starts unset.
    if (m_recordInfo && *m_recordInfo == record)
        return;
    m_recordInfo = record;
    localDataInitialize(record);
    // m_recordLayoutCount counts the records actually applied, not the calls.
    ++m_recordLayoutCount;
    setNeedsLayout();
    // Texts only reach the labels in layoutSubviews, so the layout is forced now instead of
    // waiting for the next pass.
    layoutIfNeeded();
}

void QZVMainSleepTableViewCell::localDataInitialize(const QZVMainPageRecordedInfo &record)
{
    const SleepNightParser::Figures figures = SleepNightParser::figuresWithRecord(record);
    m_titleSleepIntervalText = SleepNightParser::cellTitleSleepIntervalStringWithRecordedInfo(record);
    // The total is the sum of deep and light, so it agrees with the two rows below it. With deep
    // 5400 and light 9000 it is formatted from 14400.
    m_timeSleepTotalText = SleepNightParser::cellTimeStringWithTimeStamp(figures.deep + figures.light);
    m_timeSleepDeepText = SleepNightParser::cellTimeStringWithTimeStamp(figures.deep);
    m_timeSleepShallowText = SleepNightParser::cellTimeStringWithTimeStamp(figures.light);
}

void QZVMainSleepTableViewCell::tapAction()
{
    // With no click model set, a chart tap does nothing.
    if (m_clickModel)
        m_clickModel();
}

ui::Label *QZVMainSleepTableViewCell::addLabel(double fontSize, qint64 colour)
{
    auto *label = new ui::Label();
    label->setFont(ShellFonts::textFont(fontSize));
    label->setTextColor(Hex::colorWithHex(colour));
    label->setTextAlignment(ui::TextAlignment::Center);
    contentView()->addSubview(label);
    return label;
}

void QZVMainSleepTableViewCell::subviewsLoad()
{
    // The background image is added first, so it lies under every other subview of the card.
    m_backgroundImageView = new ui::ImageView(ui::Image::named(QStringLiteral("sleepPattern_background")));
    contentView()->addSubview(m_backgroundImageView);
    m_lineImageView = new ui::ImageView(ui::Image::named(QStringLiteral("mainPage_timeLineHead")));
    contentView()->addSubview(m_lineImageView);
    m_lineView = new ui::View();
    m_lineView->setBackgroundColor(Hex::colorWithHex(connectorColour));
    contentView()->addSubview(m_lineView);

    m_barChartView = new QZVBarChartView();
    m_barChartView->setDataSource(this);
    m_barChartView->setDelegate(this);
    m_barChartView->setShowSelectedBar(false);
    m_barChartView->setBackgroundColor(Hex::colorWithHex(chartBackground));
    m_barChartView->setHeaderPadding(chartHeaderPadding);
    m_barChartView->addGestureRecognizer(new ui::TapGestureRecognizer([this] { tapAction(); }));
    contentView()->addSubview(m_barChartView);

    m_titleSleepInterval = addLabel(textFontSize, mainSleepTableViewCellTitleColour);
    // Captions and durations are appended in pairs, so index i of each list belongs to the same
    // row.
    for (const char *key : captionKeys) {
        ui::Label *caption = addLabel(textFontSize, mainSleepTableViewCellCaptionColour);
        caption->setText(LocalizedString(QLatin1String(key)));
        m_captions.append(caption);
        m_durations.append(addLabel(textFontSize, mainSleepTableViewCellDurationColour));
    }
}

void QZVMainSleepTableViewCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    // The subviews are created on the first layout; a non-null m_barChartView marks that they
    // exist.
    if (!m_barChartView)
        subviewsLoad();

    const double screenWidth = ui::Window::screenBounds().width();
    // On a 375-wide screen s is about 1.17, so the card starts about 11.7 in and is about 351.6
    // wide, while its top of 19 and height of 125 stay as they are.
    const double s = screenWidth / referenceWidth;
    const QRectF card(cardLeft * s, cardTop, screenWidth - 2 * cardLeft * s, cardHeight);
    m_backgroundImageView->setFrame(card);

    m_lineImageView->setHidden(!m_isFirstCell);
    m_lineView->setHidden(m_isFirstCell);
    // Both marks are centred on the screen's middle and end at the card's top. The head spans 4 to
    // 19 and the connector spans 0 to 19, reaching the cell's top.
    m_lineImageView->setFrame(QRectF(screenWidth / 2 - headWidth * s / 2, card.top() - headHeight, headWidth * s, headHeight));
    m_lineView->setFrame(
        QRectF(screenWidth / 2 - connectorWidth * s / 2, card.top() - connectorHeight, connectorWidth * s, connectorHeight));

    m_barChartView->setFrame(QRectF(chartLeft * s, chartTop, chartWidth * s, mainSleepTableViewCellChartHeight));
    // Reloading on every layout makes the chart read m_barChartViewArr again through the data
    // source methods below.
    m_barChartView->reloadData();

    m_titleSleepInterval->setText(m_titleSleepIntervalText);
    // The title uses the cell's own width, unlike the card, which uses the screen's width.
    m_titleSleepInterval->setFrame(QRectF(chartLeft * s, mainSleepTableViewCellTitleTop,
                                          bounds().width() - 2 * chartLeft * s, mainSleepTableViewCellTitleHeight));

    // The captions make a column as wide as the widest of them; the durations take the rest
    // of the card beside it, so that a long night in a long language still fits.
    const QFont font = ShellFonts::textFont(textFontSize);
    double captionsWidth = 0;
    for (ui::Label *caption : std::as_const(m_captions)) {
        ui::TextBox natural;
        natural.text = ui::AttributedString(caption->text());
        natural.font = font;
        captionsWidth = std::max(captionsWidth, natural.measure(0).width());
    }
    const double captionsLeft = captionLeft * s + figureInset;
    // The caption column never runs past the card. With s at 1, captionsLeft is 174 and the card
    // ends at 310, so the column is at most 130 wide.
    captionsWidth = std::min(captionsWidth, card.right() - figureInset - captionsLeft);
    const double durationsLeft = captionsLeft + captionsWidth + figureGap;
    // A widest caption of 60 puts the durations at 242 with a width of 62. A full 130-wide column
    // leaves −8, which is clamped to 0.
    const double durationsWidth = std::max(card.right() - figureInset - durationsLeft, 0.0);
    const QString durations[] = {m_timeSleepTotalText, m_timeSleepDeepText, m_timeSleepShallowText};
    for (int i = 0; i < 3; ++i) {
        // Captions and durations are each fitted to their own box from the text font, with
        // mainSleepTableViewCellMinimumFontSize as the floor.
        ui::TextFit::fitText(*m_captions[i], m_captions[i]->text(), font,
                             QRectF(captionsLeft, figureTops[i], captionsWidth, figureHeight),
                             mainSleepTableViewCellMinimumFontSize);
        ui::TextFit::fitText(*m_durations[i], durations[i], font,
                             QRectF(durationsLeft, figureTops[i], durationsWidth, figureHeight),
                             mainSleepTableViewCellMinimumFontSize);
    }
}

qint64 QZVMainSleepTableViewCell::numberOfBarsInBarChartView(QZVBarChartView *)
{
    // There is one bar per chart entry; with no entries the chart has no bars.
    return m_barChartViewArr.size();
}

std::optional<double> QZVMainSleepTableViewCell::barPaddingForBarChartView(QZVBarChartView *)
{
    return 0.0;
}

std::optional<QColor> QZVMainSleepTableViewCell::barColorForBarChartView(QZVBarChartView *, qint64 atIndex)
{
    // An index outside the entries gives no colour.
    if (atIndex < 0 || atIndex >= m_barChartViewArr.size())
        return std::nullopt;
    return SleepBarChartViewInfo::color(m_barChartViewArr[atIndex]);
}

std::optional<QColor> QZVMainSleepTableViewCell::selectionBarColorForBarChartView(QZVBarChartView *)
{
    return QColor(Qt::yellow);
}

double QZVMainSleepTableViewCell::barChartViewHeightForBarViewAtIndex(QZVBarChartView *, qint64 index)
{
    if (index < 0 || index >= m_barChartViewArr.size())
        return 0;
    return SleepBarChartViewInfo::relativeHeight(m_barChartViewArr[index]);
}

double QZVMainSleepTableViewCell::barChartViewWidthForBarViewAtIndex(QZVBarChartView *, qint64 index)
{
    if (index < 0 || index >= m_barChartViewArr.size())
        return 0;
    // Negative lengths are clamped to zero width, as are indices outside the entries.
    return std::max(0.0, SleepBarChartViewInfo::length(m_barChartViewArr[index]));
}
