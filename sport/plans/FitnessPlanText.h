#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// The fitness-plan file of the running language: a JSON object with one member per plan,
// named by the plan's localised title; each plan a list of weeks, each week an object with
// one member (the heading) whose value is the list of the days' texts. Whatever of a file
// does not fit is left out with a log line; reading never fails.
namespace FitnessPlanText {

struct Week
{
    QString heading;
    QStringList entries;
};

// The package resource named by the localised "sport_scheme_txt", of type "txt".
QString resourcePath();

// The parsed file; empty (logged) when it is missing, not JSON or not an object.
QVariantMap read(const QString &path);

// The weeks of the plan under that title that can be shown. Of a week object with several
// members the first in key order counts.
QList<Week> weeksOfPlan(const QVariantMap &sportScheme, const QString &title);

} // namespace FitnessPlanText
