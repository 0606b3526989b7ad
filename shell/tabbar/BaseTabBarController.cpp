/*
 * Builds and drives the root tab screen. It lays out a custom tab bar over the platform bar, a
 * plus button whose disc, cross and ring animate, and a sheet of quick-add cards built lazily
 * below the tab bar. Tab taps go through setSelectedIndex, which moves the custom highlight. Plus
 * taps toggle m_isPlusViewExpanded, which runs one animation at a time under m_animationLock. A
 * card tap closes the sheet, locks the screen and, after one animation's duration, opens the
 * matching editor. At first launch the introduction overlay holds back the first tab's screen
 * until that overlay has drawn.
 */
#include "BaseTabBarController.h"

#include "platform/AppFonts.h"
#include "platform/Localization.h"
#include "platform/Scheduler.h"
#include "platform/UserDefaults.h"
#include "platform/app/Application.h"
#include "platform/ui/AfterFirstFrame.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TouchBlock.h"
#include "shell/ShellFonts.h"
#include "shell/base/BaseNavigationController.h"
#include "shell/categories/Hex.h"
#include "shell/notice/BONoticeBar.h"
#include "shell/tabbar/QZVAppProfileScreen.h"
#include "shell/tabbar/ShellScreens.h"
#include "store/datacenter/QZVDataCenter.h"
#include "store/helpers/BOAssistor.h"

#include <QPointer>

#include <cmath>
#include <limits>

namespace {

// UserDefaults key for the first-launch mark; an absent key reads as false, which means first
// launch.
const QString firstTimeLaunchedMarkKey = QStringLiteral("firstTimeLaunchedMark");
constexpr double itemTitleFontSize = 10.0;

// Each look's image name plus a trailing 'H' names its highlighted variant.
struct TabItemLook {
    const char *title;
    const char *image;
};
// Entries are in tab order. The position of each entry is also the index of the view controller it
// selects.
const TabItemLook tabItems[] = {
    {"homepage", "common_tabBarMainPage"},
    {"running_action_rank", "common_tabBarRanking"},
    {"finder", "common_tabBarDiscover"},
    {"mine", "common_tabBarMe"},
};

// The card image name plus 'H' is the pressed background; the icon sits on the card beside the
// title.
struct SheetItemLook {
    const char *title;
    const char *icon;
    const char *card;
};
// A card's position here is cast to QZVSheetItem in selectOneSheetItemWithIndex, so this order
// decides which editor each card opens.
const SheetItemLook sheetItems[] = {
    {"add_heartrate", "common_btnSheetBtnIconHeartRate", "common_btnSheetCardRed"},
    {"add_weight", "common_btnSheetBtnIconWeight", "common_btnSheetCardPink"},
    {"add_picture", "common_btnSheetBtnIconFeeling", "common_btnSheetCardPurple"},
    {"add_gps", "common_btnSheetBtnIconGPS", "common_btnSheetCardBlue"},
    {"add_sport", "common_btnSheetBtnIconSport", "common_btnSheetCardGreen"},
};

ui::Image image(const QString &name)
{
    return ui::Image::named(name);
}

// An empty `highlighted` name gives the view no highlighted image.
ui::ImageView *imageView(const QString &name, const QString &highlighted = QString())
{
    return new ui::ImageView(image(name), highlighted.isEmpty() ? ui::Image() : image(highlighted));
}

} // namespace

// Slot order matches tabItems, because a custom item's index is used directly as the tab's index.
BaseTabBarController::BaseTabBarController()
{
    QList<ui::ViewController *> tabs;
    for (ShellScreens::Slot slot : {ShellScreens::Slot::MainPage, ShellScreens::Slot::Ranking,
                                    ShellScreens::Slot::Discover, ShellScreens::Slot::Me})
        tabs << new BaseNavigationController(ShellScreens::create(slot));
    setViewControllers(tabs);
}

void BaseTabBarController::viewDidLoad()
{
    ui::TabBarController::viewDidLoad();
    // This must run before the check below, because launchTimeInfoCheck sets
    // m_isAppProfileVisible.
    localDataInitialize();
    subviewsLoad();
    if (m_isAppProfileVisible) {
        // The introduction covers the tabs at a first launch: the first tab's screen is
        // built, and appears, once the introduction's first frame is on the screen.
        setSelectedTabHeld(true);
        ui::AfterFirstFrame::runAfterLaunchFrame(this, [this] { setSelectedTabHeld(false); });
    }
}

