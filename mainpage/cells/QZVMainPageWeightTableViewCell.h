#pragma once

#include "platform/ui/TableViewCell.h"
#include "shell/charts/QZVWeightPlot.h"
#include "store/model/QZVMainPageRecordedInfo.h"

#include <QStringList>

#include <optional>

class QZVWeightLineChartView;
class RecordCardView;

namespace ui {
class Label;
}

// A weight record's row: its time, the weight, and a small line plot of the latest weights
// up to the day shown.
class QZVMainPageWeightTableViewCell : public ui::TableViewCell
{
    Q_OBJECT
public:
    static constexpr char cellReuseIdentifier[] = "WeightCell";

    explicit QZVMainPageWeightTableViewCell(const QString &reuseIdentifier = QString::fromLatin1(cellReuseIdentifier));

    // The weights of the plot, oldest first; drawn with the next record.
    QStringList weights() const { return m_weights; }
    void setWeights(const QStringList &weights) { m_weights = weights; }
    const std::optional<QZVMainPageRecordedInfo> &weightRecordedInfo() const { return m_weightRecordedInfo; }
    void setWeightRecordedInfo(const QZVMainPageRecordedInfo &record);
    void updateUI();

    const QZVWeightPlot &plot() const { return m_plot; }
    QZVWeightLineChartView *weightView() const { return m_weightView; }
    ui::Label *weightLabel() const { return m_weightLabel; }
    ui::Label *weightTimeLabel() const;

protected:
    void layoutSubviews() override;

private:
    QStringList m_weights;
    std::optional<QZVMainPageRecordedInfo> m_weightRecordedInfo;
    QZVWeightPlot m_plot;
    RecordCardView *m_card = nullptr;
    QZVWeightLineChartView *m_weightView = nullptr;
    ui::Label *m_weightLabel = nullptr;
};
