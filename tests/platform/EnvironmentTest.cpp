/*
 * Tests for the platform layer's environment: folder locations under the data folder, command-line
 * and environment-variable configuration, the persistent device identifier, localisation by
 * preferred language, the strings-file parser and application font registration. The tests on the
 * fixture get their data folder from TestWorld's dataDirectory(). The font tests check how the
 * application's family names are mapped to installed substitute files and how a bundled font is
 * matched against an installed copy.
 */
#include "platform/AppFonts.h"
#include "platform/DeviceIdentifier.h"
#include "platform/Environment.h"
#include "platform/Localization.h"
#include "platform/Resources.h"
#include "platform/StringsFileParser.h"
#include "platform/UserDefaults.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>

// The fixture adds nothing to TestWorld. The folders are compared against its dataDirectory().
class EnvironmentTest : public TestWorld
{
};

TEST_F(EnvironmentTest, FoldersLieInTheDataFolder)
{
    EXPECT_EQ(Environment::dataDirectory(), QDir(dataDirectory()).absolutePath());
    EXPECT_EQ(Environment::documentsDirectory(), QDir(dataDirectory()).filePath(QStringLiteral("Documents")));
    EXPECT_EQ(Environment::photoFileDirectory(), QDir(dataDirectory()).filePath(QStringLiteral("Documents/PhotoFile")));
    // The photo and temporary folders must actually exist on disk, not merely have the right
    // paths.
    EXPECT_TRUE(QFileInfo(Environment::photoFileDirectory()).isDir());
    EXPECT_TRUE(QFileInfo(Environment::temporaryDirectory()).isDir());
}

TEST_F(EnvironmentTest, DataDirArgumentIsTakenOut)
{
    const QString before = Environment::dataDirectory();
    // Both the "--data-dir" flag and its value are removed from the list, and the remaining
    // arguments keep their order.
    const QStringList rest = Environment::configureFromArguments(
        {QStringLiteral("app"), QStringLiteral("--data-dir"), dataDirectory() + QStringLiteral("/x"), QStringLiteral("--other")});
    EXPECT_EQ(rest, (QStringList{QStringLiteral("app"), QStringLiteral("--other")}));
    EXPECT_EQ(Environment::dataDirectory(), dataDirectory() + QStringLiteral("/x"));
    // The "--data-dir=path" form restores the folder, so later checks in the case see the original
    // one again.
    Environment::configureFromArguments({QStringLiteral("--data-dir=") + before});
    EXPECT_EQ(Environment::dataDirectory(), before);
}

TEST_F(EnvironmentTest, EndpointFollowsItsEnvironmentVariable)
{
    // The variable is cleared before and after the checks so that no other test inherits it. With
    // it unset, the built-in default is returned. With it set, its value wins.
    qunsetenv("QZV_TEST_ENDPOINT");
    EXPECT_EQ(Environment::endpoint("QZV_TEST_ENDPOINT", QStringLiteral("http://built.in")), QStringLiteral("http://built.in"));
    qputenv("QZV_TEST_ENDPOINT", "http://127.0.0.1:8080");
    EXPECT_EQ(Environment::endpoint("QZV_TEST_ENDPOINT", QStringLiteral("http://built.in")), QStringLiteral("http://127.0.0.1:8080"));
    qunsetenv("QZV_TEST_ENDPOINT");
}

TEST_F(EnvironmentTest, DeviceIdentifierStaysTheSameAndIsPrivate)
{
    const QString first = DeviceIdentifier::identifier();
    EXPECT_FALSE(first.isEmpty());
    // A second call must give the same identifier.
    EXPECT_EQ(DeviceIdentifier::identifier(), first);
    const QString path = QDir(dataDirectory()).filePath(QStringLiteral("device-identifier"));
    const auto permissions = QFile::permissions(path);
    EXPECT_TRUE(permissions & QFileDevice::ReadOwner);
    // The identifier file must be readable by its owner only: no group or other read bit.
    EXPECT_FALSE(permissions & (QFileDevice::ReadGroup | QFileDevice::ReadOther));
}

