/*
 * Declares the root tab controller's layout and animation constants, its build steps, its tap
 * handlers and the views it keeps. It is the delegate of the introduction screen and of the alert
 * it shows. Callers can read its views and state through the getters, but can change them only
 * through the setters and tap handlers.
 */
#pragma once

#include "platform/ui/AlertViewDelegate.h"
#include "platform/ui/EdgeInsets.h"
#include "platform/ui/Image.h"
#include "platform/ui/TabBarController.h"
#include "shell/tabbar/QZVAppProfileScreen.h"
#include "shell/tabbar/QZVAppProfileViewControllerDelegate.h"
#include "shell/tabbar/QZVTabBarItemIndex.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointer>

namespace ui {
class Button;
class Control;
class ImageView;
class Label;
class View;
}

// The root screen: four tabs (main page, ranking, discover, Me) under a bar of its own with
// a round plus button in the middle. The plus button opens a sheet of five quick-add cards
// that rise from the bottom; three open a record editor, two show a notice. The first launch
// cancels every scheduled local notification and lays the introduction pages over all.
class BaseTabBarController : public ui::TabBarController,
                             public QZVAppProfileViewControllerDelegate,
                             public ui::AlertViewDelegate
{
    Q_OBJECT
public:
    // The plus control's width and the gap left for it between the second and third tab items.
    static constexpr double plusWidth = 60.0;
    // Length of each open and close animation, and the delay before a tapped card's editor opens.
    static constexpr double animationDuration = 0.4;
    static constexpr double cardHeight = 66.0;
    // Vertical step between resting cards; it is less than cardHeight, so neighbouring cards
    // overlap by 20.
    static constexpr double cardSpacing = 46.0;
    // How far above its resting place a card rises before it settles.
    static constexpr double cardOvershoot = 20.0;

    BaseTabBarController();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

    void localDataInitialize();
    void subviewsLoad();
    void launchTimeInfoCheck();
    void appProfileViewLoad();
    void customTabBarLoad();
    void buttonSheetLoad();
    ui::Button *buttonItemCreateWithSize(const QSizeF &size, const ui::Image &backgroundImage,
                                         const ui::Image &backgroundImageH, const ui::EdgeInsets &backgroundImageEdgeInsets,
                                         const ui::Image &titleIconImage, const QString &titleText,
                                         const QFont &titleTextFont, const QColor &titleTextColor,
                                         double titleLayoutHeightFromTop);

    // Selects the tab, then moves the highlight when the selection took.
    void setSelectedIndex(qint64 index);
    unsigned selectedItemIndex() const { return m_selectedItemIndex; }
    void setSelectedItemIndex(unsigned index);
    bool isPlusViewExpanded() const { return m_isPlusViewExpanded; }
    void setIsPlusViewExpanded(bool expanded);
    // 1 while the bar is shown; it changes only when a TabBarStatus move finishes.
    qint64 tabBarStatus() const { return m_tabBarStatus; }
    // True while an open or close animation runs; tab and plus taps are ignored while it is set.
    bool animationLock() const { return m_animationLock; }
    bool isAppProfileVisible() const { return m_isAppProfileVisible; }
    QZVAppProfileScreen *appProfileScreen() const { return m_appProfileScreen; }

    void tabBarItemTap(ui::Control *item);
    void plusViewTap(ui::Control *plus);
    void sheetBgViewTap(ui::Control *background);
    void sheetButtonItemTap(ui::Button *card);
    void selectOneSheetItemWithIndex(const QString &index);
    void screenLock();
    void screenUnlock();
    void expandAnimation();
    void shrinkAnimation();
    void buttonSheetShow();
    void buttonSheetHide();
    void plusViewShrink();
    ui::ImageView *tabBarDotIconViewForViewController(ui::ViewController *controller);
    ui::ImageView *tabBarDotIconViewWithTabBarItemIndex(unsigned index);
    // 0 slides the tab bar below the view; any other value brings it back. Equal values do
    // nothing.
    void TabBarStatus(qint64 status);

    void appProfileViewControllerExperienceButtonTap(QZVAppProfileScreen *screen) override;

    const QList<ui::Control *> &customTabBarItems() const { return m_customTabBarItems; }
    const QList<ui::ImageView *> &customTabBarItemIcons() const { return m_customTabBarItemIcons; }
    const QList<ui::Label *> &customTabBarItemLabels() const { return m_customTabBarItemLabels; }
    const QList<ui::ImageView *> &customTabBarItemNewMarkDots() const { return m_customTabBarItemNewMarkDots; }
    ui::Control *plusControl() const { return m_plusControl; }
    ui::View *orangePan() const { return m_orangePan; }
    ui::View *plusIcon() const { return m_plusIcon; }
    ui::View *whiteCircle() const { return m_whiteCircle; }
    ui::View *buttonSheetView() const { return m_buttonSheetView; }
    ui::Control *buttonSheetBgView() const { return m_buttonSheetBgView; }
    const QList<ui::Button *> &buttonItems() const { return m_buttonItems; }

    // Resting top of card i in the open sheet of height `sheetHeight`.
    static double cardRestingTop(qint64 index, qint64 count, double sheetHeight);

private:
    void keepSheetOverTabs();
    void animateCard(ui::Button *card, const QList<double> &centreYs, const QList<double> &keyTimes, double duration);

    // These four lists are parallel and are indexed by tab position.
    QList<ui::Control *> m_customTabBarItems;
    QList<ui::ImageView *> m_customTabBarItemIcons;
    QList<ui::Label *> m_customTabBarItemLabels;
    QList<ui::ImageView *> m_customTabBarItemNewMarkDots;
    // Index of the highlighted custom item; it is seeded to 2 so that the first selection of 0
    // applies.
    unsigned m_selectedItemIndex = 0;
    ui::View *m_orangePan = nullptr;
    ui::View *m_plusIcon = nullptr;
    ui::View *m_whiteCircle = nullptr;
    ui::Control *m_plusControl = nullptr;
    bool m_isPlusViewExpanded = false;
    // Null until buttonSheetLoad has run; the show, hide and selection paths build the sheet on
    // demand.
    ui::View *m_buttonSheetView = nullptr;
    ui::Control *m_buttonSheetBgView = nullptr;
    // Cards in sheetItems order; a card's position is the sheet item it stands for.
    QList<ui::Button *> m_buttonItems;
    qint64 m_tabBarStatus = 1;
    bool m_animationLock = false;
    bool m_isAppProfileVisible = false;
    // Becomes null once the introduction screen is destroyed.
    QPointer<QZVAppProfileScreen> m_appProfileScreen;
};
