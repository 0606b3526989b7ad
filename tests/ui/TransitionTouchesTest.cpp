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

// The time between the taps of a quick double tap, and of an ordinary slow one.
constexpr double quickDoubleTap = 0.12;
constexpr double slowDoubleTap = 0.25;
// How long a presented screen, and an alert or a sheet, take to go.
constexpr double presentationSeconds = 0.4;
constexpr double panelSeconds = 0.3;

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
    double doubleTapGap;   // between the two taps
};

TEST_F(TransitionTouchesTest, ASecondTapWhileSomethingClosesReachesNothingAndATapAfterItWorks)
{
    const auto buttonPoint = [this](const char *title) {
        return [this, title] {
            ui::Button *button = buttonTitled(QString::fromLatin1(title));
            EXPECT_NE(button, nullptr);
            return button ? centreOf(button) : QPointF();
        };
    };
    const auto showAlert = [] {
        (new ui::AlertView(QStringLiteral("Log out"), QStringLiteral("Sure?"), nullptr, QStringLiteral("Cancel"),
                           {QStringLiteral("OK")}))
            ->show();
    };
    const auto alertShown = [] { return !ui::AlertView::visibleAlertViews().isEmpty(); };
    const auto showSheet = [this] {
        (new ui::ActionSheet(QString(), nullptr, QStringLiteral("Cancel"), QString(), {QStringLiteral("Album")}))
            ->showInView(beneath->view());
    };
    const auto sheetShown = [] { return !ui::ActionSheet::visibleActionSheets().isEmpty(); };
    const auto dimmedArea = [] { return QPointF(40, 40); };
    const Closing closings[] = {
        {"a presented screen's Cancel", [this] { beneath->presentViewController(new PresentedScreen, true); },
         buttonPoint("Cancel"), [this] { return beneath->presentedViewController() != nullptr; }, presentationSeconds,
         quickDoubleTap},
        {"an alert's Cancel", showAlert, buttonPoint("Cancel"), alertShown, panelSeconds, quickDoubleTap},
        {"an alert's Cancel, slowly", showAlert, buttonPoint("Cancel"), alertShown, panelSeconds, slowDoubleTap},
        {"an alert's OK, slowly", showAlert, buttonPoint("OK"), alertShown, panelSeconds, slowDoubleTap},
        {"an action sheet's Cancel", showSheet, buttonPoint("Cancel"), sheetShown, panelSeconds, quickDoubleTap},
        {"an action sheet's Cancel, slowly", showSheet, buttonPoint("Cancel"), sheetShown, panelSeconds, slowDoubleTap},
        {"an action sheet's dimmed area", showSheet, dimmedArea, sheetShown, panelSeconds, quickDoubleTap},
        {"an action sheet's dimmed area, slowly", showSheet, dimmedArea, sheetShown, panelSeconds, slowDoubleTap},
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
        advance(c.doubleTapGap);
        ASSERT_TRUE(liesOnTheScreenBeneath(point)) << "the second tap would land on the screen beneath";
        tap(point);
        EXPECT_EQ(beneath->taps, 0) << "the second tap reached the screen beneath";

        // The first tap after the animation works.
        advance(c.closingSeconds - c.doubleTapGap + 0.01);
        settle();
        EXPECT_FALSE(c.stillShown());
        tap(point);
        EXPECT_EQ(beneath->taps, 1);
        advance(1); // whatever is left goes before the next case
    }
}

} // namespace
