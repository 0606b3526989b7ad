#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// Base of the models that the servers fill: a key map from server key to property name
// drives the fill, each value going through the property's setter. A subclass declares
// its setters Q_INVOKABLE, each taking a QVariant, so that the fill can find them by name.
class QZVBaseModel : public QObject
{
    Q_OBJECT
public:
    explicit QZVBaseModel(QObject *parent = nullptr);

    // Server key to property name; none in the base class, so a fill does nothing there.
    virtual QMap<QString, QString> attributeMapDictionary() const;

    // Fills the mapped properties from a server dictionary. Text values are percent-decoded
    // first (a broken escape gives no value). Keys the dictionary lacks leave their property
    // alone, as do properties without a setter. Setters run on the main thread: at once
    // there, queued (without waiting) from any other thread.
    virtual void setAttributes(const QVariantMap &dataDic);

    // "set", the first character upper-cased, the rest, ":" — "avatarID" gives "setAvatarID:".
    static QString getSetterSelWithAttibuteName(const QString &attributeName);

    // The value's text form read as an integer (its leading decimal digits); 0 for no value.
    static QVariant numberValueFix(const QVariant &value);
    // The value's text form; the empty text for no value, null and a number equal to 0.
    static QString stringValueFix(const QVariant &value);
    static QString clearZeroValueString(const QString &text);
};
