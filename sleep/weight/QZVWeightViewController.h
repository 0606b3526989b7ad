#pragma once

#include "platform/ui/AlertViewDelegate.h"
#include "platform/ui/PickerViewDataSource.h"
#include "platform/ui/PickerViewDelegate.h"
#include "shell/base/BaseViewController.h"
#include "shell/controls/QZVDatePickerDelegate.h"
#include "store/model/QZVMainPageRecordedInfo.h"

#include <optional>
#include <utility>

namespace ui {
class Button;
class Label;
class PickerView;
}
class BOBottomPopupView;
class QZVDatePickerView;

// Records a body weight for a day, changes it or deletes it; one weight a day. The weight
// is kept as text ("70.3"), turned on two wheels (25 to 205 kilograms and a digit of
// hundreds of grams). The screen edits its own copy of the record it is given, so changes
// left with the back button reach nothing.
class QZVWeightViewController : public BaseViewController, public ui::PickerViewDataSource,
                                public ui::PickerViewDelegate, public ui::AlertViewDelegate,
                                public QZVDatePickerDelegate
{
    Q_OBJECT
public:
    static constexpr qint64 lowestKilograms = 25;
    static constexpr qint64 kilogramRows = 181;
    static constexpr qint64 digitRows = 10;

    QZVWeightViewController() = default;

    // The record to edit; none for a new one. Set before the screen is shown.
    void setWeightInfo(const QZVMainPageRecordedInfo *weightInfo);
    const std::optional<QZVMainPageRecordedInfo> &weightInfo() const { return m_weightInfo; }
    const QZVMainPageRecordedInfo &mainPageRecordedInfo() const { return m_mainPageRecordedInfo; }
    QString weightKg() const { return m_weightKg; }
    QString weightG() const { return m_weightG; }
    bool isReloadData() const { return m_isReloadData; }
    ui::Button *saveButton() const { return m_saveButton; }
    ui::Button *dayRow() const { return m_dayRow; }
    ui::Label *daylabel() const { return m_daylabel; }
    ui::PickerView *weightPickerView() const { return m_weightPickerView; }
    QZVDatePickerView *datePickerView() const { return m_datePickerView; }
    BOBottomPopupView *popupView() const { return m_popupView; }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void popBackEventWillHappen() override;

    void itemClick();
    void saveButtonTap();

    void selectedDate(const QDateTime &date) override;

    qint64 numberOfComponentsInPickerView(ui::PickerView *picker) override;
    qint64 pickerViewNumberOfRowsInComponent(ui::PickerView *picker, qint64 component) override;
    double pickerViewWidthForComponent(ui::PickerView *picker, qint64 component) override;
    ui::AttributedString pickerViewAttributedTitleForRow(ui::PickerView *picker, qint64 row, qint64 component) override;
    void pickerViewDidSelectRow(ui::PickerView *picker, qint64 row, qint64 component) override;

    void alertViewClickedButtonAtIndex(ui::AlertView *alert, qint64 buttonIndex) override;

    // The wheel rows (kilograms, digit) nearest to a weight text: a text that is no number
    // reads as 65.0, a missing digit as 0, and values beyond the wheels take their ends.
    static std::pair<qint64, qint64> wheelRowsForWeight(const QString &weight);

private:
    void localDataInitialize();
    void navigationBarItemsLoad();
    void subviewsLoad();
    void mainPageLoad();
    void popupViewLoad();
    void checkInfoExistToday();
    void checkInfoChanged();
    void backToSelectedDay();
    void replaceDayRecord();
    void deleteRecord();
    bool saveButtonReadsDelete() const;

    std::optional<QZVMainPageRecordedInfo> m_weightInfo;
    QZVMainPageRecordedInfo m_mainPageRecordedInfo;
    QString m_weightString;
    QString m_weightKg;
    QString m_weightG;
    qint64 m_selectedCellTimeInterval = 0;
    bool m_isReloadData = false;
    ui::Button *m_saveButton = nullptr;
    ui::Button *m_dayRow = nullptr;
    ui::Label *m_daylabel = nullptr;
    ui::PickerView *m_weightPickerView = nullptr;
    QZVDatePickerView *m_datePickerView = nullptr;
    BOBottomPopupView *m_popupView = nullptr;
};
