#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/TextInputTraits.h"

#include <QRect>

class QLineEdit;

namespace ui {

class TextFieldDelegate;

enum class TextBorderStyle { None = 0, Line = 1, Bezel = 2, RoundedRect = 3 };
enum class TextFieldViewMode { Never = 0, WhileEditing = 1, UnlessEditing = 2, Always = 3 };

// The phone's one-line text field over a line edit. It edits while it is the window's first
// responder (a click in it, or becomeFirstResponder); typing sends EditingChanged, the return
// key EditingDidEndOnExit (when the delegate agrees), and the delegate may refuse any change.
class TextField : public Control
{
    Q_OBJECT
public:
    explicit TextField(const QRectF &frame = QRectF());
    ~TextField() override;

    QString text() const;
    void setText(const QString &text);
    QString placeholder() const;
    void setPlaceholder(const QString &placeholder);
    QColor placeholderColor() const { return m_placeholderColor; }
    void setPlaceholderColor(const QColor &color);
    QFont font() const;
    void setFont(const QFont &font);
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor &color);
    TextAlignment textAlignment() const { return m_alignment; }
    void setTextAlignment(TextAlignment alignment);
    TextBorderStyle borderStyle() const { return m_borderStyle; }
    void setBorderStyle(TextBorderStyle style);
    TextFieldViewMode clearButtonMode() const { return m_clearButtonMode; }
    void setClearButtonMode(TextFieldViewMode mode);
    bool secureTextEntry() const { return m_secure; }
    void setSecureTextEntry(bool secure);
    KeyboardType keyboardType() const { return m_keyboardType; }
    void setKeyboardType(KeyboardType type);
    ReturnKeyType returnKeyType() const { return m_returnKeyType; }
    void setReturnKeyType(ReturnKeyType type) { m_returnKeyType = type; }
    TextAutocorrectionType autocorrectionType() const { return m_correction; }
    void setAutocorrectionType(TextAutocorrectionType type);
    TextAutocapitalizationType autocapitalizationType() const { return m_capitalization; }
    void setAutocapitalizationType(TextAutocapitalizationType type);
    TextFieldDelegate *delegate() const { return m_delegate; }
    void setDelegate(TextFieldDelegate *delegate) { m_delegate = delegate; }
    bool editing() const { return m_editing; }
    void setEnabled(bool enabled) override;

    bool canBecomeFirstResponder() const override { return enabled(); }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;

    // The line edit inside, for typing into it (tests and the desktop keyboard).
    QLineEdit *lineEdit() const { return m_edit; }
    // Where the caret is drawn (in the view's tint colour) in the line edit's coordinates.
    QRect caretRect() const;

signals:
    void textDidChange();

protected:
    void layoutSubviews() override;
    void tintColorDidChange() override;
    void drawRect(QPainter &painter, const QRectF &rect) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyLook();
    void applyHints();
    // The line edit's clear button, shown as the mode says for the editing state.
    void applyClearButton();

    QLineEdit *m_edit = nullptr;
    TextFieldDelegate *m_delegate = nullptr;
    QColor m_textColor = Qt::black;
    QColor m_placeholderColor = QColor(0xC7, 0xC7, 0xCD);
    TextAlignment m_alignment = TextAlignment::Left;
    TextBorderStyle m_borderStyle = TextBorderStyle::None;
    TextFieldViewMode m_clearButtonMode = TextFieldViewMode::Never;
    bool m_secure = false;
    KeyboardType m_keyboardType = KeyboardType::Default;
    ReturnKeyType m_returnKeyType = ReturnKeyType::Default;
    TextAutocorrectionType m_correction = TextAutocorrectionType::Default;
    TextAutocapitalizationType m_capitalization = TextAutocapitalizationType::Sentences;
    bool m_editing = false;
};

} // namespace ui
