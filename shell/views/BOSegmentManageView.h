#pragma once

#include "shell/views/BOSegmentedViewDelegate.h"

#include "platform/ui/View.h"

class BOSegmentedView;
class BOSegmentManageViewDelegate;

namespace ui {
class ScrollView;
}

// A segmented view on top of a horizontally paged area with one page per segment; a tap
// on a segment shows its page.
class BOSegmentManageView : public ui::View, public BOSegmentedViewDelegate
{
    Q_OBJECT
public:
    // Pages missing from `containViews` are clear views.
    BOSegmentManageView(BOSegmentedView *segmentedView, const QList<ui::View *> &containViews,
                        const QSizeF &superviewSize, bool isScrollToSwitchView);

    BOSegmentedView *segmentedView() const { return m_segmentedView; }
    ui::ScrollView *scrollView() const { return m_scrollView; }
    bool isScrollToSwitchView() const { return m_isScrollToSwitchView; }
    quint64 indexOfShowedView() const { return m_indexOfShowedView; }
    // Stores the index and shows that page without animation.
    void setIndexOfShowedView(quint64 index);
    BOSegmentManageViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(BOSegmentManageViewDelegate *delegate) { m_delegate = delegate; }

    void setContainedView(ui::View *view, quint64 atIndex);
    // Selects the segment and scrolls to its page; indexOfShowedView stays.
    void showContainedViewAtIndex(quint64 index, bool animated);
    // The page at indexOfShowedView, or nullptr.
    ui::View *showedView() const;

    void segmentedView(BOSegmentedView *segmentedView, quint64 valueChanged) override;

private:
    QRectF pageFrame(quint64 index) const;

    BOSegmentedView *m_segmentedView = nullptr;
    ui::ScrollView *m_scrollView = nullptr;
    bool m_isScrollToSwitchView = false;
    quint64 m_indexOfShowedView = 0;
    BOSegmentManageViewDelegate *m_delegate = nullptr;
};
