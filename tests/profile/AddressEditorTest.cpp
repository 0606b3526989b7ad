/*
 * Tests the consignee address editor, a four-row screen of name, phone, region and address fields
 * whose region is chosen on three picker wheels filled from an XML list of province, city and
 * country entries. The fixture writes a small list to a temporary folder, opens an editor with a
 * stored location of the form province:city:country:address line, shows it over the root screen,
 * and records what the editor's delegate reports when the user goes back. The cases check how a
 * stored location is read onto the wheels and fields, that leaving untouched reports nothing, that
 * any change gives exactly one report with the location rebuilt, and how unknown locations, phone
 * numbers, long or overlong texts and thin region lists are handled.
 */
#include "ProfileScreensWorld.h"

#include "platform/ui/AlertView.h"
#include "platform/ui/Control.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/TextField.h"
#include "profile/person/QZVConsigneeInfoController.h"
#include "profile/person/QZVConsigneeInfoControllerDelegate.h"
#include "shell/controls/BOBottomPopupView.h"
#include "shell/notice/BONoticeBar.h"
#include "support/TextFieldStart.h"

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Editor = QZVConsigneeInfoController;

// One delegate report: the three values passed to consigneeInfoModified.
struct Reported {
    QString name;
    QString phone;
    QString location;
};

class AddressRecorder : public QZVConsigneeInfoControllerDelegate
{
public:
    void consigneeInfoModified(const QString &name, const QString &phone, const QString &location) override
    {
        // Each call is appended, so a test can count how many reports leaving produced.
        reports << Reported{name, phone, location};
    }
    QList<Reported> reports;
};

// Three provinces: the first has two cities with two entries each, the second two cities with two
// and one entries, and the third one city with a single entry.
const QByteArray smallRegionList = R"(<address>
  <province name="河北省">
    <city name="石家庄市"><country name="长安区"/><country name="桥西区"/></city>
    <city name="唐山市"><country name="路南区"/><country name="路北区"/></city>
  </province>
  <province name="北京市">
    <city name="市辖区"><country name="东城区"/><country name="西城区"/></city>
    <city name="县"><country name="密云县"/></city>
  </province>
  <province name="山西省">
    <city name="太原市"><country name="小店区"/></city>
  </province>
</address>)";

class AddressEditorTest : public ProfileScreensWorld
{
protected:
    // Each test gets a fresh list file and an empty notice text, so a phone warning from an
    // earlier test can't be seen.
    void SetUp() override
    {
        ProfileScreensWorld::SetUp();
        regionList = writeList(smallRegionList);
        BONoticeBar::defaultBar()->setNoticeText(QString());
    }
    // Writes the XML into the fixture's temporary folder and returns the file's path.
    QString writeList(const QByteArray &xml) { return writeTestFile(folder, xml); }
    // The editor is made with new and handed to showOverRoot. A non-empty list argument replaces
    // the fixture's list, and the delegate is set before the stored values so every report reaches
    // the recorder.
    Editor *open(const QString &location, const QString &name = QStringLiteral("王芳"),
                 const QString &phone = QStringLiteral("13812345678"), const QString &list = QString())
    {
        auto *editor = new Editor(list.isEmpty() ? regionList : list);
        editor->setDelegate(&recorder);
        editor->setConsigneeName(name);
        editor->setConsigneePhoneNumber(phone);
        editor->setConsigneeLocation(location);
        showOverRoot(editor);
        return editor;
    }
    static QLineEdit *line(Editor *editor, Editor::Row row) { return editor->field(row)->lineEdit(); }
    // Clears the field with select-all and Backspace key events, then types the new text, instead
    // of setting it directly.
    static void replaceText(Editor *editor, Editor::Row row, const QString &text)
    {
        line(editor, row)->selectAll();
        QTest::keyClick(line(editor, row), Qt::Key_Backspace);
        typeText(line(editor, row), text);
    }
    // The user turns a wheel until it rests on the row.
    static void turnWheel(Editor *editor, qint64 component, qint64 row)
    {
        // Both calls are needed to move and settle a wheel; note that row and component come in
        // opposite orders in the two.
        editor->pickerView()->selectRow(row, component, false);
        editor->pickerView()->columnDidSettle(component, row);
    }
    // Titles of every row of one wheel, asked from the editor as the picker's data source.
    static QStringList wheel(Editor *editor, qint64 component)
    {
        QStringList titles;
        for (qint64 row = 0; row < editor->pickerView()->numberOfRowsInComponent(component); ++row)
            titles << editor->pickerViewTitleForRow(editor->pickerView(), row, component);
        return titles;
    }
    static bool popupShown(Editor *editor) { return !editor->locationPopupView()->isHidden(); }
    // Going back is what makes the editor report. The list holds every report so far, so a loop
    // clears it before each case.
    QList<Reported> leaveAndReports()
    {
        tapBack();
        return recorder.reports;
    }

