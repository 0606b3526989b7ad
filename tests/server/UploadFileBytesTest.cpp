// The thirteen upload files of a varied store, compared byte for byte with the bytes the
// writers gave before they wrote straight into byte buffers: texts with non-ASCII letters,
// separators and line breaks, numbers of every stored type (ties, negatives, texts in number
// columns, values beyond the integer range), tracks in the stored compact form and in other
// JSON forms, every sync state, in both writing modes. The service and older phones read
// these files, so no byte may move.

#include "CloudSyncTestWorld.h"

#include <limits>

namespace {

// The bytes as a C string literal (octal escapes for everything but printable ASCII), so a
// difference shows where it lies.
std::string literal(const QByteArray &bytes)
{
    std::string text = "\"";
    for (const char c : bytes) {
        // The byte is taken unsigned, so bytes of non-ASCII text compare as 0x80 and above and
        // print as three octal digits.
        const auto byte = static_cast<unsigned char>(c);
        // Line feeds end the current literal and open a new one, so the printed bytes lay out like
        // the expected lists below. Carriage returns stay inside as \r.
        if (c == '\r')
            text += "\\r";
        else if (c == '\n')
            text += "\\n\"\n\"";
        else if (c == '"' || c == '\\')
            text += std::string("\\") + c;
        else if (byte < 0x20 || byte >= 0x7f)
            text += QString::asprintf("\\%03o", byte).toStdString();
        else
            text += c;
    }
    return text + "\"";
}

// A track in the stored compact form with two points. The second point's altitude "12,5" holds a
// comma that ends up inside one field of a point file row.
const char *const compactTrack =
    R"({"points":[)"
    R"({"accuracy":"5.000000","altitude":"12.000000","gps_number":"0","latitude":"31.230416",)"
    R"("location_time":"20160510071000","longtitude":"121.473701","point_state":"1","speed":"2.500000"},)"
    R"({"accuracy":"5.000000","altitude":"12,5","gps_number":"1","latitude":"31.230500",)"
    R"("location_time":"20160510072030","longtitude":"121.473801","point_state":"1","speed":"2.600000"}]})";

// Numbers, escapes, non-ASCII, a missing value and an extra member: read through the JSON
// reader.
const char *const otherTrack =
    R"({ "points" : [ {"latitude": 31.25, "longtitude": "121\u002e4", "speed": "3\n1",)"
    R"( "accuracy": "\u5feb,1", "altitude": null, "gps_number": 7, "point_state": true,)"
    R"( "location_time": "201605110700", "extra": "x"}, {"latitude": "é", "location_time": "2016"} ], "name": "walk" })";

// The expected bytes show how infoStatusFlag picks the files. In pending mode, 1 lists the key in
// the first file, 2 goes to the update files, 0 to the add files and 3 to the delete files. Flag 7
// appears in none, and flag-1 records give no gps, operation-time or point rows. In every-record
// mode, 0, 1 and 2 all go to the add files.
const QList<QVariantMap> records = {
    {{"infoKey", "1462700000000001"},
     {"infoType", 2},
     {"timeDate", "2016-05-01"},
     {"timeStart", "08:00"},
     {"timeDuration", "15"},
     {"stepCount", 1234},
     {"distance", 2.5},
     {"calorie", 3.5},
     {"dataSource", "QZV-B1:QZV Band:0A"},
     {"infoStatusFlag", 1}},
    {{"infoKey", "1462700000000002"},
     {"infoType", 2},
     {"timeDate", "2016-05-01"},
     {"distance", -2.5},
     {"calorie", -0.49},
     {"stepCount", std::numeric_limits<qint64>::min()},
     {"complete", std::numeric_limits<qint64>::max()},
     {"sportType", 12},
     {"statistics", 1},
     {"infoStatusFlag", 2}},
    {{"infoKey", "1462700000000003"},
     {"infoType", 3},
     {"timeDate", "2016-05-02"},
     {"feeling", "20|40|30|"},
     {"imageCloud", "note, with\r\nbreaks\rand\nmore"},
     {"weight", "65,5"},
     {"bmi", "22.1"},
     {"infoStatusFlag", 1}},
    {{"infoKey", "1462700000000004"},
     {"infoType", 4},
     {"timeDate", "2016-05-02"},
     {"feeling", "跑步，很好, 明天\n再来"},
     {"dataSource", "Montréal"},
     {"imageUrl", "PhotoFile/照片.png"},
     {"distance", 1e19},
     {"calorie", 9.0e18},
     {"infoStatusFlag", 2}},
    {{"infoKey", "1462700000000005"},
     {"infoType", 2},
     {"timeDate", "2016-05-03"},
     {"stepCount", "12.7abc"},
     {"distance", " -3.5e1x"},
     {"calorie", ".5"},
     {"sportType", "x"},
     {"complete", ""},
     {"infoStatusFlag", 1}},
    {{"infoKey", "1462700000000006"}, {"infoType", 1}, {"timeDate", "2016-05-03"}, {"infoStatusFlag", 0}},
    {{"infoKey", "1462700000000007"}, {"infoType", 2}, {"timeDate", "2016-05-04"}, {"infoStatusFlag", 3}},
    {{"infoKey", "1462700000000008"}, {"infoType", 2}, {"timeDate", "2016-05-04"}, {"infoStatusFlag", 7}},
    {{"infoKey", "key,with comma"}, {"infoType", 2}, {"timeDate", ""}, {"infoStatusFlag", 1}},
    {{"infoKey", "1462850000000001"},
     {"infoType", 5},
     {"timeDate", "2016-05-10"},
     {"timeStart", "07:10"},
     {"timeDuration", "10"},
     {"complete", 600},
     {"distance", 1234.0},
     {"stepCount", 1800},
     {"calorie", 95.5},
     {"dataSource", "GPS"},
     {"imageCloud", compactTrack},
     {"infoStatusFlag", 1}},
    {{"infoKey", "1462850000000002"},
     {"infoType", 5},
     {"timeDate", "2016-05-11"},
     {"complete", 7},
     {"distance", "1000.5m"},
     {"imageCloud", otherTrack},
     {"infoStatusFlag", 2}},
    {{"infoKey", "1462850000000003"},
     {"infoType", 5},
     {"timeDate", "2016-05-12"},
     {"complete", 0},
     {"imageCloud", "{not json"},
     {"infoStatusFlag", 1}},
    {{"infoKey", "1462850000000004"},
     {"infoType", 5},
     {"timeDate", "2016-05-12"},
     {"imageCloud", compactTrack},
     {"infoStatusFlag", 3}},
    {{"infoKey", "1462850000000005"},
     {"infoType", 5},
     {"timeDate", "2016-05-13"},
     {"complete", 60},
     {"imageCloud", R"({"points":[]})"},
     {"infoStatusFlag", 0}},
};

} // namespace

