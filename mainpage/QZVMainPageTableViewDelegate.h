#pragma once

struct QZVMainPageRecordedInfo;

// Told when the user taps a record row of a day page (the main page opens its editor).
class QZVMainPageTableViewDelegate
{
public:
    virtual ~QZVMainPageTableViewDelegate() = default;
    virtual void selectedCell(const QZVMainPageRecordedInfo &record) { (void)record; }
};
