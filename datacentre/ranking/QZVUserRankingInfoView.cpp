/*
 * Builds the own-entry bar once from its frame and refreshes it for each entry. The constructor
 * places the rank column, avatar, name and step labels, then adds the empty-state label last so it
 * lies over them. setRankingInfo takes the avatar, rank font and rank colour from
 * QZVRankingTableViewCell so the bar matches the table rows. It then fits each text into a box
 * worked out from the bar's current width.
 */
#include "QZVUserRankingInfoView.h"

#include "QZVRankingTableViewCell.h"

#include "platform/Localization.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextFit.h"
#include "shell/ShellFonts.h"
#include "shell/categories/Hex.h"
#include "shell/categories/ViewGeometry.h"

#include <QFont>

namespace {

constexpr qint64 userRankingInfoViewOwnColour = 0xFFFCAF;
constexpr double indexWidth = 44;
constexpr double numberFontSize = 18;
constexpr qint64 numberColour = 0x9E9A98;
constexpr double userRankingInfoViewAvatarSide = 29;
// Half of the 29 side, so the clipped avatar is a circle.
constexpr double userRankingInfoViewAvatarRadius = 14.5;
constexpr double nameGap = 12;
constexpr double userRankingInfoViewNameFontSize = 14;
constexpr double userRankingInfoViewStepRightInset = 12;
constexpr double nameStepGap = 8;
constexpr qint64 userRankingInfoViewLineColour = 0xF5F5F5;
constexpr double userRankingInfoViewLineHeight = 0.5;
constexpr double emptyFontSize = 12;
// The smallest a long rank, step count or name gets; the steps keep at most this share of
// the room right of the avatar.
constexpr double numberMinimumFontSize = 11;
constexpr double nameMinimumFontSize = 11;
constexpr double stepShare = 0.5;
constexpr double indexInset = 4; // a long rank keeps clear of the avatar

} // namespace

QZVUserRankingInfoView::QZVUserRankingInfoView(const QRectF &frame)
    : ui::View(frame)
{
    const double width = frame.width();
    const double height = frame.height();
    setBackgroundColor(Hex::colorWithHex(userRankingInfoViewOwnColour));

    m_indexLabel = new ui::Label(QRectF(0, 0, indexWidth, height));
    m_indexLabel->setBackgroundColor(QColor());
    m_indexLabel->setTextAlignment(ui::TextAlignment::Center);
    m_indexLabel->setFont(ShellFonts::numberFont(numberFontSize));
    m_indexLabel->setTextColor(Hex::colorWithHex(numberColour));
    addSubview(m_indexLabel);

    m_avatarView = new ui::ImageView(QRectF(indexWidth, (height - userRankingInfoViewAvatarSide) / 2,
                                            userRankingInfoViewAvatarSide, userRankingInfoViewAvatarSide));
    m_avatarView->setCornerRadius(userRankingInfoViewAvatarRadius);
    m_avatarView->setClipsToBounds(true);
    addSubview(m_avatarView);

    m_nameLabel = new ui::Label;
    m_nameLabel->setBackgroundColor(QColor());
    m_nameFont = ui::Font::systemFont(userRankingInfoViewNameFontSize);
    m_nameLabel->setFont(m_nameFont);
    m_nameLabel->setTextColor(Qt::darkGray);
    // A placeholder so sizeToFit gives the label a one-line height before it is centred; the real
    // text comes from setRankingInfo.
    m_nameLabel->setText(QStringLiteral(" "));
    m_nameLabel->sizeToFit();
    // Starts at 44 + 29 + 12 = 85, right of the avatar.
    ViewGeometry::setLeft(m_nameLabel, ViewGeometry::right(m_avatarView) + nameGap);
    ViewGeometry::setYCenter(m_nameLabel, height / 2);
    addSubview(m_nameLabel);

    m_stepLabel = new ui::Label;
    m_stepLabel->setBackgroundColor(QColor());
    m_stepLabel->setFont(ShellFonts::numberFont(numberFontSize));
    m_stepLabel->setTextColor(Hex::colorWithHex(numberColour));
    m_stepLabel->setTextAlignment(ui::TextAlignment::Right);
    m_stepLabel->setText(QStringLiteral("0"));
    m_stepLabel->sizeToFit();
    // The steps are right-aligned against width - 12 and grow leftward.
    ViewGeometry::setRight(m_stepLabel, width - userRankingInfoViewStepRightInset);
    ViewGeometry::setYCenter(m_stepLabel, height / 2);
    addSubview(m_stepLabel);

    auto *line = new ui::View(QRectF(0, height - userRankingInfoViewLineHeight, width, userRankingInfoViewLineHeight));
    line->setBackgroundColor(Hex::colorWithHex(userRankingInfoViewLineColour));
    addSubview(line);

    // One line height short of the bar so the separator stays visible under the empty text.
    m_emptyStateLabel = new ui::Label(QRectF(0, 0, width, height - userRankingInfoViewLineHeight));
    m_emptyStateLabel->setBackgroundColor(Hex::colorWithHex(userRankingInfoViewOwnColour));
    m_emptyStateLabel->setTextColor(Qt::black);
    m_emptyStateLabel->setFont(ShellFonts::textFont(emptyFontSize));
    m_emptyStateLabel->setTextAlignment(ui::TextAlignment::Center);
    m_emptyStateLabel->setText(LocalizedString(QStringLiteral("no_record_to_rank")));
    addSubview(m_emptyStateLabel);
}

