// The two localisation tables as the application ships them: English values written with
// English punctuation, and the singular forms English keeps for one of a counted thing.

#include "platform/Localization.h"
#include "platform/Resources.h"
#include "platform/StringsFileParser.h"
#include "support/TestWorld.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

QHash<QString, QString> shippedTable(const char *language)
{
    QFile file(Resources::path(QStringLiteral("localization/%1.strings").arg(QLatin1String(language))));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return StringsFileParser::parse(QString::fromUtf8(file.readAll()));
}

const QLatin1String singularSuffix("#one");

class LocalizationTablesTest : public TestWorld
{
};

// Every English value, checked for what a half-done translation leaves behind.
TEST_F(LocalizationTablesTest, EnglishValuesAreWrittenTheEnglishWay)
{
    struct Fault {
        const char *what;
        QRegularExpression pattern;
    };
    const QList<Fault> faults{
        {"full-width punctuation", QRegularExpression(QString::fromUtf8("[：，、（）；。！？“”]"))},
        {"a comma, colon or semicolon with no space after it",
         QRegularExpression(QStringLiteral("[,:;](?=[^\\s\\d])"))},
        {"a figure run into its unit",
         QRegularExpression(QStringLiteral("\\d(km|kg|cm|m|min|h|kcal|ml|steps?|days?|years?)\\b"))},
        {"one of a thing in the plural", QRegularExpression(QStringLiteral("(^|[^\\d.])1 [a-z]+s\\b"))},
    };
    // Values that may hold such a sequence, each with its reason. None at present.
    const QSet<QString> exceptions{};
    const QHash<QString, QString> english = shippedTable("en");
    ASSERT_GT(english.size(), 500);
    for (auto it = english.cbegin(); it != english.cend(); ++it) {
        if (exceptions.contains(it.key()))
            continue;
        for (const Fault &fault : faults)
            EXPECT_FALSE(fault.pattern.match(it.value()).hasMatch())
                << fault.what << " in \"" << it.key().toStdString() << "\": " << it.value().toStdString();
    }
}

// The words counted on screen keep an English singular, taken for a count of one and for no
// other; Chinese has none and writes every count alike.
TEST_F(LocalizationTablesTest, CountedWordsHaveTheirSingularInEnglishOnly)
{
    const QHash<QString, QString> english = shippedTable("en");
    const char *counted[] = {"day1", "day", "device", "unit_age", "rice", "chocolate", "ice_cream",
                             "fat",  "cake", "milk_tea", "hamburger", "step", "TotalStepCountUnit"};
    for (const char *key : counted) {
        SCOPED_TRACE(key);
        const QString plural = english.value(QString::fromLatin1(key));
        const QString singular = english.value(QString::fromLatin1(key) + singularSuffix);
        ASSERT_FALSE(plural.isEmpty());
        EXPECT_FALSE(singular.isEmpty());
        EXPECT_NE(singular, plural);
        useLanguage(QStringLiteral("en"));
        EXPECT_EQ(LocalizedCountString(QString::fromLatin1(key), 1), singular);
        for (qint64 count : {0, 2, 11, 21, 101})
            EXPECT_EQ(LocalizedCountString(QString::fromLatin1(key), count), plural) << count;
        useLanguage(QStringLiteral("zh-Hans"));
        for (qint64 count : {0, 1, 2})
            EXPECT_EQ(LocalizedCountString(QString::fromLatin1(key), count), LocalizedString(QString::fromLatin1(key)))
                << count;
    }
}

// The two tables hold the same keys, apart from the English singular forms, each of which
// belongs to a key of both tables.
TEST_F(LocalizationTablesTest, BothTablesHoldTheSameKeys)
{
    const QHash<QString, QString> english = shippedTable("en");
    const QHash<QString, QString> chinese = shippedTable("zh-Hans");
    ASSERT_FALSE(chinese.isEmpty());
    for (auto it = english.cbegin(); it != english.cend(); ++it) {
        if (it.key().endsWith(singularSuffix)) {
            const QString base = it.key().chopped(singularSuffix.size());
            EXPECT_TRUE(english.contains(base) && chinese.contains(base)) << it.key().toStdString();
            EXPECT_FALSE(chinese.contains(it.key())) << it.key().toStdString();
        } else {
            EXPECT_TRUE(chinese.contains(it.key())) << it.key().toStdString() << " only in English";
        }
    }
    for (auto it = chinese.cbegin(); it != chinese.cend(); ++it)
        EXPECT_TRUE(english.contains(it.key())) << it.key().toStdString() << " only in Chinese";
}

} // namespace
