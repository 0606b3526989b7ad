/*
 * Builds one table row as a white 320×44 view holding a content view. The text label, detail label
 * and image view are created on first access and added inside that content view. Accessories and
 * the background and highlight views are direct subviews of the cell. layoutSubviews puts the
 * accessory at the right, narrows the content view to leave room for it, then places the image and
 * labels by style. Selection and highlight changes all go through applySelectionLook, and drawRect
 * paints the separator along the bottom edge.
 */
#include "TableViewCell.h"

#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <QPainter>
#include <QPainterPath>

namespace ui {

namespace {

// The built-in accessories, drawn rather than taken from images.
class AccessoryMark : public View
{
public:
    // The fixed 12×20 size matters because layoutSubviews reads the accessory's bounds to position
    // it. Interaction is turned off so the mark itself takes no touches.
    explicit AccessoryMark(TableViewCellAccessoryType type)
        : View(QRectF(0, 0, 12, 20))
        , m_type(type)
    {
        setUserInteractionEnabled(false);
    }

protected:
    void drawRect(QPainter &painter, const QRectF &rect) override
    {
        QPainterPath path;
        // Checkmark draws a tick in the tint colour. Every other type this is built for,
        // disclosure indicator and detail disclosure button alike, draws the same fixed-colour
        // chevron pointing right.
        if (m_type == TableViewCellAccessoryType::Checkmark) {
            // In the 12×20 rect the centre y is 10, so the tick runs from (1,10) down to (5,14)
            // and then up to (11,5).
            path.moveTo(rect.left() + 1, rect.center().y());
            path.lineTo(rect.left() + 5, rect.center().y() + 4);
            path.lineTo(rect.right() - 1, rect.center().y() - 5);
            painter.setPen(QPen(tintColor(), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        } else {
            // The chevron runs (3,4) → (9,10) → (3,16): a 6-point-wide point aimed right at the
            // vertical centre.
            path.moveTo(rect.left() + 3, rect.center().y() - 6);
            path.lineTo(rect.left() + 9, rect.center().y());
            path.lineTo(rect.left() + 3, rect.center().y() + 6);
            painter.setPen(QPen(QColor(0xC7, 0xC7, 0xCC), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        }
        painter.drawPath(path);
    }

private:
    TableViewCellAccessoryType m_type;
};

} // namespace

TableViewCell::TableViewCell(TableViewCellStyle style, const QString &reuseIdentifier)
    : View(QRectF(0, 0, 320, 44))
    , m_style(style)
    , m_reuseIdentifier(reuseIdentifier)
{
    setBackgroundColor(Qt::white);
    // The content view starts at the cell's full size; layoutSubviews later narrows it when an
    // accessory exists.
    m_contentView = new View(bounds());
    addSubview(m_contentView);
}

Label *TableViewCell::textLabel()
{
    // Created only when first asked for, and setNeedsLayout makes the next layout pass frame it.
    // Subtitle uses 16-point text, other styles 17.
    if (!m_textLabel) {
        m_textLabel = new Label;
        m_textLabel->setFont(Font::systemFont(m_style == TableViewCellStyle::Subtitle ? 16 : 17));
        m_contentView->addSubview(m_textLabel);
        setNeedsLayout();
    }
    return m_textLabel;
}

Label *TableViewCell::detailTextLabel()
{
    if (!m_detailTextLabel) {
        m_detailTextLabel = new Label;
        // Subtitle gets a 12-point detail line, the other styles 17 points. Only Value1
        // right-aligns the detail, though layoutSubviews places it flush right for every
        // non-Default style.
        const bool small = m_style == TableViewCellStyle::Subtitle;
        m_detailTextLabel->setFont(Font::systemFont(small ? 12 : 17));
        m_detailTextLabel->setTextColor(small ? QColor(Qt::black) : QColor(0x8E, 0x8E, 0x93));
        if (m_style == TableViewCellStyle::Value1)
            m_detailTextLabel->setTextAlignment(TextAlignment::Right);
        m_contentView->addSubview(m_detailTextLabel);
        setNeedsLayout();
    }
    return m_detailTextLabel;
}

ImageView *TableViewCell::imageView()
{
    if (!m_imageView) {
        m_imageView = new ImageView;
        m_contentView->addSubview(m_imageView);
        setNeedsLayout();
    }
    return m_imageView;
}

void TableViewCell::setAccessoryType(TableViewCellAccessoryType type)
{
    m_accessoryType = type;
    // The old mark is always deleted and rebuilt, even when the type is unchanged; None leaves no
    // mark. When a custom accessoryView is also set, layoutSubviews positions that view instead of
    // this mark.
    delete m_builtInAccessory;
    m_builtInAccessory = nullptr;
    if (type != TableViewCellAccessoryType::None) {
        m_builtInAccessory = new AccessoryMark(type);
        addSubview(m_builtInAccessory);
    }
    setNeedsLayout();
}

void TableViewCell::setAccessoryView(View *view)
{
    // The cell owns its accessory view and deletes the old one. Passing the pointer already held
    // must return early, or the view being set would be deleted.
    if (m_accessoryView == view)
        return;
    delete m_accessoryView;
    m_accessoryView = view;
    if (view)
        addSubview(view);
    setNeedsLayout();
}

void TableViewCell::setSelectionStyle(TableViewCellSelectionStyle style)
{
    m_selectionStyle = style;
    applySelectionLook();
}

void TableViewCell::setBackgroundView(View *view)
{
    if (m_backgroundView == view)
        return;
    delete m_backgroundView;
    m_backgroundView = view;
    // Index 0 puts the background under every other subview, including the highlight views and the
    // content view.
    if (view)
        insertSubviewAtIndex(view, 0);
    setNeedsLayout();
}

void TableViewCell::setSelectedBackgroundView(View *view)
{
    if (m_selectedBackgroundView == view)
        return;
    delete m_selectedBackgroundView;
    m_selectedBackgroundView = view;
    // Inserted just below the content view, so it covers the plain background but not the labels;
    // applySelectionLook then shows or hides it.
    if (view)
        insertSubviewBelowSubview(view, m_contentView);
    applySelectionLook();
}

void TableViewCell::setSeparatorInset(const EdgeInsets &inset)
{
    m_separatorInset = inset;
    update();
}

void TableViewCell::setSeparator(bool visible, const QColor &color)
{
    m_separatorVisible = visible;
    m_separatorColor = color;
    update();
}

void TableViewCell::setSelected(bool selected, bool animated)
{
    // The animated flag is ignored; the change shows at once.
    Q_UNUSED(animated);
    m_selected = selected;
    applySelectionLook();
}

void TableViewCell::setHighlighted(bool highlighted, bool animated)
{
    Q_UNUSED(animated);
    m_highlighted = highlighted;
    applySelectionLook();
}

void TableViewCell::applySelectionLook()
{
    // Example: selected with style None gives lit = false, so nothing highlights. Highlighted with
    // Gray gives lit = true.
    const bool lit = (m_selected || m_highlighted) && m_selectionStyle != TableViewCellSelectionStyle::None;
    View *highlight = m_selectedBackgroundView;
    // Without a custom selected background, a default highlight view is created here once, at the
    // first lit moment, and then reused. A custom view, when present, is the one toggled instead.
    if (!highlight && lit && !m_defaultSelectedBackground) {
        m_defaultSelectedBackground = new View(bounds());
        m_defaultSelectedBackground->setBackgroundColor(QColor(0xD9, 0xD9, 0xD9));
        insertSubviewBelowSubview(m_defaultSelectedBackground, m_contentView);
    }
    if (!highlight)
        highlight = m_defaultSelectedBackground;
    // Stays null when the cell has never been lit and has no custom view, so there is nothing to
    // hide.
    if (highlight)
        highlight->setHidden(!lit);
    if (m_textLabel)
        m_textLabel->setHighlighted(lit);
    if (m_detailTextLabel)
        m_detailTextLabel->setHighlighted(lit);
    if (m_imageView)
        m_imageView->setHighlighted(lit);
    setNeedsLayout();
}

void TableViewCell::layoutSubviews()
{
    const QRectF b = bounds();
    View *accessory = m_accessoryView ? m_accessoryView : m_builtInAccessory;
    double contentWidth = b.width();
    if (accessory) {
        const QSizeF size = accessory->bounds().size();
        // Example: a 320×44 cell with the built-in 12×20 mark puts it at x = 320 − 15 − 12 = 293,
        // y = (44 − 20) / 2 = 12. That leaves contentWidth = 288.
        accessory->setFrame(QRectF(b.width() - 15 - size.width(), (b.height() - size.height()) / 2, size.width(),
                                   size.height()));
        contentWidth = accessory->frame().left() - 5;
    }
    m_contentView->setFrame(QRectF(0, 0, contentWidth, b.height()));
    // Every background spans the whole cell, under the accessory too, not just the content area.
    for (View *background : {m_backgroundView, m_selectedBackgroundView, m_defaultSelectedBackground})
        if (background)
            background->setFrame(QRectF(QPointF(0, 0), b.size()));

    double x = 15;
    // An image view with no image takes no space. Otherwise it keeps the image's natural size, is
    // centred vertically, and the text starts 15 points past it: a 29-point image at x = 15 moves
    // text to x = 59.
    if (m_imageView && !m_imageView->image().isNull()) {
        const QSizeF size = m_imageView->image().size();
        m_imageView->setFrame(QRectF(x, (b.height() - size.height()) / 2, size.width(), size.height()));
        x = m_imageView->frame().right() + 15;
    }
    const double right = contentWidth - 15;
    // Subtitle with both labels stacks them and centres the pair. Heights 20 and 15 in a 44-point
    // cell give top 4.5 and the detail at 24.5. Subtitle missing either label falls through to the
    // cases below.
    if (m_style == TableViewCellStyle::Subtitle && m_textLabel && m_detailTextLabel) {
        const double h1 = m_textLabel->sizeThatFits(QSizeF()).height();
        const double h2 = m_detailTextLabel->sizeThatFits(QSizeF()).height();
        const double top = (b.height() - h1 - h2) / 2;
        m_textLabel->setFrame(QRectF(x, top, right - x, h1));
        m_detailTextLabel->setFrame(QRectF(x, top + h1, right - x, h2));
        return;
    }
    // Non-Default styles put the detail at its natural width flush against right. The text label
    // gets what remains minus an 8-point gap, clamped at zero. The Default style never frames the
    // detail label.
    if (m_detailTextLabel && m_style != TableViewCellStyle::Default) {
        const double w = m_detailTextLabel->sizeThatFits(QSizeF()).width();
        m_detailTextLabel->setFrame(QRectF(right - w, 0, w, b.height()));
        if (m_textLabel)
            m_textLabel->setFrame(QRectF(x, 0, std::max(right - w - 8 - x, 0.0), b.height()));
        return;
    }
    if (m_textLabel)
        m_textLabel->setFrame(QRectF(x, 0, std::max(right - x, 0.0), b.height()));
}

void TableViewCell::drawRect(QPainter &painter, const QRectF &rect)
{
    Q_UNUSED(rect);
    if (!m_separatorVisible)
        return;
    const QRectF b = bounds();
    // A half-point line on the bottom edge, inset by the separator insets: with the default left
    // inset 15 on a 320-wide cell it runs from x = 15 for 305 points.
    painter.fillRect(QRectF(b.left() + m_separatorInset.left, b.bottom() - 0.5,
                            b.width() - m_separatorInset.left - m_separatorInset.right, 0.5),
                     m_separatorColor);
}

} // namespace ui
