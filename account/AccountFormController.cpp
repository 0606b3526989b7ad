/*
 * Builds the form that the account screens share. viewDidLoad runs the base setup and then three
 * hooks that a subclass fills in. addTouchArea must run before any field or main-button helper,
 * because those helpers dereference m_touchArea. Each field that addField makes is appended to the
 * form's text-input list, so creation order is the index that field and fieldText take.
 * sendRequest shows the HUD and posts; a reply goes to the caller's completion and a failure goes
 * to amPostHttpRequestFailed, each only while the controller still exists.
 */
#include "AccountFormController.h"

#include "server/AMPostUrlRequest.h"

#include "platform/AppFonts.h"
#include "platform/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "shell/categories/Hex.h"
#include "shell/categories/ImageCreation.h"

#include <QPointer>

namespace {

constexpr double areaLeft = 24;
constexpr double areaTop = 10;
// Each field owns one row of this height: row r spans r*55 to (r+1)*55 in touch-area coordinates.
constexpr double rowHeight = 55;
constexpr double separatorHeight = 0.5;
constexpr double fieldHeight = 30;
constexpr double labelLeft = 4;
constexpr double labelFieldGap = 4;
constexpr double labelledFieldBottomInset = 4;
constexpr double plainFieldLeft = 6;
constexpr double plainFieldBottomInset = 2;
constexpr double labelFontSize = 15;
constexpr double fieldFontSize = 14;
constexpr qint64 formTextColor = 0x323232;
constexpr qint64 caretColor = 0xE23674;
constexpr QSizeF mainButtonSize(280, 40);
constexpr double mainButtonGap = 40;
constexpr double mainButtonFontSize = 18;
const ui::EdgeInsets mainButtonCapInsets{19, 20, 19, 20};

QFont arial(double size)
{
    return ui::Font::fontWithName(QString::fromLatin1(AppFonts::arialFamily), size);
}

} // namespace

void AccountFormController::viewDidLoad()
{
    // The base setup runs first, then the hooks in a fixed order (data, bar, subviews), so
    // subviewsLoad can rely on what localDataInitialize prepared.
    BaseScrollController::viewDidLoad();
    localDataInitialize();
    navigationBarItemsLoad();
    subviewsLoad();
}

QString AccountFormController::fieldText(qsizetype index) const
{
    // A null field, or an object at that index that is not a TextField, gives an empty string
    // rather than a crash.
    ui::TextField *input = field(index);
    return input ? input->text() : QString();
}

ui::TextField *AccountFormController::field(qsizetype index) const
{
    // The const_cast lets this const accessor reach textInputViews; qobject_cast yields null when
    // the stored object is not a TextField.
    auto *self = const_cast<AccountFormController *>(this);
    return qobject_cast<ui::TextField *>(self->textInputViews()->objectInTextInputViewsAtIndex(index));
}

void AccountFormController::addTouchArea(int rows, const QColor &separatorColor)
{
    // The area keeps a 24-point margin on both sides: on a 375-wide view it is 327 wide, and 3
    // rows make it 165 high.
    const double width = view()->bounds().width() - 2 * areaLeft;
    m_touchArea = new ui::Control(QRectF(areaLeft, areaTop, width, rows * rowHeight));
    m_touchArea->setBackgroundColor(Qt::transparent);
    // A touch-up inside the area calls tapOnSpace.
    m_touchArea->addTarget(ui::TouchUpInside, [this] { tapOnSpace(); }, this);
    baseView()->addSubview(m_touchArea);
    // Rows count from 1 so that each separator sits on a row's bottom edge: with 3 rows they start
    // at y 54.5, 109.5 and 164.5, each 0.5 high.
    for (int row = 1; row <= rows; ++row) {
        auto *separator = new ui::View(QRectF(0, row * rowHeight - separatorHeight, width, separatorHeight));
        separator->setBackgroundColor(separatorColor);
        m_touchArea->addSubview(separator);
    }
}

ui::TextField *AccountFormController::addLabelledField(int row, const QString &labelKey, const QString &placeholderKey)
{
    // The field's bottom sits 4 above the row's bottom; for row 1 that is 2*55 - 4 - 30 = 76.
    const double fieldTop = (row + 1) * rowHeight - labelledFieldBottomInset - fieldHeight;
    auto *label = new ui::Label;
    label->setFont(arial(labelFontSize));
    label->setTextColor(Hex::colorWithHex(formTextColor));
    label->setText(LocalizedString(labelKey));
    label->sizeToFit();
    const QSizeF labelSize = label->frame().size();
    // sizeToFit sizes the label to its text, and it is then centred vertically on the field: an
    // 18-high label in a field at 76 goes to y 82.
    label->setFrame(QRectF(QPointF(labelLeft, fieldTop + (fieldHeight - labelSize.height()) / 2), labelSize));
    m_touchArea->addSubview(label);

    // The field starts 4 after the label's right edge and runs to the area's right edge; with a
    // 40-wide label on a 327-wide area it starts at x 48 and is 279 wide.
    const double fieldLeft = labelLeft + labelSize.width() + labelFieldGap;
    ui::TextField *input =
        addField(QRectF(fieldLeft, fieldTop, m_touchArea->bounds().width() - fieldLeft, fieldHeight), placeholderKey);
    input->setTextColor(Hex::colorWithHex(formTextColor));
    return input;
}

