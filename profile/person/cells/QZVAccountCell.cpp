/*
 * Lays out the account row: a grey cell with one wide button whose font is set here. The button's
 * title, images and action are left to whoever holds loginButton.
 */
#include "QZVAccountCell.h"

#include "PersonCellLook.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "shell/ShellFonts.h"

namespace {

constexpr double accountCellButtonHeight = 44;
constexpr double buttonTop = 28;
constexpr double accountCellButtonFontSize = 18;

} // namespace

const QString QZVAccountCell::reuseIdentifier = QStringLiteral("AccountCell");

QZVAccountCell::QZVAccountCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier)
{
    PersonCellLook::useGreyRowLook(this);
    m_loginButton = new ui::Button;
    m_loginButton->titleLabel()->setFont(ShellFonts::textFont(accountCellButtonFontSize));
    contentView()->addSubview(m_loginButton);
}

void QZVAccountCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const double width = contentView()->bounds().width();
    // The button spans the width less sideMargin on each side, 28 below the top and 44 tall. With
    // a 375-wide content view it sits at x 15 and is 345 wide.
    m_loginButton->setFrame(
        QRectF(PersonCellLook::sideMargin, buttonTop, width - 2 * PersonCellLook::sideMargin, accountCellButtonHeight));
}
