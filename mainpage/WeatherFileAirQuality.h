#pragma once

#include "DayAirQualitySource.h"

// The air-quality source that only reads the weather day cache ("weatherFile.txt" in the
// Documents folder) and never looks anything up.
class WeatherFileAirQuality : public DayAirQualitySource
{
public:
    explicit WeatherFileAirQuality(Listener listener);

    void weatherDescription(const QString &dayKey) override;
    QVariantMap weatherFileInfosDic() const override { return m_weatherFileInfosDic; }

    // The cache file's entries; empty for a missing, empty or unreadable file.
    static QVariantMap readCacheFile();

private:
    Listener m_listener;
    QVariantMap m_weatherFileInfosDic;
};
