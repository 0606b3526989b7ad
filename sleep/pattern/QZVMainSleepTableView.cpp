/*
 * Builds one day page: a header with three titles, an efficiency ring flanked by the total and
 * deep sleep durations, two arrow buttons and two tap areas, and under it a plain table whose data
 * source and delegate is this view. The header is built before the table, and built again whenever
 * the table has dropped it. refreshHeader fills the header from m_day. setDateTimeStamp and
 * localDataInitialize replace m_day, refresh the header and reload the table, which gets the day's
 * records and chart entries by row. Taps on the arrows, the header halves and the rows go to the
 * delegate only, and only when one is set.
 */
#include "QZVMainSleepTableView.h"

#include "QZVMainSleepTableViewCell.h"
#include "QZVMainSleepTableViewDelegate.h"

#include "platform/Localization.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextFit.h"
#include "shell/ShellFonts.h"
#include "shell/categories/Hex.h"
#include "shell/charts/BOCircleGaugeView.h"

namespace {

// The first row has its own reuse identifier, so cells set up as the first row are dequeued only
// for row 0.
const QString firstCellIdentifier = QStringLiteral("SleepPatternTableViewCellIdentifierFirstCell");
const QString cellIdentifier = QStringLiteral("SleepPatternTableViewCellIdentifier");

constexpr qint64 headerBackground = 0x41366F;
constexpr qint64 mainSleepTableViewTitleColour = 0x928DA7;
constexpr double mainSleepTableViewTitleFontSize = 13;
constexpr double titleBottom = 130;
constexpr double ringRadius = 43;
constexpr double ringWidth = 4;
constexpr qint64 ringTrackColour = 0xFEEEEE;
constexpr float ringTrackAlpha = 0.3f;
constexpr qint64 ringColour = 0xFFFFFF;
constexpr double ringNumberFontSize = 30;
constexpr double ringPercentFontSize = 22;
constexpr qint64 ringTextColour = 0xF4F3F3;
constexpr double ringBottom = 94;
constexpr double arrowSize = 20;
constexpr double arrowMargin = 10;
constexpr double durationGap = 4;
constexpr qint64 durationColour = 0xFFFFFF;
constexpr double durationFontSize = 18;
constexpr double durationDigitFontSize = 24;
// The smallest the words of a long duration get beside the ring (the digits in proportion).
constexpr double durationMinimumFontSize = 11;

} // namespace

// tableViewLoad runs second, so the table is added over the header view, which this view holds
// until the table first asks for it.
QZVMainSleepTableView::QZVMainSleepTableView(const QRectF &frame)
    : ui::View(frame)
{
    sectionHeaderViewLoad();
    tableViewLoad();
}

// The area is added after everything already in the header, so it lies over those subviews. It is
// returned so the caller can keep it.
ui::View *QZVMainSleepTableView::addTapArea(const QRectF &frame, std::function<void()> action)
{
    auto *area = new ui::View(frame);
    area->addGestureRecognizer(new ui::TapGestureRecognizer(std::move(action)));
    m_sectionHeaderView->addSubview(area);
    return area;
}

