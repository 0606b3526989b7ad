/*
 * Builds table views over a Rows source and checks where rows and headers lie, that scrolled-off
 * cells are reused, that plain headers pin, how taps select, how inserts, deletes and reloads keep
 * cells and selection, and where a reload with fewer rows leaves the offset while the content is
 * still, dragged or coasting. Rows is both data source and delegate, counts the cells it had to
 * make and records selections and scroll calls; table() wires it to a 320 by 400 table, loads its
 * data and settles.
 */
#include "ui/UiTestSupport.h"

#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/TapGestureRecognizer.h"

#include <set>

using namespace ui;

namespace {

// Sections of numbered rows; counts the cells it had to make.
struct Rows : TableViewDataSource, TableViewDelegate {
    // Rows per section; tests change it before reloadData, an insert or a delete so the table and
    // its data agree. QList::value gives 0 for a section past the end.
    QList<qint64> rowsPerSection{3, 40};
    int cellsMade = 0;
    QList<IndexPath> selected;
    QList<IndexPath> deselected;
    double headerHeight = 30;
    int scrolls = 0;

    qint64 numberOfSectionsInTableView(TableView *) override { return rowsPerSection.size(); }
    qint64 tableViewNumberOfRowsInSection(TableView *, qint64 section) override { return rowsPerSection.value(section); }
    TableViewCell *tableViewCellForRowAtIndexPath(TableView *table, const IndexPath &path) override
    {
        // A queued cell is taken first and only a missing one counts as made; the text is set each
        // time because a reused cell still carries its last row's text.
        TableViewCell *cell = table->dequeueReusableCellWithIdentifier(QStringLiteral("row"));
        if (!cell) {
            cell = new TableViewCell(TableViewCellStyle::Default, QStringLiteral("row"));
            ++cellsMade;
        }
        cell->textLabel()->setText(QStringLiteral("%1.%2").arg(path.section).arg(path.row));
        return cell;
    }
    double tableViewHeightForRowAtIndexPath(TableView *, const IndexPath &path) override
    {
        // With 3 rows of 60 under a 30-point header, section 0 ends at 210; header 1 runs to 240,
        // where section 1's 44-point rows begin.
        return path.section == 0 ? 60 : 44;
    }
    double tableViewHeightForHeaderInSection(TableView *, qint64) override { return headerHeight; }
    View *tableViewViewForHeaderInSection(TableView *, qint64 section) override
    {
        auto *label = new Label;
        label->setText(QStringLiteral("section %1").arg(section));
        // The header takes touches, so a gesture recognizer added to it in a test can receive a
        // tap.
        label->setUserInteractionEnabled(true);
        return label;
    }
    void tableViewDidSelectRowAtIndexPath(TableView *, const IndexPath &path) override { selected << path; }
    void tableViewDidDeselectRowAtIndexPath(TableView *, const IndexPath &path) override { deselected << path; }
    void scrollViewDidScroll(ScrollView *) override { ++scrolls; }
};

class TableViewTest : public UiTestWorld
{
protected:
    TableView *table(TableViewStyle style = TableViewStyle::Plain)
    {
        auto *view = new TableView(QRectF(0, 0, 320, 400), style);
        view->setDataSource(&rows);
        view->setTableDelegate(&rows);
        window->addSubview(view);
        view->reloadData();
        settle();
        return view;
    }
    // A missing cell reads as none, so checks on absent cells compare strings.
    static QString text(TableViewCell *cell) { return cell ? cell->textLabel()->text() : QStringLiteral("none"); }

