/*
 * Tests the main page's title control: its width from the wider of a sample date and the localized
 * "today", how text and triangle are centred, the sleep layout, and how taps call the delegate and
 * turn the triangle over 0.25 s. TitleReports records each delegate call in order as a short word.
 * With turnsDownOnHide set, it turns the triangle down from inside hideCalendarView, as the main
 * page does. Tests move time with advance so they can check the turn halfway through.
 */
#include "mainpage/calendar/QZVMainPageTitleView.h"
#include "mainpage/calendar/QZVMainPageTitleViewDelegate.h"
#include "platform/Localization.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "ui/UiTestSupport.h"

#include <QStringList>

namespace {

// Writes down the title view's calls; like the main page, its hideCalendarView can turn the
// triangle down itself.
class TitleReports : public QZVMainPageTitleViewDelegate
{
public:
    void loadCalendarView() override { calls << QStringLiteral("load"); }
    void hideCalendarView() override
    {
        calls << QStringLiteral("hide");
        // Sets the direction from within the tap's own delegate call, so the control must accept a
        // direction change while its first turn is still running.
        if (titleView && turnsDownOnHide)
            titleView->setIsArrowDownToward(true);
    }
    void mainPageTitleViewArrowAnimationWillBegin(QZVMainPageTitleView *) override { calls << QStringLiteral("begin"); }
    void mainPageTitleViewArrowAnimationComplete(QZVMainPageTitleView *) override { calls << QStringLiteral("end"); }

    QStringList calls;
    QZVMainPageTitleView *titleView = nullptr;
    bool turnsDownOnHide = false;
};

// A vertical flip is the transform of a triangle turned up.
const ui::Transform up = ui::Transform::makeScale(1, -1);

class TitleViewTest : public UiTestWorld
{
protected:
    void SetUp() override
    {
        UiTestWorld::SetUp();
        title = new QZVMainPageTitleView();
        title->setCenter(QPointF(160, 100));
        // The delegate is wired before the view joins the window, so every tap is recorded.
        title->setDelegate(&reports);
        reports.titleView = title;
        window->addSubview(title);
        settle();
    }

    // The triangle's drawn turn now and the one it is headed for.
    void expectArrow(const ui::Transform &transform)
    {
        // Checks both the model transform and the drawn one, so it only passes once a turn has
        // fully ended.
        EXPECT_EQ(title->arrowIcon()->transform(), transform);
        EXPECT_EQ(title->arrowIcon()->presentationTransform(), transform);
    }

