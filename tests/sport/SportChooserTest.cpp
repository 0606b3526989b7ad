/*
 * Tests the sport chooser screen and the duration pad. In single mode a tap reports one chosen
 * type to the delegate at once and the screen leaves. In favourites mode up to four types are
 * marked and reported only on leaving. The fixture pushes a chooser onto the first tab's
 * navigation stack with an opening list and a ChoiceLog delegate. It reads the selection both from
 * selectedSports and from the marks on rows. The last test renders each row's icon and compares it
 * with every type's SVG picture.
 */
#include "shell/RecordEditorWorld.h"

#include "platform/ui/PickerView.h"
#include "platform/ui/TableView.h"
#include "sport/choose/QZVSportChooseViewController.h"
#include "sport/choose/QZVSportChooseViewControllerDelegate.h"
#include "sport/choose/QZVSportTypeCell.h"
#include "sport/record/QZVTimeTypePad.h"
#include "sport/record/QZVTimeTypePadDelegate.h"
#include "store/sport/QZVSportTypeInfo.h"

#include <QLineF>
#include <QMetaType>
#include <QPainter>
#include <QSvgRenderer>

namespace {

// Type numbers from the catalogue; walk is what the chooser marks when the opening list yields no
// usable type.
constexpr qint64 walk = 9;
constexpr qint64 run = 1;
constexpr qint64 yoga = 22;

// Records every hours and minutes pair the pad hands over, in order, so a test can see that ok
// hands over exactly once.
struct DurationLog : QZVTimeTypePadDelegate {
    QList<std::pair<qint64, qint64>> handed;
    void selectedDurationHours(qint64 hours, qint64 minutes) override { handed.append({hours, minutes}); }
};

// Turns each delegate report into its list of type numbers. Reports pile up until a test clears
// them, which is how tests tell reporting on a tap from reporting on leaving.
struct ChoiceLog : QZVSportChooseViewControllerDelegate {
    QList<QList<qint64>> reports;
    void sportChooseViewControllerSportDidChoose(const QList<std::shared_ptr<QZVSportTypeInfo>> &sports) override
    {
        QList<qint64> types;
        for (const auto &sport : sports)
            types.append(sport->type());
        reports.append(types);
    }
};

// The mean difference in grey of two pictures of a sport icon, inside its disc.
double distanceInsideDisc(const QImage &a, const QImage &b)
{
    const QPointF centre(a.width() / 2.0, a.height() / 2.0);
    // For the 60-pixel images used here the radius is 26 pixels, so only pixels whose centres lie
    // within 26 of the middle count and the corners are left out.
    const double radius = a.width() * 13.0 / 30.0;
    double sum = 0;
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            // The 0.5 offsets measure to the pixel's centre rather than its top-left corner.
            if (QLineF(centre, QPointF(x + 0.5, y + 0.5)).length() > radius)
                continue;
            // Pixels of b are read at a's coordinates, so b must be at least as large as a.
            sum += qAbs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y)));
            ++count;
        }
    }
    // An image with no pixel inside the disc gives 0 instead of dividing by zero.
    return count ? sum / count : 0;
}

