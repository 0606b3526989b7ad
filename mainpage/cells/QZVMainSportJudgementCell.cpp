/*
 * Lays out a timeline row in code: a centred time label near the top, a thin timeline image, and
 * below it a main image view pinned to the row's bottom. Inside the main view sit a sun icon and,
 * under it, a judgement label. The constructor builds the views at fixed sizes; layoutSubviews
 * centres them and spaces the icon and the label evenly over the main view's height. Both labels
 * get their height from a one-space text at construction, and layout does not resize them.
 */
#include "QZVMainSportJudgementCell.h"

#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "shell/categories/ViewGeometry.h"

namespace {

constexpr double timeFontSize = 12;
constexpr double timeWidth = 150;
constexpr double timeTop = 8;
constexpr QSizeF timelineSize(7, 14);
constexpr QSizeF mainSize(150, 82);
constexpr QSizeF sunSize(28, 28);
constexpr double judgementFontSize = 15;
constexpr double judgementInset = 4;

// A space rather than an empty text lets sizeToFit give the label the height of one line in its
// font.
ui::Label *blankLabel(double fontSize, const QColor &colour)
{
    auto *label = new ui::Label;
    label->setBackgroundColor(QColor());
    label->setFont(ui::Font::systemFont(fontSize));
    label->setTextColor(colour);
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setText(QStringLiteral(" "));
    label->sizeToFit();
    return label;
}

} // namespace

QZVMainSportJudgementCell::QZVMainSportJudgementCell(ui::TableViewCellStyle style, const QString &reuseIdentifier)
    : ui::TableViewCell(style, reuseIdentifier)
{
    setBackgroundColor(QColor());
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);

    m_timeLabel = blankLabel(timeFontSize, Qt::gray);
    contentView()->addSubview(m_timeLabel);
    m_timelineImageView = new ui::ImageView(QRectF(QPointF(), timelineSize));
    contentView()->addSubview(m_timelineImageView);
    m_mainView = new ui::ImageView(QRectF(QPointF(), mainSize));
    contentView()->addSubview(m_mainView);
    m_sunIcon = new ui::ImageView(QRectF(QPointF(), sunSize));
    m_mainView->addSubview(m_sunIcon);
    m_judgementLabel = blankLabel(judgementFontSize, Qt::black);
    // The label is the main view's width less the inset, so centred text stays inside the main
    // view.
    ViewGeometry::setWidth(m_judgementLabel, mainSize.width() - judgementInset);
    m_mainView->addSubview(m_judgementLabel);
}

void QZVMainSportJudgementCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    // Each view is centred on the content view first and then has one vertical edge moved; setTop
    // and setBottom must follow setCenter, or the centring would undo them.
    const QPointF centre = contentView()->bounds().center();
    ViewGeometry::setWidth(m_timeLabel, timeWidth);
    m_timeLabel->setCenter(centre);
    ViewGeometry::setTop(m_timeLabel, timeTop);
    m_mainView->setCenter(centre);
    ViewGeometry::setBottom(m_mainView, contentView()->bounds().height());
    m_timelineImageView->setCenter(centre);
    // The timeline image sits directly on top of the main view, so the main view must be
    // positioned first.
    ViewGeometry::setBottom(m_timelineImageView, ViewGeometry::top(m_mainView));
    // The icon and the label are subviews of the main view, so they are centred in its own
    // coordinates.
    const QPointF mainCentre = ViewGeometry::innerCenter(m_mainView);
    m_sunIcon->setCenter(mainCentre);
    m_judgementLabel->setCenter(mainCentre);
    // The free height is split into three equal gaps: above the icon, between the icon and the
    // label, and below the label. With the height of 82, the icon of 28 and a label of, say, 18,
    // gap = (82 - 28 - 18) / 3 = 12.
    const double gap = (m_mainView->bounds().height() - m_sunIcon->bounds().height() - m_judgementLabel->bounds().height()) / 3;
    ViewGeometry::setTop(m_sunIcon, gap);
    ViewGeometry::setTop(m_judgementLabel, ViewGeometry::bottom(m_sunIcon) + gap);
}
