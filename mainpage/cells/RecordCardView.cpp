#include "RecordCardView.h"

#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "shell/categories/Hex.h"

namespace {

constexpr double sideMargin = 10;
constexpr double verticalMargin = 5;
constexpr double cardCornerRadius = 6;
constexpr double timeFontSize = 12;
constexpr qint64 timeColour = 0x9B9892;
constexpr double timeTop = 8;
constexpr double timeHeight = 16;

} // namespace

RecordCardView::RecordCardView()
{
    setBackgroundColor(Qt::white);
    setCornerRadius(cardCornerRadius);
    setUserInteractionEnabled(false);
    m_timeLabel = new ui::Label(QRectF(contentLeft - sideMargin, timeTop, 160, timeHeight));
    m_timeLabel->setFont(ui::Font::systemFont(timeFontSize));
    m_timeLabel->setTextColor(Hex::colorWithHex(timeColour));
    addSubview(m_timeLabel);
}

void RecordCardView::placeInRow(const QRectF &rowBounds)
{
    setFrame(rowBounds.adjusted(sideMargin, verticalMargin, -sideMargin, -verticalMargin));
}
