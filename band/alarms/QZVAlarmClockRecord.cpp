/*
 * Parses and prints the twelve-field stored alarm text and turns a record into the text the band
 * is sent for it. recordWithString checks the whole shape before it fills any field, so every
 * record it returns has a valid time, flags and repeat digit. recordString rebuilds the stored
 * text from the fields. commandString and the two fix helpers turn stored texts into band alarm
 * strings, and a malformed text becomes an empty string.
 */
#include "QZVAlarmClockRecord.h"

#include <QDebug>
#include <QRegularExpression>

namespace {

// Only the exact texts "0" and "1" pass; " 1" or "01" fail.
bool isFlag(const QString &field)
{
    return field == QStringLiteral("0") || field == QStringLiteral("1");
}

bool isValidTime(const QString &text)
{
    // Two-digit hour 00 to 23 and two-digit minute 00 to 59: "7:30" and "24:00" fail, so hour()
    // and minute() later read numbers in range.
    static const QRegularExpression pattern(QStringLiteral("^([01][0-9]|2[0-3]):[0-5][0-9]$"));
    return pattern.match(text).hasMatch();
}

} // namespace

QString QZVAlarmClockRecord::defaultRecordString(int index)
{
    return QStringLiteral("%1,06:00,0,0,0,0,0,0,0,0,0,0").arg(index);
}

std::optional<QZVAlarmClockRecord> QZVAlarmClockRecord::recordWithString(const QString &text)
{
    const QStringList fields = text.split(QLatin1Char(','));
    // The text is split on every ",", so a trailing comma gives a thirteenth, empty field and
    // fails the count.
    bool valid = fields.size() == 12;
    if (valid) {
        static const QRegularExpression index(QStringLiteral("^[0-2]$"));
        static const QRegularExpression repeat(QStringLiteral("^[0-3]$"));
        valid = index.match(fields[0]).hasMatch() && isValidTime(fields[1]) && isFlag(fields[2]) && isFlag(fields[3])
                && repeat.match(fields[4]).hasMatch();
        // Fields 5 to 11 are the seven day flags; the loop stops at the first bad one.
        for (int day = 5; valid && day < 12; ++day)
            valid = isFlag(fields[day]);
    }
    if (!valid) {
        qWarning("alarm record ignored, not a stored alarm: \"%s\"", qPrintable(text));
        return std::nullopt;
    }
    QZVAlarmClockRecord record;
    record.alarmIndex = fields[0];
    record.alarmTime = fields[1];
    record.alarmState = fields[2];
    record.alarmSmart = fields[3];
    record.alarmRepeatState = fields[4];
    record.alarmDays = fields.mid(5);
    return record;
}

QString QZVAlarmClockRecord::recordString() const
{
    return QStringList{alarmIndex, alarmTime, alarmState, alarmSmart, alarmRepeatState}.join(QLatin1Char(','))
           + QLatin1Char(',') + alarmDays.join(QLatin1Char(','));
}

int QZVAlarmClockRecord::hour() const
{
    return alarmTime.section(QLatin1Char(':'), 0, 0).toInt();
}

int QZVAlarmClockRecord::minute() const
{
    return alarmTime.section(QLatin1Char(':'), -1).toInt();
}

QString QZVAlarmClockRecord::commandString() const
{
    const QString hourText = alarmTime.section(QLatin1Char(':'), 0, 0);
    const QString minuteText = alarmTime.section(QLatin1Char(':'), -1);
    // The colon is dropped and the digits are kept as stored: the default record of alarm 0 gives
    // "0600|000|0|0000000|".
    return hourText + minuteText + QLatin1Char('|') + alarmIndex + alarmSmart + alarmState + QLatin1Char('|')
           + alarmRepeatState + QLatin1Char('|') + alarmDays.join(QString()) + QLatin1Char('|');
}

QString QZVAlarmClockRecord::fixAlarmClockRecordString(const QString &record)
{
    const std::optional<QZVAlarmClockRecord> parsed = recordWithString(record);
    return parsed ? parsed->commandString() : QString();
}

QStringList QZVAlarmClockRecord::fixAlarmClockRecordArray(const QVariantList &array)
{
    QStringList strings;
    // Always three entries, one per alarm index, even for a shorter list; an index past its end
    // reads as an empty text, which fails parsing and gives "".
    for (int index = 0; index < 3; ++index)
        strings << fixAlarmClockRecordString(index < array.size() ? array[index].toString() : QString());
    return strings;
}
