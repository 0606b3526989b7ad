/*
 * Runs the nickname editor: one field centred on a bar and focused once the view appears. A width
 * check decides whether the text goes to the delegate before the base class's leave handling runs.
 */
#include "QZVNicknameEditController.h"

#include "PersonEditBar.h"
#include "QZVNicknameEditControllerDelegate.h"
#include "platform/Localization.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TextField.h"
#include "shell/ShellFonts.h"
#include "shell/categories/Hex.h"

#include <cmath>

namespace {

constexpr qint64 nicknameEditBackgroundColour = 0xF4F4F3;
constexpr double nicknameEditBarHeight = 44;
constexpr double nicknameEditFieldHeight = 30;
// Shown both as the field's placeholder and as the alert's message.
const QString limitKey = QStringLiteral("number_of_characters_can't_beyond_7");

} // namespace

void QZVNicknameEditController::viewDidLoad()
{
    BaseScrollController::viewDidLoad();
    view()->setBackgroundColor(Hex::colorWithHex(nicknameEditBackgroundColour));
    navigationBarItemsLoad();
    subviewsLoad();
}

void QZVNicknameEditController::navigationBarItemsLoad()
{
    setTitleText(LocalizedString(QStringLiteral("nickname")));
}

void QZVNicknameEditController::subviewsLoad()
{
    ui::ImageView *bar = PersonEditBar::addBar(baseView(), nicknameEditBarHeight);
    auto *field =
        new ui::TextField(QRectF(0, 0, bar->bounds().width() - 2 * PersonEditBar::fieldInset, nicknameEditFieldHeight));
    // Centred on the bar, which insets it fieldInset, 12 points, from each side.
    field->setCenter(bar->frame().center());
    field->setFont(ShellFonts::textFont(PersonEditBar::fontSize));
    field->setTextColor(Hex::colorWithHex(PersonEditBar::textColour));
    field->setPlaceholder(LocalizedString(limitKey));
    field->setBorderStyle(ui::TextBorderStyle::None);
    field->setReturnKeyType(ui::ReturnKeyType::Done);
    field->setAutocorrectionType(ui::TextAutocorrectionType::No);
    field->setAutocapitalizationType(ui::TextAutocapitalizationType::None);
    field->setSecureTextEntry(false);
    field->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
    field->setContentVerticalAlignment(ui::ContentVerticalAlignment::Center);
    field->addTarget(ui::EditingDidEndOnExit, [this] { textFiledEditEndOnExit(); }, this);
    baseView()->addSubview(field);
    textInputViews()->appendOneTextInputView(field);
    m_nicknameTextField = field;
    // The bar starts 16 down and is 44 high, so the scroll height is 60.
    setBaseViewBaseHeight(bar->frame().bottom());
    field->setText(m_originalNickname);
}

void QZVNicknameEditController::viewDidAppear(bool animated)
{
    BaseScrollController::viewDidAppear(animated);
    textInputViews()->textInputViewBecomeFirstResponder(m_nicknameTextField);
}

void QZVNicknameEditController::textFiledEditEndOnExit()
{
    // The Done key takes the same path as the back button.
    popBackEventWillHappen();
}

void QZVNicknameEditController::popBackEventWillHappen()
{
    nicknamePassBack(m_nicknameTextField->text());
}

void QZVNicknameEditController::nicknamePassBack(const QString &nickname)
{
    // When the text is too wide, the alert shows, the delegate hears nothing and the base class's
    // handling is skipped.
    if (textLength(nickname) > maxNicknameWidth) {
        PersonEditBar::showLengthAlert(limitKey);
        return;
    }
    nicknameEditComplete(nickname);
    BaseScrollController::popBackEventWillHappen();
}

void QZVNicknameEditController::nicknameEditComplete(const QString &nickname)
{
    if (m_delegate)
        m_delegate->nicknameEditComplete(nickname);
}

qint64 QZVNicknameEditController::textLength(const QString &text)
{
    float total = 0;
    for (const QChar unit : text) {
        // Three bytes in UTF-8 alone: U+0800 and above, surrogates excepted (alone they
        // have no UTF-8 form at all).
        const bool threeBytes = unit.unicode() >= 0x0800 && !unit.isSurrogate();
        total += threeBytes ? 1.0f : 0.5f;
    }
    // Example: 15 ASCII letters sum to 7.5, which rounds up to 8 and is refused, while 14 give 7
    // and pass. "中文ab" gives 1 + 1 + 0.5 + 0.5 = 3, and an emoji's two surrogates give 1.
    return qint64(std::ceil(total));
}
