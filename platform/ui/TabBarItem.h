#pragma once

#include "platform/ui/Image.h"

#include <QObject>

namespace ui {

// How a screen appears in the tab bar: a title and an image for normal and selected.
class TabBarItem : public QObject
{
    Q_OBJECT
public:
    explicit TabBarItem(QObject *parent = nullptr);

    QString title() const { return m_title; }
    void setTitle(const QString &title);
    Image image() const { return m_image; }
    void setImage(const Image &image);
    Image selectedImage() const { return m_selectedImage; }
    void setSelectedImage(const Image &image);

signals:
    void changed();

private:
    QString m_title;
    Image m_image;
    Image m_selectedImage;
};

} // namespace ui
