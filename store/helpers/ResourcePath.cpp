#include "ResourcePath.h"

#include "BOAssistor.h"

#include <QFileInfo>

namespace ResourcePath {

bool isNormalImageFilePath(const QString &path)
{
    // The picture types of BOAssistor::isImageFilePath, and bitmaps.
    const QString extension = QFileInfo(path).suffix().toLower();
    return !extension.isEmpty() && (BOAssistor::isImageFilePath(path) || extension == QLatin1String("bmp"));
}

} // namespace ResourcePath
