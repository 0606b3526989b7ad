/*
 * Checks the share card in its two modes. The day card takes its figures from the day's stored
 * total, and its stamp compares the steps with the profile's step target. The ranking card takes
 * its figures from a ranking entry, and its frame, medals and stamp follow the entry's place.
 * Static helpers of the card are tested directly: the stride table, the calorie formula and the
 * food line. Each card is opened through ShareCardWorld's showDayCard or showRankingCard. The
 * expectations build their strings from the same localization keys the card uses.
 */
#include "ShareCardWorld.h"

#include "datacentre/share/QZVShareSpecViewController.h"
#include "platform/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "support/LabelFit.h"
#include "shell/base/BaseNavigationController.h"
#include "shell/base/BaseViewController.h"
#include "shell/screens/ScreenRegistry.h"
#include "shell/tabbar/ShellScreens.h"
#include "store/helpers/BOTimeStampAssistor.h"
#include "store/helpers/LocalCalendar.h"
#include "store/model/QZVRecordEnumerations.h"
#include "store/profile/QZVUserInfo.h"

#include <QSet>

namespace {

// Expected texts are assembled from localized keys, so each comparison checks a figure together
// with its unit.
class DayShareCardTest : public ShareCardWorld
{
protected:
    static QString text(const char *key) { return LocalizedString(QString::fromLatin1(key)); }
    static bool shows(const ui::Image &image, const QString &name) { return image.isSameImage(ui::Image::named(name)); }
    static QString stepsText(qint64 steps) { return QStringLiteral("%1 %2").arg(steps).arg(text("step")); }
    static QString kcalText(qint64 kcal) { return QStringLiteral("%1 %2").arg(kcal).arg(text("kcal")); }
    static QString distanceText(const char *km) { return QStringLiteral("Walked %1 km").arg(QLatin1String(km)); }
    // The count in "≈ <count> <food>".
    static QString foodCount(const QString &food) { return food.section(QLatin1Char(' '), 1, 1); }
    // False for a card without medal views; otherwise true only if none of them is hidden.
    static bool medalsShown(QZVShareSpecViewController *card)
    {
        bool shown = !card->medalViews().isEmpty();
        for (ui::ImageView *medal : card->medalViews())
            shown = shown && !medal->hidden();
        return shown;
    }
};

TEST_F(DayShareCardTest, DayFiguresComeFromTheStoreAndTheStampFromTheTarget)
{
    struct Case {
        qint64 steps;
        double metres;
        double kcal;
        const char *km;
        const char *stamp;
    };
    QZVUserInfo::sharedUserInfo()->setSportStepTarget(8000);
    // The stamp turns at the 8000-step target: 7999 keeps the come-on stamp and 8000 gets the
    // complete one. Distance is metres over 1000 to two places, so 5599.3 gives 5.60 and 8024.25
    // gives 8.02. Calories are cut, not rounded, so 319.96 is expected as 319.
    const Case cases[] = {
        {0, 0, 0, "0.00", "share_stampComeOn_en"}, // an empty day
        {7999, 5599.3, 319.96, "5.60", "share_stampComeOn_en"},
        {8000, 5600.5, 320.9, "5.60", "share_stampComelete_en"},
        {12345, 8024.25, 481.5, "8.02", "share_stampComelete_en"},
    };
    qint64 day = LocalCalendar::midnight(2016, 5, 1);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.steps);
        // The empty day stores nothing, so the card must cope with a day that has no total at all.
        if (c.steps)
            storeDayTotal(day, c.steps, c.metres, c.kcal);
        QZVShareSpecViewController *card = showDayCard(day);
        EXPECT_EQ(card->dateLabel()->text(), BOTimeStampAssistor::getDateStringWithTimeStamp(double(day)));
        EXPECT_EQ(card->stepLabel()->text(), stepsText(c.steps));
        EXPECT_EQ(card->distanceLabel()->text(), distanceText(c.km));
        EXPECT_EQ(card->calorieLabel()->text(), kcalText(qint64(c.kcal)));
        // Only the empty day checks the food count, because a non-zero count depends on which food
        // the card picks.
        if (c.steps == 0) {
            EXPECT_EQ(foodCount(card->foodLabel()->text()), QStringLiteral("0"));
        }
        EXPECT_TRUE(shows(card->stampImage(), QString::fromLatin1(c.stamp)));
        // The day card takes the fourth frame and shows no medals, whatever the steps.
        EXPECT_TRUE(shows(card->photoDecorateImage(), QStringLiteral("share_photoDecorate3")));
        EXPECT_FALSE(medalsShown(card));
        // The nickname stands where the place would; no arrow, no badge.
        EXPECT_EQ(card->placeLabel()->text(), QStringLiteral("Lin"));
        EXPECT_TRUE(card->nameLabel()->hidden());
        EXPECT_EQ(card->leftArrowButton(), nullptr);
        // Moves to the next day, so each case reads only its own day's total.
        day = LocalCalendar::dayStartAddingDays(day, 1);
    }
}