void QZVMainSleepTableView::sectionHeaderViewLoad()
{
    // Every x position below comes from this view's width at the time of the call.
    const double width = bounds().width();
    m_sectionHeaderView = new ui::View(QRectF(0, 0, width, sectionHeaderHeight));
    m_sectionHeaderView->setBackgroundColor(Hex::colorWithHex(headerBackground));
    addSubview(m_sectionHeaderView); // until the table shows it as its section header

    QList<ui::Label *> titles;
    double titlesWidth = 0;
    for (const char *key : {"totalsleep", "sleep_efficiency", "deepsleep"}) {
        auto *title = new ui::Label();
        title->setFont(ShellFonts::textFont(mainSleepTableViewTitleFontSize));
        title->setTextColor(Hex::colorWithHex(mainSleepTableViewTitleColour));
        title->setText(LocalizedString(QLatin1String(key)));
        title->sizeToFit();
        QRectF frame = title->frame();
        frame.moveBottom(titleBottom);
        title->setFrame(frame);
        titlesWidth += frame.width();
        titles.append(title);
        m_sectionHeaderView->addSubview(title);
    }
    // Three titles leave four equal gaps: the first title starts one gap in, the second starts one
    // gap after the first, and the third ends one gap before the right edge. With width 320 and
    // titles 60, 80 and 60 wide, the gap is 30 and the titles span 30–90, 120–200 and 230–290.
    // Titles wider than the view in total make the gap negative.
    const double gap = (width - titlesWidth) / 4;
    titles[0]->setFrame(titles[0]->frame().translated(gap - titles[0]->frame().left(), 0));
    titles[1]->setFrame(titles[1]->frame().translated(titles[0]->frame().right() + gap - titles[1]->frame().left(), 0));
    titles[2]->setFrame(titles[2]->frame().translated(width - gap - titles[2]->frame().right(), 0));

    m_sleepEfficiencyView = new BOCircleGaugeView(ringRadius);
    m_sleepEfficiencyView->setCircleWidth(ringWidth);
    m_sleepEfficiencyView->setTrackTintColor(Hex::colorWithHex(ringTrackColour, ringTrackAlpha));
    m_sleepEfficiencyView->setGaugeTintColor(Hex::colorWithHex(ringColour));
    m_sleepEfficiencyView->setNumberFont(ShellFonts::numberFont(ringNumberFontSize), ShellFonts::numberFont(ringPercentFontSize));
    m_sleepEfficiencyView->setTextColor(Hex::colorWithHex(ringTextColour));
    QRectF ring = m_sleepEfficiencyView->frame();
    // The ring is centred across the view with its bottom at ringBottom. ringMiddle is the height
    // that both arrows centre on.
    ring.moveCenter(QPointF(width / 2, ringBottom - ring.height() / 2));
    m_sleepEfficiencyView->setFrame(ring);
    m_sectionHeaderView->addSubview(m_sleepEfficiencyView);
    const double ringMiddle = ring.center().y();

    // Each button is arrowSize square, has the given left edge and is centred vertically on the
    // ring.
    auto arrow = [&](const QString &image, double left, std::function<void()> action) {
        auto *button = new ui::Button(QRectF(left, ringMiddle - arrowSize / 2, arrowSize, arrowSize));
        button->setImage(ui::Image::named(image));
        button->addTarget(ui::TouchUpInside, std::move(action), this);
        m_sectionHeaderView->addSubview(button);
        return button;
    };
    m_leftArrowButton = arrow(QStringLiteral("sleepPattern_leftArrow"), arrowMargin, [this] { leftArrowButtonAction(); });
    // The right arrow's right edge sits arrowMargin in from the view's right edge, mirroring the
    // left arrow.
    m_rightArrowButton = arrow(QStringLiteral("sleepPattern_rightArrow"), width - arrowMargin - arrowSize,
                               [this] { rightArrowButtonAction(); });

    // The duration labels get no frame or text here; refreshHeader sizes and fills them from
    // m_day.
    m_sleepTotalTimeLabel = new ui::Label();
    m_deepSleepDurationLabel = new ui::Label();
    m_sectionHeaderView->addSubview(m_sleepTotalTimeLabel);
    m_sectionHeaderView->addSubview(m_deepSleepDurationLabel);

    // Each half of the header, over everything else, asks for its day.
    m_leftTapArea = addTapArea(QRectF(0, 0, width / 2, sectionHeaderHeight), [this] { leftArrowButtonAction(); });
    m_rightTapArea = addTapArea(QRectF(width / 2, 0, width / 2, sectionHeaderHeight), [this] { rightArrowButtonAction(); });
    // refreshHeader calls sectionHeaderView(), which finds m_sectionHeaderView already set, so the
    // header is not built a second time.
    refreshHeader();
}

void QZVMainSleepTableView::tableViewLoad()
{
    // The table fills this view's bounds and follows its size through the autoresizing mask.
    m_tableView = new ui::TableView(bounds(), ui::TableViewStyle::Plain);
    m_tableView->setBackgroundColor(QColor());
    m_tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    m_tableView->setShowsVerticalScrollIndicator(false);
    m_tableView->setShowsHorizontalScrollIndicator(false);
    m_tableView->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
    m_tableView->setDataSource(this);
    m_tableView->setTableDelegate(this);
    addSubview(m_tableView);
}

ui::View *QZVMainSleepTableView::sectionHeaderView()
{
    if (!m_sectionHeaderView) // the table dropped the view that held it
        sectionHeaderViewLoad();
    return m_sectionHeaderView;
}

void QZVMainSleepTableView::setDateTimeStamp(qint64 dateTimeStamp)
{
    // SleepDay::load builds the day from the stamp; from here on it follows the same path as a day
    // given directly.
    localDataInitialize(SleepDay::load(dateTimeStamp));
}

void QZVMainSleepTableView::localDataInitialize(const SleepDay &day)
{
    // The header is refreshed first; the reload then makes the table ask again for the row count
    // and cells of the new m_day.
    m_day = day;
    refreshHeader();
    m_tableView->reloadData();
}

void QZVMainSleepTableView::refreshHeader()
{
    // This call is made for its side effect: it rebuilds the header if the table dropped it, so
    // the ring, arrows and labels used below are the live ones.
    sectionHeaderView();
    m_sleepEfficiencyView->setValue(m_day.sleepEfficiency);

    // Each duration has the room between its arrow and the ring, as high as the ring.
    const QRectF ring = m_sleepEfficiencyView->frame();
    const QFont words = ShellFonts::textFont(durationFontSize);
    // With a view 320 wide the left arrow ends at 30, so the total's box runs from 34 to 4 before
    // the ring's left edge. The deep box mirrors it, from 4 past the ring to 286, which is 4
    // before the right arrow at 290. The total is left-aligned against its arrow and deep sleep is
    // right-aligned against its own.
    const QRectF totalBox(QPointF(m_leftArrowButton->frame().right() + durationGap, ring.top()),
                          QPointF(ring.left() - durationGap, ring.bottom()));
    m_sleepTotalTimeLabel->setTextAlignment(ui::TextAlignment::Left);
    ui::TextFit::fitText(*m_sleepTotalTimeLabel, timeAttributedString(m_day.timeTotalSecond), words, totalBox,
                         durationMinimumFontSize);
    const QRectF deepBox(QPointF(ring.right() + durationGap, ring.top()),
                         QPointF(m_rightArrowButton->frame().left() - durationGap, ring.bottom()));
    m_deepSleepDurationLabel->setTextAlignment(ui::TextAlignment::Right);
    ui::TextFit::fitText(*m_deepSleepDurationLabel, timeAttributedString(m_day.timeDeepSecond), words, deepBox,
                         durationMinimumFontSize);
}

