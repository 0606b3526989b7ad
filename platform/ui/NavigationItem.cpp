/*
 * Keeps what a screen shows in the navigation bar: a title, an owned title view and left and right
 * lists of bar button items. Each setter stores its value and emits changed, and adopted bar items
 * have their own changed signal relayed, so one connection to this item follows all its content.
 * Item lists are held as guarded pointers and read back with deleted items dropped.
 */
#include "NavigationItem.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/View.h"

namespace ui {

namespace {

// Returns the still-living items in order; with three items set and the middle one since deleted,
// it gives the other two.
QList<BarButtonItem *> alive(const QList<QPointer<BarButtonItem>> &items)
{
    QList<BarButtonItem *> list;
    for (const QPointer<BarButtonItem> &item : items)
        if (item)
            list << item.data();
    return list;
}

QList<QPointer<BarButtonItem>> guarded(const QList<BarButtonItem *> &items)
{
    QList<QPointer<BarButtonItem>> list;
    for (BarButtonItem *item : items)
        if (item)
            list << item;
    return list;
}

} // namespace

NavigationItem::NavigationItem(QObject *parent)
    : QObject(parent)
{
}

NavigationItem::~NavigationItem()
{
    // Goes through the guarded pointer, so a title view already freed elsewhere reads as null and
    // nothing is deleted twice.
    delete m_titleView.data();
}

void NavigationItem::setTitle(const QString &title)
{
    m_title = title;
    emit changed();
}

void NavigationItem::setTitleView(View *view)
{
    // Setting the same view again keeps it; only a replaced view is deleted.
    if (m_titleView && m_titleView != view)
        delete m_titleView.data();
    m_titleView = view;
    emit changed();
}

void NavigationItem::adopt(const QList<BarButtonItem *> &items)
{
    for (BarButtonItem *item : items) {
        // Items without a parent become children of this item and are freed with it; items already
        // owned elsewhere keep their owner. UniqueConnection stops a repeated set from relaying
        // changed twice.
        if (item && !item->parent())
            item->setParent(this);
        if (item)
            connect(item, &BarButtonItem::changed, this, &NavigationItem::changed, Qt::UniqueConnection);
    }
}

BarButtonItem *NavigationItem::leftBarButtonItem() const
{
    const QList<BarButtonItem *> items = leftBarButtonItems();
    return items.isEmpty() ? nullptr : items.first();
}

void NavigationItem::setLeftBarButtonItem(BarButtonItem *item)
{
    setLeftBarButtonItems(item ? QList<BarButtonItem *>{item} : QList<BarButtonItem *>{});
}

QList<BarButtonItem *> NavigationItem::leftBarButtonItems() const
{
    return alive(m_left);
}

void NavigationItem::setLeftBarButtonItems(const QList<BarButtonItem *> &items)
{
    adopt(items);
    m_left = guarded(items);
    emit changed();
}

BarButtonItem *NavigationItem::rightBarButtonItem() const
{
    const QList<BarButtonItem *> items = rightBarButtonItems();
    return items.isEmpty() ? nullptr : items.first();
}

void NavigationItem::setRightBarButtonItem(BarButtonItem *item)
{
    setRightBarButtonItems(item ? QList<BarButtonItem *>{item} : QList<BarButtonItem *>{});
}

QList<BarButtonItem *> NavigationItem::rightBarButtonItems() const
{
    return alive(m_right);
}

void NavigationItem::setRightBarButtonItems(const QList<BarButtonItem *> &items)
{
    adopt(items);
    m_right = guarded(items);
    emit changed();
}

void NavigationItem::setHidesBackButton(bool hides)
{
    m_hidesBackButton = hides;
    emit changed();
}

} // namespace ui
