/*
 * Builds the step-target row: a title label and a right-aligned label for the current target along
 * a 44-high top strip, and below them four equal buttons side by side. Each button keeps one title
 * for the normal and selected states and differs only by colour and image, so flipping its
 * selected state is what marks the chosen target. The constructor sets no frames; layoutSubviews
 * computes every frame from the content width on each pass.
 */
#include "QZVSportTagetCell.h"

#include "platform/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "shell/ShellFonts.h"
#include "shell/categories/Hex.h"

namespace {

constexpr double sportTagetCellSideMargin = 15;
constexpr double nameRowHeight = 44;
constexpr double targetLabelWidth = 140;
constexpr double sportTagetCellNameFontSize = 16;
constexpr double buttonTop = 48;
constexpr double sportTagetCellButtonHeight = 36;
constexpr double sportTagetCellButtonGap = 2;
constexpr double sportTagetCellButtonFontSize = 12;
constexpr double buttonTitleGap = 4;
constexpr qint64 sportTagetCellNameColour = 0x282828;
constexpr qint64 targetColour = 0xF47427;
constexpr qint64 buttonTitleColour = 0x7E7E7E;

// A preset's picture is named by the language's table, so each language can show its own.
void setImages(ui::Button *button, const QString &normalName, const QString &selectedName)
{
    // The normal image shows unselected and the selected image when the owner marks the button
    // selected.
    button->setImage(ui::Image::named(normalName), ui::ControlStateNormal);
    button->setImage(ui::Image::named(selectedName), ui::ControlStateSelected);
}

} // namespace

const QString QZVSportTagetCell::reuseIdentifier = QStringLiteral("sportTagetCell");

QZVSportTagetCell::QZVSportTagetCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier)
{
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    m_sportTagetLabel = new ui::Label;
    m_sportTagetLabel->setFont(ShellFonts::textFont(sportTagetCellNameFontSize));
    m_sportTagetLabel->setTextColor(Hex::colorWithHex(sportTagetCellNameColour));
    // The title label only fills the left half; the target label is laid out separately at the
    // right.
    m_sportTagetLabel->setText(LocalizedString("persional_info_sport_tagert"));
    contentView()->addSubview(m_sportTagetLabel);

    m_userSportTagetLabel = new ui::Label;
    m_userSportTagetLabel->setFont(ShellFonts::textFont(sportTagetCellNameFontSize));
    m_userSportTagetLabel->setTextColor(Hex::colorWithHex(targetColour));
    m_userSportTagetLabel->setTextAlignment(ui::TextAlignment::Right);
    contentView()->addSubview(m_userSportTagetLabel);

    m_primaryButton = targetButton("persional_info_goals1");
    setImages(m_primaryButton, LocalizedString("primary_unselected"), LocalizedString("primary_selected"));
    m_middleButton = targetButton("persional_info_goals2");
    setImages(m_middleButton, LocalizedString("middle_unselected"), LocalizedString("middle_selected"));
    m_highButton = targetButton("persional_info_goals3");
    setImages(m_highButton, LocalizedString("high_unselected"), LocalizedString("high_selected"));
    m_customButton = targetButton("persional_info_goals4");
    // The custom button's images use fixed names, unlike the three presets, so its picture is the
    // same in every language.
    setImages(m_customButton, QStringLiteral("custom_unselected"), QStringLiteral("custom_selected"));
}

ui::Button *QZVSportTagetCell::targetButton(const char *titleKey)
{
    // Adds the button to the content view itself, so the constructor only keeps the pointer.
    auto *button = new ui::Button;
    const QString title = LocalizedString(titleKey);
    // The same title in both states, so selecting changes only its colour and image.
    button->setTitle(title, ui::ControlStateNormal);
    button->setTitle(title, ui::ControlStateSelected);
    button->setTitleColor(Hex::colorWithHex(buttonTitleColour), ui::ControlStateNormal);
    button->setTitleColor(Hex::colorWithHex(targetColour), ui::ControlStateSelected);
    button->titleLabel()->setFont(ShellFonts::textFont(sportTagetCellButtonFontSize));
    // The 4-point left inset puts a gap between the image and the title.
    button->setTitleEdgeInsets(ui::EdgeInsets{0, buttonTitleGap, 0, 0});
    contentView()->addSubview(button);
    return button;
}

void QZVSportTagetCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const double width = contentView()->bounds().width();
    m_sportTagetLabel->setFrame(
        QRectF(sportTagetCellSideMargin, 0, width / 2 - sportTagetCellSideMargin, nameRowHeight));
    m_userSportTagetLabel->setFrame(
        QRectF(width - sportTagetCellSideMargin - targetLabelWidth, 0, targetLabelWidth, nameRowHeight));
    // The four buttons share the width less both margins and three gaps: (375 - 30 - 6) / 4 =
    // 84.75.
    const double buttonWidth = (width - 2 * sportTagetCellSideMargin - 3 * sportTagetCellButtonGap) / 4;
    // Left to right: primary, middle, high, custom.
    const QList<ui::Button *> buttons{m_primaryButton, m_middleButton, m_highButton, m_customButton};
    // x = 15 + index * 86.75, i.e. 15, 101.75, 188.5 and 275.25, so the last ends at 360, the
    // right margin; y 48 to 84 fits the 96-high cell.
    for (qsizetype index = 0; index < buttons.size(); ++index)
        buttons.at(index)->setFrame(QRectF(sportTagetCellSideMargin + index * (buttonWidth + sportTagetCellButtonGap),
                                           buttonTop, buttonWidth, sportTagetCellButtonHeight));
}
