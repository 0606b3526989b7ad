#pragma once

#include "platform/ui/Control.h"

#include <QList>
#include <QObject>
#include <QPointer>

// A dimmed overlay over the whole window that shows guide views one after another; each
// tap replaces the guide shown by the next, and the overlay goes when none is left. The
// overlay owns the guide views given to it and deletes each once it is done with it.
class BOCoverlayingGuideView : public ui::Control
{
    Q_OBJECT
public:
    // Members that are not views are ignored.
    explicit BOCoverlayingGuideView(const QList<QObject *> &guideViews);
    ~BOCoverlayingGuideView() override;

    void appendGuideViews(const QList<QObject *> &guideViews);
    qsizetype remainingGuideCount() const { return m_guideViews.size(); }

    void show();
    void hide();
    void clearSubviews();

    // The tap.
    void coverlayingGuideViewTap();

private:
    // Shows the next guide view; false when there is none.
    bool showNext();
    void dropPendingViews();

    QList<QPointer<ui::View>> m_guideViews;
};
