#include "AppFonts.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFileInfo>
#include <QList>
#include <QStringList>

#include <fontconfig/fontconfig.h>

namespace {

struct Substitute {
    const char *family;
    QStringList candidateFiles;
};

// An installed font as the system's font list has it: its file and its family.
struct InstalledFont {
    QString file;
    QString family;
};

// The installed fonts whose `property` (FC_FILE, FC_FAMILY) is `value`, first faces only
// when `firstFaceOnly`. Read from the system's font list; no font file is opened.
QList<InstalledFont> installedFonts(const char *property, const QByteArray &value, bool firstFaceOnly)
{
    FcPattern *pattern = FcPatternCreate();
    FcPatternAddString(pattern, property, reinterpret_cast<const FcChar8 *>(value.constData()));
    if (firstFaceOnly)
        FcPatternAddInteger(pattern, FC_INDEX, 0);
    FcObjectSet *objects = FcObjectSetBuild(FC_FILE, FC_FAMILY, nullptr);
    FcFontSet *fonts = FcFontList(nullptr, pattern, objects);
    QList<InstalledFont> found;
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcChar8 *file = nullptr;
        FcChar8 *family = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch
            && FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch)
            found.append({QFile::decodeName(reinterpret_cast<const char *>(file)),
                          QString::fromUtf8(reinterpret_cast<const char *>(family))});
    }
    if (fonts)
        FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return found;
}

// The family of the file's first face, or nothing when the file is not among the installed
// fonts. Naming an installed family costs nothing at launch; loading the file again would
// read and scan every glyph of it (megabytes for a CJK face).
QString installedFamily(const QString &file)
{
    const QList<InstalledFont> fonts = installedFonts(FC_FILE, QFile::encodeName(file), true);
    return fonts.isEmpty() ? QString() : fonts.first().family;
}

// Returns the family name of the first candidate file that is installed or loads.
QString loadFirst(const QStringList &files)
{
    for (const QString &file : files) {
        if (!QFileInfo::exists(file))
            continue;
        if (const QString family = installedFamily(file); !family.isEmpty())
            return family;
        const int id = QFontDatabase::addApplicationFont(file);
        if (id < 0)
            continue;
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (!families.isEmpty())
            return families.first();
    }
    return {};
}

bool registered = false;

} // namespace

namespace AppFonts {

bool registerApplicationFonts()
{
    if (registered)
        return true;
    const Substitute substitutes[] = {
        {textFamily,
         {QStringLiteral("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"),
          QStringLiteral("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"),
          QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")}},
        {numberFamily,
         {QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"),
          QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf")}},
        {arialFamily,
         {QStringLiteral("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"),
          QStringLiteral("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"),
          QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")}},
    };
    bool allFound = true;
    for (const Substitute &substitute : substitutes) {
        const QString loaded = loadFirst(substitute.candidateFiles);
        if (loaded.isEmpty()) {
            qWarning("AppFonts: no substitute font for %s", substitute.family);
            allFound = false;
            continue;
        }
        QFont::insertSubstitution(QString::fromLatin1(substitute.family), loaded);
    }
    registered = allFound;
    return allFound;
}

QString installedFamilyWithData(const QString &family, const QByteArray &data)
{
    for (const InstalledFont &font : installedFonts(FC_FAMILY, family.toUtf8(), false)) {
        QFile installed(font.file);
        if (installed.size() == data.size() && installed.open(QIODevice::ReadOnly) && installed.readAll() == data)
            return font.family;
    }
    return {};
}

bool isFamilyAvailable(const QString &family)
{
    if (QFontDatabase::families().contains(family, Qt::CaseInsensitive))
        return true;
    for (const QString &substitute : QFont::substitutes(family)) {
        if (QFontDatabase::families().contains(substitute, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace AppFonts
