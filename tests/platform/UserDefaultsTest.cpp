/*
 * Tests UserDefaults::standard(), the shared key-value store, across a simulated restart:
 * Singletons::resetAll drops the instance, so the next standard() reads the file again. Values set
 * by type must come back with their types, missing or removed keys read as empty, a bad line in
 * the file is skipped, and integer reads refuse out-of-range or non-numeric values with a log
 * line. synchronize only asks for a write, which happens once at the end of the current event-loop
 * turn, or at once when the loop has returned. The quit test is kept last because it ends the
 * application's event loop.
 */
#include "platform/Singletons.h"
#include "platform/UserDefaults.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>

class UserDefaultsTest : public TestWorld
{
};

TEST_F(UserDefaultsTest, ValuesKeepTheirTypesAcrossARestart)
{
    auto &defaults = UserDefaults::standard();
    // Keys with slashes, and map keys such as "nick/name", must read back unchanged after the file
    // round trip.
    defaults.setObject(QStringLiteral("2.3.0"), QStringLiteral("CFBundleShortVersionString"));
    defaults.setInteger(123456, QStringLiteral("markedIndexNumber"));
    defaults.setDouble(1.5, QStringLiteral("ratio"));
    defaults.setBool(true, QStringLiteral("firstTimeLaunchedMark"));
    defaults.setObject(QVariantList{QStringLiteral("a"), 2, true}, QStringLiteral("list"));
    defaults.setObject(QVariantMap{{QStringLiteral("nick/name"), QStringLiteral("张三")}, {QStringLiteral("age"), 30}},
                       QStringLiteral("userInfoDicKey"));
    defaults.setObject(QStringLiteral("x"), QStringLiteral("key/with/slashes"));
    ASSERT_TRUE(defaults.synchronize());

    Singletons::resetAll(); // a new launch reads the file again
    auto &reloaded = UserDefaults::standard();
    EXPECT_NE(&reloaded, nullptr);
    EXPECT_EQ(reloaded.stringForKey(QStringLiteral("CFBundleShortVersionString")), QStringLiteral("2.3.0"));
    // An integer set with setInteger reads back as a LongLong variant, not as text.
    EXPECT_EQ(reloaded.objectForKey(QStringLiteral("markedIndexNumber")).typeId(), QMetaType::LongLong);
    EXPECT_EQ(reloaded.integerForKey(QStringLiteral("markedIndexNumber")), 123456);
    EXPECT_DOUBLE_EQ(reloaded.doubleForKey(QStringLiteral("ratio")), 1.5);
    EXPECT_TRUE(reloaded.boolForKey(QStringLiteral("firstTimeLaunchedMark")));
    const QVariantList list = reloaded.arrayForKey(QStringLiteral("list"));
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list.at(1).toInt(), 2);
    // A bool inside a list keeps the Bool type through the file.
    EXPECT_EQ(list.at(2).typeId(), QMetaType::Bool);
    const QVariantMap map = reloaded.dictionaryForKey(QStringLiteral("userInfoDicKey"));
    EXPECT_EQ(map.value(QStringLiteral("nick/name")).toString(), QStringLiteral("张三"));
    EXPECT_EQ(reloaded.stringForKey(QStringLiteral("key/with/slashes")), QStringLiteral("x"));
}

TEST_F(UserDefaultsTest, MissingAndRemovedKeysReadAsEmpty)
{
    auto &defaults = UserDefaults::standard();
    EXPECT_FALSE(defaults.objectForKey(QStringLiteral("absent")).isValid());
    EXPECT_EQ(defaults.integerForKey(QStringLiteral("absent")), 0);
    EXPECT_FALSE(defaults.boolForKey(QStringLiteral("absent")));
    defaults.setObject(QStringLiteral("v"), QStringLiteral("k"));
    EXPECT_TRUE(defaults.hasKey(QStringLiteral("k")));
    defaults.removeObjectForKey(QStringLiteral("k"));
    EXPECT_FALSE(defaults.hasKey(QStringLiteral("k")));
    defaults.setObject(QStringLiteral("v"), QStringLiteral("k"));
    defaults.setObject(QVariant(), QStringLiteral("k")); // setting nothing removes the key
    EXPECT_FALSE(defaults.hasKey(QStringLiteral("k")));
    // Typed readers refuse values of another shape.
    defaults.setObject(QStringLiteral("text"), QStringLiteral("notAList"));
    EXPECT_TRUE(defaults.arrayForKey(QStringLiteral("notAList")).isEmpty());
    EXPECT_TRUE(defaults.dictionaryForKey(QStringLiteral("notAList")).isEmpty());
}

