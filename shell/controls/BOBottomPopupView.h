#pragma once

#include "platform/ui/View.h"

#include <QList>
#include <QPointer>

namespace ui {
class Control;
}
class BOBottomPopupViewDelegate;

// A full-screen overlay that dims what lies below and slides one of its panels up from the
// bottom edge (0.25 s); a tap on the dimmed area hides it (unless told not to). Show and
// hide calls that come while it moves, or that ask for the state it is in, are ignored.
// Its own background stays clear whatever colour it is given.
class BOBottomPopupView : public ui::View
{
    Q_OBJECT
public:
    static constexpr double animationDuration = 0.25;

    // The panels (views only; other objects are skipped). It starts hidden, with the last
    // panel as the visible one. The popup owns its panels.
    explicit BOBottomPopupView(const QList<QObject *> &customViews);

    void setCurrentVisibleCustomView(ui::View *view);
    ui::View *currentVisibleCustomView() const { return m_currentVisibleCustomView; }
    void bottomPopupViewShowAnimated();
    void bottomPopupViewHide(bool animated);
    void bottomPopupViewSwitchVisibleState();
    void tapOnSpace();

    QList<ui::View *> customViews() const;
    // Replaces the list only; the view tree stays as it is.
    void setCustomViews(const QList<ui::View *> &views);
    ui::View *customBaseView() const { return m_customBaseView; }
    void setCustomBaseView(ui::View *view) { m_customBaseView = view; }
    ui::Control *tintBackground() const { return m_tintBackground; }
    void setTintBackground(ui::Control *control) { m_tintBackground = control; }
    QColor backgroundTintColor() const { return m_backgroundTintColor; }
    void setBackgroundTintColor(const QColor &color);
    bool isToHideWhenTapOutSide() const { return m_isToHideWhenTapOutSide; }
    void setIsToHideWhenTapOutSide(bool hide) { m_isToHideWhenTapOutSide = hide; }
    BOBottomPopupViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(BOBottomPopupViewDelegate *delegate) { m_delegate = delegate; }
    bool isAnimating() const { return m_animationLock; }

    void setBackgroundColor(const QColor &color) override;

private:
    void bottomPopupViewWillShow();
    void bottomPopupViewDidHidden();

    QList<QPointer<ui::View>> m_customViews;
    QPointer<ui::View> m_currentVisibleCustomView;
    ui::View *m_customBaseView = nullptr;
    ui::Control *m_tintBackground = nullptr;
    QColor m_backgroundTintColor;
    bool m_isToHideWhenTapOutSide = true;
    BOBottomPopupViewDelegate *m_delegate = nullptr;
    bool m_animationLock = false;
};
