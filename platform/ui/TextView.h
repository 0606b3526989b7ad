#pragma once

#include "platform/ui/TextBox.h"
#include "platform/ui/TextInputTraits.h"
#include "platform/ui/View.h"

class QPlainTextEdit;

namespace ui {

class TextViewDelegate;

// The phone's multi-line text view over a plain text editor, with the phone's insets (8
// points above and below the text, 5 at the sides). It edits while it is the window's first
// responder; every change by the user goes past the delegate first and then is announced
// with textDidChange (the phone's text-did-change notice).
class TextView : public View
{
    Q_OBJECT
public:
    explicit TextView(const QRectF &frame = QRectF());
    ~TextView() override;

    QString text() const;
    void setText(const QString &text);
    QFont font() const { return m_font; }
    virtual void setFont(const QFont &font);
    bool hasFont() const { return m_hasFont; }
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor &color);
    TextAlignment textAlignment() const { return m_alignment; }
    void setTextAlignment(TextAlignment alignment);
    bool editable() const { return m_editable; }
    void setEditable(bool editable);
    KeyboardType keyboardType() const { return m_keyboardType; }
    void setKeyboardType(KeyboardType type);
    ReturnKeyType returnKeyType() const { return m_returnKeyType; }
    void setReturnKeyType(ReturnKeyType type) { m_returnKeyType = type; }
    TextViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(TextViewDelegate *delegate) { m_delegate = delegate; }

    // The caret at the end of the selection (or at a text position), in bounds coordinates.
    QRectF caretRectForEndOfSelection() const;
    QRectF caretRectForPosition(int position) const;
    void setSelectedRange(int location, int length);

    bool canBecomeFirstResponder() const override { return true; }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;

    QPlainTextEdit *textEdit() const { return m_edit; }

signals:
    void textDidChange();

protected:
    void layoutSubviews() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyLook();
    void contentsChanged();
    QRectF toBounds(const QRect &viewportRect) const;

    QPlainTextEdit *m_edit = nullptr;
    TextViewDelegate *m_delegate = nullptr;
    QFont m_font;
    bool m_hasFont = false;
    QColor m_textColor = Qt::black;
    TextAlignment m_alignment = TextAlignment::Left;
    bool m_editable = true;
    KeyboardType m_keyboardType = KeyboardType::Default;
    ReturnKeyType m_returnKeyType = ReturnKeyType::Default;
    QString m_lastText;
    bool m_settingText = false;
};

} // namespace ui
