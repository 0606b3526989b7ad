/*
 * Builds the red title block shared by the share cards and supplies the lookups that turn a
 * ranking entry into what the block shows. The static helpers turn an entry into a place, a place
 * into an avatar frame, and a period index into a badge picture. The constructor lays the views
 * out in a fixed order, because each one is positioned from an earlier one. The place box is
 * centred on the ribbon, the name sits just above the ribbon's top, the frame's bottom follows the
 * name's top, and the avatar is centred on the frame and inserted beneath it. The badge and the
 * arrow buttons are added afterwards by the card that owns the header.
 */
#include "QZVShareCardHeader.h"

#include "platform/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextFit.h"
#include "platform/ui/Transform.h"
#include "shell/ShellFonts.h"
#include "shell/categories/Hex.h"
#include "shell/categories/ViewGeometry.h"
#include "shell/views/AvatarRules.h"
#include "shell/views/BOAvatarView.h"
#include "store/profile/QZVUserInfo.h"

#include <QFontMetricsF>
#include <QtMath>

namespace {

constexpr double fallbackTitleHeight = 190; // when the title picture is missing
constexpr double closeSide = 50;
constexpr double closeRightInset = 5;
constexpr double closeTop = 25;
constexpr double dateLeft = 8;
constexpr double dateTop = 30;
constexpr double placeFontSize = 22;
constexpr qint64 placeColour = 0xFFF95B;
constexpr double noPlaceFontSize = 14;
constexpr double placeWidth = 110;
constexpr double shareCardHeaderNameFontSize = 12;
constexpr double shareCardHeaderNameGap = 6;
constexpr double shareCardHeaderAvatarRadius = 32;
// Offset added to the frame's centre when the avatar is placed.
constexpr QPointF avatarNudge(0.7, 3.9);
// Floor passed to TextFit for every white label in this file.
constexpr double labelMinimumFontSize = 9;
constexpr double nameSideMargin = 10;

// A white centred label with the text fitted into the place.
ui::Label *whiteLabel(const QString &text, const QFont &font, const QRectF &place)
{
    auto *label = new ui::Label;
    label->setBackgroundColor(QColor());
    label->setTextColor(Hex::colorWithHex(0xFFFFFF));
    label->setTextAlignment(ui::TextAlignment::Center);
    ui::TextFit::fitText(*label, text, font, place, labelMinimumFontSize);
    return label;
}

} // namespace

std::optional<qint64> QZVShareCardHeader::placeOf(const QZVUserRankingInfoPtr &entry)
{
    if (!entry)
        return std::nullopt;
    // Whatever numberValueFix yields is read as an integer; a result of 0 is treated as "no
    // place", so the card shows the no-place text.
    const qint64 place = QZVBaseModel::numberValueFix(entry->rankingNumber()).toLongLong();
    return place == 0 ? std::nullopt : std::optional<qint64>(place);
}

ui::Image QZVShareCardHeader::photoDecorateImageForPlace(std::optional<qint64> place)
{
    static constexpr const char *medalFrames[] = {"share_photoDecorate", "share_photoDecorate1", "share_photoDecorate2"};
    const qint64 value = place.value_or(0);
    // Example: place 2 selects the second medal frame, "share_photoDecorate1". No place, 0, a
    // negative place or any place from 4 up all use "share_photoDecorate3".
    const char *name = value >= 1 && value <= 3 ? medalFrames[value - 1] : "share_photoDecorate3";
    return ui::Image::named(QString::fromLatin1(name));
}

ui::Image QZVShareCardHeader::rankingDateImageForIndex(quint64 tableViewIndex)
{
    static constexpr const char *badgeKeys[] = {"share_Day", "share_week", "share_month"};
    // An index of 3 or more falls back to the day badge. The key passes through LocalizedString
    // before the image lookup, so index 1 loads the picture named by the translation of
    // "share_week".
    return ui::Image::named(LocalizedString(QString::fromLatin1(badgeKeys[tableViewIndex < 3 ? tableViewIndex : 0])));
}

