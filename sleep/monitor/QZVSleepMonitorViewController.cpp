/*
 * Shows one night as a bar chart with a detail panel. setRecordInfo copies the record and works
 * out the figures through SleepNightParser, and setBarChartViewArr supplies the bar entries; both
 * must come before viewDidLoad, because the bar starts, the footer and the panel read them while
 * the screen loads. The controller is the chart's data source and delegate. Selecting a bar fills
 * the header read-out from spanOfBar, and scrolling clears it. The share button pushes a share
 * card that gets a copy of m_figures.
 */
#include "QZVSleepMonitorViewController.h"

#include "sleep/monitor/QZVSleepShareViewController.h"
#include "sleep/pattern/SleepBarChartViewInfo.h"
#include "sleep/pattern/SleepNightParser.h"

#include "platform/Localization.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScrollView.h"
#include "shell/ShellFonts.h"
#include "shell/categories/Hex.h"
#include "shell/categories/ImageCreation.h"
#include "shell/categories/ViewGeometry.h"
#include "shell/charts/QZVBarChartView.h"
#include "shell/charts/QZVChartSelectionView.h"
#include "shell/controls/BOBottomPopupView.h"
#include "shell/controls/QZVDatePickerView.h"
#include "store/helpers/BOTimeStampAssistor.h"
#include "store/helpers/LocalCalendar.h"

#include <QDebug>

namespace {

constexpr qint64 sleepColour = 0x41366F;
constexpr qint64 panelColour = 0xF4F3F3;
constexpr qint64 lineColour = 0xB8B8B8;
constexpr qint64 footerTextColour = 0xB8B8B8;
constexpr qint64 detailTitleColour = 0x6F6E6E;
constexpr double titleViewHeight = 278;
constexpr double chartHeight = 308;
constexpr double headerHeight = 102;
constexpr double deepLabelLeft = 49;
constexpr double deepLabelTop = 17;
constexpr double deepLabelFontSize = 16;
constexpr double lineGap = 19;
constexpr double timeLabelGap = 49;
constexpr double timeLabelTop = 18;
constexpr double timeLabelFontSize = 14;
constexpr double footerHeight = 30;
constexpr double footerEdge = 6;
constexpr double footerTop = 9;
constexpr double footerGap = 5;
constexpr double footerFontSize = 12;
constexpr double panelHeight = 250;
constexpr double panelLineHeight = 0.5;
constexpr int gridColumns = 3;
constexpr double sleepMonitorRowHeight = 71;
constexpr double gridTop = 30;
constexpr double valueGap = 11;
constexpr double detailTitleFontSize = 13;
constexpr double detailValueFontSize = 14;
constexpr double pickerHeight = 246;
constexpr qint64 startTimeTag = 100;
constexpr qint64 segmentRecordType = 1;
constexpr qint64 dateStyleMonthDot = 3;
constexpr qint64 timeStyleHourMinute = 2;

QString clockText(qint64 timeStamp)
{
    return BOTimeStampAssistor::getTimeStringWithTimeStamp(double(timeStamp), 0, timeStyleHourMinute);
}

ui::Label *fittedLabel(ui::View *parent, const QString &value, double fontSize, const QColor &colour)
{
    auto *label = new ui::Label;
    label->setFont(ShellFonts::textFont(fontSize));
    label->setTextColor(colour);
    label->setText(value);
    label->sizeToFit();
    parent->addSubview(label);
    return label;
}

} // namespace

QZVSleepMonitorViewController::~QZVSleepMonitorViewController()
{
    // viewDidAppear makes this the scroll view's delegate; it is cleared only if no other delegate
    // has taken its place.
    if (scrollView() && scrollView()->delegate() == this)
        scrollView()->setDelegate(nullptr);
}

