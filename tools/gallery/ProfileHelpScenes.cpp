// Scenes of the help pages: the help list, the Health prompt offering its button and after the
// permission was asked, each introduction page, and the common problems with one answer open.

#include "GalleryScene.h"
#include "GalleryStack.h"
#include "GalleryStage.h"

#include "platform/health/HealthAuthorizationStatus.h"
#include "platform/health/HealthQuantityType.h"
#include "platform/health/SimulatedHealthStore.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "profile/help/QZVAppProfileViewController.h"
#include "profile/help/QZVCommonProblemController.h"

using GalleryStack::showStack;

namespace {

// Returns the top screen of the navigation controller that is the window's root. The cast assumes
// that root is a navigation controller, and each caller here calls this right after showStack has
// built the stack.
ui::ViewController *topScreen(GalleryStage &stage)
{
    return static_cast<ui::NavigationController *>(stage.window()->rootViewController())->topViewController();
}

// Changes the simulated status of the step-count quantity type only; other types keep what the
// shared store already holds. The store is a shared instance, so the status stays set after the
// scene ends.
void setStepPermission(HealthAuthorizationStatus status)
{
    SimulatedHealthStore::shared().setAuthorizationStatus(
        HealthQuantityType::quantityTypeForIdentifier(QLatin1String(HealthQuantityType::stepCountIdentifier)), status);
}

// A stack of one screen: the key picks the screen and the empty string passes no argument.
const GalleryRegistration help{{
    QStringLiteral("profile_help_list"),
    QStringLiteral("Help: supported phones, common problems, the introduction, and the version line"),
    [](GalleryStage &stage) { showStack(stage, {{QStringLiteral("help"), QString()}}); },
}};

const GalleryRegistration healthOffer{{
    QStringLiteral("profile_connect-health_offer"),
    QStringLiteral("The Health prompt before the step-count permission was asked: the connect button"),
    [](GalleryStage &stage) {
        // NotDetermined is the state before the permission was asked, which is the case this
        // scene's text describes as offering the connect button.
        setStepPermission(HealthAuthorizationStatus::NotDetermined);
        showStack(stage, {{QStringLiteral("connect-health"), QString()}});
    },
}};

const GalleryRegistration healthAsked{{
    QStringLiteral("profile_connect-health_asked"),
    QStringLiteral("The Health prompt once the permission was asked: the reminder in the button's place"),
    [](GalleryStage &stage) {
        // SharingAuthorized stands for a permission already asked, so the reminder shows in place
        // of the button, as the scene's text says.
        setStepPermission(HealthAuthorizationStatus::SharingAuthorized);
        showStack(stage, {{QStringLiteral("connect-health"), QString()}});
    },
}};

// Opens the introduction at a page from 0 to 3. The half-second advance lets the screen lay out,
// so its view bounds hold the real width before the offset is computed from them.
void showIntroductionPage(GalleryStage &stage, int page)
{
    showStack(stage, {{QStringLiteral("app-profile"), QString()}});
    stage.advance(0.5);
    // Assumes the screen pushed for the "app-profile" key is an introduction screen.
    auto *screen = static_cast<QZVAppProfileViewController *>(topScreen(stage));
    // Each page is one view width wide, so the offset is the width times the page. For example,
    // page 2 on a 375-wide view scrolls to x = 750.
    screen->scrollView()->setContentOffset(QPointF(screen->view()->bounds().width() * page, 0));
    // Setting the offset in code is not a swipe, so the delegate call that ends a swipe is made
    // directly to let the screen update its page as it would after one.
    screen->scrollViewDidEndDecelerating(screen->scrollView());
    stage.advance(0.1);
}

// The four introduction scenes differ only in the page index they pass, from 0 to 3.
const GalleryRegistration introduction1{{QStringLiteral("profile_app-profile_page1"),
                                         QStringLiteral("The introduction's first page: pairing a band"),
                                         [](GalleryStage &stage) { showIntroductionPage(stage, 0); }}};
const GalleryRegistration introduction2{{QStringLiteral("profile_app-profile_page2"),
                                         QStringLiteral("The introduction's second page: the dashboard"),
                                         [](GalleryStage &stage) { showIntroductionPage(stage, 1); }}};
const GalleryRegistration introduction3{{QStringLiteral("profile_app-profile_page3"),
                                         QStringLiteral("The introduction's third page: sleep"),
                                         [](GalleryStage &stage) { showIntroductionPage(stage, 2); }}};
const GalleryRegistration introduction4{{QStringLiteral("profile_app-profile_page4"),
                                         QStringLiteral("The introduction's last page: sharing, and the button"),
                                         [](GalleryStage &stage) { showIntroductionPage(stage, 3); }}};

const GalleryRegistration problemsOpen{{
    QStringLiteral("profile_common-problems_open"),
    QStringLiteral("Common problems with the second answer open"),
    [](GalleryStage &stage) {
        showStack(stage, {{QStringLiteral("common-problems"), QString()}});
        // Section 1 is the second section, which gives the second answer open that the scene's
        // text names. The half-second advance lets the opening settle.
        static_cast<QZVCommonProblemController *>(topScreen(stage))->sectionHeaderViewTap(1);
        stage.advance(0.5);
    },
}};

} // namespace
