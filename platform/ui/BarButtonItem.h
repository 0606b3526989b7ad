#pragma once

#include "platform/ui/Image.h"

#include <QObject>
#include <QPointer>

#include <functional>

namespace ui {

class View;

// An item of a navigation bar: a custom view, or a title or image that the item turns into
// a button with its action. It owns its view. A disabled item takes no touches.
class BarButtonItem : public QObject
{
    Q_OBJECT
public:
    explicit BarButtonItem(View *customView);
    BarButtonItem(const QString &title, std::function<void()> action);
    BarButtonItem(const Image &image, std::function<void()> action);
    ~BarButtonItem() override;

    View *customView() const { return m_customView; }
    QString title() const { return m_title; }
    Image image() const { return m_image; }
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    // The view the bar shows: the custom view or the item's own button.
    View *view();

signals:
    void changed();

private:
    void applyEnabled();

    QPointer<View> m_customView;
    QPointer<View> m_button;
    QString m_title;
    Image m_image;
    std::function<void()> m_action;
    bool m_enabled = true;
};

} // namespace ui
