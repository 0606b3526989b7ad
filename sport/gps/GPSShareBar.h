#pragma once

#include "platform/ui/View.h"

#include <QList>

namespace ui {
class Button;
class Label;
}

// The stored workout's share bar: 80 points across the screen's foot, an orange line along
// its top, the "share_show" caption and the four share buttons (messenger chat, moments, QQ,
// microblog) 17 points from the edges with equal gaps.
class GPSShareBar : public ui::View
{
    Q_OBJECT
public:
    // Placed with its bottom on the bottom of a view of that width and height.
    GPSShareBar(double width, double bottom);

    const QList<ui::Button *> &buttons() const { return m_buttons; }
    ui::Label *caption() const { return m_caption; }

private:
    QList<ui::Button *> m_buttons;
    ui::Label *m_caption = nullptr;
};
