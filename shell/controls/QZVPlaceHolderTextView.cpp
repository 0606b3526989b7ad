/*
 * Puts a label inside the text view for the placeholder and hides it whenever the text is not
 * empty, checked on each textDidChange and on each layout pass. Every setter, and the font setter,
 * reaches the label through placeHolderLabel(), so any of them makes it on first use.
 */
#include "QZVPlaceHolderTextView.h"

#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

#include <QPlainTextEdit>

namespace {
const QColor lightGray(0xAA, 0xAA, 0xAA);
} // namespace

QZVPlaceHolderTextView::QZVPlaceHolderTextView(const QRectF &frame)
    : ui::TextView(frame)
{
    observeOwnTextChanges();
    // The overridden setFont already makes the label here, so a view built with a frame has its
    // label from the start.
    setFont(ui::Font::systemFont(16));
}

QZVPlaceHolderTextView::QZVPlaceHolderTextView()
{
    observeOwnTextChanges();
}

void QZVPlaceHolderTextView::observeOwnTextChanges()
{
    // The observation ends with the view itself.
    connect(this, &ui::TextView::textDidChange, this, &QZVPlaceHolderTextView::textViewTextDidChange);
}

ui::Label *QZVPlaceHolderTextView::placeHolderLabel()
{
    if (!m_placeHolderLabel) {
        auto *label = new ui::Label;
        label->setBackgroundColor(QColor());
        label->setTextColor(lightGray);
        // A single space gives sizeToFit one line of height before any placeholder is set.
        label->setText(QStringLiteral(" "));
        // Without a font of its own, the view's label falls back to the system font at 16 points.
        label->setFont(hasFont() ? font() : ui::Font::systemFont(16));
        label->sizeToFit();
        addSubview(label);
        m_placeHolderLabel = label;
        const QRectF caret = caretRectForPosition(textEdit()->textCursor().selectionStart());
        label->setFrame(QRectF(caret.topLeft(), label->frame().size()));
        // The label is centred vertically on the caret and moved down to 0 if that puts its top
        // above the view: e.g. caret y 8, height 20 and a 19-point label give a centre of 18 and a
        // top of 8.5.
        label->setCenter(QPointF(label->center().x(), caret.y() + caret.height() * 0.5));
        if (label->frame().top() < 0)
            label->setFrame(QRectF(label->frame().x(), 0, label->frame().width(), label->frame().height()));
    }
    return m_placeHolderLabel;
}

void QZVPlaceHolderTextView::setPlaceHolder(const QString &placeHolder)
{
    // The empty text is mapped before the comparison, so repeated empty texts change nothing after
    // the first.
    const QString text = placeHolder.isEmpty() ? QStringLiteral(" ") : placeHolder;
    if (text == m_placeHolder)
        return;
    m_placeHolder = text;
    placeHolderLabel()->setText(text);
    placeHolderLabel()->sizeToFit();
}

void QZVPlaceHolderTextView::setPlaceHolderColor(const QColor &color)
{
    if (color == m_placeHolderColor)
        return;
    m_placeHolderColor = color;
    placeHolderLabel()->setTextColor(color);
}

void QZVPlaceHolderTextView::setFont(const QFont &font)
{
    ui::TextView::setFont(font);
    // The label is resized to the new font but keeps its place.
    placeHolderLabel()->setFont(font);
    placeHolderLabel()->sizeToFit();
}

void QZVPlaceHolderTextView::textViewTextDidChange()
{
    placeHolderLabel()->setHidden(!text().isEmpty());
}

void QZVPlaceHolderTextView::layoutSubviews()
{
    ui::TextView::layoutSubviews();
    // Checked again at each layout as well, so the label's visibility follows the text even when
    // no change signal came.
    placeHolderLabel()->setHidden(!text().isEmpty());
}
