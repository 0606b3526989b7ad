/*
 * Checks the JSON helpers that turn text into a QVariant tree and back. Reading accepts any
 * top-level value. Empty text gives an invalid QVariant with no log, while malformed text gives
 * one with a single logged error whose offset counts in the caller's text. Writing gives compact
 * text that reads back to the same tree, or the empty non-null string with one logged error for
 * values JSON cannot hold.
 */
#include "store/helpers/JsonParse.h"
#include "support/LogCapture.h"

#include <QDateTime>
#include <QVariantList>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <limits>

TEST(JsonParseTest, ReadsAnyValueAtTheTopLevel)
{
    EXPECT_EQ(JsonParse::objectFromJsonString(QStringLiteral("12")), QVariant(12));
    EXPECT_EQ(JsonParse::objectFromJsonString(QStringLiteral(" -1.5 ")).toDouble(), -1.5);
    EXPECT_EQ(JsonParse::objectFromJsonString(QStringLiteral("\"步数\"")), QVariant(QStringLiteral("步数")));
    EXPECT_EQ(JsonParse::objectFromJsonString(QStringLiteral("true")), QVariant(true));
    // JSON null reads as a valid variant of nullptr type, which keeps it apart from the invalid
    // result of a failed read.
    const QVariant null = JsonParse::objectFromJsonString(QStringLiteral("null"));
    EXPECT_TRUE(null.isValid());
    EXPECT_EQ(null.metaType().id(), QMetaType::Nullptr);

    const QVariantMap object = JsonParse::objectFromJsonString(QStringLiteral("{\"result\":0,\"list\":[1,\"a\"]}")).toMap();
    EXPECT_EQ(object.value(QStringLiteral("result")), QVariant(0));
    EXPECT_EQ(object.value(QStringLiteral("list")).toList(), (QVariantList{1, QStringLiteral("a")}));
    EXPECT_EQ(JsonParse::objectFromJsonString(QStringLiteral("[]")).toList(), QVariantList());
}

TEST(JsonParseTest, EmptyTextGivesNothingSilently)
{
    LogCapture log;
    // Null and empty text both give an invalid result and log nothing, unlike whitespace-only text
    // below, which is logged.
    EXPECT_FALSE(JsonParse::objectFromJsonString(QString()).isValid());
    EXPECT_FALSE(JsonParse::objectFromJsonString(QStringLiteral("")).isValid());
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST(JsonParseTest, MalformedTextIsLoggedAndGivesNothing)
{
    // Includes texts that would read as valid only because of the array the reader wraps
    // the text in.
    const char *malformed[] = {"{", "[1,]", "nul", "{\"a\":1}x", "1,2", "1],[2", "   ", "\"open"};
    for (const char *text : malformed) {
        LogCapture log;
        // Each text gets a fresh capture, so a count of 1 ties the error line to that text alone.
        EXPECT_FALSE(JsonParse::objectFromJsonString(QString::fromLatin1(text)).isValid()) << text;
        EXPECT_EQ(log.count(QStringLiteral("objectFromJsonString error:")), 1) << text;
    }
}

TEST(JsonParseTest, ErrorOffsetsCountInTheCallersText)
{
    LogCapture log;
    // The x sits at index 5 of this text counting from 0, so any wrapping the reader adds must not
    // shift the reported offset.
    JsonParse::objectFromJsonString(QStringLiteral("{\"a\":x}"));
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines().first().contains(QStringLiteral("offset 5"))) << qPrintable(log.lines().first());
}

TEST(JsonParseTest, WritesCompactJson)
{
    EXPECT_EQ(JsonParse::jsonStringFromObject(QVariantMap()), QStringLiteral("{}"));
    EXPECT_EQ(JsonParse::jsonStringFromObject(QVariantMap{{QStringLiteral("mcd"), 101001}}),
              QStringLiteral("{\"mcd\":101001}"));
    EXPECT_EQ(JsonParse::jsonStringFromObject(QVariantList{1, QStringLiteral("a b"), true, QVariant::fromValue(nullptr)}),
              QStringLiteral("[1,\"a b\",true,null]"));
    EXPECT_EQ(JsonParse::jsonStringFromObject(QStringLiteral("男")), QStringLiteral("\"男\""));
    EXPECT_EQ(JsonParse::jsonStringFromObject(42), QStringLiteral("42"));

    const QVariantMap nested{{QStringLiteral("head"), QVariantMap{{QStringLiteral("ver"), QStringLiteral("1")}}},
                             {QStringLiteral("body"), QVariantList{QVariantMap{}}}};
    const QString written = JsonParse::jsonStringFromObject(nested);
    // No key or value here holds a space, so any space would have to come from formatting.
    EXPECT_FALSE(written.contains(QLatin1Char(' ')));
    EXPECT_EQ(JsonParse::objectFromJsonString(written), QVariant(nested));
}

TEST(JsonParseTest, ValuesJsonCannotHoldAreLoggedAndGiveTheEmptyText)
{
    // Covers no value, bytes, a date, NaN, and an infinity nested inside a map's list, which must
    // be found as well.
    const QVariant unwritable[] = {
        QVariant(),
        QVariant(QByteArray("bytes")),
        QVariant(QDateTime::fromSecsSinceEpoch(0)),
        QVariant(std::numeric_limits<double>::quiet_NaN()),
        QVariant(QVariantMap{{QStringLiteral("deep"), QVariantList{std::numeric_limits<double>::infinity()}}}),
    };
    for (const QVariant &value : unwritable) {
        LogCapture log;
        const QString written = JsonParse::jsonStringFromObject(value);
        EXPECT_TRUE(written.isEmpty());
        // Failure gives the empty but non-null string, which this check tells apart from
        // QString().
        EXPECT_FALSE(written.isNull());
        EXPECT_EQ(log.count(QStringLiteral("jsonStringFromObject error:")), 1) << value.typeName();
    }
}
