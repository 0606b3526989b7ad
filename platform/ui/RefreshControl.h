#pragma once

#include "platform/ui/Control.h"

#include <QHash>

namespace ui {

class ActivityIndicatorView;
class Label;
class ScrollView;

// Pull-to-refresh header over the top of a scroll view's content: pulled down far enough
// and released, it starts refreshing (it stays in view and sends its ValueChanged action)
// until endRefreshing. Its states carry the phone library's numbers.
class RefreshControl : public Control
{
    Q_OBJECT
public:
    enum State { Idle = 1, Pulling = 2, Refreshing = 3 };
    static constexpr double headerHeight = 60;

    RefreshControl();

    State refreshState() const { return m_state; }
    bool isRefreshing() const { return m_state == Refreshing; }
    // The text shown in a state.
    void setTitle(const QString &title, State state);
    QString title(State state) const { return m_titles.value(state); }
    void beginRefreshing();
    void endRefreshing();

    // Called by the scroll view that holds it.
    void attach(ScrollView *scrollView);
    void scrollViewDidScroll();
    void scrollViewWillEndDragging();

protected:
    void layoutSubviews() override;

private:
    void setState(State state);

    ScrollView *m_scrollView = nullptr;
    State m_state = Idle;
    QHash<int, QString> m_titles;
    Label *m_label = nullptr;
    ActivityIndicatorView *m_spinner = nullptr;
};

} // namespace ui