void BaseTabBarController::viewWillAppear(bool animated)
{
    ui::TabBarController::viewWillAppear(animated);
    keepSheetOverTabs();
    // One introduction at a time: the tabs may appear again (after a modal screen) while
    // the first one still covers them.
    if (m_isAppProfileVisible && !m_appProfileScreen)
        appProfileViewLoad();
}

void BaseTabBarController::viewDidLayoutSubviews()
{
    ui::TabBarController::viewDidLayoutSubviews();
    keepSheetOverTabs();
}

void BaseTabBarController::keepSheetOverTabs()
{
    // The selected tab's screen goes just below the platform tab bar as it is shown; the
    // sheet belongs between the two.
    if (m_buttonSheetView)
        view()->insertSubviewBelowSubview(m_buttonSheetView, tabBar());
}

void BaseTabBarController::localDataInitialize()
{
    // 1 means the tab bar is shown at the bottom; TabBarStatus(0) slides it below the view.
    m_tabBarStatus = 1;
    m_animationLock = false;
    m_isPlusViewExpanded = false;
    launchTimeInfoCheck();
}

void BaseTabBarController::subviewsLoad()
{
    customTabBarLoad();
    // The plus button's sheet stays hidden until a tap: it is built after the first frame,
    // or by the first use that comes before.
    ui::AfterFirstFrame::runAfterLaunchFrame(this, [this] { buttonSheetLoad(); });
}

// The mark is written and synchronized on the first launch only. The introduction shows exactly
// when the mark was absent at this check.
void BaseTabBarController::launchTimeInfoCheck()
{
    UserDefaults &defaults = UserDefaults::standard();
    const bool launchedBefore = defaults.boolForKey(firstTimeLaunchedMarkKey);
    if (!launchedBefore) {
        Application::sharedApplication()->cancelAllLocalNotifications();
        defaults.setBool(true, firstTimeLaunchedMarkKey);
        defaults.synchronize();
    }
    m_isAppProfileVisible = !launchedBefore;
}

// The introduction is a child screen covering the full bounds. m_appProfileScreen becomes null
// once it is destroyed.
void BaseTabBarController::appProfileViewLoad()
{
    QZVAppProfileScreen *profile = ShellScreens::createAppProfile();
    profile->setDelegate(this);
    addChildViewController(profile);
    profile->view()->setFrame(view()->bounds());
    view()->addSubview(profile->view());
    m_appProfileScreen = profile;
}

// The flag is cleared so that viewWillAppear does not build the introduction again.
void BaseTabBarController::appProfileViewControllerExperienceButtonTap(QZVAppProfileScreen *screen)
{
    setSelectedTabHeld(false);
    screen->destroyAnimated(true);
    m_isAppProfileVisible = false;
}

