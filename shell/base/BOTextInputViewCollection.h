#pragma once

#include <QList>
#include <QPointer>

namespace ui {
class View;
}

// The text inputs of a form screen (text fields and text views) in the order of their
// turns: which one has the keyboard, passing it on, clearing them all.
class BOTextInputViewCollection
{
public:
    static constexpr qsizetype notFound = -1;

    // Lists the view unless it is listed already or is not a text field or text view.
    void appendOneTextInputView(ui::View *view);
    void appendTextInputViewsWithArray(const QList<ui::View *> &views);
    QList<ui::View *> allTextInputViews() const;
    // The first listed input that has the keyboard, or nullptr.
    ui::View *firstResponderTextInputView() const;
    void allTextInputViewsResignFirstResponder();
    // Gives the keyboard to the view (nullptr: takes it away), unless it has it already.
    void textInputViewBecomeFirstResponder(ui::View *view);
    // Gives the keyboard to the input after a listed one; after the last, editing ends.
    void nextTextInputViewBecomeFirstResponder(ui::View *view);
    void allTextInputViewsTextClear();
    qsizetype indexOfObject(const ui::View *view) const;
    ui::View *objectInTextInputViewsAtIndex(qsizetype index) const;
    bool containObject(const ui::View *view) const;
    bool isEmpty() const;
    // The bottom of the input's text in its own coordinates: under the caret at the end of
    // the selection for a text view, the bottom of the bounds otherwise; 0 for nullptr.
    static double textInputViewBottomLine(ui::View *view);

    QList<ui::View *> textInputViews() const { return allTextInputViews(); }
    void setTextInputViews(const QList<ui::View *> &views);

private:
    QList<QPointer<ui::View>> m_textInputViews;
};
