#pragma once

#include <QString>

namespace ui {

// Where the image picker takes its pictures from (the phone's numbers).
enum class ImagePickerControllerSourceType : qint64 { PhotoLibrary = 0, Camera = 1, SavedPhotosAlbum = 2 };
enum class ImagePickerControllerCameraDevice : qint64 { Rear = 0, Front = 1 };
enum class ImagePickerControllerCameraFlashMode : qint64 { Off = -1, Auto = 0, On = 1 };

// Keys of the picked picture's information.
inline const QString ImagePickerControllerOriginalImage = QStringLiteral("UIImagePickerControllerOriginalImage");
inline const QString ImagePickerControllerReferenceURL = QStringLiteral("UIImagePickerControllerReferenceURL");
inline const QString ImagePickerControllerMediaType = QStringLiteral("UIImagePickerControllerMediaType");

} // namespace ui
