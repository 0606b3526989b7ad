/*
 * Puts a QPlainTextEdit inside a View, inset from the bounds, and routes the user's edits through
 * the delegate. setText writes the editor with m_settingText raised so contentsChanged ignores the
 * write, and records m_lastText; contentsChanged diffs the editor's text against m_lastText with
 * TextChange::between, asks the delegate, and either restores the old text or commits and
 * announces the new one. becomeFirstResponder, resignFirstResponder and the event filter keep
 * first-responder status and the editor's Qt focus in step. Caret queries map the editor's
 * viewport rectangles into the view's bounds coordinates.
 */
#include "TextView.h"

#include "platform/ui/Font.h"
#include "platform/ui/TextViewDelegate.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QTextBlock>
#include <QTextDocument>

namespace ui {

namespace {
constexpr double verticalInset = 8;
constexpr double horizontalInset = 5;
} // namespace

TextView::TextView(const QRectF &frame)
    : View(frame)
    , m_font(Font::systemFont(12))
{
    m_edit = new QPlainTextEdit(this);
    m_edit->setFrameShape(QFrame::NoFrame);
    // Transparent, so the view's own background shows behind the text.
    m_edit->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; border: none; }"));
    m_edit->viewport()->setAutoFillBackground(false);
    m_edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With no document margin the insets alone place the text.
    m_edit->document()->setDocumentMargin(0);
    // The filter sees the editor's focus events, so a click can start editing.
    m_edit->installEventFilter(this);
    // setText also raises textChanged; contentsChanged tells the two apart.
    connect(m_edit, &QPlainTextEdit::textChanged, this, &TextView::contentsChanged);
    setBackgroundColor(Qt::white);
    applyLook();
    layoutSubviews(); // the editor is in place from the start, so its caret is too
}

TextView::~TextView()
{
    // The editor is deleted later with the view's children; removing the filter first keeps its
    // last events away from a view already part-destroyed.
    m_edit->removeEventFilter(this);
}

QString TextView::text() const
{
    return m_edit->toPlainText();
}

void TextView::setText(const QString &text)
{
    // The raised flag keeps the delegate and textDidChange out of a programmatic change, and
    // m_lastText becomes the base for the next diff.
    m_settingText = true;
    m_edit->setPlainText(text);
    m_lastText = text;
    m_settingText = false;
    setNeedsLayout();
}

void TextView::setFont(const QFont &font)
{
    m_font = font;
    // Records that a font was set, rather than the default system font of size 12.
    m_hasFont = true;
    applyLook();
}

void TextView::setTextColor(const QColor &color)
{
    m_textColor = color;
    applyLook();
}

void TextView::setTextAlignment(TextAlignment alignment)
{
    m_alignment = alignment;
    applyLook();
}

void TextView::setEditable(bool editable)
{
    m_editable = editable;
    m_edit->setReadOnly(!editable);
}

void TextView::setKeyboardType(KeyboardType type)
{
    m_keyboardType = type;
    // Only the keyboard type varies here; correction, capitalisation and secure entry stay at
    // fixed values.
    m_edit->setInputMethodHints(
        inputHints(type, TextAutocorrectionType::Default, TextAutocapitalizationType::Sentences, false));
}

void TextView::applyLook()
{
    m_edit->setFont(m_font);
    QPalette palette = m_edit->palette();
    palette.setColor(QPalette::Text, m_textColor);
    // The selection highlight follows the view's tint colour.
    palette.setColor(QPalette::Highlight, tintColor());
    m_edit->setPalette(palette);
    QTextOption option = m_edit->document()->defaultTextOption();
    option.setAlignment(m_alignment == TextAlignment::Center  ? Qt::AlignHCenter
                        : m_alignment == TextAlignment::Right ? Qt::AlignRight
                                                              : Qt::AlignLeft);
    m_edit->document()->setDefaultTextOption(option);
}

