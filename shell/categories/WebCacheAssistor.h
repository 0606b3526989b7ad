#pragma once

#include "platform/ui/Image.h"
#include "platform/ui/ImageDownloadCache.h"

#include <QString>

namespace ui {
class ImageView;
}

// Loading pictures from address texts into image views through the image download cache.
namespace WebCacheAssistor {

using Progress = ui::ImageDownloadCache::Progress;
using Completion = ui::ImageDownloadCache::Completion;

void setImageWithURLString(ui::ImageView *view, const QString &urlString);
void setImageWithURLString(ui::ImageView *view, const QString &urlString, const ui::Image &placeholderImage);
void setImageWithURLString(ui::ImageView *view, const QString &urlString, const ui::Image &placeholderImage,
                           quint64 options);
void setImageWithURLString(ui::ImageView *view, const QString &urlString, Completion completed);
void setImageWithURLString(ui::ImageView *view, const QString &urlString, const ui::Image &placeholderImage,
                           Completion completed);
void setImageWithURLString(ui::ImageView *view, const QString &urlString, const ui::Image &placeholderImage,
                           quint64 options, Completion completed);
void setImageWithURLString(ui::ImageView *view, const QString &urlString, const ui::Image &placeholderImage,
                           quint64 options, Progress progress, Completion completed);

// Stops the view's running load: its picture is not set and its completion not called.
void cancelCurrentImageLoad(ui::ImageView *view);

quint64 imageCacheMemorySize();
void clearImageCacheMemory();
void setMaxImageCacheMemoryCost(quint64 cost);

} // namespace WebCacheAssistor
