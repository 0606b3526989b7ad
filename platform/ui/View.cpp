/*
 * Builds a view tree on QWidget in which each view keeps a model geometry (centre, bounds,
 * transform) apart from what is shown: every setter hands the Animator the value shown now and the
 * new model value, and the presentation getters read any value in flight back. applyGeometry turns
 * the presentation centre and bounds into whole-pixel widget geometry relative to the superview's
 * bounds origin, and applyLook adds or drops a LayerEffect for corners, shadows and masks.
 * Subviews are kept in m_subviews ordered by stacking level, with Qt's sibling stacking kept in
 * step by restack. Layout is lazy: setNeedsLayout marks a view and posts one event to the root,
 * which walks the tree calling layoutSubviews where marked.
 */
#include "View.h"

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/LayerEffect.h"
#include "platform/ui/Window.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

namespace ui {

namespace {

// A private event type, so the posted layout pass can be told apart from Qt's own events in
// event().
const QEvent::Type layoutPassEvent = QEvent::Type(QEvent::registerEventType());

// The whole pixels a span of points covers, as first pixel and count: the ends rounded, but
// a span too short to reach a rounding step (a half-point hairline) keeps the pixel it
// starts in, so it is still drawn.
std::pair<int, int> pixelSpan(double start, double end)
{
    int first = int(std::lround(start));
    int last = int(std::lround(end));
    // Example: 10.2 to 10.7 rounds to 10 and 11, pixel 10, count 1; 10.3 to 10.45 rounds both ends
    // to 10, so the floor of the start gives pixel 10 with count 1. A span with end equal to start
    // keeps count 0.
    if (last == first && end > start) {
        first = int(std::floor(start));
        last = first + 1;
    }
    return {first, last - first};
}

const QColor defaultTintColor(0, 122, 255);

// The size of bounds that, under the transform, has a bounding box of `frameSize`.
QSizeF boundsSizeForFrameSize(const Transform &t, const QSizeF &frameSize, const QSizeF &current)
{
    const double a = std::abs(t.scaleX * std::cos(t.rotation)), b = std::abs(t.scaleY * std::sin(t.rotation));
    const double c = std::abs(t.scaleX * std::sin(t.rotation)), d = std::abs(t.scaleY * std::cos(t.rotation));
    // Bounds w×h have a box of W = a·w + b·h and H = c·w + d·h; the return solves this two-by-two
    // system. Example: scale 2 and 1 with no rotation gives a 2, d 1, det 2, so a frame 200×50
    // gives bounds 100×50.
    const double det = a * d - b * c;
    // With equal scales at a quarter turn of 45 degrees a·d equals b·c, no single size fits, and
    // the current size is kept.
    if (std::abs(det) < 1e-9)
        return current;
    return QSizeF((d * frameSize.width() - b * frameSize.height()) / det,
                  (a * frameSize.height() - c * frameSize.width()) / det);
}

QRectF transformedBox(const QPointF &center, const QSizeF &size, const Transform &t)
{
    // The bounds are centred on the origin so the transform acts about the view's centre; mapRect
    // gives the axis-aligned box of the turned rectangle, translation included.
    const QRectF local(-size.width() / 2, -size.height() / 2, size.width(), size.height());
    return t.matrix().mapRect(local).translated(center);
}

} // namespace

View::View(const QRectF &frame)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    // Only the size comes from the frame; the bounds origin starts at zero and the frame's centre
    // becomes m_center.
    m_bounds = QRectF(QPointF(0, 0), frame.size());
    m_center = frame.center();
    applyGeometry();
}

