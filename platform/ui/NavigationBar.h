#pragma once

#include "platform/ui/View.h"

#include <QFont>
#include <QPointer>

#include <functional>
#include <optional>

namespace ui {

class Button;
class Label;
class NavigationItem;

// The bar at the top of a navigation controller: 44 points high below the 20-point status
// area (which the controller fills with the bar's colour). It shows the top item's title
// (or title view) in the middle and its left and right items; below the root, without a
// left item, it shows a back button that pops the top screen.
class NavigationBar : public View
{
    Q_OBJECT
public:
    static constexpr double statusBarHeight = 20;
    static constexpr double barHeight = 44;
    enum class BarStyle { Default, Black };

    NavigationBar();

    BarStyle barStyle() const { return m_barStyle; }
    void setBarStyle(BarStyle style);
    bool translucent() const { return m_translucent; }
    void setTranslucent(bool translucent);
    QColor barTintColor() const { return m_barTintColor; }
    void setBarTintColor(const QColor &color);
    // The title's font and colour; unset parts follow the bar style.
    void setTitleTextAttributes(std::optional<QFont> font, std::optional<QColor> color);
    QFont titleFont() const;
    QColor titleColor() const;
    // The one-point line under the bar.
    View *separatorLine() const { return m_separator; }

    // The items of the screens on the stack, the top one last.
    void setItems(const QList<NavigationItem *> &items);
    NavigationItem *topItem() const;
    NavigationItem *backItem() const;
    // The bar's own back button (shown below the root when the top item has no left item).
    Button *backButton() const { return m_backButton; }
    void setBackAction(std::function<void()> action) { m_backAction = std::move(action); }
    // The colour the bar fills itself (and the status area) with.
    QColor effectiveBarColor() const;

signals:
    void appearanceChanged();

protected:
    void layoutSubviews() override;
    void tintColorDidChange() override;

private:
    void refresh();

    BarStyle m_barStyle = BarStyle::Default;
    bool m_translucent = true;
    QColor m_barTintColor;
    std::optional<QFont> m_titleFont;
    std::optional<QColor> m_titleColor;
    QList<QPointer<NavigationItem>> m_items;
    QList<QPointer<View>> m_shownViews;
    Label *m_titleLabel = nullptr;
    Button *m_backButton = nullptr;
    View *m_separator = nullptr;
    std::function<void()> m_backAction;
};

} // namespace ui
