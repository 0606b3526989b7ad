/*
 * Keeps one shared notice presenter. setNoticeText builds a BONoticeTextView with the current
 * style and centre, adds it to the master view (at the window's Notice level when that view is a
 * window), records it and starts its show. Recording a new view tells every live older one to hide
 * at once. Each view reports through the delegate interface when its fade ends, and the bar then
 * drops, detaches and deletes it. Views are held by QPointer, so views destroyed elsewhere read as
 * null and are skipped or pruned.
 */
#include "BONoticeBar.h"

#include "platform/Singletons.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "platform/ui/ProgressHUD.h"
#include "shell/categories/ViewGeometry.h"
#include "shell/notice/BONoticeTextView.h"

BONoticeBar *BONoticeBar::defaultBar()
{
    return SingletonHolder<BONoticeBar>::instance();
}

BONoticeBar::BONoticeBar()
    : m_masterView(ui::Window::keyWindow())
{
    // Without a key window at construction, the centre stays at QPointF's default (0, 0) until
    // setCenterPoint is called.
    if (m_masterView)
        m_centerPoint = QPointF(ViewGeometry::innerCenter(m_masterView).x(), ViewGeometry::height(m_masterView) - 100);
}

BONoticeBar::~BONoticeBar()
{
    // Clears each live view's delegate, so a fade that ends after the bar is destroyed does not
    // call back into it.
    for (const QPointer<BONoticeTextView> &view : std::as_const(m_noticeTextViews))
        if (view)
            view->setDelegate(nullptr);
}

QList<BONoticeTextView *> BONoticeBar::noticeTextViews() const
{
    QList<BONoticeTextView *> views;
    for (const QPointer<BONoticeTextView> &view : m_noticeTextViews)
        if (view)
            views << view.data();
    return views;
}

void BONoticeBar::setNoticeText(const QString &text)
{
    m_noticeText = text;
    if (text.isEmpty())
        return;
    if (!m_masterView) {
        qWarning("BONoticeBar: no window for the notice \"%s\"", qPrintable(text));
        return;
    }
    auto *view = new BONoticeTextView(text, m_style, m_centerPoint);
    view->setDelegate(this);
    if (auto *window = qobject_cast<ui::Window *>(m_masterView.data()))
        window->addSubview(view, ui::Window::Level::Notice);
    else
        m_masterView->addSubview(view);
    noticeTextViewsAppendOneView(view);
    view->noticeTextBarShow();
}

void BONoticeBar::noticeTextViewsAppendOneView(BONoticeTextView *view)
{
    for (BONoticeTextView *older : noticeTextViews())
        older->setShouldHideImmediately(true);
    m_noticeTextViews.removeAll(nullptr);
    m_noticeTextViews.append(view);
}

void BONoticeBar::noticeTextViewHideActionComplete(BONoticeTextView *view)
{
    m_noticeTextViews.removeAll(view);
    view->removeFromSuperview();
    view->deleteLater();
}
