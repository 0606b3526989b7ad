/*
 * Lays out one card face in its own coordinates at the origin. A figure face builds a title label
 * fitted above a separator at y 45 and a two-line detail below it; an explanation face builds only
 * a content label. animationFromNumber drives the count-up: it gets a frame from
 * nextCountUpNumber, rewrites the number's text in the label's current text, restyles it and
 * schedules itself again. The public methods that touch a label return early when the face lacks
 * that label, so on an explanation face they do nothing.
 */
#include "QZVDataCenterBlockView.h"

#include "datacentre/DataCenterNumbers.h"
#include "platform/Scheduler.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextFit.h"
#include "shell/ShellFonts.h"
#include "shell/categories/Hex.h"
#include "shell/categories/ViewGeometry.h"

namespace {

constexpr double titleCentreY = 24;
constexpr QPointF titleLeftOrigin{13.5, 13};
constexpr double separatorTop = 45;
constexpr double sideMargin = 13.5;
constexpr double detailCentreY = 64;
constexpr QPointF detailLeftOrigin{13.5, 58};
constexpr qint64 detailColour = 0x7C7C7C;
constexpr int detailLines = 2;
constexpr double titleTextSize = 16;
constexpr double titleNumberSize = 22;
// The smallest the words of a long title or detail get (the number in proportion).
constexpr double titleMinimumFontSize = 10;
constexpr double detailMinimumFontSize = 9;
constexpr double detailBottomMargin = 2;
constexpr double contentMargin = 4;
constexpr double contentMinimumFontSize = 8;

ui::Label *clearLabel()
{
    auto *label = new ui::Label;
    label->setBackgroundColor(Qt::transparent);
    return label;
}

} // namespace

QZVDataCenterBlockView::QZVDataCenterBlockView(const QRectF &frame, const FigureFace &face)
    : ui::View(QRectF(QPointF(0, 0), frame.size()))
{
    m_firstAppear = true;
    // The divisor handed to nextCountUpNumber: each frame covers 1/25 of the remaining gap, and at
    // least 1.
    m_numberAnimationSpeed = 25;
    m_textAlignmentStyle = face.alignmentStyle;
    m_titleStringColor = face.titleColor;
    m_countNumberColor = face.countNumberColor;
    m_exchangeNubmer = face.countNumber;
    setBackgroundColor(Qt::transparent);

    m_titleLabel = clearLabel();
    ui::AttributedString title(face.titleText, face.titleFont, face.titleColor);
    const QString number = DataCenterNumbers::numberText(face.countNumber);
    // The first occurrence of the number's text gets the number font and colour. For "0 steps"
    // with number 0 that is the leading "0"; a title without that text stays wholly in the title
    // font.
    const int at = int(face.titleText.indexOf(number));
    if (at >= 0) {
        title.setFont(face.countNumberFont, at, int(number.size()));
        title.setColor(face.countNumberColor, at, int(number.size()));
    }
    addSubview(m_titleLabel);
    showTitle(title, face.titleFont, m_textAlignmentStyle);

    auto *separator = new ui::View(
        QRectF(sideMargin, separatorTop, frame.width() - 2 * sideMargin, face.separatorLineHeight));
    separator->setBackgroundColor(face.separatorLineColor);
    addSubview(separator);

    m_detailLabel = clearLabel();
    m_detailLabel->setTextColor(Hex::colorWithHex(detailColour));
    m_detailFont = face.detailStringFont;
    addSubview(m_detailLabel);
    // The detail is fitted by the same method later updates use, with the font stored just above.
    changeDetailLabelString(face.detailString, face.alignmentStyle);
}

QZVDataCenterBlockView::QZVDataCenterBlockView(const QRectF &frame, const QString &content,
                                               const QFont &contentFont, const QColor &contentColor)
    : ui::View(QRectF(QPointF(0, 0), frame.size()))
{
    setBackgroundColor(Qt::transparent);
    m_contentLabel = clearLabel();
    m_contentLabel->setTextColor(contentColor);
    // As many lines as the card holds, smaller where a language needs more words.
    const QRectF box(sideMargin, contentMargin, frame.width() - 2 * sideMargin, frame.height() - 2 * contentMargin);
    ui::TextFit::fitText(*m_contentLabel, content, contentFont, box, contentMinimumFontSize, 0);
    m_contentLabel->setCenter(ViewGeometry::innerCenter(this));
    addSubview(m_contentLabel);
}