    // Holds the written list files; they go with the fixture.
    QTemporaryDir folder;
    QString regionList;
    AddressRecorder recorder;
};

TEST_F(AddressEditorTest, WithoutAStoredLocationTheRegionStaysEmptyAndNothingIsReported)
{
    Editor *editor = open(QString());
    EXPECT_EQ(editor->titleText(), text("persional_info_address"));
    const char *placeholders[] = {"persional_info_address_name", "phone_number", "persional_info_address_select",
                                  "persional_info_address_address"};
    // Rows are stacked 45 high across a 320 width, so the region row (row 2) spans y 90 to 135.
    for (int row = 0; row < Editor::RowCount; ++row) {
        EXPECT_EQ(editor->items().at(row)->frame(), QRectF(0, 45 * row, 320, 45));
        EXPECT_EQ(editor->field(Editor::Row(row))->placeholder(), text(placeholders[row]));
    }
    EXPECT_EQ(editor->field(Editor::PhoneRow)->keyboardType(), ui::KeyboardType::NumberPad);
    EXPECT_FALSE(editor->field(Editor::RegionRow)->enabled());
    EXPECT_EQ(editor->field(Editor::AddressRow)->returnKeyType(), ui::ReturnKeyType::Done);
    // 18 above, four rows of 45, and 18 below: 18 + 180 + 18 = 216.
    EXPECT_EQ(editor->baseViewBaseHeight(), 18 + 4 * 45 + 18);
    EXPECT_TRUE(editor->field(Editor::RegionRow)->text().isEmpty());

    // With no stored location every wheel rests on row 0, so the later wheels list the first
    // province's first city.
    EXPECT_EQ(wheel(editor, 0), QStringList({"河北省", "北京市", "山西省"}));
    EXPECT_EQ(wheel(editor, 1), QStringList({"石家庄市", "唐山市"}));
    EXPECT_EQ(wheel(editor, 2), QStringList({"长安区", "桥西区"}));
    for (qint64 component = 0; component < 3; ++component)
        EXPECT_EQ(editor->pickerView()->selectedRowInComponent(component), 0);

    EXPECT_FALSE(popupShown(editor));
    // A tap on the region row opens the popup after 0.3 s of animation; a tap on another row
    // closes it without setting any region text.
    tapView(editor->items().at(Editor::RegionRow));
    advance(0.3);
    EXPECT_TRUE(popupShown(editor));
    tapView(editor->items().at(Editor::NameRow)); // outside the panel: the popup goes
    advance(0.3);
    EXPECT_FALSE(popupShown(editor));
    EXPECT_TRUE(editor->field(Editor::RegionRow)->text().isEmpty());
    EXPECT_TRUE(leaveAndReports().isEmpty());
}