struct UploadFileBytesCase {
    // Suffix of the instantiated test name, taken by the name generator at the end of
    // INSTANTIATE_TEST_SUITE_P.
    const char *name;
    // Whether the login-pending marker is written before the files are built.
    bool sendEveryRecord;
    QList<QByteArray> files; // in the order of uploadFileNames()
};

class UploadFileBytesTest : public CloudSyncTestWorld, public ::testing::WithParamInterface<UploadFileBytesCase>
{
};

TEST_P(UploadFileBytesTest, FilesKeepTheirBytes)
{
    // The expected number fields show how values are written. Ties go to the even neighbour: 2.5
    // to 2, 3.5 to 4, -2.5 to -2. -0.49 gives 0 with no sign, and the qint64 limits are kept
    // whole. 1e19, past that range, leaves its field empty, while 9.0e18 is written in full.
    for (const QVariantMap &record : records)
        addRecord(record);
    if (GetParam().sendEveryRecord) {
        // A login to a new account that has not finished owes the service every record.
        QFile marker(QDir(Environment::documentsDirectory()).filePath(QStringLiteral("cloudSynchronousLoginPending")));
        // The marker must exist before dataForUploadCreate runs, since it switches the files to
        // the every-record bytes.
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
        marker.write("sendEveryRecord");
    }
    // Builds every upload work file from the store in one call; each is then read back by name.
    ASSERT_TRUE(manager()->dataForUploadCreate());

    const QStringList names = QZVFileResourceManager::uploadFileNames();
    // The expected list follows uploadFileNames() one to one, so a file added or moved there fails
    // here before any bytes are compared.
    ASSERT_EQ(names.size(), GetParam().files.size());
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QByteArray written = workFile(names.at(i));
        // Comparing whole buffers and printing the written bytes as a literal makes a mismatch
        // name the file and show text that lines up with the expected lists.
        EXPECT_TRUE(written == GetParam().files.at(i)) << names.at(i).toStdString() << " is\n" << literal(written);
    }
}

