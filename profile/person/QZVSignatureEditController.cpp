/*
 * Runs the signature editing screen. viewDidLoad sets the background and title, then places a
 * placeholder text view on an edit bar, and viewDidAppear gives that view keyboard focus. Leaving
 * the screen goes through popBackEventWillHappen. It checks the typed text's length, then either
 * hands the text to the optional delegate and continues with the base class's pop handling, or
 * shows the length alert and returns. The starting text comes from setOriginalSignature, which
 * must be called before the view loads.
 */
#include "QZVSignatureEditController.h"

#include "PersonEditBar.h"
#include "QZVSignatureEditControllerDelegate.h"
#include "platform/Localization.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "shell/ShellFonts.h"
#include "shell/categories/Hex.h"
#include "shell/controls/QZVPlaceHolderTextView.h"

namespace {

constexpr qint64 signatureEditBackgroundColour = 0xF4F4F3;
constexpr double signatureEditBarHeight = 104;
constexpr double signatureEditFieldHeight = 90;
// One key serves both as the placeholder of an empty field and as the alert text for an over-long
// signature.
const QString signatureEditLimitKey = QStringLiteral("number_of_characters_can't_beyond_50");

} // namespace

void QZVSignatureEditController::viewDidLoad()
{
    BaseScrollController::viewDidLoad();
    view()->setBackgroundColor(Hex::colorWithHex(signatureEditBackgroundColour));
    localDataInitialize();
    navigationBarItemsLoad();
    editBarLoad();
}

void QZVSignatureEditController::navigationBarItemsLoad()
{
    setTitleText(LocalizedString(QStringLiteral("signature")));
}

void QZVSignatureEditController::editBarLoad()
{
    ui::ImageView *bar = PersonEditBar::addBar(baseView(), signatureEditBarHeight);
    // The field is the bar's width less fieldInset on each side, and centring it on the bar's
    // frame splits those insets evenly.
    auto *field = new QZVPlaceHolderTextView(
        QRectF(0, 0, bar->bounds().width() - 2 * PersonEditBar::fieldInset, signatureEditFieldHeight));
    field->setCenter(bar->frame().center());
    field->setBackgroundColor(QColor());
    field->setKeyboardType(ui::KeyboardType::Twitter);
    field->setDelegate(this);
    field->setPlaceHolder(LocalizedString(signatureEditLimitKey));
    field->setPlaceHolderColor(Qt::lightGray);
    field->setFont(ShellFonts::textFont(PersonEditBar::fontSize));
    field->setTextColor(Hex::colorWithHex(PersonEditBar::textColour));
    baseView()->addSubview(field);
    textInputViews()->appendOneTextInputView(field);
    m_signatureTextView = field;
    // The scrollable content ends at the bar's bottom edge.
    setBaseViewBaseHeight(bar->frame().bottom());
    // Set last, from whatever setOriginalSignature stored before loading. It is an empty string if
    // that setter was never called.
    field->setText(m_originalSignature);
}

void QZVSignatureEditController::viewDidAppear(bool animated)
{
    BaseScrollController::viewDidAppear(animated);
    // Focus is requested once the view is on screen, so the keyboard opens with the editor.
    textInputViews()->textInputViewBecomeFirstResponder(m_signatureTextView);
}

void QZVSignatureEditController::popBackEventWillHappen()
{
    signaturePassBack(m_signatureTextView->text());
}

void QZVSignatureEditController::signaturePassBack(const QString &signature)
{
    if (!signatureIsValid(signature)) {
        PersonEditBar::showLengthAlert(signatureEditLimitKey);
        return;
    }
    signatureEditComplete(signature);
    // Reached only after the delegate has the valid text. An over-long signature returns early
    // above, so the base pop handling is skipped.
    BaseScrollController::popBackEventWillHappen();
}

void QZVSignatureEditController::signatureEditComplete(const QString &signature)
{
    // The delegate is optional: with none set, the valid text is dropped, but the pop handling
    // still goes on.
    if (m_delegate)
        m_delegate->signatureEditComplete(signature);
}

bool QZVSignatureEditController::signatureIsValid(const QString &signature)
{
    // QString::size counts UTF-16 code units. An empty string and one of exactly 50 units pass; 51
    // fails.
    return signature.size() <= maxSignatureLength;
}