// Splits the bar's width among the four items and leaves a plusWidth gap in the middle for the
// plus button, which sits at the bar's centre.
void BaseTabBarController::customTabBarLoad()
{
    ui::TabBar *platformBar = tabBar();
    const QRectF bounds = platformBar->bounds();
    const double W = bounds.width();
    const double H = bounds.height();

    auto *barView = new ui::View(bounds);
    barView->setBackgroundColor(Qt::white);
    barView->setClipsToBounds(true);
    platformBar->addSubview(barView);

    const qint64 count = std::size(tabItems);
    const double w = (W - plusWidth) / double(count);
    for (qint64 i = 0; i < count; ++i) {
        // The second half of the items is shifted right by the gap. For example, with W 375 and
        // plusWidth 60, w is 78.75, and the items sit at x 0, 78.75, 217.5 and 296.25.
        const double x = w * double(i) + (i >= count / 2 ? plusWidth : 0.0);
        auto *item = new ui::Control(QRectF(x, bounds.y(), w, H));
        // Tabs switch on touch-down, not on release.
        item->addTarget(ui::TouchDown, [this, item] { tabBarItemTap(item); }, this);
        barView->addSubview(item);

        const QString imageName = QString::fromLatin1(tabItems[i].image);
        ui::ImageView *icon = imageView(imageName, imageName + QLatin1Char('H'));
        icon->setCenter(QPointF(w / 2, H / 2));
        item->addSubview(icon);

        auto *title = new ui::Label;
        title->setFont(ui::Font::fontWithName(QString::fromLatin1(AppFonts::arialFamily), itemTitleFontSize));
        title->setTextColor(Hex::colorWithHex(0x999999));
        title->setHighlightedTextColor(Hex::colorWithHex(0xF47427));
        title->setText(LocalizedString(QString::fromLatin1(tabItems[i].title)));
        title->sizeToFit();
        title->setCenter(QPointF(w / 2, H / 2));
        item->addSubview(title);

        const QRectF iconFrame = icon->frame();
        // Centres the icon, a 2-point gap and the title as one block. For example, with H 49, an
        // icon 24 high and a title 12 high, iconTop is 5.5 and the title top is 31.5.
        const double iconTop = (H - iconFrame.height() - title->frame().height() - 2.0) / 2;
        icon->setFrame(QRectF(iconFrame.x(), iconTop, iconFrame.width(), iconFrame.height()));
        const QRectF titleFrame = title->frame();
        title->setFrame(QRectF(titleFrame.x(), icon->frame().bottom() + 2.0, titleFrame.width(), titleFrame.height()));

        ui::ImageView *dot = imageView(QStringLiteral("common_tabBarNewDot"));
        // The new-mark dot sits on the icon's top-right corner, starts hidden and is hidden again
        // whenever its tab is selected.
        dot->setFrame(QRectF(QPointF(icon->frame().right(), icon->frame().top()), dot->frame().size()));
        dot->setHidden(true);
        item->addSubview(dot);

        m_customTabBarItems << item;
        m_customTabBarItemIcons << icon;
        m_customTabBarItemLabels << title;
        m_customTabBarItemNewMarkDots << dot;
    }

    auto *plus = new ui::Control(QRectF(0, 0, plusWidth, H));
    plus->setCenter(QPointF(bounds.center()));
    plus->addTarget(ui::TouchDown, [this, plus] { plusViewTap(plus); }, this);
    barView->addSubview(plus);

    ui::ImageView *plusSign = imageView(QStringLiteral("common_tabBarPlusIcon"));
    plusSign->setCenter(QPointF(plusWidth / 2, H / 2));
    plus->addSubview(plusSign);
    ui::ImageView *ring = imageView(QStringLiteral("common_tabBarWhiteCircle"));
    ring->setCenter(plusSign->center());
    // The ring belongs to the open sheet: it fades in with the cross and out as the sheet
    // closes, so the closed button starts without it as it is left after every close.
    ring->setAlpha(0.0);
    plus->addSubview(ring);

    // The disc is inserted below the plus control, so the control stays on top where the two
    // overlap.
    ui::ImageView *disc = imageView(QStringLiteral("common_tabBarOrangePan"));
    disc->setCenter(plus->center());
    disc->setUserInteractionEnabled(true);
    barView->insertSubviewBelowSubview(disc, plus);

    m_plusControl = plus;
    m_plusIcon = plusSign;
    m_whiteCircle = ring;
    m_orangePan = disc;

    // setSelectedItemIndex ignores the index it already holds. Seeding 2 lets index 0 actually
    // take its highlight on the first call.
    m_selectedItemIndex = 2;
    setSelectedItemIndex(0);
}