void QZVUserRankingInfoView::setRankingInfo(const QZVUserRankingInfoPtr &info)
{
    m_rankingInfo = info;
    m_emptyStateLabel->setHidden(bool(info));
    // With no entry the old texts stay in the labels, covered by the empty-state label.
    if (!info)
        return;
    QZVRankingTableViewCell::showAvatar(m_avatarView, *info);
    const QFont font = QZVRankingTableViewCell::rankFont(info->rankingNumber());
    const QColor colour = QZVRankingTableViewCell::rankColor(info->rankingNumber());
    // The rank colour goes to the rank and the steps; the name keeps dark gray.
    for (ui::Label *label : {m_indexLabel, m_stepLabel})
        label->setTextColor(colour);
    // Each figure fits its own place: the rank its column, the steps the right end, the name
    // what is left between the avatar and the steps.
    const QSizeF size = bounds().size();
    // The rank gets its 44-wide column less 4 on each side, a 36-wide box at x = 4, and shrinks no
    // smaller than 11.
    ui::TextFit::fitText(*m_indexLabel, info->rankingNumber().toString(), font,
                         QRectF(indexInset, 0, indexWidth - 2 * indexInset, size.height()), numberMinimumFontSize);
    const double nameLeft = ViewGeometry::right(m_avatarView) + nameGap;
    const double stepRight = size.width() - userRankingInfoViewStepRightInset;
    // Worked case at width 320: nameLeft 85, stepRight 308, room (308 - 85) * 0.5 = 111.5, so the
    // steps box runs from 196.5 to 308.
    const double stepRoom = (stepRight - nameLeft) * stepShare;
    ui::TextFit::fitText(*m_stepLabel, info->stepCount().toString(), font,
                         QRectF(stepRight - stepRoom, 0, stepRoom, size.height()), numberMinimumFontSize);
    // The name's width reads the step label's left edge after its fit, so the steps must be fitted
    // first. Starting from m_nameFont keeps a shrink made for one long name from carrying over to
    // the next.
    ui::TextFit::fitText(*m_nameLabel, info->username().toString(), m_nameFont,
                         QRectF(nameLeft, 0, ViewGeometry::left(m_stepLabel) - nameStepGap - nameLeft, size.height()),
                         nameMinimumFontSize);
}
