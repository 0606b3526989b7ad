/*
 * Tests the fitness plan list and the plan detail screen. The list shows one button per plan
 * title, and tapping a button opens a detail screen for that title. The detail screen reads a JSON
 * plan file, which maps each title to an array of weeks; each week is an object holding one
 * heading and an array of day texts. It builds one card per week and one row per day, and a day
 * whose text is exactly the rest-day text gets a bubble instead of a label. Tests write their own
 * plan files with planFile, open them through openDetail, and call tapBack before opening the next
 * screen.
 */
#include "SportPagesWorld.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "sport/plans/FitnessPlanText.h"
#include "sport/plans/QZVBodyBuildingDetailViewController.h"
#include "sport/plans/QZVBodybulidingPlanViewController.h"
#include "sport/plans/QZVRestBubbleView.h"
#include "support/LogCapture.h"

#include <QDir>
#include <QFontMetricsF>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The order matches the list's buttons: button i must carry text(planKeys[i]), so index 3 is the
// first-5-km plan that the tap test expects.
const char *const planKeys[] = {"walk_primary_plan", "run_primary_plan", "run_advance_plan", "first_five_km",
                                "beyond_marathon"};

// The rows of a card below its heading and time line, top to bottom.
QList<ui::View *> entryRows(ui::ImageView *card)
{
    // Rows are told apart by type alone: the heading Label and the time-line ImageView are
    // skipped, and every other direct child counts as a day row, in subview order.
    QList<ui::View *> rows;
    for (ui::View *child : card->subviews())
        if (!qobject_cast<ui::Label *>(child) && !qobject_cast<ui::ImageView *>(child))
            rows.append(child);
    return rows;
}

ui::ImageView *timeLine(ui::ImageView *card)
{
    // The first direct ImageView child is taken as the time line; returns null for a card without
    // one.
    for (ui::View *child : card->subviews())
        if (auto *line = qobject_cast<ui::ImageView *>(child))
            return line;
    return nullptr;
}

QZVRestBubbleView *bubbleOf(ui::View *row)
{
    // Looks only at the row's direct children; null marks a training row rather than a rest day.
    for (ui::View *child : row->subviews())
        if (auto *bubble = qobject_cast<QZVRestBubbleView *>(child))
            return bubble;
    return nullptr;
}

ui::Label *labelOf(ui::View *row)
{
    // The first direct Label child, or null; rest-day rows are skipped by callers when this is
    // null.
    for (ui::View *child : row->subviews())
        if (auto *label = qobject_cast<ui::Label *>(child))
            return label;
    return nullptr;
}

// Where the label's drawn lines cut a word in two (Latin letters or figures on both sides
// of a line end; Chinese breaks between any two characters), with the lines for the message.
QString planWordsCutAcrossLines(const ui::Label &label)
{
    const QStringList lines = label.lineTexts();
    QString cuts;
    QString before;
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        before += lines.at(i);
        const QChar last = before.isEmpty() ? QChar() : before.back();
        const QChar next = lines.at(i + 1).isEmpty() ? QChar() : lines.at(i + 1).front();
        const auto inWord = [](QChar c) { return c.isLetterOrNumber() && c.script() != QChar::Script_Han; };
        if (inWord(last) && inWord(next))
            cuts += QStringLiteral("after line %1; ").arg(i + 1);
    }
    // An empty QString means no word was cut, which is what the tests compare against.
    return cuts.isEmpty() ? QString() : cuts + QStringLiteral("lines: \"") + lines.join(QStringLiteral("\" / \"")) + QLatin1Char('"');
}

} // namespace

