/*
 * Cycles a button's image through a list: each tap moves the index on by one, wrapping at the list
 * size, shows that image and then fires the touch-up-inside targets.
 */
#include "BOLoopButton.h"

#include "platform/ui/TapGestureRecognizer.h"

BOLoopButton::BOLoopButton(const QRectF &frame)
    : ui::Button(frame)
{
    addGestureRecognizer(new ui::TapGestureRecognizer([this] { switchState(); }));
}

void BOLoopButton::setLoopImages(const QList<ui::Image> &images)
{
    m_buttomImages = images;
    setCurrentIndex(0);
}

void BOLoopButton::setCurrentIndex(quint64 index)
{
    m_currentIndex = index;
    setImage(index < quint64(m_buttomImages.size()) ? m_buttomImages.at(qsizetype(index)) : ui::Image());
}

void BOLoopButton::resetButtomImage()
{
    setCurrentIndex(0);
}

void BOLoopButton::switchState()
{
    const quint64 count = quint64(m_buttomImages.size());
    // With 3 images, index 2 becomes (2 + 1) % 3 = 0; with no images the index keeps growing (1,
    // 2, …) and each shows no image.
    setCurrentIndex(count > 0 ? (m_currentIndex + 1) % count : m_currentIndex + 1);
    sendActionsForControlEvents(ui::TouchUpInside);
}
