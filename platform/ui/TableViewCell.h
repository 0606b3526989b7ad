#pragma once

#include "platform/ui/EdgeInsets.h"
#include "platform/ui/View.h"

namespace ui {

class ImageView;
class Label;

enum class TableViewCellStyle { Default = 0, Value1 = 1, Value2 = 2, Subtitle = 3 };
enum class TableViewCellSelectionStyle { None = 0, Blue = 1, Gray = 2, Default = 3 };
enum class TableViewCellAccessoryType { None = 0, DisclosureIndicator = 1, DetailDisclosureButton = 2, Checkmark = 3 };

// One row of a table view: a content view (where cells put their views), built-in labels
// and image by style, an accessory at the right, and a grey highlight while selected
// (unless the selection style is None). A table reuses cells by identifier: prepareForReuse
// runs before a cell is handed out again.
class TableViewCell : public View
{
    Q_OBJECT
public:
    explicit TableViewCell(TableViewCellStyle style = TableViewCellStyle::Default,
                           const QString &reuseIdentifier = QString());

    TableViewCellStyle style() const { return m_style; }
    QString reuseIdentifier() const { return m_reuseIdentifier; }
    View *contentView() const { return m_contentView; }
    Label *textLabel();
    Label *detailTextLabel();
    ImageView *imageView();

    TableViewCellAccessoryType accessoryType() const { return m_accessoryType; }
    void setAccessoryType(TableViewCellAccessoryType type);
    View *accessoryView() const { return m_accessoryView; }
    void setAccessoryView(View *view);
    TableViewCellSelectionStyle selectionStyle() const { return m_selectionStyle; }
    void setSelectionStyle(TableViewCellSelectionStyle style);
    View *backgroundView() const { return m_backgroundView; }
    void setBackgroundView(View *view);
    View *selectedBackgroundView() const { return m_selectedBackgroundView; }
    void setSelectedBackgroundView(View *view);
    EdgeInsets separatorInset() const { return m_separatorInset; }
    void setSeparatorInset(const EdgeInsets &inset);

    bool selected() const { return m_selected; }
    virtual void setSelected(bool selected, bool animated = false);
    bool highlighted() const { return m_highlighted; }
    virtual void setHighlighted(bool highlighted, bool animated = false);

    virtual void prepareForReuse() {}

    // Set by the table: whether and in which colour the line under the cell shows.
    void setSeparator(bool visible, const QColor &color);

protected:
    void layoutSubviews() override;
    void drawRect(QPainter &painter, const QRectF &rect) override;

private:
    void applySelectionLook();

    TableViewCellStyle m_style;
    QString m_reuseIdentifier;
    View *m_contentView = nullptr;
    Label *m_textLabel = nullptr;
    Label *m_detailTextLabel = nullptr;
    ImageView *m_imageView = nullptr;
    TableViewCellAccessoryType m_accessoryType = TableViewCellAccessoryType::None;
    View *m_accessoryView = nullptr;
    View *m_builtInAccessory = nullptr;
    TableViewCellSelectionStyle m_selectionStyle = TableViewCellSelectionStyle::Default;
    View *m_backgroundView = nullptr;
    View *m_selectedBackgroundView = nullptr;
    View *m_defaultSelectedBackground = nullptr;
    EdgeInsets m_separatorInset{0, 15, 0, 0};
    bool m_selected = false;
    bool m_highlighted = false;
    bool m_separatorVisible = false;
    QColor m_separatorColor = QColor(0xC8, 0xC7, 0xCC);
};

} // namespace ui
