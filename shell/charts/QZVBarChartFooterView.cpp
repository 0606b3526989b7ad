/*
 * Builds a footer with a 14 by 15 image near each side and a label beside each image. The images
 * are placed edgePadding in from their side and 10 points from the top. The labels take their size
 * and place only when layoutSubviews runs. So setEdgePadding first moves the images and then lays
 * the labels out again, and setEdgeInsets only lays the labels out again.
 */
#include "QZVBarChartFooterView.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "shell/ShellFonts.h"
#include "shell/categories/Hex.h"

namespace {

// Both labels share this style: no background (an invalid colour), a grey number font at 11 that
// shrinks to fit the label's width, and a black shadow one point below the text.
ui::Label *footerLabel(ui::TextAlignment alignment)
{
    auto *label = new ui::Label;
    label->setBackgroundColor(QColor());
    label->setAdjustsFontSizeToFitWidth(true);
    label->setTextColor(Hex::colorWithHex(0xB3B3B3));
    label->setFont(ShellFonts::numberFont(11));
    label->setTextAlignment(alignment);
    label->setShadowColor(Qt::black);
    label->setShadowOffset(QPointF(0, 1));
    return label;
}

} // namespace

QZVBarChartFooterView::QZVBarChartFooterView(const QRectF &frame)
    : ui::View(frame)
{
    setBackgroundColor(Hex::colorWithHex(0xFFFFFF));
    m_leftImageView = new ui::ImageView(QRectF(m_edgePadding, imageTop, imageWidth, imageHeight));
    // The right image's x comes from the footer's width at construction; only setEdgePadding
    // places it again, so a later resize does not move it.
    m_rightImageView = new ui::ImageView(
        QRectF(bounds().width() - m_edgePadding - imageWidth, imageTop, imageWidth, imageHeight));
    m_leftLabel = footerLabel(ui::TextAlignment::Left);
    m_rightLabel = footerLabel(ui::TextAlignment::Right);
    addSubview(m_leftImageView);
    addSubview(m_rightImageView);
    addSubview(m_leftLabel);
    addSubview(m_rightLabel);
}

void QZVBarChartFooterView::setLeftImage(const ui::Image &image)
{
    m_leftImageView->setImage(image);
}

void QZVBarChartFooterView::setRightImage(const ui::Image &image)
{
    m_rightImageView->setImage(image);
}

void QZVBarChartFooterView::setEdgePadding(double padding)
{
    m_edgePadding = padding;
    // Only the x changes: the images keep their size and the fixed top of 10.
    m_leftImageView->setFrame(QRectF(QPointF(m_edgePadding, imageTop), m_leftImageView->frame().size()));
    m_rightImageView->setFrame(QRectF(QPointF(bounds().width() - imageWidth - m_edgePadding, imageTop),
                                      m_rightImageView->frame().size()));
    layoutSubviews();
}

void QZVBarChartFooterView::setEdgeInsets(const ui::EdgeInsets &insets)
{
    m_edgeInsets = insets;
    layoutSubviews();
}

void QZVBarChartFooterView::layoutSubviews()
{
    m_leftLabel->sizeToFit();
    // The left label starts the left inset after the left image's right edge. With padding 6 and
    // image width 14 that edge is at 20, so a left inset of 12 gives x 32.
    m_leftLabel->setFrame(QRectF(QPointF(m_leftImageView->frame().right() + m_edgeInsets.left, m_edgeInsets.top),
                                 m_leftLabel->frame().size()));
    // The right label mirrors the left one: it ends the right inset before the right image.
    m_rightLabel->sizeToFit();
    const QSizeF size = m_rightLabel->frame().size();
    // x is counted back from the right image's left edge. With width 320 and padding 6 that edge
    // is at 300, so a right inset r and a text width of 40 give x = 300 - r - 40.
    m_rightLabel->setFrame(QRectF(QPointF(m_rightImageView->frame().left() - m_edgeInsets.right - size.width(),
                                          m_edgeInsets.top),
                                  size));
}
