/*
 * Shows an answer as white wrapping text inset 12 points. setProblemText stores the text and asks
 * for layout; layoutSubviews sizes the label to the content width minus 24 and to the measured
 * text height. cellHeightWithText measures the text in the same way, from the table width.
 */
#include "QZVCommonProblemCell.h"

#include "platform/ui/Label.h"
#include "shell/ShellFonts.h"
#include "shell/categories/Hex.h"
#include "shell/categories/ViewGeometry.h"
#include "store/helpers/BOAssistor.h"

namespace {

constexpr qint64 commonProblemCellBackgroundColour = 0x848484;
constexpr double textInset = 12;
constexpr double commonProblemCellTextFontSize = 12;

double wrappedHeight(const QString &text, double width)
{
    return BOAssistor::string(text, ShellFonts::textFont(commonProblemCellTextFontSize), width,
                              Size::LineBreakMode::ByWordWrapping)
        .height();
}

} // namespace

QZVCommonProblemCell::QZVCommonProblemCell(const QString &reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier)
{
    setBackgroundColor(Hex::colorWithHex(commonProblemCellBackgroundColour));
    contentView()->setBackgroundColor(Hex::colorWithHex(commonProblemCellBackgroundColour));
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    m_problemTextLabel = new ui::Label(QRectF(textInset, textInset, 0, 0));
    m_problemTextLabel->setBackgroundColor(Qt::transparent);
    m_problemTextLabel->setFont(ShellFonts::textFont(commonProblemCellTextFontSize));
    m_problemTextLabel->setTextColor(Qt::white);
    m_problemTextLabel->setNumberOfLines(0);
    m_problemTextLabel->setLineBreakMode(ui::LineBreakMode::WordWrapping);
    contentView()->addSubview(m_problemTextLabel);
}

void QZVCommonProblemCell::setProblemText(const QString &text)
{
    // An unchanged text returns early, so no layout is requested.
    const QString shown = text.isEmpty() ? QStringLiteral(" ") : text;
    if (shown == m_problemText)
        return;
    m_problemText = shown;
    m_problemTextLabel->setText(shown);
    setNeedsLayout();
}

void QZVCommonProblemCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const double width = ViewGeometry::width(contentView()) - 2 * textInset;
    // The height comes from measuring the stored text, not from the label, so it matches the row
    // height computed from that text.
    m_problemTextLabel->setFrame(QRectF(textInset, textInset, width, wrappedHeight(m_problemText, width)));
}

double QZVCommonProblemCell::cellHeightWithText(const QString &text, double tableViewWidth)
{
    // For example, at a table width of 320 the text is measured at 296 wide and 24 is added.
    return wrappedHeight(text, tableViewWidth - 2 * textInset) + 2 * textInset;
}