// A deleted record whose track has two points lists its key twice in the last file, once per
// point. A track that is not JSON gives gps and operation-time rows with empty times but no point
// rows. In the first every-record gps row, the fifth and sixth fields differ by 600, the record's
// complete value, and 2.056667 is its distance 1234 divided by 600. In the other gps rows the
// fifth field is minus the complete value and the sixth is 0.
INSTANTIATE_TEST_SUITE_P(
    BothModes, UploadFileBytesTest,
    ::testing::Values(
        UploadFileBytesCase{
            "pendingRecords",
            false,
            {
                // sport_info_local
                "key\357\274\214with comma\r\n"
                "1462700000000001\r\n"
                "1462700000000003\r\n"
                "1462700000000005\r\n"
                "1462850000000001\r\n"
                "1462850000000003\r\n",
                // sport_info_update
                "1462700000000002,u1001,2016-05-01,,,,-9223372036854775808,-2,0,,,,,12,2,,9223372036854775807,1,\r\n"
                "1462700000000004,u1001,2016-05-02,,,,,,9000000000000000000,,,PhotoFile/"
                "\347\205\247\347\211\207.png,\350\267\221\346\255\245\357\274\214\345\276\210\345\245\275\357\274\214 "
                "\346\230\216\345\244\251 \345\206\215\346\235\245,,4,,,,Montr\303\251al\r\n"
                "1462850000000002,u1001,2016-05-11,,,,,0,,,,,,,5,,7,,\r\n",
                // sport_info_add
                "1462700000000006,u1001,2016-05-03,,,,,,,,,,,,1,,,,\r\n"
                "1462850000000005,u1001,2016-05-13,,,,,,,,,,,,5,,60,,\r\n",
                // sport_info_delete
                "1462700000000007\r\n"
                "1462850000000004\r\n",
                // gps_sport_info_update
                "1462850000000002,u1001,201605110700,2016,-7,0,7,0.000000,0,,\r\n",
                // gps_sport_info_add
                "1462850000000005,u1001,,,-60,0,60,0.000000,,,\r\n",
                // gps_sport_info_delete
                "1462850000000004\r\n",
                // operation_time_info_update
                "1462850000000002,u1001,201605110700,201605110700,1\r\n",
                // operation_time_info_add
                "1462850000000005,u1001,,,1\r\n",
                // operation_time_info_delete
                "1462850000000004\r\n",
                // point_message_info_update
                "1462850000000002,u1001,31.25,121.4,,\345\277\253\357\274\2141,GPS,201605110700,201605110700,3 "
                "1,,true,7\r\n"
                "1462850000000002,u1001,\303\251,,,,GPS,2016,2016,,,,\r\n",
                "",
                // point_message_info_delete
                "1462850000000004\r\n"
                "1462850000000004\r\n",
            }},
        UploadFileBytesCase{
            "everyRecord",
            true,
            {
                "",
                "",
                // sport_info_add
                "key\357\274\214with comma,u1001,,,,,,,,,,,,,2,,,,\r\n"
                "1462700000000001,u1001,2016-05-01,15,08:00,,1234,2,4,,,,,,2,,,,QZV-B1:QZV Band:0A\r\n"
                "1462700000000002,u1001,2016-05-01,,,,-9223372036854775808,-2,0,,,,,12,2,,9223372036854775807,1,\r\n"
                "1462700000000003,u1001,2016-05-02,,,,,,,65\357\274\2145,22.1,,20|40|30|,,3,note\357\274\214 with "
                "breaks and more,,,\r\n"
                "1462700000000004,u1001,2016-05-02,,,,,,9000000000000000000,,,PhotoFile/"
                "\347\205\247\347\211\207.png,\350\267\221\346\255\245\357\274\214\345\276\210\345\245\275\357\274\214 "
                "\346\230\216\345\244\251 \345\206\215\346\235\245,,4,,,,Montr\303\251al\r\n"
                "1462700000000005,u1001,2016-05-03,,,,,0,0,,,,,,2,,,,\r\n"
                "1462700000000006,u1001,2016-05-03,,,,,,,,,,,,1,,,,\r\n"
                "1462850000000001,u1001,2016-05-10,10,07:10,,1800,1234,96,,,,,,5,,600,,GPS\r\n"
                "1462850000000002,u1001,2016-05-11,,,,,0,,,,,,,5,,7,,\r\n"
                "1462850000000003,u1001,2016-05-12,,,,,,,,,,,,5,,0,,\r\n"
                "1462850000000005,u1001,2016-05-13,,,,,,,,,,,,5,,60,,\r\n",
                // sport_info_delete
                "1462700000000007\r\n"
                "1462850000000004\r\n",
                "",
                // gps_sport_info_add
                "1462850000000001,u1001,20160510071000,20160510072030,1462835430,1462836030,600,2.056667,1234,1800,"
                "96\r\n"
                "1462850000000002,u1001,201605110700,2016,-7,0,7,0.000000,0,,\r\n"
                "1462850000000003,u1001,,,0,0,0,0.000000,,,\r\n"
                "1462850000000005,u1001,,,-60,0,60,0.000000,,,\r\n",
                // gps_sport_info_delete
                "1462850000000004\r\n",
                "",
                // operation_time_info_add
                "1462850000000001,u1001,20160510071000,20160510071000,1\r\n"
                "1462850000000002,u1001,201605110700,201605110700,1\r\n"
                "1462850000000003,u1001,,,1\r\n"
                "1462850000000005,u1001,,,1\r\n",
                // operation_time_info_delete
                "1462850000000004\r\n",
                "",
                // point_message_info_add
                "1462850000000001,u1001,31.230416,121.473701,,5.000000,GPS,20160510071000,20160510071000,2.500000,12."
                "000000,1,0\r\n"
                "1462850000000001,u1001,31.230500,121.473801,,5.000000,GPS,20160510072030,20160510072030,2.600000,"
                "12\357\274\2145,1,1\r\n"
                "1462850000000002,u1001,31.25,121.4,,\345\277\253\357\274\2141,GPS,201605110700,201605110700,3 "
                "1,,true,7\r\n"
                "1462850000000002,u1001,\303\251,,,,GPS,2016,2016,,,,\r\n",
                // point_message_info_delete
                "1462850000000004\r\n"
                "1462850000000004\r\n",
            }}),
    [](const ::testing::TestParamInfo<UploadFileBytesCase> &info) { return std::string(info.param.name); });
