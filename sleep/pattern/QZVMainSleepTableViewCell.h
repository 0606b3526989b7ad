#pragma once

#include "shell/charts/QZVBarChartViewDataSource.h"
#include "shell/charts/QZVBarChartViewDelegate.h"
#include "store/model/QZVMainPageRecordedInfo.h"

#include "platform/ui/TableViewCell.h"

#include <QStringList>

#include <functional>
#include <optional>

namespace ui {
class ImageView;
class Label;
}

// One night on a day page: a card with the start and wake time, the bar chart of the
// night's entries and its total, deep and light sleep, hung on the day's time line (the
// first row carries the line's head, the others a connector to the card above).
class QZVMainSleepTableViewCell : public ui::TableViewCell, public QZVBarChartViewDataSource, public QZVBarChartViewDelegate
{
    Q_OBJECT
public:
    explicit QZVMainSleepTableViewCell(const QString &reuseIdentifier);

    // Shows the record; the record already shown changes nothing.
    void setRecordInfo(const QZVMainPageRecordedInfo &record);
    const std::optional<QZVMainPageRecordedInfo> &RecordInfo() const { return m_recordInfo; }
    // The record's entries; set before the record, which lays the row out.
    void setBarChartViewArr(const QStringList &entries) { m_barChartViewArr = entries; }
    const QStringList &barChartViewArr() const { return m_barChartViewArr; }
    bool isFirstCell() const { return m_isFirstCell; }
    void setIsFirstCell(bool first) { m_isFirstCell = first; }
    // Run when the chart is tapped.
    void setClickModel(std::function<void()> clickModel) { m_clickModel = std::move(clickModel); }
    void tapAction();

    QString titleSleepIntervalText() const { return m_titleSleepIntervalText; }
    QString timeSleepTotalText() const { return m_timeSleepTotalText; }
    QString timeSleepDeepText() const { return m_timeSleepDeepText; }
    QString timeSleepShallowText() const { return m_timeSleepShallowText; }

    // The views, made on the first layout.
    ui::ImageView *lineImageView() const { return m_lineImageView; }
    ui::View *lineView() const { return m_lineView; }
    QZVBarChartView *barChartView() const { return m_barChartView; }
    ui::Label *titleSleepInterval() const { return m_titleSleepInterval; }
    const QList<ui::Label *> &durationLabels() const { return m_durations; }
    const QList<ui::Label *> &captionLabels() const { return m_captions; }
    // How often a new record was computed and laid out.
    qint64 recordLayoutCount() const { return m_recordLayoutCount; }

    // QZVBarChartViewDataSource and QZVBarChartViewDelegate, from the entries.
    qint64 numberOfBarsInBarChartView(QZVBarChartView *barChartView) override;
    std::optional<double> barPaddingForBarChartView(QZVBarChartView *barChartView) override;
    std::optional<QColor> barColorForBarChartView(QZVBarChartView *barChartView, qint64 atIndex) override;
    std::optional<QColor> selectionBarColorForBarChartView(QZVBarChartView *barChartView) override;
    double barChartViewHeightForBarViewAtIndex(QZVBarChartView *barChartView, qint64 index) override;
    double barChartViewWidthForBarViewAtIndex(QZVBarChartView *barChartView, qint64 index) override;

protected:
    void layoutSubviews() override;

private:
    void localDataInitialize(const QZVMainPageRecordedInfo &record);
    void subviewsLoad();
    ui::Label *addLabel(double fontSize, qint64 colour);

    std::optional<QZVMainPageRecordedInfo> m_recordInfo;
    QStringList m_barChartViewArr;
    bool m_isFirstCell = false;
    std::function<void()> m_clickModel;
    QString m_titleSleepIntervalText;
    QString m_timeSleepTotalText;
    QString m_timeSleepDeepText;
    QString m_timeSleepShallowText;
    qint64 m_recordLayoutCount = 0;

    // Subviews of the content view, made on the first layout.
    ui::ImageView *m_backgroundImageView = nullptr;
    ui::ImageView *m_lineImageView = nullptr;
    ui::View *m_lineView = nullptr;
    QZVBarChartView *m_barChartView = nullptr;
    ui::Label *m_titleSleepInterval = nullptr;
    QList<ui::Label *> m_captions;
    QList<ui::Label *> m_durations;
};