void QZVDataCenterBlockView::showTitle(const ui::AttributedString &title, const QFont &font, quint64 alignmentStyle)
{
    // Years of records make long figures: the title shrinks to stay within the margins,
    // above the separator.
    const double height = 2 * (separatorTop - titleCentreY) - 2;
    const QRectF box(sideMargin, titleCentreY - height / 2, width() - 2 * sideMargin, height);
    ui::TextFit::fitText(*m_titleLabel, title, font, box, titleMinimumFontSize);
    if (alignmentStyle == Centred)
        m_titleLabel->setCenter(QPointF(width() / 2.0, titleCentreY));
    else
        ViewGeometry::setOrigin(m_titleLabel, titleLeftOrigin);
}

// Restyles with the fixed 16- and 22-point fonts, not the fonts the face was built with. As in the
// constructor, only the first occurrence of the number's text is marked.
ui::AttributedString QZVDataCenterBlockView::labelTextAttributedString(const QString &text, const QColor &titleColor,
                                                                       double number,
                                                                       const QColor &numberColor) const
{
    ui::AttributedString styled(text, ShellFonts::textFont(titleTextSize), titleColor);
    const QString numberString = DataCenterNumbers::numberText(number);
    const int at = int(text.indexOf(numberString));
    if (at >= 0) {
        styled.setFont(ShellFonts::numberFont(titleNumberSize), at, int(numberString.size()));
        styled.setColor(numberColor, at, int(numberString.size()));
    }
    return styled;
}

void QZVDataCenterBlockView::animationFromNumber(double from, double to)
{
    if (!m_titleLabel)
        return;
    const std::optional<double> next = DataCenterNumbers::nextCountUpNumber(from, to, m_numberAnimationSpeed);
    if (!next)
        return;
    // The number now shown, kept for readers of exchangeNubmer.
    m_exchangeNubmer = *next;
    QString text = m_titleLabel->text();
    // The previous frame's text is replaced by the new one, so with speed 25 from 0 to 100 the
    // title goes 0, 4, 7, 10 and on. Any other place in the title that holds the same digits
    // changes too.
    text.replace(DataCenterNumbers::numberText(from), DataCenterNumbers::numberText(*next));
    showTitle(labelTextAttributedString(text, m_titleStringColor, *next, m_countNumberColor),
              ShellFonts::textFont(titleTextSize), m_textAlignmentStyle);
    // Each number stays in sight for one frame before the next one follows.
    const double shown = *next;
    // The next frame starts from the number just shown, so each call needs the previous frame's
    // value as `from`.
    Scheduler::instance().scheduleOnce(frameDuration, [this, shown, to] { animationFromNumber(shown, to); }, this);
}

void QZVDataCenterBlockView::changeTitleValueWithText(const QString &text, const QColor &titleColor,
                                                      double newNumber, const QColor &numberColor)
{
    if (!m_titleLabel)
        return;
    // Always centred, whatever alignment the face was built with.
    showTitle(labelTextAttributedString(text, titleColor, newNumber, numberColor), ShellFonts::textFont(titleTextSize),
              Centred);
}

void QZVDataCenterBlockView::changeDetailLabelString(const QString &text, quint64 alignmentStyle)
{
    if (!m_detailLabel)
        return;
    // At most two lines within the face's margins, below the separator.
    const QRectF box(sideMargin, separatorTop + 1, width() - 2 * sideMargin, height() - separatorTop - 1 - detailBottomMargin);
    ui::TextFit::fitText(*m_detailLabel, text, m_detailFont, box, detailMinimumFontSize, detailLines);
    if (alignmentStyle == Centred)
        m_detailLabel->setCenter(QPointF(width() / 2.0, detailCentreY));
    else
        ViewGeometry::setOrigin(m_detailLabel, detailLeftOrigin);
}