// Safe to call repeatedly: the after-first-frame hook, show, hide and selection all call this, and
// only the first call builds the sheet.
void BaseTabBarController::buttonSheetLoad()
{
    if (m_buttonSheetView)
        return;
    const QRectF V = view()->bounds();
    const double tabBarHeight = tabBar()->frame().height();
    // The sheet stops at the tab bar's top and is inserted below it, so the bar and the plus
    // button stay visible and tappable over the open sheet.
    auto *sheet = new ui::View(QRectF(V.x(), V.y(), V.width(), V.height() - tabBarHeight));
    sheet->setAutoresizingMask(ui::FlexibleHeight);
    sheet->setClipsToBounds(true);
    sheet->setHidden(true);
    view()->insertSubviewBelowSubview(sheet, tabBar());
    // Cards are placed with their top at S, just below the clipped sheet, until buttonSheetShow
    // raises them.
    const double S = sheet->bounds().height();

    auto *background = new ui::Control(sheet->bounds());
    background->setBackgroundColor(Hex::colorWithHex(0x000000, 0.4f));
    background->setAutoresizingMask(ui::FlexibleHeight);
    background->setAlpha(0.0);
    // Tapping the dimmed background goes through the plus-tap path, so it closes the sheet.
    background->addTarget(ui::TouchUpInside, [this, background] { sheetBgViewTap(background); }, this);
    sheet->addSubview(background);

    const QSizeF size(sheet->bounds().width(), cardHeight);
    const ui::EdgeInsets insets{12.0, 8.0, 8.0, 8.0};
    // The default text font is used when BOAssistor gives one; otherwise ShellFonts' 12-point font
    // is used.
    const QFont font = BOAssistor::defaultTextStringFontWithSize(12.0).value_or(ShellFonts::textFont(12.0));
    for (const SheetItemLook &look : sheetItems) {
        const QString card = QString::fromLatin1(look.card);
        ui::Button *button = buttonItemCreateWithSize(size, image(card), image(card + QLatin1Char('H')), insets,
                                                      image(QString::fromLatin1(look.icon)),
                                                      LocalizedString(QString::fromLatin1(look.title)), font, Qt::white, 46.0);
        button->setFrame(QRectF(QPointF(0, S), size));
        // A flexible top margin keeps each card at its distance from the sheet's bottom as the
        // sheet's height changes.
        button->setAutoresizingMask(ui::FlexibleTopMargin);
        sheet->addSubview(button);
        m_buttonItems << button;
    }
    m_buttonSheetView = sheet;
    m_buttonSheetBgView = background;
}

ui::Button *BaseTabBarController::buttonItemCreateWithSize(const QSizeF &size, const ui::Image &backgroundImage,
                                                           const ui::Image &backgroundImageH,
                                                           const ui::EdgeInsets &backgroundImageEdgeInsets,
                                                           const ui::Image &titleIconImage, const QString &titleText,
                                                           const QFont &titleTextFont, const QColor &titleTextColor,
                                                           double titleLayoutHeightFromTop)
{
    auto *button = new ui::Button(QRectF(QPointF(0, 0), size));
    button->setBackgroundImage(backgroundImage.resizableImage(backgroundImageEdgeInsets, ui::ImageResizingMode::Stretch),
                               ui::ControlStateNormal);
    button->setBackgroundImage(backgroundImageH.resizableImage(backgroundImageEdgeInsets, ui::ImageResizingMode::Stretch),
                               ui::ControlStateHighlighted);

    auto *icon = new ui::ImageView(titleIconImage);
    // The icon (at x 24) and the title (at x 56) are centred vertically on half the layout height.
    // With 46 passed from buttonSheetLoad, that is y 23 from the card's top.
    const double middle = titleLayoutHeightFromTop / 2;
    icon->setFrame(QRectF(24.0, middle - icon->frame().height() / 2, icon->frame().width(), icon->frame().height()));
    button->addSubview(icon);

    auto *title = new ui::Label;
    title->setFont(titleTextFont);
    title->setTextColor(titleTextColor);
    title->setText(titleText);
    title->sizeToFit();
    title->setFrame(QRectF(56.0, middle - title->frame().height() / 2, title->frame().width(), title->frame().height()));
    button->addSubview(title);

    button->addTarget(ui::TouchUpInside, [this, button] { sheetButtonItemTap(button); }, this);
    return button;
}

void BaseTabBarController::setSelectedIndex(qint64 index)
{
    ui::TabBarController::setSelectedIndex(index);
    keepSheetOverTabs();
    // The highlight moves only when the base class actually took the index. A negative index never
    // moves it.
    if (index >= 0 && selectedIndex() == index)
        setSelectedItemIndex(unsigned(index));
}