void TextView::contentsChanged()
{
    if (m_settingText)
        return;
    const QString now = m_edit->toPlainText();
    // A textChanged that leaves the plain text as it was is ignored.
    if (now == m_lastText)
        return;
    if (m_delegate) {
        const TextChange change = TextChange::between(m_lastText, now);
        if (!m_delegate->textViewShouldChangeText(this, change.location, change.length, change.replacement)) {
            // Refused: put the text back as it was, caret where the edit began.
            m_settingText = true;
            m_edit->setPlainText(m_lastText);
            QTextCursor cursor = m_edit->textCursor();
            // From "hello", deleting "ll" gives location 2, length 2; after refusal the caret goes
            // to 4, clamped to the restored text's length.
            cursor.setPosition(std::min(change.location + change.length, int(m_lastText.size())));
            m_edit->setTextCursor(cursor);
            m_settingText = false;
            return;
        }
    }
    m_lastText = now;
    setNeedsLayout();
    // The delegate may delete the view in textViewDidChange; the guard then skips the signal.
    QPointer<TextView> self(this);
    if (m_delegate)
        m_delegate->textViewDidChange(this);
    if (self)
        emit textDidChange();
}

QRectF TextView::toBounds(const QRect &viewportRect) const
{
    // Viewport point mapped into the widget, then shifted by presentationBounds' origin into
    // bounds coordinates.
    const QPoint inWidget = m_edit->viewport()->mapTo(const_cast<TextView *>(this), viewportRect.topLeft());
    return QRectF(QPointF(inWidget) + presentationBounds().topLeft(), QSizeF(viewportRect.size()));
}

QRectF TextView::caretRectForEndOfSelection() const
{
    QTextCursor cursor = m_edit->textCursor();
    cursor.setPosition(cursor.selectionEnd());
    return toBounds(m_edit->cursorRect(cursor));
}

QRectF TextView::caretRectForPosition(int position) const
{
    QTextCursor cursor(m_edit->document());
    // Out-of-range positions clamp: -3 gives 0, and 99 in a 5-character text gives 5.
    cursor.setPosition(std::clamp(position, 0, int(m_edit->toPlainText().size())));
    return toBounds(m_edit->cursorRect(cursor));
}

void TextView::setSelectedRange(int location, int length)
{
    QTextCursor cursor = m_edit->textCursor();
    const int size = int(m_edit->toPlainText().size());
    cursor.setPosition(std::clamp(location, 0, size));
    // Anchor at location, caret at its end: in 5 characters, location 3 with length 10 selects 3
    // to 5.
    cursor.setPosition(std::clamp(location + length, 0, size), QTextCursor::KeepAnchor);
    m_edit->setTextCursor(cursor);
}

bool TextView::becomeFirstResponder()
{
    // Already responding: true, with no second delegate question.
    if (isFirstResponder())
        return true;
    if (!window())
        return false;
    if (m_delegate && !m_delegate->textViewShouldBeginEditing(this))
        return false;
    if (!View::becomeFirstResponder())
        return false;
    // Qt focus follows only once the view has accepted, and its reason is not a user's, so the
    // event filter does not ask again.
    m_edit->setFocus(Qt::OtherFocusReason);
    if (m_delegate)
        m_delegate->textViewDidBeginEditing(this);
    return true;
}

bool TextView::resignFirstResponder()
{
    if (!isFirstResponder())
        return true;
    if (m_delegate && !m_delegate->textViewShouldEndEditing(this))
        return false;
    // Its result is not checked; the delegate has already agreed to end.
    View::resignFirstResponder();
    if (m_edit->hasFocus())
        m_edit->clearFocus();
    if (m_delegate)
        m_delegate->textViewDidEndEditing(this);
    return true;
}

bool TextView::eventFilter(QObject *watched, QEvent *event)
{
    // A click into the editor starts editing the phone's way (the delegate may refuse).
    if (watched == m_edit && isFocusByUser(event) && !isFirstResponder() && !becomeFirstResponder())
        m_edit->clearFocus();
    // Every event, handled or not, still goes on to View's filter.
    return View::eventFilter(watched, event);
}

void TextView::layoutSubviews()
{
    // Bounds 200 by 100 give an editor at (5, 8), 190 by 84.
    const QRectF area = QRectF(QPointF(0, 0), bounds().size())
                            .adjusted(horizontalInset, verticalInset, -horizontalInset, -verticalInset);
    m_edit->setGeometry(area.toRect());
}

} // namespace ui
