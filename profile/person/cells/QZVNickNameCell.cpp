/*
 * Builds the nickname row. A hairline is inset from the left, and the cell keeps the default
 * background with selection highlighting off. The localised row name takes the left third, and a
 * right-aligned orange-valued label holds the nickname, whose text the owner sets.
 */
#include "QZVNickNameCell.h"

#include "PersonCellLook.h"

#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "shell/categories/Hex.h"

namespace {

constexpr double userNameFontSize = 16;

} // namespace

// The identifier the table uses to reuse nickname cells.
const QString QZVNickNameCell::reuseIdentifier = QStringLiteral("nickNameCell");

QZVNickNameCell::QZVNickNameCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier)
{
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    m_nickNameLabel = PersonCellLook::nameLabel(contentView(), "nickname");
    m_userNameLabel = new ui::Label;
    // The value label uses the system font at size 16, while the row name uses the shell text
    // font.
    m_userNameLabel->setFont(ui::Font::systemFont(userNameFontSize));
    m_userNameLabel->setTextColor(Hex::colorWithHex(PersonCellLook::valueColour));
    m_userNameLabel->setTextAlignment(ui::TextAlignment::Right);
    contentView()->addSubview(m_userNameLabel);
    m_lineView = PersonCellLook::hairlineView(contentView());
    m_lineHeight = PersonCellLook::hairline;
}

void QZVNickNameCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const QRectF bounds = contentView()->bounds();
    const double margin = PersonCellLook::sideMargin;
    m_nickNameLabel->setFrame(QRectF(margin, 0, bounds.width() / 3, bounds.height()));
    // The value label runs from a third of the width to the right margin. With a 360-wide cell it
    // starts at x 120, is 225 wide and ends at 345.
    m_userNameLabel->setFrame(QRectF(bounds.width() / 3, 0, bounds.width() * 2 / 3 - margin, bounds.height()));
    // The separator starts at the left margin and runs to the right edge. Its width, bounds less
    // margin, makes it end exactly at the edge.
    m_lineView->setFrame(QRectF(margin, bounds.height() - m_lineHeight, bounds.width() - margin, m_lineHeight));
}