void QZVSleepMonitorViewController::setRecordInfo(const QZVMainPageRecordedInfo *record)
{
    // Passing the address of the copy already held, as RecordInfo() gives it, changes nothing and
    // does not recompute.
    if (!record || (m_RecordInfo && &*m_RecordInfo == record))
        return;
    m_RecordInfo = *record;
    localDataInitialize(*record);
}

QString QZVSleepMonitorViewController::timeStringWithTimeStamp(qint64 seconds)
{
    return SleepNightParser::cellTimeStringWithTimeStamp(seconds);
}

void QZVSleepMonitorViewController::localDataInitialize(const QZVMainPageRecordedInfo &record)
{
    // The day pages read nights through the same parser: monitor and day page agree.
    const SleepNightParser::Figures night = SleepNightParser::figuresWithRecord(record);
    // The total is the sum of the deep and light seconds, so the total text always equals the two
    // parts added together.
    m_figures.timeSleepTotalSecond = night.deep + night.light;
    m_figures.timeSleepTotalText = timeStringWithTimeStamp(m_figures.timeSleepTotalSecond);
    m_figures.timeSleepDeepText = timeStringWithTimeStamp(night.deep);
    m_figures.timeSleepShallowText = timeStringWithTimeStamp(night.light);
    const qint64 wake = record.timeStart + record.timeDuration;
    // A night that ends after its day's end is dated by the next calendar day.
    const qint64 nextDay = LocalCalendar::dayStartAddingDays(record.timeDate, 1);
    // The night is dated by its wake time. A night with timeDate D that starts at 23:00 and lasts
    // 8 hours wakes at 07:00, after D plus one day, so it is shown under D+1. A night that wakes
    // before that boundary keeps D.
    m_figures.dateString = BOTimeStampAssistor::getTimeStringWithTimeStamp(double(wake > nextDay ? nextDay : record.timeDate),
                                                                    dateStyleMonthDot, 0);
    m_figures.timeSleepStart = clockText(record.timeStart);
    m_figures.timeSleepEnd = clockText(wake);
}

void QZVSleepMonitorViewController::barStartsLoad()
{
    m_barStarts.clear();
    // Only segment records (sportType 1) get parsed starts. Every other record leaves m_barStarts
    // empty, and spanOfBar then adds up the bar lengths.
    if (!m_RecordInfo || m_RecordInfo->sportType != segmentRecordType)
        return;
    QStringList entries;
    QList<qint64> starts;
    for (const SleepNightParser::Bar &bar : SleepNightParser::segmentBarsWithRecord(*m_RecordInfo)) {
        entries.append(bar.entry);
        starts.append(bar.start);
    }
    // Bars that are not this night's own keep the spans summed from the entries.
    if (entries == m_barChartViewArr)
        m_barStarts = starts;
}

void QZVSleepMonitorViewController::viewDidLoad()
{
    // This order matters. The bar starts need m_RecordInfo and the entries. The detail panel is
    // placed at the chart's bottom, so the chart must exist first. The popup is added last so it
    // lies above everything else.
    BaseScrollController::viewDidLoad();
    barStartsLoad();
    navigationBarItemsLoad();
    chartBlockLoad();
    detailPanelLoad();
    datePickerLoad();
}

void QZVSleepMonitorViewController::navigationBarItemsLoad()
{
    setTitleText(LocalizedString("sleep_monitoring"));
    m_shareButton = ImageCreation::initWithImageName(QStringLiteral("common_naviShareBtn"),
                                                     QStringLiteral("common_naviShareBtnH"));
    // The lambda's receiver is this, so the connection ends with the controller.
    m_shareButton->addTarget(ui::TouchUpInside, [this] { shareButtonTap(); }, this);
    navigationItem()->setRightBarButtonItem(new ui::BarButtonItem(m_shareButton));
}

