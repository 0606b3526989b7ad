#include "UserDefaults.h"

#include "CheckedNumber.h"
#include "Environment.h"
#include "Scheduler.h"
#include "Singletons.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QSettings>
#include <QThread>

#include <atomic>

namespace {

// Keys may hold any character; QSettings reads "/" as a group separator, so escape it.
QString settingsKey(const QString &key)
{
    QString escaped = key;
    escaped.replace(QLatin1Char('%'), QLatin1String("%25"));
    escaped.replace(QLatin1Char('/'), QLatin1String("%2F"));
    escaped.replace(QLatin1Char('\\'), QLatin1String("%5C"));
    return escaped;
}

QString encode(const QVariant &value)
{
    QJsonArray wrapper;
    wrapper.append(QJsonValue::fromVariant(value));
    return QString::fromUtf8(QJsonDocument(wrapper).toJson(QJsonDocument::Compact));
}

// Set when the event loop has returned from a quit: no later turn comes to write.
std::atomic<bool> applicationQuitting = false;

// The settings file with the state of its pending write. Each write is a locked rewrite of
// the file with an fsync, and a launch alone asks for five: the writes asked for in one turn
// of the event loop are one write at its end.
class DefaultsFile : public QSettings
{
public:
    explicit DefaultsFile(const QString &path)
        : QSettings(path, QSettings::IniFormat)
    {
        QCoreApplication *application = QCoreApplication::instance();
        if (!application)
            return;
        moveToThread(application->thread()); // the pending write runs on the main loop
        QObject::connect(application, &QCoreApplication::aboutToQuit, this, [this] {
            applicationQuitting = true;
            writeNow();
        });
    }

    bool writeAtTheEndOfTheTurn()
    {
        if (!QCoreApplication::instance() || applicationQuitting || QThread::currentThread() != thread())
            return writeNow();
        if (!m_writeScheduled.exchange(true))
            Scheduler::instance().scheduleOnce(0, [this] { writeNow(); }, this);
        return m_lastWriteSucceeded;
    }

    bool writeNow()
    {
        m_writeScheduled = false;
        sync();
        m_lastWriteSucceeded = status() == QSettings::NoError;
        return m_lastWriteSucceeded;
    }

private:
    std::atomic<bool> m_writeScheduled = false;
    std::atomic<bool> m_lastWriteSucceeded = true;
};

QVariant decode(const QVariant &stored)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(stored.toString().toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray() || document.array().isEmpty()) {
        qWarning("UserDefaults: unreadable value skipped: %s", qPrintable(error.errorString()));
        return {};
    }
    return document.array().at(0).toVariant();
}

} // namespace

UserDefaults &UserDefaults::standard()
{
    return *SingletonHolder<UserDefaults>::instance();
}

UserDefaults::UserDefaults()
    : m_settings(std::make_unique<DefaultsFile>(QDir(Environment::dataDirectory()).filePath(QStringLiteral("UserDefaults.ini"))))
{
}

UserDefaults::~UserDefaults()
{
    static_cast<DefaultsFile *>(m_settings.get())->writeNow();
}

QVariant UserDefaults::objectForKey(const QString &key) const
{
    const QVariant stored = m_settings->value(settingsKey(key));
    if (!stored.isValid())
        return {};
    return decode(stored);
}

bool UserDefaults::hasKey(const QString &key) const
{
    return m_settings->contains(settingsKey(key));
}

void UserDefaults::setObject(const QVariant &value, const QString &key)
{
    if (!value.isValid() || value.isNull()) {
        removeObjectForKey(key);
        return;
    }
    m_settings->setValue(settingsKey(key), encode(value));
}

void UserDefaults::removeObjectForKey(const QString &key)
{
    m_settings->remove(settingsKey(key));
}

QString UserDefaults::stringForKey(const QString &key) const
{
    const QVariant value = objectForKey(key);
    if (value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QVariantMap)
        return {};
    return value.toString();
}

qint64 UserDefaults::integerForKey(const QString &key) const
{
    const QVariant value = objectForKey(key);
    if (!value.isValid() || value.isNull())
        return 0;
    // The settings file may hold anything; what is no whole number in range reads as 0.
    return CheckedNumber::toInteger(value, qPrintable(key)).value_or(0);
}

double UserDefaults::doubleForKey(const QString &key) const
{
    return objectForKey(key).toDouble();
}

bool UserDefaults::boolForKey(const QString &key) const
{
    const QVariant value = objectForKey(key);
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed().toLower();
        return text == QLatin1String("yes") || text == QLatin1String("true") || text.toLongLong() != 0;
    }
    return value.toBool();
}

QVariantList UserDefaults::arrayForKey(const QString &key) const
{
    const QVariant value = objectForKey(key);
    return value.typeId() == QMetaType::QVariantList ? value.toList() : QVariantList{};
}

QVariantMap UserDefaults::dictionaryForKey(const QString &key) const
{
    const QVariant value = objectForKey(key);
    return value.typeId() == QMetaType::QVariantMap ? value.toMap() : QVariantMap{};
}

bool UserDefaults::synchronize()
{
    return static_cast<DefaultsFile *>(m_settings.get())->writeAtTheEndOfTheTurn();
}

QString UserDefaults::filePath() const
{
    return m_settings->fileName();
}
