/*
 * Tests how a region list file is read into provinces, cities per province and counties per city.
 * Each case writes XML into a temporary folder, builds a QZVRegionalism on that path, compares the
 * three lists it exposes and checks the log with LogCapture. After a successful read,
 * municipalities are merged: their cities collapse into one city named like the province, whose
 * county list joins those of all its cities. A broken or missing file keeps whatever was read
 * before the failure, with no merge. One case loads the packaged list, built without a path.
 */
#include "ProfileScreensWorld.h"
#include "support/LogCapture.h"

#include "profile/person/QZVRegionalism.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class RegionListTest : public testing::Test
{
protected:
    // Each call adds a new numbered file to this fixture's folder.
    QString write(const QByteArray &xml) { return writeTestFile(folder, xml); }

    // The folder and its files are removed when the fixture is destroyed.
    QTemporaryDir folder;
};

// Text, an unknown element and CDATA inside cities show that only country elements are read.
// Beijing has two cities to merge and Shanghai has one.
const QByteArray twoProvinces = R"(<?xml version="1.0" encoding="UTF-8"?>
<address>
  <province name="河北省">
    <city name="石家庄市"><country name="长安区"/>text is ignored<country name="桥西区"/></city>
    <city name="唐山市"><unknown name="x"/><country name="路南区"/></city>
  </province>
  <province name="北京市">
    <city name="市辖区"><country name="东城区"/><country name="西城区"/></city>
    <city name="县"><country name="密云县"/></city>
  </province>
  <province name="上海市">
    <city name="市辖区"><country name="黄浦区"/><![CDATA[ignored too]]></city>
  </province>
</address>
)";

TEST_F(RegionListTest, ReadsInDocumentOrderAndMergesTheMunicipalities)
{
    LogCapture log;
    // The lists are read when the object is constructed; the getters below only return them.
    const QZVRegionalism regions(write(twoProvinces));
    EXPECT_EQ(regions.obtainProvince(), QStringList({"河北省", "北京市", "上海市"}));
    EXPECT_EQ(regions.obtainCitiesDic().value("河北省"), QStringList({"石家庄市", "唐山市"}));
    EXPECT_EQ(regions.obtainCountriesDic().value("石家庄市"), QStringList({"长安区", "桥西区"}));
    EXPECT_EQ(regions.obtainCountriesDic().value("唐山市"), QStringList({"路南区"}));
    // A municipality is its own only city, with the counties of all its cities in order.
    EXPECT_EQ(regions.obtainCitiesDic().value("北京市"), QStringList({"北京市"}));
    // Beijing's two cities, 市辖区 and 县, merge in document order: 东城区 and 西城区 from the first, then
    // 密云县 from the second.
    EXPECT_EQ(regions.obtainCountriesDic().value("北京市"), QStringList({"东城区", "西城区", "密云县"}));
    EXPECT_EQ(regions.obtainCitiesDic().value("上海市"), QStringList({"上海市"}));
    EXPECT_EQ(regions.obtainCountriesDic().value("上海市"), QStringList({"黄浦区"}));
    // Before the merge, municipality counties sit under province-plus-city keys such as 北京市市辖区, as
    // the broken-document test shows. After the merge only four city keys remain.
    EXPECT_EQ(regions.obtainCountriesDic().keys(), QStringList({"上海市", "北京市", "唐山市", "石家庄市"}))
        << "the prefixed keys are gone";
    EXPECT_TRUE(log.contains(QStringLiteral("parser success!")));
    // The counts at the end of the document, before the merge.
    const QStringList lines = log.lines();
    // The first log line that reads exactly "5" is taken as the start of the counts, and the two
    // lines after it must both read "3".
    const qsizetype counts = lines.indexOf(QStringLiteral("5"));
    ASSERT_GE(counts, 0);
    EXPECT_EQ(lines.mid(counts, 3), QStringList({"5", "3", "3"}));
}