View::~View()
{
    // Only an existing animator is told to drop its records of this view.
    if (Animator::exists())
        Animator::instance().forgetView(this);
    // The effect reads this view while the widget is taken down: it goes first.
    if (m_effect) {
        setGraphicsEffect(nullptr);
        m_effect = nullptr;
    }
    // A window going away is no longer the window of anything below it.
    if (static_cast<View *>(m_window) == this) {
        // Walked breadth first so m_window is cleared through the whole subtree, not only direct
        // subviews.
        QList<View *> pending = m_subviews;
        while (!pending.isEmpty()) {
            View *view = pending.takeFirst();
            view->m_window = nullptr;
            pending.append(view->m_subviews);
        }
    }
    // Subviews go first, while this view is still whole.
    while (!m_subviews.isEmpty()) {
        // Clearing the superview pointer first keeps the subview's destructor from removing itself
        // again from this list.
        View *subview = m_subviews.takeLast();
        subview->m_superview = nullptr;
        delete subview;
    }
    // A view deleted while still in a tree unlinks itself from its superview's list.
    if (m_superview)
        m_superview->m_subviews.removeOne(this);
}

// ---- geometry ----

QRectF View::frame() const
{
    // Without a transform the frame is the bounds size centred on m_center, with no matrix needed.
    if (m_transform.isIdentity())
        return QRectF(m_center.x() - m_bounds.width() / 2, m_center.y() - m_bounds.height() / 2, m_bounds.width(),
                      m_bounds.height());
    return transformedBox(m_center, m_bounds.size(), m_transform);
}

void View::setFrame(const QRectF &frame)
{
    // Under a transform the requested frame is the bounding box, so the bounds size is solved back
    // from it; the bounds origin is kept either way.
    const QSizeF size = m_transform.isIdentity()
        ? frame.size()
        : boundsSizeForFrameSize(m_transform, frame.size(), m_bounds.size());
    // The translation is part of the shown box, so it comes off to give the model centre:
    // translateX 10 and a frame centred at x 110 give a centre x of 100.
    setModelCenter(frame.center() - QPointF(m_transform.translateX, m_transform.translateY));
    setModelBounds(QRectF(m_bounds.topLeft(), size));
}

void View::setBounds(const QRectF &bounds)
{
    setModelBounds(bounds);
}

void View::setCenter(const QPointF &center)
{
    setModelCenter(center);
}

void View::setModelCenter(const QPointF &center)
{
    // The shown value is read before the model changes, so the animator receives where the view is
    // drawn now along with the new model value.
    const QPointF shown = presentationCenter();
    m_center = center;
    Animator::instance().propertyChanged(this, AnimatedProperty::Center, shown, center);
    applyGeometry();
}

void View::setModelBounds(const QRectF &bounds)
{
    const QRectF old = m_bounds;
    const QRectF shown = presentationBounds();
    m_bounds = bounds;
    Animator::instance().propertyChanged(this, AnimatedProperty::Bounds, shown, bounds);
    // Only a size change resizes subviews and asks for layout; moving the origin, as scrolling
    // does, does neither.
    if (old.size() != bounds.size()) {
        // Subview frames still fit the old size, which the proportional shares below are measured
        // against.
        resizeSubviews(old.size());
        setNeedsLayout();
    }
    updatePresentation();
    // Called only for a real change, after the widget already shows the new bounds.
    if (old != bounds)
        boundsDidChange(old);
}

void View::setTransform(const Transform &transform)
{
    const Transform shown = presentationTransform();
    m_transform = transform;
    Animator::instance().propertyChanged(this, AnimatedProperty::Transform, QVariant::fromValue(shown),
                                         QVariant::fromValue(transform));
    updatePresentation();
}

