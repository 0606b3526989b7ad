/*
 * Reads NMEA text line by line, decodes each line as one sentence with Qt's NMEA position source
 * in simulation mode, and gathers the sentences that share a time of day into one pending fix.
 * read drives the loop; merge folds a sentence's coordinate and attributes into the pending
 * position; finishFix turns the pending position into a track fix, or logs it when no sentence
 * gave a coordinate, and then clears the pending state for the next group.
 */
#include "NmeaTrackReader.h"

#include <QGeoCoordinate>
#include <QList>

#include <cmath>

namespace {

double attributeOr(const QGeoPositionInfo &info, QGeoPositionInfo::Attribute attribute, double fallback)
{
    return info.hasAttribute(attribute) ? info.attribute(attribute) : fallback;
}

// Only these attributes pass from a sentence to the pending fix; when two sentences of one group
// give the same attribute, the later one wins.
constexpr QGeoPositionInfo::Attribute mergedAttributes[] = {
    QGeoPositionInfo::Direction,          QGeoPositionInfo::GroundSpeed,      QGeoPositionInfo::VerticalSpeed,
    QGeoPositionInfo::MagneticVariation,  QGeoPositionInfo::HorizontalAccuracy, QGeoPositionInfo::VerticalAccuracy,
};

} // namespace

NmeaTrackReader::NmeaTrackReader()
    : QNmeaPositionInfoSource(QNmeaPositionInfoSource::SimulationMode)
{
    // The range error is the factor Qt's source uses to derive the horizontal and vertical
    // accuracy from the dilution of precision.
    setUserEquivalentRangeError(userEquivalentRangeError);
}

QList<LocationTrack::Fix> NmeaTrackReader::read(const QByteArray &text, const QString &origin)
{
    m_fixes.clear();
    // Splitting on newline leaves the carriage return of CRLF text on each line; trimmed removes
    // it, and blank lines are skipped.
    const QList<QByteArray> lines = text.split('\n');
    // Numbers count from 1 and include blank lines, so warnings point at the file's own lines.
    for (int number = 1; number <= lines.size(); ++number) {
        const QByteArray line = lines.at(number - 1).trimmed();
        if (line.isEmpty())
            continue;
        // The parser takes a whole sentence with its line ending, so one is put back.
        const QByteArray sentence = line + "\r\n";
        QGeoPositionInfo info;
        bool hasFix = false;
        if (!parsePosInfoFromNmeaData(sentence.constData(), int(sentence.size()), &info, &hasFix)) {
            qWarning("GPS track %s: line %d skipped, it is not a readable NMEA sentence", qPrintable(origin), number);
            continue;
        }
        const QTime time = info.timestamp().time();
        // A new time of day closes the pending fix before this sentence joins; a sentence without
        // a time, such as GSA, joins whatever is pending. Example: GGA and RMC both at 12:00:01
        // make one fix, and a GGA at 12:00:02 starts the next.
        if (time.isValid() && m_pendingTime.isValid() && time != m_pendingTime)
            finishFix(origin);
        // The group's first sentence records its line for the warning in finishFix.
        if (!m_pendingHasContent)
            m_pendingLine = number;
        if (time.isValid())
            m_pendingTime = time;
        merge(info);
    }
    // The last group has no later time to close it.
    finishFix(origin);
    return m_fixes;
}

void NmeaTrackReader::merge(const QGeoPositionInfo &sentence)
{
    m_pendingHasContent = true;
    const QGeoCoordinate coordinate = sentence.coordinate();
    // A sentence without a valid coordinate still counts as content and may add accuracy or speed.
    if (coordinate.isValid()) {
        QGeoCoordinate merged = coordinate;
        // A sentence without a height (RMC) keeps the one another sentence gave.
        if (std::isnan(coordinate.altitude()) && m_pending.coordinate().isValid())
            merged.setAltitude(m_pending.coordinate().altitude());
        // m_pending is cleared for each group, so a kept height only ever comes from the same time
        // of day.
        m_pending.setCoordinate(merged);
    }
    for (QGeoPositionInfo::Attribute attribute : mergedAttributes) {
        if (sentence.hasAttribute(attribute))
            m_pending.setAttribute(attribute, sentence.attribute(attribute));
    }
}

void NmeaTrackReader::finishFix(const QString &origin)
{
    if (m_pendingHasContent) {
        const QGeoCoordinate coordinate = m_pending.coordinate();
        // A group whose sentences gave no valid position is dropped, with a warning naming its
        // first line.
        if (!coordinate.isValid()) {
            qWarning("GPS track %s: the sentences from line %d skipped, they give no position", qPrintable(origin),
                     m_pendingLine);
        } else {
            LocationTrack::Fix fix;
            fix.location.coordinate = {coordinate.latitude(), coordinate.longitude()};
            // A missing height becomes 0 and missing attributes -1, the same as the Location
            // defaults.
            fix.location.altitude = std::isnan(coordinate.altitude()) ? 0 : coordinate.altitude();
            fix.location.horizontalAccuracy = attributeOr(m_pending, QGeoPositionInfo::HorizontalAccuracy, -1);
            fix.location.verticalAccuracy = attributeOr(m_pending, QGeoPositionInfo::VerticalAccuracy, -1);
            fix.location.speed = attributeOr(m_pending, QGeoPositionInfo::GroundSpeed, -1);
            fix.location.course = attributeOr(m_pending, QGeoPositionInfo::Direction, -1);
            if (m_pendingTime.isValid())
                fix.time = m_pendingTime.msecsSinceStartOfDay() / 1000.0;
            m_fixes << fix;
        }
    }
    // The reset runs even when nothing was pending, so the next group starts empty.
    m_pending = QGeoPositionInfo();
    m_pendingTime = QTime();
    m_pendingHasContent = false;
}
