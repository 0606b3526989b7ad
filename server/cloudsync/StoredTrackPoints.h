#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// The texts of a stored GPS track's points, as the upload files take them. A track is kept
// as the compact JSON text {"points":[{"accuracy":"...",...},...]} with every value a text;
// such a track is read in place, its values views into the track. Any other form goes
// through the JSON reader and gives the same texts it always gave.
class StoredTrackPoints
{
public:
    struct Point {
        QStringView latitude, longtitude, speed, accuracy, altitude, gpsNumber, pointState, locationTime;
    };

    // The points of the track; none when it is empty or unreadable (logged). The track
    // must outlive the result.
    static StoredTrackPoints read(const QString &track);
    // The same through the JSON reader, whatever the track's form.
    static StoredTrackPoints readAsJson(const QString &track);
    // The points when the track is in the stored compact form; nothing otherwise.
    static std::optional<StoredTrackPoints> readCompact(QStringView track);

    const QList<Point> &points() const { return m_points; }
    bool isEmpty() const { return m_points.isEmpty(); }
    qsizetype size() const { return m_points.size(); }

private:
    QList<Point> m_points;
    QStringList m_texts; // the values read through the JSON reader, which the points view
};