TEST_F(RegionListTest, ABrokenDocumentKeepsWhatWasReadWithoutTheMerge)
{
    LogCapture log;
    // A wrong closing tag inside the third province makes the parse fail after all three provinces
    // have started.
    const QZVRegionalism regions(write(R"(<address>
  <province name="北京市"><city name="市辖区"><country name="东城区"/></city></province>
  <province name="河北省"><city name="石家庄市"><country name="长安区"/></city>
  <province name="山西省"><city name="太原市"><country name="小店区"/></oops>
</address>)"));
    EXPECT_EQ(regions.obtainProvince(), QStringList({"北京市", "河北省", "山西省"}));
    EXPECT_EQ(regions.obtainCitiesDic().value("北京市"), QStringList({"市辖区"}));
    // With no merge, Beijing's counties stay under the province-plus-city key, and no 北京市 key
    // exists.
    EXPECT_EQ(regions.obtainCountriesDic().value("北京市市辖区"), QStringList({"东城区"}));
    EXPECT_FALSE(regions.obtainCountriesDic().contains("北京市"));
    EXPECT_EQ(regions.obtainCountriesDic().value("石家庄市"), QStringList({"长安区"}));
    EXPECT_TRUE(log.contains(QStringLiteral("parser fail!")));
    EXPECT_TRUE(log.contains(QStringLiteral("parser error:")));
    EXPECT_FALSE(log.contains(QStringLiteral("parser success!")));
}

TEST_F(RegionListTest, AMissingOrEmptyListIsEmpty)
{
    // Covers a path that does not exist and a file with no bytes. Both must log failure and give
    // empty lists.
    for (const QString &path : {folder.filePath(QStringLiteral("none.xml")), write(QByteArray())}) {
        LogCapture log;
        const QZVRegionalism regions(path);
        EXPECT_TRUE(regions.obtainProvince().isEmpty());
        EXPECT_TRUE(regions.obtainCitiesDic().isEmpty());
        EXPECT_TRUE(regions.obtainCountriesDic().isEmpty());
        EXPECT_TRUE(log.contains(QStringLiteral("parser fail!")));
    }
}

TEST(MunicipalityNames, AreExactlyTheFour)
{
    for (const char *name : {"北京市", "天津市", "上海市", "重庆市"})
        EXPECT_TRUE(QZVRegionalism::provinceNameIsMunicipalityCity(QString::fromUtf8(name))) << name;
    // Only exact names match: a missing suffix, a trailing space, an ordinary province or an empty
    // string is not a municipality.
    for (const char *name : {"北京", "河北省", "重庆市 ", ""})
        EXPECT_FALSE(QZVRegionalism::provinceNameIsMunicipalityCity(QString::fromUtf8(name))) << name;
}

TEST(PackageRegionList, HoldsEveryRegionOfChinaWithUniqueCityNames)
{
    // Built without a path, the object reads the list packaged with the program.
    const QZVRegionalism regions;
    const QStringList &provinces = regions.obtainProvince();
    EXPECT_EQ(provinces.size(), 34);
    qsizetype cities = 0;
    qsizetype counties = 0;
    QSet<QString> seen;
    for (const QString &province : provinces) {
        const QStringList provinceCities = regions.obtainCitiesDic().value(province);
        ASSERT_FALSE(provinceCities.isEmpty()) << qPrintable(province);
        for (const QString &city : provinceCities) {
            // A city name may appear only once across all provinces, because county lists are
            // keyed by the city name alone.
            EXPECT_FALSE(seen.contains(city)) << "city named twice: " << qPrintable(city);
            seen.insert(city);
            const QStringList cityCounties = regions.obtainCountriesDic().value(city);
            EXPECT_FALSE(cityCounties.isEmpty()) << qPrintable(city);
            counties += cityCounties.size();
        }
        cities += provinceCities.size();
    }
    // Every county list belongs to one city: no list is left over from the merge.
    EXPECT_EQ(regions.obtainCountriesDic().size(), cities);
    EXPECT_GT(cities, 340);
    EXPECT_GT(counties, 3000);
    // Chongqing is a municipality, so it merges into a single city with its own name.
    EXPECT_EQ(regions.obtainCitiesDic().value("重庆市"), QStringList({"重庆市"}));
    EXPECT_TRUE(regions.obtainCountriesDic().value("重庆市").contains("渝中区"));
    EXPECT_TRUE(regions.obtainCountriesDic().value("广州市").contains("天河区"));
}

} // namespace
