#pragma once

#include "platform/Scheduler.h"
#include "platform/ui/View.h"

#include <QPointer>

namespace ui {

class ActivityIndicatorView;
class Label;

// A progress HUD laid over a view (over a window, at its HUD level): a dark rounded box in
// the middle with a spinner or a caller's view above an optional text, over a dimmed
// background; while shown it takes every touch. It fades in and out over 0.3 s and, when
// asked, leaves its superview (and is deleted) once hidden. The custom view stays its
// caller's: the HUD gives it back when it goes.
class ProgressHUD : public View
{
    Q_OBJECT
public:
    enum class Mode { Indeterminate, CustomView };
    static constexpr double fadeDuration = 0.3;

    explicit ProgressHUD(View *over);
    ~ProgressHUD() override;

    Mode mode() const { return m_mode; }
    void setMode(Mode mode);
    View *customView() const { return m_customView; }
    void setCustomView(View *view);
    QString labelText() const;
    void setLabelText(const QString &text);
    bool dimBackground() const { return m_dimBackground; }
    void setDimBackground(bool dim);
    bool removeFromSuperViewOnHide() const { return m_removeOnHide; }
    void setRemoveFromSuperViewOnHide(bool remove) { m_removeOnHide = remove; }

    void show(bool animated);
    void hide(bool animated);
    // Hides after `delay` seconds (a later hide or show replaces the pending one).
    void hide(bool animated, double delay);
    bool isShown() const { return m_shown; }

protected:
    void layoutSubviews() override;
    void drawRect(QPainter &painter, const QRectF &rect) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void cancelPendingHide();
    void finishHide();
    void giveBackCustomView();

    Mode m_mode = Mode::Indeterminate;
    View *m_box = nullptr;
    ActivityIndicatorView *m_spinner = nullptr;
    Label *m_label = nullptr;
    QPointer<View> m_customView;
    bool m_dimBackground = false;
    bool m_removeOnHide = false;
    bool m_shown = false;
    Scheduler::TaskId m_pendingHide = 0;
};

} // namespace ui