class SportChooserTest : public RecordEditorWorld
{
protected:
    // Options and delegate are set before the push so they are in place whenever the chooser first
    // reads them. settle and the half-second advance let the push finish before rows are read. An
    // earlier chooser is not popped here; tests that open several pop each one themselves.
    QZVSportChooseViewController *openChooser(bool favourites, const QVariantList &opening)
    {
        chooser = new QZVSportChooseViewController;
        chooser->setIsToChooseFavoriteSport(favourites);
        chooser->setCurrentSelectedSports(opening);
        chooser->setDelegate(&log);
        static_cast<BaseNavigationController *>(tab(0))->pushViewController(chooser, false);
        settle();
        advance(0.5);
        return chooser;
    }
    QList<qint64> selectedTypes() const
    {
        QList<qint64> types;
        for (const auto &sport : chooser->selectedSports())
            types.append(sport->type());
        return types;
    }
    // The types whose rows carry the mark.
    QList<qint64> markedTypes() const
    {
        QList<qint64> types;
        // Each row is scrolled into view before its cell is asked for, as an off-screen row may
        // have no cell. A row whose cell is still null counts as unmarked. The result is in row
        // order, not selection order.
        for (qint64 row = 0; row < chooser->sportTypeInfos().size(); ++row) {
            chooser->tableView()->scrollToRowAtIndexPath(ui::IndexPath{0, row}, ui::TableViewScrollPosition::None, false);
            auto *cell = static_cast<QZVSportTypeCell *>(chooser->tableView()->cellForRowAtIndexPath(ui::IndexPath{0, row}));
            if (cell && cell->isSportTypeSelectd())
                types.append(cell->sportTypeInfo()->type());
        }
        return types;
    }
    void tapType(qint64 type)
    {
        const auto sport = QZVSportTypeInfo::sportTypeInfoWithSportType(type);
        // Calls the selection handler directly with the row that rowOfSport finds, without going
        // through touch handling.
        chooser->tableViewDidSelectRowAtIndexPath(chooser->tableView(), ui::IndexPath{0, chooser->rowOfSport(*sport)});
    }
    // The row shown in the middle of the list.
    qint64 middleRow() const
    {
        ui::TableView *table = chooser->tableView();
        const double middle = table->contentOffset().y() + table->bounds().height() / 2;
        // Divides the y of the visible middle, in content coordinates, by the fixed row height.
        // For example, with 40-point rows an offset of 300 in a 400-point table gives (300 + 200)
        // / 40 = row 12.
        return qint64(middle / QZVSportTypeCell::cellHeight);
    }

    // Points at the chooser from the latest openChooser call only.
    QZVSportChooseViewController *chooser = nullptr;
    ChoiceLog log;
};

