#pragma once

#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/View.h"

#include <QList>

#include <memory>

namespace ui {
class Control;
class PageControl;
class ScrollView;
}
class QZVSportTypeInfo;
class QZVSportTypePadDelegate;

// Every sport kind as an icon with its name, twelve to a page (four across, three down),
// paged sideways with page dots below; a tap reports the kind. It keeps no selection.
class QZVSportTypePad : public ui::View, public ui::ScrollViewDelegate
{
    Q_OBJECT
public:
    static constexpr double itemWidth = 80;
    static constexpr double itemHeight = 60;
    static constexpr qint64 columns = 4;
    static constexpr qint64 rows = 3;
    static constexpr qint64 itemsPerPage = columns * rows;

    QZVSportTypePad();

    QZVSportTypePadDelegate *delegate() const { return m_delegate; }
    void setDelegate(QZVSportTypePadDelegate *delegate) { m_delegate = delegate; }
    const QList<std::shared_ptr<QZVSportTypeInfo>> &sportTypeInfos() const { return m_sportTypeInfos; }
    const QList<ui::Control *> &sportControls() const { return m_sportControls; }
    ui::ScrollView *scrollView() const { return m_scrollView; }
    ui::PageControl *pageControl() const { return m_pageControl; }

    void sportControlTap(ui::Control *control);
    void scrollViewDidEndDecelerating(ui::ScrollView *scrollView) override;

private:
    void sportPadLoad();
    ui::Control *sportIconCreate(const QZVSportTypeInfo &sport);
    void sportNamesAlign();

    QZVSportTypePadDelegate *m_delegate = nullptr;
    QList<std::shared_ptr<QZVSportTypeInfo>> m_sportTypeInfos;
    QList<ui::Control *> m_sportControls;
    ui::ScrollView *m_scrollView = nullptr;
    ui::PageControl *m_pageControl = nullptr;
};