    QZVMainPageTitleView *title = nullptr;
    TitleReports reports;
};

TEST_F(TitleViewTest, SizesItselfForTheWiderOfASampleDateAndToday)
{
    // The label that shows the text, fitted to either text.
    ui::Label label;
    label.setFont(title->titleLabel()->font());
    auto fitted = [&label](const QString &text) {
        label.setText(text);
        return label.sizeThatFits(QSizeF()).width();
    };
    const double sample = fitted(QStringLiteral("00-00"));
    const double today = fitted(LocalizedString(QStringLiteral("today")));
    const QSizeF arrow = title->arrowIcon()->image().size();
    // Width = the wider fitted text + arrow width + 4, so the control never has to resize between
    // "today" and a short date.
    EXPECT_DOUBLE_EQ(title->bounds().width(), std::max(sample, today) + arrow.width() + 4);
    EXPECT_EQ(title->titleLabel()->text(), LocalizedString(QStringLiteral("today")));
    EXPECT_TRUE(title->isArrowDownToward());
    EXPECT_EQ(title->arrowAnimationDuration(), 0.25);
    // The triangle sits 4 points after the text, both centred in height.
    EXPECT_DOUBLE_EQ(title->arrowIcon()->frame().left(), title->titleLabel()->frame().right() + 4);
    EXPECT_DOUBLE_EQ(title->arrowIcon()->center().y(), title->bounds().height() / 2);
}

TEST_F(TitleViewTest, TextsAreCentredWithTheTriangleAndTheSameTextLaysOutNothing)
{
    const double width = title->bounds().width();
    struct Case {
        QString text;
        QString shown;
    };
    // Empty text is shown as a single space.
    const Case cases[] = {{QStringLiteral("5-9"), QStringLiteral("5-9")},
                          {QString(), QStringLiteral(" ")},
                          {QStringLiteral("12-31 and a much longer text"), QStringLiteral("12-31 and a much longer text")}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // Setting the same text twice lays out nothing, so a different text is set first to force
        // this case's layout.
        title->setTitleText(QStringLiteral("x")); // a change, so the case's text lays out
        title->setTitleText(c.text);
        EXPECT_EQ(title->titleLabel()->text(), c.shown);
        const QRectF label = title->titleLabel()->frame();
        const QRectF arrow = title->arrowIcon()->frame();
        // The room left of the label equals the room right of the arrow.
        EXPECT_NEAR(label.left() - 0, width - arrow.right(), 1e-9); // as much room on both sides
        EXPECT_EQ(title->bounds().width(), width); // the control does not grow
    }
    // The last, long case overflows on both sides, so the label starts left of the control.
    EXPECT_LT(title->titleLabel()->frame().left(), 0); // the long text reaches past the edges

    title->setTitleText(QStringLiteral("5-9"));
    // A hand-set frame survives when the same text is set again, which shows that no layout ran.
    title->titleLabel()->setFrame(QRectF(1, 2, 3, 4));
    title->setTitleText(QStringLiteral("5-9"));
    EXPECT_EQ(title->titleLabel()->frame(), QRectF(1, 2, 3, 4));
}

TEST_F(TitleViewTest, SleepLayoutHidesTheTriangleAndCentresTheText)
{
    title->setIsSleepPageTitleView(true);
    title->setTitleText(QStringLiteral("5-9"));
    // In the sleep layout the triangle shrinks to zero size.
    EXPECT_EQ(title->arrowIcon()->bounds().size(), QSizeF(0, 0));
    const QRectF label = title->titleLabel()->frame();
    // The text is centred as if the 4-point gap were still there: left = (W - (label width + 4)) /
    // 2.
    EXPECT_NEAR(label.left(), (title->bounds().width() - (label.width() + 4)) * 0.5, 1e-9);

    // Without a delegate a tap still turns the stored direction, invisibly.
    title->setDelegate(nullptr);
    // Without a delegate the tap still flips the stored direction, but no call is recorded.
    tapView(title);
    EXPECT_FALSE(title->isArrowDownToward());
    advance(0.3);
    EXPECT_TRUE(reports.calls.isEmpty());
}

TEST_F(TitleViewTest, TapsOpenAndCloseTheCalendarAndTurnTheTriangle)
{
    tapView(title);
    // The first tap asks for the calendar, points the triangle up at once and starts the turn;
    // "end" follows 0.25 s later.
    EXPECT_EQ(reports.calls, (QStringList{"load", "begin"}));
    EXPECT_FALSE(title->isArrowDownToward());
    EXPECT_TRUE(title->isArrowTurning());
    advance(0.25);
    EXPECT_EQ(reports.calls, (QStringList{"load", "begin", "end"}));
    EXPECT_FALSE(title->isArrowTurning());
    expectArrow(up);

    reports.calls.clear();
    tapView(title);
    advance(0.25);
    // The second tap reverses it: hide, then a turn back to identity.
    EXPECT_EQ(reports.calls, (QStringList{"hide", "begin", "end"}));
    EXPECT_TRUE(title->isArrowDownToward());
    expectArrow(ui::Transform::identity());
}

TEST_F(TitleViewTest, TheSameDirectionTwiceDoesNothing)
{
    // Setting the direction the control already has starts no turn and makes no call.
    title->setIsArrowDownToward(true);
    EXPECT_TRUE(reports.calls.isEmpty());
    EXPECT_FALSE(title->isArrowTurning());
    title->setIsArrowDownToward(false);
    advance(0.25);
    reports.calls.clear();
    title->setIsArrowDownToward(false);
    EXPECT_TRUE(reports.calls.isEmpty());
    EXPECT_FALSE(title->isArrowTurning());
    expectArrow(up);
}

TEST_F(TitleViewTest, ATapDuringATurnAsksTheOwnerButDoesNotToggle)
{
    // A tap 0.1 s into the turn calls hide but leaves the direction up, and the first turn ends
    // up.
    tapView(title);
    advance(0.1);
    tapView(title);
    EXPECT_EQ(reports.calls, (QStringList{"load", "begin", "hide"}));
    EXPECT_FALSE(title->isArrowDownToward());
    advance(0.15);
    expectArrow(up);
    EXPECT_FALSE(title->isArrowTurning());
}

TEST_F(TitleViewTest, TwoQuickTapsOnTheMainPageLeaveTheTrianglePointingDown)
{
    // The main page closes the calendar on the second tap and turns the triangle down while
    // the first turn still runs; the triangle follows once that turn has ended.
    reports.turnsDownOnHide = true;
    // The second tap's hide sets the direction down right away. When the first turn ends at 0.25
    // s, "end" is followed by a new "begin", and that turn ends down 0.25 s later.
    tapView(title);
    advance(0.1);
    tapView(title);
    EXPECT_TRUE(title->isArrowDownToward());
    advance(0.15);
    EXPECT_EQ(reports.calls, (QStringList{"load", "begin", "hide", "end", "begin"}));
    EXPECT_TRUE(title->isArrowTurning());
    advance(0.25);
    EXPECT_EQ(reports.calls.last(), QStringLiteral("end"));
    expectArrow(ui::Transform::identity());
    EXPECT_TRUE(title->isArrowDownToward());
}

} // namespace
