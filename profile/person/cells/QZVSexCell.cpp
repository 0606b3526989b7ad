/*
 * Builds the sex row: the localised row name on the left and two bordered 64 by 30 buttons on the
 * right, female outermost. sexButton gives both buttons the same look: a grey title normally, and
 * a white title over a stretched background image when selected. The cell never changes which
 * button is selected; the owner does that through boyButton and girlButton.
 */
#include "QZVSexCell.h"

#include "PersonCellLook.h"

#include "platform/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/EdgeInsets.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "shell/ShellFonts.h"
#include "shell/categories/Hex.h"

namespace {

constexpr double buttonWidth = 64;
constexpr double sexCellButtonHeight = 30;
constexpr double sexCellButtonGap = 12;
constexpr double sexCellButtonFontSize = 14;
constexpr double capInset = 5;
constexpr qint64 unselectedTitleColour = 0x7E7E7E;

} // namespace

// The table reuses sex cells by this identifier.
const QString QZVSexCell::reuseIdentifier = QStringLiteral("sexCell");

QZVSexCell::QZVSexCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier)
{
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    m_sexLabel = PersonCellLook::nameLabel(contentView(), "personal_information_sex");
    // The keys are localised into the button titles, and each button is added to the content view
    // inside sexButton.
    m_boyButton = sexButton("male");
    m_girlButton = sexButton("female");
    m_lineView = PersonCellLook::hairlineView(contentView());
    m_lineHeight = PersonCellLook::hairline;
}

ui::Button *QZVSexCell::sexButton(const char *titleKey)
{
    auto *button = new ui::Button(QRectF(0, 0, buttonWidth, sexCellButtonHeight));
    const QString title = LocalizedString(QLatin1String(titleKey));
    button->setTitle(title, ui::ControlStateNormal);
    // The same title in both states keeps the text unchanged when selection toggles; only its
    // colour and background change.
    button->setTitle(title, ui::ControlStateSelected);
    button->setTitleColor(Hex::colorWithHex(unselectedTitleColour), ui::ControlStateNormal);
    button->setTitleColor(Qt::white, ui::ControlStateSelected);
    button->titleLabel()->setFont(ShellFonts::textFont(sexCellButtonFontSize));
    // Equal 5-unit caps keep the image's corners unstretched while the middle stretches to the
    // button size.
    const ui::EdgeInsets caps{capInset, capInset, capInset, capInset};
    button->setBackgroundImage(ui::Image::named(QStringLiteral("button_login")).resizableImage(caps, ui::ImageResizingMode::Stretch),
                               ui::ControlStateSelected);
    button->setBorderColor(Hex::colorWithHex(PersonCellLook::lineColour));
    button->setBorderWidth(1);
    // The corner radius matches the cap inset, so the border's rounding follows the image's
    // corners.
    button->setCornerRadius(capInset);
    contentView()->addSubview(button);
    return button;
}

void QZVSexCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const QRectF bounds = contentView()->bounds();
    const double margin = PersonCellLook::sideMargin;
    // Both buttons are centred vertically. A 50-tall cell puts their top at 10.
    const double buttonTop = (bounds.height() - sexCellButtonHeight) / 2;
    m_sexLabel->setFrame(QRectF(margin, 0, bounds.width() / 3, bounds.height()));
    m_girlButton->setFrame(QRectF(bounds.width() - margin - buttonWidth, buttonTop, buttonWidth, sexCellButtonHeight));
    // The male button is placed from the female button's left edge, so the female frame must be
    // set first. With a 375-wide cell the female button is at x 296 and the male at 220 (296 − 12
    // − 64).
    m_boyButton->setFrame(QRectF(m_girlButton->frame().left() - sexCellButtonGap - buttonWidth, buttonTop, buttonWidth,
                                 sexCellButtonHeight));
    m_lineView->setFrame(QRectF(margin, bounds.height() - m_lineHeight, bounds.width() - margin, m_lineHeight));
}
