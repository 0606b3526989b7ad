/*
 * Chooses the photo library to make and caps a picture's pixel count before it is shown in a row.
 */
#include "MoodPhotoLibrary.h"

#include "AlbumMoodPhotoLibrary.h"

#include "shell/categories/ScaleExt.h"
#include "store/helpers/BOAssistor.h"

#include <QMutex>

#include <cmath>

namespace {

QMutex factoryMutex;

MoodPhotoLibrary::Factory &moodPhotoLibraryInstalledFactory()
{
    static MoodPhotoLibrary::Factory factory;
    return factory;
}

} // namespace

std::unique_ptr<MoodPhotoLibrary> MoodPhotoLibrary::create()
{
    Factory factory;
    {
        QMutexLocker lock(&factoryMutex);
        // The factory is copied under the lock and called after the lock is released, so a factory
        // that itself calls setFactory does not block on the mutex.
        factory = moodPhotoLibraryInstalledFactory();
    }
    if (factory) {
        // When the installed factory returns null, or no factory is installed, the album library
        // is used.
        if (std::unique_ptr<MoodPhotoLibrary> library = factory())
            return library;
    }
    return std::make_unique<AlbumMoodPhotoLibrary>();
}

void MoodPhotoLibrary::setFactory(Factory factory)
{
    QMutexLocker lock(&factoryMutex);
    moodPhotoLibraryInstalledFactory() = std::move(factory);
}

ui::Image MoodPhotoLibrary::cappedForRow(const ui::Image &image)
{
    const QSizeF size = image.size();
    const double pixels = size.width() * size.height();
    if (pixels <= maximumRowPixels)
        return image;
    // Scaling both sides by the square root keeps the shape and lands on the cap: 1200 x 1000 is
    // 1,200,000 pixels, the factor is about 0.707, and the result is about 849 x 707.
    const double factor = std::sqrt(maximumRowPixels / pixels);
    const QSizeF scaled(size.width() * factor, size.height() * factor);
    const ui::Image result = ScaleExt::scaleToSize(image, scaled);
    BOAssistor::sizeShow(scaled, QStringLiteral("image.size"));
    return result;
}
