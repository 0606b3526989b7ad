#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

// One band model's product-page texts and pictures: the texts from the product list of the
// user's language, the pictures fixed per model name.
struct ProductPageModel
{
    QString guideTitleText;
    QString descriptLabelText;
    QStringList subTitleText;
    QStringList subTitleDetail;
    QString titlePictureName;
    QStringList pictures;

    // The product list's file name in the user's language ("Smart devices.plist").
    static QString productListFileName();
    // The list read from `folder` (the package's data folder when empty); empty when the
    // file is missing or unreadable.
    static QVariantMap productList(const QString &folder);
    // The model named exactly `deviceName` in `list`; missing levels give empty texts.
    static ProductPageModel modelNamed(const QVariantMap &list, const QString &deviceName);
};