void QZVSleepMonitorViewController::chartBlockLoad()
{
    const double width = view()->bounds().width();
    // This block sits behind the chart in the same colour and fills the area above the panel.
    m_titleView = new ui::View(QRectF(0, 0, width, titleViewHeight));
    m_titleView->setBackgroundColor(Hex::colorWithHex(sleepColour));
    baseView()->addSubview(m_titleView);

    m_barChartView = new QZVBarChartView(QRectF(0, 0, width, chartHeight));
    m_barChartView->setBackgroundColor(Hex::colorWithHex(sleepColour));
    m_barChartView->setHeaderPadding(0);
    m_barChartView->setDataSource(this);
    m_barChartView->setDelegate(this);
    m_barChartView->setHeaderView(chartHeaderLoad(width));
    m_barChartView->setFooterView(chartFooterLoad(width));
    baseView()->addSubview(m_barChartView);
    // Reloads only after the data source, delegate, header and footer are in place, so the first
    // layout asks this controller for its bars.
    m_barChartView->reloadData();
    // This base height is temporary; detailPanelLoad raises it to the panel's bottom.
    setBaseViewBaseHeight(ViewGeometry::bottom(m_barChartView));
}

ui::View *QZVSleepMonitorViewController::chartHeaderLoad(double width)
{
    // Horizontal offsets scale with a 320-point design width, while vertical ones are not scaled.
    // On a 375-point screen s is about 1.17, so the deep label starts at 49×1.17 ≈ 57.4.
    const double s = width / 320;
    auto *header = new ui::View(QRectF(0, 0, width, headerHeight));
    header->setBackgroundColor(QColor());
    m_headerSleepDeepLabel = fittedLabel(header, LocalizedString("deepsleep"), deepLabelFontSize, Qt::white);
    m_headerSleepDeepLabel->setFrame(QRectF(QPointF(deepLabelLeft * s, deepLabelTop), m_headerSleepDeepLabel->frame().size()));
    // The deep label, the line and the time label stay hidden until a deep or light bar is
    // selected.
    m_headerSleepDeepLabel->setHidden(true);
    const double deepRight = ViewGeometry::right(m_headerSleepDeepLabel);

    const ui::Image line = ui::Image::named(QStringLiteral("sleepMonitor_lineIcon"));
    m_lineImageView = new ui::ImageView(QRectF(QPointF(deepRight + lineGap * s, 0), line.size()));
    m_lineImageView->setImage(line);
    // The line icon sits lineGap×s to the right of the label and is vertically centred on it.
    ViewGeometry::setYCenter(m_lineImageView, m_headerSleepDeepLabel->frame().center().y());
    m_lineImageView->setHidden(true);
    header->addSubview(m_lineImageView);

    m_headerTimeLabel = fittedLabel(header, QString(), timeLabelFontSize, Qt::white);
    // The frame starts with zero size; sizeToFit on selection gives it its real width.
    m_headerTimeLabel->setFrame(QRectF(deepRight + timeLabelGap * s, timeLabelTop, 0, 0));
    m_headerTimeLabel->setHidden(true);
    return header;
}

ui::View *QZVSleepMonitorViewController::chartFooterLoad(double width)
{
    const double s = width / 320;
    auto *footer = new ui::View(QRectF(0, 0, width, footerHeight));
    footer->setBackgroundColor(Hex::colorWithHex(panelColour));
    auto *moon = new ui::ImageView(ui::Image::named(QStringLiteral("sleepMonitor_moonIcon")));
    moon->setFrame(QRectF(QPointF(footerEdge * s, footerTop), moon->frame().size()));
    footer->addSubview(moon);
    // Reads m_figures while the screen loads, so a record set after viewDidLoad never reaches the
    // footer.
    m_footerStartLabel = fittedLabel(footer, m_figures.timeSleepStart, footerFontSize, Hex::colorWithHex(footerTextColour));
    ViewGeometry::setLeft(m_footerStartLabel, ViewGeometry::right(moon) + footerGap * s);
    ViewGeometry::setTop(m_footerStartLabel, footerTop);
    auto *sun = new ui::ImageView(ui::Image::named(QStringLiteral("sleepMonitor_sunIcon")));
    footer->addSubview(sun);
    // The sun is right-aligned at the edge inset, and the wake label ends footerGap×s to the left
    // of it. This mirrors the moon and the start label on the left.
    ViewGeometry::setRight(sun, width - footerEdge * s);
    ViewGeometry::setTop(sun, footerTop);
    m_footerWakeLabel = fittedLabel(footer, m_figures.timeSleepEnd, footerFontSize, Hex::colorWithHex(footerTextColour));
    ViewGeometry::setRight(m_footerWakeLabel, ViewGeometry::left(sun) - footerGap * s);
    ViewGeometry::setTop(m_footerWakeLabel, footerTop);
    return footer;
}

