#pragma once

#include "platform/ui/TextView.h"

namespace ui {
class Label;
}

// A text view that shows a grey placeholder while its text is empty.
class QZVPlaceHolderTextView : public ui::TextView
{
    Q_OBJECT
public:
    // With a frame: the system font at 16 points. Without: no font set.
    explicit QZVPlaceHolderTextView(const QRectF &frame);
    QZVPlaceHolderTextView();

    QString placeHolder() const { return m_placeHolder; }
    // An empty text becomes a single space.
    void setPlaceHolder(const QString &placeHolder);
    QColor placeHolderColor() const { return m_placeHolderColor; }
    void setPlaceHolderColor(const QColor &color);
    // Made on first use and placed once, at the caret of the start of the selection.
    ui::Label *placeHolderLabel();
    void setFont(const QFont &font) override;

    void textViewTextDidChange();

protected:
    void layoutSubviews() override;

private:
    void observeOwnTextChanges();

    QString m_placeHolder;
    QColor m_placeHolderColor;
    ui::Label *m_placeHolderLabel = nullptr;
};
