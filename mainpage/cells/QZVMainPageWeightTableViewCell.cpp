/*
 * Builds a weight record's row: a RecordCardView card holding a fixed weight badge, a styled line
 * with the record's weight, and a QZVWeightLineChartView plot of the weights given through
 * setWeights. setWeightRecordedInfo stores the record and calls updateUI, which sets the card's
 * clock time, keeps only the weights that read as finite numbers for the plot, and fills the line.
 * updateUI does nothing until a record is set. layoutSubviews then places the card in the row, the
 * chart against the card's right edge, and the line between the time label's left edge and the
 * chart.
 */
#include "QZVMainPageWeightTableViewCell.h"

#include "RecordCardView.h"
#include "RecordLineStyle.h"

#include "platform/Localization.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "shell/charts/QZVWeightLineChartView.h"

#include <cmath>

namespace {

constexpr double chartWidth = 128;
constexpr double chartHeight = 56;
constexpr double chartRightMargin = 10;
constexpr double chartTop = 14;
constexpr double mainPageWeightTableViewCellLineTop = 30;
constexpr double mainPageWeightTableViewCellLineHeight = 40;
constexpr double badgeSide = 36;
constexpr double badgeLeft = 8;
// Base text at size 12 and the weight figure at size 20, each with its own colour; the fields
// follow RecordLineStyle's declaration order.
const RecordLineStyle weightLineStyle{12, 0x7A7A7A, 20, 0xF1378A};

// A weight text as a number; none for a text that is not a finite number.
std::optional<float> weightValue(const QString &text)
{
    // An empty or non-numeric text leaves ok false, and the isfinite check also refuses any
    // infinite or NaN value the conversion reports as ok. For example " 72.5 " gives 72.5 and
    // "abc" gives none.
    bool ok = false;
    const float value = text.trimmed().toFloat(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

QZVMainPageWeightTableViewCell::QZVMainPageWeightTableViewCell(const QString &reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier)
{
    setBackgroundColor(QColor());
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    m_card = new RecordCardView;
    contentView()->addSubview(m_card);
    auto *badge = new ui::ImageView(QRectF(badgeLeft, 0, badgeSide, badgeSide));
    badge->setContentMode(ui::ContentMode::ScaleAspectFit);
    badge->setImage(ui::Image::named(QStringLiteral("mainPage_weightIcon")));
    // Tag 1 is how layoutSubviews finds the badge again, since no member keeps a pointer to it.
    badge->setTag(1);
    m_card->addSubview(badge);
    m_weightLabel = new ui::Label;
    m_card->addSubview(m_weightLabel);
    // Only the chart's x position is missing here; layoutSubviews sets it once the card's width is
    // known.
    m_weightView = new QZVWeightLineChartView(QRectF(0, chartTop, chartWidth, chartHeight));
    m_card->addSubview(m_weightView);
}

ui::Label *QZVMainPageWeightTableViewCell::weightTimeLabel() const
{
    return m_card->timeLabel();
}

void QZVMainPageWeightTableViewCell::setWeightRecordedInfo(const QZVMainPageRecordedInfo &record)
{
    m_weightRecordedInfo = record;
    updateUI();
}

void QZVMainPageWeightTableViewCell::updateUI()
{
    // Without a record nothing is touched, so calling setWeights alone draws nothing until
    // setWeightRecordedInfo runs.
    if (!m_weightRecordedInfo)
        return;
    const QZVMainPageRecordedInfo &record = *m_weightRecordedInfo;
    weightTimeLabel()->setText(RecordCardView::clockTime(record));

    // Only readable weights are plotted: a garbled text must not pull the line to 0.
    QVariantList values;
    for (const QString &weight : m_weights) {
        if (const std::optional<float> value = weightValue(weight))
            values.append(*value);
    }
    // m_plot keeps the same filtered values for callers of plot().
    m_plot = QZVWeightPlot{values, 1, Qt::red};
    m_weightView->showWeights(values); // the same plot, its range and a redraw

    // A weight that is not a number shows as a dash rather than as a figure.
    const QString weight = weightValue(record.weight) ? record.weight.trimmed() : QStringLiteral("--");
    const QString line = QStringLiteral("%1 %2 kg").arg(LocalizedString(QStringLiteral("weight")), weight);
    // firstOccurrence locates the weight (or the dash) in the line, and only that range takes the
    // figure style.
    m_weightLabel->setAttributedText(weightLineStyle.styled(line, {RecordLineStyle::firstOccurrence(line, weight)}));
    setNeedsLayout();
}

void QZVMainPageWeightTableViewCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    // The card is placed first because the chart and line positions below depend on its bounds.
    m_card->placeInRow(contentView()->bounds());
    const double cardWidth = m_card->bounds().width();
    if (ui::View *badge = m_card->viewWithTag(1))
        badge->setCenter(QPointF(badgeLeft + badgeSide / 2, m_card->bounds().height() / 2));
    // For example a card 355 wide puts the chart at x = 355 - 10 - 128 = 217.
    m_weightView->setFrame(QRectF(cardWidth - chartRightMargin - chartWidth, chartTop, chartWidth, chartHeight));
    const double left = weightTimeLabel()->frame().left();
    // The line runs from the time label's left edge up to the chart. With the label at 54
    // (contentLeft 64 less the side margin 10) and the chart at 217, the line is 163 wide.
    m_weightLabel->setFrame(QRectF(left, mainPageWeightTableViewCellLineTop, m_weightView->frame().left() - left,
                                   mainPageWeightTableViewCellLineHeight));
}