void View::resizeSubviews(const QSizeF &oldSize)
{
    if (!m_autoresizesSubviews)
        return;
    const QSizeF newSize = m_bounds.size();
    // Along one axis, the size change is shared among the flexible parts (leading margin,
    // length, trailing margin) in proportion to their current lengths.
    auto share = [](double lead, double length, double total, double delta, bool flexLead, bool flexLength,
                    bool flexTrail) {
        // The space between the subview's far edge and the superview's edge at the old size.
        const double trail = total - lead - length;
        double flexible = (flexLead ? lead : 0) + (flexLength ? length : 0) + (flexTrail ? trail : 0);
        const int parts = int(flexLead) + int(flexLength) + int(flexTrail);
        auto portion = [&](bool flex, double part) {
            if (!flex)
                return 0.0;
            // If every flexible part has zero length the change is split evenly. Example: old
            // width 300, subview x 50 and width 100, flexible left and right margins, widened by
            // 60: trail 150, flexible 200, so x grows by 15 to 65 and the width stays 100.
            return flexible > 0 ? delta * part / flexible : delta / parts;
        };
        return std::pair{lead + portion(flexLead, lead), length + portion(flexLength, length)};
    };
    for (View *subview : std::as_const(m_subviews)) {
        const unsigned mask = subview->m_autoresizingMask;
        if (mask == AutoresizingNone)
            continue;
        QRectF f = subview->frame();
        const double dx = newSize.width() - oldSize.width();
        const double dy = newSize.height() - oldSize.height();
        if (dx != 0 && (mask & (FlexibleLeftMargin | FlexibleWidth | FlexibleRightMargin))) {
            auto [x, w] = share(f.x(), f.width(), oldSize.width(), dx, mask & FlexibleLeftMargin,
                                mask & FlexibleWidth, mask & FlexibleRightMargin);
            f.setX(x);
            f.setWidth(w);
        }
        if (dy != 0 && (mask & (FlexibleTopMargin | FlexibleHeight | FlexibleBottomMargin))) {
            auto [y, h] = share(f.y(), f.height(), oldSize.height(), dy, mask & FlexibleTopMargin,
                                mask & FlexibleHeight, mask & FlexibleBottomMargin);
            f.setY(y);
            f.setHeight(h);
        }
        // setFrame goes through the animator like any other geometry change and, on a size change,
        // resizes this subview's own subviews in turn.
        subview->setFrame(f);
    }
}

// ---- tree ----

int View::insertionIndexFor(int level, int requested) const
{
    // Keep the list ordered by level: clamp the index to the run of the view's own level.
    int first = 0;
    while (first < m_subviews.size() && m_subviews.at(first)->m_stackingLevel < level)
        ++first;
    int last = first;
    while (last < m_subviews.size() && m_subviews.at(last)->m_stackingLevel == level)
        ++last;
    // Example: levels [0,0,1,1,2] and level 1 give the run 2 to 4, so a requested 10 becomes 4 and
    // a requested 0 becomes 2.
    return std::clamp(requested, first, last);
}

void View::restack(View *view)
{
    const int index = m_subviews.indexOf(view);
    if (index < 0)
        return;
    // Qt's sibling order follows the list: the view goes under the next entry, or to the top when
    // it is last.
    if (index + 1 < m_subviews.size())
        view->stackUnder(m_subviews.at(index + 1));
    else
        view->raise();
}

void View::addSubview(View *view)
{
    insertSubviewAtIndex(view, int(m_subviews.size()));
}

void View::insertSubviewAtIndex(View *view, int index)
{
    // A view cannot go into itself or into one of its own descendants, which would make a cycle.
    if (!view || view == this || isDescendantOfView(view))
        return;
    // Already a subview: only its place changes, with no move callbacks, window change or layout
    // request; the index refers to the list without it.
    if (view->m_superview == this) {
        m_subviews.removeOne(view);
        const int at = insertionIndexFor(view->m_stackingLevel, index);
        m_subviews.insert(at, view);
        restack(view);
        return;
    }
    attachSubview(view, index);
}

void View::insertSubviewBelowSubview(View *view, View *sibling)
{
    const int index = m_subviews.indexOf(sibling);
    if (index < 0) {
        addSubview(view);
        return;
    }
    // A subview already below the sibling leaves the list first, which moves the sibling down one.
    const int at = view && view->m_superview == this && m_subviews.indexOf(view) < index ? index - 1 : index;
    insertSubviewAtIndex(view, at);
}

