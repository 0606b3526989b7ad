#pragma once

#include <QString>

namespace ui {

class TextView;

// What a text view asks and tells its delegate; every method is optional.
class TextViewDelegate
{
public:
    virtual ~TextViewDelegate() = default;
    virtual bool textViewShouldBeginEditing(TextView *view) { (void)view; return true; }
    virtual void textViewDidBeginEditing(TextView *view) { (void)view; }
    virtual bool textViewShouldEndEditing(TextView *view) { (void)view; return true; }
    virtual void textViewDidEndEditing(TextView *view) { (void)view; }
    // The characters from `location` (`length` of them) are about to become `text`.
    virtual bool textViewShouldChangeText(TextView *view, int location, int length, const QString &text)
    {
        (void)view;
        (void)location;
        (void)length;
        (void)text;
        return true;
    }
    virtual void textViewDidChange(TextView *view) { (void)view; }
};

} // namespace ui