TEST_F(EnvironmentTest, DeviceIdentifierFileThatIsGarbageIsReplaced)
{
    QFile file(QDir(dataDirectory()).filePath(QStringLiteral("device-identifier")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Bytes that are not a valid identifier are written first.
    file.write("\x01\x02garbage");
    file.close();
    LogCapture log;
    const QString made = DeviceIdentifier::identifier();
    EXPECT_TRUE(log.contains(QStringLiteral("unreadable identifier")));
    // Once replaced, the identifier stays the same on the next call.
    EXPECT_EQ(DeviceIdentifier::identifier(), made);
}

TEST_F(EnvironmentTest, LocalisationFollowsThePreferredLanguage)
{
    // The preferred language is read from the "AppleLanguages" user default. With English, the key
    // itself comes back.
    UserDefaults::standard().setObject(QVariantList{QStringLiteral("en")}, QStringLiteral("AppleLanguages"));
    EXPECT_EQ(LocalizedString(QStringLiteral("km")), QStringLiteral("km"));
    UserDefaults::standard().setObject(QVariantList{QStringLiteral("zh-Hans-CN")}, QStringLiteral("AppleLanguages"));
    // A language tag with a region is cut to its language and script part.
    EXPECT_EQ(Localization::currentLanguage(), QStringLiteral("zh-Hans"));
    EXPECT_EQ(LocalizedString(QStringLiteral("km")), QStringLiteral("公里"));
    // A key that has no translation comes back unchanged.
    EXPECT_EQ(LocalizedString(QStringLiteral("no_such_key")), QStringLiteral("no_such_key"));
}

TEST(StringsFileParser, ReadsEntriesCommentsAndEscapes)
{
    LogCapture log;
    // The input mixes a block comment, a line comment, escaped quotes and a newline escape, plus
    // an entry with no value. That entry is logged and skipped, and parsing goes on to "c".
    const auto table = StringsFileParser::parse(QStringLiteral(
        "/* header */\n\"a\" = \"one\";\n// line comment\n\"b\"=\"say \\\"hi\\\"\\n\";\n"
        "\"broken\" = ;\n\"c\" = \"after\";\n"));
    EXPECT_EQ(table.value(QStringLiteral("a")), QStringLiteral("one"));
    EXPECT_EQ(table.value(QStringLiteral("b")), QStringLiteral("say \"hi\"\n"));
    EXPECT_EQ(table.value(QStringLiteral("c")), QStringLiteral("after"));
    EXPECT_FALSE(table.contains(QStringLiteral("broken")));
    EXPECT_TRUE(log.contains(QStringLiteral("malformed entry")));
}

TEST(AppFonts, ApplicationFamilyNamesGiveRealFonts)
{
    ASSERT_TRUE(AppFonts::registerApplicationFonts());
    for (const char *family : {AppFonts::textFamily, AppFonts::numberFamily}) {
        // Both application family names must be known to AppFonts and must resolve to some real
        // font family.
        EXPECT_TRUE(AppFonts::isFamilyAvailable(QString::fromLatin1(family))) << family;
        const QFontInfo info(QFont(QString::fromLatin1(family), 14));
        EXPECT_FALSE(info.family().isEmpty());
    }
    // A made-up family must not be reported as available.
    EXPECT_FALSE(AppFonts::isFamilyAvailable(QStringLiteral("NoSuchFamilyAnywhere")));
}

// The application's names are mapped to the installed families of the substitute files
// without loading the files again: each name must draw with the face that loading its file
// as an application font gives.
TEST(AppFonts, NamesDrawWithTheFacesOfTheirSubstituteFiles)
{
    ASSERT_TRUE(AppFonts::registerApplicationFonts());
    const struct {
        const char *family;
        const char *file;
    } cases[] = {
        {AppFonts::textFamily, "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"},
        {AppFonts::numberFamily, "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
        {AppFonts::arialFamily, "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"},
    };
    for (const auto &c : cases) {
        const QString file = QString::fromLatin1(c.file);
        // A case is skipped on machines without that substitute file.
        if (!QFileInfo::exists(file))
            continue;
        const QString name = QString::fromLatin1(c.family);
        // Each application name must map to exactly one substitute family.
        ASSERT_EQ(QFont::substitutes(name).size(), 1) << c.family;
        // Substitutes are kept in lower case.
        const std::string mapped = QFont::substitutes(name).first().toLower().toStdString();
        // Both faces are resolved before the file is loaded, so they reflect the substitute
        // mapping alone.
        const QFontInfo regular(QFont(name, 14));
        const QFontInfo bold(QFont(name, 14, QFont::Bold));
        // The file is then loaded as an application font only to learn the family it installs,
        // which the mapping must equal.
        const int id = QFontDatabase::addApplicationFont(file);
        ASSERT_GE(id, 0) << c.file;
        EXPECT_EQ(mapped, QFontDatabase::applicationFontFamilies(id).value(0).toLower().toStdString()) << c.family;
        EXPECT_EQ(regular.family().toLower().toStdString(), mapped) << c.family;
        EXPECT_EQ(bold.family().toLower().toStdString(), mapped) << c.family;
        // Resolving again after the load must give the same style and weight, so loading the file
        // adds no different face.
        EXPECT_EQ(QFontInfo(QFont(name, 14)).styleName(), regular.styleName()) << c.family;
        EXPECT_EQ(QFontInfo(QFont(name, 14, QFont::Bold)).weight(), bold.weight()) << c.family;
        // The application font is removed so later tests see the database as it was.
        QFontDatabase::removeApplicationFont(id);
    }
}

// A bundled font that the system has too is named by its installed family, only when the
// installed file is the same bytes.
TEST(AppFonts, ABundledFontIsFoundInstalledOnlyWithTheSameBytes)
{
    const QString installedFile = QStringLiteral("/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf");
    QFile bundled(Resources::path(QStringLiteral("fonts/fontawesome-webfont.ttf")));
    ASSERT_TRUE(bundled.open(QIODevice::ReadOnly));
    const QByteArray data = bundled.readAll();
    QFile installed(installedFile);
    // The test is skipped unless the installed file has exactly the bundled bytes.
    if (!installed.open(QIODevice::ReadOnly) || installed.readAll() != data)
        GTEST_SKIP() << "the system has no copy of the bundled icon font";
    EXPECT_EQ(AppFonts::installedFamilyWithData(QStringLiteral("FontAwesome"), data).toStdString(), "FontAwesome");
    QByteArray changed = data;
    // XOR with a nonzero mask changes the middle byte, so the data no longer equals the installed
    // file and no family may be returned.
    changed[changed.size() / 2] = char(changed[changed.size() / 2] ^ 0x55);
    EXPECT_TRUE(AppFonts::installedFamilyWithData(QStringLiteral("FontAwesome"), changed).isEmpty());
    EXPECT_TRUE(AppFonts::installedFamilyWithData(QStringLiteral("NoSuchFamilyAnywhere"), data).isEmpty());
}

TEST(AppFonts, ArialResolvesToItsSubstitute)
{
    ASSERT_TRUE(AppFonts::registerApplicationFonts());
    const QString arial = QString::fromLatin1(AppFonts::arialFamily);
    EXPECT_TRUE(AppFonts::isFamilyAvailable(arial));
    const QString resolved = QFontInfo(QFont(arial, 14)).family();
    // Either of the two accepted substitute families passes, depending on which fonts the machine
    // has.
    EXPECT_TRUE(resolved == QLatin1String("Liberation Sans") || resolved == QLatin1String("DejaVu Sans"))
        << resolved.toStdString();
}