void View::insertSubviewAboveSubview(View *view, View *sibling)
{
    const int index = m_subviews.indexOf(sibling);
    if (index < 0) {
        addSubview(view);
        return;
    }
    // Example: in [A,B,C], putting A above C gives index 2, and [B,C] takes A at 2, giving
    // [B,C,A].
    const int at = view && view->m_superview == this && m_subviews.indexOf(view) < index ? index : index + 1;
    insertSubviewAtIndex(view, at);
}

void View::setStackingLevel(int level)
{
    if (m_stackingLevel == level)
        return;
    m_stackingLevel = level;
    if (m_superview) {
        // Re-file the view among its siblings by its new level, on top of that level.
        m_superview->m_subviews.removeOne(this);
        // The end of the list, clamped to the end of the level's run, puts the view on top of its
        // new level.
        m_superview->m_subviews.insert(m_superview->insertionIndexFor(level, int(m_superview->m_subviews.size())),
                                       this);
        m_superview->restack(this);
    }
}

void View::bringSubviewToFront(View *view)
{
    if (view && view->m_superview == this)
        insertSubviewAtIndex(view, int(m_subviews.size()));
}

void View::sendSubviewToBack(View *view)
{
    if (view && view->m_superview == this)
        insertSubviewAtIndex(view, 0);
}

void View::attachSubview(View *view, int index)
{
    // Read before the move so windowChanged can tell whether the window changed.
    Window *oldWindow = view->m_window;
    view->willMoveToSuperview(this);
    // Leaving the old superview first also marks that superview for layout.
    view->detachFromSuperview();
    view->m_superview = this;
    m_subviews.insert(insertionIndexFor(view->m_stackingLevel, index), view);
    // Setting the Qt parent raises the widget; restack then puts it back where the list places it.
    view->QWidget::setParent(this);
    restack(view);
    // Reparenting hides a widget in Qt, so visibility is applied again from m_hidden.
    view->applyVisibility();
    // The widget position depends on the new superview's bounds origin.
    view->applyGeometry();
    view->windowChanged(oldWindow);
    view->didMoveToSuperview();
    view->setNeedsLayout();
    setNeedsLayout();
}

void View::detachFromSuperview()
{
    if (!m_superview)
        return;
    m_superview->m_subviews.removeOne(this);
    m_superview->setNeedsLayout();
    m_superview = nullptr;
}

void View::removeFromSuperview()
{
    if (!m_superview)
        return;
    Window *oldWindow = m_window;
    willMoveToSuperview(nullptr);
    detachFromSuperview();
    // The widget is hidden by reparenting, and applyVisibility does not show a view without a
    // parent widget.
    QWidget::setParent(nullptr);
    windowChanged(oldWindow);
    didMoveToSuperview();
}

void View::windowChanged(Window *oldWindow)
{
    // A view with no superview has a window only when it is itself a Window.
    Window *newWindow = m_superview ? m_superview->m_window : qobject_cast<Window *>(this);
    if (newWindow == oldWindow)
        return;
    QList<View *> pending{this};
    while (!pending.isEmpty()) {
        View *view = pending.takeFirst();
        view->m_window = newWindow;
        // Only leaving all windows, not moving from one to another, ends animations and drops the
        // first responder.
        if (oldWindow && !newWindow) {
            // Leaving the window ends the view's animations and its editing.
            if (Animator::exists())
                Animator::instance().removeAnimations(view);
            if (oldWindow->firstResponder() == view)
                oldWindow->m_firstResponder = nullptr;
        }
        pending.append(view->m_subviews);
        // Breadth first, each view hears of its move after its own m_window is set but before its
        // subviews' are.
        view->didMoveToWindow();
    }
}

// A view counts as its own descendant.
bool View::isDescendantOfView(const View *view) const
{
    for (const View *v = this; v; v = v->m_superview)
        if (v == view)
            return true;
    return false;
}

Window *View::window() const
{
    return m_window;
}