ui::AttributedString QZVMainSleepTableView::timeAttributedString(qint64 seconds)
{
    // Whole hours and leftover whole minutes are kept and any remaining seconds are dropped. For
    // 25500 seconds, hours is 7 and minutes is 5, giving "7", the hour label, "5" and then the
    // minute label.
    const QString hours = QString::number(seconds / 3600);
    const QString minutes = QString::number((seconds % 3600) / 60);
    const QString hourLabel = LocalizedString(QStringLiteral("sleepHeaderHour"));
    const QString text = hours + hourLabel + minutes + LocalizedString(QStringLiteral("sleepHeaderMinute"));
    const QColor white = Hex::colorWithHex(durationColour);
    ui::AttributedString styled(text, ShellFonts::textFont(durationFontSize), white);
    const QFont digits = ShellFonts::numberFont(durationDigitFontSize);
    // The hour digits are the first hours.size() characters, which is one character in the
    // example.
    styled.setFont(digits, 0, int(hours.size()));
    // The minute digits sit right after the localised hour label, whatever its length.
    styled.setFont(digits, int(hours.size() + hourLabel.size()), int(minutes.size()));
    return styled;
}

void QZVMainSleepTableView::leftArrowButtonAction()
{
    // Left passes true and right passes false to the same delegate method. With no delegate the
    // tap does nothing.
    if (m_delegate)
        m_delegate->headerViewArrowAction(true);
}

void QZVMainSleepTableView::rightArrowButtonAction()
{
    if (m_delegate)
        m_delegate->headerViewArrowAction(false);
}

qint64 QZVMainSleepTableView::tableViewNumberOfRowsInSection(ui::TableView *, qint64)
{
    // The row count comes from recordedInfos alone. barChartViewArr may be shorter, which the
    // value() lookups in the cell and selection paths allow for.
    return m_day.recordedInfos.size();
}

ui::TableViewCell *QZVMainSleepTableView::tableViewCellForRowAtIndexPath(ui::TableView *tableView, const ui::IndexPath &indexPath)
{
    // The first-row flag is set on every call, whichever cell came back from the queue.
    const bool first = indexPath.row == 0;
    const QString &identifier = first ? firstCellIdentifier : cellIdentifier;
    auto *cell = qobject_cast<QZVMainSleepTableViewCell *>(tableView->dequeueReusableCellWithIdentifier(identifier));
    if (!cell)
        cell = new QZVMainSleepTableViewCell(identifier);
    cell->setIsFirstCell(first);
    // The click handler keeps its own copy of indexPath, so a chart tap in the cell reports this
    // row through the same bounds-checked path as a row tap.
    cell->setClickModel([this, indexPath] { tableViewDidSelectRowAtIndexPath(m_tableView, indexPath); });
    // The check keeps at() inside recordedInfos if the table asks for a row that the current day
    // does not have.
    if (indexPath.row < m_day.recordedInfos.size()) {
        // Entries before the record: the record lays the row out and the chart reads them.
        cell->setBarChartViewArr(m_day.barChartViewArr.value(indexPath.row));
        cell->setRecordInfo(m_day.recordedInfos.at(indexPath.row));
    }
    return cell;
}

double QZVMainSleepTableView::tableViewHeightForRowAtIndexPath(ui::TableView *, const ui::IndexPath &)
{
    // Every row has the same fixed height, whatever its record.
    return rowHeight;
}

double QZVMainSleepTableView::tableViewHeightForHeaderInSection(ui::TableView *, qint64)
{
    return sectionHeaderHeight;
}

ui::View *QZVMainSleepTableView::tableViewViewForHeaderInSection(ui::TableView *, qint64)
{
    // The table replaces its header views on every reload; the one header moves into each.
    auto *holder = new ui::View(QRectF(0, 0, bounds().width(), sectionHeaderHeight));
    holder->addSubview(sectionHeaderView());
    return holder;
}

void QZVMainSleepTableView::tableViewDidSelectRowAtIndexPath(ui::TableView *, const ui::IndexPath &indexPath)
{
    // Rows outside recordedInfos are ignored, and so are all taps when no delegate is set. When
    // barChartViewArr has no entry for the row, a default-constructed value is passed instead.
    if (!m_delegate || indexPath.row < 0 || indexPath.row >= m_day.recordedInfos.size())
        return;
    m_delegate->tableViewCellDidSelectRowAtIndexPath(indexPath, m_day.recordedInfos.at(indexPath.row),
                                                     m_day.barChartViewArr.value(indexPath.row));
}
