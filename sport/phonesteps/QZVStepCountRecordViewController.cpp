/*
 * Shows a single table row whose switch turns the phone's own step counter on or off, with a
 * description above it and a spacer below. The switch starts from the "stepCount" user default,
 * where 1 means on. On leaving, the chosen state is written back, but only when the switch was
 * used during the visit. While a band is connected, a notice bar sits at the bottom, the switch
 * takes no touches, and any change is undone. viewDidLoad gets the device manager before building
 * the table, because the cell and the notice bar both check whether a band is connected.
 */
#include "QZVStepCountRecordViewController.h"

#include "band/device/BLEDeviceManagerState.h"
#include "band/device/QZVBLEDeviceManager.h"
#include "platform/Localization.h"
#include "platform/UserDefaults.h"
#include "platform/ui/Label.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "shell/ShellFonts.h"
#include "shell/categories/Hex.h"
#include "store/steps/QZVStepCountRecord.h"

namespace {

constexpr qint64 stepCountRecordBackgroundColour = 0xF4F3F3;
constexpr double headerFontSize = 14;
constexpr qint64 headerColour = 0xB5B5B5;
constexpr double headerLeft = 15;
constexpr double headerDrop = 2;
constexpr double titleFontSize = 16;
constexpr qint64 titleColour = 0x1D0101;
constexpr double titleLeft = 15;
constexpr double titleTop = 20;
constexpr double noteFontSize = 13;
constexpr qint64 noteColour = 0xB9B8B8;
constexpr double noteGap = 10;
constexpr double switchRightMargin = 15;
constexpr qint64 switchOnColour = 0xF47427;
constexpr qint64 barColour = 0xFEFEFE;
constexpr double barLabelTop = 10;
constexpr double barLabelHeight = 30;
constexpr double barFontSize = 12;

// Sizes the label to its text, so callers can place it using its bounds.
ui::Label *fittedLabel(const QString &text, double fontSize, qint64 colour)
{
    auto *label = new ui::Label;
    label->setFont(ShellFonts::textFont(fontSize));
    label->setTextColor(Hex::colorWithHex(colour));
    label->setText(text);
    label->sizeToFit();
    return label;
}

} // namespace

// Written back as the string "1" or "0" when leaving the screen.
const QString QZVStepCountRecordViewController::stepCountKey = QStringLiteral("stepCount");

void QZVStepCountRecordViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(Hex::colorWithHex(stepCountRecordBackgroundColour));
    // bandConnected reads this pointer and treats null as not connected.
    m_deviceManager = QZVBLEDeviceManager::sharedManager();
    setTitleText(LocalizedString("me_stepCount"));
    tableViewLoad();
    tableHeaderViewLoad();
    tableFooterViewLoad();
}

void QZVStepCountRecordViewController::viewWillAppear(bool animated)
{
    qDebug("stepCount = %ld", long(QZVStepCountRecord::sharedStepCountRecord()->stepCount()));
    BaseViewController::viewWillAppear(animated);
    // Checked on every appearance; noticeBarLoad adds at most one bar.
    if (bandConnected())
        noticeBarLoad();
}

bool QZVStepCountRecordViewController::bandConnected() const
{
    // Only the connected state counts; connecting or other states do not.
    return m_deviceManager && m_deviceManager->deviceManagerState() == BLEDeviceManagerStateConnected;
}

void QZVStepCountRecordViewController::tableViewLoad()
{
    m_tableView = new ui::TableView(view()->bounds(), ui::TableViewStyle::Plain);
    m_tableView->setBackgroundColor(Qt::transparent);
    m_tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    m_tableView->setShowsVerticalScrollIndicator(false);
    m_tableView->setAutoresizingMask(ui::FlexibleHeight);
    m_tableView->setDataSource(this);
    m_tableView->setTableDelegate(this);
    view()->addSubview(m_tableView);
}

void QZVStepCountRecordViewController::tableHeaderViewLoad()
{
    auto *header = new ui::View(QRectF(0, 0, m_tableView->bounds().width(), headerHeight));
    header->setBackgroundColor(Qt::transparent);
    ui::Label *text = fittedLabel(LocalizedString("me_stepCount_describe"), headerFontSize, headerColour);
    // Puts the label's left edge at x = 15 and its centre 2 points below the middle of the header.
    text->setCenter(QPointF(headerLeft + text->bounds().width() / 2, headerHeight / 2 + headerDrop));
    header->addSubview(text);
    m_tableView->setTableHeaderView(header);
}

void QZVStepCountRecordViewController::tableFooterViewLoad()
{
    auto *footer = new ui::View(QRectF(0, 0, m_tableView->bounds().width(), footerHeight));
    footer->setBackgroundColor(Qt::transparent);
    m_tableView->setTableFooterView(footer);
}