View *View::viewWithTag(qint64 tag)
{
    // Depth first, this view before its subviews, subviews from the bottom up; the first match
    // wins.
    if (m_tag == tag)
        return this;
    for (View *subview : std::as_const(m_subviews))
        if (View *found = subview->viewWithTag(tag))
            return found;
    return nullptr;
}

const View *View::root() const
{
    const View *view = this;
    while (view->m_superview)
        view = view->m_superview;
    return view;
}

// ---- look ----

void View::setBackgroundColor(const QColor &color)
{
    const QColor shown = presentationBackgroundColor();
    m_backgroundColor = color;
    // An invalid colour reaches the animator as transparent, so it always gets two valid colours
    // to blend.
    Animator::instance().propertyChanged(this, AnimatedProperty::BackgroundColor,
                                         shown.isValid() ? shown : QColor(Qt::transparent),
                                         color.isValid() ? color : QColor(Qt::transparent));
    update();
}

void View::setAlpha(double alpha)
{
    alpha = std::clamp(alpha, 0.0, 1.0);
    const double shown = presentationAlpha();
    m_alpha = alpha;
    Animator::instance().propertyChanged(this, AnimatedProperty::Alpha, shown, alpha);
    // Alpha decides whether touches pass through, so interaction is worked out again.
    applyInteraction();
    applyLook();
}

void View::setHidden(bool hidden)
{
    if (m_hidden == hidden)
        return;
    m_hidden = hidden;
    applyVisibility();
}

void View::applyVisibility()
{
    // A view without a superview is never shown by itself (the window shows itself).
    if (parentWidget())
        QWidget::setVisible(!m_hidden);
}

void View::setClipsToBounds(bool clips)
{
    m_clipsToBounds = clips;
    applyLook();
}

void View::setCornerRadius(double radius)
{
    m_cornerRadius = std::max(radius, 0.0);
    applyLook();
}

void View::setBorderWidth(double width)
{
    m_borderWidth = std::max(width, 0.0);
    // Borders are drawn in paintEvent, so a repaint is enough; corners, shadows and masks go
    // through applyLook because they may need the effect.
    update();
}

void View::setBorderColor(const QColor &color)
{
    m_borderColor = color;
    update();
}

void View::setShadowColor(const QColor &color)
{
    m_shadowColor = color;
    applyLook();
}

void View::setShadowOffset(const QPointF &offset)
{
    m_shadowOffset = offset;
    applyLook();
}

void View::setShadowOpacity(double opacity)
{
    m_shadowOpacity = std::clamp(opacity, 0.0, 1.0);
    applyLook();
}

void View::setShadowRadius(double radius)
{
    m_shadowRadius = std::max(radius, 0.0);
    applyLook();
}

void View::setMaskPath(const QPainterPath &path)
{
    m_maskPath = path;
    applyLook();
}

QColor View::tintColor() const
{
    // An unset tint comes from the nearest ancestor that set one, else the default.
    for (const View *view = this; view; view = view->m_superview)
        if (view->m_tintColor)
            return *view->m_tintColor;
    return defaultTintColor;
}

void View::setTintColor(const QColor &color)
{
    // An invalid colour clears the own tint so the view inherits again.
    if (color.isValid())
        m_tintColor = color;
    else
        m_tintColor.reset();
    notifyTintChanged();
}

void View::notifyTintChanged()
{
    tintColorDidChange();
    update();
    // A subview with its own tint keeps it, and the notice stops there for its whole subtree.
    for (View *subview : std::as_const(m_subviews))
        if (!subview->m_tintColor)
            subview->notifyTintChanged();
}

void View::setUserInteractionEnabled(bool enabled)
{
    m_userInteractionEnabled = enabled;
    applyInteraction();
}

// Worked out again whenever any of the three inputs changes; an alpha of 0.005, say, lets touches
// through.
void View::applyInteraction()
{
    // Touches pass through a view that takes none, or that is all but invisible.
    setAttribute(Qt::WA_TransparentForMouseEvents, !m_userInteractionEnabled || m_alpha < 0.01 || !acceptsTouches());
}

