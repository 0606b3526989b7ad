#pragma once

#include <QString>

// What a weather object tells its owner, on the main thread; the method is optional.
class QZVWeatherInfoDelegate
{
public:
    virtual ~QZVWeatherInfoDelegate() = default;

    // The value of the day `dayKey` ("yyyyMMdd") is known, or a fetch for today has ended
    // with a reply; the value itself is read from weatherFileInfosDic().
    virtual void weatherInfoDescription(const QString &dayKey) { Q_UNUSED(dayKey); }
};
