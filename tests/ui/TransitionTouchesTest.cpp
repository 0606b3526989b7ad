// While a presented screen, an alert or an action sheet comes or goes, the application takes
// no touch: the second tap of a double tap on a closing control reaches nothing beneath it,
// and the first tap after the animation works at once.

#include "ui/UiTestSupport.h"

#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/TouchBlock.h"
#include "platform/ui/ViewController.h"

#include <functional>

namespace {

// Twice the time between the clicks of a quick double tap, still inside every closing.
constexpr double doubleTapGap = 0.12;
// How long a presented screen, and an alert or a sheet, take to go.
constexpr double presentationSeconds = 0.4;
constexpr double panelSeconds = 0.2;

// A screen that is one big button, counting the taps that reach it.
class BeneathScreen : public ui::ViewController
{
public:
    ui::Button *button = nullptr;
    int taps = 0;

protected:
    void viewDidLoad() override
    {
        button = new ui::Button(view()->bounds());
        button->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
        button->addTarget(ui::TouchUpInside, [this] { ++taps; }, this);
        view()->addSubview(button);
    }
};

// A presented screen whose Cancel, at the top left like a picker's, slides it away.
class PresentedScreen : public ui::ViewController
{
public:
    ui::Button *cancel = nullptr;

protected:
    void viewDidLoad() override
    {
        view()->setBackgroundColor(Qt::white);
        cancel = new ui::Button(QRectF(0, 20, 70, 44));
        cancel->setTitle(QStringLiteral("Cancel"));
        cancel->addTarget(ui::TouchUpInside, [this] { dismissViewController(true); }, this);
        view()->addSubview(cancel);
    }
};

class TransitionTouchesTest : public UiTestWorld
{
protected:
    void SetUp() override
    {
        UiTestWorld::SetUp();
        beneath = new BeneathScreen;
        window->setRootViewController(beneath);
        settle();
    }

    // The first button of that title in the window, wherever it lies.
    ui::Button *buttonTitled(const QString &title) const
    {
        for (ui::Button *button : window->findChildren<ui::Button *>())
            if (button->title() == title && button->isVisible())
                return button;
        return nullptr;
    }
    bool liesOnTheScreenBeneath(const QPointF &point) const
    {
        QWidget *hit = window->childAt(point.toPoint());
        return hit == beneath->button || beneath->button->isAncestorOf(hit);
    }

    BeneathScreen *beneath = nullptr;
};

// One thing that comes over the screen and goes again on a tap at its closing point.
struct Closing {
    const char *what;
    std::function<void()> open;
    std::function<QPointF()> closingPoint;
    std::function<bool()> stillShown;
    double closingSeconds; // how long it takes to go
};

TEST_F(TransitionTouchesTest, ASecondTapWhileSomethingClosesReachesNothingAndATapAfterItWorks)
{
    const auto cancelPoint = [this] {
        ui::Button *cancel = buttonTitled(QStringLiteral("Cancel"));
        EXPECT_NE(cancel, nullptr);
        return cancel ? centreOf(cancel) : QPointF();
    };
    const auto showSheet = [this] {
        (new ui::ActionSheet(QString(), nullptr, QStringLiteral("Cancel"), QString(), {QStringLiteral("Album")}))
            ->showInView(beneath->view());
    };
    const auto sheetShown = [] { return !ui::ActionSheet::visibleActionSheets().isEmpty(); };
    const Closing closings[] = {
        {"a presented screen's Cancel", [this] { beneath->presentViewController(new PresentedScreen, true); },
         cancelPoint, [this] { return beneath->presentedViewController() != nullptr; }, presentationSeconds},
        {"an alert's Cancel",
         [] {
             (new ui::AlertView(QStringLiteral("Log out"), QStringLiteral("Sure?"), nullptr, QStringLiteral("Cancel"),
                                {QStringLiteral("OK")}))
                 ->show();
         },
         cancelPoint, [] { return !ui::AlertView::visibleAlertViews().isEmpty(); }, panelSeconds},
        {"an action sheet's Cancel", showSheet, cancelPoint, sheetShown, panelSeconds},
        {"an action sheet's dimmed area", showSheet, [] { return QPointF(40, 40); }, sheetShown, panelSeconds},
    };
    for (const Closing &c : closings) {
        SCOPED_TRACE(c.what);
        beneath->taps = 0;
        c.open();
        advance(1);
        settle();
        ASSERT_TRUE(c.stillShown());
        const QPointF point = c.closingPoint();

        tap(point);
        EXPECT_TRUE(ui::TouchBlock::isBlocking()) << "it goes with an animation";
        advance(doubleTapGap);
        ASSERT_TRUE(liesOnTheScreenBeneath(point)) << "the second tap would land on the screen beneath";
        tap(point);
        EXPECT_EQ(beneath->taps, 0) << "the second tap reached the screen beneath";

        // The first tap after the animation works.
        advance(c.closingSeconds - doubleTapGap + 0.01);
        settle();
        EXPECT_FALSE(c.stillShown());
        tap(point);
        EXPECT_EQ(beneath->taps, 1);
        advance(1); // whatever is left goes before the next case
    }
}

} // namespace
