#include "BOTextFieldCollection.h"

#include "platform/ui/TextField.h"

void BOTextFieldCollection::appendOneTextField(ui::TextField *field)
{
    if (field && !containObject(field))
        m_textFields.append(field);
}

void BOTextFieldCollection::appendTextFieldsWithArray(const QList<QObject *> &objects)
{
    for (QObject *object : objects)
        if (auto *field = qobject_cast<ui::TextField *>(object))
            appendOneTextField(field);
}

QList<ui::TextField *> BOTextFieldCollection::allTextFields() const
{
    QList<ui::TextField *> fields;
    for (const QPointer<ui::TextField> &field : m_textFields)
        if (field)
            fields << field.data();
    return fields;
}

void BOTextFieldCollection::setTextFields(const QList<ui::TextField *> &fields)
{
    m_textFields.clear();
    for (ui::TextField *field : fields)
        m_textFields.append(field);
}

ui::TextField *BOTextFieldCollection::firstResponderTextField() const
{
    for (ui::TextField *field : allTextFields())
        if (field->isFirstResponder())
            return field;
    return nullptr;
}

void BOTextFieldCollection::allTextFieldsResignFirstResponder()
{
    if (ui::TextField *field = firstResponderTextField())
        field->resignFirstResponder();
}

void BOTextFieldCollection::textFieldBecomeFirstResponder(ui::TextField *field)
{
    ui::TextField *current = firstResponderTextField();
    if (current && current == field)
        return;
    if (current)
        current->resignFirstResponder();
    if (field)
        field->becomeFirstResponder();
}

void BOTextFieldCollection::nextTextFieldBecomeFirstResponder(ui::TextField *field)
{
    const qsizetype index = indexOfObject(field);
    if (index == notFound)
        return;
    if (ui::TextField *next = objectInTextFieldsAtIndex(index + 1))
        next->becomeFirstResponder();
}

void BOTextFieldCollection::allTextFieldsTextClear()
{
    for (ui::TextField *field : allTextFields())
        field->setText(QString());
}

qsizetype BOTextFieldCollection::indexOfObject(const ui::TextField *field) const
{
    return field ? allTextFields().indexOf(const_cast<ui::TextField *>(field)) : notFound;
}

ui::TextField *BOTextFieldCollection::objectInTextFieldsAtIndex(qsizetype index) const
{
    const QList<ui::TextField *> fields = allTextFields();
    return index >= 0 && index < fields.size() ? fields.at(index) : nullptr;
}

bool BOTextFieldCollection::containObject(const ui::TextField *field) const
{
    return indexOfObject(field) != notFound;
}

bool BOTextFieldCollection::isEmpty() const
{
    return allTextFields().isEmpty();
}