void BaseTabBarController::setSelectedItemIndex(unsigned index)
{
    // An out-of-range index or the current index changes nothing. The old highlight is cleared
    // only if the old index is still in range.
    if (index >= unsigned(m_customTabBarItemIcons.size()) || index == m_selectedItemIndex)
        return;
    if (m_selectedItemIndex < unsigned(m_customTabBarItemIcons.size())) {
        m_customTabBarItemIcons.at(m_selectedItemIndex)->setHighlighted(false);
        m_customTabBarItemLabels.at(m_selectedItemIndex)->setHighlighted(false);
    }
    m_customTabBarItemIcons.at(index)->setHighlighted(true);
    m_customTabBarItemLabels.at(index)->setHighlighted(true);
    m_customTabBarItemNewMarkDots.at(index)->setHidden(true);
    m_selectedItemIndex = index;
}

void BaseTabBarController::setIsPlusViewExpanded(bool expanded)
{
    if (expanded == m_isPlusViewExpanded)
        return;
    // The flag is set before the animation runs; the animation then shows or hides the sheet.
    m_isPlusViewExpanded = expanded;
    if (expanded)
        expandAnimation();
    else
        shrinkAnimation();
}

void BaseTabBarController::tabBarItemTap(ui::Control *item)
{
    if (m_animationLock)
        return;
    // A custom item's position is used as the tab index; items beyond the tab count are ignored.
    const qsizetype index = m_customTabBarItems.indexOf(item);
    if (index < 0 || index >= viewControllers().size())
        return;
    setSelectedIndex(index);
}

void BaseTabBarController::plusViewTap(ui::Control *)
{
    // Taps during an open or close animation are ignored, so the flag cannot flip mid-animation.
    if (m_animationLock)
        return;
    setIsPlusViewExpanded(!m_isPlusViewExpanded);
}

void BaseTabBarController::sheetBgViewTap(ui::Control *background)
{
    qDebug("sheetBgViewTap");
    plusViewTap(background);
}

void BaseTabBarController::sheetButtonItemTap(ui::Button *card)
{
    qDebug("sheetButtonItemTap");
    // The sheet closes first. The selection runs one animation's duration later, with touches on
    // the whole view blocked until then.
    setIsPlusViewExpanded(false);
    const qsizetype index = m_buttonItems.indexOf(card);
    // An unknown card becomes the qint64 maximum, which selectOneSheetItemWithIndex rejects.
    const QString text = index < 0 ? QString::number(std::numeric_limits<qint64>::max()) : QString::number(index);
    Scheduler::instance().scheduleOnce(animationDuration, [this, text] { selectOneSheetItemWithIndex(text); }, this);
    screenLock();
}

void BaseTabBarController::selectOneSheetItemWithIndex(const QString &indexText)
{
    // The screen is unlocked first so that every path below, including the early returns, releases
    // it.
    screenUnlock();
    if (QZVDataCenter::defaultCenter()->cloudSynchronizeLocked()) {
        auto *alert = new ui::AlertView(LocalizedString(QStringLiteral("accessibility_prompt_title")),
                                        LocalizedString(QStringLiteral("ps_cloud_sync_wait")), this,
                                        LocalizedString(QStringLiteral("ok")));
        alert->show();
        return;
    }
    // Ensures m_buttonItems is filled before its size bounds the index.
    buttonSheetLoad();
    bool ok = false;
    const qint64 index = indexText.toLongLong(&ok);
    // Rejects unparsable text, the sentinel and any index outside the card count, so the cast
    // below always gets 0 to count-1.
    if (!ok || index == std::numeric_limits<qint64>::max() || index < 0 || index >= m_buttonItems.size())
        return;
    ShellScreens::Slot editor;
    // Only weight, feeling and sport have an editor; heart rate, GPS and any other value show the
    // discover hint.
    switch (QZVSheetItem(index)) {
    case QZVSheetItemWeight: editor = ShellScreens::Slot::WeightEditor; break;
    case QZVSheetItemFeeling: editor = ShellScreens::Slot::FeelingEditor; break;
    case QZVSheetItemSport: editor = ShellScreens::Slot::SportEditor; break;
    case QZVSheetItemHeartRate:
    case QZVSheetItemGPS:
    default:
        BONoticeBar::defaultBar()->setNoticeText(LocalizedString(QStringLiteral("discover_hint")));
        return;
    }
    // The editor is pushed onto the selected tab's stack. If that tab is not a navigation
    // controller, nothing is pushed.
    if (auto *navigation = qobject_cast<ui::NavigationController *>(selectedViewController()))
        navigation->pushViewController(ShellScreens::createRecordEditor(editor, nullptr), true);
}

