#pragma once

#include "platform/ui/TouchBlock.h"
#include "platform/ui/View.h"

#include <QPointer>

#include <functional>

namespace ui {

class Button;
class Window;

// A panel shown over the whole key window on a dimmed background, at the alert level (the
// common part of alert views and action sheets). It fades in (or slides up from the bottom)
// over 0.2 s, leaves the same way over 0.3 s, and is deleted after it is dismissed; while it
// comes or goes the application takes no touch (TouchBlock).
class OverlayPanel : public View
{
    Q_OBJECT
public:
    enum class Entrance { Fade, SlideUp };

    bool visible() const { return m_visible; }
    // The panels on screen now, oldest first.
    static QList<OverlayPanel *> visiblePanels();

protected:
    explicit OverlayPanel(Entrance entrance);

    View *panel() const { return m_panel; }
    // Shows the panel laid out by `layoutPanel` over the window. Without a window the panel
    // can never be dismissed, so it deletes itself and answers false.
    bool present(Window *window);
    void dismiss(bool animated, std::function<void()> afterwards);
    // The panel's frame for a window of `size`; subclasses lay out their content here.
    virtual QRectF layoutPanel(const QSizeF &size) = 0;
    // A tap on the dimmed background.
    virtual void backgroundTapped() {}
    // One choice of the panel: a title in a colour and font (shrunk to fit its width) that
    // runs the action when tapped.
    Button *makeChoiceButton(const QRectF &frame, const QString &title, const QColor &color, const QFont &font,
                             std::function<void()> action);

    void mouseReleaseEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    Entrance m_entrance;
    View *m_dim = nullptr;
    View *m_panel = nullptr;
    bool m_visible = false;
    // Held while the panel comes or goes.
    TouchBlock::Hold m_touchHold;
};

} // namespace ui
