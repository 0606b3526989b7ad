#pragma once

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "shell/base/BaseViewController.h"

#include <QList>
#include <QPointer>
#include <QStringList>

namespace ui {
class TableView;
}

// The custom days of an alarm, Monday to Sunday: a tap marks or unmarks a day; leaving
// with the back button stores the alarm as repeating on the marked days. The band is told
// when the user leaves the alarm editor beneath.
class QZVChooseAlarmclockDayViewController : public BaseViewController, public ui::TableViewDataSource,
                                             public ui::TableViewDelegate
{
    Q_OBJECT
public:
    static constexpr double headerHeight = 20;

    // `alarmclockDetailString`: the record the alarm editor was opened with.
    explicit QZVChooseAlarmclockDayViewController(const QString &alarmclockDetailString);

    ui::TableView *tableView() const { return m_tableView; }
    const QStringList &daysArray() const { return m_daysArray; }
    // Marked day positions, 0 Monday ... 6 Sunday.
    const QList<int> &selectedDays() const { return m_selectedDays; }

    void viewDidLoad() override;
    void popBackEventWillHappen() override;

    qint64 tableViewNumberOfRowsInSection(ui::TableView *tableView, qint64 section) override;
    ui::TableViewCell *tableViewCellForRowAtIndexPath(ui::TableView *tableView, const ui::IndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(ui::TableView *tableView, const ui::IndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(ui::TableView *tableView, qint64 section) override;
    ui::View *tableViewViewForHeaderInSection(ui::TableView *tableView, qint64 section) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView *tableView, const ui::IndexPath &indexPath) override;

private:
    void localDataInitialize();
    void tableViewLoad();

    QString m_alarmclockDetailString;
    QPointer<ui::TableView> m_tableView;
    QStringList m_daysArray;
    QList<int> m_selectedDays;
};
