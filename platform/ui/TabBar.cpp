/*
 * Builds the tab bar's slots from its items. Each setter stores its value and calls rebuild, which
 * deletes every slot and makes a new Control per item, holding an image view then a label. Items
 * are held through QPointer, so a deleted item gives a slot with no image and an empty title.
 * layoutSubviews splits the width evenly among the slots.
 */
#include "TabBar.h"

#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TabBarItem.h"

namespace ui {

namespace {
const QColor unselectedColor(0x92, 0x92, 0x92);
constexpr int tabBarSeparatorLevel = 1;
} // namespace

TabBar::TabBar()
    : View(QRectF(0, 568 - height, 320, height))
{
    // Keeps the bar full width and at the bottom as its superview resizes.
    setAutoresizingMask(FlexibleWidth | FlexibleTopMargin);
    m_separator = new View(QRectF(0, 0, 320, 0.5));
    m_separator->setBackgroundColor(QColor(0, 0, 0, 77));
    m_separator->setAutoresizingMask(FlexibleWidth);
    // Above everything laid on the bar, also a custom bar its owner adds over the items.
    m_separator->setStackingLevel(tabBarSeparatorLevel);
    addSubview(m_separator);
    rebuild();
}

void TabBar::setItems(const QList<TabBarItem *> &items)
{
    for (const QPointer<TabBarItem> &item : std::as_const(m_items))
        if (item)
            disconnect(item, nullptr, this, nullptr);
    m_items.clear();
    for (TabBarItem *item : items) {
        m_items << item;
        connect(item, &TabBarItem::changed, this, &TabBar::rebuild);
    }
    rebuild();
}

QList<TabBarItem *> TabBar::items() const
{
    QList<TabBarItem *> list;
    for (const QPointer<TabBarItem> &item : m_items)
        list << item.data();
    return list;
}

void TabBar::setSelectedIndex(qint64 index)
{
    m_selectedIndex = index;
    rebuild();
}

void TabBar::setTranslucent(bool translucent)
{
    m_translucent = translucent;
    rebuild();
}

void TabBar::setBarTintColor(const QColor &color)
{
    m_barTintColor = color;
    rebuild();
}

void TabBar::rebuild()
{
    // Translucency caps alpha at 0.96, so an opaque tint turns slightly see-through while a more
    // transparent one keeps its own alpha.
    QColor bar = m_barTintColor.isValid() ? m_barTintColor : QColor(248, 248, 248);
    if (m_translucent)
        bar.setAlphaF(std::min(bar.alphaF(), 0.96f));
    setBackgroundColor(bar);
    // Old slots go before new ones are inserted at indices 0 to n-1, so the slots stay the first
    // subviews, in item order.
    qDeleteAll(m_slots);
    m_slots.clear();
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        TabBarItem *item = m_items.at(i);
        // A selected index of -1, or one past the items, leaves every slot unselected.
        const bool selected = i == m_selectedIndex;
        auto *slot = new Control;
        auto *icon = new ImageView;
        icon->setImage(item && selected && !item->selectedImage().isNull() ? item->selectedImage()
                                                                             : (item ? item->image() : Image()));
        icon->sizeToFit();
        slot->addSubview(icon);
        auto *title = new Label;
        title->setFont(Font::systemFont(10));
        title->setTextColor(selected ? tintColor() : unselectedColor);
        title->setTextAlignment(TextAlignment::Center);
        title->setText(item ? item->title() : QString());
        title->sizeToFit();
        slot->addSubview(title);
        // The index, not the item, is captured; rebuild replaces these closures whenever anything
        // changes.
        slot->addTarget(TouchUpInside, [this, i] {
            if (m_onItemTapped)
                m_onItemTapped(i);
        }, this);
        // Beneath whatever the bar's owner laid over it (a custom bar of its own), which
        // keeps its touches whenever the items are built again.
        insertSubviewAtIndex(slot, int(i));
        m_slots << slot;
    }
    setNeedsLayout();
}

void TabBar::layoutSubviews()
{
    const double w = bounds().width(), h = bounds().height();
    if (m_slots.isEmpty())
        return;
    // For example 320 points over 4 slots gives 80-point slots at x 0, 80, 160 and 240.
    const double slotWidth = w / double(m_slots.size());
    for (qsizetype i = 0; i < m_slots.size(); ++i) {
        View *slot = m_slots.at(i);
        slot->setFrame(QRectF(slotWidth * double(i), 0, slotWidth, h));
        const QList<View *> parts = slot->subviews();
        // Relies on rebuild adding the icon first and the title second.
        View *icon = parts.value(0), *title = parts.value(1);
        const double iconHeight = icon->bounds().height(), titleHeight = title->bounds().height();
        // Icon, a 2-point gap and title are centred as one block: a 30-point icon and 12-point
        // title leave (49 - 44) / 2 = 2.5 points above.
        const double top = (h - iconHeight - titleHeight - 2) / 2;
        icon->setCenter(QPointF(slotWidth / 2, top + iconHeight / 2));
        title->setCenter(QPointF(slotWidth / 2, top + iconHeight + 2 + titleHeight / 2));
    }
}

} // namespace ui