TEST_F(AddressEditorTest, ALocationReadBackExactlyAndLeftAloneReportsNothing)
{
    struct ReadCase {
        QString location;
        QList<quint64> indexes;
        QString region;
        QString addressLine;
        QStringList cities;
        QStringList counties;
    };
    // For the second province the city wheel shows one entry named like the province, and the
    // third wheel joins the entries of both cities in the list, so 密云县 sits at index 2.
    const QList<ReadCase> cases{
        {QStringLiteral("河北省:唐山市:路北区:幸福路1号"), {0, 1, 1}, QStringLiteral("河北省唐山市路北区"),
         QStringLiteral("幸福路1号"), {"石家庄市", "唐山市"}, {"路南区", "路北区"}},
        {QStringLiteral("北京市:北京市:密云县:溪翁庄镇"), {1, 0, 2}, QStringLiteral("北京市北京市密云县"),
         QStringLiteral("溪翁庄镇"), {"北京市"}, {"东城区", "西城区", "密云县"}},
    };
    for (const ReadCase &c : cases) {
        SCOPED_TRACE(qPrintable(c.location));
        recorder.reports.clear();
        Editor *editor = open(c.location);
        // Province, city and country positions found by matching the stored parts against the
        // list.
        EXPECT_EQ(QList<quint64>({editor->provinceIndex(), editor->cityIndex(), editor->countryIndex()}), c.indexes);
        EXPECT_EQ(editor->field(Editor::RegionRow)->text(), c.region);
        EXPECT_EQ(editor->field(Editor::AddressRow)->text(), c.addressLine);
        EXPECT_EQ(wheel(editor, 1), c.cities);
        EXPECT_EQ(wheel(editor, 2), c.counties);
        EXPECT_EQ(editor->pickerView()->selectedRowInComponent(2), qint64(c.indexes.at(2)));
        EXPECT_TRUE(leaveAndReports().isEmpty());
    }
}

TEST_F(AddressEditorTest, WhatChangedIsReportedWithTheLocationRebuilt)
{
    const QString stored = QStringLiteral("河北省:唐山市:路北区:幸福路1号");
    struct ChangeCase {
        const char *what;
        std::function<void(AddressEditorTest *, Editor *)> change;
        Reported expected;
    };
    // One field changes per case, yet the report carries all three values, with the location
    // rebuilt from the wheels and the address line.
    const QList<ChangeCase> cases{
        {"name only", [](AddressEditorTest *, Editor *e) { replaceText(e, Editor::NameRow, QStringLiteral("李雷")); },
         {QStringLiteral("李雷"), QStringLiteral("13812345678"), stored}},
        {"phone only", [](AddressEditorTest *, Editor *e) { replaceText(e, Editor::PhoneRow, QStringLiteral("0311-87654321")); },
         {QStringLiteral("王芳"), QStringLiteral("0311-87654321"), stored}},
        {"county", [](AddressEditorTest *, Editor *e) { turnWheel(e, 2, 0); },
         {QStringLiteral("王芳"), QStringLiteral("13812345678"), QStringLiteral("河北省:唐山市:路南区:幸福路1号")}},
        {"address line, with a colon", [](AddressEditorTest *, Editor *e) { replaceText(e, Editor::AddressRow, QStringLiteral("A:3")); },
         {QStringLiteral("王芳"), QStringLiteral("13812345678"), QStringLiteral("河北省:唐山市:路北区:A：3")}},
    };
    for (const ChangeCase &c : cases) {
        SCOPED_TRACE(c.what);
        recorder.reports.clear();
        Editor *editor = open(stored);
        c.change(this, editor);
        const QList<Reported> reports = leaveAndReports();
        ASSERT_EQ(reports.size(), 1);
        EXPECT_EQ(reports.first().name, c.expected.name);
        EXPECT_EQ(reports.first().phone, c.expected.phone);
        EXPECT_EQ(reports.first().location, c.expected.location);
        EXPECT_EQ(reports.first().location.split(QLatin1Char(':')).size(), 4);
    }
}