TEST_F(UserDefaultsTest, CorruptValueInTheFileIsSkipped)
{
    // The path is taken while the first instance exists. The line is appended after the reset,
    // outside UserDefaults, so the next standard() reads it together with the good key.
    const QString path = UserDefaults::standard().filePath();
    UserDefaults::standard().setObject(QStringLiteral("good"), QStringLiteral("good"));
    UserDefaults::standard().synchronize();
    Singletons::resetAll();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::Append));
    // A value that is not valid JSON; reading it must give nothing while the good key still loads.
    file.write("broken={not json\n");
    file.close();
    EXPECT_FALSE(UserDefaults::standard().objectForKey(QStringLiteral("broken")).isValid());
    EXPECT_EQ(UserDefaults::standard().stringForKey(QStringLiteral("good")), QStringLiteral("good"));
}

TEST_F(UserDefaultsTest, IntegersAreReadOnlyWhenInRange)
{
    // Refused rows read 0 and log "Refused number for" with their key. A fraction is cut toward
    // zero (7.9 gives 7), spaced numeric text is parsed (" 1e3 " gives 1000), and a missing key
    // gives 0 with no log line. 1e30 and -9.3e18 lie outside the qint64 range of about ±9.22e18.
    const struct {
        const char *key;
        QVariant stored;
        qint64 expected;
        bool refused;
    } table[] = {
        {"whole", 42, 42, false},
        {"fraction", 7.9, 7, false},
        {"numericText", QStringLiteral(" 1e3 "), 1000, false},
        {"huge", 1e30, 0, true},
        {"hugeText", QStringLiteral("1e30"), 0, true},
        {"below", -9.3e18, 0, true},
        {"word", QStringLiteral("many"), 0, true},
        {"list", QVariantList{1, 2}, 0, true},
        {"missing", QVariant(), 0, false},
    };
    // The empty QVariant of the missing row removes that key instead of storing it; the writes and
    // the reset make every read below go through the file.
    for (const auto &row : table)
        UserDefaults::standard().setObject(row.stored, QString::fromLatin1(row.key));
    UserDefaults::standard().synchronize();
    Singletons::resetAll();
    for (const auto &row : table) {
        SCOPED_TRACE(row.key);
        // A fresh capture for each row, so one key's refusal line can't count for the next.
        LogCapture log;
        EXPECT_EQ(UserDefaults::standard().integerForKey(QString::fromLatin1(row.key)), row.expected);
        EXPECT_EQ(log.contains(QStringLiteral("Refused number for %1").arg(QLatin1String(row.key))), row.refused);
    }
}

// The file on disk holds the key (another QSettings of this process would share the
// unwritten values).
static bool fileHolds(const QString &path, const QString &key)
{
    QFile file(path);
    // False when the file can't be opened, as before any write has happened.
    return file.open(QIODevice::ReadOnly) && file.readAll().contains((key + QLatin1Char('=')).toUtf8());
}

TEST_F(UserDefaultsTest, WritesAskedForInOneTurnAreOneWriteAtItsEnd)
{
    auto &defaults = UserDefaults::standard();
    const QString path = defaults.filePath();
    // Five sets, each followed by synchronize, in the same turn; each call returns true although
    // nothing is on disk yet.
    for (int i = 0; i < 5; ++i) {
        defaults.setInteger(i, QStringLiteral("key%1").arg(i));
        EXPECT_TRUE(defaults.synchronize());
    }
    EXPECT_FALSE(fileHolds(path, QStringLiteral("key0"))) << "nothing written before the turn ends";
    // advance(0) lets the turn end, and the one pending write puts all five keys in the file.
    advance(0);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(fileHolds(path, QStringLiteral("key%1").arg(i))) << i;
}

// Last in this file: the application has quit for the cases after it in the same process.
TEST_F(UserDefaultsTest, AQuitWritesWhatItsLastTurnAskedFor)
{
    const QString path = UserDefaults::standard().filePath();
    // Runs once exec starts the loop, so the set, the synchronize and the quit all happen in the
    // loop's last turn.
    QTimer::singleShot(0, [] {
        UserDefaults::standard().setObject(QStringLiteral("v"), QStringLiteral("beforeQuit"));
        UserDefaults::standard().synchronize();
        QCoreApplication::quit();
    });
    // Returns after the quit; by then the write asked for in that turn must be in the file.
    QCoreApplication::exec();
    EXPECT_TRUE(fileHolds(path, QStringLiteral("beforeQuit")));

    // Once the event loop has returned, no turn is coming: the write is at once.
    UserDefaults::standard().setObject(QStringLiteral("v"), QStringLiteral("afterQuit"));
    UserDefaults::standard().synchronize();
    EXPECT_TRUE(fileHolds(path, QStringLiteral("afterQuit")));
}