// Fixture over SportPagesWorld; `detail` always points at the screen most recently opened through
// openDetail.
class FitnessPlansTest : public SportPagesWorld
{
protected:
    // A plan file of the test's own in the data folder.
    QString planFile(const QByteArray &content, const QString &name = QStringLiteral("plans.txt"))
    {
        // Writes into the world's data folder. Repeated calls with the default name overwrite the
        // same file. The open failure is an EXPECT, so the test goes on and the screen then finds
        // an empty or missing file.
        const QString path = QDir(dataDirectory()).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }
    QZVBodyBuildingDetailViewController *openDetail(const QString &title, const QString &path = QString())
    {
        // An empty path makes the screen use the current language's own plan file, as the wrapping
        // test's cases rely on.
        detail = new QZVBodyBuildingDetailViewController(path);
        detail->setTitleString(title);
        push(detail);
        return detail;
    }
    // The language's own plan file, read apart from the screens.
    static QJsonObject packagePlans()
    {
        // Reads the same resource the screen uses, but directly, so the file's shape can be
        // checked without the screen's parsing. A parse failure yields an empty object, which the
        // size check then reports.
        QFile file(FitnessPlanText::resourcePath());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        return QJsonDocument::fromJson(file.readAll()).object();
    }

    QZVBodyBuildingDetailViewController *detail = nullptr;
};

// Button i sits at y = 35 + 76·i; the last (i = 4) spans 339..393, which is why the base height
// must be exactly 393.
TEST_F(FitnessPlansTest, TheListShowsFiveButtonsAndOpensThePlanOfTheTappedOne)
{
    auto *list = new QZVBodybulidingPlanViewController;
    push(list);
    EXPECT_EQ(list->titleText(), text("fitness_plan"));
    ASSERT_EQ(list->planButtons().size(), 5);
    for (int index = 0; index < 5; ++index) {
        SCOPED_TRACE(index);
        ui::Button *button = list->planButtons().at(index);
        EXPECT_EQ(button->frame(), QRectF(32, 35 + index * 76, 256, 54));
        EXPECT_EQ(button->title(), text(planKeys[index]));
        EXPECT_EQ(button->titleColor(), QColor(Qt::white));
        EXPECT_TRUE(button->backgroundImage().isResizable());
        EXPECT_EQ(button->backgroundImage().capInsets(), (ui::EdgeInsets{12, 12, 12, 30}));
    }
    EXPECT_EQ(list->baseViewBaseHeight(), 393);

    // Taps the fourth button; time is advanced and settled so the push has completed before
    // topScreen is read.
    tapView(list->planButtons().at(3));
    advance(0.6);
    settle();
    auto *opened = dynamic_cast<QZVBodyBuildingDetailViewController *>(topScreen());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->titleString(), text("first_five_km"));
    EXPECT_EQ(opened->titleText(), text("first_five_km"));
    EXPECT_FALSE(opened->weekCards().isEmpty());
}

// For each language, checks the plan file's shape directly and then checks that the screen builds
// a card for every week of it.
TEST_F(FitnessPlansTest, EveryPlanOfBothLanguagesShowsACardPerWeek)
{
    for (const char *language : {"en", "zh-Hans"}) {
        SCOPED_TRACE(language);
        useLanguage(QString::fromLatin1(language));
        const QJsonObject plans = packagePlans();
        // The file and the table agree: every title is a member, and nothing else is.
        EXPECT_EQ(plans.size(), 5);
        for (const char *key : planKeys) {
            SCOPED_TRACE(key);
            const QString title = text(key);
            ASSERT_TRUE(plans.value(title).isArray()) << title.toStdString();
            const QJsonArray weeks = plans.value(title).toArray();
            EXPECT_GE(weeks.size(), 4);
            bool hasRest = false;
            for (const QJsonValue &week : weeks) {
                ASSERT_TRUE(week.isObject());
                ASSERT_EQ(week.toObject().size(), 1) << "one heading per week";
                const QJsonValue days = week.toObject().begin().value();
                ASSERT_TRUE(days.isArray());
                EXPECT_EQ(days.toArray().size(), 7);
                for (const QJsonValue &day : days.toArray()) {
                    ASSERT_TRUE(day.isString());
                    EXPECT_FALSE(day.toString().trimmed().isEmpty());
                    // Only an exact match counts, the same rule the screen uses to draw a rest
                    // bubble.
                    hasRest = hasRest || day.toString() == text("day_of_rest");
                }
            }
            EXPECT_TRUE(hasRest) << "rest days carry the table's text exactly";

            // Captures log lines only while this plan opens; a clean file must produce no "fitness
            // plans:" line.
            LogCapture log;
            openDetail(title);
            EXPECT_EQ(detail->weekCards().size(), weeks.size());
            EXPECT_EQ(log.count(QStringLiteral("fitness plans:")), 0);
            for (ui::ImageView *card : detail->weekCards())
                EXPECT_EQ(entryRows(card).size(), 7);
            // The scrollable height is the last card's bottom plus the same 14-point margin used
            // above the first card.
            EXPECT_DOUBLE_EQ(detail->baseViewBaseHeight(), detail->weekCards().constLast()->frame().bottom() + 14);
            // Pops the detail screen so the next title opens on a fresh one.
            tapBack();
        }
    }
}

