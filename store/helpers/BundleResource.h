#pragma once

#include <QImage>
#include <QString>

// Resources kept in sub-bundles ("<name>.bundle" folders) of the application package.
namespace BundleResource {

// The package's resource folder, then "<bundleName>.bundle" (".bundle" added when
// missing), then the resource name. Empty when either name is empty.
QString bundleResourcePathWithBundleName(const QString &bundleName, const QString &resourceName);

// The picture at that path; a null image when the path is empty or nothing is there.
QImage imageWithBundleName(const QString &bundleName, const QString &imageName);

} // namespace BundleResource
