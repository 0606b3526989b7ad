/*
 * Reads the simulated apps' settings from JSON. fromFile opens and parses the file and hands the
 * object under the kit's name to fromJson, which lays each key that is present over the struct's
 * defaults. Input that cannot be read falls back to the defaults with a log line instead of
 * failing.
 */
#include "SocialKitSettings.h"

#include "platform/CheckedNumber.h"
#include "platform/Environment.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

std::optional<SocialKitSettings::Authorization> authorizationValue(const QString &text)
{
    using Authorization = SocialKitSettings::Authorization;
    // Names must match exactly and with the same case; "Granted" or "no_network" yield nothing,
    // and the caller keeps its value.
    if (text == QLatin1String("granted"))
        return Authorization::Granted;
    if (text == QLatin1String("cancelled"))
        return Authorization::Cancelled;
    if (text == QLatin1String("refused"))
        return Authorization::Refused;
    if (text == QLatin1String("failed"))
        return Authorization::Failed;
    if (text == QLatin1String("noNetwork"))
        return Authorization::NoNetwork;
    return std::nullopt;
}

void readInteger(const QJsonObject &object, const char *key, qint64 &field)
{
    // A missing key keeps the default, and so does a present value that CheckedNumber cannot read
    // as an integer.
    if (!object.contains(QLatin1String(key)))
        return;
    if (const std::optional<qint64> value = CheckedNumber::toInteger(object.value(QLatin1String(key)).toVariant(), key))
        field = *value;
}

} // namespace

QString SocialKitSettings::filePath()
{
    return QDir(Environment::dataDirectory()).filePath(QStringLiteral("SocialKits.json"));
}

SocialKitSettings SocialKitSettings::fromFile(const QString &path, const QString &kit)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("Social kit file %s cannot be read: %s", qPrintable(path), qPrintable(file.errorString()));
        // An unreadable file gives the defaults, the same as having no file.
        return {};
    }
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (!document.isObject()) {
        qWarning("Social kit file %s is not a JSON object: %s", qPrintable(path), qPrintable(parseError.errorString()));
        return {};
    }
    // A kit the file does not name, or names with something that is not an object, reads as an
    // empty object and so gets every default.
    return fromJson(document.object().value(kit).toObject(), kit);
}

SocialKitSettings SocialKitSettings::fromJson(const QJsonObject &object, const QString &kit)
{
    SocialKitSettings settings;
    // toBool returns the given default both for a missing key and for a value that is not a JSON
    // boolean, so "installed": "no" still means installed.
    settings.installed = object.value(QLatin1String("installed")).toBool(true);
    settings.apiSupported = object.value(QLatin1String("apiSupported")).toBool(true);
    settings.refusing = object.value(QLatin1String("refusing")).toBool(false);
    settings.emptyAccessToken = object.value(QLatin1String("emptyAccessToken")).toBool(false);
    settings.userInfoRefused = object.value(QLatin1String("userInfoRefused")).toBool(false);
    settings.userRequestFails = object.value(QLatin1String("userRequestFails")).toBool(false);
    readInteger(object, "replyStatus", settings.replyStatus);
    readInteger(object, "userInfoReturnCode", settings.userInfoReturnCode);
    // Both keys fill the same field. When a kit's object has both, userInfoErrorCode is read last
    // and wins.
    readInteger(object, "userInfoErrorCode", settings.userInfoReturnCode);
    if (object.contains(QLatin1String("authorization"))) {
        // A value that is not a string reads as empty text, which is unknown, so it is ignored
        // with a warning.
        const QString text = object.value(QLatin1String("authorization")).toString();
        if (const auto authorization = authorizationValue(text))
            settings.authorization = *authorization;
        else
            qWarning("Social kit %s: unknown authorization \"%s\" ignored", qPrintable(kit), qPrintable(text));
    }
    return settings;
}
