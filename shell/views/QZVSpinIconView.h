#pragma once

#include "platform/ui/View.h"

#include <QPointer>

class QZVSpinIconViewDelegate;

// A round icon that flips once, about its vertical axis, from its primary view to its
// secondary view. A flip asked for while one runs is ignored.
class QZVSpinIconView : public ui::View
{
    Q_OBJECT
public:
    QZVSpinIconView(const QColor &backgroundColor, double radius, ui::View *primaryView, ui::View *secondaryView,
                    double spinDuration);

    ui::View *primaryView() const { return m_primaryView; }
    void setPrimaryView(ui::View *view);
    ui::View *secondaryView() const { return m_secondaryView; }
    void setSecondaryView(ui::View *view);
    double spinDuration() const { return m_spinDuration; }
    void setSpinDuration(double duration) { m_spinDuration = duration; }
    QZVSpinIconViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(QZVSpinIconViewDelegate *delegate) { m_delegate = delegate; }
    bool isSpinning() const { return m_animationLock; }

    void spin();

private:
    ui::View *makeContainer(const QColor &color, double radius);
    void spinAnimationWillStart();
    void spinAnimationDidComplete();
    static void placeIn(ui::View *view, ui::View *container);

    ui::View *m_bottomContainer = nullptr;
    ui::View *m_topContainer = nullptr;
    QPointer<ui::View> m_primaryView;
    QPointer<ui::View> m_secondaryView;
    double m_spinDuration = 0;
    QZVSpinIconViewDelegate *m_delegate = nullptr;
    bool m_animationLock = false;
};