TEST_F(DayShareCardTest, DeletedRecordsDoNotCountAndALoggedOutUserIsCalledUser)
{
    const qint64 day = LocalCalendar::midnight(2016, 5, 3);
    // Stored with the deleted flag, the 9000 steps and 300 kcal must read as none.
    storeDayTotal(day, 9000, 6300, 300, QZVRecordStatusFlagDeleted);
    // An empty user ID stands for logged out, and the place label then shows the localized
    // username text.
    QZVUserInfo::sharedUserInfo()->setUserID(QString());
    QZVShareSpecViewController *card = showDayCard(day);
    EXPECT_EQ(card->stepLabel()->text(), stepsText(0));
    EXPECT_EQ(card->calorieLabel()->text(), kcalText(0));
    EXPECT_EQ(card->placeLabel()->text(), text("username"));
}

TEST_F(DayShareCardTest, RankingPlaceChoosesFrameMedalsStampAndPlaceText)
{
    struct Case {
        QVariantMap entry; // empty: no own entry
        const char *placeText;
        const char *frame;
        bool medals;
        const char *stamp;
    };
    // An own entry for account 10086 with 5000 steps; the count may be an int, a string or absent.
    const auto placed = [](const QVariant &count) {
        return QVariantMap{{QStringLiteral("accountId"), QStringLiteral("10086")}, {QStringLiteral("count"), count},
                           {QStringLiteral("steps"), 5000}};
    };
    // Places 1 to 3 each get their own frame, the medals and the good stamp, and the string "2" is
    // read like the number 2. Place 4, an entry without a count, and no entry at all get frame 3,
    // no medals and the go stamp. Without a count, the place label shows the localized no-place
    // text.
    const Case cases[] = {
        {placed(1), "no.1", "share_photoDecorate", true, "share_stampGood_en"},
        {placed(QStringLiteral("2")), "no.2", "share_photoDecorate1", true, "share_stampGood_en"},
        {placed(3), "no.3", "share_photoDecorate2", true, "share_stampGood_en"},
        {placed(4), "no.4", "share_photoDecorate3", false, "share_stampGo_en"},
        {placed(QVariant()), nullptr, "share_photoDecorate3", false, "share_stampGo_en"}, // no count: no place
        {{}, nullptr, "share_photoDecorate3", false, "share_stampGo_en"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.placeText ? c.placeText : "no place");
        // An empty map stands for the user having no entry and is passed as a null entry.
        QZVShareSpecViewController *card = showRankingCard(c.entry.isEmpty() ? nullptr : entry(c.entry));
        EXPECT_EQ(card->placeLabel()->text(), c.placeText ? QString::fromLatin1(c.placeText) : text("no_place"));
        EXPECT_TRUE(shows(card->photoDecorateImage(), QString::fromLatin1(c.frame)));
        EXPECT_EQ(medalsShown(card), c.medals);
        EXPECT_TRUE(shows(card->stampImage(), QString::fromLatin1(c.stamp)));
        EXPECT_EQ(card->stepLabel()->text(), stepsText(c.entry.isEmpty() ? 0 : 5000));
        // Unlike the day card, the ranking card shows the name label and dates itself with the
        // current time.
        EXPECT_FALSE(card->nameLabel()->hidden());
        EXPECT_EQ(card->nameLabel()->text(), QStringLiteral("Lin"));
        EXPECT_EQ(card->dateLabel()->text(), BOTimeStampAssistor::getDateStringWithTimeStamp(BOTimeStampAssistor::getCurrentTime()));
    }
}