QZVShareCardHeader::QZVShareCardHeader(double width, const Content &content)
{
    const ui::Image titleImage = ui::Image::named(QStringLiteral("share_titleView"));
    // When the title picture is missing, every position below is derived from a 190-point title
    // instead.
    const double titleHeight = titleImage.isNull() ? fallbackTitleHeight : titleImage.size().height();
    m_titleView = new ui::View(QRectF(0, 0, width, titleHeight));
    m_titleView->setBackgroundColor(Qt::red);
    auto *titleImageView = new ui::ImageView(m_titleView->bounds());
    titleImageView->setImage(titleImage);
    m_titleView->addSubview(titleImageView);

    m_rankingDecorateView = new ui::ImageView(ui::Image::named(QStringLiteral("share_rankingDecorate")));
    ViewGeometry::setXCenter(m_rankingDecorateView, width / 2);
    // The ribbon is centred across the width and rests on the title's bottom edge.
    ViewGeometry::setBottom(m_rankingDecorateView, titleHeight);
    m_titleView->addSubview(m_rankingDecorateView);

    m_closeButton = new ui::Button(QRectF(0, 0, closeSide, closeSide));
    m_closeButton->setImage(ui::Image::named(QStringLiteral("share_closeShare")));
    // Example: at a width of 375 the 50-point button spans 320 to 370 horizontally, with its top
    // 25 points down.
    ViewGeometry::setTopRight(m_closeButton, QPointF(width - closeRightInset, closeTop));
    m_closeButton->addTarget(ui::TouchUpInside, content.closeAction, m_closeButton);
    m_titleView->addSubview(m_closeButton);

    m_dateLabel = new ui::Label;
    m_dateLabel->setBackgroundColor(QColor());
    m_dateLabel->setText(content.dateText);
    m_dateLabel->setTextColor(Hex::colorWithHex(0xFFFFFF));
    // The label is sized to its text before it is moved, so the origin places a box of the right
    // size.
    m_dateLabel->sizeToFit();
    ViewGeometry::setOrigin(m_dateLabel, QPointF(dateLeft, dateTop));
    m_titleView->addSubview(m_dateLabel);

    const bool loggedIn = QZVUserInfo::sharedUserInfo()->isUserAccountEnable();
    // Without an active account the localised "username" placeholder replaces the supplied name,
    // both on the ribbon and above it.
    const QString shownName = loggedIn ? content.userName : LocalizedString(QStringLiteral("username"));
    // The place sits on the ribbon, the name above it: a long name or place shrinks to fit.
    QRectF placeBox(0, 0, placeWidth, ViewGeometry::height(m_rankingDecorateView));
    // The box is 110 points wide, as tall as the ribbon, and centred on the ribbon.
    placeBox.moveCenter(m_rankingDecorateView->center());
    // Day cards put the name on the ribbon at size 14. A ranking card with a place shows "no.N" in
    // the number font at 22 in the place colour, so place 7 gives "no.7". A ranking card without a
    // place shows the localised "no_place".
    if (!content.showsPlace) {
        m_placeLabel = whiteLabel(shownName, ShellFonts::textFont(noPlaceFontSize), placeBox);
    } else if (content.place) {
        m_placeLabel = whiteLabel(QStringLiteral("no.%1").arg(*content.place), ShellFonts::numberFont(placeFontSize), placeBox);
        m_placeLabel->setTextColor(Hex::colorWithHex(placeColour));
    } else {
        m_placeLabel = whiteLabel(LocalizedString(QStringLiteral("no_place")), ShellFonts::textFont(noPlaceFontSize), placeBox);
    }
    m_titleView->addSubview(m_placeLabel);

    const QFont nameFont = ShellFonts::textFont(shareCardHeaderNameFontSize);
    // The name box is one line of the 12-point font tall and spans the width less 10 points on
    // each side.
    const double nameHeight = QFontMetricsF(nameFont).height();
    const double nameBottom = ViewGeometry::top(m_rankingDecorateView) - shareCardHeaderNameGap;
    m_nameLabel = whiteLabel(shownName, nameFont,
                             QRectF(nameSideMargin, nameBottom - nameHeight, width - 2 * nameSideMargin, nameHeight));
    // The bottom is set again after fitting, so it lands exactly 6 points above the ribbon
    // whatever height fitText left.
    ViewGeometry::setBottom(m_nameLabel, nameBottom);
    // The label is hidden on day cards but still added, because the frame below is positioned from
    // its top.
    m_nameLabel->setHidden(!content.showsPlace);
    m_titleView->addSubview(m_nameLabel);

    m_photoDecorateView = new ui::ImageView(content.photoDecorateImage);
    m_photoDecorateView->setCenter(ViewGeometry::innerCenter(m_titleView));
    // The frame is centred horizontally, and its bottom reaches 6 points below the name's top.
    ViewGeometry::setBottom(m_photoDecorateView, ViewGeometry::top(m_nameLabel) + shareCardHeaderNameGap);
    m_titleView->addSubview(m_photoDecorateView);
    // This must run after the frame exists, because the avatar reads the frame's centre and is
    // inserted beneath it.
    avatarLoad();
}

void QZVShareCardHeader::avatarLoad()
{
    m_avatarView = new BOAvatarView(shareCardHeaderAvatarRadius);
    m_avatarView->setBorderWidth(0);
    m_avatarView->setBackgroundColor(QColor());
    m_avatarView->setCenter(m_photoDecorateView->center() + avatarNudge);
    // Placing the avatar below the frame lets the frame draw over its edges.
    m_titleView->insertSubviewBelowSubview(m_avatarView, m_photoDecorateView);
    QZVUserInfo *profile = QZVUserInfo::sharedUserInfo();
    // AvatarRules decides between a downloaded picture from the profile's path and the built-in
    // avatar for the ID.
    const AvatarRules::AvatarChoice avatar = AvatarRules::shareCardAvatar(profile->avatarID(), profile->avatarPath().toString());
    if (avatar.source == AvatarRules::AvatarChoice::Source::Address)
        m_avatarView->setImageWithURLString(avatar.address);
    else
        m_avatarView->setAvatarImageWithAvatarID(profile->avatarID());
}

ui::ImageView *QZVShareCardHeader::addRankingDateImage(const ui::Image &image)
{
    auto *badge = new ui::ImageView(image);
    // The badge's bottom-right corner meets the title's bottom-right corner.
    ViewGeometry::setBottomRight(badge, m_titleView->bounds().bottomRight());
    m_titleView->addSubview(badge);
    return badge;
}

ui::Button *QZVShareCardHeader::addArrowButton(const QRectF &frame, bool pointsLeft, std::function<void()> action)
{
    auto *arrow = new ui::Button(frame);
    arrow->setImage(ui::Image::named(QStringLiteral("share_rightArrow")));
    // The right-arrow picture is reused and turned half a circle to point left.
    if (pointsLeft)
        arrow->setTransform(ui::Transform::makeRotation(M_PI));
    arrow->addTarget(ui::TouchUpInside, std::move(action), arrow);
    m_titleView->addSubview(arrow);
    return arrow;
}
