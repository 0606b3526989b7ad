/*
 * Shows a dimmed full-window overlay holding one content panel at the window's alert level,
 * animates it in and out, and deletes it after dismissal. present lays the panel out through the
 * subclass's layoutPanel, records it in a shared list of shown panels and holds a TouchBlock until
 * the entrance ends. dismiss drops it from that list, holds touches again during the exit, then
 * runs the caller's callback before removing and deleting the view. The overlay takes every press,
 * and a release outside the panel calls backgroundTapped.
 */
#include "OverlayPanel.h"

#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TouchBlock.h"
#include "platform/ui/Window.h"

#include <QMouseEvent>

namespace ui {

namespace {

constexpr double entranceDuration = 0.2;
// Leaving takes longer, as on the phone: the second tap of an ordinary slow double tap on
// a choice still falls within it.
constexpr double exitDuration = 0.3;

// Shared list of presented panels in order of presentation; entries are guarded, so deleted panels
// turn null and are swept out on the next present.
QList<QPointer<OverlayPanel>> &shown()
{
    static QList<QPointer<OverlayPanel>> panels;
    return panels;
}

} // namespace

OverlayPanel::OverlayPanel(Entrance entrance)
    : m_entrance(entrance)
{
    m_dim = new View;
    m_dim->setBackgroundColor(QColor(0, 0, 0, 102));
    m_dim->setUserInteractionEnabled(false);
    addSubview(m_dim);
    m_panel = new View;
    addSubview(m_panel);
}

QList<OverlayPanel *> OverlayPanel::visiblePanels()
{
    QList<OverlayPanel *> panels;
    for (const QPointer<OverlayPanel> &panel : std::as_const(shown()))
        if (panel && panel->m_visible)
            panels << panel.data();
    return panels;
}

bool OverlayPanel::present(Window *window)
{
    if (!window) {
        deleteLater();
        return false;
    }
    // Presenting a panel already shown changes nothing and answers false.
    if (m_visible)
        return false;
    m_visible = true;
    shown().removeAll(nullptr);
    shown().append(this);
    const QRectF full = window->bounds();
    setFrame(full);
    m_dim->setFrame(QRectF(QPointF(0, 0), full.size()));
    const QRectF frame = layoutPanel(full.size());
    window->addSubview(this, Window::Level::Alert);
    m_touchHold = TouchBlock::hold();
    // Sets the starting state without animation: a SlideUp panel starts with its top on the
    // window's bottom edge, so a frame at top 300 in a 480-high window moves down 180; a Fade
    // panel starts in place but transparent.
    Animation::performWithoutAnimation([&] {
        m_dim->setAlpha(0);
        if (m_entrance == Entrance::SlideUp) {
            m_panel->setFrame(frame.translated(0, full.height() - frame.top()));
        } else {
            m_panel->setFrame(frame);
            m_panel->setAlpha(0);
        }
    });
    Animation::animate(
        entranceDuration,
        [this, frame] {
            m_dim->setAlpha(1);
            m_panel->setAlpha(1);
            m_panel->setFrame(frame);
        },
        [self = QPointer<OverlayPanel>(this)](bool) {
            // Releases the hold only while the panel is still shown; if dismiss ran meanwhile it
            // has put its own hold in place, which must last until the exit ends.
            if (self && self->m_visible)
                self->m_touchHold.reset();
        });
    return true;
}

void OverlayPanel::dismiss(bool animated, std::function<void()> afterwards)
{
    if (!m_visible)
        return;
    m_visible = false;
    shown().removeAll(this);
    QPointer<OverlayPanel> self(this);
    auto finish = [self, afterwards = std::move(afterwards)] {
        if (self)
            self->m_touchHold.reset();
        // The callback runs before the view is removed, and still runs if the panel was already
        // deleted.
        if (afterwards)
            afterwards();
        if (self) {
            self->removeFromSuperview();
            self->deleteLater();
        }
    };
    if (!animated) {
        finish();
        return;
    }
    // Replaces the entrance's hold, should the panel go before it has come.
    m_touchHold = TouchBlock::hold();
    setUserInteractionEnabled(false);
    Animation::animate(
        exitDuration,
        [this] {
            m_dim->setAlpha(0);
            if (m_entrance == Entrance::SlideUp)
                m_panel->setFrame(m_panel->frame().translated(0, bounds().height() - m_panel->frame().top()));
            else
                m_panel->setAlpha(0);
        },
        [finish](bool) { finish(); });
}

Button *OverlayPanel::makeChoiceButton(const QRectF &frame, const QString &title, const QColor &color,
                                       const QFont &font, std::function<void()> action)
{
    auto *button = new Button(frame);
    button->setTitle(title);
    button->setTitleColor(color);
    button->setContentEdgeInsets({0, 10, 0, 10});
    button->titleLabel()->setFont(font);
    button->titleLabel()->setAdjustsFontSizeToFitWidth(true);
    button->titleLabel()->setMinimumScaleFactor(0.7);
    button->addTarget(TouchUpInside, std::move(action), this);
    return button;
}

void OverlayPanel::mousePressEvent(QMouseEvent *event)
{
    event->accept(); // the overlay takes every touch outside its panel
}

void OverlayPanel::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    const QPointF point = event->position();
    if (!m_panel->frame().contains(point))
        backgroundTapped();
}

} // namespace ui
