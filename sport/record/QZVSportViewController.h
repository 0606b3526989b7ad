#pragma once

#include "shell/base/BaseViewController.h"
#include "shell/controls/QZVDatePickerDelegate.h"
#include "sport/choose/QZVSportChooseViewControllerDelegate.h"
#include "sport/record/QZVTimeTypePadDelegate.h"
#include "store/model/QZVMainPageRecordedInfo.h"

#include <memory>
#include <optional>

namespace ui {
class Button;
class Control;
class Label;
}
class BOBottomPopupView;
class QZVDatePickerView;
class QZVSportTypeInfo;
class QZVTimeTypePad;

// Records a sport done without GPS: its kind, day, start time and duration, with the
// kilocalories worked out from the kind's factor; or changes or deletes such a record. The
// screen edits its own copy of the record it is given, so changes left with the back button
// reach nothing.
class QZVSportViewController : public BaseViewController, public QZVDatePickerDelegate,
                               public QZVTimeTypePadDelegate, public QZVSportChooseViewControllerDelegate
{
    Q_OBJECT
public:
    enum Row : qint64 { SportRow, DayRow, StartTimeRow, DurationRow, CalorieRow, RowCount };
    static constexpr qint64 longestPadMinutes = 179;

    QZVSportViewController() = default;

    // The record to edit; none for a new one. Set before the screen is shown.
    void setSportInfo(const QZVMainPageRecordedInfo *sportInfo);
    const std::optional<QZVMainPageRecordedInfo> &sportInfo() const { return m_sportInfo; }
    const QZVMainPageRecordedInfo &mainPageRecordedInfo() const { return m_mainPageRecordedInfo; }
    const std::shared_ptr<QZVSportTypeInfo> &sportType() const { return m_sportType; }
    qint64 caloria() const { return m_caloria; }
    bool isReloadData() const { return m_isReloadData; }
    ui::Button *saveButton() const { return m_saveButton; }
    ui::Control *row(Row row) const { return m_rows.value(row); }
    ui::Label *detailLabel(Row row) const { return m_detailLabels.value(row); }
    ui::Label *currentTimeLabel() const { return m_currentTimeLabel; }
    QZVDatePickerView *datePickerView() const { return m_datePickerView; }
    QZVTimeTypePad *timeTypePad() const { return m_timeTypePad; }
    BOBottomPopupView *popupView() const { return m_popupView; }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    void itemClick(qint64 tag);
    void saveButtonTap();

    void selectedDate(const QDateTime &date) override;
    void selectedDurationHours(qint64 hours, qint64 minutes) override;
    void sportChooseViewControllerSportDidChoose(const QList<std::shared_ptr<QZVSportTypeInfo>> &sports) override;

private:
    void localDataInitialize();
    void navigationBarItemsLoad();
    void mainPageLoad();
    void popupViewLoad();
    void showPanel(ui::View *panel, ui::Label *editedLabel);
    void openSportChooser();
    void openDurationPad();
    void checkInfoChanged();
    void changeCalorie();
    void popBack();
    void backToSelectedDay();

    std::optional<QZVMainPageRecordedInfo> m_sportInfo;
    QZVMainPageRecordedInfo m_mainPageRecordedInfo;
    std::shared_ptr<QZVSportTypeInfo> m_sportType;
    qint64 m_dayInterval = 0;
    qint64 m_startTimeInterval = 0;
    qint64 m_durationInterval = 0;
    qint64 m_selectedCellTimeInterval = 0;
    qint64 m_openedStartTime = 0;
    qint64 m_openedSportType = 0;
    qint64 m_caloria = 0;
    bool m_isReloadData = false;
    ui::Button *m_saveButton = nullptr;
    QList<ui::Control *> m_rows;
    QList<ui::Label *> m_detailLabels;
    ui::Label *m_currentTimeLabel = nullptr;
    QZVDatePickerView *m_datePickerView = nullptr;
    QZVTimeTypePad *m_timeTypePad = nullptr;
    BOBottomPopupView *m_popupView = nullptr;
};
