#pragma once

#include "platform/ui/View.h"


class BOCircleGaugeView;
class QZVMainPageDistanceBubbleView;
class QZVSizeAdaptiveLabel;

namespace ui {
class Label;
}

// The day header: a band in the accent colour, 120 points high, with the air-quality line
// at the top and, in one row, the completion ring, the step count with its distance bubble
// and the kilocalories, each over a caption. It only lays out; the day page fills it.
class QZVMainPageDateInfoHeaderView : public ui::View
{
    Q_OBJECT
public:
    static constexpr double headerHeight = 120;

    explicit QZVMainPageDateInfoHeaderView(const QRectF &frame);

    double dateTimeStamp() const { return m_dateTimeStamp; }
    // Keeps the start of the stamp's day; the header loads nothing itself.
    void setDateTimeStamp(double timeStamp);
    // Shows the day's figures, each fitted into its place: the step count between the ring
    // and the kilocalories, the distance bubble at its upper right.
    void showFigures(qint64 steps, double metres, qint64 kilocalories);
    double completeRateValue() const { return m_completeRateValue; }
    void setCompleteRateValue(double value);

    ui::Label *weatherLabel() const { return m_weatherLabel; }
    QZVSizeAdaptiveLabel *stepCountLabel() const { return m_stepCountLabel; }
    QZVSizeAdaptiveLabel *calorieValueLabel() const { return m_calorieValueLabel; }
    BOCircleGaugeView *completeRateCircleView() const { return m_completeRateCircleView; }
    QZVMainPageDistanceBubbleView *distanceBubble() const { return m_distanceBubble; }

private:
    ui::Label *captionLabel(ui::View *inner, const QString &key, double centreX);

    double m_dateTimeStamp = 0;
    double m_completeRateValue = 0;
    QRectF m_figuresBand; // the height the figures have, between the air quality and the captions
    ui::Label *m_weatherLabel = nullptr;
    QZVSizeAdaptiveLabel *m_stepCountLabel = nullptr;
    QZVSizeAdaptiveLabel *m_calorieValueLabel = nullptr;
    BOCircleGaugeView *m_completeRateCircleView = nullptr;
    QZVMainPageDistanceBubbleView *m_distanceBubble = nullptr;
};