// The largest figures a day card shows, place and name included, fit their labels in both
// languages and stay on the card; the figures keep clear of the medals.
TEST_F(DayShareCardTest, TheLargestFiguresFitTheCardInBothLanguages)
{
    // A long nickname, so the day card's place label, which shows it, is pushed to its limit.
    QZVUserInfo::sharedUserInfo()->setUsername(QStringLiteral("Alexandrina Wolfeschlegel"));
    const qint64 day = LocalCalendar::midnight(2016, 5, 1);
    // Five-digit steps, almost 100 km and 9999 kcal are the widest figures the card is expected to
    // show.
    storeDayTotal(day, 99999, 99990, 9999.4);
    for (const char *language : {"en", "zh-Hans"}) {
        SCOPED_TRACE(language);
        TestWorld::useLanguage(QString::fromLatin1(language));
        for (bool ranked : {false, true}) {
            SCOPED_TRACE(ranked ? "from the ranking, place 12345" : "the day's card");
            QZVShareSpecViewController *card =
                ranked ? showRankingCard(entry({{QStringLiteral("accountId"), QStringLiteral("10086")},
                                                {QStringLiteral("count"), 12345},
                                                {QStringLiteral("steps"), 99999}}))
                       : showDayCard(day);
            for (const ui::Label *label : {card->stepLabel(), card->distanceLabel(), card->calorieLabel(), card->foodLabel(),
                                           card->placeLabel(), card->nameLabel(), card->dateLabel()}) {
                SCOPED_TRACE(label->text().toStdString());
                // A name longer than the ribbon is cut at the smallest size; every figure is whole.
                if (label != card->placeLabel() || ranked) {
                    EXPECT_EQ(LabelFit::overflow(*label), QString());
                }
                // Each label's frame in window coordinates must stay within the 320-point window
                // width.
                const QRectF frame = LabelFit::windowFrame(*label);
                EXPECT_GE(frame.left(), 0);
                EXPECT_LE(frame.right(), 320);
            }
            for (const ui::ImageView *medal : card->medalViews()) {
                // An empty report from LabelFit::crowding means the medal and the figure don't
                // crowd each other.
                EXPECT_EQ(LabelFit::crowding({medal, card->stepLabel()}, 2), QString());
                EXPECT_EQ(LabelFit::crowding({medal, card->calorieLabel()}, 2), QString());
            }
        }
    }
}

TEST_F(DayShareCardTest, PeriodBadgeFollowsThePage)
{
    // Page index 0, 1 and 2 selects the day, week and month badge.
    const char *badges[] = {"share_Day_en", "share_week_en", "share_month_en"};
    for (quint64 index = 0; index < 3; ++index) {
        QZVShareSpecViewController *card = showRankingCard(entry({{QStringLiteral("count"), 7}}), index);
        ASSERT_NE(card->rankingDateImageView(), nullptr);
        EXPECT_TRUE(shows(card->rankingDateImageView()->image(), QString::fromLatin1(badges[index]))) << index;
        // The badge is pinned to the bottom-right corner of the title view.
        EXPECT_EQ(card->rankingDateImageView()->frame().bottomRight(), card->titleView()->bounds().bottomRight());
    }
}

