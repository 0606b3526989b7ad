// Scenes of the screen layer's own controls: table view, wheel picker, alert view and
// action sheet.

#include "GalleryScene.h"
#include "GalleryStage.h"
#include "SampleScreen.h"

#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/PickerViewDataSource.h"
#include "platform/ui/PickerViewDelegate.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "shell/base/BaseNavigationController.h"

namespace {

// A settings list in two grouped sections.
class SettingsRows : public ui::TableViewDataSource, public ui::TableViewDelegate
{
public:
    // Two sections: the first holds three rows and the second two, five in all, matching the five
    // entries in each list below.
    qint64 numberOfSectionsInTableView(ui::TableView *) override { return 2; }
    qint64 tableViewNumberOfRowsInSection(ui::TableView *, qint64 section) override { return section == 0 ? 3 : 2; }
    QString tableViewTitleForHeaderInSection(ui::TableView *, qint64 section) override
    {
        return section == 0 ? QStringLiteral("Band") : QStringLiteral("Reminders");
    }
    ui::TableViewCell *tableViewCellForRowAtIndexPath(ui::TableView *table, const ui::IndexPath &path) override
    {
        // Cells are reused by the identifier "row", and a new cell gets the same identifier so a
        // later dequeue can find it.
        auto *cell = table->dequeueReusableCellWithIdentifier(QStringLiteral("row"));
        if (!cell)
            cell = new ui::TableViewCell(ui::TableViewCellStyle::Value1, QStringLiteral("row"));
        // Both lists are built once and shared by every cell; an empty detail marks a row that
        // shows a switch instead of a detail text.
        static const QStringList titles{QStringLiteral("Paired bands"), QStringLiteral("Firmware"),
                                        QStringLiteral("Find my phone"), QStringLiteral("Drink reminder"),
                                        QStringLiteral("Sedentary reminder")};
        static const QStringList details{QStringLiteral("Orsk 2"), QStringLiteral("1.0.7"), QString(),
                                         QStringLiteral("8 times a day"), QString()};
        // Maps the path onto the flat lists: section 0 row r gives r, and section 1 row r gives 3
        // + r, so section 1 row 0 gives index 3, "Drink reminder" with "8 times a day".
        const qsizetype index = path.section == 0 ? path.row : 3 + path.row;
        cell->textLabel()->setText(titles.at(index));
        cell->detailTextLabel()->setText(details.at(index));
        // Rows with a detail show a disclosure arrow; rows without one show no arrow and get a
        // switch below.
        cell->setAccessoryType(details.at(index).isEmpty() ? ui::TableViewCellAccessoryType::None
                                                           : ui::TableViewCellAccessoryType::DisclosureIndicator);
        if (details.at(index).isEmpty()) {
            auto *toggle = new ui::Switch;
            // Only index 2, "Find my phone", has its switch turned on.
            toggle->setOn(index == 2);
            cell->setAccessoryView(toggle);
        } else {
            // A reused cell may still carry a previous row's switch, so detail rows clear the
            // accessory view explicitly.
            cell->setAccessoryView(nullptr);
        }
        return cell;
    }
};

// Hours and minutes on two wheels.
class TimeWheels : public ui::PickerViewDataSource, public ui::PickerViewDelegate
{
public:
    // Component 0 has 24 rows and component 1 has 60; since each title is its row number, row 7
    // reads "7" and row 30 reads "30".
    qint64 numberOfComponentsInPickerView(ui::PickerView *) override { return 2; }
    qint64 pickerViewNumberOfRowsInComponent(ui::PickerView *, qint64 component) override
    {
        return component == 0 ? 24 : 60;
    }
    // Both wheels are 80 points wide.
    double pickerViewWidthForComponent(ui::PickerView *, qint64) override { return 80; }
    QString pickerViewTitleForRow(ui::PickerView *, qint64 row, qint64) override { return QString::number(row); }
};

const GalleryRegistration table{{
    QStringLiteral("layer_table_view"),
    QStringLiteral("a grouped table with section titles, details, accessories and a selected row"),
    [](GalleryStage &stage) {
        // Static, because the table keeps only a pointer to this data source and it must outlive
        // the scene's lambda.
        static SettingsRows rows;
        auto *screen = new SampleScreen(QStringLiteral("Settings"), [](SampleScreen *, ui::View *view) {
            // The table covers the whole view and resizes with it.
            auto *tableView = new ui::TableView(view->bounds(), ui::TableViewStyle::Grouped);
            tableView->setAutoresizingMask(ui::FlexibleHeight | ui::FlexibleWidth);
            tableView->setSectionHeaderHeight(36);
            tableView->setDataSource(&rows);
            tableView->setTableDelegate(&rows);
            view->addSubview(tableView);
            // Rows are loaded before a row is selected, so the selection has a row to mark.
            tableView->reloadData();
            tableView->selectRowAtIndexPath({0, 1}, false, ui::TableViewScrollPosition::None);
        });
        stage.show(new BaseNavigationController(screen));
    },
}};

const GalleryRegistration picker{{
    QStringLiteral("layer_picker_view"),
    QStringLiteral("a wheel picker of hours and minutes, turned to 7:30"),
    [](GalleryStage &stage) {
        // Static for the same reason as the table's rows: the picker holds pointers to it.
        static TimeWheels wheels;
        auto *screen = new SampleScreen(QStringLiteral("Alarm"), [](SampleScreen *, ui::View *view) {
            auto *wheelsView = new ui::PickerView(QRectF(0, 40, 320, 216));
            wheelsView->setBackgroundColor(Qt::white);
            wheelsView->setDataSource(&wheels);
            wheelsView->setDelegate(&wheels);
            // The arguments are row, then component: hour row 7 and minute row 30 give 7:30,
            // without animation.
            wheelsView->selectRow(7, 0, false);
            wheelsView->selectRow(30, 1, false);
            view->addSubview(wheelsView);
        });
        stage.show(new BaseNavigationController(screen));
    },
}};

const GalleryRegistration alert{{
    QStringLiteral("layer_alert_view"),
    QStringLiteral("an alert with a title, a message and two buttons"),
    [](GalleryStage &stage) {
        stage.show(new BaseNavigationController(new SampleScreen(QStringLiteral("Today"), {})));
        // The alert is shown on its own rather than added to the screen's view; the half second
        // afterwards lets its appearance run before capture.
        auto *alertView = new ui::AlertView(QStringLiteral("New version (2.4.0)"),
                                            QStringLiteral("What is new:\nFaster synchronisation with the band."),
                                            nullptr, QStringLiteral("Remind me later"), {QStringLiteral("Update")});
        alertView->show();
        stage.advance(0.5);
    },
}};

const GalleryRegistration sheet{{
    QStringLiteral("layer_action_sheet"),
    QStringLiteral("an action sheet with two choices and cancel"),
    [](GalleryStage &stage) {
        auto *screen = new SampleScreen(QStringLiteral("Sign in"), {});
        stage.show(new BaseNavigationController(screen));
        // The sheet has no title; "Cancel" and the two registration choices are its buttons.
        auto *actionSheet = new ui::ActionSheet(QString(), nullptr, QStringLiteral("Cancel"), QString(),
                                                {QStringLiteral("Register with a phone number"),
                                                 QStringLiteral("Register with an e-mail address")});
        // The sheet is shown in the screen's view, and half a second of virtual time lets it come
        // into place.
        actionSheet->showInView(screen->view());
        stage.advance(0.5);
    },
}};

} // namespace
