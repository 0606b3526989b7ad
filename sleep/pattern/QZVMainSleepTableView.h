#pragma once

#include "SleepDay.h"

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/View.h"

#include <QPointer>

namespace ui {
class AttributedString;
class Button;
class Label;
class TableView;
}
class BOCircleGaugeView;
class QZVMainSleepTableViewDelegate;

// One day page of the sleep screen: a header with the day's total sleep, deep sleep and
// sleep efficiency whose halves ask for the previous and the next day, over a table of the
// day's nights. It loads its day itself; the pager decides which day it shows.
class QZVMainSleepTableView : public ui::View, public ui::TableViewDataSource, public ui::TableViewDelegate
{
    Q_OBJECT
public:
    static constexpr double sectionHeaderHeight = 154;
    static constexpr double rowHeight = 144;

    explicit QZVMainSleepTableView(const QRectF &frame);

    QZVMainSleepTableViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(QZVMainSleepTableViewDelegate *delegate) { m_delegate = delegate; }

    // Loads and shows the day starting at the local midnight `dateTimeStamp`.
    void setDateTimeStamp(qint64 dateTimeStamp);
    // Shows records already chosen for the day.
    void localDataInitialize(const SleepDay &day);
    const SleepDay &day() const { return m_day; }
    qint64 dateTimeStamp() const { return m_day.dateTimeStamp; }

    // The header's duration text: hours and minutes in the text font, their digits in the
    // number font.
    static ui::AttributedString timeAttributedString(qint64 seconds);

    void leftArrowButtonAction();
    void rightArrowButtonAction();

    ui::TableView *tableView() const { return m_tableView; }
    ui::View *sectionHeaderView();
    ui::Label *sleepTotalTimeLabel() const { return m_sleepTotalTimeLabel; }
    ui::Label *deepSleepDurationLabel() const { return m_deepSleepDurationLabel; }
    BOCircleGaugeView *sleepEfficiencyView() const { return m_sleepEfficiencyView; }
    ui::Button *leftArrowButton() const { return m_leftArrowButton; }
    ui::Button *rightArrowButton() const { return m_rightArrowButton; }
    ui::View *leftTapArea() const { return m_leftTapArea; }
    ui::View *rightTapArea() const { return m_rightTapArea; }

    // ui::TableViewDataSource and ui::TableViewDelegate.
    qint64 tableViewNumberOfRowsInSection(ui::TableView *tableView, qint64 section) override;
    ui::TableViewCell *tableViewCellForRowAtIndexPath(ui::TableView *tableView, const ui::IndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(ui::TableView *tableView, const ui::IndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(ui::TableView *tableView, qint64 section) override;
    ui::View *tableViewViewForHeaderInSection(ui::TableView *tableView, qint64 section) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView *tableView, const ui::IndexPath &indexPath) override;

private:
    void sectionHeaderViewLoad();
    void tableViewLoad();
    void refreshHeader();
    ui::View *addTapArea(const QRectF &frame, std::function<void()> action);

    QZVMainSleepTableViewDelegate *m_delegate = nullptr;
    SleepDay m_day;
    ui::TableView *m_tableView = nullptr;
    // The table owns the header's holder and may drop it; the views below live in the header.
    QPointer<ui::View> m_sectionHeaderView;
    ui::Label *m_sleepTotalTimeLabel = nullptr;
    ui::Label *m_deepSleepDurationLabel = nullptr;
    BOCircleGaugeView *m_sleepEfficiencyView = nullptr;
    ui::Button *m_leftArrowButton = nullptr;
    ui::Button *m_rightArrowButton = nullptr;
    ui::View *m_leftTapArea = nullptr;
    ui::View *m_rightTapArea = nullptr;
};
