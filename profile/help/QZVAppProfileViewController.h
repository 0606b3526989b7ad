#pragma once

#include "platform/ui/ScrollViewDelegate.h"
#include "shell/tabbar/QZVAppProfileScreen.h"

#include <QList>
#include <QStringList>

namespace ui {
class Button;
class Label;
class PageControl;
class ScrollView;
class View;
}

// The introduction: four horizontally paged pictures with a title and a text each (the last
// with a text and the button that ends it). Laid over the tabs at the first launch with the
// tab bar as its delegate, or pushed from help without one.
class QZVAppProfileViewController : public QZVAppProfileScreen, public ui::ScrollViewDelegate
{
    Q_OBJECT
public:
    QZVAppProfileViewController() = default;

    void viewWillAppear(bool animated) override;
    void scrollViewDidEndDecelerating(ui::ScrollView *scrollView) override;

    const QStringList &imageNames() const { return m_imageNames; }
    const QStringList &infoTitles() const { return m_infoTitles; }
    const QStringList &infoDetails() const { return m_infoDetails; }
    ui::PageControl *pageControl() const { return m_pageControl; }
    ui::ScrollView *scrollView() const { return m_scrollView; }
    // The pages built so far: the first when the screen loads, the others after the window's
    // first frame.
    const QList<ui::View *> &pages() const { return m_pages; }
    // Each page's title (null on the last page), text and, on the last page, button.
    ui::Label *titleLabel(qsizetype page) const { return m_titleLabels.value(page); }
    ui::Label *detailLabel(qsizetype page) const { return m_detailLabels.value(page); }
    ui::Button *experienceButton() const { return m_experienceButton; }

protected:
    void viewDidLoad() override;

private:
    void localDataInitialize();
    void navigationBarItemsLoad();
    void subviewsLoad();
    void pageLoad(qsizetype index, double pageIndicatorTop);

    QStringList m_imageNames;
    QStringList m_infoTitles;
    QStringList m_infoDetails;
    ui::ScrollView *m_scrollView = nullptr;
    ui::PageControl *m_pageControl = nullptr;
    QList<ui::View *> m_pages;
    QList<ui::Label *> m_titleLabels;
    QList<ui::Label *> m_detailLabels;
    ui::Button *m_experienceButton = nullptr;
};
