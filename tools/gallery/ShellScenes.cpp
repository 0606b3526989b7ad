// Scenes of the application shell: the notice bar, the HUD, base screens in their
// navigation stack and the shared controls.

#include "GalleryScene.h"
#include "GalleryStage.h"
#include "SampleScreen.h"

#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "shell/ShellFonts.h"
#include "shell/base/BaseNavigationController.h"
#include "shell/categories/ColorCreation.h"
#include "shell/categories/Hex.h"
#include "shell/categories/ImageCreation.h"
#include "shell/controls/BOBottomPopupView.h"
#include "shell/controls/QZVDatePickerView.h"
#include "shell/controls/QZVPlaceHolderTextView.h"
#include "shell/controls/QZVSizeAdaptiveLabel.h"
#include "shell/hud/BOHUDManager.h"
#include "shell/notice/BONoticeBar.h"
#include "shell/notice/BONoticeTextView.h"

namespace {

// A day card like the main page's: a white panel with a title, a figure and a line of text.
void addDayCard(ui::View *view, double top)
{
    // The card sits at x 12 and is 296 wide; 12 + 296 + 12 = 320, the width the date panel below
    // also uses. Every call here passes 16 as the top.
    auto *card = new ui::View(QRectF(12, top, 296, 150));
    card->setBackgroundColor(Qt::white);
    card->setCornerRadius(8);
    // The shadow is black at 12% opacity, offset 1 point down and blurred over 2 points. It gives
    // a faint lift, not an outline.
    card->setShadowColor(Qt::black);
    card->setShadowOpacity(0.12);
    card->setShadowOffset(QPointF(0, 1));
    card->setShadowRadius(2);
    view->addSubview(card);
    // The children are placed in card coordinates: the title from 14, the figure from 40 to 96 and
    // the line from 104 to 140. Each is 264 wide, leaving 16 points on both sides (16 + 264 + 16 =
    // 296).
    auto *title = new ui::Label(QRectF(16, 14, 264, 20));
    title->setText(QStringLiteral("Today's steps"));
    title->setFont(ShellFonts::textFont(14));
    title->setTextColor(Hex::colorWithHex(0x999999));
    card->addSubview(title);
    auto *figure = new ui::Label(QRectF(16, 40, 264, 56));
    figure->setText(QStringLiteral("8 532"));
    // The step figure uses the number font at 48 in the same orange that the tab bar tint and the
    // other accents use.
    figure->setFont(ShellFonts::numberFont(48));
    figure->setTextColor(Hex::colorWithHex(0xF47427));
    card->addSubview(figure);
    auto *line = new ui::Label(QRectF(16, 104, 264, 36));
    line->setText(QStringLiteral("5.83 km  ·  312 kcal  ·  85% of the target"));
    line->setFont(ShellFonts::textFont(13));
    line->setTextColor(Hex::colorWithHex(0x555555));
    card->addSubview(line);
}

SampleScreen *dayScreen(const QString &title)
{
    // Each call makes a new screen whose builder adds one day card. SampleScreen runs the builder
    // only when the screen's view loads.
    return new SampleScreen(title, [](SampleScreen *, ui::View *view) { addDayCard(view, 16); });
}

// The four tabs of the application with a base screen at the root of the first one.
ui::TabBarController *tabs(ui::ViewController *first)
{
    auto *tabBar = new ui::TabBarController;
    const QStringList titles{QStringLiteral("Today"), QStringLiteral("Ranking"), QStringLiteral("Discover"),
                             QStringLiteral("Me")};
    QList<ui::ViewController *> controllers;
    // The first tab gets the caller's screen, and the other three get day screens titled after
    // their tab. Each is wrapped in its own BaseNavigationController, so every tab keeps its own
    // stack.
    for (qsizetype i = 0; i < titles.size(); ++i) {
        ui::ViewController *root = i == 0 ? first : dayScreen(titles.at(i));
        auto *navigation = new BaseNavigationController(root);
        // The title goes on the navigation controller's tab item, because the tab bar holds the
        // navigation controllers, not their root screens.
        navigation->tabBarItem()->setTitle(titles.at(i));
        controllers << navigation;
    }
    tabBar->setViewControllers(controllers);
    tabBar->tabBar()->setTintColor(Hex::colorWithHex(0xF47427));
    return tabBar;
}

const GalleryRegistration rootScreen{{
    QStringLiteral("base_screen_root"),
    QStringLiteral("a base screen at the root of a tab's navigation stack, tab bar below"),
    [](GalleryStage &stage) { stage.show(tabs(dayScreen(QStringLiteral("Today")))); },
}};

const GalleryRegistration pushedScreen{{
    QStringLiteral("base_screen_pushed"),
    QStringLiteral("a base screen pushed onto the stack: back button, no tab bar"),
    [](GalleryStage &stage) {
        // The root is kept in a local so that, once the tabs are shown, its navigationController()
        // can be used to push onto the first tab's stack.
        auto *root = dayScreen(QStringLiteral("Today"));
        stage.show(tabs(root));
        // This builder runs when the pushed screen's view loads, which is during or after the
        // push, not when the screen is created.
        auto *pushed = new SampleScreen(QStringLiteral("Sport record"), [](SampleScreen *, ui::View *view) {
            // The button is built from two solid-colour images, the second one darker, with
            // 1.5-point insets at 280 by 44. Its frame at x 20 then centres it: 20 + 280 + 20 =
            // 320.
            auto *save = ImageCreation::initWithImage(ColorCreation::imageWithColorHexValue(0xF47427),
                                                      ColorCreation::imageWithColorHexValue(0xC85A1A),
                                                      ui::EdgeInsets{1.5, 1.5, 1.5, 1.5}, QSizeF(280, 44),
                                                      QStringLiteral("Save"), ShellFonts::textFont(17), Qt::white);
            save->setFrame(QRectF(20, 200, 280, 44));
            save->setCornerRadius(6);
            // Clipping is on so that the 6-point corner radius also trims the image background.
            save->setClipsToBounds(true);
            // The card runs from 16 to 166, so the button at 200 sits 34 points below it.
            addDayCard(view, 16);
            view->addSubview(save);
        });
        // The push is animated, and the second of stage time after it lets the transition finish.
        // The picture then shows the back button and no tab bar.
        root->navigationController()->pushViewController(pushed, true);
        stage.advance(1.0);
    },
}};

const GalleryRegistration noticeBar{{
    QStringLiteral("notice_bar"),
    QStringLiteral("a notice over a screen, after its pop-up"),
    [](GalleryStage &stage) {
        stage.show(tabs(dayScreen(QStringLiteral("Today"))));
        // The text goes to the shared default bar after the tabs are shown, so the notice appears
        // over them. The second that follows covers its pop-up.
        BONoticeBar::defaultBar()->setNoticeText(QStringLiteral("Synchronisation complete"));
        stage.advance(1.0);
    },
}};

const GalleryRegistration noticeBarWhite{{
    QStringLiteral("notice_bar_white_long"),
    QStringLiteral("a long notice in the white style, wrapped at 280 points"),
    [](GalleryStage &stage) {
        stage.show(tabs(dayScreen(QStringLiteral("Today"))));
        BONoticeBar *bar = BONoticeBar::defaultBar();
        // The style is set before the text, so the notice comes up in the white style.
        bar->setStyle(BONoticeStyleWhite);
        bar->setNoticeText(QStringLiteral("The band is not connected. Turn on Bluetooth, keep the band near the "
                                          "phone and pull down to synchronise again."));
        stage.advance(1.0);
    },
}};

const GalleryRegistration hudWaiting{{
    QStringLiteral("hud_waiting"),
    QStringLiteral("the HUD waiting, with a spinner and a text"),
    [](GalleryStage &stage) {
        stage.show(tabs(dayScreen(QStringLiteral("Today"))));
        // Only 0.2 s passes, so the picture is taken while the spinner is still showing.
        BOHUDManager::defaultManager()->progressHUDShowWithText(QStringLiteral("Synchronising…"));
        stage.advance(0.2);
    },
}};

const GalleryRegistration hudSucceeded{{
    QStringLiteral("hud_succeeded"),
    QStringLiteral("the HUD's completion tick, before it fades"),
    [](GalleryStage &stage) {
        stage.show(tabs(dayScreen(QStringLiteral("Today"))));
        BOHUDManager *hud = BOHUDManager::defaultManager();
        hud->progressHUDShowWithText(QStringLiteral("Saving"));
        // The complete text follows the waiting text on the same HUD. The flag chooses the mark,
        // true for the tick here and false for the cross in the next scene. The 0.3 s wait keeps
        // the picture ahead of the fade.
        hud->progressHUDShowWithCompleteText(QStringLiteral("Saved"), true);
        stage.advance(0.3);
    },
}};

const GalleryRegistration hudFailed{{
    QStringLiteral("hud_failed"),
    QStringLiteral("the HUD's completion cross, before it fades"),
    [](GalleryStage &stage) {
        stage.show(tabs(dayScreen(QStringLiteral("Today"))));
        BOHUDManager *hud = BOHUDManager::defaultManager();
        hud->progressHUDShowWithText(QStringLiteral("Uploading"));
        hud->progressHUDShowWithCompleteText(QStringLiteral("Upload failed"), false);
        stage.advance(0.3);
    },
}};

const GalleryRegistration datePopup{{
    QStringLiteral("shared_controls_date_popup"),
    QStringLiteral("the bottom popup with the date picker panel, slid in"),
    [](GalleryStage &stage) {
        // The builder fills in popup through its reference capture, but only when the screen's
        // view loads. The call to bottomPopupViewShowAnimated after stage.show relies on the view
        // having loaded by then.
        BOBottomPopupView *popup = nullptr;
        auto *screen = new SampleScreen(QStringLiteral("Weight"), [&popup](SampleScreen *, ui::View *view) {
            addDayCard(view, 16);
            // The panel is 320 by 246 at the origin. Moving it to the bottom of the screen is left
            // to the popup.
            auto *panel = new QZVDatePickerView(QRectF(0, 0, 320, 246));
            panel->datePicker()->setDatePickerMode(ui::DatePickerMode::Date);
            // The popup gets its list of custom views, here just the panel, and is then told which
            // one to make visible.
            popup = new BOBottomPopupView({panel});
            view->addSubview(popup);
            popup->setCurrentVisibleCustomView(panel);
        });
        auto *navigation = new BaseNavigationController(screen);
        stage.show(navigation);
        popup->bottomPopupViewShowAnimated();
        // Half a second lets the slide-in finish before the picture.
        stage.advance(0.5);
    },
}};

const GalleryRegistration inputs{{
    QStringLiteral("shared_controls_inputs"),
    QStringLiteral("placeholder text view, size-adaptive label, image buttons, switch, page dots"),
    [](GalleryStage &stage) {
        auto *screen = new SampleScreen(QStringLiteral("Mood"), [](SampleScreen *, ui::View *view) {
            // The controls are stacked at x 12 in a 296 width: text view 16–136, field 148–184,
            // step row 196–232, switch row 250–281, buttons 300–340 and dots 360–397. No two rows
            // overlap.
            auto *text = new QZVPlaceHolderTextView(QRectF(12, 16, 296, 120));
            text->setPlaceHolder(QStringLiteral("How do you feel today?"));
            text->setCornerRadius(6);
            view->addSubview(text);

            auto *field = new ui::TextField(QRectF(12, 148, 296, 36));
            field->setBorderStyle(ui::TextBorderStyle::RoundedRect);
            field->setPlaceholder(QStringLiteral("Nickname"));
            view->addSubview(field);

            auto *caption = new ui::Label(QRectF(12, 200, 150, 30));
            caption->setText(QStringLiteral("Steps today"));
            caption->setFont(ShellFonts::textFont(15));
            view->addSubview(caption);
            // The frame runs from 200 to 308 and the text is right-aligned, so "12 345" ends on
            // the same edge as the other controls.
            auto *steps = new QZVSizeAdaptiveLabel(QRectF(200, 196, 108, 36));
            steps->setAlignmentType(QZVSizeAdaptiveAlignmentRight);
            steps->setFont(ShellFonts::numberFont(30));
            steps->setTextColor(Hex::colorWithHex(0xF47427));
            steps->setText(QStringLiteral("12 345"));
            view->addSubview(steps);

            // The switch is 51 wide at x 257, so it also ends at 308.
            auto *toggle = new ui::Switch(QRectF(257, 250, 51, 31));
            toggle->setOn(true);
            view->addSubview(toggle);
            auto *toggleCaption = new ui::Label(QRectF(12, 250, 200, 31));
            toggleCaption->setText(QStringLiteral("Remind me to drink"));
            toggleCaption->setFont(ShellFonts::textFont(15));
            view->addSubview(toggleCaption);

            // Both buttons are 140 by 40, at x 12 and x 168 with 16 points between them. A corner
            // radius of 20, half the height, gives them round ends.
            auto *confirm = ImageCreation::initWithImage(ColorCreation::imageWithColorHexValue(0x1E7DD9),
                                                         ColorCreation::imageWithColorHexValue(0x155A9C),
                                                         ui::EdgeInsets{1.5, 1.5, 1.5, 1.5}, QSizeF(140, 40),
                                                         QStringLiteral("Confirm"), ShellFonts::textFont(16), Qt::white);
            confirm->setFrame(QRectF(12, 300, 140, 40));
            confirm->setCornerRadius(20);
            confirm->setClipsToBounds(true);
            view->addSubview(confirm);
            auto *cancel = ImageCreation::initWithImage(ColorCreation::imageWithColorHexValue(0xDDDDDD),
                                                        ColorCreation::imageWithColorHexValue(0xBBBBBB),
                                                        ui::EdgeInsets{1.5, 1.5, 1.5, 1.5}, QSizeF(140, 40),
                                                        QStringLiteral("Cancel"), ShellFonts::textFont(16),
                                                        Hex::colorWithHex(0x333333));
            cancel->setFrame(QRectF(168, 300, 140, 40));
            cancel->setCornerRadius(20);
            cancel->setClipsToBounds(true);
            view->addSubview(cancel);

            auto *dots = new ui::PageControl(QRectF(60, 360, 200, 37));
            // Pages count from zero, so with four pages the second dot is the highlighted one.
            dots->setNumberOfPages(4);
            dots->setCurrentPage(1);
            dots->setPageIndicatorTintColor(Hex::colorWithHex(0xCCCCCC));
            dots->setCurrentPageIndicatorTintColor(Hex::colorWithHex(0xF47427));
            view->addSubview(dots);
        });
        stage.show(new BaseNavigationController(screen));
    },
}};

} // namespace