// ---- presentation ----

QPointF View::presentationCenter() const
{
    if (Animator::exists()) {
        QVariant value = Animator::instance().presentationValue(this, AnimatedProperty::Center);
        // An invalid value means nothing is animating that property, so the model value is used.
        QPointF center = value.isValid() ? value.toPointF() : m_center;
        // The horizontal centre alone, moved by an explicit animation of its own.
        value = Animator::instance().presentationValue(this, AnimatedProperty::CenterX);
        if (value.isValid())
            center.setX(value.toDouble());
        return center;
    }
    return m_center;
}

QRectF View::presentationBounds() const
{
    if (Animator::exists()) {
        const QVariant value = Animator::instance().presentationValue(this, AnimatedProperty::Bounds);
        if (value.isValid())
            return value.toRectF();
    }
    return m_bounds;
}

QRectF View::presentationFrame() const
{
    return transformedBox(presentationCenter(), presentationBounds().size(), presentationTransform());
}

double View::presentationAlpha() const
{
    if (Animator::exists()) {
        const QVariant value = Animator::instance().presentationValue(this, AnimatedProperty::Alpha);
        if (value.isValid())
            return value.toDouble();
    }
    return m_alpha;
}

Transform View::presentationTransform() const
{
    if (Animator::exists()) {
        const QVariant value = Animator::instance().presentationValue(this, AnimatedProperty::Transform);
        if (value.isValid())
            return value.value<Transform>();
    }
    return m_transform;
}

QColor View::presentationBackgroundColor() const
{
    if (Animator::exists()) {
        const QVariant value = Animator::instance().presentationValue(this, AnimatedProperty::BackgroundColor);
        if (value.isValid())
            return value.value<QColor>();
    }
    return m_backgroundColor;
}

bool View::isAnimating() const
{
    return Animator::exists() && Animator::instance().isAnimating(this);
}

void View::removeAllAnimations()
{
    if (Animator::exists())
        Animator::instance().removeAnimations(this);
    updatePresentation();
}

void View::updatePresentation()
{
    applyGeometry();
    applyLook();
}

void View::applyGeometry()
{
    const QPointF c = presentationCenter();
    const QRectF b = presentationBounds();
    QPointF offset;
    // Child widget positions are relative to the superview's bounds origin, so scrolling that
    // origin shifts every child.
    if (m_superview)
        offset = m_superview->presentationBounds().topLeft();
    // Example: centre (100,50), bounds 80×40 and a superview bounds origin of (0,20) give the rect
    // (60,10,80,40).
    const QRectF rect(c.x() - b.width() / 2 - offset.x(), c.y() - b.height() / 2 - offset.y(), b.width(), b.height());
    const auto [left, width] = pixelSpan(rect.left(), rect.right());
    const auto [top, height] = pixelSpan(rect.top(), rect.bottom());
    const QRect pixels(left, top, width, height);
    // A window is only resized; its position on screen is left alone.
    if (isWindow())
        resize(pixels.size());
    else if (geometry() != pixels) {
        setGeometry(pixels);
        repaintAreaDrawnBeyondWidget();
    }
    // Subview positions depend on this view's bounds origin, so they are applied again when it
    // moves.
    if (b.topLeft() != m_appliedBounds.topLeft()) {
        // The content moved (scrolling): the subviews follow.
        for (View *subview : std::as_const(m_subviews))
            subview->applyGeometry();
        update();
    }
    // Kept to spot the next origin change.
    m_appliedBounds = b;
}

void View::applyLook()
{
    // The effect exists only while LayerEffect::isNeeded asks for it.
    if (LayerEffect::isNeeded(this)) {
        if (!m_effect) {
            m_effect = new LayerEffect(this);
            setGraphicsEffect(m_effect);
        }
        m_effect->update();
    } else if (m_effect) {
        setGraphicsEffect(nullptr); // deletes the effect
        m_effect = nullptr;
    }
    update();
    repaintAreaDrawnBeyondWidget();
}

