/*
 * Wraps a BOTextInputViewCollection and casts its ui::View results back to ui::TextField; the
 * wrapped collection does the filtering, ordering and keyboard handling.
 */
#include "BOTextFieldCollection.h"

#include "platform/ui/TextField.h"

void BOTextFieldCollection::appendOneTextField(ui::TextField *field)
{
    m_fields.appendOneTextInputView(field);
}

void BOTextFieldCollection::appendTextFieldsWithArray(const QList<QObject *> &objects)
{
    // A non-field object, such as a text view, casts to nullptr, which the wrapped collection
    // rejects, as it does duplicates.
    for (QObject *object : objects)
        appendOneTextField(qobject_cast<ui::TextField *>(object));
}

QList<ui::TextField *> BOTextFieldCollection::allTextFields() const
{
    QList<ui::TextField *> fields;
    for (ui::View *view : m_fields.allTextInputViews())
        fields << static_cast<ui::TextField *>(view);
    return fields;
}

void BOTextFieldCollection::setTextFields(const QList<ui::TextField *> &fields)
{
    // Unlike appending, this replaces the list exactly as given, with no check for nullptr or
    // duplicates.
    m_fields.setTextInputViews(QList<ui::View *>(fields.begin(), fields.end()));
}

ui::TextField *BOTextFieldCollection::firstResponderTextField() const
{
    return static_cast<ui::TextField *>(m_fields.firstResponderTextInputView());
}

void BOTextFieldCollection::allTextFieldsResignFirstResponder()
{
    m_fields.allTextInputViewsResignFirstResponder();
}

void BOTextFieldCollection::textFieldBecomeFirstResponder(ui::TextField *field)
{
    m_fields.textInputViewBecomeFirstResponder(field);
}

void BOTextFieldCollection::nextTextFieldBecomeFirstResponder(ui::TextField *field)
{
    // The wrapped collection's next would take the keyboard away after the last input; here, with
    // fields [A, B], calling on B looks up index 2, gets nullptr, and B keeps the keyboard.
    const qsizetype index = indexOfObject(field);
    if (index == notFound)
        return;
    if (ui::TextField *next = objectInTextFieldsAtIndex(index + 1))
        next->becomeFirstResponder();
}

void BOTextFieldCollection::allTextFieldsTextClear()
{
    m_fields.allTextInputViewsTextClear();
}

qsizetype BOTextFieldCollection::indexOfObject(const ui::TextField *field) const
{
    return m_fields.indexOfObject(field);
}

ui::TextField *BOTextFieldCollection::objectInTextFieldsAtIndex(qsizetype index) const
{
    return static_cast<ui::TextField *>(m_fields.objectInTextInputViewsAtIndex(index));
}

bool BOTextFieldCollection::containObject(const ui::TextField *field) const
{
    return m_fields.containObject(field);
}

bool BOTextFieldCollection::isEmpty() const
{
    return m_fields.isEmpty();
}