TEST(TimeTypePadTest, WheelsAndWhatOkHandsOver)
{
    QZVTimeTypePad pad(QRectF(0, 0, 320, 246));
    DurationLog log;
    pad.setDelegate(&log);
    ui::PickerView *wheels = pad.durationPickerView();
    // Two wheels: hours with rows 0 to 2 and minutes 0 to 59, each row titled with its own number.
    EXPECT_EQ(wheels->numberOfComponents(), 2);
    EXPECT_EQ(wheels->numberOfRowsInComponent(0), 3);
    EXPECT_EQ(wheels->numberOfRowsInComponent(1), 60);
    EXPECT_EQ(wheels->titleForRow(2, 0).string(), QStringLiteral("2"));
    EXPECT_EQ(wheels->titleForRow(59, 1).string(), QStringLiteral("59"));

    struct Case {
        const char *name;
        qint64 presetHours, presetMinutes, turnComponent, turnRow;
        std::pair<qint64, qint64> handed;
    };
    // turnComponent -1 turns no wheel, so ok hands over the preset values unchanged. Turning
    // minutes to 45 with 1:10 preset hands over 1:45, because the untouched wheel keeps its
    // preset.
    const Case cases[] = {
        {"minutes turned", 1, 10, 1, 45, {1, 45}},
        {"hours turned", 0, 30, 0, 2, {2, 30}},
        {"nothing turned", 2, 59, -1, 0, {2, 59}},
        {"zero handed over unchanged", 0, 0, -1, 0, {0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // One pad and one log serve every case, so the log is emptied first and each case sees
        // only its own hand-over.
        log.handed.clear();
        pad.setHours(c.presetHours);
        pad.setMinutes(c.presetMinutes);
        if (c.turnComponent >= 0)
            pad.pickerViewDidSelectRow(wheels, c.turnRow, c.turnComponent);
        pad.durationButtonClick();
        ASSERT_EQ(log.handed.size(), 1);
        EXPECT_EQ(log.handed.constFirst(), c.handed);
    }
}

TEST_F(SportChooserTest, TheOpeningListGivesTheMarkedRowsAndTheRowInTheMiddle)
{
    const auto yogaInfo = QZVSportTypeInfo::sportTypeInfoWithSportType(yoga);
    struct Case {
        const char *name;
        bool favourites;
        QVariantList opening;
        QList<qint64> marked; // in selection order
    };
    // Single mode keeps only the first entry of a longer list. Favourites drop duplicates, read
    // numeric texts as types, drop unknown types and 0, then cut to four. For "22", 0, 999, yoga,
    // 1 that leaves yoga then run, the second yoga being a duplicate. When nothing usable remains,
    // walk is marked.
    const QList<Case> cases = {
        {"single, a number", false, {run}, {run}},
        {"single, a kind", false, {QVariant::fromValue(*yogaInfo)}, {yoga}},
        {"single, nothing", false, {}, {walk}},
        {"single, unknown number", false, {999}, {walk}},
        {"single, type 0", false, {0}, {walk}},
        {"single, too many", false, {yoga, run}, {yoga}},
        {"favourites, duplicates then cut to four", true, {1, 1, 3, 4, 5, 6}, {1, 3, 4, 5}},
        {"favourites, texts, kinds, unknown and 0", true, {QStringLiteral("22"), 0, 999, QVariant::fromValue(*yogaInfo), 1}, {yoga, run}},
        {"favourites, nothing", true, {}, {walk}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        openChooser(c.favourites, c.opening);
        EXPECT_EQ(chooser->titleText(), text("chose_sport"));
        EXPECT_EQ(selectedTypes(), c.marked);
        // The first entry in selection order is the one expected to be scrolled to the middle.
        const qint64 firstRow = chooser->rowOfSport(*QZVSportTypeInfo::sportTypeInfoWithSportType(c.marked.constFirst()));
        if (firstRow > 6) {
            EXPECT_EQ(middleRow(), firstRow) << "the first selected row scrolled to the middle";
        }
        // Both lists are sorted before comparing, because markedTypes walks rows in catalogue
        // order while c.marked is in selection order.
        QList<qint64> marked = markedTypes();
        QList<qint64> expected = c.marked;
        std::sort(marked.begin(), marked.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(marked, expected);
        // Each case pops its chooser and waits a second so the next case starts on a clear stack;
        // reports made on leaving are cleared so they do not carry into the next case.
        chooser->popBackEventWillHappen();
        advance(1);
        log.reports.clear();
    }
}

TEST_F(SportChooserTest, SingleModeReportsAtOnceBlocksTouchesAndLeavesAfterAQuarterSecond)
{
    openChooser(false, {run});
    tapType(yoga);
    ASSERT_EQ(log.reports.size(), 1);
    EXPECT_EQ(log.reports.constFirst(), QList<qint64>({yoga}));
    EXPECT_EQ(markedTypes(), QList<qint64>({yoga}));
    // Right after the tap the chooser's view takes no touches. It is still on top at 0.2 s and
    // gone by 0.5 s, which bounds when it leaves.
    EXPECT_FALSE(chooser->view()->userInteractionEnabled());
    advance(0.2);
    EXPECT_EQ(topScreen(), chooser);
    advance(0.3);
    EXPECT_NE(topScreen(), chooser);

    openChooser(false, {run});
    log.reports.clear();
    // Back without a tap in single mode reports nothing, unlike favourites mode, which reports on
    // leaving.
    chooser->popBackEventWillHappen();
    advance(1);
    EXPECT_NE(topScreen(), chooser);
    EXPECT_TRUE(log.reports.isEmpty()) << "back reports nothing in single mode";
}

TEST_F(SportChooserTest, FavouritesMarkUpToFourAndReportOnLeaving)
{
    openChooser(true, {1, 3, 4, 5});
    tapType(yoga);
    // A fifth mark is refused with an alert and the four stay. After cancelling, unmarking 3 makes
    // room, and yoga goes on the end, so selection order is kept rather than catalogue order.
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->message(), text("the_most_favorite_sport_can_choose 4"));
    EXPECT_EQ(selectedTypes(), QList<qint64>({1, 3, 4, 5}));
    alert()->clickButtonAtIndex(alert()->cancelButtonIndex());
    tapType(3);
    tapType(yoga);
    EXPECT_EQ(selectedTypes(), QList<qint64>({1, 4, 5, yoga}));
    EXPECT_TRUE(log.reports.isEmpty()) << "favourites never report on a tap";
    chooser->popBackEventWillHappen();
    advance(1);
    EXPECT_NE(topScreen(), chooser);
    // Leaving gives exactly one report, equal to the final selection.
    EXPECT_EQ(log.reports, QList<QList<qint64>>({{1, 4, 5, yoga}}));
}

TEST_F(SportChooserTest, LeavingFavouritesEmptyAsksFirst)
{
    for (const bool confirm : {false, true}) {
        SCOPED_TRACE(confirm ? "ok" : "cancel");
        log.reports.clear();
        openChooser(true, {run});
        tapType(run);
        EXPECT_TRUE(selectedTypes().isEmpty());
        chooser->popBackEventWillHappen();
        ASSERT_TRUE(alert());
        EXPECT_EQ(alert()->message(), text("you_have_not_selected_like_sports"));
        // The cancel button confirms leaving with nothing marked; the first other button stays on
        // the screen.
        const qint64 button = confirm ? alert()->cancelButtonIndex() : alert()->firstOtherButtonIndex();
        alert()->clickButtonAtIndex(button);
        advance(1);
        if (confirm) {
            EXPECT_NE(topScreen(), chooser);
            // Confirming leaves and reports one empty list.
            EXPECT_EQ(log.reports, QList<QList<qint64>>({{}}));
        } else {
            EXPECT_EQ(topScreen(), chooser);
            EXPECT_TRUE(log.reports.isEmpty());
            EXPECT_TRUE(markedTypes().isEmpty());
            // The stay case marks run again before leaving, so this pop raises no alert and the
            // next round starts from a fresh chooser.
            tapType(run);
            chooser->popBackEventWillHappen();
            advance(1);
        }
    }
}

TEST_F(SportChooserTest, EveryRowShowsThePictureOfItsSport)
{
    constexpr double scale = 2;
    // Pictures are drawn at twice the 30-point icon size to match the window rendered at scale 2,
    // giving 60 by 60 pixels.
    constexpr QSize side(int(30 * scale), int(30 * scale));
    // Every kind's picture as its resource file draws it.
    QList<std::pair<qint64, QImage>> pictures;
    for (const auto &sport : QZVSportTypeInfo::allSportTypeInfos()) {
        QImage picture(side, QImage::Format_ARGB32_Premultiplied);
        // Each picture starts white, so transparent parts of the SVG read as white.
        picture.fill(Qt::white);
        QPainter painter(&picture);
        QSvgRenderer(QStringLiteral(":/images/") + sport->sportIconName() + QStringLiteral(".svg")).render(&painter);
        pictures.append({sport->type(), picture});
    }

    openChooser(false, {walk});
    for (qint64 row = 0; row < chooser->sportTypeInfos().size(); ++row) {
        // Each row is centred and settled before its cell is read, so the cell is laid out on
        // screen and can be cut from the rendered window.
        chooser->tableView()->scrollToRowAtIndexPath(ui::IndexPath{0, row}, ui::TableViewScrollPosition::Middle, false);
        settle();
        auto *cell = static_cast<QZVSportTypeCell *>(chooser->tableView()->cellForRowAtIndexPath(ui::IndexPath{0, row}));
        ASSERT_TRUE(cell);
        const qint64 type = cell->sportTypeInfo()->type();
        SCOPED_TRACE(cell->sportTypeInfo()->sportIconName().toStdString());
        // The icon's frame in window coordinates, then scaled by 2 to cut its pixels from the
        // rendered window.
        const QRectF frame = cell->imageView()->convertRectToView(cell->imageView()->bounds(), nullptr);
        ASSERT_EQ(frame.size(), QSizeF(30, 30));
        QImage icon = window->renderedImage(scale).copy(QRectF(frame.topLeft() * scale, frame.size() * scale).toRect());
        icon.setDevicePixelRatio(1);

        // The icon on screen is nearer to its own sport's picture than to any other's.
        qint64 nearest = -1;
        double nearestDistance = 0;
        double ownDistance = 0;
        // Keeps the distance to the row's own type and the smallest distance among all other
        // types.
        for (const auto &[kind, picture] : pictures) {
            const double d = distanceInsideDisc(icon, picture);
            if (kind == type)
                ownDistance = d;
            else if (nearest < 0 || d < nearestDistance)
                nearest = kind, nearestDistance = d;
        }
        // The own picture must differ by under 2 grey levels out of 255 on average, and by less
        // than half the nearest other's difference: an own distance of 1.2 passes only if every
        // other type is above 2.4.
        EXPECT_LT(ownDistance, 2.0);
        EXPECT_LT(ownDistance, nearestDistance / 2) << "as near to the picture of type " << nearest;
    }
}

} // namespace
