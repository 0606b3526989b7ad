#pragma once

#include "platform/ui/ScrollViewDelegate.h"
#include "shell/base/BaseScrollController.h"
#include "shell/charts/QZVBarChartViewDataSource.h"
#include "shell/charts/QZVBarChartViewDelegate.h"
#include "shell/controls/QZVDatePickerDelegate.h"
#include "sleep/monitor/SleepNightFigures.h"
#include "store/model/QZVMainPageRecordedInfo.h"

#include <QList>
#include <QStringList>

#include <optional>

class BOBottomPopupView;
class QZVBarChartView;
class QZVDatePickerView;
class QZVSleepShareViewController;
namespace ui {
class Button;
class ImageView;
class Label;
}

// One night in detail: a chart of its segments, each bar as wide as its segment is long,
// the kind and span of the bar under the finger, when the user fell asleep and woke up, and
// the night's total, deep and light sleep. Read-only; its share button opens the night's
// share card with the figures worked out here.
class QZVSleepMonitorViewController : public BaseScrollController,
                                      public QZVBarChartViewDataSource,
                                      public QZVBarChartViewDelegate,
                                      public QZVDatePickerDelegate,
                                      public ui::ScrollViewDelegate
{
    Q_OBJECT
public:
    QZVSleepMonitorViewController() = default;
    ~QZVSleepMonitorViewController() override;

    // Both before the screen loads. A missing record is ignored, the one already held too.
    void setRecordInfo(const QZVMainPageRecordedInfo *record);
    void setBarChartViewArr(const QStringList &entries) { m_barChartViewArr = entries; }

    const std::optional<QZVMainPageRecordedInfo> &RecordInfo() const { return m_RecordInfo; }
    const QStringList &barChartViewArr() const { return m_barChartViewArr; }
    const SleepNightFigures &figures() const { return m_figures; }
    qint64 timeSleepTotalSecond() const { return m_figures.timeSleepTotalSecond; }
    const QString &timeSleepTotalText() const { return m_figures.timeSleepTotalText; }
    const QString &timeSleepDeepText() const { return m_figures.timeSleepDeepText; }
    const QString &timeSleepShallowText() const { return m_figures.timeSleepShallowText; }
    const QString &timeSleepStart() const { return m_figures.timeSleepStart; }
    const QString &timeSleepEnd() const { return m_figures.timeSleepEnd; }
    const QString &dateString() const { return m_figures.dateString; }
    qint64 selectedIndex() const { return m_selectedIndex; }

    // "%ld%@%ld%@": whole hours and the minutes left, with the localised units.
    static QString timeStringWithTimeStamp(qint64 seconds);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    QZVBarChartView *barChartView() const { return m_barChartView; }
    ui::View *titleView() const { return m_titleView; }
    ui::Label *headerSleepDeepLabel() const { return m_headerSleepDeepLabel; }
    ui::Label *headerTimeLabel() const { return m_headerTimeLabel; }
    ui::ImageView *lineImageView() const { return m_lineImageView; }
    ui::Label *labelStartSleep() const { return m_labelStartSleep; }
    ui::Label *labelWeekUp() const { return m_labelWeekUp; }
    // The detail panel's title and value labels, row by row, three columns a row.
    const QList<ui::Label *> &detailTitleLabels() const { return m_detailTitleLabels; }
    const QList<ui::Label *> &detailValueLabels() const { return m_detailValueLabels; }
    QList<ui::Label *> footerTimeLabels() const { return {m_footerStartLabel, m_footerWakeLabel}; }
    ui::Button *shareButton() const { return m_shareButton; }
    QZVDatePickerView *datePickerView() const { return m_datePickerView; }
    BOBottomPopupView *popupView() const { return m_popupView; }

    void shareButtonTap();
    // A new share card with this night's figures.
    QZVSleepShareViewController *shareCard() const;
    // The time picker for the start time (sender tag 100) or the wake time (any other tag).
    void customizeButtonAction(qint64 senderTag);
    void selectedDate(const QDateTime &date) override;

    qint64 numberOfBarsInBarChartView(QZVBarChartView *barChartView) override;
    std::optional<double> barPaddingForBarChartView(QZVBarChartView *barChartView) override;
    std::optional<QColor> barColorForBarChartView(QZVBarChartView *barChartView, qint64 atIndex) override;
    std::optional<QColor> selectionBarColorForBarChartView(QZVBarChartView *barChartView) override;
    double barChartViewHeightForBarViewAtIndex(QZVBarChartView *barChartView, qint64 index) override;
    double barChartViewWidthForBarViewAtIndex(QZVBarChartView *barChartView, qint64 index) override;
    void barChartViewDidSelectBarAtIndex(QZVBarChartView *barChartView, qint64 index) override;
    void barCHartView(QZVBarChartView *barChartView, qint64 didUnSelectBarAtIndex) override;
    void scrollViewDidScroll(ui::ScrollView *scrollView) override;

private:
    void localDataInitialize(const QZVMainPageRecordedInfo &record);
    void barStartsLoad();
    void navigationBarItemsLoad();
    void chartBlockLoad();
    ui::View *chartHeaderLoad(double width);
    ui::View *chartFooterLoad(double width);
    void detailPanelLoad();
    void datePickerLoad();
    // When the bar at the index starts and ends.
    std::optional<std::pair<qint64, qint64>> spanOfBar(qint64 index) const;

    std::optional<QZVMainPageRecordedInfo> m_RecordInfo;
    QStringList m_barChartViewArr;
    // Each bar's start as the night was read, beside the entries (empty when unknown).
    QList<qint64> m_barStarts;
    SleepNightFigures m_figures;
    qint64 m_selectedIndex = 0;
    bool m_isStartSleepLabel = false;

    QZVBarChartView *m_barChartView = nullptr;
    ui::View *m_titleView = nullptr;
    ui::Label *m_headerSleepDeepLabel = nullptr;
    ui::Label *m_headerTimeLabel = nullptr;
    ui::ImageView *m_lineImageView = nullptr;
    ui::Label *m_footerStartLabel = nullptr;
    ui::Label *m_footerWakeLabel = nullptr;
    ui::Label *m_labelStartSleep = nullptr;
    ui::Label *m_labelWeekUp = nullptr;
    QList<ui::Label *> m_detailTitleLabels;
    QList<ui::Label *> m_detailValueLabels;
    ui::Button *m_shareButton = nullptr;
    QZVDatePickerView *m_datePickerView = nullptr;
    BOBottomPopupView *m_popupView = nullptr;
};