TEST_F(AddressEditorTest, TurningAWheelResetsTheWheelsAfterItAndShowsTheRegionAtOnce)
{
    Editor *editor = open(QStringLiteral("河北省:唐山市:路北区:幸福路1号"));
    // The third province has one city with one entry, so both later wheels show those and go back
    // to row 0, and the region text changes while the editor is still open.
    turnWheel(editor, 0, 2);
    EXPECT_EQ(wheel(editor, 1), QStringList({"太原市"}));
    EXPECT_EQ(wheel(editor, 2), QStringList({"小店区"}));
    EXPECT_EQ(editor->pickerView()->selectedRowInComponent(1), 0);
    EXPECT_EQ(editor->pickerView()->selectedRowInComponent(2), 0);
    EXPECT_EQ(editor->field(Editor::RegionRow)->text(), QStringLiteral("山西省太原市小店区"));

    turnWheel(editor, 0, 0);
    // Back to the first province, then its second city: the third wheel is filled again and its
    // index goes back to 0.
    turnWheel(editor, 1, 1);
    EXPECT_EQ(wheel(editor, 2), QStringList({"路南区", "路北区"}));
    EXPECT_EQ(editor->countryIndex(), 0u);
    EXPECT_EQ(editor->field(Editor::RegionRow)->text(), QStringLiteral("河北省唐山市路南区"));
    turnWheel(editor, 1, 1); // the same row again: nothing reset, the text stays
    EXPECT_EQ(editor->field(Editor::RegionRow)->text(), QStringLiteral("河北省唐山市路南区"));
    // Three wheel turns still give only one report, built from the final wheels and the stored
    // address line.
    const QList<Reported> reports = leaveAndReports();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports.first().location, QStringLiteral("河北省:唐山市:路南区:幸福路1号"));
}

TEST_F(AddressEditorTest, ALocationNotFoundAgainIsShownFromTheFirstRowsButKeptUnlessEdited)
{
    struct FallbackCase {
        const char *what;
        QString stored;
        QString shownRegion;
    };
    // A stored text of five parts, an unlisted city and an unlisted province are all not found:
    // the first rows are shown and the address line stays empty.
    const QList<FallbackCase> cases{
        {"five parts", QStringLiteral("河北省:唐山市:路北区:A:3"), QStringLiteral("河北省石家庄市长安区")},
        {"a city no longer listed", QStringLiteral("河北省:保定市:竞秀区:东风路"), QStringLiteral("河北省石家庄市长安区")},
        {"a province no longer listed", QStringLiteral("火星:城:区:路"), QStringLiteral("河北省石家庄市长安区")},
    };
    for (const FallbackCase &c : cases) {
        SCOPED_TRACE(c.what);
        // Untouched: nothing; the name changed: the stored location as it was.
        recorder.reports.clear();
        Editor *editor = open(c.stored);
        EXPECT_EQ(editor->field(Editor::RegionRow)->text(), c.shownRegion);
        EXPECT_TRUE(editor->field(Editor::AddressRow)->text().isEmpty());
        EXPECT_TRUE(leaveAndReports().isEmpty());

        // Changing only the name reports the stored text exactly as it was, even when it has five
        // parts.
        editor = open(c.stored);
        replaceText(editor, Editor::NameRow, QStringLiteral("李雷"));
        QList<Reported> reports = leaveAndReports();
        ASSERT_EQ(reports.size(), 1);
        EXPECT_EQ(reports.first().location, c.stored);

        // A wheel turned: the location is the one shown.
        recorder.reports.clear();
        editor = open(c.stored);
        // Turning the third wheel to row 1 rebuilds the location from the rows shown: first
        // province, first city, second entry and the empty address line, so it ends in ':'.
        turnWheel(editor, 2, 1);
        reports = leaveAndReports();
        ASSERT_EQ(reports.size(), 1);
        EXPECT_EQ(reports.first().location, QStringLiteral("河北省:石家庄市:桥西区:"));
    }
}