    Rows rows;
};

TEST_F(TableViewTest, RowsFollowHeadersAndTheirOwnHeights)
{
    TableView *view = table();
    EXPECT_EQ(view->numberOfSections(), 2);
    EXPECT_EQ(view->rectForRowAtIndexPath({0, 0}), QRectF(0, 30, 320, 60));
    EXPECT_EQ(view->rectForRowAtIndexPath({1, 0}), QRectF(0, 30 + 180 + 30, 320, 44));
    EXPECT_EQ(view->contentSize().height(), 30 + 180 + 30 + 40 * 44);
    // y 100 falls in 90 to 150, row 1 of section 0; y 215 falls in header 1, 210 to 240.
    EXPECT_EQ(view->indexPathForRowAtPoint(QPointF(10, 100)), IndexPath({0, 1}));
    EXPECT_EQ(view->indexPathForRowAtPoint(QPointF(10, 215)), IndexPath({-1, -1})) << "a header is no row";
    EXPECT_EQ(text(view->cellForRowAtIndexPath({0, 2})), QStringLiteral("0.2"));
    // Row 1.20 starts at 240 + 20 x 44 = 1120, far below the 400 points shown.
    EXPECT_EQ(view->cellForRowAtIndexPath({1, 20}), nullptr) << "out of sight: no cell";
}

TEST_F(TableViewTest, ScrollingReusesCellsThatLeftTheScreen)
{
    TableView *view = table();
    const int shownAtStart = rows.cellsMade;
    EXPECT_EQ(shownAtStart, int(view->visibleCells().size()));
    for (int step = 1; step <= 20; ++step)
        view->setContentOffset(QPointF(0, step * 70.0));
    // About 30 rows went past; no more cells were made than fit on the screen at once.
    EXPECT_LE(rows.cellsMade, int(view->visibleCells().size()) + 2) << "cells are taken back, not made anew";
    const QList<IndexPath> visible = view->indexPathsForVisibleRows();
    ASSERT_FALSE(visible.isEmpty());
    EXPECT_EQ(text(view->cellForRowAtIndexPath(visible.constFirst())),
              QStringLiteral("%1.%2").arg(visible.constFirst().section).arg(visible.constFirst().row));
    std::set<TableViewCell *> distinct;
    for (TableViewCell *cell : view->visibleCells())
        distinct.insert(cell);
    // Every visible row holds a cell of its own, none shared.
    EXPECT_EQ(distinct.size(), size_t(visible.size()));
}

TEST_F(TableViewTest, PlainHeaderStaysPinnedWhileItsRowsScroll)
{
    TableView *view = table();
    // At offset 400 section 0 (0 to 210) is out of sight, so it has no header; header 1, whose own
    // place is 210, sits pinned at the top of the shown area.
    view->setContentOffset(QPointF(0, 400));
    View *header = view->headerViewForSection(1);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->frame().y(), 400) << "at the top of what is shown";
    EXPECT_EQ(view->headerViewForSection(0), nullptr);
}

TEST_F(TableViewTest, TapSelectsTheRowAndTellsTheDelegate)
{
    TableView *view = table();
    // y 120 lies in row 1 of section 0 (90 to 150) and y 40 in row 0 (30 to 90); selecting row 0
    // deselects row 1 and tells the delegate.
    tap(QPointF(100, 30 + 60 + 30));
    EXPECT_EQ(rows.selected, QList<IndexPath>({{0, 1}}));
    EXPECT_TRUE(view->cellForRowAtIndexPath({0, 1})->selected());
    tap(QPointF(100, 40));
    EXPECT_EQ(rows.selected.constLast(), IndexPath({0, 0}));
    EXPECT_EQ(rows.deselected, QList<IndexPath>({{0, 1}}));
    EXPECT_FALSE(view->cellForRowAtIndexPath({0, 1})->selected());
    view->deselectRowAtIndexPath({0, 0}, true);
    EXPECT_EQ(view->indexPathForSelectedRow(), IndexPath({-1, -1}));

    drag(QPointF(100, 300), QPointF(100, 100), 5, 0.05);
    EXPECT_EQ(rows.selected.size(), 2) << "a drag selects nothing";
}

TEST_F(TableViewTest, TapOnAHeaderWithATapRecognizerIsTheHeadersOnly)
{
    TableView *view = table();
    View *header = view->headerViewForSection(0);
    ASSERT_NE(header, nullptr);
    int headerTaps = 0;
    header->addGestureRecognizer(new TapGestureRecognizer([&] { ++headerTaps; }));
    // y 15 is inside header 0 (0 to 30): the header's recognizer takes the tap and no row is
    // selected.
    tap(QPointF(100, 15));
    EXPECT_EQ(headerTaps, 1);
    EXPECT_TRUE(rows.selected.isEmpty());
}

