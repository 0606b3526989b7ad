#pragma once

#include "platform/ui/TableViewCell.h"
#include "shell/screens/QZVGPSSportCellRecordReceiver.h"

// The GPS row until the workout card is built: the workout's start time as plain text.
class PlainGPSSportCell : public ui::TableViewCell, public QZVGPSSportCellRecordReceiver
{
    Q_OBJECT
public:
    PlainGPSSportCell();

    void setGPSRecordedInfo(const QZVMainPageRecordedInfo &record) override;
};