void QZVSleepMonitorViewController::detailPanelLoad()
{
    const double width = view()->bounds().width();
    // The panel starts at the chart's bottom edge.
    auto *panel = new ui::View(QRectF(0, ViewGeometry::bottom(m_barChartView), width, panelHeight));
    panel->setBackgroundColor(Hex::colorWithHex(panelColour));
    auto *line = new ui::View(QRectF(0, 0, width, panelLineHeight));
    line->setBackgroundColor(Hex::colorWithHex(lineColour));
    panel->addSubview(line);
    baseView()->addSubview(panel);

    // The column width is floored: 320/3 gives 106 rather than 106.67.
    const double column = std::floor(width / gridColumns);
    const struct {
        const char *title;
        QString value;
    } cells[] = {
        {"sleeptime", m_figures.timeSleepTotalText},         {"deep_sleep_time", m_figures.timeSleepDeepText},
        {"light_sleep_time", m_figures.timeSleepShallowText}, {"time_start_sleep", m_figures.timeSleepStart},
        {"time_week_up", m_figures.timeSleepEnd},             {nullptr, QString()},
    };
    // Six cells fill two rows. For index 4: row 1, column 1, centreX 1.5×106 = 159, title top
    // 71+30 = 101.
    for (int index = 0; index < 2 * gridColumns; ++index) {
        const int row = index / gridColumns;
        const double centreX = (index % gridColumns + 0.5) * column;
        const QString title = cells[index].title ? LocalizedString(cells[index].title) : QString();
        ui::Label *titleLabel = fittedLabel(panel, title, detailTitleFontSize, Hex::colorWithHex(detailTitleColour));
        ViewGeometry::setXCenter(titleLabel, centreX);
        ViewGeometry::setTop(titleLabel, row * sleepMonitorRowHeight + gridTop);
        ui::Label *valueLabel = fittedLabel(panel, cells[index].value, detailValueFontSize, Qt::black);
        ViewGeometry::setXCenter(valueLabel, centreX);
        ViewGeometry::setTop(valueLabel, ViewGeometry::bottom(titleLabel) + valueGap);
        m_detailTitleLabels.append(titleLabel);
        m_detailValueLabels.append(valueLabel);
    }
    // Cells 3 and 4 are the start and wake values, and selectedDate rewrites them.
    m_labelStartSleep = m_detailValueLabels.at(3);
    m_labelWeekUp = m_detailValueLabels.at(4);
    setBaseViewBaseHeight(ViewGeometry::bottom(panel));
}

void QZVSleepMonitorViewController::datePickerLoad()
{
    const QRectF bounds = view()->bounds();
    // The picker is placed at the bottom of the visible bounds. The popup goes on view() rather
    // than the scrolled content.
    m_datePickerView = new QZVDatePickerView(QRectF(0, bounds.height() - pickerHeight, bounds.width(), pickerHeight));
    m_datePickerView->setDelegate(this);
    m_popupView = new BOBottomPopupView({m_datePickerView});
    view()->addSubview(m_popupView);
}