TEST_F(AddressEditorTest, WithoutARegionATypedNameIsStillReported)
{
    // Stored location, name and phone all empty.
    Editor *editor = open(QString(), QString(), QString());
    replaceText(editor, Editor::NameRow, QStringLiteral("李雷"));
    replaceText(editor, Editor::AddressRow, QStringLiteral("幸福路"));
    const QList<Reported> reports = leaveAndReports();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports.first().name, QStringLiteral("李雷"));
    EXPECT_TRUE(reports.first().location.isEmpty()) << "no region: the stored location stays";
}

TEST_F(AddressEditorTest, ThePhoneReturnKeyOpensTheWheelsAndNoticesABadNumber)
{
    struct PhoneCase {
        QString number;
        bool wrong;
    };
    // Only the ten-digit number sets the warning; eleven digits and the number with '-' leave the
    // notice empty, and every number is reported just as typed.
    const QList<PhoneCase> cases{{QStringLiteral("1381234567"), true},
                                 {QStringLiteral("13812345678"), false},
                                 {QStringLiteral("0311-8765432"), false}};
    for (const PhoneCase &c : cases) {
        SCOPED_TRACE(qPrintable(c.number));
        BONoticeBar::defaultBar()->setNoticeText(QString());
        recorder.reports.clear();
        // An empty stored phone, so each typed number is a change and gives one report.
        Editor *editor = open(QStringLiteral("河北省:唐山市:路北区:幸福路1号"), QStringLiteral("王芳"), QLatin1String(""));
        // itemTap focuses the row's field directly, without a tap on the screen.
        editor->itemTap(editor->items().at(Editor::PhoneRow));
        EXPECT_TRUE(editor->field(Editor::PhoneRow)->editing());
        replaceText(editor, Editor::PhoneRow, c.number);
        // Return on the phone row ends its editing, checks the number and opens the region popup.
        QTest::keyClick(line(editor, Editor::PhoneRow), Qt::Key_Return);
        advance(0.3);
        EXPECT_TRUE(popupShown(editor));
        EXPECT_FALSE(editor->field(Editor::PhoneRow)->editing());
        EXPECT_EQ(BONoticeBar::defaultBar()->noticeText(), c.wrong ? text("phone_number_wrongful") : QString());
        const QList<Reported> reports = leaveAndReports();
        ASSERT_EQ(reports.size(), 1);
        EXPECT_EQ(reports.first().phone, c.number) << "reported as typed";
    }
}

TEST_F(AddressEditorTest, TheNameReturnKeyMovesOnAndRowTapsFocusTheirFields)
{
    Editor *editor = open(QStringLiteral("河北省:唐山市:路北区:幸福路1号"));
    tapView(editor->items().at(Editor::RegionRow));
    advance(0.3);
    ASSERT_TRUE(popupShown(editor));
    // Tapping a text row while the popup is open closes the popup and moves editing to that row.
    editor->itemTap(editor->items().at(Editor::AddressRow));
    advance(0.3);
    EXPECT_FALSE(popupShown(editor));
    EXPECT_TRUE(editor->field(Editor::AddressRow)->editing());
    editor->itemTap(editor->items().at(Editor::NameRow));
    // Return on the name row moves editing on to the phone row.
    QTest::keyClick(line(editor, Editor::NameRow), Qt::Key_Return);
    EXPECT_TRUE(editor->field(Editor::PhoneRow)->editing());
}

