#pragma once

#include "platform/ui/PickerViewDataSource.h"
#include "platform/ui/PickerViewDelegate.h"
#include "shell/base/BaseTableViewController.h"
#include "shell/views/QZVSegmentViewDelegate.h"

#include <QStringList>

class QZVSegmentView;
namespace ui {
class Label;
class PickerView;
class Switch;
class TableViewCell;
}

// Edits one alarm: the smart switch, the repeat (once, every day, workdays, custom days
// chosen on a screen of their own) and the time. Leaving with the back button stores the
// changed alarm and sends it to a linked band; with none linked it says the band gets it
// at the next connection.
class QZVAlarmclockEditViewController : public BaseTableViewController, public ui::PickerViewDataSource,
                                        public ui::PickerViewDelegate, public QZVSegmentViewDelegate
{
    Q_OBJECT
public:
    static constexpr double sectionHeaderHeight = 30;

    // `alarmclockDetailString`: the stored record of the alarm to edit.
    explicit QZVAlarmclockEditViewController(const QString &alarmclockDetailString);

    QString alarmclockDetailString() const { return m_alarmclockDetailString; }
    const QStringList &clockDetail() const { return m_clockDetail; }
    qint64 hourIndex() const { return m_hourIndex; }
    qint64 minuteIndex() const { return m_minuteIndex; }
    qint64 selectedRepeatState() const { return m_selectedRepeatState; }
    bool isSmart() const { return m_isSmart; }
    ui::PickerView *smartClockPickerView() const { return m_smartClockPickerView; }
    QZVSegmentView *segmentView() const { return m_segmentView; }
    ui::Switch *smartClockSwitch() const { return m_smartClockSwitch; }
    ui::Label *smartClockLabel() const { return m_smartClockLabel; }

    void viewDidLoad() override;
    void popBackEventWillHappen() override;

    void changeSegmentedView(quint64 index);
    void isSmartSwitch();

    // The table: three sections of one row.
    qint64 numberOfSectionsInTableView(ui::TableView *tableView) override;
    qint64 tableViewNumberOfRowsInSection(ui::TableView *tableView, qint64 section) override;
    ui::TableViewCell *tableViewCellForRowAtIndexPath(ui::TableView *tableView, const ui::IndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(ui::TableView *tableView, const ui::IndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(ui::TableView *tableView, qint64 section) override;
    ui::View *tableViewViewForHeaderInSection(ui::TableView *tableView, qint64 section) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView *tableView, const ui::IndexPath &indexPath) override;

    // The picker: hours and minutes.
    qint64 numberOfComponentsInPickerView(ui::PickerView *picker) override;
    qint64 pickerViewNumberOfRowsInComponent(ui::PickerView *picker, qint64 component) override;
    double pickerViewWidthForComponent(ui::PickerView *picker, qint64 component) override;
    ui::AttributedString pickerViewAttributedTitleForRow(ui::PickerView *picker, qint64 row, qint64 component) override;
    void pickerViewDidSelectRow(ui::PickerView *picker, qint64 row, qint64 component) override;

    void segmentedViewValueChanged(QZVSegmentView *segmentedView, quint64 index) override;
    void segmentedViewSelectedCurrentSegment(QZVSegmentView *segmentedView, quint64 index) override;

private:
    void loadTableView();
    void loadPickerView();
    void loadSegmentControl();
    void loadSwitch();
    ui::TableViewCell *makeCell(const QString &identifier);
    // The day flags of the picked repeat state, for the picked time.
    QStringList selectedDayFlags() const;

    QString m_alarmclockDetailString;
    QStringList m_clockDetail;
    qint64 m_hourIndex = 0;
    qint64 m_minuteIndex = 0;
    qint64 m_selectedRepeatState = 0;
    bool m_isSmart = false;
    // The controls live in the table's cells, built once, one per section; the table owns
    // them.
    QList<ui::TableViewCell *> m_cells;
    ui::PickerView *m_smartClockPickerView = nullptr;
    ui::View *m_cellContentView = nullptr;
    QZVSegmentView *m_segmentView = nullptr;
    ui::Switch *m_smartClockSwitch = nullptr;
    ui::Label *m_smartClockLabel = nullptr;
};
