#pragma once

#include "platform/ui/AttributedString.h"
#include "platform/ui/Control.h"
#include "platform/ui/EdgeInsets.h"
#include "platform/ui/Image.h"

#include <QHash>

namespace ui {

class ImageView;
class Label;

// The phone's custom button: an image and a title side by side over a background image,
// each chosen per state (normal, highlighted, selected, disabled and their combinations);
// a state without its own value shows the normal one. Without a highlighted image, the
// image darkens while highlighted.
class Button : public Control
{
    Q_OBJECT
public:
    explicit Button(const QRectF &frame = QRectF());

    void setTitle(const QString &title, unsigned state = ControlStateNormal);
    QString title(unsigned state = ControlStateNormal) const;
    void setAttributedTitle(const AttributedString &title, unsigned state = ControlStateNormal);
    void setTitleColor(const QColor &color, unsigned state = ControlStateNormal);
    QColor titleColor(unsigned state = ControlStateNormal) const;
    void setImage(const Image &image, unsigned state = ControlStateNormal);
    Image image(unsigned state = ControlStateNormal) const;
    void setBackgroundImage(const Image &image, unsigned state = ControlStateNormal);
    Image backgroundImage(unsigned state = ControlStateNormal) const;

    QString currentTitle() const;
    QColor currentTitleColor() const;
    Image currentImage() const;
    Image currentBackgroundImage() const;

    Label *titleLabel() const { return m_titleLabel; }
    ImageView *imageView() const { return m_imageView; }

    EdgeInsets contentEdgeInsets() const { return m_contentEdgeInsets; }
    void setContentEdgeInsets(const EdgeInsets &insets);
    EdgeInsets titleEdgeInsets() const { return m_titleEdgeInsets; }
    void setTitleEdgeInsets(const EdgeInsets &insets);
    EdgeInsets imageEdgeInsets() const { return m_imageEdgeInsets; }
    void setImageEdgeInsets(const EdgeInsets &insets);
    bool adjustsImageWhenHighlighted() const { return m_adjustsImageWhenHighlighted; }
    void setAdjustsImageWhenHighlighted(bool adjusts);
    bool adjustsImageWhenDisabled() const { return m_adjustsImageWhenDisabled; }
    void setAdjustsImageWhenDisabled(bool adjusts);

    QSizeF sizeThatFits(const QSizeF &size) const override;

protected:
    void stateDidChange() override;
    void layoutSubviews() override;
    void drawRect(QPainter &painter, const QRectF &rect) override;

private:
    template <typename T>
    static T forState(const QHash<unsigned, T> &values, unsigned state);
    // The image as drawn in the current state (darkened or faded when the state has none).
    Image adjusted(const QHash<unsigned, Image> &images) const;
    void refreshContent();

    QHash<unsigned, QString> m_titles;
    QHash<unsigned, AttributedString> m_attributedTitles;
    QHash<unsigned, QColor> m_titleColors;
    QHash<unsigned, Image> m_images;
    QHash<unsigned, Image> m_backgroundImages;
    Label *m_titleLabel = nullptr;
    ImageView *m_imageView = nullptr;
    EdgeInsets m_contentEdgeInsets;
    EdgeInsets m_titleEdgeInsets;
    EdgeInsets m_imageEdgeInsets;
    bool m_adjustsImageWhenHighlighted = true;
    bool m_adjustsImageWhenDisabled = true;
};

} // namespace ui