void QZVSleepMonitorViewController::viewWillAppear(bool animated)
{
    BaseScrollController::viewWillAppear(animated);
    setNavigationBarTintColor(Hex::colorWithHex(sleepColour));
    m_titleView->setBackgroundColor(Hex::colorWithHex(sleepColour));
    // Hides and collapses the chart without animation, so that each time the screen appears
    // viewDidAppear shows it growing to the expanded state with animation.
    m_barChartView->setHidden(true);
    m_barChartView->setState(QZVChartViewStateCollapsed, false);
}

void QZVSleepMonitorViewController::viewDidAppear(bool animated)
{
    BaseScrollController::viewDidAppear(animated);
    // The scroll delegate is set only once the screen is visible, so scrolling before then does
    // not clear the read-out.
    scrollView()->setDelegate(this);
    m_barChartView->setHidden(false);
    m_barChartView->setState(QZVChartViewStateExpanded, true);
}

// --- the chart's bars ---

qint64 QZVSleepMonitorViewController::numberOfBarsInBarChartView(QZVBarChartView *)
{
    return m_barChartViewArr.size();
}

std::optional<double> QZVSleepMonitorViewController::barPaddingForBarChartView(QZVBarChartView *)
{
    // No padding between bars.
    return 0.0;
}

std::optional<QColor> QZVSleepMonitorViewController::barColorForBarChartView(QZVBarChartView *, qint64 atIndex)
{
    if (atIndex < 0 || atIndex >= m_barChartViewArr.size())
        return std::nullopt;
    // Indexes out of range get no colour rather than a lookup.
    return SleepBarChartViewInfo::color(m_barChartViewArr.at(atIndex));
}

std::optional<QColor> QZVSleepMonitorViewController::selectionBarColorForBarChartView(QZVBarChartView *)
{
    return QColor(Qt::yellow);
}

double QZVSleepMonitorViewController::barChartViewHeightForBarViewAtIndex(QZVBarChartView *, qint64 index)
{
    if (index < 0 || index >= m_barChartViewArr.size())
        return 0;
    return SleepBarChartViewInfo::relativeHeight(m_barChartViewArr.at(index));
}

double QZVSleepMonitorViewController::barChartViewWidthForBarViewAtIndex(QZVBarChartView *, qint64 index)
{
    if (index < 0 || index >= m_barChartViewArr.size())
        return 0;
    // Negative lengths are clamped to zero width.
    return std::max(0.0, SleepBarChartViewInfo::length(m_barChartViewArr.at(index)));
}

// --- the selection read-out ---

std::optional<std::pair<qint64, qint64>> QZVSleepMonitorViewController::spanOfBar(qint64 index) const
{
    if (!m_RecordInfo || index < 0 || index >= m_barChartViewArr.size())
        return std::nullopt;
    const QZVMainPageRecordedInfo &record = *m_RecordInfo;
    const bool segments = record.sportType == segmentRecordType;
    // Segment lengths count seconds; any other record counts slots of
    // SleepNightParser::slotSeconds each.
    const qint64 unit = segments ? 1 : SleepNightParser::slotSeconds;
    qint64 start = 0;
    // Parsed starts are used only when there is one for each bar.
    if (m_barStarts.size() == m_barChartViewArr.size()) {
        start = m_barStarts.at(index);
    } else {
        qint64 before = 0;
        for (qint64 i = 0; i < index; ++i)
            before += qint64(SleepBarChartViewInfo::length(m_barChartViewArr.at(i)));
        // Without parsed starts, the bar starts after all the bars before it. For lengths 3, 2 and
        // 4, bar 2 starts at timeStart + 5×unit. Each length is cut to a whole number before it is
        // added.
        start = record.timeStart + before * unit;
    }
    qint64 end = start + qint64(SleepBarChartViewInfo::length(m_barChartViewArr.at(index))) * unit;
    // The last bar ends when the night does, a fractional last slot included.
    if (index == m_barChartViewArr.size() - 1)
        end = record.timeStart + record.timeDuration;
    return std::make_pair(start, end);
}

