/*
 * Drives a two-wheel picker view and a date picker with touches and a test clock. Wheels serves as
 * both data source and delegate and records each selection the picker reports, so the first test
 * can tell a row set from code, which brings no report, from one reached by a hand turn, which
 * brings one report and only after the wheel rests. The second test checks that dates set from
 * code are held between the bounds and that a wheel turned past the maximum returns to it.
 */
#include "ui/UiTestSupport.h"

#include "platform/ui/DatePicker.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/PickerViewDataSource.h"
#include "platform/ui/PickerViewDelegate.h"

using namespace ui;

namespace {

// Two wheels of 24 and 60 rows, each 80 points wide, titled by row number.
struct Wheels : PickerViewDataSource, PickerViewDelegate {
    QList<std::pair<qint64, qint64>> chosen; // (row, component)
    qint64 numberOfComponentsInPickerView(PickerView *) override { return 2; }
    qint64 pickerViewNumberOfRowsInComponent(PickerView *, qint64 component) override { return component == 0 ? 24 : 60; }
    double pickerViewWidthForComponent(PickerView *, qint64) override { return 80; }
    QString pickerViewTitleForRow(PickerView *, qint64 row, qint64) override { return QString::number(row); }
    void pickerViewDidSelectRow(PickerView *, qint64 row, qint64 component) override { chosen.append({row, component}); }
};

class PickerTest : public UiTestWorld
{
};

TEST_F(PickerTest, WheelComesToRestOnARowAndReportsItOnlyWhenTurnedByHand)
{
    Wheels wheels;
    auto *picker = new PickerView(QRectF(0, 0, 320, 216));
    picker->setDataSource(&wheels);
    picker->setDelegate(&wheels);
    window->addSubview(picker);
    picker->selectRow(7, 0, false);
    EXPECT_EQ(picker->selectedRowInComponent(0), 7);
    EXPECT_TRUE(wheels.chosen.isEmpty());
    settle();

    // The hour wheel is the left one (80 points wide, centred pair): turn it up by 3.4 rows,
    // hold, and let go.
    const double rowHeight = PickerView::defaultRowHeight;
    // Two 80-point wheels centred in 320 points span x 80 to 240, so x 110 lies on the left one,
    // 80 to 160.
    press(QPointF(110, 150));
    for (int step = 1; step <= 4; ++step) {
        advance(0.05);
        moveTo(QPointF(110, 150 - 3.4 * rowHeight * step / 4));
    }
    // The hold lets the wheel lose its speed, so it rests on the row nearest where the finger left
    // it: 7 + 3.4 = 10.4 gives row 10.
    advance(0.3);
    release(QPointF(110, 150 - 3.4 * rowHeight));
    EXPECT_TRUE(wheels.chosen.isEmpty()) << "the wheel still settles";
    advance(2.0);
    ASSERT_EQ(wheels.chosen.size(), 1);
    EXPECT_EQ(wheels.chosen.constFirst(), std::make_pair(qint64(10), qint64(0)));
    EXPECT_EQ(picker->selectedRowInComponent(0), 10);
    EXPECT_EQ(picker->selectedRowInComponent(1), 0);
    // There is no component 5 among the two, and the answer is -1.
    EXPECT_EQ(picker->selectedRowInComponent(5), -1);
}

TEST_F(PickerTest, DatePickerKeepsItsDateBetweenMinimumAndMaximum)
{
    auto *picker = new DatePicker(QRectF(0, 0, 320, 216));
    picker->setDatePickerMode(DatePickerMode::Date);
    const QDateTime minimum(QDate(2014, 10, 1), QTime(0, 0), Qt::LocalTime);
    const QDateTime maximum(QDate(2016, 5, 10), QTime(12, 0), Qt::LocalTime);
    picker->setMinimumDate(minimum);
    picker->setMaximumDate(maximum);
    picker->setDate(QDateTime(QDate(2013, 1, 1), QTime(0, 0), Qt::LocalTime));
    EXPECT_EQ(picker->date(), minimum);
    picker->setDate(QDateTime(QDate(2017, 1, 1), QTime(0, 0), Qt::LocalTime));
    EXPECT_EQ(picker->date(), maximum);
    EXPECT_EQ(picker->pickerView()->numberOfRowsInComponent(0), 3) << "years 2014 to 2016";
    // Rows count from zero, so row 4 of the month wheel is May.
    EXPECT_EQ(picker->pickerView()->selectedRowInComponent(1), 4) << "May";

    window->addSubview(picker);
    settle();
    int changes = 0;
    picker->addTarget(ValueChanged, [&] { ++changes; });
    // Turn the month wheel down one row (to June, past the maximum): it comes back to May.
    const QRectF monthWheel = picker->pickerView()->subviews().at(1)->frame();
    const double x = monthWheel.center().x();
    drag(QPointF(x, 100), QPointF(x, 100 - PickerView::defaultRowHeight), 4, 0.2);
    advance(2.0);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(picker->date(), maximum);
    EXPECT_EQ(picker->pickerView()->selectedRowInComponent(1), 4);
}

} // namespace
