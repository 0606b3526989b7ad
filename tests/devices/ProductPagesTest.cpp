/*
 * Checks the device product pages built by QZVDevicesViewController and the supported-phones page
 * of QZVMachineModeController, driven through the DevicesScreensWorld fixture. Tests that need
 * their own content write a plist list into a temporary folder with writeList, built from entry
 * strings, and pass that folder to showPage. Without a folder the page uses its built-in lists,
 * which the first test relies on. partsOf reaches into an item view by subview position to get its
 * picture and labels, so the content and layout checks depend on that child order. The language is
 * switched before a page is shown, because the tests expect the page to pick its list and texts at
 * that point.
 */
#include "DevicesScreensWorld.h"

#include "devices/product/QZVDevicesViewController.h"
#include "devices/product/QZVMachineModeController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "shell/categories/ViewGeometry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// An item's picture and its title and text labels.
struct ItemParts {
    ui::ImageView *picture = nullptr;
    ui::View *block = nullptr;
    ui::Label *title = nullptr;
    ui::Label *text = nullptr;
};

// Reads an item by child position: subview 0 is the picture and subview 1 is the block, which
// holds the title and then the text. value() gives null past the end and dynamic_cast gives null
// for another type, so a missing or different child leaves that field null instead of failing
// here.
ItemParts partsOf(ui::View *item)
{
    ItemParts parts;
    parts.picture = dynamic_cast<ui::ImageView *>(item->subviews().value(0));
    parts.block = item->subviews().value(1);
    if (parts.block) {
        parts.title = dynamic_cast<ui::Label *>(parts.block->subviews().value(0));
        parts.text = dynamic_cast<ui::Label *>(parts.block->subviews().value(1));
    }
    return parts;
}

// Builds one key/dict pair for a device. The name is the key, the headline fills guideTitleText,
// and "About <headline>" fills descriptLabelText. The titles and texts become two string arrays
// under detailIntroduction. For example, entry("RX05","Square",{"A"},{"a"}) gives one title A with
// text a. Values go in unescaped, so they must hold no XML markup characters.
QString entry(const QString &name, const QString &headline, const QStringList &titles, const QStringList &texts)
{
    // Turns a list into <array><string>…</string>…</array>; an empty list gives an empty
    // <array></array>.
    auto array = [](const QStringList &values) {
        QString xml = QStringLiteral("<array>");
        for (const QString &value : values)
            xml += QStringLiteral("<string>%1</string>").arg(value);
        return xml + QStringLiteral("</array>");
    };
    return QStringLiteral("<key>%1</key><dict><key>guideTitleText</key><string>%2</string>"
                          "<key>descriptLabelText</key><string>About %2</string><key>detailIntroduction</key><dict>"
                          "<key>introductionTitle</key>%3<key>introduceText</key>%4</dict></dict>")
        .arg(name, headline, array(titles), array(texts));
}

