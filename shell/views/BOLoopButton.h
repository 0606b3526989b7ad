#pragma once

#include "platform/ui/Button.h"

// A button that shows the next of its images on each tap, wrapping from the last to the
// first; its touch-up-inside targets run after the index has moved on.
class BOLoopButton : public ui::Button
{
    Q_OBJECT
public:
    explicit BOLoopButton(const QRectF &frame = QRectF());

    const QList<ui::Image> &buttomImages() const { return m_buttomImages; }
    // Stores the images without changing the one shown.
    void setButtomImages(const QList<ui::Image> &images) { m_buttomImages = images; }
    // Stores the images and shows the first.
    void setLoopImages(const QList<ui::Image> &images);
    quint64 currentIndex() const { return m_currentIndex; }
    // Shows the image at the index (none when there is no such image).
    void setCurrentIndex(quint64 index);
    void resetButtomImage();

    // The tap.
    void switchState();

private:
    QList<ui::Image> m_buttomImages;
    quint64 m_currentIndex = 0;
};
