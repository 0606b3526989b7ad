/*
 * A list cell for one alarm, with a large time label, a state line followed by an optional
 * accent-coloured smart mark, an on/off switch and a bottom separator line. The switch changes no
 * data itself: each value change calls m_switchAction with this cell when one is set. setStateText
 * fills the state line and requests layout, and layoutSubviews places every view from the content
 * view's bounds.
 */
#include "QZVSmartAlarmclockCell.h"

#include "platform/Localization.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Switch.h"
#include "shell/ShellFonts.h"
#include "shell/categories/Hex.h"

namespace {

constexpr double smartAlarmclockCellSideMargin = 15;
constexpr double timeTop = 6;
constexpr double timeHeight = 34;
constexpr double timeFontSize = 26.5;
constexpr double stateTop = 40;
constexpr double stateHeight = 18;
constexpr double stateFontSize = 12;
constexpr double smartAlarmclockCellSwitchWidth = 51;
constexpr double smartAlarmclockCellSwitchHeight = 31;
constexpr double lineHeight = 0.5;
constexpr qint64 timeColour = 0x333333;
constexpr qint64 stateColour = 0x7E7E7E;
constexpr qint64 smartColour = 0xF47427;
constexpr qint64 lineColour = 0xE5E5E5;

} // namespace

const QString QZVSmartAlarmclockCell::reuseIdentifier = QStringLiteral("smartAlarmclockCell");

QZVSmartAlarmclockCell::QZVSmartAlarmclockCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier)
{
    setBackgroundColor(Qt::white);
    m_timeLabel = new ui::Label;
    m_timeLabel->setFont(ShellFonts::textFont(timeFontSize));
    m_timeLabel->setTextColor(Hex::colorWithHex(timeColour));
    m_clockStateLabel = new ui::Label;
    m_clockStateLabel->setFont(ShellFonts::textFont(stateFontSize));
    m_clockStateLabel->setTextColor(Hex::colorWithHex(stateColour));
    m_smartRemindLabel = new ui::Label;
    m_smartRemindLabel->setFont(ShellFonts::textFont(stateFontSize));
    m_smartRemindLabel->setTextColor(Hex::colorWithHex(smartColour));
    m_smartRemindLabel->setHidden(true);
    m_clockSwitch = new ui::Switch(QRectF(0, 0, smartAlarmclockCellSwitchWidth, smartAlarmclockCellSwitchHeight));
    m_clockSwitch->setOnTintColor(Hex::colorWithHex(smartColour));
    m_clockSwitch->addTarget(ui::ValueChanged, [this] {
        if (m_switchAction)
            m_switchAction(this);
    }, this);
    auto *line = new ui::View;
    line->setBackgroundColor(Hex::colorWithHex(lineColour));
    // Tag 1 is how layoutSubviews finds the separator again, since no member keeps it.
    line->setTag(1);
    for (ui::View *view : {static_cast<ui::View *>(m_timeLabel), static_cast<ui::View *>(m_clockStateLabel),
                           static_cast<ui::View *>(m_smartRemindLabel), static_cast<ui::View *>(m_clockSwitch), line})
        contentView()->addSubview(view);
}

void QZVSmartAlarmclockCell::setStateText(const QString &text, bool smartMarkShown)
{
    m_clockStateLabel->setText(text);
    m_smartRemindLabel->setHidden(!smartMarkShown);
    if (smartMarkShown)
        m_smartRemindLabel->setText(QStringLiteral("  %1").arg(LocalizedString(QStringLiteral("alarm_brain"))));
    // The state label's width depends on the new text, so the frames must be worked out again.
    setNeedsLayout();
}

void QZVSmartAlarmclockCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const QRectF bounds = contentView()->bounds();
    // The text column gets the width left after three margins and the switch: a 375-wide content
    // view gives 375 - 45 - 51 = 279.
    const double textWidth = bounds.width() - 3 * smartAlarmclockCellSideMargin - smartAlarmclockCellSwitchWidth;
    m_timeLabel->setFrame(QRectF(smartAlarmclockCellSideMargin, timeTop, textWidth, timeHeight));
    // The state label is as wide as its text but no wider than the column, and the smart mark
    // starts where it ends and takes the rest; max(0.0, …) keeps that rest from going negative.
    const double stateWidth = std::min(textWidth, m_clockStateLabel->sizeThatFits(QSizeF()).width());
    m_clockStateLabel->setFrame(QRectF(smartAlarmclockCellSideMargin, stateTop, stateWidth, stateHeight));
    m_smartRemindLabel->setFrame(QRectF(smartAlarmclockCellSideMargin + stateWidth, stateTop,
                                        std::max(0.0, textWidth - stateWidth), stateHeight));
    // The switch is pinned to the right margin and centred vertically: in a 60-high content view
    // its y is (60 - 31) / 2 = 14.5.
    m_clockSwitch->setFrame(QRectF(bounds.width() - smartAlarmclockCellSideMargin - smartAlarmclockCellSwitchWidth,
                                   (bounds.height() - smartAlarmclockCellSwitchHeight) / 2,
                                   smartAlarmclockCellSwitchWidth, smartAlarmclockCellSwitchHeight));
    if (ui::View *line = contentView()->viewWithTag(1))
        line->setFrame(QRectF(0, bounds.height() - lineHeight, bounds.width(), lineHeight));
}
