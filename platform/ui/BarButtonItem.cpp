/*
 * Turns a navigation bar item into a view. It is either the caller's view or a button built on
 * first request from the title, image and action, and that view's interactivity follows the item's
 * enabled flag.
 */
#include "BarButtonItem.h"

#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

namespace ui {

BarButtonItem::BarButtonItem(View *customView)
    : m_customView(customView)
{
}

BarButtonItem::BarButtonItem(const QString &title, std::function<void()> action)
    : m_title(title)
    , m_action(std::move(action))
{
}

BarButtonItem::BarButtonItem(const Image &image, std::function<void()> action)
    : m_image(image)
    , m_action(std::move(action))
{
}

BarButtonItem::~BarButtonItem()
{
    // Both are guarded pointers, so a view already destroyed elsewhere reads as null here and is
    // not deleted twice.
    delete m_customView.data();
    delete m_button.data();
}

void BarButtonItem::setEnabled(bool enabled)
{
    m_enabled = enabled;
    applyEnabled();
    emit changed();
}

void BarButtonItem::applyEnabled()
{
    if (m_customView)
        m_customView->setUserInteractionEnabled(m_enabled);
    if (auto *button = qobject_cast<Button *>(m_button.data()))
        button->setEnabled(m_enabled);
}

View *BarButtonItem::view()
{
    if (m_customView)
        return m_customView;
    if (!m_button) {
        auto *button = new Button;
        if (!m_image.isNull())
            button->setImage(m_image);
        button->setTitle(m_title);
        button->titleLabel()->setFont(Font::systemFont(16));
        button->sizeToFit();
        button->addTarget(TouchUpInside, [this] {
            if (m_action)
                m_action();
        }, this);
        m_button = button;
    }
    // Runs on every call, so a button built after setEnabled still picks up the current state.
    applyEnabled();
    return m_button;
}

} // namespace ui