void View::repaintAreaDrawnBeyondWidget()
{
    // Qt repaints the area of a widget's effect as the effect is now. Where the effect drew
    // before (a disc scaled up, now shrinking back, or an effect just removed) would keep its
    // old picture, so that area is drawn again too.
    QWidget *parent = parentWidget();
    const QRect before = m_effectArea;
    // Widened by one pixel on each side and moved into the parent's coordinates by pos().
    m_effectArea = m_effect && parent
        ? m_effect->boundingRectFor(QRectF(rect())).toAlignedRect().adjusted(-1, -1, 1, 1).translated(pos())
        : QRect();
    if (parent && !before.isEmpty() && before != m_effectArea)
        parent->update(before);
}

// ---- layout ----

void View::setNeedsLayout()
{
    m_needsLayout = true;
    requestLayoutPass();
}

void View::requestLayoutPass()
{
    View *top = const_cast<View *>(root());
    // One event per root at a time; every view marked before it arrives shares that pass.
    if (top->m_layoutPassPosted)
        return;
    top->m_layoutPassPosted = true;
    QCoreApplication::postEvent(top, new QEvent(layoutPassEvent));
}

void View::layoutIfNeeded()
{
    if (m_needsLayout) {
        // Cleared before layoutSubviews, so a setNeedsLayout made during it posts a fresh pass
        // instead of being lost.
        m_needsLayout = false;
        layoutSubviews();
    }
    // A copy is walked because layout may add or remove subviews; removed ones are skipped.
    const QList<View *> subviews = m_subviews;
    for (View *subview : subviews)
        if (m_subviews.contains(subview))
            subview->layoutIfNeeded();
}

bool View::event(QEvent *event)
{
    if (event->type() == layoutPassEvent) {
        m_layoutPassPosted = false;
        if (!m_superview)
            layoutIfNeeded();
        else
            requestLayoutPass(); // the view joined a tree meanwhile: its root lays it out
        return true;
    }
    return QWidget::event(event);
}

QSizeF View::sizeThatFits(const QSizeF &size) const
{
    Q_UNUSED(size);
    return m_bounds.size();
}

void View::sizeToFit()
{
    const QRectF f = frame();
    // The top-left corner stays where it was; only the size changes.
    setFrame(QRectF(f.topLeft(), sizeThatFits(f.size())));
}

// ---- coordinates ----

QPointF View::toSuperview(const QPointF &point) const
{
    // Points are taken relative to the bounds centre, so the bounds origin (scrolling) and the
    // transform both act: the bounds centre itself lands on m_center.
    const QPointF relative = point - m_bounds.center();
    return m_center + m_transform.map(relative);
}

QPointF View::fromSuperview(const QPointF &point) const
{
    bool invertible = true;
    const QTransform inverse = m_transform.matrix().inverted(&invertible);
    return inverse.map(point - m_center) + m_bounds.center();
}

QPointF View::convertPointToView(const QPointF &point, const View *view) const
{
    QPointF p = point;
    const View *v = this;
    // Climbs to the root, leaving the point in root coordinates.
    for (; v->m_superview; v = v->m_superview)
        p = v->toSuperview(p);
    // A null target, or the root itself, asks for root coordinates.
    if (!view || view == v)
        return p;
    return view->convertPointFromView(p, nullptr);
}

QPointF View::convertPointFromView(const QPointF &point, const View *view) const
{
    const QPointF inRoot = view ? view->convertPointToView(point, nullptr) : point;
    QList<const View *> chain;
    // Built from the root's child down to this view, so the inverse steps apply from the top down.
    for (const View *v = this; v->m_superview; v = v->m_superview)
        chain.prepend(v);
    QPointF p = inRoot;
    for (const View *v : chain)
        p = v->fromSuperview(p);
    return p;
}

