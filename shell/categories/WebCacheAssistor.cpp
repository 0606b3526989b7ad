/*
 * Loads pictures into image views by turning an address text into a QUrl and handing it, with the
 * view, placeholder, options and callbacks, to the shared image download cache; the remaining
 * functions forward straight to that same shared cache.
 */
#include "WebCacheAssistor.h"

#include <QUrl>

namespace WebCacheAssistor {

void setImageWithURLString(ui::ImageView *view, const QString &urlString, const ui::Image &placeholderImage,
                           quint64 options, Progress progress, Completion completed)
{
    // An address that does not parse becomes an empty one; the cache then reports failure.
    const QUrl url(urlString, QUrl::StrictMode);
    // Every shorter overload below reaches this call with a null placeholder, options 0 and empty
    // callbacks for what it does not take; the callbacks are moved into the cache.
    ui::ImageDownloadCache::sharedCache()->setImage(view, url.isValid() ? url : QUrl(), placeholderImage, options,
                                                    std::move(progress), std::move(completed));
}

void setImageWithURLString(ui::ImageView *view, const QString &urlString)
{
    setImageWithURLString(view, urlString, ui::Image(), 0, {}, {});
}

void setImageWithURLString(ui::ImageView *view, const QString &urlString, const ui::Image &placeholderImage)
{
    setImageWithURLString(view, urlString, placeholderImage, 0, {}, {});
}

void setImageWithURLString(ui::ImageView *view, const QString &urlString, const ui::Image &placeholderImage,
                           quint64 options)
{
    setImageWithURLString(view, urlString, placeholderImage, options, {}, {});
}

void setImageWithURLString(ui::ImageView *view, const QString &urlString, Completion completed)
{
    setImageWithURLString(view, urlString, ui::Image(), 0, {}, std::move(completed));
}

void setImageWithURLString(ui::ImageView *view, const QString &urlString, const ui::Image &placeholderImage,
                           Completion completed)
{
    setImageWithURLString(view, urlString, placeholderImage, 0, {}, std::move(completed));
}

void setImageWithURLString(ui::ImageView *view, const QString &urlString, const ui::Image &placeholderImage,
                           quint64 options, Completion completed)
{
    setImageWithURLString(view, urlString, placeholderImage, options, {}, std::move(completed));
}

void cancelCurrentImageLoad(ui::ImageView *view)
{
    // Acts on whatever load the shared cache holds for this view, whichever overload started it.
    ui::ImageDownloadCache::sharedCache()->cancelCurrentImageLoad(view);
}

quint64 imageCacheMemorySize()
{
    return ui::ImageDownloadCache::sharedCache()->memorySize();
}

void clearImageCacheMemory()
{
    ui::ImageDownloadCache::sharedCache()->clearMemory();
}

void setMaxImageCacheMemoryCost(quint64 cost)
{
    // The limit belongs to the shared cache, so it applies to every view loading through it.
    ui::ImageDownloadCache::sharedCache()->setMaxMemoryCost(cost);
}

} // namespace WebCacheAssistor