void QZVStepCountRecordViewController::noticeBarLoad()
{
    // The bar already exists from an earlier appearance.
    if (m_connectedBandBar)
        return;
    const QRectF bounds = view()->bounds();
    // Sits across the bottom edge; the flexible top margin keeps it there when the view's height
    // changes.
    m_connectedBandBar = new ui::View(QRectF(0, bounds.height() - connectedBarHeight, bounds.width(), connectedBarHeight));
    m_connectedBandBar->setBackgroundColor(Hex::colorWithHex(barColour));
    m_connectedBandBar->setAutoresizingMask(ui::FlexibleTopMargin | ui::FlexibleWidth);
    auto *label = new ui::Label(QRectF(0, barLabelTop, bounds.width(), barLabelHeight));
    label->setFont(ShellFonts::textFont(barFontSize));
    label->setTextColor(Qt::lightGray);
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setText(LocalizedString("connect_device_then_set_the_clock"));
    m_connectedBandBar->addSubview(label);
    view()->addSubview(m_connectedBandBar);
}

qint64 QZVStepCountRecordViewController::numberOfSectionsInTableView(ui::TableView *)
{
    return 1;
}

qint64 QZVStepCountRecordViewController::tableViewNumberOfRowsInSection(ui::TableView *, qint64)
{
    return 1;
}

double QZVStepCountRecordViewController::tableViewHeightForRowAtIndexPath(ui::TableView *, const ui::IndexPath &)
{
    return rowHeight;
}

double QZVStepCountRecordViewController::tableViewHeightForHeaderInSection(ui::TableView *, qint64)
{
    return 0;
}

ui::View *QZVStepCountRecordViewController::tableViewViewForHeaderInSection(ui::TableView *, qint64)
{
    auto *header = new ui::View;
    header->setBackgroundColor(Qt::transparent);
    return header;
}

ui::TableViewCell *QZVStepCountRecordViewController::tableViewCellForRowAtIndexPath(ui::TableView *tableView,
                                                                                    const ui::IndexPath &)
{
    // A new cell is made on every call, so m_switch always points at the switch in the latest
    // cell.
    auto *cell = new ui::TableViewCell(ui::TableViewCellStyle::Subtitle, QStringLiteral("cell"));
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->setFrame(QRectF(0, 0, tableView->bounds().width(), rowHeight));
    cell->contentView()->setBackgroundColor(Qt::white);

    ui::Label *title = fittedLabel(LocalizedString("me_stepCount"), titleFontSize, titleColour);
    title->setFrame(QRectF(QPointF(titleLeft, titleTop), title->bounds().size()));
    cell->contentView()->addSubview(title);
    ui::Label *note = fittedLabel(LocalizedString("me_stepCount_notice"), noteFontSize, noteColour);
    // The note starts 10 points below the title and lines up with the title's left edge.
    note->setFrame(QRectF(QPointF(titleLeft, title->frame().bottom() + noteGap), note->bounds().size()));
    cell->contentView()->addSubview(note);

    m_switch = new ui::Switch;
    m_switch->setOnTintColor(Hex::colorWithHex(switchOnColour));
    // The switch starts on only when the stored value is exactly 1.
    m_switch->setOn(UserDefaults::standard().integerForKey(stepCountKey) == 1);
    const QSizeF switchSize = m_switch->sizeThatFits(QSizeF());
    // Right-aligned with a 15-point margin and centred vertically in the 1-row height.
    m_switch->setFrame(QRectF(QPointF(cell->bounds().width() - switchRightMargin - switchSize.width(),
                                      (rowHeight - switchSize.height()) / 2),
                              switchSize));
    m_switch->setAutoresizingMask(ui::FlexibleLeftMargin);
    // A band counts the steps while it is connected, so the switch takes no touches then.
    m_switch->setUserInteractionEnabled(!bandConnected());
    m_switch->addTarget(ui::ValueChanged, [this] { mySwitchChange(); }, this);
    cell->contentView()->addSubview(m_switch);
    return cell;
}

void QZVStepCountRecordViewController::mySwitchChange()
{
    // A band counts the steps while it is connected: the switch goes back.
    if (bandConnected()) {
        // Sets the opposite of the new value, with animation, which puts the switch back where it
        // was.
        m_switch->setOn(!m_switch->on(), true);
        return;
    }
    if (m_switch->on()) {
        // The counter is already running from an earlier switch-on during this visit, so it is not
        // started again.
        if (m_stepCountRecord)
            return;
        m_stepCountRecord = QZVStepCountRecord::sharedStepCountRecord();
        m_stepCountRecord->getStepCountRecord();
        // Clears any earlier switch-off, so leaving now writes "1".
        m_switchedOff = false;
        return;
    }
    // Off means off: the counter stops (its unfiled steps are kept for its next save).
    QZVStepCountRecord::sharedStepCountRecord()->stopStepCountRecord();
    m_stepCountRecord = nullptr;
    // Records the choice, so leaving writes "0" even though no counter is held.
    m_switchedOff = true;
}

void QZVStepCountRecordViewController::popBackEventWillHappen()
{
    // If the switch was never used, nothing is written and the stored value stays. Example: on
    // then off ends with no counter held and the off flag set, so "0" is written.
    if (m_stepCountRecord || m_switchedOff) {
        UserDefaults::standard().setObject(m_stepCountRecord ? QStringLiteral("1") : QStringLiteral("0"), stepCountKey);
        UserDefaults::standard().synchronize();
    }
    // The base class runs after the setting has been saved.
    BaseViewController::popBackEventWillHappen();
}
