/*
 * Builds the health-store step card: a short divider centred at the row's top, then a card view
 * that takes no touches and holds a stretched background, the walking icon, the step line and a
 * pill with the source label. setStepCount rebuilds the step line, resizes it and asks for layout.
 * layoutSubviews places everything from the row's size, so the card's bottom lies cardOverhang
 * below cellHeight.
 */
#include "QZVHealthStepCell.h"

#include "RecordLineStyle.h"

#include "platform/Localization.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "shell/ShellFonts.h"
#include "shell/categories/Hex.h"
#include "shell/categories/ViewGeometry.h"

namespace {

constexpr QSizeF lineSize(2, 18);
constexpr qint64 lineColour = 0xE3E2E7;
constexpr double cardLeft = 10;
constexpr double cardTop = 15;
constexpr double cardHeightReduction = 13;
constexpr double iconLeft = 36;
constexpr double labelGap = 20;
constexpr double sourceFontSize = 10;
constexpr double sourcePadding = 8;
constexpr double barInset = 3;
const ui::EdgeInsets cardCapInsets{7, 7, 7, 7};
const ui::EdgeInsets barCapInsets{6, 6, 6, 6};
const RecordLineStyle stepLineStyle{13, 0x636467, 25, 0x258FD9};

} // namespace

QZVHealthStepCell::QZVHealthStepCell(const QString &reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier)
{
    setBackgroundColor(QColor());
    contentView()->setBackgroundColor(QColor());
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);

    m_lineView = new ui::View(QRectF(QPointF(0, 0), lineSize));
    m_lineView->setBackgroundColor(Hex::colorWithHex(lineColour));
    contentView()->addSubview(m_lineView);

    m_bottomView = new ui::View;
    m_bottomView->setUserInteractionEnabled(false);
    contentView()->addSubview(m_bottomView);

    m_bgView = new ui::ImageView;
    m_bgView->setImage(ui::Image::named(QStringLiteral("mainPage_cardBlue")).resizableImage(cardCapInsets, ui::ImageResizingMode::Stretch));
    m_bottomView->addSubview(m_bgView);

    m_stepIcon = new ui::ImageView(ui::Image::named(QStringLiteral("mainPage_sportWalkIcon")));
    m_bottomView->addSubview(m_stepIcon);

    m_stepLabel = new ui::Label;
    m_bottomView->addSubview(m_stepLabel);

    m_blueBar = new ui::ImageView;
    m_blueBar->setImage(ui::Image::named(QStringLiteral("mainPage_sportWalkBlueBar")).resizableImage(barCapInsets, ui::ImageResizingMode::Stretch));
    m_bottomView->addSubview(m_blueBar);

    m_sourceLabel = new ui::Label;
    m_sourceLabel->setFont(ShellFonts::textFont(sourceFontSize));
    m_sourceLabel->setTextColor(Qt::white);
    m_sourceLabel->setText(LocalizedString(QStringLiteral("HealthKitSource")));
    m_sourceLabel->sizeToFit();
    // The pill is 8 points wider and taller than the source label, so a longer localised name
    // widens it; layoutSubviews only moves it.
    m_blueBar->setFrame(QRectF(0, 0, m_sourceLabel->frame().width() + sourcePadding,
                               m_sourceLabel->frame().height() + sourcePadding));
    m_bottomView->addSubview(m_sourceLabel);

    // Gives the step label its first text and size, so a new cell shows a count of zero.
    setStepCount(0);
}

void QZVHealthStepCell::setStepCount(quint64 stepCount)
{
    m_stepCount = stepCount;
    const QString number = QString::number(stepCount);
    const QString line = QStringLiteral("%1  %2  %3")
                             .arg(LocalizedString(QStringLiteral("TotalStep")), number,
                                  LocalizedCountString(QStringLiteral("TotalStepCountUnit"), qint64(stepCount)));
    // The number's first occurrence in the line is the one range passed to the style.
    m_stepLabel->setAttributedText(stepLineStyle.styled(line, {RecordLineStyle::firstOccurrence(line, number)}));
    // The label's size is cleared at the same origin before it is sized to the new text.
    m_stepLabel->setFrame(QRectF(ViewGeometry::origin(m_stepLabel), QSizeF()));
    m_stepLabel->sizeToFit();
    // The label's width changes with the count, and only layoutSubviews places it again beside the
    // icon and on the card's middle.
    setNeedsLayout();
}

double QZVHealthStepCell::cardOverhang()
{
    // 15 - 13 = 2, so rowHeight() is 102.
    return cardTop - cardHeightReduction;
}

void QZVHealthStepCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const double w = contentView()->bounds().width();
    // The card's geometry counts from the row's own height, without the room below it.
    const double h = contentView()->bounds().height() - cardOverhang();
    // The 18-high divider runs from y 0 to 18, so its lowest 3 points lie behind the card, which
    // is added after it.
    m_lineView->setCenter(QPointF(w / 2, lineSize.height() / 2));
    m_bottomView->setFrame(QRectF(cardLeft, cardTop, w - 2 * cardLeft, h - cardHeightReduction));
    m_bgView->setFrame(m_bottomView->bounds());
    const double cardMiddle = m_bottomView->bounds().height() / 2;
    ViewGeometry::setLeft(m_stepIcon, iconLeft);
    ViewGeometry::setYCenter(m_stepIcon, cardMiddle);
    ViewGeometry::setLeft(m_stepLabel, ViewGeometry::right(m_stepIcon) + labelGap);
    ViewGeometry::setYCenter(m_stepLabel, cardMiddle);
    // The pill's bottom-right corner sits 3 points in from the card's corner, and the source label
    // is centred on the pill.
    ViewGeometry::setBottomRight(m_blueBar, QPointF(m_bottomView->bounds().width() - barInset,
                                                    m_bottomView->bounds().height() - barInset));
    m_sourceLabel->setCenter(m_blueBar->center());
}
