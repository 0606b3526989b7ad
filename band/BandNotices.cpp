#include "BandNotices.h"

#include <QtGlobal>

namespace {
// Installed once at launch; kept across test resets on purpose, as the screens' seams are.
BandNotices::Shower &installedShower()
{
    static BandNotices::Shower shower;
    return shower;
}
} // namespace

namespace BandNotices {

void install(Shower shower)
{
    installedShower() = std::move(shower);
}

void show(const QString &text)
{
    if (installedShower())
        installedShower()(text);
    else
        qInfo("Band notice with no notice bar installed: %s", qPrintable(text));
}

} // namespace BandNotices
