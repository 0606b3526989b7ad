/*
 * Callback interface that BOSegmentManageView calls after a segment tap; the empty default lets
 * implementers ignore it.
 */
#pragma once

#include <QtGlobal>

class BOSegmentManageView;

namespace ui {
class View;
}

// Hears a segment tap show a page.
class BOSegmentManageViewDelegate
{
public:
    virtual ~BOSegmentManageViewDelegate() = default;

    virtual void segmentManageView(BOSegmentManageView *manageView, ui::View *didShowView, quint64 indexOfView)
    {
        Q_UNUSED(manageView);
        Q_UNUSED(didShowView);
        Q_UNUSED(indexOfView);
    }
};
