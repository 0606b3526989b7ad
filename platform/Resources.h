#pragma once

#include <QString>

// The application package's resources (images, localisation tables, sounds, data files),
// compiled into the program and read through ":/" paths.
namespace Resources {

// Registers the compiled resources; called before the first resource is read.
void ensureLoaded();

// ":/" + relative path, after making sure the resources are registered.
QString path(const QString &relativePath);

} // namespace Resources
