#pragma once

#include "platform/ui/View.h"

#include <QList>

class QFont;
namespace ui {
class Button;
class Label;
}

// The share bar of a picture share screen: 80 points across the screen's foot, an orange line
// along its top, the "share_show" prompt in light grey and the four share buttons (messenger
// chat, moments, QQ, microblog) 17 points from the edges with equal gaps.
class ShareBar : public ui::View
{
    Q_OBJECT
public:
    static constexpr double barHeight = 80;

    // Placed with its bottom on the bottom of a view of that width and height; the prompt
    // 27 points high from `promptTop`, in `promptFont`.
    ShareBar(double width, double bottom, double promptTop, const QFont &promptFont);

    const QList<ui::Button *> &buttons() const { return m_buttons; }
    ui::Label *caption() const { return m_caption; }

private:
    QList<ui::Button *> m_buttons;
    ui::Label *m_caption = nullptr;
};