TEST_F(TableViewTest, InsertedRowsShiftTheRowsBelow)
{
    TableView *view = table();
    TableViewCell *second = view->cellForRowAtIndexPath({0, 1});
    view->selectRowAtIndexPath({0, 2}, false, TableViewScrollPosition::None);
    // The count changes before the insert so the data source agrees with the table; with 4 rows of
    // 60, section 1 moves down to 30 + 240 + 30 = 300.
    rows.rowsPerSection[0] = 4;
    view->insertRowsAtIndexPaths({{0, 0}}, TableViewRowAnimation::Automatic);
    EXPECT_EQ(view->cellForRowAtIndexPath({0, 2}), second) << "the same cell, one row down";
    EXPECT_EQ(text(view->cellForRowAtIndexPath({0, 0})), QStringLiteral("0.0"));
    // The selection set at row 2 moves with its row to row 3.
    EXPECT_EQ(view->indexPathForSelectedRow(), IndexPath({0, 3}));
    EXPECT_EQ(view->rectForRowAtIndexPath({1, 0}).y(), 30 + 240 + 30);

    rows.rowsPerSection[0] = 3;
    view->deleteRowsAtIndexPaths({{0, 0}}, TableViewRowAnimation::Fade);
    EXPECT_EQ(view->cellForRowAtIndexPath({0, 1}), second);
}

TEST_F(TableViewTest, ReloadingRowsAsksForThoseCellsAgain)
{
    TableView *view = table();
    TableViewCell *first = view->cellForRowAtIndexPath({0, 0});
    first->textLabel()->setText(QStringLiteral("stale"));
    view->reloadRowsAtIndexPaths({{0, 0}}, TableViewRowAnimation::None);
    EXPECT_EQ(text(view->cellForRowAtIndexPath({0, 0})), QStringLiteral("0.0"));
    rows.rowsPerSection = {1};
    view->reloadData();
    EXPECT_EQ(view->numberOfSections(), 1);
    EXPECT_EQ(view->visibleCells().size(), 1);
}

TEST_F(TableViewTest, RegisteredKindsAreMadeOnDequeue)
{
    // A table on the stack, outside the window; with no registered kind and nothing queued,
    // dequeue gives null, and after registering it makes a cell from the factory, which the test
    // deletes through unique_ptr.
    TableView view(QRectF(0, 0, 320, 400));
    EXPECT_EQ(view.dequeueReusableCellWithIdentifier(QStringLiteral("card")), nullptr);
    view.registerCell(QStringLiteral("card"), [] { return new TableViewCell(TableViewCellStyle::Subtitle, "card"); });
    std::unique_ptr<TableViewCell> cell(view.dequeueReusableCellWithIdentifier(QStringLiteral("card")));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->style(), TableViewCellStyle::Subtitle);
}

