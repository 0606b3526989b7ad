/*
 * The day page's summary row. setValues stores the day's totals, and updateUI grades them against
 * the profile's step target into a sentence key and an icon name. layoutSubviews then sets the
 * sentence across the row less its margins, the appraisal icon in the centre and the picture at
 * the right. The grading, the font and the wrapping width are static so the day page can measure
 * the sentence for the row's height with no cell at hand.
 */
#include "QZVMainPageHeaderTableViewCell.h"

#include "platform/Localization.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "shell/categories/Hex.h"
#include "store/helpers/Size.h"
#include "store/profile/QZVUserInfo.h"

#include <cmath>

namespace {

constexpr double sentenceFontSize = 14;
constexpr double sentenceSideMargin = 20; // each side: the sentence wraps within width - 40
constexpr double iconSide = 44;
constexpr double iconTop = 14;
constexpr double sentenceTop = 66;
constexpr double pictureSide = 28;
constexpr double pictureRightMargin = 20;
constexpr qint64 sentenceColour = 0x636467;
// A rate that stands for a new record; the grade compares against it exactly.
constexpr float newRecordRate = 10000.0f;

} // namespace

QZVMainPageHeaderTableViewCell::QZVMainPageHeaderTableViewCell(const QString &reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier)
{
    setBackgroundColor(QColor());
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);

    m_sportStateImageView = new ui::ImageView(QRectF(0, iconTop, iconSide, iconSide));
    m_sportStateImageView->setContentMode(ui::ContentMode::ScaleAspectFit);
    contentView()->addSubview(m_sportStateImageView);

    m_mainPageImageView = new ui::ImageView(QRectF(0, iconTop, pictureSide, pictureSide));
    m_mainPageImageView->setContentMode(ui::ContentMode::ScaleAspectFit);
    // The picture's name goes through localisation, so each language can name its own image.
    m_mainPageImageView->setImage(ui::Image::named(LocalizedString(QStringLiteral("gps_mainPage_icon"))));
    contentView()->addSubview(m_mainPageImageView);

    m_dailySportDescribeLabel = new ui::Label(QRectF(sentenceSideMargin, sentenceTop, 0, 0));
    m_dailySportDescribeLabel->setFont(sentenceFont());
    m_dailySportDescribeLabel->setTextColor(Hex::colorWithHex(sentenceColour));
    m_dailySportDescribeLabel->setTextAlignment(ui::TextAlignment::Center);
    m_dailySportDescribeLabel->setNumberOfLines(0);
    m_dailySportDescribeLabel->setLineBreakMode(ui::LineBreakMode::WordWrapping);
    contentView()->addSubview(m_dailySportDescribeLabel);
}

void QZVMainPageHeaderTableViewCell::setValues(const QVariantList &values)
{
    m_values = values;
    updateUI();
}

QZVMainPageHeaderTableViewCell::Grade QZVMainPageHeaderTableViewCell::gradeWithValues(const QVariantList &values)
{
    // Fewer than four values give an empty grade: no sentence and no icon.
    if (values.size() < 4)
        return {};
    const float target = QZVUserInfo::sharedUserInfo()->sportStepTarget().toFloat();
    // Divided in single precision: a target of 0 gives infinity with steps, not-a-number without.
    double rate = double(values.at(0).toFloat() / target);
    // The new-record flag overrides whatever the steps gave.
    if (values.at(3).toBool())
        rate = newRecordRate;
    // Checked first, so a new record wins over every ratio. A ratio of exactly 10000 without the
    // flag lands here too: 100000 steps against a target of 10.
    if (rate == newRecordRate)
        return {QStringLiteral("day_summary_5"), LocalizedString(QStringLiteral("mainPageSportStatusAppraiseNewRecordIconName"))};
    // No steps, or no steps against a target of 0 (0/0), gives the "none" grade.
    if (rate == 0 || std::isnan(rate))
        return {QStringLiteral("day_summary_1"), QStringLiteral("mainPage_sportStatusAppraiseIcon_none")};
    // For example 3000 steps against a target of 8000 gives 0.375, the under-half grade.
    if (rate > 0 && rate < 0.5)
        return {QStringLiteral("day_summary_2"), QStringLiteral("mainPage_sportStatusAppraiseIcon_unhalf")};
    if (rate >= 0.5 && rate < 1)
        return {QStringLiteral("day_summary_3"), LocalizedString(QStringLiteral("mainPageSportStatusAppraiseHalfIconName"))};
    // Steps against a target of 0 give infinity and land here. A negative rate matches none of the
    // cases and falls to the empty grade.
    if (rate >= 1)
        return {QStringLiteral("day_summary_4"), QStringLiteral("mainPage_sportStatusAppraiseIcon_full")};
    return {};
}

QString QZVMainPageHeaderTableViewCell::summarySentence(const QVariantList &values)
{
    const Grade grade = gradeWithValues(values);
    return grade.textKey.isEmpty() ? QString() : LocalizedString(grade.textKey);
}

QFont QZVMainPageHeaderTableViewCell::sentenceFont()
{
    return ui::Font::systemFont(sentenceFontSize);
}

double QZVMainPageHeaderTableViewCell::sentenceWidth(double rowWidth)
{
    return rowWidth - 2 * sentenceSideMargin;
}

void QZVMainPageHeaderTableViewCell::updateUI()
{
    const Grade grade = gradeWithValues(m_values);
    m_dailySportDescribeLabel->setText(grade.textKey.isEmpty() ? QString() : LocalizedString(grade.textKey));
    m_sportStateImageView->setImage(grade.iconName.isEmpty() ? ui::Image() : ui::Image::named(grade.iconName));
    setNeedsLayout();
}

void QZVMainPageHeaderTableViewCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const double width = contentView()->bounds().width();
    const double textWidth = sentenceWidth(width);
    const QSizeF measured = Size::stringSizeWithFont(m_dailySportDescribeLabel->text(), sentenceFont(), textWidth,
                                                     Size::LineBreakMode::ByWordWrapping);
    // The label is measured in the same font and width as the row height, rounded up plus one
    // point so the sentence is not clipped.
    m_dailySportDescribeLabel->setFrame(QRectF(sentenceSideMargin, sentenceTop, textWidth, std::ceil(measured.height()) + 1));
    // The icon is centred across the row: a 375-point row puts its left edge at (375 − 44) / 2 =
    // 165.5.
    m_sportStateImageView->setFrame(QRectF((width - iconSide) / 2, iconTop, iconSide, iconSide));
    // The picture's right edge stays 20 points in from the row's right: x = 375 − 20 − 28 = 327 in
    // a 375-point row.
    m_mainPageImageView->setFrame(QRectF(width - pictureRightMargin - pictureSide, iconTop, pictureSide, pictureSide));
}
