#pragma once

#include "platform/ui/ImageView.h"


namespace ui {
class Label;
}

// The bubble of a rest day on a plan's time line: the stretched "restOneDay" picture with
// the localised "day_of_rest", just wider than its text.
class QZVRestBubbleView : public ui::ImageView
{
    Q_OBJECT
public:
    static constexpr double textPadding = 15;

    QZVRestBubbleView();

    ui::Label *textLabel() const { return m_label; }

private:
    ui::Label *m_label = nullptr;
};