void BaseTabBarController::screenLock()
{
    view()->setUserInteractionEnabled(false);
}

void BaseTabBarController::screenUnlock()
{
    view()->setUserInteractionEnabled(true);
}

void BaseTabBarController::expandAnimation()
{
    if (m_animationLock)
        return;
    // The lock is held until the animation's completion clears it. The QPointer stops a completion
    // that runs after destruction from touching freed memory.
    m_animationLock = true;
    const double discWidth = m_orangePan->frame().width();
    // Scales the disc to cover the view's width plus 30. For example, a 375-wide view and a
    // 60-wide disc give 405 / 60 = 6.75. A zero-width disc is left unscaled.
    const double scale = discWidth > 0 ? (view()->frame().width() + 30.0) / discWidth : 1.0;
    buttonSheetShow();
    QPointer<BaseTabBarController> self(this);
    ui::Animation::animate(
        animationDuration,
        [this, scale] {
            // A quarter-turn by pi over 4 turns the plus sign into a cross.
            m_plusIcon->setTransform(ui::Transform::makeRotation(M_PI / 4));
            m_orangePan->setTransform(ui::Transform::makeScale(scale, scale));
            m_orangePan->setAlpha(0.8);
            m_whiteCircle->setAlpha(1.0);
        },
        [self](bool) {
            if (self)
                self->m_animationLock = false;
        });
}

void BaseTabBarController::shrinkAnimation()
{
    if (m_animationLock)
        return;
    m_animationLock = true;
    // The sheet's close starts together with the button's reverse animation, and both use the same
    // duration.
    buttonSheetHide();
    QPointer<BaseTabBarController> self(this);
    ui::Animation::animate(
        animationDuration,
        [this] {
            m_plusIcon->setTransform(ui::Transform::identity());
            m_orangePan->setTransform(ui::Transform::identity());
            m_orangePan->setAlpha(1.0);
            m_whiteCircle->setAlpha(0.0);
        },
        [self](bool) {
            if (self)
                self->m_animationLock = false;
        });
}

// Cards stack up from the sheet's bottom by cardSpacing, counted from the last card. With 5 cards,
// card 4 rests at S - 46 and card 0 at S - 230. Because cards are 66 high, neighbours overlap by
// 20.
double BaseTabBarController::cardRestingTop(qint64 index, qint64 count, double sheetHeight)
{
    const qint64 j = count - 1 - index;
    return sheetHeight - (double(j) * cardSpacing + cardSpacing);
}

void BaseTabBarController::animateCard(ui::Button *card, const QList<double> &centreYs, const QList<double> &keyTimes,
                                       double duration)
{
    // The card's layer moves through the key frames (eased in as a whole); its model frame
    // goes straight to the last one, without interrupting the motion.
    const double cx = m_buttonSheetView->bounds().width() / 2;
    QVariantList path;
    for (double y : centreYs)
        path << QPointF(cx, y);
    ui::Animation::keyframes(card, ui::AnimatedProperty::Center, path, keyTimes, duration, ui::AnimationCurve::EaseIn);
    // The frame's top is taken from the last centre, so the model frame matches where the layer
    // ends.
    const double top = centreYs.last() - cardHeight / 2;
    ui::Animation::performWithoutAnimation([card, top] {
        card->setFrame(QRectF(QPointF(card->frame().x(), top), card->frame().size()));
    });
}

