/*
 * Builds the main page's day header: a weather line across the top, three captions along the
 * bottom, and, in the band between them, the completion ring, the step and kilocalorie figures and
 * a distance bubble. The constructor fixes the band and the ring once from the header's frame.
 * showFigures fits the kilocalories first, gives the steps the room left between the ring and the
 * kilocalories, and places the bubble last, so these steps must stay in that order. The two
 * setters only store values; setCompleteRateValue also passes its value to the ring.
 */
#include "QZVMainPageDateInfoHeaderView.h"

#include "QZVMainPageDistanceBubbleView.h"

#include "platform/Localization.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextFit.h"
#include "shell/ShellFonts.h"
#include "shell/categories/Hex.h"
#include "shell/categories/ViewGeometry.h"
#include "shell/charts/BOCircleGaugeView.h"
#include "shell/controls/QZVSizeAdaptiveLabel.h"
#include "store/helpers/BOTimeStampAssistor.h"

namespace {

constexpr qint64 accentColour = 0xF47427;
constexpr double captionFontSize = 12;
constexpr double captionOpacity = 0.8;
constexpr double captionBottomMargin = 12;
constexpr double sideCentre = 56; // the ring's and the kilocalories' distance from the edges
constexpr double weatherTop = 8;
constexpr double ringRadius = 19;
constexpr double ringWidth = 1.5;
constexpr double ringNumberFontSize = 15;
constexpr double ringPercentFontSize = 9;
constexpr double stepFontSize = 56;
constexpr double calorieFontSize = 28;
// The smallest the figures get when they grow (99,999 steps, 9,999 kcal), and the room
// they keep from the header's edge and from each other.
constexpr double stepMinimumFontSize = 28;
constexpr double calorieMinimumFontSize = 16;
constexpr double figureEdgeMargin = 8;
constexpr double figureGap = 6;
constexpr double bubbleGap = 2; // between the lifted bubble and the kilocalories under it

QColor captionColour()
{
    return Hex::colorWithHex(0xFFFFFF, float(captionOpacity));
}

} // namespace

QZVMainPageDateInfoHeaderView::QZVMainPageDateInfoHeaderView(const QRectF &frame)
    : ui::View(frame)
{
    setBackgroundColor(QColor(244, 116, 39));
    const double width = frame.width();

    // Every subview is added to this inner view, which resizes with the header.
    auto *inner = new ui::View(QRectF(QPointF(0, 0), frame.size()));
    inner->setBackgroundColor(Hex::colorWithHex(accentColour));
    inner->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
    addSubview(inner);

    m_weatherLabel = new ui::Label;
    m_weatherLabel->setFont(ShellFonts::textFont(captionFontSize));
    m_weatherLabel->setTextColor(captionColour());
    m_weatherLabel->setTextAlignment(ui::TextAlignment::Center);
    m_weatherLabel->setText(LocalizedString(QStringLiteral("no_pm2_5")));
    m_weatherLabel->sizeToFit();
    m_weatherLabel->setFrame(QRectF(0, weatherTop, width, m_weatherLabel->frame().height()));
    inner->addSubview(m_weatherLabel);

    ui::Label *rateCaption = captionLabel(inner, QStringLiteral("completion_rate"), sideCentre);
    captionLabel(inner, QStringLiteral("steps"), width / 2);
    captionLabel(inner, QStringLiteral("kcal"), width - sideCentre);
    // The figures' middle is halfway between the weather line's bottom and the captions' tops. The
    // band starts at the weather line's bottom and is twice that distance high, so it ends at the
    // rate caption's top. For example, a weather bottom of 24 and a caption top of 104 give a
    // middle of 64 and a band from 24 that is 80 high.
    const double middle = (ViewGeometry::top(rateCaption) + ViewGeometry::bottom(m_weatherLabel)) / 2;
    m_figuresBand = QRectF(0, ViewGeometry::bottom(m_weatherLabel), width,
                           2 * (middle - ViewGeometry::bottom(m_weatherLabel)));

    m_completeRateCircleView = new BOCircleGaugeView(ringRadius);
    m_completeRateCircleView->setCircleWidth(ringWidth);
    m_completeRateCircleView->setTrackTintColor(Hex::colorWithHex(0xFFFFFF, 0.2f));
    m_completeRateCircleView->setGaugeTintColor(Hex::colorWithHex(0xFFFFFF, 0.9f));
    m_completeRateCircleView->setNumberFont(ShellFonts::numberFont(ringNumberFontSize),
                                            ShellFonts::numberFont(ringPercentFontSize));
    m_completeRateCircleView->setTextColor(Qt::white);
    m_completeRateCircleView->setValue(m_completeRateValue);
    m_completeRateCircleView->setCenter(QPointF(sideCentre, middle));
    inner->addSubview(m_completeRateCircleView);

    m_stepCountLabel = new QZVSizeAdaptiveLabel;
    m_stepCountLabel->setTextColor(Qt::white);
    m_stepCountLabel->setTextAlignment(ui::TextAlignment::Center);
    inner->addSubview(m_stepCountLabel);

    m_calorieValueLabel = new QZVSizeAdaptiveLabel;
    m_calorieValueLabel->setTextColor(Qt::white);
    m_calorieValueLabel->setTextAlignment(ui::TextAlignment::Center);
    inner->addSubview(m_calorieValueLabel);

    m_distanceBubble = new QZVMainPageDistanceBubbleView;
    inner->addSubview(m_distanceBubble);
    // Zeros give the labels and the bubble text and frames before any data arrives.
    showFigures(0, 0, 0);
}

