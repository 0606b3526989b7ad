#pragma once

#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

// Where a day page finds the air-quality index of a day: the weather day cache (day key
// "yyyyMMdd" to the index as the weather service gave it, a number or a numeric text) and a
// lookup of today's value. The weather source plugs in through setFactory where the program
// starts; until then the cache file is read and no lookup is made.
class DayAirQualitySource
{
public:
    // Told with the day key once the source holds that day's entry (at once or after a lookup).
    using Listener = std::function<void(const QString &dayKey)>;
    using Factory = std::function<std::unique_ptr<DayAirQualitySource>(Listener listener)>;

    virtual ~DayAirQualitySource() = default;
    // Loads the cache; tells the listener when it holds the day, else looks up today's value
    // when the key is today's.
    virtual void weatherDescription(const QString &dayKey) = 0;
    // The cache as last loaded.
    virtual QVariantMap weatherFileInfosDic() const = 0;

    static std::unique_ptr<DayAirQualitySource> create(Listener listener);
    static void setFactory(Factory factory);
};
