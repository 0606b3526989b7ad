/*
 * Wraps a frameless QLineEdit in a Control to act as a text field. The field keeps colours, hints,
 * modes and an editing flag, and pushes them into the line edit through applyLook, applyHints and
 * applyClearButton. Editing begins and ends only through becomeFirstResponder and
 * resignFirstResponder, which ask the delegate, set the flag, place the caret, then notify the
 * delegate and the control's targets. An event filter sends user focus on the line edit through
 * becomeFirstResponder, and a validator lets the delegate veto each edit. layoutSubviews gives the
 * line edit whatever the border inset and the left view leave.
 */
#include "TextField.h"

#include "platform/ui/Font.h"
#include "platform/ui/TextFieldDelegate.h"

#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QValidator>

namespace ui {

namespace {

// Lets the field's delegate refuse an edit before it happens.
class DelegateValidator : public QValidator
{
public:
    DelegateValidator(TextField *field, QLineEdit *edit)
        : QValidator(edit)
        , m_field(field)
    {
        // textChanged fires for setText as well as typing, so the accepted copy follows every
        // change that got through.
        connect(edit, &QLineEdit::textChanged, this, [this](const QString &text) { m_accepted = text; });
    }

    // The line edit asks with the edit already made: compare with the text last accepted.
    State validate(QString &input, int &position) const override
    {
        Q_UNUSED(position);
        // The QPointer goes null once the field is destroyed; edits are then accepted unchecked.
        TextFieldDelegate *delegate = m_field ? m_field->delegate() : nullptr;
        if (!delegate || input == m_accepted)
            return Acceptable;
        const TextChange change = TextChange::between(m_accepted, input);
        // Returning Invalid makes the line edit reject the edit and keep its previous text.
        return delegate->textFieldShouldChangeCharacters(m_field, change.location, change.length, change.replacement)
            ? Acceptable
            : Invalid;
    }

private:
    QPointer<TextField> m_field;
    QString m_accepted;
};

// The caret in the field's tint: drawn over the line edit's own caret (which has the text
// colour and blinks) and wide enough to cover it, while the field edits.
class TintedCaretLineEdit : public QLineEdit
{
public:
    static constexpr int caretWidth = 2;

    explicit TintedCaretLineEdit(TextField *field)
        : QLineEdit(field)
        , m_field(field)
    {
    }

