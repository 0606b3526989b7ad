#pragma once

#include "platform/ui/EdgeInsets.h"
#include "platform/ui/ImageView.h"


namespace ui {
class Label;
}

// The bubble at the upper right of the day's step count: the distance in kilometres and
// the unit on one line, inside a stretchable bubble picture that takes the text's size.
class QZVMainPageDistanceBubbleView : public ui::ImageView
{
    Q_OBJECT
public:
    QZVMainPageDistanceBubbleView();

    double distance() const { return m_distance; }
    // Metres; the text and the bubble's size follow, the origin stays.
    void setDistance(double metres);

    ui::Label *titleLabel() const { return m_titleLabel; }
    ui::EdgeInsets edgeInsets() const { return m_edgeInsets; }

private:
    double m_distance = 0;
    ui::EdgeInsets m_edgeInsets{4, 9, 2, 9};
    ui::Label *m_titleLabel = nullptr;
};
