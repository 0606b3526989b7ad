/*
 * Stacks two centred image views in a control sized to the larger of the two images, and shows one
 * of them according to the selected state. A touch-up-inside toggles the state, unless the keep
 * flag holds it selected, and then tells the delegate.
 */
#include "BOSwitchableIcon.h"

#include "BOSwitchableIconDelegate.h"
#include "platform/ui/ImageView.h"

#include <QDebug>

BOSwitchableIcon::BOSwitchableIcon(const ui::Image &image, const ui::Image &imageH, bool keepHighlightedState)
    : m_shouldKeepHighlightedState(keepHighlightedState)
{
    setBackgroundColor(QColor());
    m_imageView = new ui::ImageView(image);
    m_imageViewH = new ui::ImageView(imageH);
    // Each dimension is the larger of the two: 20x30 and 24x24 give 24x30.
    const QSizeF size(std::max(image.size().width(), imageH.size().width()),
                      std::max(image.size().height(), imageH.size().height()));
    setFrame(QRectF(QPointF(0, 0), size));
    addSubview(m_imageView);
    addSubview(m_imageViewH);
    m_imageView->setCenter(bounds().center());
    m_imageViewH->setCenter(bounds().center());
    addTarget(ui::TouchUpInside, [this] { switchableIconTap(); }, this);
    // Runs after both image views exist, because the override hides one of them; it starts with
    // the normal image shown.
    setSelected(false);
}

void BOSwitchableIcon::setSelected(bool selected)
{
    ui::Control::setSelected(selected);
    m_imageView->setHidden(selected);
    m_imageViewH->setHidden(!selected);
}

void BOSwitchableIcon::switchableIconTap()
{
    qDebug().noquote() << "switchableIconTap";
    if (m_shouldKeepHighlightedState && selected())
        return;
    setSelected(!selected());
    if (m_delegate)
        m_delegate->switchableIconStateChanged(this);
}
