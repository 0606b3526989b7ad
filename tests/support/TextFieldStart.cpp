#include "TextFieldStart.h"

#include "platform/ui/TextField.h"

#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>

namespace TextFieldStart {

bool shown(ui::TextField &field)
{
    QLineEdit *edit = field.lineEdit();
    // The longest opening that takes at most half the field: alone it shows unscrolled.
    const QFontMetrics metrics(field.font());
    QString opening = field.text();
    while (!opening.isEmpty() && metrics.horizontalAdvance(opening) > edit->width() / 2)
        opening.chop(1);
    if (opening.isEmpty())
        return false;

    ui::TextField reference(QRectF(QPointF(), field.frame().size()));
    reference.setFont(field.font());
    reference.setTextColor(field.textColor());
    reference.setTextAlignment(field.textAlignment());
    reference.setText(opening);
    reference.lineEdit()->setGeometry(QRect(QPoint(), edit->size()));

    // Short of the next character, whose edge may lean into the last pixels.
    const QRect area(0, 0, metrics.horizontalAdvance(opening) - 2, edit->height());
    return edit->grab().toImage().copy(area) == reference.lineEdit()->grab().toImage().copy(area);
}

} // namespace TextFieldStart
