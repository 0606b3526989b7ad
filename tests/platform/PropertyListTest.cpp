/*
 * Tests the property list reader, which turns XML property list bytes into QVariant values. It
 * covers every element type, nested dictionaries and arrays, and the rejection of malformed input.
 * Each rejection must return no value and log a line naming the list. The plist() helper wraps a
 * body in the declaration, doctype and plist root element, so each case states only its content.
 * Reading from a file on disk, from a missing file and from a missing resource is covered too.
 */
#include "support/LogCapture.h"
#include "support/TestWorld.h"

#include "platform/PropertyList.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

namespace {

// Newlines separate the header, the body and the closing tag, so the parser must accept whitespace
// around the single root value.
QByteArray plist(const QByteArray &body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n" + body + "\n</plist>\n";
}

TEST(PropertyList, ValuesOfEveryType)
{
    struct Case {
        QByteArray xml;
        QVariant expected;
    };
    const Case cases[] = {
        {"<string>Bell &amp; whistle</string>", QStringLiteral("Bell & whistle")},
        {"<string/>", QString()},
        {"<integer>-42</integer>", QVariant(qint64(-42))},
        {"<integer>9223372036854775807</integer>", QVariant(qint64(9223372036854775807LL))},
        {"<real>2.5</real>", QVariant(2.5)},
        {"<real>-1e3</real>", QVariant(-1000.0)},
        {"<true/>", QVariant(true)},
        {"<false/>", QVariant(false)},
        {"<date>2016-05-10T04:00:00Z</date>",
         QVariant(QDateTime(QDate(2016, 5, 10), QTime(4, 0), QTimeZone::utc()))},
        {"<data>\n  aGVs\n  bG8=\n</data>", QVariant(QByteArray("hello"))},
        {"<array/>", QVariantList()},
        {"<dict/>", QVariantMap()},
    };
    for (const Case &c : cases) {
        const std::optional<QVariant> value = PropertyList::fromData(plist(c.xml), QStringLiteral("case"));
        ASSERT_TRUE(value.has_value()) << c.xml.toStdString();
        // Checked apart from equality because a QVariant comparison can treat numbers of different
        // types as equal. For example, an int -42 would otherwise pass for a qint64.
        EXPECT_EQ(value->typeId(), c.expected.typeId()) << c.xml.toStdString();
        EXPECT_EQ(*value, c.expected) << c.xml.toStdString();
    }
}

TEST(PropertyList, NestedDictionariesAndArrays)
{
    const std::optional<QVariant> value = PropertyList::fromData(plist(R"(
<dict>
  <key>bells</key>
  <array>
    <dict><key>name</key><string>Dawn</string><key>seconds</key><integer>30</integer></dict>
    <dict><key>name</key><string>Chime</string><key>loud</key><true/></dict>
  </array>
  <key>levels</key>
  <array><array><integer>1</integer><integer>2</integer></array><array/></array>
  <key>empty</key><string></string>
</dict>)"), QStringLiteral("nested"));
    ASSERT_TRUE(value.has_value());
    // QVariantMap is ordered by key, so the expected keys are alphabetical rather than in document
    // order.
    const QVariantMap root = value->toMap();
    EXPECT_EQ(root.keys(), (QStringList{QStringLiteral("bells"), QStringLiteral("empty"), QStringLiteral("levels")}));
    const QVariantList bells = root.value(QStringLiteral("bells")).toList();
    ASSERT_EQ(bells.size(), 2);
    EXPECT_EQ(bells.at(0).toMap().value(QStringLiteral("name")), QStringLiteral("Dawn"));
    // The nested integer must also come back as qint64.
    EXPECT_EQ(bells.at(0).toMap().value(QStringLiteral("seconds")), QVariant(qint64(30)));
    EXPECT_EQ(bells.at(1).toMap().value(QStringLiteral("loud")), QVariant(true));
    const QVariantList levels = root.value(QStringLiteral("levels")).toList();
    ASSERT_EQ(levels.size(), 2);
    EXPECT_EQ(levels.at(0).toList(), (QVariantList{qint64(1), qint64(2)}));
    EXPECT_TRUE(levels.at(1).toList().isEmpty());
    // An empty string element equals a null QString.
    EXPECT_EQ(root.value(QStringLiteral("empty")), QString());
}

TEST(PropertyList, MalformedListsGiveNothingAndALogLine)
{
    // 200 levels of nested arrays must be refused just like broken syntax.
    const QByteArray deep = QByteArray("<array>").repeated(200) + QByteArray("</array>").repeated(200);
    // The cases cover empty input, non-XML, a missing plist root, an empty root and two root
    // values. They also cover a key without a value, a value without a key, integers with junk, a
    // fraction or overflow, bad reals, dates and data, and an unknown element. The last ones are
    // an unclosed element, content inside true, and loose text in a dict.
    const QByteArray cases[] = {
        "",
        "not xml at all",
        "<?xml version=\"1.0\"?><dict/>",
        plist(""),
        plist("<string>a</string><string>b</string>"),
        plist("<dict><key>a</key></dict>"),
        plist("<dict><string>no key</string></dict>"),
        plist("<integer>12x</integer>"),
        plist("<integer>1.5</integer>"),
        plist("<integer>99999999999999999999</integer>"),
        plist("<real>fast</real>"),
        plist("<date>yesterday</date>"),
        plist("<data>!!!</data>"),
        plist("<colour>red</colour>"),
        plist("<array><string>open</array>"),
        plist("<true>yes</true>"),
        plist("<dict>loose text<key>a</key><true/></dict>"),
        plist(deep),
    };
    for (const QByteArray &xml : cases) {
        // A fresh capture for each case, so a log line from an earlier case cannot satisfy this
        // case's check.
        LogCapture log;
        EXPECT_FALSE(PropertyList::fromData(xml, QStringLiteral("Broken.plist")).has_value()) << xml.left(120).toStdString();
        // The log line must carry the name passed to fromData.
        EXPECT_TRUE(log.contains(QStringLiteral("Property list Broken.plist is malformed"))) << xml.left(120).toStdString();
    }
}

TEST(PropertyList, FromFileAndMissingFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Sounds.plist"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(plist("<array><string>Dawn</string></array>"));
    file.close();
    // A file on disk is read into the same value that parsing its bytes would give.
    EXPECT_EQ(PropertyList::fromFile(path), QVariant(QVariantList{QStringLiteral("Dawn")}));

    LogCapture log;
    EXPECT_FALSE(PropertyList::fromFile(folder.filePath(QStringLiteral("none.plist"))).has_value());
    // A missing file gives no value and a log line ending in "cannot be read".
    EXPECT_TRUE(log.contains(QStringLiteral("none.plist cannot be read")));
    // A resource path that does not exist also gives no value.
    EXPECT_FALSE(PropertyList::fromResource(QStringLiteral("data/NoSuch.plist")).has_value());
}

} // namespace
