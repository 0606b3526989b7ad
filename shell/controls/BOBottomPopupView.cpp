/*
 * Builds the popup from a tint control that fills it and a clipping base view that holds the
 * panels, only one of which is visible and gives the base its size. A show sizes the popup to its
 * superview, puts the base's top at the popup's height, then animates the tint to full alpha while
 * moving the base's bottom to that height. A hide animates back to the starting positions and then
 * hides the popup. m_animationLock is set when either move starts and cleared only in its
 * completion, and the delegate hears before a show and after a hide.
 */
#include "BOBottomPopupView.h"

#include "platform/ui/Animation.h"
#include "platform/ui/Control.h"
#include "platform/ui/TouchBlock.h"
#include "shell/categories/Hex.h"
#include "shell/categories/ViewGeometry.h"
#include "shell/controls/BOBottomPopupViewDelegate.h"

namespace {

// The console line of the shared helpers' rectangle dump: "title:(x, y: w, h)".
void rectangleShow(const QRectF &rect, const char *title)
{
    qDebug("%s:(%.2f, %.2f: %.2f, %.2f)", title, rect.x(), rect.y(), rect.width(), rect.height());
}

} // namespace

BOBottomPopupView::BOBottomPopupView(const QList<QObject *> &customViews)
{
    setBackgroundColor(QColor());
    m_tintBackground = new ui::Control;
    // The tap goes through tapOnSpace so that m_isToHideWhenTapOutSide is checked on each tap.
    m_tintBackground->addTarget(ui::TouchUpInside, [this] { tapOnSpace(); }, this);
    // Alpha starts at 0 so that the first show fades the tint in from nothing.
    m_tintBackground->setAlpha(0);
    addSubview(m_tintBackground);

    m_customBaseView = new ui::View;
    m_customBaseView->setBackgroundColor(QColor());
    m_customBaseView->setClipsToBounds(true);
    addSubview(m_customBaseView);

    for (QObject *object : customViews) {
        auto *view = qobject_cast<ui::View *>(object);
        if (!view)
            continue;
        // Each panel leaves its former superview and sits at the base's origin, so only the base's
        // frame decides where the panel shows.
        view->removeFromSuperview();
        ViewGeometry::setOrigin(view, QPointF(0, 0));
        m_customViews.append(view);
        m_customBaseView->addSubview(view);
        rectangleShow(view->frame(), "view.frame");
    }
    m_isToHideWhenTapOutSide = true;
    setBackgroundTintColor(Hex::colorWithHex(0, 0.4f));
    // With no views among the objects, no panel is chosen and the current one stays null.
    if (!m_customViews.isEmpty())
        setCurrentVisibleCustomView(m_customViews.constLast());
    m_animationLock = false;
    setHidden(true);
}

QList<ui::View *> BOBottomPopupView::customViews() const
{
    QList<ui::View *> views;
    // Destroyed panels turn into null QPointers and are skipped, so the list holds only live
    // views.
    for (const QPointer<ui::View> &view : m_customViews)
        if (view)
            views << view.data();
    return views;
}

void BOBottomPopupView::setCustomViews(const QList<ui::View *> &views)
{
    m_customViews.clear();
    for (ui::View *view : views)
        m_customViews.append(view);
}

void BOBottomPopupView::setBackgroundColor(const QColor &color)
{
    // The dimming comes from the tint background only.
    Q_UNUSED(color);
    ui::View::setBackgroundColor(QColor(Qt::transparent));
}

void BOBottomPopupView::setBackgroundTintColor(const QColor &color)
{
    m_backgroundTintColor = color;
    m_tintBackground->setBackgroundColor(color);
}

void BOBottomPopupView::setCurrentVisibleCustomView(ui::View *view)
{
    // Panels are hidden before the checks below, so nullptr hides every panel, and a view that is
    // not a panel also hides them all while leaving the base and the current view unchanged.
    for (ui::View *panel : customViews())
        panel->setHidden(panel != view);
    if (!view) {
        m_customBaseView->setFrame(QRectF());
        m_currentVisibleCustomView = nullptr;
        return;
    }
    if (!customViews().contains(view))
        return;
    m_customBaseView->bringSubviewToFront(view);
    ViewGeometry::setSize(m_customBaseView, ViewGeometry::size(view));
    m_customBaseView->setCenter(ViewGeometry::innerCenter(this));
    ViewGeometry::setBottom(this, ViewGeometry::height(this));
    m_currentVisibleCustomView = view;
}

void BOBottomPopupView::bottomPopupViewShowAnimated()
{
    // Nothing happens while a move runs, when the popup is already shown, or when it has no
    // superview to cover.
    if (m_animationLock || !hidden() || !superview())
        return;
    m_animationLock = true;
    setHidden(false);
    superview()->bringSubviewToFront(this);
    // The popup is sized to its superview so that the tint covers all of it.
    ViewGeometry::setSize(this, ViewGeometry::size(superview()));
    m_tintBackground->setFrame(bounds());
    m_customBaseView->setCenter(ViewGeometry::innerCenter(this));
    ViewGeometry::setTop(m_customBaseView, ViewGeometry::height(this));
    rectangleShow(m_customBaseView->frame(), "customBaseView.frame");
    bottomPopupViewWillShow();
    // The completion only clears the lock if the popup still exists after 0.25 s; the TouchBlock
    // token lives as long as the completion closure does.
    QPointer<BOBottomPopupView> self(this);
    ui::Animation::animate(
        animationDuration,
        [this] {
            m_tintBackground->setAlpha(1.0);
            ViewGeometry::setBottom(m_customBaseView, ViewGeometry::height(this));
        },
        [self, block = ui::TouchBlock::hold()](bool) {
            if (self)
                self->m_animationLock = false;
        });
}

void BOBottomPopupView::bottomPopupViewHide(bool animated)
{
    // These guards mirror the show: a hide that arrives during a move, or when the popup is
    // already hidden, is dropped.
    if (m_animationLock || hidden() || !superview())
        return;
    m_animationLock = true;
    // These are the same positions a show starts from, so the next show begins where this hide
    // ended.
    auto endState = [this] {
        m_tintBackground->setAlpha(0);
        ViewGeometry::setTop(m_customBaseView, ViewGeometry::height(this));
    };
    auto finish = [this] {
        setHidden(true);
        // The lock is released before the delegate is told, so the delegate can show the popup
        // again from its callback.
        m_animationLock = false;
        bottomPopupViewDidHidden();
    };
    // Without animation, the popup is hidden and the delegate has been told before this call
    // returns.
    if (!animated) {
        endState();
        finish();
        return;
    }
    QPointer<BOBottomPopupView> self(this);
    ui::Animation::animate(animationDuration, endState, [self, finish, block = ui::TouchBlock::hold()](bool) {
        if (self)
            finish();
    });
}

void BOBottomPopupView::bottomPopupViewSwitchVisibleState()
{
    // Each branch keeps its own guards, so during a move neither branch does anything.
    if (hidden())
        bottomPopupViewShowAnimated();
    else
        bottomPopupViewHide(true);
}

void BOBottomPopupView::tapOnSpace()
{
    if (!hidden() && m_isToHideWhenTapOutSide)
        bottomPopupViewHide(true);
}

void BOBottomPopupView::bottomPopupViewWillShow()
{
    if (m_delegate)
        m_delegate->bottomPopupViewWillShow(this);
}

void BOBottomPopupView::bottomPopupViewDidHidden()
{
    if (m_delegate)
        m_delegate->bottomPopupViewDidHidden(this);
}