ui::TextField *AccountFormController::addPlainField(int row, const QString &placeholderKey)
{
    // Row 0 puts the field at 55 - 2 - 30 = 23, two points lower than a labelled field in the same
    // row.
    const double fieldTop = (row + 1) * rowHeight - plainFieldBottomInset - fieldHeight;
    return addField(QRectF(plainFieldLeft, fieldTop, m_touchArea->bounds().width() - plainFieldLeft, fieldHeight),
                    placeholderKey);
}

ui::TextField *AccountFormController::addField(const QRectF &frame, const QString &placeholderKey, ui::View *parent)
{
    auto *input = new ui::TextField(frame);
    input->setBorderStyle(ui::TextBorderStyle::None);
    input->setFont(arial(fieldFontSize));
    input->setTextColor(Qt::black);
    input->setPlaceholder(LocalizedString(placeholderKey));
    input->setKeyboardType(ui::KeyboardType::NumbersAndPunctuation);
    input->setAutocorrectionType(ui::TextAutocorrectionType::No);
    input->setAutocapitalizationType(ui::TextAutocapitalizationType::None);
    input->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
    input->setReturnKeyType(ui::ReturnKeyType::Next);
    input->setTintColor(Hex::colorWithHex(caretColor));
    // The return key hands the keyboard on through textFiledEditEndOnExit; the lambda captures
    // this particular field so the list knows where to continue.
    input->addTarget(ui::EditingDidEndOnExit, [this, input] { textFiledEditEndOnExit(input); }, this);
    (parent ? parent : m_touchArea)->addSubview(input);
    // Appending here is what fixes the field's index for field, fieldText and the return-key
    // chain.
    textInputViews()->appendOneTextInputView(input);
    return input;
}

ui::Button *AccountFormController::addMainButton(const QString &titleKey, double contentGap,
                                                  std::function<void()> action)
{
    m_mainButton = ImageCreation::initWithImageName(QStringLiteral("login_btn"), QStringLiteral("login_btnH"),
                                                    mainButtonCapInsets, mainButtonSize, LocalizedString(titleKey),
                                                    arial(mainButtonFontSize), QColor(244, 116, 39));
    const QRectF area = m_touchArea->frame();
    // The button is centred under the area, 40 below it: an area spanning y 10 to 175 with centre
    // x 187.5 puts it at (47.5, 215).
    m_mainButton->setFrame(QRectF(QPointF(area.center().x() - mainButtonSize.width() / 2, area.bottom() + mainButtonGap),
                                  mainButtonSize));
    m_mainButton->addTarget(ui::TouchUpInside, std::move(action), this);
    baseView()->addSubview(m_mainButton);
    // The scroll content ends contentGap below the button; with a button bottom at 255 and a gap
    // of 20 the base height is 275.
    setBaseViewBaseHeight(m_mainButton->frame().bottom() + contentGap);
    return m_mainButton;
}

void AccountFormController::textFiledEditEndOnExit(ui::TextField *field)
{
    textInputViews()->nextTextInputViewBecomeFirstResponder(field);
}

// Every condition in the list is computed by the caller before the loop starts; only the first
// false one sets a notice, so the later notices never replace it.
bool AccountFormController::passesChecks(std::initializer_list<Check> checks)
{
    for (const Check &check : checks) {
        if (!check.passes) {
            setNoticeText(LocalizedString(QString::fromLatin1(check.noticeKey)));
            return false;
        }
    }
    return true;
}

void AccountFormController::sendRequest(const QString &path, const QVariantMap &params,
                                        std::function<void(const QVariant &)> completion)
{
    // The HUD stays up until the completion hides it or the failure handler hides it at once.
    progressHUDShowWithText(QString());
    // A reply after the screen has gone finds nobody and changes nothing.
    QPointer<AccountFormController> self(this);
    AMPostUrlRequest::amRequestWithUrl(
        path, params,
        [self, completion](const QVariant &reply) {
            if (self)
                completion(reply);
        },
        [self](const QString &failedPath, const NetworkRequestError &error) {
            if (self)
                self->amPostHttpRequestFailed(failedPath, error);
        });
}

void AccountFormController::amPostHttpRequestFailed(const QString &path, const NetworkRequestError &result)
{
    // The HUD goes before the notice so the notice is not hidden behind it.
    progressHUDHideImmediately();
    setNoticeText(LocalizedString(QStringLiteral("network_error")));
    qWarning("amPostHttpRequestFailed! url:%s, Error - %s %s", qPrintable(path),
             qPrintable(result.localizedDescription), qPrintable(result.failingURLString));
}
