#pragma once

#include <QString>

namespace ui {

class TextField;

// What a text field asks and tells its delegate; every method is optional.
class TextFieldDelegate
{
public:
    virtual ~TextFieldDelegate() = default;
    virtual bool textFieldShouldBeginEditing(TextField *field) { (void)field; return true; }
    virtual void textFieldDidBeginEditing(TextField *field) { (void)field; }
    virtual bool textFieldShouldEndEditing(TextField *field) { (void)field; return true; }
    virtual void textFieldDidEndEditing(TextField *field) { (void)field; }
    // The characters from `location` (`length` of them) are about to become `replacement`.
    virtual bool textFieldShouldChangeCharacters(TextField *field, int location, int length, const QString &replacement)
    {
        (void)field;
        (void)location;
        (void)length;
        (void)replacement;
        return true;
    }
    virtual bool textFieldShouldReturn(TextField *field) { (void)field; return true; }
};

} // namespace ui
