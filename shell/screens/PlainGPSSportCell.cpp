/*
 * Sets up a default-style table cell, 320 points wide and the shared GPS row height, that shows
 * the hour string of the record's start time stamp as its text.
 */
#include "PlainGPSSportCell.h"

#include "platform/ui/Label.h"
#include "store/helpers/BOTimeStampAssistor.h"
#include "store/model/QZVMainPageRecordedInfo.h"

PlainGPSSportCell::PlainGPSSportCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, QString::fromLatin1(cellReuseIdentifier))
{
    setFrame(QRectF(0, 0, 320, cellHeight));
}

void PlainGPSSportCell::setGPSRecordedInfo(const QZVMainPageRecordedInfo &record)
{
    textLabel()->setText(BOTimeStampAssistor::getHourStringWithTimeStamp(double(record.timeStart)));
}
