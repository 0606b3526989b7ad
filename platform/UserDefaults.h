#pragma once

#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

class QSettings;

// The phone's user defaults: one value per key (numbers, texts, booleans, lists and maps),
// kept in one settings file of the data folder ("UserDefaults.ini"). Values are stored as
// JSON texts so that numbers, lists and maps come back with the types they went in with.
class UserDefaults
{
public:
    static UserDefaults &standard();

    UserDefaults();
    ~UserDefaults();

    QVariant objectForKey(const QString &key) const;
    bool hasKey(const QString &key) const;
    void setObject(const QVariant &value, const QString &key);
    void removeObjectForKey(const QString &key);

    QString stringForKey(const QString &key) const;
    qint64 integerForKey(const QString &key) const;
    double doubleForKey(const QString &key) const;
    bool boolForKey(const QString &key) const;
    QVariantList arrayForKey(const QString &key) const;
    QVariantMap dictionaryForKey(const QString &key) const;

    void setInteger(qint64 value, const QString &key) { setObject(QVariant::fromValue(value), key); }
    void setDouble(double value, const QString &key) { setObject(value, key); }
    void setBool(bool value, const QString &key) { setObject(value, key); }

    // Writes the values to disk at the end of this turn of the event loop: one write, however
    // many parts of the turn ask for it. It is written at once off the main thread, without an
    // application, and once the application is quitting; and in any case before the event
    // loop returns from a quit and when the defaults go away. False when the last write failed.
    bool synchronize();

    QString filePath() const;

private:
    std::unique_ptr<QSettings> m_settings;
};
