#pragma once

#include <QString>

// Chinese characters in texts. The ideographs counted here are U+4E00 to U+9FA5.
namespace Chinese {

bool isCJKIdeograph(QChar character);

// The number of ideographs in the text.
quint64 comprisedChineseCharactersCount(const QString &text);

// The text in Hanyu Pinyin with tone marks, all white space and line breaks removed, so
// the syllables run together ("中国" gives "zhōngguó").
QString pyString(const QString &text);

// The same without tone marks or other diacritics ("zhongguo").
QString pyPhoneticString(const QString &text);

} // namespace Chinese
