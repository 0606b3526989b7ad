#pragma once

#include <QList>
#include <QPointer>

namespace ui {
class TextField;
}

// The text fields of a form in the order of their turns. The same service as the text
// input collection, for text fields only: after the last field the keyboard stays where it
// is.
class BOTextFieldCollection
{
public:
    static constexpr qsizetype notFound = -1;

    // Lists the field unless it is listed already.
    void appendOneTextField(ui::TextField *field);
    // Lists the text fields among the views given.
    void appendTextFieldsWithArray(const QList<QObject *> &objects);
    QList<ui::TextField *> allTextFields() const;
    ui::TextField *firstResponderTextField() const;
    void allTextFieldsResignFirstResponder();
    void textFieldBecomeFirstResponder(ui::TextField *field);
    // Gives the keyboard straight to the field after a listed one; after the last, nothing.
    void nextTextFieldBecomeFirstResponder(ui::TextField *field);
    void allTextFieldsTextClear();
    qsizetype indexOfObject(const ui::TextField *field) const;
    ui::TextField *objectInTextFieldsAtIndex(qsizetype index) const;
    bool containObject(const ui::TextField *field) const;
    bool isEmpty() const;

    QList<ui::TextField *> textFields() const { return allTextFields(); }
    void setTextFields(const QList<ui::TextField *> &fields);

private:
    QList<QPointer<ui::TextField>> m_textFields;
};
