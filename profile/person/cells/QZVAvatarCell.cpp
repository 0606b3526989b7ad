/*
 * Builds the avatar row: a grey cell with the localised row name on the left and a round image
 * view on the right, set up once in the constructor. layoutSubviews places the name over the left
 * half and keeps the 50-square avatar centred vertically against the right margin.
 */
#include "QZVAvatarCell.h"

#include "PersonCellLook.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

constexpr double avatarCellAvatarSide = 50;
constexpr double avatarRadius = 25;

} // namespace

// The table uses this identifier to reuse cells of this type.
const QString QZVAvatarCell::reuseIdentifier = QStringLiteral("avatarCellCell");

QZVAvatarCell::QZVAvatarCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier)
{
    PersonCellLook::useGreyRowLook(this);
    m_avatarLabel = PersonCellLook::nameLabel(contentView(), "personal_information_head");
    m_avatarImageView = new ui::ImageView(QRectF(0, 0, avatarCellAvatarSide, avatarCellAvatarSide));
    m_avatarImageView->setContentMode(ui::ContentMode::ScaleAspectFill);
    // A radius of half the 50 side turns the square into a circle. clipsToBounds then crops the
    // filled image to that circle.
    m_avatarImageView->setCornerRadius(avatarRadius);
    m_avatarImageView->setClipsToBounds(true);
    contentView()->addSubview(m_avatarImageView);
}

void QZVAvatarCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const QRectF bounds = contentView()->bounds();
    m_avatarLabel->setFrame(QRectF(PersonCellLook::sideMargin, 0, bounds.width() / 2, bounds.height()));
    // With a 320 by 70 content view, the avatar lands at x 255 (320 − 15 − 50) and y 10 ((70 − 50)
    // / 2).
    m_avatarImageView->setFrame(QRectF(bounds.width() - PersonCellLook::sideMargin - avatarCellAvatarSide,
                                       (bounds.height() - avatarCellAvatarSide) / 2, avatarCellAvatarSide,
                                       avatarCellAvatarSide));
}
