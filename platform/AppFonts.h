#pragma once

#include <QString>

// The application's two fonts, "FZLTXHK--GBK1-0" for texts and "CMTattooDragon" for
// figures, are not shipped here. Freely licensed system fonts are registered under those
// family names instead (a CJK sans for texts, a bold display face for figures), and a
// metric-compatible face (Liberation Sans, else DejaVu Sans) under "Arial", which a few
// screens name.
namespace AppFonts {

inline constexpr const char *textFamily = "FZLTXHK--GBK1-0";
inline constexpr const char *numberFamily = "CMTattooDragon";
inline constexpr const char *arialFamily = "Arial";

// Maps the three family names to the substitute fonts: to the installed family of a
// substitute file, else to the family of the file loaded as an application font. Safe to
// call more than once; returns false when a substitute could not be found.
bool registerApplicationFonts();

// The family of an installed font file of `family` whose bytes are `data` (a bundled copy of
// a font the system may have too), or nothing. Naming it spares loading the copy.
QString installedFamilyWithData(const QString &family, const QByteArray &data);

// True when the family name resolves to an installed or registered font.
bool isFamilyAvailable(const QString &family);

} // namespace AppFonts
