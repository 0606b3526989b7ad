/*
 * Checks the sport-kind catalogue served by QZVSportTypeCenter::defaultCenter(): its size and
 * order, each kind's icon, calorie and name, the translations, lookup by type number through
 * QZVSportTypeInfo, the special kind 0, equality and the list copy. Lookups by type are expected
 * to return the same shared pointers the catalogue holds, so pointer comparisons here stand for
 * identity. Names are read after useLanguage, so each test that checks text picks its language
 * first.
 */
#include "platform/Localization.h"
#include "platform/Singletons.h"
#include "store/sport/QZVSportTypeCenter.h"
#include "support/TestWorld.h"

class QZVSportTypeCenterTest : public TestWorld
{
protected:
    void useLanguage(const QString &language)
    {
        TestWorld::useLanguage(language);
    }
};

TEST_F(QZVSportTypeCenterTest, CatalogueHoldsThirtyFourKindsWalkFirst)
{
    useLanguage(QStringLiteral("en"));
    const auto &infos = QZVSportTypeCenter::defaultCenter()->sportTypeInfos();
    ASSERT_EQ(infos.size(), 34);
    // The catalogue is not in type order. Walk (type 9) leads and run (type 1) follows, while
    // positions 8 to 10 hold types 8, 10 and 11; the table spot-checks such positions.
    const struct {
        int position;
        qint64 type;
        const char *icon;
        qint64 calorie;
        const char *englishName;
    } table[] = {
        {0, 9, "mainPage_sportIconWalk", 4, "Walk"},
        {1, 1, "mainPage_sportIconRun", 9, "Run"},
        {8, 8, "mainPage_sportIconDancing", 5, "Dancing"},
        {9, 10, "mainPage_sportIconSwimming", 11, "Swimming"},
        {10, 11, "mainPage_sportIconRopeSkipping", 11, "Rope skipping"},
        {17, 18, "mainPage_sportIconGolf", 1, "Golf"},
        {33, 34, "mainPage_sportIconFlyingDisc", 3, "Flying disc"},
    };
    for (const auto &row : table) {
        SCOPED_TRACE(row.position);
        const auto &info = infos.at(row.position);
        EXPECT_EQ(info->type(), row.type);
        EXPECT_EQ(info->sportIconName(), QLatin1String(row.icon));
        EXPECT_EQ(info->sportCalorie(), row.calorie);
        EXPECT_EQ(info->sportName(), QLatin1String(row.englishName));
    }
    // Every type 1 to 34 appears once.
    QList<qint64> types;
    // With exactly 34 entries asserted above, sorting and finding 1 to 34 at indices 0 to 33
    // proves each type occurs once and no other type appears.
    for (const auto &info : infos)
        types.append(info->type());
    std::sort(types.begin(), types.end());
    for (qint64 type = 1; type <= 34; ++type)
        EXPECT_EQ(types.at(type - 1), type);
}

TEST_F(QZVSportTypeCenterTest, EveryNameHasAChineseTranslation)
{
    useLanguage(QStringLiteral("zh-Hans"));
    for (const auto &info : QZVSportTypeCenter::defaultCenter()->sportTypeInfos()) {
        // The translation key is the icon name with its fixed prefix cut off, so
        // 'mainPage_sportIconWalk' gives the key 'Walk'.
        const QString key = info->sportIconName().mid(int(qstrlen("mainPage_sportIcon")));
        // A key missing from the table would show as the key itself.
        EXPECT_NE(info->sportName().toStdString(), key.toStdString());
        EXPECT_EQ(LocalizedString(key), info->sportName());
    }
    // Spot check of one translated text: type 11, listed as 'Rope skipping' in English.
    EXPECT_EQ(QZVSportTypeInfo::sportTypeInfoWithSportType(11)->sportName(), QStringLiteral("跳绳"));
}

TEST_F(QZVSportTypeCenterTest, LookUpByType)
{
    const auto &infos = QZVSportTypeCenter::defaultCenter()->sportTypeInfos();
    EXPECT_EQ(QZVSportTypeInfo::sportTypeInfoWithSportType(9), infos.first());
    EXPECT_EQ(QZVSportTypeInfo::sportTypeInfoWithSportType(1), infos.at(1));
    EXPECT_EQ(QZVSportTypeInfo::sportTypeInfoWithSportType(34), infos.last());
    // Numbers past either end of 1 to 34 find nothing; only 0 is treated differently.
    EXPECT_EQ(QZVSportTypeInfo::sportTypeInfoWithSportType(35), nullptr);
    EXPECT_EQ(QZVSportTypeInfo::sportTypeInfoWithSportType(-1), nullptr);
}

TEST_F(QZVSportTypeCenterTest, TypeZeroIsAFreshKindOutsideTheCatalogue)
{
    const auto first = QZVSportTypeInfo::sportTypeInfoWithSportType(0);
    const auto second = QZVSportTypeInfo::sportTypeInfoWithSportType(0);
    ASSERT_TRUE(first && second);
    // Each call for type 0 builds a new object, so two calls never compare equal as pointers, and
    // neither is in the catalogue.
    EXPECT_NE(first, second);
    EXPECT_EQ(first->type(), 0);
    EXPECT_TRUE(first->sportName().isEmpty());
    EXPECT_EQ(first->sportIconName(), QStringLiteral("mainPage_sportIconRun"));
    EXPECT_EQ(first->sportCalorie(), 1);
    for (const auto &info : QZVSportTypeCenter::defaultCenter()->sportTypeInfos())
        EXPECT_NE(info, first);
}

TEST_F(QZVSportTypeCenterTest, KindsAreEqualByTypeNumberAlone)
{
    const QZVSportTypeInfo run(1, QStringLiteral("Run"), QStringLiteral("a"), 9);
    const QZVSportTypeInfo renamed(1, QStringLiteral("跑步"), QStringLiteral("b"), 3);
    const QZVSportTypeInfo walk(9, QStringLiteral("Run"), QStringLiteral("a"), 9);
    // isEqual and == look only at the type number; name, icon and calorie may all differ.
    EXPECT_TRUE(run.isEqual(renamed));
    EXPECT_FALSE(run == walk);
    // description prints type, name and icon, and leaves out the calorie.
    EXPECT_EQ(run.description(), QStringLiteral("<1,Run,a>"));
}

TEST_F(QZVSportTypeCenterTest, AllSportTypeInfosIsACopyOfTheList)
{
    QList<std::shared_ptr<QZVSportTypeInfo>> copy = QZVSportTypeInfo::allSportTypeInfos();
    ASSERT_EQ(copy.size(), 34);
    EXPECT_EQ(copy.first(), QZVSportTypeCenter::defaultCenter()->sportTypeInfos().first());
    // Emptying the copy must leave the center's own list of 34 untouched.
    copy.removeFirst();
    copy.clear();
    EXPECT_EQ(QZVSportTypeCenter::defaultCenter()->sportTypeInfos().size(), 34);
}