void BaseTabBarController::buttonSheetShow()
{
    buttonSheetLoad();
    // Showing an already visible sheet does nothing, which prevents the cards from animating
    // twice.
    if (!m_buttonSheetView->hidden())
        return;
    m_buttonSheetView->setHidden(false);
    // The sheet takes no touches until its fade-in completes. The TouchBlock held by the
    // completion is released with it.
    m_buttonSheetView->setUserInteractionEnabled(false);
    QPointer<ui::View> sheet(m_buttonSheetView);
    ui::Animation::animate(animationDuration, [this] { m_buttonSheetBgView->setAlpha(1.0); },
                           [sheet, block = ui::TouchBlock::hold()](bool) {
                               if (sheet)
                                   sheet->setUserInteractionEnabled(true);
                           });
    const qint64 count = m_buttonItems.size();
    const double S = m_buttonSheetView->bounds().height();
    const double half = cardHeight / 2;
    for (qint64 i = 0; i < count; ++i) {
        const double top = cardRestingTop(i, count, S);
        // Each card rises from below the sheet, passes its resting top by cardOvershoot at 55% of
        // its time, and then settles. Durations shrink by index: with 5 cards and 0.4, they are
        // 0.4, 0.32, 0.24, 0.16 and 0.08.
        animateCard(m_buttonItems.at(i), {S + half, top - cardOvershoot + half, top + half}, {0.0, 0.55, 1.0},
                    animationDuration - double(i) * animationDuration / double(count));
    }
}

void BaseTabBarController::buttonSheetHide()
{
    buttonSheetLoad();
    // Hiding an already hidden sheet does nothing. The sheet is hidden only in the fade-out's
    // completion, after the cards have dropped.
    if (m_buttonSheetView->hidden())
        return;
    m_buttonSheetView->setUserInteractionEnabled(false);
    QPointer<ui::View> sheet(m_buttonSheetView);
    ui::Animation::animate(animationDuration, [this] { m_buttonSheetBgView->setAlpha(0.0); },
                           [sheet, block = ui::TouchBlock::hold()](bool) {
                               if (sheet)
                                   sheet->setHidden(true);
                           });
    const qint64 count = m_buttonItems.size();
    const double S = m_buttonSheetView->bounds().height();
    const double half = cardHeight / 2;
    for (qint64 i = count - 1; i >= 0; --i) {
        // Durations run in reverse of showing: the last card takes the full duration and card 0
        // the shortest, 0.08 with 5 cards.
        const qint64 j = count - 1 - i;
        const double top = cardRestingTop(i, count, S);
        animateCard(m_buttonItems.at(i), {top + half, S + half}, {0.0, 1.0},
                    animationDuration - double(j) * animationDuration / double(count));
    }
}

void BaseTabBarController::plusViewShrink()
{
    // Closes the sheet only when it is open; a closed sheet is left alone.
    if (m_isPlusViewExpanded)
        setIsPlusViewExpanded(false);
}

ui::ImageView *BaseTabBarController::tabBarDotIconViewForViewController(ui::ViewController *controller)
{
    // A screen pushed inside a tab is matched through its navigation controller when it is not a
    // tab itself.
    qsizetype index = viewControllers().indexOf(controller);
    if (index < 0 && controller && controller->navigationController())
        index = viewControllers().indexOf(controller->navigationController());
    return index < 0 ? nullptr : tabBarDotIconViewWithTabBarItemIndex(unsigned(index));
}

ui::ImageView *BaseTabBarController::tabBarDotIconViewWithTabBarItemIndex(unsigned index)
{
    return index < unsigned(m_customTabBarItemNewMarkDots.size()) ? m_customTabBarItemNewMarkDots.at(index) : nullptr;
}

void BaseTabBarController::TabBarStatus(qint64 status)
{
    if (status == m_tabBarStatus)
        return;
    QPointer<BaseTabBarController> self(this);
    ui::Animation::animate(
        0.3,
        [this, status] {
            const QRectF bar = tabBar()->frame();
            const double bottom = view()->bounds().height();
            // Status 0 puts the bar's top at the view's bottom, which is off screen; any other
            // value docks it at the bottom.
            const double top = status == 0 ? bottom : bottom - bar.height();
            tabBar()->setFrame(QRectF(bar.x(), top, bar.width(), bar.height()));
        },
        [self, status](bool finished) {
            // The status is recorded only when the move finishes, so an interrupted move leaves
            // the old value and can be asked for again.
            if (self && finished)
                self->m_tabBarStatus = status;
        });
}
