#pragma once

#include "platform/ui/View.h"

#include <QPointer>

#include <functional>

namespace ui {

class ScrollView;

// Control states (combinable flags, the phone's numbers).
enum ControlState : unsigned {
    ControlStateNormal = 0,
    ControlStateHighlighted = 1 << 0,
    ControlStateDisabled = 1 << 1,
    ControlStateSelected = 1 << 2,
};

// Control events (the phone's numbers).
enum ControlEvent : unsigned {
    TouchDown = 1 << 0,
    TouchDownRepeat = 1 << 1,
    TouchDragInside = 1 << 2,
    TouchDragOutside = 1 << 3,
    TouchDragEnter = 1 << 4,
    TouchDragExit = 1 << 5,
    TouchUpInside = 1 << 6,
    TouchUpOutside = 1 << 7,
    TouchCancel = 1 << 8,
    ValueChanged = 1 << 12,
    EditingDidBegin = 1 << 16,
    EditingChanged = 1 << 17,
    EditingDidEnd = 1 << 18,
    EditingDidEndOnExit = 1 << 19,
    AllTouchEvents = 0x0FFF,
    AllEditingEvents = 0x000F0000,
    AllEvents = 0xFFFFFFFF,
};

enum class ContentHorizontalAlignment { Center, Left, Right, Fill };
enum class ContentVerticalAlignment { Center, Top, Bottom, Fill };

// The phone's control: a view that tracks a touch and sends actions for control events.
// A touch that starts on a control and moves off in a direction an enclosing scroll view
// can scroll is handed to that scroll view (the control sees a cancel), as on the phone.
class Control : public View
{
    Q_OBJECT
public:
    explicit Control(const QRectF &frame = QRectF());

    bool enabled() const { return m_enabled; }
    virtual void setEnabled(bool enabled);
    bool selected() const { return m_selected; }
    virtual void setSelected(bool selected);
    bool highlighted() const { return m_highlighted; }
    virtual void setHighlighted(bool highlighted);
    unsigned state() const;

    ContentHorizontalAlignment contentHorizontalAlignment() const { return m_horizontalAlignment; }
    void setContentHorizontalAlignment(ContentHorizontalAlignment alignment);
    ContentVerticalAlignment contentVerticalAlignment() const { return m_verticalAlignment; }
    void setContentVerticalAlignment(ContentVerticalAlignment alignment);

    // Target and action: `action` runs for each of the events; with a receiver, only while
    // the receiver lives.
    void addTarget(unsigned events, std::function<void()> action, const QObject *receiver = nullptr);
    void removeTargets(const QObject *receiver);
    void removeAllTargets();
    void sendActionsForControlEvents(unsigned events);

    bool tracking() const { return m_tracking; }
    bool touchInside() const { return m_touchInside; }

protected:
    bool acceptsTouches() const override { return m_enabled; }
    // Touch tracking hooks, points in bounds coordinates. beginTracking may refuse.
    virtual bool beginTracking(const QPointF &point);
    virtual void continueTracking(const QPointF &point);
    virtual void endTracking(const QPointF &point, bool inside);
    virtual void cancelTracking();
    // The state flags changed; redraw by default.
    virtual void stateDidChange();

    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    struct Target {
        unsigned events = 0;
        std::function<void()> action;
        QPointer<const QObject> receiver;
        bool hasReceiver = false;
    };
    QPointF boundsPoint(const QMouseEvent *event) const;
    bool isInside(const QPointF &point) const;

    QList<Target> m_targets;
    bool m_enabled = true;
    bool m_selected = false;
    bool m_highlighted = false;
    bool m_tracking = false;
    bool m_touchInside = false;
    ContentHorizontalAlignment m_horizontalAlignment = ContentHorizontalAlignment::Center;
    ContentVerticalAlignment m_verticalAlignment = ContentVerticalAlignment::Center;
    QPointF m_pressGlobal;
    QPointer<ScrollView> m_dragOwner;
};

} // namespace ui
