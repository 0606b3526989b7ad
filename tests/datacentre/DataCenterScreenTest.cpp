/*
 * Exercises the shown data-centre screen: its row layout, the count-ups that start once the
 * visible bottom passes each threshold, card flips, text fit in both languages, opening the person
 * centre and refreshing on return, the avatar choice and the registry entry. SetUp stores a
 * 9000-step target, a 170 cm, 65 kg profile and two day totals on 1 May and 9 May. It also
 * replaces the person-centre factory so that each tap records whether the target card opened it,
 * and TearDown puts an empty factory back. Tests drive animations forward with advance() and let
 * scrolling and layout take effect with settle().
 */
#include "DataCentreWorld.h"

#include "datacentre/QZVDataCenterAnimationImageView.h"
#include "datacentre/QZVDataCenterBlockView.h"
#include "datacentre/QZVDataCenterExchangeView.h"
#include "datacentre/QZVDataCenterViewController.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "shell/base/BaseViewController.h"
#include "shell/screens/ScreenRegistry.h"
#include "shell/tabbar/ShellScreens.h"
#include "store/helpers/BOTimeStampAssistor.h"
#include "store/helpers/LocalCalendar.h"
#include "store/profile/QZVAvatarInfo.h"
#include "store/profile/QZVUserInfo.h"
#include "support/LabelFit.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <array>
#include <optional>

namespace {

using Screen = QZVDataCenterViewController;

class DataCenterScreenTest : public DataCentreWorld
{
protected:
    void SetUp() override
    {
        DataCentreWorld::SetUp();
        QZVUserInfo::sharedUserInfo()->setSportStepTarget(9000);
        setBody(170, 65, 0, 0, 1990);
        storeDayTotal(localTime(2016, 5, 1), 12000, 480);
        storeDayTotal(localTime(2016, 5, 9), 4000, 120);
        // The factory returns a bare controller instead of the person centre and stores the flag
        // it was called with.
        ShellScreens::setPersonCentreFactory([this](bool sportTargetClick) {
            openedWithTarget = sportTargetClick;
            return new BaseViewController;
        });
    }
    void TearDown() override
    {
        // Cleared because the lambda captures this fixture, which does not outlive the test.
        ShellScreens::setPersonCentreFactory({});
        DataCentreWorld::TearDown();
    }

    // The visible height of the page, used with the scroll offset to place the visible bottom.
    static double viewHeight(Screen *screen) { return screen->view()->bounds().height(); }
    void scrollTo(Screen *screen, double offset)
    {
        screen->scrollView()->setContentOffset(QPointF(0, offset));
        // Settling lets the new offset take effect before the thresholds are checked.
        settle();
    }
    // Which of the seven count-ups have started, in threshold order.
    std::array<bool, 7> started(Screen *screen)
    {
        advance(0.02); // the target label shows its first step
        // A face has started once its firstAppear flag is cleared; the target card is read from
        // its number label leaving "0".
        return {!screen->stepView()->firstContentView()->firstAppear(),
                !screen->stepTotalView()->currentContentView()->firstAppear(),
                !screen->stepTotalImageView()->firstAppear(),
                !screen->consumeTotalView()->currentContentView()->firstAppear(),
                !screen->consumeTotalImageView()->firstAppear(),
                screen->sportTargetStepNumberLabel()->text() != QStringLiteral("0"),
                !screen->BMIView()->firstContentView()->firstAppear()};
    }
    static QString title(QZVDataCenterExchangeView *card)
    {
        return card->currentContentView()->titleLabel()->text();
    }