// Reloaded with fewer rows, a table scrolled further than its new content reaches shows
// its last rows, or its top where all of it fits; one scrolled within it stays. The content
// runs 30 + 180 + 30 + 40 x 44 = 2000 points high; the table is 400 high.
TEST_F(TableViewTest, ReloadingFewerRowsBringsTheOffsetBackWithinTheContent)
{
    // Each case scrolls a fresh table, reloads with rowsAfter, and expects the offset, the last
    // row in sight, and one delegate scroll call only when the offset moved. With 3 and 20 rows
    // the content is 240 + 880 = 1120, so the largest offset is 720; 500 stays, showing rows down
    // to 1.14 (856 to 900); with insets 60 and 20 the largest is 740, and 284 points of content
    // plus both insets fit in 400, so the offset goes to -60.
    const struct {
        const char *name;
        EdgeInsets inset;
        double scrolledTo;
        QList<qint64> rowsAfter;
        double offsetAfter;
        const char *lastRowInSight;
    } cases[] = {
        {"from the bottom, still taller than the table", {}, 1600, {3, 20}, 240 + 880 - 400, "1.19"},
        {"from the bottom, all fits", {}, 1600, {3, 2}, 0, "1.1"},
        {"from the bottom, no rows left", {}, 1600, {}, 0, "none"},
        {"from the middle, still within", {}, 500, {3, 20}, 500, "1.14"},
        {"past the top inset, the bottom inset kept", {60, 0, 20, 0}, 1620, {3, 20}, 240 + 880 + 20 - 400, "1.19"},
        {"past the top inset, all fits", {60, 0, 20, 0}, 1620, {3, 1}, -60, "1.0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        rows.rowsPerSection = {3, 40};
        TableView *view = table();
        view->setContentInset(c.inset);
        view->setContentOffset(QPointF(0, c.scrolledTo));
        // Reset after scrolling so only the reload's move counts.
        rows.scrolls = 0;
        rows.rowsPerSection = c.rowsAfter;
        view->reloadData();
        EXPECT_EQ(view->contentOffset(), QPointF(0, c.offsetAfter));
        EXPECT_EQ(rows.scrolls, c.offsetAfter == c.scrolledTo ? 0 : 1) << "the delegate hears the move";
        const QList<IndexPath> visible = view->indexPathsForVisibleRows();
        EXPECT_EQ(visible.isEmpty() ? QStringLiteral("none") : text(view->cellForRowAtIndexPath(visible.constLast())),
                  QString::fromLatin1(c.lastRowInSight));
        if (c.offsetAfter <= 0 && !c.rowsAfter.isEmpty()) {
            EXPECT_EQ(text(view->cellForRowAtIndexPath({0, 0})), QStringLiteral("0.0")) << "the top is in sight";
        }
        // Deleted each round, so every case builds its own table.
        delete view;
    }
}

// A finger on the content keeps it where it is while the content shrinks under it, and
// moves it as before; on release the content springs back from there within the new end.
TEST_F(TableViewTest, ContentShrinkingUnderADragWaitsForTheRelease)
{
    TableView *view = table();
    view->setContentOffset(QPointF(0, 1600));
    press(QPointF(100, 200));
    moveTo(QPointF(100, 250));
    moveTo(QPointF(100, 300));
    ASSERT_TRUE(view->isDragging());
    // The finger went 100 points down, taking 1600 to 1500.
    EXPECT_EQ(view->contentOffset(), QPointF(0, 1500));
    rows.rowsPerSection = {3, 20};
    // The content shrinks to 1120 while the finger stays down; 1500 is then past the content's
    // end, so no row shows.
    view->reloadData();
    EXPECT_EQ(view->contentOffset(), QPointF(0, 1500)) << "the drag is not disturbed";
    EXPECT_TRUE(view->isDragging());
    EXPECT_TRUE(view->visibleCells().isEmpty()) << "past the new end no row shows";
    moveTo(QPointF(100, 320));
    EXPECT_EQ(view->contentOffset(), QPointF(0, 1480)) << "the content follows the finger as before";
    advance(0.5); // the finger rests before it lifts
    release(QPointF(100, 320));
    EXPECT_EQ(view->contentOffset(), QPointF(0, 1480)) << "no jump on release";
    // Resting before the lift leaves no speed, so the release only springs the content back to the
    // largest offset, 720, where row 1.19 shows.
    EXPECT_TRUE(view->isDecelerating()) << "it springs back";
    advance(0.2);
    EXPECT_GT(view->contentOffset().y(), 720);
    EXPECT_LT(view->contentOffset().y(), 1480);
    advance(1.0);
    EXPECT_EQ(view->contentOffset(), QPointF(0, 240 + 880 - 400));
    EXPECT_TRUE(view->cellForRowAtIndexPath({1, 19}));
}

// Content that shrinks while released content coasts: the motion ends within the content.
TEST_F(TableViewTest, ContentShrinkingUnderCoastingContentEndsItWithinTheContent)
{
    TableView *view = table();
    view->setContentOffset(QPointF(0, 1000));
    // 300 points in 0.01 seconds is a flick, so the content coasts after the release.
    drag(QPointF(100, 350), QPointF(100, 50), 5, 0.01);
    ASSERT_TRUE(view->isDecelerating());
    const double coastingFrom = view->contentOffset().y();
    advance(0.1);
    EXPECT_GT(view->contentOffset().y(), coastingFrom);
    rows.rowsPerSection = {3, 20};
    // The shrink to a largest offset of 720 comes mid-coast; the motion carries on and ends there.
    view->reloadData();
    EXPECT_TRUE(view->isDecelerating()) << "the motion carries on";
    advance(2.0);
    EXPECT_FALSE(view->isDecelerating());
    EXPECT_EQ(view->contentOffset(), QPointF(0, 240 + 880 - 400));
}

} // namespace
