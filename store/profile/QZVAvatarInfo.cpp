/*
 * Builds the built-in avatar catalogue on every call from four id families plus the default entry,
 * and hands it out as an id-text map, as a list sorted by numeric id, or as one picture name per
 * id. Family ids count up from the base id and the picture name ends in the index, so id 302 maps
 * to "me_avatar_pet_2".
 */
#include "QZVAvatarInfo.h"

#include "NumericTextOrder.h"

#include <algorithm>

namespace {

struct AvatarFamily {
    const char *prefix;
    int baseID;
    int count;
};

constexpr AvatarFamily avatarFamilies[] = {
    {"me_avatar_normal_", 0, 6},
    {"me_avatar_loser_", 100, 8},
    {"me_avatar_star_", 200, 11},
    {"me_avatar_pet_", 300, 15},
};

const QString defaultAvatarIconName = QStringLiteral("me_avatar_default");

} // namespace

QZVAvatarInfo::QZVAvatarInfo(const QString &avatarIDString, const QString &avatarIconName)
    : m_avatarIDString(avatarIDString)
    , m_avatarIconName(avatarIconName)
{
}

QMap<QString, QString> QZVAvatarInfo::allLocalAvatarInfosDic()
{
    QMap<QString, QString> catalogue;
    for (const AvatarFamily &family : avatarFamilies) {
        for (int index = 0; index < family.count; ++index)
            catalogue.insert(QString::number(family.baseID + index), QLatin1String(family.prefix) + QString::number(index));
    }
    // Id 6 sits just past the normal family's 0 to 5, so it replaces no family entry.
    catalogue.insert(QString::number(qint64(QZVAvatarIDDefault)), defaultAvatarIconName);
    return catalogue;
}

QMap<QString, QString> QZVAvatarInfo::localAvatarInfosDic()
{
    return allLocalAvatarInfosDic();
}

QList<QZVAvatarInfo> QZVAvatarInfo::allLocalAvatarInfos(bool includeDefault)
{
    QMap<QString, QString> catalogue = allLocalAvatarInfosDic();
    if (!includeDefault)
        catalogue.remove(QString::number(qint64(QZVAvatarIDDefault)));
    // QMap keys come in text order, which puts "100" before "2"; the numeric sort gives 0 to 6,
    // then 100 to 107, 200 to 210 and 300 to 314.
    QStringList ids = catalogue.keys();
    std::sort(ids.begin(), ids.end(), NumericTextOrder::lessThan);
    QList<QZVAvatarInfo> infos;
    infos.reserve(ids.size());
    for (const QString &id : ids)
        infos.append(QZVAvatarInfo(id, catalogue.value(id)));
    return infos;
}

QString QZVAvatarInfo::avatarIconNameWithAvatarID(const QVariant &avatarID)
{
    return allLocalAvatarInfosDic().value(avatarID.toString());
}

QZVAvatarInfo QZVAvatarInfo::defaultAvatarInfo()
{
    return QZVAvatarInfo(QString::number(qint64(QZVAvatarIDDefault)), defaultAvatarIconName);
}