// Uses an own two-week plan to pin down the layout numbers of an empty card, a wrapped row, a rest
// row and a padded rest text.
TEST_F(FitnessPlansTest, CardsLayTheirDaysOnTheTimeLine)
{
    const QString longText = QStringLiteral("Run easily for forty minutes along the river, then stretch your calves, "
                                            "thighs and back for ten minutes before you go home");
    const QByteArray content = QJsonDocument(QJsonObject{
        {QStringLiteral("Plan"),
         QJsonArray{QJsonObject{{QStringLiteral("Empty week"), QJsonArray{}}},
                    QJsonObject{{QStringLiteral("Week 2"),
                                 QJsonArray{longText, QStringLiteral("Rest day"), QStringLiteral(" Rest day "),
                                            QStringLiteral("Walk")}}}}},
    }).toJson();
    openDetail(QStringLiteral("Plan"), planFile(content));
    ASSERT_EQ(detail->weekCards().size(), 2);
    ui::ImageView *empty = detail->weekCards().at(0);
    ui::ImageView *full = detail->weekCards().at(1);

    // A card with no days is 50 high and 300 wide at x = 10. Its time line is 50 − 42 = 8 tall,
    // the same height − 42 rule checked for the full card below.
    EXPECT_EQ(empty->frame(), QRectF(10, 14, 300, 50));
    EXPECT_EQ(timeLine(empty)->frame(), QRectF(15, 36.5, 1, 8));
    const auto headings = empty->findChildren<ui::Label *>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(headings.size(), 1);
    EXPECT_EQ(headings.constFirst()->text(), QStringLiteral("Empty week"));
    EXPECT_EQ(headings.constFirst()->center(), QPointF(150, 22));

    // Cards stack with a 14-point gap: 14 top margin + 50 for the empty card + 14 gives 78.
    EXPECT_DOUBLE_EQ(full->frame().top(), 14 + 50 + 14);
    const QList<ui::View *> rows = entryRows(full);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_DOUBLE_EQ(rows.at(0)->frame().top(), 47.5);
    ui::Label *wrapped = labelOf(rows.at(0));
    ASSERT_NE(wrapped, nullptr);
    EXPECT_EQ(wrapped->frame().left(), 32);
    // Labels start at x 32 and are 320 − 84 = 236 wide.
    EXPECT_EQ(wrapped->frame().width(), 320 - 84);
    EXPECT_GT(rows.at(0)->frame().height(), 2 * labelOf(rows.at(3))->frame().height()) << "the long text wraps";
    // Each row starts 15 points below the previous row's bottom.
    for (int index = 1; index < rows.size(); ++index)
        EXPECT_DOUBLE_EQ(rows.at(index)->frame().top(), rows.at(index - 1)->frame().bottom() + 15) << index;
    EXPECT_NE(bubbleOf(rows.at(1)), nullptr) << "the rest day's exact text";
    // " Rest day " with spaces is not the exact rest text, so it stays a training label with its
    // spaces kept.
    EXPECT_EQ(bubbleOf(rows.at(2)), nullptr) << "the same text with spaces is training";
    EXPECT_EQ(labelOf(rows.at(2))->text(), QStringLiteral(" Rest day "));
    // The card ends 15 points below its last row, plus 2.5.
    EXPECT_DOUBLE_EQ(full->frame().height(), rows.at(3)->frame().bottom() + 15 + 2.5);
    EXPECT_DOUBLE_EQ(timeLine(full)->frame().height(), full->frame().height() - 42);
    EXPECT_DOUBLE_EQ(detail->baseViewBaseHeight(), full->frame().bottom() + 14);

    QZVRestBubbleView *bubble = bubbleOf(rows.at(1));
    // The bubble sits 2.5 down inside its row, and the row is 5 taller than the bubble (2.5 above
    // and below). The bubble is 15 wider than its centred label.
    EXPECT_EQ(bubble->frame().topLeft(), QPointF(26, 2.5));
    EXPECT_DOUBLE_EQ(rows.at(1)->frame().height(), bubble->frame().height() + 5);
    EXPECT_DOUBLE_EQ(bubble->frame().width(), bubble->textLabel()->frame().width() + 15);
    EXPECT_EQ(bubble->textLabel()->text(), text("day_of_rest"));
    EXPECT_EQ(bubble->textLabel()->center(), bubble->bounds().center());
}

