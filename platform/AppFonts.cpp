#include "AppFonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFileInfo>
#include <QStringList>

namespace {

struct Substitute {
    const char *family;
    QStringList candidateFiles;
};

// Returns the family name of the first candidate file that loads.
QString loadFirst(const QStringList &files)
{
    for (const QString &file : files) {
        if (!QFileInfo::exists(file))
            continue;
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
