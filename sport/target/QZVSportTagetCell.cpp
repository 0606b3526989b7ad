#include "QZVSportTagetCell.h"

#include "platform/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "shell/ShellFonts.h"
#include "shell/categories/Hex.h"

namespace {

constexpr double sideMargin = 15;
constexpr double nameRowHeight = 44;
constexpr double targetLabelWidth = 140;
constexpr double nameFontSize = 16;
constexpr double buttonTop = 48;
constexpr double buttonHeight = 36;
constexpr double buttonGap = 2;
constexpr double buttonFontSize = 12;
constexpr double buttonTitleGap = 4;
constexpr qint64 nameColour = 0x282828;
constexpr qint64 targetColour = 0xF47427;
constexpr qint64 buttonTitleColour = 0x7E7E7E;

QString localized(const char *key)
{
    return LocalizedString(QLatin1String(key));
}

// A preset's picture is named by the language's table, so each language can show its own.
void setImages(ui::Button *button, const QString &normalName, const QString &selectedName)
{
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
    m_sportTagetLabel->setFont(ShellFonts::textFont(nameFontSize));
    m_sportTagetLabel->setTextColor(Hex::colorWithHex(nameColour));
    m_sportTagetLabel->setText(localized("persional_info_sport_tagert"));
    contentView()->addSubview(m_sportTagetLabel);

    m_userSportTagetLabel = new ui::Label;
    m_userSportTagetLabel->setFont(ShellFonts::textFont(nameFontSize));
    m_userSportTagetLabel->setTextColor(Hex::colorWithHex(targetColour));
    m_userSportTagetLabel->setTextAlignment(ui::TextAlignment::Right);
    contentView()->addSubview(m_userSportTagetLabel);

    m_primaryButton = targetButton("persional_info_goals1");
    setImages(m_primaryButton, localized("primary_unselected"), localized("primary_selected"));
    m_middleButton = targetButton("persional_info_goals2");
    setImages(m_middleButton, localized("middle_unselected"), localized("middle_selected"));
    m_highButton = targetButton("persional_info_goals3");
    setImages(m_highButton, localized("high_unselected"), localized("high_selected"));
    m_customButton = targetButton("persional_info_goals4");
    setImages(m_customButton, QStringLiteral("custom_unselected"), QStringLiteral("custom_selected"));
}

ui::Button *QZVSportTagetCell::targetButton(const char *titleKey)
{
    auto *button = new ui::Button;
    const QString title = localized(titleKey);
    button->setTitle(title, ui::ControlStateNormal);
    button->setTitle(title, ui::ControlStateSelected);
    button->setTitleColor(Hex::colorWithHex(buttonTitleColour), ui::ControlStateNormal);
    button->setTitleColor(Hex::colorWithHex(targetColour), ui::ControlStateSelected);
    button->titleLabel()->setFont(ShellFonts::textFont(buttonFontSize));
    button->setTitleEdgeInsets(ui::EdgeInsets{0, buttonTitleGap, 0, 0});
    contentView()->addSubview(button);
    return button;
}

void QZVSportTagetCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const double width = contentView()->bounds().width();
    m_sportTagetLabel->setFrame(QRectF(sideMargin, 0, width / 2 - sideMargin, nameRowHeight));
    m_userSportTagetLabel->setFrame(
        QRectF(width - sideMargin - targetLabelWidth, 0, targetLabelWidth, nameRowHeight));
    const double buttonWidth = (width - 2 * sideMargin - 3 * buttonGap) / 4;
    const QList<ui::Button *> buttons{m_primaryButton, m_middleButton, m_highButton, m_customButton};
    for (qsizetype index = 0; index < buttons.size(); ++index)
        buttons.at(index)->setFrame(
            QRectF(sideMargin + index * (buttonWidth + buttonGap), buttonTop, buttonWidth, buttonHeight));
}
