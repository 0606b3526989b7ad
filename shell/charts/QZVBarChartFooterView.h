/*
 * Declares the footer's accessors and layout settings. The four subviews are created once in the
 * constructor and the pointers are never reassigned, so the accessors return those same views.
 */
#pragma once

#include "platform/ui/EdgeInsets.h"
#include "platform/ui/Image.h"
#include "platform/ui/View.h"

namespace ui {
class ImageView;
class Label;
}

// A ready-made chart footer: a small image at each end and a label beside each.
class QZVBarChartFooterView : public ui::View
{
    Q_OBJECT
public:
    explicit QZVBarChartFooterView(const QRectF &frame = QRectF());

    ui::Label *leftLabel() const { return m_leftLabel; }
    ui::Label *rightLabel() const { return m_rightLabel; }
    ui::ImageView *leftImageView() const { return m_leftImageView; }
    ui::ImageView *rightImageView() const { return m_rightImageView; }
    void setLeftImage(const ui::Image &image);
    void setRightImage(const ui::Image &image);

    double edgePadding() const { return m_edgePadding; }
    void setEdgePadding(double padding);
    ui::EdgeInsets edgeInsets() const { return m_edgeInsets; }
    void setEdgeInsets(const ui::EdgeInsets &insets);

    void layoutSubviews() override;

private:
    // A fixed image size and top offset; padding changes move the images only sideways.
    static constexpr double imageWidth = 14;
    static constexpr double imageHeight = 15;
    static constexpr double imageTop = 10;

    ui::Label *m_leftLabel = nullptr;
    ui::Label *m_rightLabel = nullptr;
    ui::ImageView *m_leftImageView = nullptr;
    ui::ImageView *m_rightImageView = nullptr;
    // The distance from each side to its image. Change it through setEdgePadding so that the
    // images and labels move with it.
    double m_edgePadding = 6;
    // The gaps between the images and the labels, and the labels' top, in EdgeInsets' own field
    // order.
    ui::EdgeInsets m_edgeInsets{12, 6, 12, 6};
};