    // Empty until the factory runs, then whether the target card rather than the header opened the
    // person centre.
    std::optional<bool> openedWithTarget;
};

TEST_F(DataCenterScreenTest, PageRowsFollowEachOtherWithTheirGaps)
{
    Screen *screen = showDataCentre();
    // The width inside the two 7.5-point side margins.
    const double w = screen->view()->bounds().width() - 15;
    // Rows stack from y 5 with 5-point gaps: 5 + 162 + 5 = 172 for the paired cards, which split w
    // − 5 in half.
    EXPECT_EQ(screen->headerControl()->frame(), QRectF(7.5, 5, w, 162));
    EXPECT_EQ(screen->stepView()->frame(), QRectF(7.5, 172, (w - 5) / 2, 86));
    EXPECT_EQ(screen->consumeView()->frame(), QRectF(7.5 + (w - 5) / 2 + 5, 172, (w - 5) / 2, 86));
    EXPECT_EQ(screen->stepTotalView()->frame(), QRectF(7.5, 263, w, 86));
    // Each bar sits directly under its card with no gap: 263 + 86 = 349.
    EXPECT_EQ(screen->stepTotalImageView()->frame(), QRectF(7.5, 349, w, 79));
    EXPECT_EQ(screen->consumeTotalView()->frame(), QRectF(7.5, 433, w, 86));
    EXPECT_EQ(screen->consumeTotalImageView()->frame(), QRectF(7.5, 519, w, 79));
    EXPECT_EQ(screen->sportTargetView()->frame(), QRectF(7.5, 603, w, 125));
    EXPECT_EQ(screen->BMIView()->frame(), QRectF(7.5, 733, (w - 5) / 2, 86));
    // The last row ends at 733 + 86 = 819, and a 5-point gap gives 824.
    EXPECT_EQ(screen->baseViewBaseHeight(), 824);
    EXPECT_EQ(screen->title(), text("data_center"));
}

TEST_F(DataCenterScreenTest, AppearanceStartsTheCountUpsAboveTheVisibleBottom)
{
    Screen *screen = showDataCentre();
    const double height = viewHeight(screen);
    const std::array<bool, 7> now = started(screen);
    for (size_t i = 0; i < now.size(); ++i)
        EXPECT_EQ(now[i], Screen::animationThresholds[i] < height) << Screen::animationThresholds[i];
    // Without scrolling, the step card's count starts and the BMI card's does not.
    EXPECT_TRUE(now[0]);
    EXPECT_FALSE(now[6]);
}

TEST_F(DataCenterScreenTest, AVisibleBottomEqualToAThresholdWaitsForOnePointMore)
{
    Screen *screen = showDataCentre();
    const double height = viewHeight(screen);
    for (size_t i = 0; i < Screen::animationThresholds.size(); ++i) {
        const double threshold = Screen::animationThresholds[i];
        // Thresholds already passed on appearance are skipped.
        if (threshold < height)
            continue;
        SCOPED_TRACE(threshold);
        // A visible bottom exactly on the threshold must not start the count; one more point must.
        scrollTo(screen, threshold - height);
        EXPECT_FALSE(started(screen)[i]);
        scrollTo(screen, threshold - height + 1);
        EXPECT_TRUE(started(screen)[i]);
    }
}

TEST_F(DataCenterScreenTest, CountsEndOnTheFiguresAndScrollingBackRestartsNothing)
{
    Screen *screen = showDataCentre();
    // Base height minus view height puts the page end at the visible bottom, past every threshold.
    scrollTo(screen, screen->baseViewBaseHeight() - viewHeight(screen));
    advance(30);
    const QStringList ended{title(screen->stepView()),    title(screen->consumeView()),
                            title(screen->stepTotalView()), title(screen->consumeTotalView()),
                            title(screen->BMIView()),     title(screen->basicConsumeView())};
    // The best step day and the best calorie day, 1 May.
    EXPECT_EQ(ended.at(0), QStringLiteral("12000 ") + text("gps_step"));
    EXPECT_EQ(ended.at(1), QStringLiteral("480 ") + text("kcal"));
    EXPECT_EQ(ended.at(2), QStringLiteral("%1 10.4 %2").arg(text("total_walk"), text("kilometre"))); // 16000 × 0.65 m
    // Total calories 480 + 120.
    EXPECT_EQ(ended.at(3), QStringLiteral("%1 600 %2").arg(text("total_cal"), text("kcal")));
    EXPECT_EQ(ended.at(4), QStringLiteral("BMI 22.5")); // 65 kg at 170 cm: 22.49
    EXPECT_EQ(ended.at(5), QStringLiteral("1629.7 kCal")); // 13.7 × 65 + 850 − 6.8 × 26 + 66
    EXPECT_EQ(screen->sportTargetStepNumberLabel()->text(), QStringLiteral("9000"));
    // Each bar ends at the width the screen computed for it.
    EXPECT_EQ(screen->stepTotalImageView()->animationView()->frame().width(), screen->stepImageViewWidth());
    EXPECT_EQ(screen->consumeTotalImageView()->animationView()->frame().width(), screen->calorieImageViewWidth());

    // Scrolling away and back, then a short advance, must leave the ended counts on their figures
    // instead of counting again from zero.
    scrollTo(screen, 0);
    scrollTo(screen, screen->baseViewBaseHeight() - viewHeight(screen));
    advance(0.2);
    EXPECT_EQ((QStringList{title(screen->stepView()), title(screen->consumeView()), title(screen->stepTotalView()),
                           title(screen->consumeTotalView()), title(screen->BMIView()),
                           title(screen->basicConsumeView())}),
              ended);
    EXPECT_EQ(screen->sportTargetStepNumberLabel()->text(), QStringLiteral("9000"));
}

// Five years of the largest days (99,999 steps and 9,999.9 kcal every fifth day or so): once
// every count has ended, each card's title and detail fit within the card, in both languages.
TEST_F(DataCenterScreenTest, FiveYearsOfTheLargestDaysFitTheCardsInBothLanguages)
{
    // 230 cm and 250.9 kg, born 1920, make the header and BMI figures as long as they get.
    setBody(230, 250, 9, 0, 1920);
    QZVUserInfo::sharedUserInfo()->setSportStepTarget(99999);
    const double today = localTime(2016, 5, 10);
    // Every fifth day back from today over five years gives 365 records.
    for (int day = 1; day <= 5 * 365; day += 5)
        storeDayTotal(LocalCalendar::dayStartAddingDays(qint64(today), -day), 99999, 9999.9);
    for (const char *language : {"en", "zh-Hans"}) {
        SCOPED_TRACE(language);
        TestWorld::useLanguage(QString::fromLatin1(language));
        // Each language gets its own newly shown screen.
        Screen *screen = showDataCentre();
        scrollTo(screen, screen->baseViewBaseHeight() - viewHeight(screen));
        advance(60);
        for (QZVDataCenterExchangeView *card : {screen->stepView(), screen->consumeView(), screen->stepTotalView(),
                                                screen->consumeTotalView(), screen->BMIView(), screen->basicConsumeView()}) {
            // Either face may be absent, as may any label, and those are skipped.
            for (QZVDataCenterBlockView *face : {card->firstContentView(), card->exchageContentView()}) {
                if (!face)
                    continue;
                // A face covers its card, whether it is the one shown or the one flipped away.
                EXPECT_EQ(face->bounds().size(), card->bounds().size());
                // A hundredth of a point of slack for rounding in converted frames.
                const QRectF inside = face->bounds().adjusted(-0.01, -0.01, 0.01, 0.01);
                for (const ui::Label *label : {face->titleLabel(), face->detailLabel(), face->contentLabel()}) {
                    if (!label)
                        continue;
                    SCOPED_TRACE(label->text().toStdString());
                    EXPECT_EQ(LabelFit::overflow(*label), QString());
                    EXPECT_TRUE(inside.contains(label->convertRectToView(label->bounds(), face))) << "within its card";
                }
                if (face->titleLabel() && face->detailLabel()) {
                    // Title and detail are also checked against each other for crowding.
                    EXPECT_EQ(LabelFit::crowding({face->titleLabel(), face->detailLabel()}, 1), QString());
                }
            }
        }
        // The target card: the days met and the completion either side of the target.
        for (const ui::Label *side : {screen->completeDayLabel(), screen->completeRateLabel()})
            EXPECT_EQ(LabelFit::overflow(*side), QString()) << side->text().toStdString();
        EXPECT_EQ(LabelFit::crowding({screen->completeDayLabel(), screen->sportTargetStepNumberLabel(),
                                      screen->completeRateLabel()},
                                     4),
                  QString());
        // The root is cleared and settled before the next language shows its own screen.
        window->setRootViewController(nullptr);
        settle();
    }
}

TEST_F(DataCenterScreenTest, AFlippedStepCardsAverageNeverCountsAndItsBestDayCountsWhenBack)
{
    auto *screen = new Screen;
    screen->view();
    // Calling the step card's tap handler before the screen is shown flips it to the average face;
    // the 1.1 s advance lets the flip finish.
    screen->stepViewTapRecognizer();
    advance(1.1);
    showOverRoot(screen);
    advance(5);
    // The average face shows its figure (16000 steps over 1 to 10 May) and never counts.
    EXPECT_EQ(screen->stepView()->currentContentView(), screen->stepView()->exchageContentView());
    EXPECT_EQ(title(screen->stepView()), QStringLiteral("1600 ") + text("gps_step"));
    EXPECT_TRUE(screen->stepView()->firstContentView()->firstAppear());

    // Flipping back shows the best-day face at 0, because its count has not started yet.
    tapView(screen->stepView());
    advance(1.1);
    EXPECT_EQ(screen->stepView()->currentContentView(), screen->stepView()->firstContentView());
    EXPECT_EQ(title(screen->stepView()), QStringLiteral("0 ") + text("gps_step"));
    // A one-point scroll re-checks the thresholds and starts the best-day count, which ends at
    // 12000.
    scrollTo(screen, 1);
    advance(20);
    EXPECT_EQ(title(screen->stepView()), QStringLiteral("12000 ") + text("gps_step"));
}

TEST_F(DataCenterScreenTest, ExplanationFaceFadesInAndOut)
{
    Screen *screen = showDataCentre();
    scrollTo(screen, screen->baseViewBaseHeight() - viewHeight(screen));
    QZVDataCenterExchangeView *card = screen->BMIView();
    tapView(card);
    // The fade-out takes about half a second before the faces swap.
    advance(0.45);
    EXPECT_EQ(card->currentContentView(), card->firstContentView()); // fading out, not yet swapped
    EXPECT_LT(card->currentContentView()->presentationAlpha(), 1);
    advance(0.1);
    // By 0.55 s the explanation face is the current one.
    ASSERT_EQ(card->currentContentView(), card->exchageContentView());
    EXPECT_EQ(card->currentContentView()->contentLabel()->text(), text("bmi_intro"));
    // Another 0.5 s brings the new face to full alpha.
    advance(0.5);
    EXPECT_EQ(card->currentContentView()->alpha(), 1);
    tapView(card);
    // A second tap flips back to the figure face at full alpha.
    advance(1.1);
    EXPECT_EQ(card->currentContentView(), card->firstContentView());
    EXPECT_EQ(card->currentContentView()->alpha(), 1);
}

TEST_F(DataCenterScreenTest, HeaderAndTargetCardOpenThePersonCentre)
{
    Screen *screen = showDataCentre();
    tapView(screen->headerControl());
    advance(0.5);
    ASSERT_NE(topScreen(), screen);
    // A header tap opens the person centre with the target flag false.
    EXPECT_EQ(openedWithTarget, false);
    goBack();
    // Reset so the second tap's flag is seen on its own.
    openedWithTarget.reset();
    // Scrolling brings the target card, at y 603, up before it is tapped.
    scrollTo(screen, 300);
    tapView(screen->sportTargetView());
    advance(0.5);
    EXPECT_NE(topScreen(), screen);
    EXPECT_EQ(openedWithTarget, true);
}

class PersonCentreReturnTest : public DataCenterScreenTest, public testing::WithParamInterface<bool>
{
};

// With and without the page scrolled to its end (every count-up ended) before the visit.
INSTANTIATE_TEST_SUITE_P(CountedFirst, PersonCentreReturnTest, testing::Bool());

TEST_P(PersonCentreReturnTest, ReturningRefreshesTheProfileFigures)
{
    const bool countedFirst = GetParam();
    Screen *screen = showDataCentre();
    // Every count ends before the visit, then the page returns to the top.
    if (countedFirst) {
        scrollTo(screen, screen->baseViewBaseHeight() - viewHeight(screen));
        advance(30);
        scrollTo(screen, 0);
    }
    tapView(screen->headerControl());
    advance(0.5);
    const qint64 year = BOTimeStampAssistor::getCurrentYearString().toLongLong();
    // Changed while the person centre is on top, so going back must bring the new figures in.
    setBody(180, 81, 0, 0, year - 40);
    QZVUserInfo::sharedUserInfo()->setSportStepTarget(3000); // both days beat it now
    goBack();

    // The header lines show the new age and weight.
    EXPECT_EQ(screen->userInfoArrayLabel().at(0)->text(), QStringLiteral("Age: 40 years"));
    EXPECT_EQ(screen->userInfoArrayLabel().at(2)->text(), QStringLiteral("Weight: 81.0 kg"));
    // The target-day text gains a space after its first words (English had one already).
    EXPECT_EQ(screen->completeDayLabel()->text(), QStringLiteral("Met: 2 days"));
    // 2 target days out of 10 join days gives 20%.
    EXPECT_EQ(screen->completeRateLabel()->text(), text("completion_rate") + QStringLiteral(" 20%"));
    // The rate label stays right-aligned 14 points inside the card at y 55 after its text changes.
    EXPECT_EQ(screen->completeRateLabel()->frame().topRight(),
              QPointF(screen->sportTargetView()->frame().width() - 14, 55));
    // 81 kg at 180 cm: 25.0; 13.7 × 81 + 900 − 272 + 66.
    if (countedFirst) {
        // Counts that had already ended show the new figures at once.
        EXPECT_EQ(title(screen->BMIView()), QStringLiteral("BMI 25"));
        EXPECT_EQ(screen->BMIView()->firstContentView()->detailLabel()->text(), text("bm1_describe_4"));
        EXPECT_EQ(title(screen->basicConsumeView()), QStringLiteral("1803.7 kCal"));
        EXPECT_EQ(screen->sportTargetStepNumberLabel()->text(), QStringLiteral("3000"));
    } else {
        // Counts not yet started still show 0 and the old band from 65 kg at 170 cm until they
        // run.
        EXPECT_EQ(title(screen->BMIView()), QStringLiteral("BMI 0"));
        EXPECT_EQ(screen->BMIView()->firstContentView()->detailLabel()->text(), text("bm1_describe_2"));
        // The counts that start later read the new figures.
        scrollTo(screen, screen->baseViewBaseHeight() - viewHeight(screen));
        advance(30);
        EXPECT_EQ(title(screen->BMIView()), QStringLiteral("BMI 25"));
        EXPECT_EQ(title(screen->basicConsumeView()), QStringLiteral("1803.7 kCal"));
        EXPECT_EQ(screen->sportTargetStepNumberLabel()->text(), QStringLiteral("3000"));
    }
}

TEST_F(DataCenterScreenTest, AvatarFollowsTheProfileRule)
{
    // An 8×8 green PNG saved as the avatar photo; a green pixel at (4, 4) identifies it.
    QImage photo(8, 8, QImage::Format_RGB32);
    photo.fill(Qt::green);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    photo.save(&buffer, "PNG");
    QZVUserInfo::sharedUserInfo()->saveAvatarImage(png);

    // The icon name for built-in avatar 3, which must exist for the first case.
    const QString builtIn = QZVAvatarInfo::avatarIconNameWithAvatarID(3);
    ASSERT_FALSE(builtIn.isEmpty());
    struct Case {
        qint64 avatarID;
        bool loggedIn;
        const char *address;
        QString expectedName; // empty: the saved photo
    };
    // Avatar 3 shows its built-in icon whatever the address; 10000 shows the saved photo when
    // logged out, a placeholder while a logged-in address loads, and the default without one.
    const Case cases[] = {
        {3, true, "http://127.0.0.1:9/a.png", builtIn},
        {10000, false, "http://127.0.0.1:9/a.png", QString()},
        {10000, true, "http://127.0.0.1:9/a.png", QStringLiteral("me_avatar_unLogIn")}, // while it loads
        {10000, true, "", QStringLiteral("me_avatar_default")},
        {77, false, "", QStringLiteral("me_avatar_default")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.avatarID);
        QZVUserInfo *profile = QZVUserInfo::sharedUserInfo();
        profile->setAvatarID(c.avatarID);
        // An empty user ID means logged out.
        profile->setUserID(c.loggedIn ? QStringLiteral("u1") : QString());
        profile->setAvatarPath(QString::fromLatin1(c.address));
        Screen *screen = showDataCentre();
        const ui::Image shown = screen->avatarImageView()->image();
        // An empty expected name means the saved photo, checked by its colour.
        if (c.expectedName.isEmpty())
            EXPECT_EQ(shown.bitmap().pixelColor(4, 4), QColor(Qt::green));
        else
            EXPECT_TRUE(shown.isSameImage(ui::Image::named(c.expectedName)));
    }
}

TEST_F(DataCenterScreenTest, OpenedByNameFromTheRegistry)
{
    // The registry name creates a new controller that the caller owns, hence the delete.
    ui::ViewController *screen = ScreenRegistry::sharedRegistry()->create(QStringLiteral("data-centre"));
    EXPECT_NE(dynamic_cast<Screen *>(screen), nullptr);
    delete screen;
}

} // namespace