// Each malformed file must give the stated number of cards and at least one log line, never a
// crash or failed open.
TEST_F(FitnessPlansTest, WhatCannotBeReadGivesFewerCardsAndALogLineNeverAFailure)
{
    struct Case {
        const char *name;
        // An empty value stands for a missing file, not an empty one; see the path choice below.
        QByteArray content; // empty: no file at all
        qsizetype cards;
    };
    // Partial cases keep what is readable. Of "Week 1", 7, {} and Week 4, only the object with one
    // heading makes a card. Days that are no list still give a card, and non-text entries are
    // dropped.
    const QList<Case> cases = {
        {"no file", QByteArray(), 0},
        {"not JSON", "{\"Plan\": [", 0},
        {"a list at the top", "[{\"Week 1\": [\"Walk\"]}]", 0},
        {"a text at the top", "\"Plan\"", 0},
        {"the plan is not a list", "{\"Plan\": {\"Week 1\": [\"Walk\"]}}", 0},
        {"an unknown title", "{\"Other\": [{\"Week 1\": [\"Walk\"]}]}", 0},
        {"weeks that are no objects or empty ones", "{\"Plan\": [\"Week 1\", 7, {}, {\"Week 4\": [\"Walk\"]}]}", 1},
        {"days that are no list", "{\"Plan\": [{\"Week 1\": \"Walk\"}]}", 1},
        {"entries that are no texts", "{\"Plan\": [{\"Week 1\": [\"Walk\", 5, null, [\"x\"], \"Run\"]}]}", 1},
        {"a week with two headings", "{\"Plan\": [{\"B week\": [\"Run\"], \"A week\": [\"Walk\", \"Swim\"]}]}", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The missing case points at a name planFile never writes.
        const QString path = c.content.isEmpty() ? QDir(dataDirectory()).filePath(QStringLiteral("missing.txt"))
                                                 : planFile(c.content);
        LogCapture log;
        openDetail(QStringLiteral("Plan"), path);
        EXPECT_EQ(detail->weekCards().size(), c.cards);
        EXPECT_GE(log.count(QStringLiteral("fitness plans:")), 1);
        // With no cards, the base height is just the 14-point top margin.
        EXPECT_DOUBLE_EQ(detail->baseViewBaseHeight(), c.cards ? detail->weekCards().constLast()->frame().bottom() + 14 : 14);
        tapBack();
    }
    // What could be read of the last two.
    openDetail(QStringLiteral("Plan"), planFile("{\"Plan\": [{\"Week 1\": [\"Walk\", 5, null, [\"x\"], \"Run\"]}]}"));
    EXPECT_EQ(entryRows(detail->weekCards().constFirst()).size(), 2);
    tapBack();
    // QJsonObject keeps its keys sorted, so "A week" comes first even though it is written second.
    // The screen keeps that one heading and its two entries.
    openDetail(QStringLiteral("Plan"), planFile("{\"Plan\": [{\"B week\": [\"Run\"], \"A week\": [\"Walk\", \"Swim\"]}]}"));
    ASSERT_EQ(detail->weekplans().size(), 1);
    EXPECT_EQ(detail->weekplans().constFirst().heading, QStringLiteral("A week"));
    EXPECT_EQ(entryRows(detail->weekCards().constFirst()).size(), 2);
}

// Opens the first plan in English, then in Chinese, and checks that titles and file contents
// change together.
TEST_F(FitnessPlansTest, SwitchingTheLanguageSwitchesTitlesAndFileTogether)
{
    QString englishHeading;
    for (const char *language : {"en", "zh-Hans"}) {
        SCOPED_TRACE(language);
        useLanguage(QString::fromLatin1(language));
        auto *list = new QZVBodybulidingPlanViewController;
        push(list);
        tapView(list->planButtons().at(0));
        advance(0.6);
        settle();
        auto *opened = dynamic_cast<QZVBodyBuildingDetailViewController *>(topScreen());
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(opened->titleString(), text("walk_primary_plan"));
        ASSERT_FALSE(opened->weekplans().isEmpty());
        const QString heading = opened->weekplans().constFirst().heading;
        // On the first pass englishHeading is still empty. On the second pass the Chinese first
        // heading must differ from the English one just stored.
        EXPECT_NE(heading, englishHeading);
        englishHeading = heading;
        EXPECT_TRUE(opened->weekplans().constFirst().entries.contains(text("day_of_rest")));
        tapBack();
        // Two backs pop the detail screen and then the list.
        tapBack();
    }
}

// Training texts wrap between words, never inside one ("you ca / n talk"), and each row is as
// tall as every line its label draws: a plan of the test's own with long texts, then every
// plan of both languages.
TEST_F(FitnessPlansTest, TrainingTextsWrapBetweenWordsAndTheirRowsHoldEveryLine)
{
    // Three long English texts sure to wrap, so the wrapping checks are not vacuous.
    const QStringList ownTexts = {
        QStringLiteral("Walk briskly for 30 minutes at a pace at which you can talk but not sing, then 10 lunges "
                       "on each leg and 15 squats; finish with five minutes of stretching your calves and thighs"),
        QStringLiteral("Interval training: 6 x 400 m at your 5 km pace with 90 seconds of easy jogging between "
                       "repetitions, warming up and cooling down with 10 minutes of comfortable running"),
        QStringLiteral("Cross-training: swimming, cycling or rowing for forty-five minutes without interruption"),
    };
    const QByteArray ownPlan = QJsonDocument(QJsonObject{
        {QStringLiteral("Plan"), QJsonArray{QJsonObject{{QStringLiteral("Week 1"), QJsonArray::fromStringList(ownTexts)}}}},
    }).toJson();

    struct Case {
        QString language;
        QString title;
        QString path; // empty: the language's own plan file
    };
    // The own plan is written while the language is still the default; later cases add each
    // language's five titles looked up in that language.
    QList<Case> cases = {{QStringLiteral("en"), QStringLiteral("Plan"), planFile(ownPlan)}};
    for (const char *language : {"en", "zh-Hans"}) {
        useLanguage(QString::fromLatin1(language));
        for (const char *key : planKeys)
            cases.append({QString::fromLatin1(language), text(key), QString()});
    }
    qsizetype wrapped = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE((c.language + QLatin1Char(' ') + c.title).toStdString());
        // The language is set again per case because building the list left it at the last
        // language.
        useLanguage(c.language);
        openDetail(c.title, c.path);
        ASSERT_FALSE(detail->weekCards().isEmpty());
        for (ui::ImageView *card : detail->weekCards()) {
            for (ui::View *row : entryRows(card)) {
                ui::Label *label = labelOf(row);
                if (!label)
                    continue; // a rest day
                SCOPED_TRACE(label->text().toStdString());
                const QStringList lines = label->lineTexts();
                wrapped += lines.size() > 1 ? 1 : 0;
                // The drawn lines together must equal the text, with no character dropped or added
                // at a break.
                EXPECT_EQ(lines.join(QString()), label->text());
                EXPECT_EQ(planWordsCutAcrossLines(*label), QString());
                // Every drawn line must fit: line count × font line height may exceed the label
                // height by at most 0.5.
                EXPECT_LE(double(lines.size()) * QFontMetricsF(label->font()).height(), label->frame().height() + 0.5)
                    << lines.size() << " lines";
                EXPECT_LE(label->frame().bottom(), row->frame().height() + 0.01);
            }
        }
        tapBack();
    }
    // At least three wrapped labels guarantees the own long texts were really laid out on several
    // lines.
    EXPECT_GE(wrapped, 3) << "long texts were laid out on several lines";
}