QRectF View::convertRectToView(const QRectF &rect, const View *view) const
{
    const QPointF a = convertPointToView(rect.topLeft(), view);
    const QPointF b = convertPointToView(rect.bottomRight(), view);
    // Only the two corners are mapped; normalized() orders them when a flip or turn swaps them.
    return QRectF(a, b).normalized();
}

QRectF View::convertRectFromView(const QRectF &rect, const View *view) const
{
    const QPointF a = convertPointFromView(rect.topLeft(), view);
    const QPointF b = convertPointFromView(rect.bottomRight(), view);
    return QRectF(a, b).normalized();
}

// ---- responder ----

bool View::becomeFirstResponder()
{
    if (!canBecomeFirstResponder() || !m_window)
        return false;
    View *current = m_window->firstResponder();
    if (current == this)
        return true;
    // A current responder that refuses to resign keeps its place, and this view does not take
    // over.
    if (current && !current->resignFirstResponder())
        return false;
    m_window->m_firstResponder = this;
    return true;
}

bool View::resignFirstResponder()
{
    if (m_window && m_window->firstResponder() == this)
        m_window->m_firstResponder = nullptr;
    return true;
}

bool View::isFirstResponder() const
{
    return m_window && m_window->firstResponder() == this;
}

bool View::endEditing(bool force)
{
    Q_UNUSED(force);
    if (!m_window)
        return false;
    View *responder = m_window->firstResponder();
    // Only a responder in this view's subtree, this view included, is asked to resign.
    if (!responder || !responder->isDescendantOfView(this))
        return false;
    return responder->resignFirstResponder();
}

// ---- gestures ----

void View::addGestureRecognizer(GestureRecognizer *recognizer)
{
    if (recognizer)
        recognizer->attachToView(this);
}

void View::removeGestureRecognizer(GestureRecognizer *recognizer)
{
    if (recognizer && recognizer->view() == this)
        delete recognizer;
}

QList<GestureRecognizer *> View::gestureRecognizers() const
{
    // Recognizers are looked up among this widget's direct QObject children.
    return findChildren<GestureRecognizer *>(Qt::FindDirectChildrenOnly);
}

// ---- drawing ----

QImage View::renderedImage(double scale)
{
    // Pending layout runs first so the image matches the laid-out tree.
    layoutIfNeeded();
    const QSize pixels = (m_bounds.size() * scale).toSize();
    if (pixels.isEmpty())
        return {};
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    // Painting in points fills the pixels: 100×50 points at scale 2 make a 200×100 image.
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    painter.end();
    return image;
}

void View::drawRect(QPainter &painter, const QRectF &rect)
{
    Q_UNUSED(painter);
    Q_UNUSED(rect);
}

void View::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF b = presentationBounds();
    // Drawing uses bounds coordinates, so the content follows the bounds origin as it scrolls.
    painter.translate(-b.topLeft());
    const QColor background = presentationBackgroundColor();
    if (background.isValid() && background.alpha() > 0) {
        if (m_cornerRadius > 0) {
            QPainterPath path;
            path.addRoundedRect(b, m_cornerRadius, m_cornerRadius);
            painter.fillPath(path, background);
        } else {
            painter.fillRect(b, background);
        }
    }
    drawRect(painter, b);
    if (m_borderWidth > 0 && m_borderColor.alpha() > 0) {
        QPen pen(m_borderColor, m_borderWidth);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        const double half = m_borderWidth / 2;
        // A stroke is centred on its path, so insetting by half the width keeps the border inside
        // the bounds: width 2 on 100×50 strokes the rect from (1,1) to (99,49).
        const QRectF edge = b.adjusted(half, half, -half, -half);
        // The radius shrinks by the same half width, so the stroke's outer curve matches the
        // filled background's corner.
        const double radius = std::max(m_cornerRadius - half, 0.0);
        if (radius > 0)
            painter.drawRoundedRect(edge, radius, radius);
        else
            painter.drawRect(edge);
    }
}

void View::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The phone has no double clicks: a second quick press is a press like any other.
    mousePressEvent(event);
}

} // namespace ui
