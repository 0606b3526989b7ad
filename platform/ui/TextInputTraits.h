#pragma once

namespace ui {

// The phone's text input settings (same numbers). A desktop keyboard ignores most of them;
// the input fields keep them and pass what they can on as input hints.
enum class KeyboardType {
    Default = 0,
    ASCIICapable = 1,
    NumbersAndPunctuation = 2,
    URL = 3,
    NumberPad = 4,
    PhonePad = 5,
    NamePhonePad = 6,
    EmailAddress = 7,
    DecimalPad = 8,
    Twitter = 9, // short messages: at-sign and hash keys at hand
};

enum class ReturnKeyType { Default = 0, Go, Google, Join, Next, Route, Search, Send, Yahoo, Done, EmergencyCall };
enum class TextAutocapitalizationType { None = 0, Words, Sentences, AllCharacters };
enum class TextAutocorrectionType { Default = 0, No, Yes };

} // namespace ui

#include <QFocusEvent>
#include <QString>
#include <Qt>

#include <algorithm>

namespace ui {

// The input hints that stand for the settings on a desktop.
inline Qt::InputMethodHints inputHints(KeyboardType keyboard, TextAutocorrectionType correction,
                                       TextAutocapitalizationType capitalization, bool secure)
{
    Qt::InputMethodHints hints;
    switch (keyboard) {
    case KeyboardType::NumberPad:
        hints |= Qt::ImhDigitsOnly;
        break;
    case KeyboardType::DecimalPad:
        hints |= Qt::ImhFormattedNumbersOnly;
        break;
    case KeyboardType::NumbersAndPunctuation:
        hints |= Qt::ImhPreferNumbers;
        break;
    case KeyboardType::PhonePad:
    case KeyboardType::NamePhonePad:
        hints |= Qt::ImhDialableCharactersOnly;
        break;
    case KeyboardType::EmailAddress:
        hints |= Qt::ImhEmailCharactersOnly;
        break;
    case KeyboardType::URL:
        hints |= Qt::ImhUrlCharactersOnly;
        break;
    default:
        break;
    }
    if (correction == TextAutocorrectionType::No)
        hints |= Qt::ImhNoPredictiveText;
    if (capitalization == TextAutocapitalizationType::None)
        hints |= Qt::ImhNoAutoUppercase;
    if (secure)
        hints |= Qt::ImhHiddenText | Qt::ImhSensitiveData;
    return hints;
}

// True for the focus a user gives an input (a click, or the tab key): the input then asks
// to become the window's first responder.
inline bool isFocusByUser(const QEvent *event)
{
    if (event->type() != QEvent::FocusIn)
        return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent *>(event)->reason();
    return reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
}

// The edit that turns `before` into `after`: the changed range of `before` and its
// replacement.
struct TextChange
{
    int location = 0;
    int length = 0;
    QString replacement;

    static TextChange between(const QString &before, const QString &after)
    {
        int prefix = 0;
        const int shorter = int(std::min(before.size(), after.size()));
        while (prefix < shorter && before.at(prefix) == after.at(prefix))
            ++prefix;
        int suffix = 0;
        while (suffix < shorter - prefix
               && before.at(before.size() - 1 - suffix) == after.at(after.size() - 1 - suffix))
            ++suffix;
        return {prefix, int(before.size()) - prefix - suffix, after.mid(prefix, after.size() - prefix - suffix)};
    }
};

} // namespace ui
