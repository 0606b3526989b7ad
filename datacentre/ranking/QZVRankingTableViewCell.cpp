/*
 * Builds one 50-high ranking row in code and refreshes it per entry. setRankingInfo fills the
 * texts and avatar from an entry, styles the place and step labels by place, and works out how
 * wide the nickname may be. layoutSubviews then places the step label at the right edge and gives
 * the nickname that width. Places 1 to 3 get larger fonts and their own colours, and every other
 * place shares one style.
 */
#include "QZVRankingTableViewCell.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "shell/ShellFonts.h"
#include "shell/categories/Hex.h"
#include "shell/categories/WebCacheAssistor.h"
#include "shell/views/AvatarRules.h"
#include "store/helpers/BOAssistor.h"

namespace {

constexpr double rankWidth = 40;
constexpr double avatarLeft = 42;
constexpr double rankingTableViewCellAvatarSide = 29;
// Half the avatar side, so the clipped picture is a circle.
constexpr double avatarRadius = 14.5;
constexpr double nameLeft = 80;
constexpr double nameFontSize = 14;
constexpr qint64 nameColour = 0x555555;
constexpr double stepRightInset = 12;
// What the place, the avatar and the margins leave of the row for the nickname and steps.
constexpr double nicknameReserve = 100;
constexpr qint64 ownColour = 0xFFFCAF;
constexpr qint64 lineColour = 0xF5F5F5;
constexpr double lineHeight = 0.5;

struct RankStyle {
    double fontSize;
    qint64 colour;
};

// Places 1, 2 and 3 get fonts of 32, 28 and 24 and their own colours; every other value, including
// 0 and anything that does not read as 1 to 3, gets 18.
RankStyle rankStyle(const QVariant &rankingNumber)
{
    switch (QZVBaseModel::numberValueFix(rankingNumber).toLongLong()) {
    case 1: return {32, 0xEE3B18};
    case 2: return {28, 0xF69126};
    case 3: return {24, 0xE2C922};
    default: return {18, 0x9E9A98};
    }
}

} // namespace

QZVRankingTableViewCell::QZVRankingTableViewCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, cellIdentifier())
{
    // The frame is set before the subviews are built, because awakeFromNib sizes the bottom line
    // from the screen width and cellHeight.
    setFrame(QRectF(0, 0, ui::Window::screenBounds().width(), cellHeight()));
    awakeFromNib();
}

void QZVRankingTableViewCell::awakeFromNib()
{
    m_rankingNumberLabel = new ui::Label(QRectF(0, 0, rankWidth, cellHeight()));
    m_rankingNumberLabel->setTextAlignment(ui::TextAlignment::Center);
    contentView()->addSubview(m_rankingNumberLabel);

    // Centred vertically: (50 - 29) / 2 = 10.5 from the top.
    m_rankingHeadPhotoImageView =
        new ui::ImageView(QRectF(avatarLeft, (cellHeight() - rankingTableViewCellAvatarSide) / 2,
                                 rankingTableViewCellAvatarSide, rankingTableViewCellAvatarSide));
    m_rankingHeadPhotoImageView->setCornerRadius(avatarRadius);
    m_rankingHeadPhotoImageView->setClipsToBounds(true);
    contentView()->addSubview(m_rankingHeadPhotoImageView);

    // The name and step labels start with zero width; layoutSubviews gives them their real widths.
    m_rankingUserNameLabel = new ui::Label(QRectF(nameLeft, 0, 0, cellHeight()));
    m_rankingUserNameLabel->setFont(ShellFonts::textFont(nameFontSize));
    m_rankingUserNameLabel->setTextColor(Hex::colorWithHex(nameColour));
    m_rankingUserNameLabel->setLineBreakMode(ui::LineBreakMode::TruncatingTail);
    contentView()->addSubview(m_rankingUserNameLabel);

    m_rankingStepCountLabel = new ui::Label(QRectF(0, 0, 0, cellHeight()));
    m_rankingStepCountLabel->setTextAlignment(ui::TextAlignment::Right);
    contentView()->addSubview(m_rankingStepCountLabel);

    m_bottomLine = new ui::View(QRectF(0, cellHeight() - lineHeight, ui::Window::screenBounds().width(), lineHeight));
    m_bottomLine->setBackgroundColor(Hex::colorWithHex(lineColour));
    // The line goes on the cell itself rather than its content view, so it spans the full width.
    addSubview(m_bottomLine);
    setSelectionStyle(ui::TableViewCellSelectionStyle::Gray);
    setBackgroundColor(Qt::white);
}

QFont QZVRankingTableViewCell::rankFont(const QVariant &rankingNumber)
{
    return ShellFonts::numberFont(rankStyle(rankingNumber).fontSize);
}

QColor QZVRankingTableViewCell::rankColor(const QVariant &rankingNumber)
{
    return Hex::colorWithHex(rankStyle(rankingNumber).colour);
}

void QZVRankingTableViewCell::showAvatar(ui::ImageView *view, const QZVUserRankingInfo &info)
{
    WebCacheAssistor::cancelCurrentImageLoad(view);
    AvatarRules::show(AvatarRules::rankingAvatar(info.avatarID(), info.avatarPath().toString()), view);
}

void QZVRankingTableViewCell::setRankingInfo(const QZVUserRankingInfoPtr &info)
{
    m_rankingInfo = info;
    // A null entry is stored, but the labels and avatar keep what they last showed.
    if (!info)
        return;
    const QFont font = rankFont(info->rankingNumber());
    const QColor colour = rankColor(info->rankingNumber());
    // The place and step count share one font and colour, so a top-three row highlights both.
    for (ui::Label *label : {m_rankingNumberLabel, m_rankingStepCountLabel}) {
        label->setFont(font);
        label->setTextColor(colour);
    }
    m_rankingNumberLabel->setText(info->rankingNumber().toString());
    m_rankingStepCountLabel->setText(info->stepCount().toString());
    m_rankingUserNameLabel->setText(info->username().toString());
    showAvatar(m_rankingHeadPhotoImageView, *info);
    // Example: a 375-wide row whose step text measures 60 in this font leaves 375 - 100 - 60 = 215
    // for the nickname. A very long step text can make this negative.
    m_nickNameLableWidth = bounds().width() - nicknameReserve - BOAssistor::string(m_rankingStepCountLabel->text(), font).width();
    setNeedsLayout();
    // Lays out at once, so the new widths apply before the cell is shown.
    layoutIfNeeded();
}

void QZVRankingTableViewCell::setIsUserSelfRankingInfo(bool self)
{
    m_isUserSelfRankingInfo = self;
    // Both branches set a colour, so a reused cell never keeps the other background.
    setBackgroundColor(self ? Hex::colorWithHex(ownColour) : QColor(Qt::white));
}

void QZVRankingTableViewCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const double width = bounds().width();
    // The step label is as wide as its text and sits stepRightInset from the right edge.
    const double stepWidth = m_rankingStepCountLabel->sizeThatFits(QSizeF(width, cellHeight())).width();
    m_rankingStepCountLabel->setFrame(QRectF(width - stepRightInset - stepWidth, 0, stepWidth, cellHeight()));
    // Clamped at 0, since the width from setRankingInfo can be negative.
    m_rankingUserNameLabel->setFrame(QRectF(nameLeft, 0, std::max(0.0, m_nickNameLableWidth), cellHeight()));
    m_bottomLine->setFrame(QRectF(0, cellHeight() - lineHeight, width, lineHeight));
}
