/*
 * Builds the rest-day bubble. The picture sets the first frame and its height. The width is then
 * set to the label's width plus textPadding, and the label is centred. A 40-wide label gives a
 * 55-wide bubble, still as high as the picture.
 */
#include "QZVRestBubbleView.h"

#include "platform/Localization.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace {
constexpr double capInset = 20;
constexpr double restBubbleViewFontSize = 12;
} // namespace

QZVRestBubbleView::QZVRestBubbleView()
{
    const ui::Image bubble = ui::Image::named(QStringLiteral("restOneDay"))
                                 .resizableImage(ui::EdgeInsets{0, capInset, 0, capInset}, ui::ImageResizingMode::Stretch);
    setImage(bubble);
    setFrame(QRectF(QPointF(0, 0), bubble.size()));

    m_label = new ui::Label;
    m_label->setBackgroundColor(Qt::transparent);
    m_label->setFont(ui::Font::systemFont(restBubbleViewFontSize));
    m_label->setTextColor(Qt::white);
    m_label->setText(LocalizedString(QStringLiteral("day_of_rest")));
    m_label->sizeToFit();
    addSubview(m_label);

    setFrame(QRectF(frame().topLeft(), QSizeF(m_label->bounds().width() + textPadding, frame().height())));
    m_label->setCenter(bounds().center());
}
