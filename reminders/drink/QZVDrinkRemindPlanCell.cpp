/*
 * Lays out one drink-plan row: a one-line time label above a detail label that wraps word by word,
 * both inset from the sides. The setters store the text, with an empty text kept as one space, and
 * ask for layout only when it changed. layoutSubviews then sizes each label from the measured
 * height of its stored text at the content width. cellHeightWithTimeString measures the same texts
 * with the same font and insets at the table width, plus the bottom inset, so a table can size the
 * row before any cell exists.
 */
#include "QZVDrinkRemindPlanCell.h"

#include "platform/ui/Label.h"
#include "shell/ShellFonts.h"
#include "shell/categories/Hex.h"
#include "store/helpers/BOAssistor.h"

namespace {

constexpr double topInset = 5;
constexpr double sideInset = 10;
constexpr double bottomInset = 20;
constexpr double timeToTextGap = 6;
constexpr double drinkRemindPlanCellFontSize = 12;
constexpr qint64 drinkRemindPlanCellTextColour = 0x818181;

QFont textFont()
{
    // Uses the shared default text font at size 12 when there is one, else the shell's text font
    // at that size; every label and every measure here takes it from this one place, so measured
    // heights match what the labels draw.
    return BOAssistor::defaultTextStringFontWithSize(drinkRemindPlanCellFontSize)
        .value_or(ShellFonts::textFont(drinkRemindPlanCellFontSize));
}

// Measured with no width limit, since the time label is set to one line.
double timeTextHeight(const QString &time)
{
    return BOAssistor::string(time, textFont()).height();
}

double textHeight(const QString &text, double width)
{
    return BOAssistor::string(text, textFont(), width, Size::LineBreakMode::ByWordWrapping).height();
}

ui::Label *planLabel(int lines)
{
    auto *label = new ui::Label;
    label->setBackgroundColor(Qt::transparent);
    label->setTextColor(Hex::colorWithHex(drinkRemindPlanCellTextColour));
    label->setFont(textFont());
    label->setLineBreakMode(ui::LineBreakMode::WordWrapping);
    label->setNumberOfLines(lines);
    return label;
}

// An empty text shows as one space, so the row keeps its line.
QString shown(const QString &text)
{
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

} // namespace

const QString QZVDrinkRemindPlanCell::reuseIdentifier = QStringLiteral("drinkRemindCellIndentifier");

QZVDrinkRemindPlanCell::QZVDrinkRemindPlanCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier)
{
    setBackgroundColor(Qt::transparent);
    contentView()->setBackgroundColor(Qt::transparent);
    m_timeLabel = planLabel(1);
    m_detailLabel = planLabel(0);
    contentView()->addSubview(m_timeLabel);
    contentView()->addSubview(m_detailLabel);
}

void QZVDrinkRemindPlanCell::setTimeString(const QString &text)
{
    // Compared after the empty-to-space mapping, so setting an empty text twice, or a space after
    // an empty text, causes no relayout.
    if (shown(text) == m_timeString)
        return;
    m_timeString = shown(text);
    m_timeLabel->setText(m_timeString);
    setNeedsLayout();
}

void QZVDrinkRemindPlanCell::setDetailString(const QString &text)
{
    if (shown(text) == m_detailString)
        return;
    m_detailString = shown(text);
    m_detailLabel->setText(m_detailString);
    setNeedsLayout();
}

void QZVDrinkRemindPlanCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    // Both labels span the content width less 10 on each side; a 320-wide content view gives 300.
    const double width = contentView()->bounds().width() - 2 * sideInset;
    m_timeLabel->setFrame(QRectF(sideInset, topInset, width, timeTextHeight(m_timeString)));
    // The detail starts 6 below the time label's bottom, and its height is wrapped at that same
    // width.
    m_detailLabel->setFrame(
        QRectF(sideInset, m_timeLabel->frame().bottom() + timeToTextGap, width, textHeight(m_detailString, width)));
}

double QZVDrinkRemindPlanCell::cellHeightWithTimeString(const QString &timeString, const QString &detailString,
                                                       double tableViewWidth)
{
    // Example: with time height 15 and detail height 30 the row is 5 + 15 + 6 + 30 + 20 = 76.
    // shown() is applied as in the setters, so an empty detail still counts one line.
    const double width = tableViewWidth - 2 * sideInset;
    return topInset + timeTextHeight(shown(timeString)) + timeToTextGap + textHeight(shown(detailString), width)
        + bottomInset;
}
