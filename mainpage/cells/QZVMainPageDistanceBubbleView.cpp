/*
 * Shows a distance as kilometres plus the localised unit on one line, drawn over a bubble picture
 * that stretches to fit. setDistance rebuilds the text, sizes the label to it at the insets'
 * corner, then resizes the whole view to the text plus the insets while keeping its origin. The
 * constructor calls setDistance(0) so the bubble has a real size before the header first places
 * it.
 */
#include "QZVMainPageDistanceBubbleView.h"

#include "platform/Localization.h"
#include "platform/ui/Label.h"
#include "shell/ShellFonts.h"
#include "shell/categories/Hex.h"
#include "store/helpers/BOAssistor.h"

namespace {

constexpr double textFontSize = 9;
constexpr qint64 textColour = 0x62AA43;
// Cap insets mark the picture's edges that are kept as drawn, so only the middle stretches as the
// text grows.
const ui::EdgeInsets bubbleCapInsets{7, 8, 8, 8};

} // namespace

QZVMainPageDistanceBubbleView::QZVMainPageDistanceBubbleView()
{
    setImage(ui::Image::named(QStringLiteral("mainPage_distanceBubble"))
                 .resizableImage(bubbleCapInsets, ui::ImageResizingMode::Stretch));
    m_titleLabel = new ui::Label(QRectF(m_edgeInsets.left, m_edgeInsets.top, 0, 0));
    m_titleLabel->setFont(ShellFonts::textFont(textFontSize));
    m_titleLabel->setTextColor(Hex::colorWithHex(textColour));
    addSubview(m_titleLabel);
    setDistance(0);
}

void QZVMainPageDistanceBubbleView::setDistance(double metres)
{
    m_distance = metres;
    m_titleLabel->setText(QStringLiteral("%1 %2").arg(BOAssistor::distanceStringWithDistance(metres),
                                                      LocalizedString(QStringLiteral("km"))));
    // The label is put back at the insets' corner with no size before sizeToFit, so its size comes
    // from the new text alone.
    m_titleLabel->setFrame(QRectF(m_edgeInsets.left, m_edgeInsets.top, 0, 0));
    m_titleLabel->sizeToFit();
    const QSizeF text = m_titleLabel->frame().size();
    // The bubble is the text's size plus the left and right insets across and the top and bottom
    // insets down, so a wider figure widens the bubble to the right while its top-left corner
    // stays put.
    setFrame(QRectF(frame().topLeft(), QSizeF(m_edgeInsets.left + text.width() + m_edgeInsets.right,
                                                m_edgeInsets.top + text.height() + m_edgeInsets.bottom)));
}
