/*
 * Builds the custom step-target editor and decides when it may close. viewDidLoad lays out the bar
 * and number field and fills the field from the original target; viewDidAppear then focuses the
 * field. The keyboard's Done and the back event both go through popBackEventWillHappen, which
 * parses the text; only an in-range target reaches the delegate and lets the base class pop, and
 * any other text shows the limit alert and keeps the editor open.
 */
#include "QZVSportTargetEditController.h"

#include "QZVSportTargetEditControllerDelegate.h"

#include "platform/Localization.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TextField.h"
#include "shell/ShellFonts.h"
#include "shell/categories/Hex.h"
#include "store/helpers/TextIntegerValue.h"

namespace {

constexpr qint64 sportTargetEditBackgroundColour = 0xF4F4F3;
constexpr qint64 sportTargetEditTextColour = 0x282828;
constexpr double barTop = 16;
constexpr double barHeight = 44;
// The 2-point caps keep the bar's corners intact while its middle stretches across the width.
constexpr double barCapInset = 2;
constexpr double fieldSideMargin = 12;
constexpr double fieldHeight = 30;
constexpr double fieldFontSize = 16;

} // namespace

void QZVSportTargetEditController::viewDidLoad()
{
    BaseScrollController::viewDidLoad();
    view()->setBackgroundColor(Hex::colorWithHex(sportTargetEditBackgroundColour));
    setTitleText(LocalizedString("motion_goal"));
    subviewsLoad();
}

void QZVSportTargetEditController::subviewsLoad()
{
    editBarLoad();
    importTargetInfo();
}

void QZVSportTargetEditController::editBarLoad()
{
    // The width is read once, at load, from the base view's bounds.
    const double width = baseView()->bounds().width();
    m_editBar = new ui::ImageView(QRectF(0, barTop, width, barHeight));
    m_editBar->setImage(ui::Image::named(QStringLiteral("PersonCenter_infoEditBar"))
                            .resizableImage(ui::EdgeInsets{barCapInset, barCapInset, barCapInset, barCapInset},
                                            ui::ImageResizingMode::Stretch));
    baseView()->addSubview(m_editBar);

    auto *field = new ui::TextField(QRectF(0, 0, width - 2 * fieldSideMargin, fieldHeight));
    // Centred on the bar: its centre is at y 38 (16 + 44 / 2), so the 30-high field spans y 23 to
    // 53.
    field->setCenter(m_editBar->center());
    field->setPlaceholder(LocalizedString("stepTaget_limit"));
    field->setFont(ShellFonts::textFont(fieldFontSize));
    field->setTextColor(Hex::colorWithHex(sportTargetEditTextColour));
    field->setBorderStyle(ui::TextBorderStyle::None);
    field->setReturnKeyType(ui::ReturnKeyType::Done);
    field->setAutocorrectionType(ui::TextAutocorrectionType::No);
    field->setAutocapitalizationType(ui::TextAutocapitalizationType::None);
    field->setSecureTextEntry(false);
    field->setKeyboardType(ui::KeyboardType::NumberPad);
    field->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
    field->setContentVerticalAlignment(ui::ContentVerticalAlignment::Center);
    field->setTextAlignment(ui::TextAlignment::Center);
    // Done goes through the same check as the back event, so leaving by either path needs a valid
    // target.
    field->addTarget(ui::EditingDidEndOnExit, [this] { textFiledEditEndOnExit(); }, this);
    baseView()->addSubview(field);
    // Registered with the input views so that viewDidAppear can focus it through them.
    textInputViews()->appendOneTextInputView(field);
    m_sportTargetTextField = field;
    // The scroll content ends at the bar's bottom, y 60 (16 + 44).
    setBaseViewBaseHeight(m_editBar->frame().bottom());
}

void QZVSportTargetEditController::importTargetInfo()
{
    // Without an original target the field starts empty and shows the placeholder.
    m_sportTargetTextField->setText(m_originalSportTarget ? QString::number(*m_originalSportTarget) : QString());
}

void QZVSportTargetEditController::viewDidAppear(bool animated)
{
    BaseScrollController::viewDidAppear(animated);
    textInputViews()->textInputViewBecomeFirstResponder(m_sportTargetTextField);
}

void QZVSportTargetEditController::textFiledEditEndOnExit()
{
    popBackEventWillHappen();
}

void QZVSportTargetEditController::popBackEventWillHappen()
{
    // Before viewDidLoad there is no field, and empty text is parsed instead.
    sportTargetPassBack(sportTargetOfText(m_sportTargetTextField ? m_sportTargetTextField->text() : QString()));
}

std::optional<qint64> QZVSportTargetEditController::sportTargetOfText(const QString &text)
{
    return TextIntegerValue::integerValue(text, "step target");
}

bool QZVSportTargetEditController::sportTargetIsValid(std::optional<qint64> target)
{
    // Bounds: 5000 and 59999 pass, 4999 and 60000 are refused, and a text that yields no number is
    // refused.
    return target && *target >= minimumSportTarget && *target < sportTargetLimit;
}

void QZVSportTargetEditController::sportTargetPassBack(std::optional<qint64> target)
{
    // On failure the base pop is never reached, so the editor stays open after the alert.
    if (!sportTargetIsValid(target)) {
        showLimitAlert();
        return;
    }
    // The delegate hears the target before the base class pops the editor.
    sportTargetEditComplete(*target);
    // Qualified call to the base class; an unqualified call would run this override again and
    // repeat the check.
    BaseScrollController::popBackEventWillHappen();
}

void QZVSportTargetEditController::sportTargetEditComplete(qint64 target)
{
    if (m_delegate)
        m_delegate->sportTargetEditComplete(target);
}

void QZVSportTargetEditController::showLimitAlert()
{
    // The alert's message is the same limit text as the field's placeholder, repeating the allowed
    // range to the user.
    auto *alert = new ui::AlertView(LocalizedString("gps_notify"), LocalizedString("stepTaget_limit"), nullptr,
                                    LocalizedString("know"), {});
    alert->show();
}
