/*
 * Builds a band model's product-page data. The product list is a property list named in the user's
 * language, read either from the package resources or from a given folder. modelNamed picks the
 * entry for one model name out of that list and reads its texts, including the nested introduction
 * lists. It then adds the picture names from fixed tables keyed by the same model name.
 */
#include "ProductPageModel.h"

#include "platform/Localization.h"
#include "platform/PropertyList.h"

#include <QDir>
#include <QHash>

namespace {

// Turns a list value into texts, one per entry. A value that is not a list gives an empty result.
QStringList strings(const QVariant &value)
{
    QStringList texts;
    for (const QVariant &entry : value.toList())
        texts.append(entry.toString());
    return texts;
}

// A function-local static, built on first use. A model name missing from the table gives an empty
// picture name through value().
const QHash<QString, QString> &titlePictureNames()
{
    static const QHash<QString, QString> names{
        {QStringLiteral("HALDO V3"), QStringLiteral("smartDevice_HALDO_V3")},
        {QStringLiteral("HALDO V1"), QStringLiteral("smartDevice_HALDO_V1")},
        {QStringLiteral("RX05"), QStringLiteral("smartDevice_RX05")},
    };
    return names;
}

// Three item picture names per model, in the same order as the introduction titles they are shown
// beside.
const QHash<QString, QStringList> &itemPictureNames()
{
    static const QHash<QString, QStringList> names{
        {QStringLiteral("HALDO V3"),
         {QStringLiteral("discover_bluetooth_comfortable"), QStringLiteral("discover_sport_enjoy"),
          QStringLiteral("discover_music_feeling")}},
        {QStringLiteral("HALDO V1"),
         {QStringLiteral("discover_bluetooth"), QStringLiteral("discover_sport_enjoy"),
          QStringLiteral("discover_music_feeling")}},
        {QStringLiteral("RX05"),
         {QStringLiteral("discover_watch_bussyness"), QStringLiteral("discover_sport_enjoy"),
          QStringLiteral("discover_bluetooth_telecontrol")}},
    };
    return names;
}

} // namespace

QString ProductPageModel::productListFileName()
{
    // The localized name of "smart_devices" plus the ".plist" extension. A different language
    // therefore reads a different file.
    return LocalizedString(QStringLiteral("smart_devices")) + QStringLiteral(".plist");
}

QVariantMap ProductPageModel::productList(const QString &folder)
{
    // An empty folder reads the copy under "data/" in the resources. Any other folder reads the
    // file of the same name inside that folder.
    const std::optional<QVariant> list =
        folder.isEmpty() ? PropertyList::fromResource(QStringLiteral("data/") + productListFileName())
                         : PropertyList::fromFile(QDir(folder).filePath(productListFileName()));
    // A missing or unreadable file gives no value, and so an empty map; a root that is not a
    // dictionary also ends up as an empty map through toMap.
    return list ? list->toMap() : QVariantMap();
}

ProductPageModel ProductPageModel::modelNamed(const QVariantMap &list, const QString &deviceName)
{
    // An unknown model name gives an empty entry, so every text below comes out empty and every
    // list comes out empty.
    const QVariantMap entry = list.value(deviceName).toMap();
    const QVariantMap introduction = entry.value(QStringLiteral("detailIntroduction")).toMap();
    ProductPageModel model;
    model.guideTitleText = entry.value(QStringLiteral("guideTitleText")).toString();
    model.descriptLabelText = entry.value(QStringLiteral("descriptLabelText")).toString();
    // Titles and texts sit one level down, under "detailIntroduction", as two parallel lists.
    model.subTitleText = strings(introduction.value(QStringLiteral("introductionTitle")));
    model.subTitleDetail = strings(introduction.value(QStringLiteral("introduceText")));
    model.titlePictureName = titlePictureNames().value(deviceName);
    model.pictures = itemPictureNames().value(deviceName);
    return model;
}