void QZVSleepMonitorViewController::barChartViewDidSelectBarAtIndex(QZVBarChartView *, qint64 index)
{
    if (index < 0 || index >= m_barChartViewArr.size())
        return;
    // Kept so that a scroll can pass it to the unselect handler.
    m_selectedIndex = index;
    const auto span = spanOfBar(index);
    m_headerTimeLabel->setText(span ? QStringLiteral("%1-%2").arg(clockText(span->first), clockText(span->second))
                                    : QString());
    m_headerTimeLabel->sizeToFit();
    const QString entry = m_barChartViewArr.at(index);
    const SleepBarChartViewInfo::Kind kind = SleepBarChartViewInfo::kind(entry);
    // Only deep and light bars show a read-out; any other kind hides all three header views.
    const bool shown = kind == SleepBarChartViewInfo::Kind::Deep || kind == SleepBarChartViewInfo::Kind::Light;
    for (ui::View *view : {static_cast<ui::View *>(m_headerTimeLabel), static_cast<ui::View *>(m_lineImageView),
                           static_cast<ui::View *>(m_headerSleepDeepLabel)})
        view->setHidden(!shown);
    if (!shown)
        return;
    // The kind's word grows to the left: its right edge stays by the line.
    const double right = ViewGeometry::right(m_headerSleepDeepLabel);
    // The right edge is read before the resize so that it can be restored after it.
    m_headerSleepDeepLabel->setText(
        LocalizedString(kind == SleepBarChartViewInfo::Kind::Deep ? "deepsleep" : "lightsleep"));
    m_headerSleepDeepLabel->sizeToFit();
    ViewGeometry::setRight(m_headerSleepDeepLabel, right);
}

void QZVSleepMonitorViewController::barCHartView(QZVBarChartView *, qint64)
{
    // The index is ignored; all three header views are hidden.
    m_headerTimeLabel->setHidden(true);
    m_lineImageView->setHidden(true);
    m_headerSleepDeepLabel->setHidden(true);
}

void QZVSleepMonitorViewController::scrollViewDidScroll(ui::ScrollView *scroll)
{
    // Only the controller's own scroll view clears the read-out and reloads the chart.
    if (scroll != scrollView())
        return;
    barCHartView(m_barChartView, m_selectedIndex);
    m_barChartView->reloadData();
}

// --- share and the time picker ---

QZVSleepShareViewController *QZVSleepMonitorViewController::shareCard() const
{
    // The caller owns the returned card, which holds its own copy of the figures.
    auto *card = new QZVSleepShareViewController;
    card->setFigures(m_figures);
    return card;
}

void QZVSleepMonitorViewController::shareButtonTap()
{
    QZVSleepShareViewController *card = shareCard();
    qDebug().noquote() << m_figures.dateString;
    // Without a navigation controller the card is deleted, so it is never left unowned.
    if (ui::NavigationController *navigation = navigationController())
        navigation->pushViewController(card, true);
    else
        delete card;
}

void QZVSleepMonitorViewController::customizeButtonAction(qint64 senderTag)
{
    // Closes any keyboard before the picker slides up.
    view()->endEditing(true);
    m_isStartSleepLabel = senderTag == startTimeTag;
    m_popupView->setCurrentVisibleCustomView(m_datePickerView);
    m_datePickerView->datePicker()->setDatePickerMode(ui::DatePickerMode::Time);
    m_popupView->bottomPopupViewShowAnimated();
}

void QZVSleepMonitorViewController::selectedDate(const QDateTime &date)
{
    const QString clock = BOTimeStampAssistor::getHourStringWithTimeStamp(double(date.toSecsSinceEpoch()));
    (m_isStartSleepLabel ? m_labelStartSleep : m_labelWeekUp)->setText(clock);
    m_popupView->bottomPopupViewHide(true);
}
