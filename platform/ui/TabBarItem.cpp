/*
 * Holds a tab's title, normal image and selected image; each setter stores its value and then
 * emits changed, even if the value is the same.
 */
#include "TabBarItem.h"

namespace ui {

TabBarItem::TabBarItem(QObject *parent)
    : QObject(parent)
{
}

void TabBarItem::setTitle(const QString &title)
{
    m_title = title;
    emit changed();
}

void TabBarItem::setImage(const Image &image)
{
    m_image = image;
    emit changed();
}

void TabBarItem::setSelectedImage(const Image &image)
{
    m_selectedImage = image;
    emit changed();
}

} // namespace ui
