#pragma once

#include "shell/base/BOTextInputViewCollection.h"

#include <QList>

class QObject;
namespace ui {
class TextField;
}

// The text fields of a form in the order of their turns: the text input collection for
// text fields only, except that after the last field the keyboard stays where it is.
class BOTextFieldCollection
{
public:
    static constexpr qsizetype notFound = BOTextInputViewCollection::notFound;

    // Lists the field unless it is listed already.
    void appendOneTextField(ui::TextField *field);
    // Lists the text fields among the objects given.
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
    BOTextInputViewCollection m_fields;
};
