/*
 * Callback interface BOSegmentedView calls from itemTap; the empty default lets implementers
 * ignore it.
 */
#pragma once

#include <QtGlobal>

class BOSegmentedView;

// Hears segment changes made by taps.
class BOSegmentedViewDelegate
{
public:
    virtual ~BOSegmentedViewDelegate() = default;

    virtual void segmentedView(BOSegmentedView *segmentedView, quint64 valueChanged)
    {
        Q_UNUSED(segmentedView);
        Q_UNUSED(valueChanged);
    }
};
