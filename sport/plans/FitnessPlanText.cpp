/*
 * Loads the plan file of the running language and turns one plan in it into weeks for display.
 * read parses the whole file into a variant map. weeksOfPlan then walks the entry under one title.
 * It drops each week or day that does not fit the expected shape and logs a line for it, so
 * callers get whatever part of the plan can be shown.
 */
#include "FitnessPlanText.h"

#include "platform/Localization.h"
#include "platform/Resources.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>

namespace FitnessPlanText {

QString resourcePath()
{
    // The file name is itself a localised string, so each language can name its own file under
    // data/ with the .txt ending.
    return Resources::path(QStringLiteral("data/%1.txt").arg(LocalizedString(QStringLiteral("sport_scheme_txt"))));
}

QVariantMap read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("fitness plans: cannot read the plan file %s", qPrintable(path));
        return {};
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError) {
        qWarning("fitness plans: the plan file is not JSON: %s", qPrintable(error.errorString()));
        return {};
    }
    if (!document.isObject()) {
        qWarning("fitness plans: the plan file does not hold an object");
        return {};
    }
    return document.object().toVariantMap();
}

QList<Week> weeksOfPlan(const QVariantMap &sportScheme, const QString &title)
{
    // A missing title gives an invalid variant. This case is kept apart from a present value of
    // the wrong type, so the two log different lines.
    const QVariant plan = sportScheme.value(title);
    if (!plan.isValid()) {
        qWarning("fitness plans: no plan titled \"%s\"", qPrintable(title));
        return {};
    }
    if (plan.typeId() != QMetaType::QVariantList) {
        qWarning("fitness plans: the plan \"%s\" is not a list of weeks", qPrintable(title));
        return {};
    }
    QList<Week> weeks;
    for (const QVariant &item : plan.toList()) {
        const QVariantMap week = item.toMap();
        // The type is checked on the item itself; toMap on anything else gives an empty map, which
        // the same test also turns away.
        if (item.typeId() != QMetaType::QVariantMap || week.isEmpty()) {
            qWarning("fitness plans: a week of \"%s\" is not an object with a heading", qPrintable(title));
            continue;
        }
        if (week.size() > 1)
            qWarning("fitness plans: a week of \"%s\" has %lld headings; the first counts", qPrintable(title),
                     qlonglong(week.size()));
        // QVariantMap is ordered by key, so a week with the headings "A" and "B" takes "A" and its
        // days.
        const QVariant days = week.constBegin().value();
        Week shown{week.constBegin().key(), {}};
        // A value that is not a list is logged, but the week is still kept; toList then gives no
        // days, so the week shows its heading only.
        if (days.typeId() != QMetaType::QVariantList)
            qWarning("fitness plans: the days of \"%s\" are not a list", qPrintable(shown.heading));
        for (const QVariant &day : days.toList()) {
            if (day.typeId() == QMetaType::QString)
                shown.entries.append(day.toString());
            else
                qWarning("fitness plans: a day of \"%s\" is not a text", qPrintable(shown.heading));
        }
        weeks.append(shown);
    }
    return weeks;
}

} // namespace FitnessPlanText
