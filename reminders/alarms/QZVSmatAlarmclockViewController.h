#pragma once

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "shell/base/BaseViewController.h"

#include <QPointer>
#include <QVariantList>

class QZVSmartAlarmclockCell;
namespace ui {
class TableView;
}

// The band's three alarm clocks, one row each: time, repeat text, smart mark and an on/off
// switch. Each appearance runs the expiry check (or creates the default list) and shows
// the stored list; a switch stores the alarm's new state and sends it to a band with the
// smart alarm mode; a row opens the alarm editor. Without a linked band a bar at the
// bottom says so.
class QZVSmatAlarmclockViewController : public BaseViewController, public ui::TableViewDataSource,
                                        public ui::TableViewDelegate
{
    Q_OBJECT
public:
    static constexpr double headerHeight = 20;

    QZVSmatAlarmclockViewController() = default;

    ui::TableView *tableView() const { return m_tableView; }
    const QVariantList &smartAlarmClockDetail() const { return m_smartAlarmClockDetail; }
    // The bar "connect_device_then_set_the_clock", once shown.
    ui::View *noticeBarView() const { return m_noticeBarView; }

    // The repeat text of a record: once, every day, workdays, or its custom days.
    static QString fixDayString(const QString &record, qint64 repeatState);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // A flipped switch of a row.
    void changeAlarmclockState(QZVSmartAlarmclockCell *cell);

    qint64 tableViewNumberOfRowsInSection(ui::TableView *tableView, qint64 section) override;
    ui::TableViewCell *tableViewCellForRowAtIndexPath(ui::TableView *tableView, const ui::IndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(ui::TableView *tableView, const ui::IndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(ui::TableView *tableView, qint64 section) override;
    ui::View *tableViewViewForHeaderInSection(ui::TableView *tableView, qint64 section) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView *tableView, const ui::IndexPath &indexPath) override;

private:
    void tableViewLoad();
    void noticeBarLoad();
    // Fills a row's labels and switch from a record as stored.
    static void showRecord(QZVSmartAlarmclockCell *cell, const QString &record, bool on);

    QPointer<ui::TableView> m_tableView;
    QPointer<ui::View> m_noticeBarView;
    QVariantList m_smartAlarmClockDetail;
};