TEST_F(AddressEditorTest, ALongStreetShowsItsStartUnlessItIsBeingEdited)
{
    const QString street = QStringLiteral("12 Zhongshan Road, Building 7, Unit 3, Room 1201");
    const QString region = QStringLiteral("河北省:唐山市:路北区:");
    const struct {
        const char *what;
        Editor::Row next; // the row tapped to leave the street, or the street's own for its return key
    } endings[] = {{"return key", Editor::AddressRow}, {"another row tapped", Editor::NameRow}};
    for (const auto &ending : endings) {
        SCOPED_TRACE(ending.what);
        recorder.reports.clear();
        Editor *editor = open(region + street);
        ui::TextField *field = editor->field(Editor::AddressRow);
        // A long stored address line is shown from its start when the screen opens.
        EXPECT_TRUE(TextFieldStart::shown(*field)) << "as stored";

        editor->itemTap(editor->items().at(Editor::AddressRow));
        ASSERT_TRUE(field->editing());
        typeText(line(editor, Editor::AddressRow), QStringLiteral(", by the east gate"));
        EXPECT_FALSE(TextFieldStart::shown(*field)) << "the end shows while typing";
        // Editing ends either by Return on the street row itself or by tapping another row; both
        // must show the start again.
        if (ending.next == Editor::AddressRow)
            QTest::keyClick(line(editor, Editor::AddressRow), Qt::Key_Return);
        else
            editor->itemTap(editor->items().at(ending.next));
        EXPECT_FALSE(field->editing());
        EXPECT_TRUE(TextFieldStart::shown(*field)) << "after editing";

        const QList<Reported> reports = leaveAndReports();
        ASSERT_EQ(reports.size(), 1);
        ASSERT_EQ(reports.first().location, region + street + QStringLiteral(", by the east gate"));
        // Reopening with the reported location shows the start too; tapBack closes it before the
        // next case.
        Editor *again = open(reports.first().location);
        EXPECT_TRUE(TextFieldStart::shown(*again->field(Editor::AddressRow))) << "opened again";
        tapBack();
    }
}

TEST_F(AddressEditorTest, OverlongTextsAreRefusedWithAnAlert)
{
    Editor *editor = open(QStringLiteral("河北省:唐山市:路北区:幸福路1号"));
    // setText puts one character past maxNameLength straight into the field, bypassing typing.
    // Going back then shows the too_long_text alert instead of leaving, and closing it with button
    // 0 keeps the editor on top with no report.
    editor->field(Editor::NameRow)->setText(QString(Editor::maxNameLength + 1, QLatin1Char('a')));
    tapBack();
    ui::AlertView *alert = visibleAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->message(), text("too_long_text"));
    alert->clickButtonAtIndex(0);
    EXPECT_EQ(topScreen(), editor);
    EXPECT_TRUE(recorder.reports.isEmpty());
}

TEST_F(AddressEditorTest, AnEmptyOrIncompleteRegionListLeavesTheRegionEmpty)
{
    struct ListCase {
        const char *what;
        QByteArray xml;
        QStringList provinces;
    };
    // An empty file gives no provinces at all; a province without cities or a city without entries
    // fills the first wheel, but no full region can be formed.
    const QList<ListCase> cases{
        {"empty", QByteArray(), {}},
        {"a province without cities", R"(<address><province name="河北省"/></address>)", {"河北省"}},
        {"a city without counties", R"(<address><province name="河北省"><city name="石家庄市"/></province></address>)",
         {"河北省"}},
    };
    for (const ListCase &c : cases) {
        SCOPED_TRACE(c.what);
        recorder.reports.clear();
        Editor *editor = open(QStringLiteral("河北省:石家庄市:长安区:幸福路1号"), QStringLiteral("王芳"),
                              QStringLiteral("13812345678"), writeList(c.xml));
        EXPECT_EQ(wheel(editor, 0), c.provinces);
        EXPECT_TRUE(editor->field(Editor::RegionRow)->text().isEmpty());
        tapView(editor->items().at(Editor::RegionRow));
        advance(0.3);
        // Where the first wheel has rows, turning it still leaves the region text empty, since no
        // country entry exists to finish it.
        if (!c.provinces.isEmpty())
            turnWheel(editor, 0, 0);
        EXPECT_TRUE(editor->field(Editor::RegionRow)->text().isEmpty());
        // Hides the popup directly before the name is typed.
        editor->locationPopupView()->bottomPopupViewHide(false);
        replaceText(editor, Editor::NameRow, QStringLiteral("李雷"));
        const QList<Reported> reports = leaveAndReports();
        ASSERT_EQ(reports.size(), 1);
        EXPECT_EQ(reports.first().location, QStringLiteral("河北省:石家庄市:长安区:幸福路1号")) << "kept as stored";
    }
}

} // namespace
