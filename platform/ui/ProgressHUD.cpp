/*
 * Builds the HUD as a full-size overlay that holds a rounded box, with a spinner, an optional
 * caller view and a label inside. layoutSubviews sizes and centres that box, and every change of
 * mode, view or text asks for a new layout. Showing and hiding fade the alpha. A delayed hide is a
 * single scheduler task, and any later show or hide cancels it. When a hide completes, finishHide
 * stops the spinner and, if asked, hands back the custom view, leaves the superview and deletes
 * the HUD.
 */
#include "ProgressHUD.h"

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>

namespace ui {

namespace {
constexpr double progressHUDMargin = 20;
constexpr double progressHUDPadding = 4;
} // namespace

ProgressHUD::ProgressHUD(View *over)
    : View(over ? QRectF(QPointF(0, 0), over->bounds().size()) : QRectF())
{
    setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    m_box = new View;
    m_box->setBackgroundColor(QColor(0, 0, 0, 204));
    m_box->setCornerRadius(10);
    // The box takes no input, so presses land on the HUD itself, which accepts them.
    m_box->setUserInteractionEnabled(false);
    addSubview(m_box);
    m_spinner = new ActivityIndicatorView(ActivityIndicatorView::Style::WhiteLarge);
    m_box->addSubview(m_spinner);
    m_label = new Label;
    m_label->setFont(Font::boldSystemFont(16));
    m_label->setTextColor(Qt::white);
    m_label->setTextAlignment(TextAlignment::Center);
    m_box->addSubview(m_label);
    // It starts invisible; show fades it in.
    setAlpha(0);
    // A window places it at its HUD level; any other view adds it on top of its own subviews.
    if (auto *window = qobject_cast<Window *>(over))
        window->addSubview(this, Window::Level::Hud);
    else if (over)
        over->addSubview(this);
    // Called once the spinner exists, so the default mode starts it animating.
    setMode(Mode::Indeterminate);
}

ProgressHUD::~ProgressHUD()
{
    cancelPendingHide();
    giveBackCustomView();
}

void ProgressHUD::setMode(Mode mode)
{
    m_mode = mode;
    if (mode == Mode::Indeterminate) {
        m_spinner->startAnimating();
        if (m_customView)
            m_customView->setHidden(true);
    } else {
        m_spinner->stopAnimating();
        if (m_customView)
            m_customView->setHidden(false);
    }
    setNeedsLayout();
}

void ProgressHUD::setCustomView(View *view)
{
    if (m_customView == view)
        return;
    giveBackCustomView();
    m_customView = view;
    if (view) {
        m_box->addSubview(view);
        // The view shows only while the mode is CustomView.
        view->setHidden(m_mode != Mode::CustomView);
    }
    setNeedsLayout();
}

void ProgressHUD::giveBackCustomView()
{
    // The view is removed only while it is still inside the box; a caller that has already moved
    // it elsewhere keeps it there.
    if (m_customView && m_customView->superview() == m_box)
        m_customView->removeFromSuperview();
}

QString ProgressHUD::labelText() const
{
    return m_label->text();
}

void ProgressHUD::setLabelText(const QString &text)
{
    m_label->setText(text);
    setNeedsLayout();
}

void ProgressHUD::setDimBackground(bool dim)
{
    m_dimBackground = dim;
    update();
}

void ProgressHUD::cancelPendingHide()
{
    if (m_pendingHide)
        Scheduler::instance().cancel(m_pendingHide);
    m_pendingHide = 0;
}

void ProgressHUD::show(bool animated)
{
    cancelPendingHide();
    m_shown = true;
    // Brought to the front in case views were added above it after it was placed.
    if (superview())
        superview()->bringSubviewToFront(this);
    if (animated)
        Animation::animate(fadeDuration, [this] { setAlpha(1); });
    else
        setAlpha(1);
}

void ProgressHUD::hide(bool animated)
{
    cancelPendingHide();
    if (!m_shown)
        return;
    m_shown = false;
    if (!animated) {
        setAlpha(0);
        finishHide();
        return;
    }
    // The fade's completion may run after the HUD is deleted or shown again; the guard and the
    // m_shown check keep it from finishing a hide that a later show undid.
    QPointer<ProgressHUD> self(this);
    Animation::animate(fadeDuration, [this] { setAlpha(0); }, [self](bool) {
        if (self && !self->m_shown)
            self->finishHide();
    });
}

void ProgressHUD::hide(bool animated, double delay)
{
    cancelPendingHide();
    // The task clears its own id before hiding, so the cancel at the start of hide finds nothing
    // left to cancel.
    m_pendingHide = Scheduler::instance().scheduleOnce(delay, [this, animated] {
        m_pendingHide = 0;
        hide(animated);
    }, this);
}

void ProgressHUD::finishHide()
{
    m_spinner->stopAnimating();
    // Without removeOnHide the HUD stays in its superview at alpha 0, ready to be shown again.
    if (!m_removeOnHide)
        return;
    giveBackCustomView();
    removeFromSuperview();
    deleteLater();
}

void ProgressHUD::layoutSubviews()
{
    View *indicator = m_mode == Mode::CustomView ? m_customView.data() : static_cast<View *>(m_spinner);
    const QSizeF indicatorSize = indicator ? indicator->bounds().size() : QSizeF(0, 0);
    const bool hasText = !m_label->text().isEmpty();
    const QSizeF textSize = hasText ? m_label->sizeThatFits(QSizeF()) : QSizeF(0, 0);
    // Text is held four margins narrower than the HUD. The box adds one margin on each side and is
    // never narrower than it is tall: a 37 by 37 indicator with no text gives a 77 by 77 box.
    const double maxText = bounds().width() - 4 * progressHUDMargin;
    const double textWidth = std::min(textSize.width(), maxText);
    const double width = std::max(indicatorSize.width(), textWidth) + 2 * progressHUDMargin;
    const double height =
        indicatorSize.height() + (hasText ? progressHUDPadding + textSize.height() : 0) + 2 * progressHUDMargin;
    const QSizeF box(std::max(width, height), height);
    m_box->setFrame(QRectF(bounds().center() - QPointF(box.width() / 2, box.height() / 2), box));
    if (indicator)
        indicator->setFrame(QRectF((box.width() - indicatorSize.width()) / 2, progressHUDMargin, indicatorSize.width(),
                                   indicatorSize.height()));
    // The label is framed even with no text, at zero size, just below the indicator.
    m_label->setFrame(QRectF((box.width() - textWidth) / 2,
                             progressHUDMargin + indicatorSize.height() + progressHUDPadding, textWidth,
                             textSize.height()));
}

void ProgressHUD::drawRect(QPainter &painter, const QRectF &rect)
{
    if (!m_dimBackground)
        return;
    // Clear in the middle, darkening to alpha 190 at a radius of two thirds of the larger side.
    QRadialGradient gradient(rect.center(), std::max(rect.width(), rect.height()) / 1.5);
    gradient.setColorAt(0, QColor(0, 0, 0, 0));
    gradient.setColorAt(1, QColor(0, 0, 0, 190));
    painter.fillRect(rect, gradient);
}

void ProgressHUD::mousePressEvent(QMouseEvent *event)
{
    // Accepting presses and releases keeps them from reaching the views under the HUD.
    event->accept();
}

void ProgressHUD::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

} // namespace ui
