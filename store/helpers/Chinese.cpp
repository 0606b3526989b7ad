/*
 * Counts CJK ideographs and turns Han text into pinyin through ICU transliterators. Each thread
 * caches one transliterator per rule text, and the white space that transliteration leaves between
 * syllables is then removed.
 */
#include "Chinese.h"

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <map>
#include <memory>
#include <string>

namespace {

// ICU transliterators are costly to build and not safe to share between threads, so each
// thread keeps its own.
QString transliterate(const QString &text, const char *rules)
{
    // The key is the rule text, so the two rule strings used here give at most two transliterators
    // per thread.
    thread_local std::map<std::string, std::unique_ptr<icu::Transliterator>> cache;
    auto &slot = cache[rules];
    if (!slot) {
        UErrorCode status = U_ZERO_ERROR;
        slot.reset(icu::Transliterator::createInstance(icu::UnicodeString::fromUTF8(rules), UTRANS_FORWARD, status));
        if (U_FAILURE(status) || !slot) {
            qWarning("Chinese: transliterator \"%s\" unavailable: %s", rules, u_errorName(status));
            // The slot is left empty, so a later call tries to build it again. Until it succeeds
            // the text is returned unchanged, though white space is still stripped.
            slot.reset();
            return text;
        }
    }
    // QString and icu::UnicodeString both hold UTF-16, so the text is copied unit for unit with no
    // re-encoding.
    icu::UnicodeString converted(reinterpret_cast<const char16_t *>(text.utf16()), int32_t(text.size()));
    slot->transliterate(converted);
    return QString(reinterpret_cast<const QChar *>(converted.getBuffer()), converted.length());
}

QString withoutWhiteSpace(QString text)
{
    text.removeIf([](QChar c) { return c.isSpace(); });
    return text;
}

} // namespace

namespace Chinese {

bool isCJKIdeograph(QChar character)
{
    // The test is on single UTF-16 units, so characters outside the Basic Multilingual Plane,
    // which are stored as surrogate pairs, are never counted.
    return character.unicode() >= 0x4E00 && character.unicode() <= 0x9FA5;
}

quint64 comprisedChineseCharactersCount(const QString &text)
{
    quint64 count = 0;
    for (const QChar character : text) {
        if (isCJKIdeograph(character))
            ++count;
    }
    return count;
}

QString pyString(const QString &text)
{
    return withoutWhiteSpace(transliterate(text, "Han-Latin"));
}

QString pyPhoneticString(const QString &text)
{
    // NFD splits each tone-marked vowel into a letter and a combining mark, the marks are removed,
    // and NFC joins what remains.
    return withoutWhiteSpace(transliterate(text, "Han-Latin; NFD; [:Nonspacing Mark:] Remove; NFC"));
}

} // namespace Chinese