void QZVMainPageDateInfoHeaderView::showFigures(qint64 steps, double metres, qint64 kilocalories)
{
    const double width = frame().width();
    // The kilocalories first, around their caption and within the edge; the steps then take
    // what is left between the ring and the kilocalories, around the middle.
    const double calorieCentre = width - sideCentre;
    // The kilocalorie box is centred on its caption and ends 8 points from the right edge: on a
    // 375-wide header it runs from 271 to 367.
    const double calorieHalf = sideCentre - figureEdgeMargin;
    ui::TextFit::fitText(*m_calorieValueLabel, QString::number(kilocalories), ShellFonts::numberFont(calorieFontSize),
                         QRectF(calorieCentre - calorieHalf, m_figuresBand.top(), 2 * calorieHalf, m_figuresBand.height()),
                         calorieMinimumFontSize);
    const double middle = width / 2;
    // The half-width is the smaller room on either side of the centre, so the steps stay centred
    // on the header. With the ring's right edge at 75 and the kilocalories starting at 280 on a
    // 375-wide header, it is min(106.5, 86.5) = 86.5.
    const double stepHalf = std::min(middle - ViewGeometry::right(m_completeRateCircleView) - figureGap,
                                     ViewGeometry::left(m_calorieValueLabel) - figureGap - middle);
    ui::TextFit::fitText(*m_stepCountLabel, QString::number(steps), ShellFonts::numberFont(stepFontSize),
                         QRectF(middle - stepHalf, m_figuresBand.top(), 2 * stepHalf, m_figuresBand.height()),
                         stepMinimumFontSize);

    // The distance hangs at the steps' upper right, lifted over the kilocalories where it
    // would run into them, and never past the edge.
    m_distanceBubble->setDistance(metres);
    QRectF bubble(ViewGeometry::topRight(m_stepCountLabel), m_distanceBubble->frame().size());
    // The bubble is moved left, not shrunk, when its right edge would come closer than 8 points to
    // the header's edge.
    bubble.moveRight(std::min(bubble.right(), width - figureEdgeMargin));
    const QRectF calories = m_calorieValueLabel->frame();
    // The kilocalorie frame is grown by 6 on each side and by 2 above and below before the test,
    // so a bubble that is merely close counts as overlapping.
    if (bubble.intersects(calories.adjusted(-figureGap, -bubbleGap, figureGap, bubbleGap)))
        bubble.moveBottom(std::max(calories.top() - bubbleGap, m_figuresBand.top() + bubble.height()));
    m_distanceBubble->setFrame(bubble);
}

ui::Label *QZVMainPageDateInfoHeaderView::captionLabel(ui::View *inner, const QString &key, double centreX)
{
    auto *label = new ui::Label;
    label->setFont(ShellFonts::textFont(captionFontSize));
    label->setTextColor(captionColour());
    label->setText(LocalizedString(key));
    label->sizeToFit();
    // All captions share one bottom line, 12 points above the header's bottom, and each is centred
    // on the x it is given.
    ViewGeometry::setBottom(label, frame().height() - captionBottomMargin);
    ViewGeometry::setXCenter(label, centreX);
    inner->addSubview(label);
    return label;
}

void QZVMainPageDateInfoHeaderView::setDateTimeStamp(double timeStamp)
{
    // Any moment of a day is stored as that day's start, so all timestamps from one day compare
    // equal.
    const double dayStart = BOTimeStampAssistor::timeStampOfDayBeginningWithTimeStamp(timeStamp);
    if (dayStart != m_dateTimeStamp)
        m_dateTimeStamp = dayStart;
}

void QZVMainPageDateInfoHeaderView::setCompleteRateValue(double value)
{
    if (value == m_completeRateValue)
        return;
    m_completeRateValue = value;
    m_completeRateCircleView->setValue(value);
}
