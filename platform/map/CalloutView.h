#pragma once

#include "platform/ui/View.h"

#include <QString>

namespace ui {
class Label;
}

// The bubble above a selected annotation: its title on white with a pointer underneath.
class CalloutView : public ui::View
{
    Q_OBJECT
public:
    // The bubble's height with its pointer.
    static constexpr double height = 42;

    explicit CalloutView(const QString &title);

    QString title() const;
    // Places the bubble so that its pointer touches `anchor` (in the superview's points).
    void pointAt(const QPointF &anchor);

protected:
    void drawRect(QPainter &painter, const QRectF &rect) override;

private:
    ui::Label *m_titleLabel;
};