TEST_F(DayShareCardTest, StrideFollowsTheCardsOwnTable)
{
    struct Case {
        QVariant height;
        double stride;
    };
    // Heights fall in ten-centimetre bands with inclusive upper bounds. Below 155 gives 0.55, 155
    // to 165 gives 0.60, 166 to 175 gives 0.65, and from 196 on gives 0.80. The string "165.9"
    // stays in the 0.60 band, so its fraction does not lift it to 166.
    for (const Case &c : {Case{154, 0.55}, Case{155, 0.60}, Case{165, 0.60}, Case{QStringLiteral("165.9"), 0.60},
                          Case{166, 0.65}, Case{175, 0.65}, Case{176, 0.70}, Case{185, 0.70}, Case{186, 0.75},
                          Case{195, 0.75}, Case{196, 0.80}})
        EXPECT_DOUBLE_EQ(QZVShareSpecViewController::getUserMeterPerStepWithUserHeight(c.height), c.stride)
            << c.height.toString().toStdString();
}

TEST_F(DayShareCardTest, RankingFiguresFollowFromStepsHeightAndWeight)
{
    // Height 170 falls in the 0.65 m band, so 10000 steps walk 6500 m, shown as 6.50. The weight
    // string 60.8 enters the calorie formula as 60.
    QZVUserInfo *profile = QZVUserInfo::sharedUserInfo();
    profile->setHeight(170);
    profile->setWeight(QStringLiteral("60.8"));
    QZVShareSpecViewController *card =
        showRankingCard(entry({{QStringLiteral("count"), 9}, {QStringLiteral("steps"), QStringLiteral("10000")}}));
    EXPECT_EQ(card->stepLabel()->text(), stepsText(10000));
    EXPECT_EQ(card->distanceLabel()->text(), distanceText("6.50"));
    EXPECT_EQ(card->calorieLabel()->text(), kcalText(458)); // 6500 x 60 / 1000 = 390, x 1.175
    // Called directly with these small inputs, the formula gives 0 rather than a fraction.
    EXPECT_EQ(QZVShareSpecViewController::getCalorieNumberWithStepMeter(999, 1), 0);
}

TEST_F(DayShareCardTest, FoodCountIsReadFromItsOneDecimalText)
{
    struct Case {
        double kcal;
        qint64 food;
        const char *text; // one of a food in the singular, any other count in the plural
    };
    const qint64 rice = 0, chocolate = 1, iceCream = 2;
    // The rice cases are multiples of 210. 210 × 2.96 gives the one-decimal text 3.0 and reads as
    // 3, 210 × 2.94 gives 2.9 and reads as 2, and 210 × 0.04 gives 0.0. 100 kcal is expected to
    // keep its fraction, 0.5.
    for (const Case &c : {Case{0, rice, "≈ 0 bowls of rice"}, Case{210 * 0.04, rice, "≈ 0 bowls of rice"},
                          Case{210 * 0.96, rice, "≈ 1 bowl of rice"}, Case{210 * 2.96, rice, "≈ 3 bowls of rice"},
                          Case{210 * 2.94, rice, "≈ 2 bowls of rice"}, Case{100, rice, "≈ 0.5 bowls of rice"},
                          Case{200, rice, "≈ 1 bowl of rice"}, Case{1000, chocolate, "≈ 166 pieces of chocolate"},
                          Case{300, iceCream, "≈ 1 ice cream"}, Case{600, iceCream, "≈ 2 ice creams"}}) {
        const QString food = QZVShareSpecViewController::foodStringWithCalorieNumber(c.kcal, c.food);
        EXPECT_EQ(food, QString::fromUtf8(c.text)) << c.kcal;
    }
}

