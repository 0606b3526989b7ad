#pragma once

#include <QString>

// Recognising picture files by their name.
namespace ResourcePath {

// True when the lower-cased extension is png, jpg, jpe, jpeg, gif or bmp.
bool isNormalImageFilePath(const QString &path);

} // namespace ResourcePath
