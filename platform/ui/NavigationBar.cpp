/*
 * A view that draws the navigation bar from a list of items. refresh rebuilds the bar colour,
 * title label, back button and the top item's title and bar button views. It runs whenever a
 * setting, the item list, an item's changed signal or the tint changes, and it then requests
 * layout and emits appearanceChanged. layoutSubviews places the back button and left items from
 * the left edge and the right items from the right edge, then centres the title in the space left
 * between them. Item views belong to their items; the bar only adds and removes them.
 */
#include "NavigationBar.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"

#include <QPainter>
#include <QPainterPath>

namespace ui {

namespace {

// itemMargin is the gap between the bar's edges and its outermost items; itemSpacing is the gap
// between neighbouring items and between the items and the title.
constexpr double itemMargin = 16;
constexpr double itemSpacing = 8;

// The back button's arrow in a colour, 12 x 21 points.
Image chevron(const QColor &color)
{
    // 24x42 pixels wrapped at a scale of 2.0 give 12x21 points; the path coordinates below are in
    // pixels.
    QImage pixels(24, 42, QImage::Format_ARGB32_Premultiplied);
    pixels.fill(Qt::transparent);
    QPainter painter(&pixels);
    painter.setRenderHint(QPainter::Antialiasing);
    // A 5-pixel stroke (2.5 points) with round caps and joins.
    QPen pen(color, 5.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    QPainterPath path;
    path.moveTo(20, 3);
    path.lineTo(4, 21);
    path.lineTo(20, 39);
    painter.drawPath(path);
    painter.end();
    return Image(pixels, 2.0);
}

} // namespace

// Starts 320 wide just below the status area; FlexibleWidth lets it follow its superview's width.
NavigationBar::NavigationBar()
    : View(QRectF(0, statusBarHeight, 320, barHeight))
{
    setAutoresizingMask(FlexibleWidth);
    m_titleLabel = new Label;
    m_titleLabel->setTextAlignment(TextAlignment::Center);
    addSubview(m_titleLabel);
    m_backButton = new Button;
    // The left title inset of 6 leaves a gap between the chevron and the back title.
    m_backButton->setTitleEdgeInsets({0, 6, 0, 0});
    // The action is looked up at tap time, so setBackAction can be called after construction; with
    // no action set, a tap does nothing.
    m_backButton->addTarget(TouchUpInside, [this] {
        if (m_backAction)
            m_backAction();
    }, this);
    addSubview(m_backButton);
    // A half-point line at the bottom edge; FlexibleTopMargin keeps it there if the bar's height
    // changes.
    m_separator = new View(QRectF(0, barHeight - 0.5, 320, 0.5));
    m_separator->setBackgroundColor(QColor(0, 0, 0, 77));
    m_separator->setAutoresizingMask(FlexibleWidth | FlexibleTopMargin);
    addSubview(m_separator);
    // Runs once here so the bar starts with its colour and label already set.
    refresh();
}

void NavigationBar::setBarStyle(BarStyle style)
{
    m_barStyle = style;
    refresh();
}

void NavigationBar::setTranslucent(bool translucent)
{
    m_translucent = translucent;
    refresh();
}

void NavigationBar::setBarTintColor(const QColor &color)
{
    m_barTintColor = color;
    refresh();
}

void NavigationBar::setTitleTextAttributes(std::optional<QFont> font, std::optional<QColor> color)
{
    m_titleFont = std::move(font);
    m_titleColor = std::move(color);
    refresh();
}

QFont NavigationBar::titleFont() const
{
    // An unset font falls back to the bold system font at 17.
    return m_titleFont.value_or(Font::boldSystemFont(17));
}

QColor NavigationBar::titleColor() const
{
    if (m_titleColor)
        return *m_titleColor;
    // An unset colour follows the style: white on Black, black otherwise.
    return m_barStyle == BarStyle::Black ? QColor(Qt::white) : QColor(Qt::black);
}

QColor NavigationBar::effectiveBarColor() const
{
    QColor color = m_barTintColor;
    // An invalid (unset) tint gives the style's default grey.
    if (!color.isValid())
        color = m_barStyle == BarStyle::Black ? QColor(18, 18, 18) : QColor(247, 247, 247);
    // Translucency caps alpha at 0.94 but never raises it: an opaque colour becomes 0.94, while a
    // tint with alpha 0.5 stays 0.5.
    if (m_translucent)
        color.setAlphaF(std::min(color.alphaF(), 0.94f));
    return color;
}

void NavigationBar::setItems(const QList<NavigationItem *> &items)
{
    // The old items are disconnected first so their changes stop refreshing this bar; entries
    // whose item was deleted are empty and skipped.
    for (const QPointer<NavigationItem> &item : std::as_const(m_items))
        if (item)
            disconnect(item, nullptr, this, nullptr);
    m_items.clear();
    for (NavigationItem *item : items) {
        m_items << item;
        // Any change to any item rebuilds the whole bar.
        connect(item, &NavigationItem::changed, this, &NavigationBar::refresh);
    }
    refresh();
}

NavigationItem *NavigationBar::topItem() const
{
    return m_items.isEmpty() ? nullptr : m_items.constLast().data();
}

NavigationItem *NavigationBar::backItem() const
{
    // The back item is the one just beneath the top; with fewer than two items there is none.
    return m_items.size() < 2 ? nullptr : m_items.at(m_items.size() - 2).data();
}

void NavigationBar::tintColorDidChange()
{
    refresh();
}

void NavigationBar::refresh()
{
    // The colour is set first. The loop below then removes only views still under this bar, so an
    // item view already moved elsewhere is left alone.
    setBackgroundColor(effectiveBarColor());
    // Put away the views of the item shown before (they belong to their items).
    for (const QPointer<View> &view : std::as_const(m_shownViews))
        if (view && view->superview() == this)
            view->removeFromSuperview();
    m_shownViews.clear();

    NavigationItem *top = topItem();
    m_titleLabel->setFont(titleFont());
    m_titleLabel->setTextColor(titleColor());
    m_titleLabel->setText(top ? top->title() : QString());
    // The label is hidden when there is no top item or when that item supplies its own title view.
    m_titleLabel->setHidden(!top || top->titleView());
    if (top) {
        // show skips null views and records each view it adds, so the next refresh takes it down
        // again.
        auto show = [this](View *view) {
            if (!view)
                return;
            addSubview(view);
            m_shownViews << view;
        };
        show(top->titleView());
        for (BarButtonItem *item : top->leftBarButtonItems())
            show(item->view());
        for (BarButtonItem *item : top->rightBarButtonItems())
            show(item->view());
    }
    // The back button needs an item beneath the top, no left items on the top item, and no request
    // to hide it.
    const bool showsBack = top && backItem() && top->leftBarButtonItems().isEmpty() && !top->hidesBackButton();
    m_backButton->setHidden(!showsBack);
    if (showsBack) {
        // The chevron and title colours are rebuilt from the tint on every refresh, so tint
        // changes reach the button.
        m_backButton->setImage(chevron(tintColor()));
        m_backButton->setTitle(backItem()->title());
        m_backButton->setTitleColor(tintColor());
        m_backButton->titleLabel()->setFont(Font::systemFont(17));
    }
    // Item views added above would otherwise cover the separator line.
    bringSubviewToFront(m_separator);
    setNeedsLayout();
    emit appearanceChanged();
}

void NavigationBar::layoutSubviews()
{
    const double w = bounds().width(), h = bounds().height();
    NavigationItem *top = topItem();
    double left = 0, right = w;
    auto centreY = [h](View *view) { return (h - view->bounds().height()) / 2; };
    // The back button sits 8 points from the edge, its width capped at a third of the bar; its
    // right edge becomes the left limit for the title.
    if (!m_backButton->hidden()) {
        m_backButton->sizeToFit();
        const QSizeF size = m_backButton->bounds().size();
        m_backButton->setFrame(QRectF(8, (h - size.height()) / 2, std::min(size.width(), w / 3), size.height()));
        left = m_backButton->frame().right();
    }
    if (top) {
        double x = itemMargin;
        // Left items are placed side by side from 16 points with 8 between them, each centred
        // vertically; left tracks the rightmost edge reached.
        for (BarButtonItem *item : top->leftBarButtonItems()) {
            View *view = item->view();
            view->setFrame(QRectF(QPointF(x, centreY(view)), view->bounds().size()));
            x += view->bounds().width() + itemSpacing;
            left = std::max(left, view->frame().right());
        }
        double r = w - itemMargin;
        // Right items are placed leftward from 16 points off the right edge; right tracks the
        // leftmost edge reached.
        for (BarButtonItem *item : top->rightBarButtonItems()) {
            View *view = item->view();
            r -= view->bounds().width();
            view->setFrame(QRectF(QPointF(r, centreY(view)), view->bounds().size()));
            right = std::min(right, r);
            r -= itemSpacing;
        }
    }
    // The title sits in the middle of the bar, moved aside only as far as the items need.
    View *title = top && top->titleView() ? top->titleView() : m_titleLabel;
    // The label is measured with no width limit; a title view keeps its own size.
    QSizeF size = title == m_titleLabel ? m_titleLabel->sizeThatFits(QSizeF()) : title->bounds().size();
    const double minX = left + itemSpacing, maxX = right - itemSpacing;
    // The width is cut to the space between the limits and never drops below zero.
    size.setWidth(std::min(size.width(), std::max(maxX - minX, 0.0)));
    double x = (w - size.width()) / 2;
    // Centred, then clamped into the limits. With w 320, left 100, right 320 and a 150-wide title:
    // minX is 108 and maxX is 312, so the centred x of 85 clamps to 108. The max keeps the range
    // valid when the title fills the gap.
    x = std::clamp(x, minX, std::max(minX, maxX - size.width()));
    title->setFrame(QRectF(x, (h - size.height()) / 2, size.width(), size.height()));
}

} // namespace ui
