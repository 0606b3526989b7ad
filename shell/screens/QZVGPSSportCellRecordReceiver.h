#pragma once

struct QZVMainPageRecordedInfo;

// The day table's row of one GPS workout: a table cell, reused under the identifier
// "GPSSportCell" and 140 points high, that takes its record through this interface.
class QZVGPSSportCellRecordReceiver
{
public:
    static constexpr char cellReuseIdentifier[] = "GPSSportCell";
    static constexpr double cellHeight = 140.0;

    virtual ~QZVGPSSportCellRecordReceiver() = default;
    virtual void setGPSRecordedInfo(const QZVMainPageRecordedInfo &record) = 0;
};
