/*
 * A dimmed full-window overlay that shows queued guide views one at a time. Views are queued as
 * weak pointers. show puts the first surviving view on the overlay and attaches the overlay to the
 * key window. Each tap clears the current view and shows the next, and the overlay is removed once
 * the queue is empty. Views still waiting in the queue are deleted on hide or destruction, unless
 * they were placed elsewhere.
 */
#include "BOCoverlayingGuideView.h"

#include "platform/ui/Window.h"

#include <QDebug>

BOCoverlayingGuideView::BOCoverlayingGuideView(const QList<QObject *> &guideViews)
{
    const ui::Window *window = ui::Window::keyWindow();
    // Without a key window the screen bounds size the overlay; the autoresizing mask then lets it
    // follow its superview.
    const QSizeF size = window ? window->bounds().size() : ui::Window::screenBounds().size();
    setFrame(QRectF(QPointF(0, 0), size));
    setBackgroundColor(QColor(0, 0, 0, 128));
    addTarget(ui::TouchUpInside, [this] { coverlayingGuideViewTap(); }, this);
    setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
    setHidden(true);
    appendGuideViews(guideViews);
}

BOCoverlayingGuideView::~BOCoverlayingGuideView()
{
    dropPendingViews();
}

void BOCoverlayingGuideView::dropPendingViews()
{
    for (const QPointer<ui::View> &view : std::as_const(m_guideViews)) {
        // Only views without a superview are deleted, so a queued view that someone else has
        // placed stays with them.
        if (view && !view->superview())
            view->deleteLater();
    }
    m_guideViews.clear();
}

void BOCoverlayingGuideView::appendGuideViews(const QList<QObject *> &guideViews)
{
    for (QObject *member : guideViews) {
        if (auto *view = qobject_cast<ui::View *>(member))
            m_guideViews << view;
    }
}

bool BOCoverlayingGuideView::showNext()
{
    while (!m_guideViews.isEmpty()) {
        QPointer<ui::View> next = m_guideViews.takeFirst();
        if (!next)
            continue; // deleted by its owner meanwhile
        addSubview(next);
        setHidden(false);
        return true;
    }
    return false;
}

void BOCoverlayingGuideView::show()
{
    if (!showNext()) {
        removeFromSuperview();
        return;
    }
    if (!superview()) {
        if (ui::Window *window = ui::Window::keyWindow())
            window->addSubview(this, ui::Window::Level::Cover);
    }
}

void BOCoverlayingGuideView::clearSubviews()
{
    // The loop walks a copy because removeFromSuperview changes the list of subviews while it is
    // being walked.
    for (ui::View *view : QList<ui::View *>(subviews())) {
        view->removeFromSuperview();
        view->deleteLater();
    }
}

void BOCoverlayingGuideView::coverlayingGuideViewTap()
{
    qDebug().noquote() << "coverlayingGuideViewTap";
    clearSubviews();
    if (!showNext())
        removeFromSuperview();
}

void BOCoverlayingGuideView::hide()
{
    dropPendingViews();
    removeFromSuperview();
}
