#pragma once

#include <QtGlobal>

class QZVSegmentView;

// Hears taps on a segment view. (The two methods share their first keyword, so each name
// carries the next one.)
class QZVSegmentViewDelegate
{
public:
    virtual ~QZVSegmentViewDelegate() = default;

    // A tap selected another segment.
    virtual void segmentedViewValueChanged(QZVSegmentView *segmentedView, quint64 index)
    {
        Q_UNUSED(segmentedView);
        Q_UNUSED(index);
    }
    // The selected segment was tapped again (only when the view reports such taps).
    virtual void segmentedViewSelectedCurrentSegment(QZVSegmentView *segmentedView, quint64 index)
    {
        Q_UNUSED(segmentedView);
        Q_UNUSED(index);
    }
};
