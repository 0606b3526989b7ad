#pragma once

#include "platform/ui/View.h"

#include <QPointer>

#include <functional>

namespace ui {

class TabBarItem;

// The bar of a tab bar controller: 49 points at the bottom of the screen, one slot per item
// (image over title), the selected one in the tint colour. A tap on a slot calls the owner.
class TabBar : public View
{
    Q_OBJECT
public:
    static constexpr double height = 49;

    TabBar();

    void setItems(const QList<TabBarItem *> &items);
    QList<TabBarItem *> items() const;
    qint64 selectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(qint64 index);
    bool translucent() const { return m_translucent; }
    void setTranslucent(bool translucent);
    QColor barTintColor() const { return m_barTintColor; }
    void setBarTintColor(const QColor &color);
    void setOnItemTapped(std::function<void(qint64)> action) { m_onItemTapped = std::move(action); }

protected:
    void layoutSubviews() override;
    void tintColorDidChange() override { rebuild(); }

private:
    void rebuild();

    QList<QPointer<TabBarItem>> m_items;
    QList<View *> m_slots;
    View *m_separator = nullptr;
    qint64 m_selectedIndex = -1;
    bool m_translucent = true;
    QColor m_barTintColor;
    std::function<void(qint64)> m_onItemTapped;
};

} // namespace ui
