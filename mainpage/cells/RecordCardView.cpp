/*
 * Implements the card behind a record row and the clock-time helpers the cells use. placeInRow
 * insets the card from the row's bounds. clockTime formats the record's start, first moved onto
 * its record day by startOnRecordDay, plus an offset in minutes.
 */
#include "RecordCardView.h"

#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "shell/categories/Hex.h"
#include "store/helpers/BOTimeStampAssistor.h"
#include "store/helpers/LocalCalendar.h"
#include "store/model/QZVMainPageRecordedInfo.h"

namespace {

constexpr double sideMargin = 10;
constexpr double verticalMargin = 5;
constexpr double cardCornerRadius = 6;
constexpr double recordCardViewTimeFontSize = 12;
constexpr qint64 timeColour = 0x9B9892;
constexpr double recordCardViewTimeTop = 8;
constexpr double timeHeight = 16;

} // namespace

RecordCardView::RecordCardView()
{
    setBackgroundColor(Qt::white);
    setCornerRadius(cardCornerRadius);
    setUserInteractionEnabled(false);
    // Inside the card, x = contentLeft - sideMargin = 54; the card is itself inset by 10, so this
    // lines up with x = 64 in the row.
    m_timeLabel = new ui::Label(QRectF(contentLeft - sideMargin, recordCardViewTimeTop, 160, timeHeight));
    m_timeLabel->setFont(ui::Font::systemFont(recordCardViewTimeFontSize));
    m_timeLabel->setTextColor(Hex::colorWithHex(timeColour));
    addSubview(m_timeLabel);
}

void RecordCardView::placeInRow(const QRectF &rowBounds)
{
    // For example a row of 375 by 80 gives a card at (10, 5) of size 355 by 70.
    setFrame(rowBounds.adjusted(sideMargin, verticalMargin, -sideMargin, -verticalMargin));
}

qint64 RecordCardView::startOnRecordDay(const QZVMainPageRecordedInfo &record)
{
    const std::optional<LocalDateTime> start = LocalCalendar::fields(record.timeStart);
    // If timeStart cannot be split into local fields, the raw stamp is used as it is.
    if (!start)
        return record.timeStart;
    // For example a start at 07:30:15 gives 7*3600 + 30*60 + 15 = 27015 seconds.
    const qint64 secondsOfClock = start->hour * 3600 + start->minute * 60 + start->second;
    const qint64 onDay = LocalCalendar::clockTimeOnDay(record.timeDate, secondsOfClock);
    // A zero from clockTimeOnDay is taken as failure and falls back to timeStart.
    return onDay != 0 ? onDay : record.timeStart;
}

QString RecordCardView::clockTime(const QZVMainPageRecordedInfo &record, qint64 minutesLater)
{
    // Each minute adds 60 seconds, so 90 minutes later adds 5400.
    return BOTimeStampAssistor::getHourStringWithTimeStamp(double(startOnRecordDay(record)) + double(minutesLater) * 60);
}