// The card names the product as the window and the help screen do, in both languages.
TEST_F(DayShareCardTest, TheCardNamesTheProductByTheApplicationsName)
{
    // In both languages the app_name key must hold the same text, and the window title must match
    // it.
    for (const char *language : {"en", "zh-Hans"}) {
        SCOPED_TRACE(language);
        TestWorld::useLanguage(QString::fromLatin1(language));
        const QString name = text("app_name");
        EXPECT_EQ(name, QStringLiteral("QZV Band"));
        EXPECT_EQ(window->windowTitle(), name);
        QZVShareSpecViewController *card = showDayCard(today());
        int naming = 0;
        for (const ui::Label *label : card->view()->findChildren<ui::Label *>()) {
            EXPECT_FALSE(label->text().contains(QLatin1String("Kovra"), Qt::CaseInsensitive))
                << label->text().toStdString();
            naming += label->text().contains(name) ? 1 : 0;
        }
        EXPECT_EQ(naming, 2) << "the product line beside its icon and the line above it";
        // Pops the card and settles, so the next language starts from the root again.
        navigation->popViewController(false);
        settle();
    }
}

TEST_F(DayShareCardTest, EveryFoodTurnsUpAndNothingElse)
{
    // The eight foods the card can name, in the current language.
    const QSet<QString> foods{text("rice"),      text("chocolate"), text("ice_cream"), text("fat"),
                              text("cake"),      text("milk_tea"),  text("hamburger"), text("large_fries")};
    QSet<QString> seen;
    for (int opening = 0; opening < 400; ++opening)
        seen << QZVShareSpecViewController::getFoodStringWithCalorieNumber(1200).section(QLatin1Char(' '), 2);
    EXPECT_EQ(seen, foods);
}

TEST_F(DayShareCardTest, ClosingTheDayCardPopsItAndBringsTheBarBack)
{
    QZVShareSpecViewController *card = showDayCard(today());
    // The day card hides the navigation bar while it is on top.
    EXPECT_TRUE(navigation->navigationBarHidden());
    tapView(card->closeButton());
    settle();
    // advance(1) lets the pop finish before the stack is read.
    advance(1);
    EXPECT_EQ(navigation->topViewController(), root);
    EXPECT_FALSE(navigation->navigationBarHidden());
}

TEST_F(DayShareCardTest, ClosingInRankingModeReturnsToTheRootAndTheArrowOneStep)
{
    auto *between = new BaseViewController; // the ranking share card's place
    showOverRoot(between);
    auto *card = new QZVShareSpecViewController;
    card->setIsRankingPageShare(true);
    navigation->pushViewController(card, false);
    settle();
    // In ranking mode, the left arrow pops only the card, back to the screen beneath it.
    tapView(card->leftArrowButton());
    advance(1);
    EXPECT_EQ(navigation->topViewController(), between);

    card = new QZVShareSpecViewController;
    card->setIsRankingPageShare(true);
    navigation->pushViewController(card, false);
    settle();
    // The close button pops to the root instead, past the screen in between.
    tapView(card->closeButton());
    advance(1);
    EXPECT_EQ(navigation->topViewController(), root);
}

TEST_F(DayShareCardTest, OpenedByNameAndThroughTheMainPagesSeam)
{
    const qint64 may2 = LocalCalendar::midnight(2016, 5, 2);
    // The registry takes the day as a date string, and the main page's seam takes a day-start time
    // stamp. Both must give a card starting at May 2's midnight.
    for (ui::ViewController *screen : {ScreenRegistry::sharedRegistry()->create(QStringLiteral("day-share"), QStringLiteral("2016-05-02")),
                                       ShellScreens::createDayShareCard(may2)}) {
        auto *card = dynamic_cast<QZVShareSpecViewController *>(screen);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->dateBeginningTimeStamp(), may2);
        // Neither card was pushed, so the test deletes it itself.
        delete card;
    }
    // Without an argument, the registry opens today's card.
    std::unique_ptr<ui::ViewController> todayCard(ScreenRegistry::sharedRegistry()->create(QStringLiteral("day-share")));
    EXPECT_EQ(dynamic_cast<QZVShareSpecViewController *>(todayCard.get())->dateBeginningTimeStamp(), today());
}

} // namespace
