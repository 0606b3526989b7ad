/*
 * Registers the compiled resource bundle exactly once, even if several threads call first at the
 * same time, before any ":/" path is handed out.
 */
#include "Resources.h"

#include <QtCore/qresource.h>

#include <mutex>

// Outside any namespace, as Q_INIT_RESOURCE requires.
static void initializeApplicationResources()
{
    Q_INIT_RESOURCE(resources);
}

namespace Resources {

void ensureLoaded()
{
    static std::once_flag once;
    std::call_once(once, initializeApplicationResources);
}

QString path(const QString &relativePath)
{
    ensureLoaded();
    return QStringLiteral(":/") + relativePath;
}

} // namespace Resources
