/*
 * Builds resource paths inside "<name>.bundle" folders through Resources::path and loads pictures
 * from them. Empty names give an empty path, which in turn gives a null image.
 */
#include "BundleResource.h"

#include "platform/Resources.h"

namespace BundleResource {

QString bundleResourcePathWithBundleName(const QString &bundleName, const QString &resourceName)
{
    if (bundleName.isEmpty() || resourceName.isEmpty())
        return {};
    QString bundle = bundleName;
    if (!bundle.endsWith(QLatin1String(".bundle")))
        bundle += QLatin1String(".bundle");
    // "Icons" with "a.png" becomes "Icons.bundle/a.png" before the resource folder is prefixed.
    return Resources::path(bundle + QLatin1Char('/') + resourceName);
}

QImage imageWithBundleName(const QString &bundleName, const QString &imageName)
{
    const QString path = bundleResourcePathWithBundleName(bundleName, imageName);
    if (path.isEmpty())
        return {};
    return QImage(path);
}

} // namespace BundleResource