    // The caret's rectangle in the line edit.
    QRect caretRect() const
    {
        // cursorRect() reaches 5 points left of the caret's position.
        const QRect around = cursorRect();
        return QRect(around.left() + 5, around.top(), caretWidth, around.height());
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QLineEdit::paintEvent(event);
        // The tinted caret is painted only while the field edits and no text is selected.
        if (!m_field || !m_field->editing() || hasSelectedText())
            return;
        QPainter painter(this);
        painter.fillRect(caretRect(), m_field->tintColor());
    }

private:
    QPointer<TextField> m_field;
};

Qt::Alignment qtAlignment(TextAlignment alignment)
{
    switch (alignment) {
    case TextAlignment::Center:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case TextAlignment::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

} // namespace

TextField::TextField(const QRectF &frame)
    : Control(frame)
{
    m_edit = new TintedCaretLineEdit(this);
    // No frame, no focus rect and a transparent style sheet let the field's own drawRect border
    // show behind the text.
    m_edit->setFrame(false);
    m_edit->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_edit->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; padding: 0; }"));
    m_edit->setFont(Font::systemFont(17));
    // The validator is parented to the line edit and is destroyed with it.
    m_edit->setValidator(new DelegateValidator(this, m_edit));
    m_edit->installEventFilter(this);
    // textEdited fires only for user edits, so setText raises neither EditingChanged nor
    // textDidChange.
    connect(m_edit, &QLineEdit::textEdited, this, [this] {
        sendActionsForControlEvents(EditingChanged);
        emit textDidChange();
    });
    connect(m_edit, &QLineEdit::returnPressed, this, [this] {
        // With no delegate, Return always sends EditingDidEndOnExit; a delegate can refuse it.
        if (!m_delegate || m_delegate->textFieldShouldReturn(this))
            sendActionsForControlEvents(EditingDidEndOnExit);
    });
    applyLook();
    applyHints();
}

TextField::~TextField()
{
    // The line edit is a child destroyed after this body runs. Removing the filter keeps its
    // events in the meantime from reaching this object.
    m_edit->removeEventFilter(this);
}

QString TextField::text() const
{
    return m_edit->text();
}

void TextField::setText(const QString &text)
{
    m_edit->setText(text);
    // While editing the caret follows the text; otherwise the field shows where the text starts.
    m_edit->setCursorPosition(m_editing ? int(text.size()) : 0);
}

QString TextField::placeholder() const
{
    return m_edit->placeholderText();
}

void TextField::setPlaceholder(const QString &placeholder)
{
    m_edit->setPlaceholderText(placeholder);
}

void TextField::setPlaceholderColor(const QColor &color)
{
    m_placeholderColor = color;
    applyLook();
}

QFont TextField::font() const
{
    return m_edit->font();
}

void TextField::setFont(const QFont &font)
{
    m_edit->setFont(font);
    setNeedsLayout();
}

void TextField::setTextColor(const QColor &color)
{
    m_textColor = color;
    applyLook();
}

void TextField::setTextAlignment(TextAlignment alignment)
{
    m_alignment = alignment;
    m_edit->setAlignment(qtAlignment(alignment));
}

void TextField::setBorderStyle(TextBorderStyle style)
{
    m_borderStyle = style;
    setNeedsLayout();
    update();
}

void TextField::setClearButtonMode(TextFieldViewMode mode)
{
    m_clearButtonMode = mode;
    applyClearButton();
}

bool TextField::modeShows(TextFieldViewMode mode) const
{
    // Example: WhileEditing shows only while m_editing is true, UnlessEditing only while it is
    // false, and any other mode never shows.
    return mode == TextFieldViewMode::Always || (mode == TextFieldViewMode::WhileEditing && m_editing)
        || (mode == TextFieldViewMode::UnlessEditing && !m_editing);
}

void TextField::applyClearButton()
{
    m_edit->setClearButtonEnabled(modeShows(m_clearButtonMode));
    // The editing state changed: the left view may come or go with it.
    setNeedsLayout();
}

void TextField::setLeftView(View *view)
{
    if (view == m_leftView)
        return;
    // The field owns its left view and deletes the old one. The early return above keeps it from
    // deleting the view being set.
    delete m_leftView;
    m_leftView = view;
    if (m_leftView)
        addSubview(m_leftView);
    setNeedsLayout();
}

void TextField::setLeftViewMode(TextFieldViewMode mode)
{
    m_leftViewMode = mode;
    setNeedsLayout();
}

bool TextField::leftViewShown() const
{
    return m_leftView && modeShows(m_leftViewMode);
}

void TextField::setSecureTextEntry(bool secure)
{
    m_secure = secure;
    m_edit->setEchoMode(secure ? QLineEdit::Password : QLineEdit::Normal);
    applyHints();
}

void TextField::setKeyboardType(KeyboardType type)
{
    m_keyboardType = type;
    applyHints();
}

void TextField::setAutocorrectionType(TextAutocorrectionType type)
{
    m_correction = type;
    applyHints();
}

void TextField::setAutocapitalizationType(TextAutocapitalizationType type)
{
    m_capitalization = type;
    applyHints();
}

void TextField::setEnabled(bool enabled)
{
    Control::setEnabled(enabled);
    m_edit->setEnabled(enabled);
    // Disabling tries to end editing, which the delegate may still refuse.
    if (!enabled)
        resignFirstResponder();
}

void TextField::applyLook()
{
    QPalette palette = m_edit->palette();
    palette.setColor(QPalette::Text, m_textColor);
    palette.setColor(QPalette::PlaceholderText, m_placeholderColor);
    palette.setColor(QPalette::Highlight, tintColor());
    m_edit->setPalette(palette);
}

void TextField::tintColorDidChange()
{
    applyLook();
    m_edit->update();
}

QRect TextField::caretRect() const
{
    // The cast holds because the constructor always creates m_edit as a TintedCaretLineEdit.
    return static_cast<TintedCaretLineEdit *>(m_edit)->caretRect();
}

void TextField::applyHints()
{
    m_edit->setInputMethodHints(inputHints(m_keyboardType, m_correction, m_capitalization, m_secure));
}

bool TextField::becomeFirstResponder()
{
    if (isFirstResponder())
        return true;
    if (!canBecomeFirstResponder() || !window())
        return false;
    // The delegate is asked before the responder changes, so a refusal leaves nothing to undo.
    if (m_delegate && !m_delegate->textFieldShouldBeginEditing(this))
        return false;
    if (!View::becomeFirstResponder())
        return false;
    m_editing = true;
    applyClearButton();
    // Editing starts with the caret after the text (a click then places it where it lands).
    m_edit->setCursorPosition(int(m_edit->text().size()));
    m_edit->setFocus(Qt::OtherFocusReason);
    // The delegate callback may destroy the field; the guard then skips sending EditingDidBegin.
    QPointer<TextField> self(this);
    if (m_delegate)
        m_delegate->textFieldDidBeginEditing(this);
    if (self)
        sendActionsForControlEvents(EditingDidBegin);
    return true;
}

bool TextField::resignFirstResponder()
{
    if (!isFirstResponder())
        return true;
    // A refusal keeps the field editing and reports failure.
    if (m_delegate && !m_delegate->textFieldShouldEndEditing(this))
        return false;
    // m_editing is cleared after the responder change, so applyClearButton and the left view see
    // the field as no longer editing.
    View::resignFirstResponder();
    m_editing = false;
    applyClearButton();
    if (m_edit->hasFocus())
        m_edit->clearFocus();
    // A field not being edited shows the start of its text, however long.
    m_edit->setCursorPosition(0);
    QPointer<TextField> self(this);
    if (m_delegate)
        m_delegate->textFieldDidEndEditing(this);
    if (self)
        sendActionsForControlEvents(EditingDidEnd);
    return true;
}

bool TextField::eventFilter(QObject *watched, QEvent *event)
{
    // A click into the editor starts editing the phone's way (the delegate may refuse).
    if (watched == m_edit && isFocusByUser(event) && !isFirstResponder() && !becomeFirstResponder())
        m_edit->clearFocus();
    return Control::eventFilter(watched, event);
}

void TextField::layoutSubviews()
{
    const double inset = m_borderStyle == TextBorderStyle::None ? 0 : 7;
    // Example: a 200-wide RoundedRect field with a shown 20-wide left view gives area 7..193. The
    // left view sits at x = 7 and the line edit at x = 27, 166 wide.
    QRectF area = bounds().adjusted(inset, 0, -inset, 0).translated(-bounds().topLeft());
    if (m_leftView) {
        m_leftView->setHidden(!leftViewShown());
        const QSizeF size = m_leftView->frame().size();
        m_leftView->setFrame(QRectF(QPointF(area.left(), area.top() + (area.height() - size.height()) / 2), size));
        if (leftViewShown())
            area.setLeft(area.left() + size.width());
    }
    m_edit->setGeometry(area.toRect());
}

void TextField::drawRect(QPainter &painter, const QRectF &rect)
{
    switch (m_borderStyle) {
    case TextBorderStyle::None:
        return;
    case TextBorderStyle::Line:
        painter.setPen(QPen(Qt::black, 1));
        // The half-point inset puts one-point lines on pixel centres inside the bounds.
        painter.drawRect(rect.adjusted(0.5, 0.5, -0.5, -0.5));
        return;
    case TextBorderStyle::Bezel:
        painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
        painter.drawRect(rect.adjusted(0.5, 0.5, -0.5, -0.5));
        return;
    case TextBorderStyle::RoundedRect:
        // The rounded style fills white behind the transparent line edit, with a 5-point corner
        // radius.
        painter.setPen(QPen(QColor(0xCC, 0xCC, 0xCC), 0.5));
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
        return;
    }
}

} // namespace ui
