#pragma once

#include "shell/notice/BONoticeTextViewDelegate.h"

#include <QList>
#include <QPointF>
#include <QPointer>
#include <QString>

namespace ui {
class View;
}
class BONoticeTextView;

// The shared notice bar: short messages near the bottom of the application window. Each
// message is a notice that fades 3.0 s after it appeared; a newer notice makes the older
// ones fade at once. Every notice rests at the same centre, the newest on top.
class BONoticeBar : public BONoticeTextViewDelegate
{
public:
    static BONoticeBar *defaultBar();

    // Takes the key window (fixed from then on) and the default centre: the window's
    // horizontal middle, 100 points above its bottom.
    BONoticeBar();
    ~BONoticeBar() override;

    QString noticeText() const { return m_noticeText; }
    // Shows a notice; an empty text shows nothing (but is still kept as the last text).
    void setNoticeText(const QString &text);
    qint64 style() const { return m_style; }
    void setStyle(qint64 style) { m_style = style; }
    QPointF centerPoint() const { return m_centerPoint; }
    void setCenterPoint(const QPointF &point) { m_centerPoint = point; }
    QList<BONoticeTextView *> noticeTextViews() const;
    ui::View *masterView() const { return m_masterView; }
    void setMasterView(ui::View *view) { m_masterView = view; }

    void noticeTextViewsAppendOneView(BONoticeTextView *view);
    void noticeTextViewHideActionComplete(BONoticeTextView *view) override;

private:
    QString m_noticeText;
    qint64 m_style = 0;
    QList<QPointer<BONoticeTextView>> m_noticeTextViews;
    QPointer<ui::View> m_masterView;
    QPointF m_centerPoint;
};