class ProductPagesTest : public DevicesScreensWorld
{
protected:
    // Wraps the entries in a plist root dict and writes them as UTF-8 under fileName in the
    // temporary folder. A failed open ends only this helper, not the calling test.
    void writeList(const QString &fileName, const QString &entries)
    {
        QFile file(QDir(folder.path()).filePath(fileName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(("<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>" + entries +
                    "</dict></plist>").toUtf8());
    }
    void setLanguage(const char *language)
    {
        TestWorld::useLanguage(QString::fromLatin1(language));
    }
    // Creates the page on the given list folder and sets the device name before it is shown. An
    // empty folder leaves the page on its built-in lists. The page is returned after the fixture's
    // show has presented it.
    QZVDevicesViewController *showPage(const QString &name, const QString &listFolder = QString())
    {
        auto *page = new QZVDevicesViewController(listFolder);
        page->setDeviceName(name);
        return show(page);
    }

    // Folder for the lists written by a test; it lives as long as the fixture object and is
    // removed with it.
    QTemporaryDir folder;
};

// Shows the built-in HALDO V3 page in English and in Simplified Chinese. The title stays the
// device name in both, while the headline follows the language, and each language yields three
// items.
TEST_F(ProductPagesTest, PackageListFollowsTheLanguage)
{
    struct Case {
        const char *language;
        const char *headline;
    };
    for (const Case &c : {Case{"en", "HALDO V3: a band you forget you wear"}, Case{"zh-Hans", "HALDO V3：戴上就忘记的手环"}}) {
        setLanguage(c.language);
        QZVDevicesViewController *page = showPage(QStringLiteral("HALDO V3"));
        EXPECT_EQ(page->title(), QStringLiteral("HALDO V3"));
        EXPECT_EQ(page->guideLabel()->text(), QString::fromUtf8(c.headline)) << c.language;
        EXPECT_EQ(page->items().size(), 3);
    }
    // Every model of the package has three items, each with its picture.
    for (const char *name : {"HALDO V3", "HALDO V1", "RX05"}) {
        QZVDevicesViewController *page = showPage(QString::fromLatin1(name));
        ASSERT_EQ(page->items().size(), 3) << name;
        EXPECT_FALSE(page->productPictureView()->image().isNull()) << name;
        for (ui::View *item : page->items()) {
            EXPECT_FALSE(partsOf(item).picture->image().isNull()) << name;
            EXPECT_FALSE(partsOf(item).text->text().isEmpty()) << name;
        }
    }
}

// Two list files both carry an RX05 entry, and each file is named by one language's text. The page
// reads the file whose name matches the current language, so it shows "English" first and
// "Chinese" after the switch.
TEST_F(ProductPagesTest, ListFileIsNamedByTheLanguagesText)
{
    writeList(QStringLiteral("Smart devices.plist"), entry(QStringLiteral("RX05"), QStringLiteral("English"), {}, {}));
    writeList(QString::fromUtf8("智能设备.plist"), entry(QStringLiteral("RX05"), QStringLiteral("Chinese"), {}, {}));
    EXPECT_EQ(showPage(QStringLiteral("RX05"), folder.path())->guideLabel()->text(), QStringLiteral("English"));
    setLanguage("zh-Hans");
    EXPECT_EQ(showPage(QStringLiteral("RX05"), folder.path())->guideLabel()->text(), QStringLiteral("Chinese"));
}

// Device names must match the list keys exactly: a different case, a trailing blank, or a folder
// with no list finds nothing. Without a match the page keeps its title, shows no items, and has an
// empty, zero-height headline. The header picture follows the name alone: RX05 has one even
// without a list, and Zebra has none.
TEST_F(ProductPagesTest, MissingEntriesShowTitleAndFixedPictureOnly)
{
    struct Case {
        const char *name;
        bool listPresent;
        bool headerPicture;
        qsizetype items;
        const char *headline;
    };
    writeList(QStringLiteral("Smart devices.plist"),
              entry(QStringLiteral("RX05"), QStringLiteral("Square"), {QStringLiteral("A")}, {QStringLiteral("a")}) +
                  entry(QStringLiteral("Zebra"), QStringLiteral("Striped"), {QStringLiteral("Z")}, {QStringLiteral("z")}));
    // Zebra is listed but has no pictures of its own, so its single item shows text over an empty
    // picture.
    const QList<Case> cases{
        {"RX05", true, true, 1, "Square"},
        {"rx05", true, false, 0, ""},   // names match exactly
        {"RX05 ", true, false, 0, ""},  // blanks count
        {"Zebra", true, false, 1, "Striped"}, // texts without pictures
        {"RX05", false, true, 0, ""},   // no list at all
    };
    for (const Case &c : cases) {
        // A fresh empty folder for each case gives the no-list case a folder that holds no plist
        // file.
        QTemporaryDir empty;
        QZVDevicesViewController *page =
            showPage(QString::fromLatin1(c.name), c.listPresent ? folder.path() : empty.path());
        const QString label = QStringLiteral("%1 list:%2").arg(QString::fromLatin1(c.name)).arg(c.listPresent);
        EXPECT_EQ(page->title(), QString::fromLatin1(c.name));
        EXPECT_EQ(!page->productPictureView()->image().isNull(), c.headerPicture) << label.toStdString();
        EXPECT_EQ(page->items().size(), c.items) << label.toStdString();
        EXPECT_EQ(page->guideLabel()->text(), QString::fromLatin1(c.headline)) << label.toStdString();
        // When there are no items, the empty headline must also collapse to zero height rather
        // than keep a line's room.
        if (!c.items) {
            EXPECT_EQ(ViewGeometry::height(page->guideLabel()), 0);
        }
        // Every item's picture is empty for Zebra only; RX05's one item has its picture.
        for (ui::View *item : page->items())
            EXPECT_EQ(partsOf(item).picture->image().isNull(), c.name == std::string("Zebra"));
    }
}

// Three items with a one-character text, a long wrapping text and an empty text check how item
// heights follow their text.
TEST_F(ProductPagesTest, LayoutRunsTopDownWithAStripAfterEveryItem)
{
    const QString longText = QStringLiteral("A long feature text that wraps over many lines. ").repeated(8);
    writeList(QStringLiteral("Smart devices.plist"),
              entry(QStringLiteral("HALDO V1"), QStringLiteral("Headline"),
                    {QStringLiteral("Short"), QStringLiteral("Long"), QStringLiteral("Empty")},
                    {QStringLiteral("x"), longText, QString()}));
    QZVDevicesViewController *page = showPage(QStringLiteral("HALDO V1"), folder.path());
    const double width = ViewGeometry::width(page->scrollView());

    // The header picture is 220 square, centred across the scroll view, and 4 from the top. The
    // guide label starts at 229 (4 + 220 + 5) and is inset 12.5 on each side.
    EXPECT_EQ(page->productPictureView()->frame(), QRectF((width - 220) / 2, 4, 220, 220));
    EXPECT_EQ(ViewGeometry::top(page->guideLabel()), 229);
    EXPECT_EQ(ViewGeometry::left(page->guideLabel()), 12.5);
    EXPECT_EQ(ViewGeometry::width(page->guideLabel()), width - 25);
    EXPECT_GT(ViewGeometry::height(page->guideLabel()), 0);
    EXPECT_DOUBLE_EQ(ViewGeometry::top(page->descriptLabel()), ViewGeometry::bottom(page->guideLabel()) + 12);

    // The first item begins 14.5 below the description label. After that, cursor moves to each
    // strip's bottom, so items and strips follow one another with no gap.
    double cursor = ViewGeometry::bottom(page->descriptLabel()) + 12 + 0.5 + 2;
    ASSERT_EQ(page->items().size(), 3);
    ASSERT_EQ(page->strips().size(), 3);
    for (qsizetype i = 0; i < 3; ++i) {
        ui::View *item = page->items().at(i);
        const ItemParts parts = partsOf(item);
        EXPECT_DOUBLE_EQ(ViewGeometry::top(item), cursor) << i;
        // Each item is at least 70 high, and its fixed 60x60 picture and its text block are both
        // centred vertically in it.
        EXPECT_GE(ViewGeometry::height(item), 70) << i;
        EXPECT_DOUBLE_EQ(ViewGeometry::yCenter(parts.picture), ViewGeometry::height(item) / 2) << i;
        EXPECT_EQ(parts.picture->frame().size(), QSizeF(60, 60));
        EXPECT_DOUBLE_EQ(ViewGeometry::yCenter(parts.block), ViewGeometry::height(item) / 2) << i;
        ui::View *strip = page->strips().at(i);
        // Each strip is 10 high, spans the full width, starts at its item's bottom and is light
        // grey.
        EXPECT_EQ(strip->frame(), QRectF(0, ViewGeometry::bottom(item), width, 10)) << i;
        EXPECT_EQ(strip->backgroundColor(), QColor(0xF1, 0xF1, 0xF1));
        cursor = ViewGeometry::bottom(strip);
    }
    // The short and the empty text keep the 70 minimum. The long text grows the middle item to its
    // block height plus 10, and the text is kept whole, not cut.
    EXPECT_EQ(ViewGeometry::height(page->items().at(0)), 70);
    EXPECT_EQ(ViewGeometry::height(page->items().at(2)), 70);
    const ItemParts grown = partsOf(page->items().at(1));
    EXPECT_GT(ViewGeometry::height(page->items().at(1)), 70);
    EXPECT_DOUBLE_EQ(ViewGeometry::height(page->items().at(1)), ViewGeometry::height(grown.block) + 10);
    EXPECT_EQ(grown.text->text(), longText);
    // The base height and the scroll content height both end at the last strip's bottom, so
    // scrolling stops right after the list.
    EXPECT_DOUBLE_EQ(page->baseViewBaseHeight(), cursor);
    EXPECT_DOUBLE_EQ(page->scrollView()->contentSize().height(), cursor);
}

// Four titles with only two texts give one item per title. Texts beyond the end of the text array
// come out as empty strings instead of being read out of range. Only the fourth item lacks a
// picture, since HALDO V3 has pictures for three.
TEST_F(ProductPagesTest, UnevenListsShowOneItemPerTitleWithoutReadingPastAList)
{
    writeList(QStringLiteral("Smart devices.plist"),
              entry(QStringLiteral("HALDO V3"), QStringLiteral("H"),
                    {QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("T3"), QStringLiteral("T4")},
                    {QStringLiteral("D1"), QStringLiteral("D2")}));
    QZVDevicesViewController *page = showPage(QStringLiteral("HALDO V3"), folder.path());
    ASSERT_EQ(page->items().size(), 4);
    ASSERT_EQ(page->strips().size(), 4);
    const QStringList texts{QStringLiteral("D1"), QStringLiteral("D2"), QString(), QString()};
    for (qsizetype i = 0; i < 4; ++i) {
        const ItemParts parts = partsOf(page->items().at(i));
        EXPECT_EQ(parts.title->text(), QStringLiteral("T%1").arg(i + 1));
        EXPECT_EQ(parts.text->text(), texts.at(i));
        EXPECT_EQ(parts.picture->image().isNull(), i == 3) << i;
    }
}

// The platform label sits 16 from the left and 30 from the top. The white, clipped box with corner
// radius 8 starts 18 below that label and 15 from the left. It is as wide as the view less 33 and
// 18 taller than the list label, which fills the box's width from its top. The base height leaves
// 20 below the box.
TEST_F(ProductPagesTest, SupportedPhonesListIsBoxedExactly)
{
    auto *page = show(new QZVMachineModeController);
    EXPECT_EQ(page->title(), text("supported_models"));
    EXPECT_EQ(page->platformLabel()->text(), text("ios_7.0_above"));
    EXPECT_EQ(ViewGeometry::top(page->platformLabel()), 30);
    EXPECT_EQ(ViewGeometry::left(page->platformLabel()), 16);
    // The list opens with a line break and puts a blank line between the groups of models, with
    // comma-separated names in English.
    EXPECT_EQ(page->listLabel()->text(),
              QStringLiteral("\niPhone 5, iPhone 5c, iPhone 5s\n\niPhone 6, iPhone 6 Plus\n\niPhone 6s, iPhone 6s Plus"));
    ui::View *box = page->listBox();
    const double width = ViewGeometry::width(page->view()) - 33;
    EXPECT_DOUBLE_EQ(ViewGeometry::top(box), ViewGeometry::bottom(page->platformLabel()) + 18);
    EXPECT_EQ(ViewGeometry::left(box), 15);
    EXPECT_EQ(ViewGeometry::width(box), width);
    EXPECT_DOUBLE_EQ(ViewGeometry::height(box), ViewGeometry::height(page->listLabel()) + 18);
    // Five lines of text: the leading break and the blank lines take their room.
    EXPECT_GT(ViewGeometry::height(page->listLabel()), 5 * 14);
    EXPECT_EQ(box->cornerRadius(), 8);
    EXPECT_TRUE(box->clipsToBounds());
    EXPECT_EQ(box->backgroundColor(), QColor(Qt::white));
    EXPECT_EQ(page->listLabel()->frame(), QRectF(15, 0, width, ViewGeometry::height(page->listLabel())));
    EXPECT_DOUBLE_EQ(page->baseViewBaseHeight(), ViewGeometry::bottom(box) + 20);
}

// The phone names stay as they are; the names of a line are separated as the language separates
// the items of a list: the ideographic comma in Chinese.
TEST_F(ProductPagesTest, SupportedPhonesAreSeparatedAsTheLanguageSeparatesAList)
{
    // Sets the language directly through the same call that setLanguage wraps in the other
    // fixture.
    TestWorld::useLanguage(QStringLiteral("zh-Hans"));
    auto *page = show(new QZVMachineModeController);
    EXPECT_EQ(page->listLabel()->text(),
              QString::fromUtf8("\niPhone 5、iPhone 5c、iPhone 5s\n\niPhone 6、iPhone 6 Plus\n\niPhone 6s、iPhone 6s Plus"));
}

} // namespace
