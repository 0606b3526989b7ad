// The Me page as it is drawn: the widget grid on two screen widths with and without the
// health store, the content height, the header for each profile, and the day-count footer.

#include "MePageWorld.h"

#include "peers/LoopbackHttpServer.h"
#include "support/LabelFit.h"
#include "platform/health/SimulatedHealthStore.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "profile/me/QZVMeViewController.h"
#include "shell/categories/Hex.h"
#include "store/coredata/CoreDataManager.h"
#include "store/datacenter/QZVDataCenter.h"
#include "store/helpers/BOAssistor.h"
#include "store/helpers/LocalCalendar.h"
#include "store/profile/QZVUserInfo.h"
#include "store/model/QZVMainPageRecordedInfo.h"

#include <QBuffer>
#include <QTextLayout>
#include <QMap>
#include <QSet>
#include <QTest>

namespace {

class MePageLayoutTest : public MePageWorld
{
protected:
    // Stores one record dated at the given midnight that starts an hour later. Only the record's
    // day matters to the footer's count.
    static void storeRecordOn(qint64 dayStart)
    {
        QZVMainPageRecordedInfo record;
        record.infoKey = QZVDataCenter::defaultCenter()->infoKeyCreate();
        record.infoType = 0;
        record.timeDate = dayStart;
        record.timeStart = dayStart + 3600;
        ASSERT_TRUE(QZVDataCenter::defaultCenter()->saveRecordInfoToDataBaseDirectly(&record));
    }
    static void logIn(const QVariant &avatarID, const QString &avatarPath, const QString &signature)
    {
        QZVUserInfo *user = QZVUserInfo::sharedUserInfo();
        user->setUserID(QStringLiteral("13800000000"));
        user->setUsername(QStringLiteral("Lin Yue"));
        user->setAvatarID(avatarID);
        user->setAvatarPath(avatarPath);
        user->setSignature(signature);
    }
    // The page in a new window, in that language.
    QZVMeViewController *showMePageIn(const char *language)
    {
        // The language is set before the window and page are made, so the page is built in that
        // language.
        TestWorld::useLanguage(QString::fromLatin1(language));
        window = std::make_unique<ui::Window>();
        window->makeKeyAndVisible();
        return showMePage();
    }
    // A 20×20 solid PNG. The photo server sends blue, which can be told apart from the green image
    // saved locally.
    static QByteArray pngOf(const QColor &colour)
    {
        QImage image(20, 20, QImage::Format_ARGB32);
        image.fill(colour);
        QByteArray data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return data;
    }
};

TEST_F(MePageLayoutTest, WidgetGridOnTwoWidthsWithAndWithoutTheHealthStore)
{
    struct Case {
        double width;
        bool health;
        QList<qint64> tags;
        QList<double> columns; // the four x positions: gap = (width - 4 x 60) / 5
    };
    // Ten widgets with the health store, nine without; the only difference is tag 11. Both counts
    // need three rows. Help (tag 3) is tenth in one list, which puts it in column 1, and ninth in
    // the other, which puts it in column 0.
    const QList<qint64> withHealth{0, 1, 2, 4, 9, 7, 6, 11, 12, 3};
    const QList<qint64> withoutHealth{0, 1, 2, 4, 9, 7, 6, 12, 3};
    const QList<Case> cases{
        {320, true, withHealth, {16, 92, 168, 244}},
        {320, false, withoutHealth, {16, 92, 168, 244}},
        {375, true, withHealth, {27, 114, 201, 288}},
        {375, false, withoutHealth, {27, 114, 201, 288}},
    };
    // The height of one line of 14-point system text. A row is a 60 button, 4 and 6 of spacing,
    // and this line.
    const double titleLine = BOAssistor::string(QStringLiteral(" "), ui::Font::systemFont(14)).height();
    ASSERT_GT(titleLine, 10);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << (c.health ? " with" : " without") << " the health store");
        ui::Window::setScreenSize(QSizeF(c.width, 568));
        SimulatedHealthStore::shared().setHealthDataAvailable(c.health);
        window = std::make_unique<ui::Window>();
        window->makeKeyAndVisible();
        QZVMeViewController *me = showMePage();

        EXPECT_EQ(me->widgetsView()->frame().top(), 242);
        const QList<ui::Button *> &buttons = me->widgetButtons();
        ASSERT_EQ(buttons.size(), c.tags.size());
        const double rowHeight = 60 + 4 + 6 + titleLine;
        for (int i = 0; i < buttons.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(buttons.at(i)->tag(), c.tags.at(i));
            // Button frames are relative to the widgets view: column i % 4, row i / 4.
            EXPECT_EQ(buttons.at(i)->frame(), QRectF(c.columns.at(i % 4), (i / 4) * rowHeight, 60, 60));
            const ui::Label *title = me->widgetLabels().at(i);
            EXPECT_EQ(title->text(), text(QZVMeWidgetTitleKeys.at(c.tags.at(i))));
            EXPECT_DOUBLE_EQ(title->center().x(), buttons.at(i)->center().x());
            // The gap below the button is checked only for titles kept at 14 points; shrunk titles
            // are placed by baseline instead.
            if (ui::Font::pointSize(title->font()) == 14) {
                EXPECT_DOUBLE_EQ(title->frame().top(), buttons.at(i)->frame().bottom() + 4);
            }
        }
        // Without Health, help stands alone on the third row.
        EXPECT_EQ(me->widgetsView()->frame().height(), 3 * rowHeight);
        EXPECT_EQ(buttons.last()->tag(), QZVMeWidgetTagHelp);
        EXPECT_EQ(buttons.last()->frame().left(), c.health ? c.columns.at(1) : c.columns.at(0));

        // The footer closes the content, whose height the scroll view takes over.
        EXPECT_EQ(me->aboutYouLabel()->frame().top(), me->widgetsView()->frame().bottom());
        EXPECT_EQ(me->aboutYouLabel()->frame().left(), me->littlePartsLabel()->frame().left());
        EXPECT_EQ(me->daysInKOVRAlabel()->frame().left(), me->aboutYouLabel()->frame().left() + 10);
        EXPECT_EQ(me->daysInKOVRAlabel()->frame().top(), me->aboutYouLabel()->frame().bottom() + 5);
        // The content ends 8 below the footer. The content view, its height constraint and the
        // scroll view's content size must all agree on that height.
        const double contentHeight = me->daysInKOVRAlabel()->frame().bottom() + 8;
        EXPECT_EQ(me->contentView()->frame().height(), contentHeight);
        EXPECT_EQ(me->contentHeightConstraint(), contentHeight);
        EXPECT_EQ(me->scrollView()->contentSize(), QSizeF(c.width, contentHeight));
        // Detaching the page ends this case's window before the next width is set.
        window->setRootViewController(nullptr);
    }
}

TEST_F(MePageLayoutTest, WidgetTitlesFitTheirColumnsAndKeepClearOfTheirNeighboursInBothLanguages)
{
    SimulatedHealthStore::shared().setHealthDataAvailable(true);
    for (const char *language : {"en", "zh-Hans"}) {
        SCOPED_TRACE(language);
        QZVMeViewController *me = showMePageIn(language);
        QList<const ui::View *> titles;
        for (const ui::Label *title : me->widgetLabels()) {
            SCOPED_TRACE(title->text().toStdString());
            EXPECT_FALSE(title->text().isEmpty());
            // An empty string from `LabelFit` means no problem was found. Otherwise its text names
            // the problem and appears in the failure message.
            EXPECT_EQ(LabelFit::overflow(*title), QString());
            EXPECT_GE(ui::Font::pointSize(title->font()), 10) << "no smaller than the floor";
            titles << title;
        }
        EXPECT_EQ(LabelFit::crowding(titles, 4), QString()) << "neighbouring titles read as one line";
        window->setRootViewController(nullptr);
    }
}

// A title shrunk to fit its column ("Data centre", "Alarm clocks") stands on the baseline of
// the other titles of its row, not above it.
TEST_F(MePageLayoutTest, ShrunkWidgetTitlesKeepTheBaselineOfTheirRow)
{
    SimulatedHealthStore::shared().setHealthDataAvailable(true);
    for (const char *language : {"en", "zh-Hans"}) {
        SCOPED_TRACE(language);
        QZVMeViewController *me = showMePageIn(language);
        const QList<ui::Label *> &titles = me->widgetLabels();
        QMap<int, QList<double>> baselinesByRow;
        QMap<int, QSet<double>> sizesByRow;
        for (qsizetype i = 0; i < titles.size(); ++i) {
            const ui::Label *title = titles.at(i);
            SCOPED_TRACE(title->text().toStdString());
            // One line, drawn centred vertically in the label.
            QTextLayout layout(title->text(), title->font());
            layout.beginLayout();
            QTextLine line = layout.createLine();
            line.setLineWidth(1e6);
            layout.endLayout();
            const QRectF frame = LabelFit::windowFrame(*title);
            // The baseline is computed assuming the line is centred in the frame. For example, a
            // frame 20 high with a 14-high line and an ascent of 11 gives top + 3 + 11.
            const double baseline = frame.top() + (frame.height() - line.height()) / 2 + line.ascent();
            baselinesByRow[int(i / 4)] << baseline;
            sizesByRow[int(i / 4)] << ui::Font::pointSize(title->font());
            EXPECT_GE(frame.top(), LabelFit::windowFrame(*me->widgetButtons().at(i)).bottom()) << "clear of its button";
        }
        bool mixedRow = false;
        for (auto it = baselinesByRow.cbegin(); it != baselinesByRow.cend(); ++it) {
            SCOPED_TRACE(testing::Message() << "row " << it.key());
            // A row is mixed when its titles use more than one point size.
            mixedRow = mixedRow || sizesByRow.value(it.key()).size() > 1;
            for (double baseline : it.value())
                EXPECT_NEAR(baseline, it.value().first(), 0.1);
        }
        // Only English is required to have a mixed row, so the baseline check there actually
        // covers a shrunk title.
        if (QString::fromLatin1(language) == QLatin1String("en")) {
            EXPECT_TRUE(mixedRow) << "the English grid has shrunk titles beside titles at their own size";
        }
        window->setRootViewController(nullptr);
    }
}

TEST_F(MePageLayoutTest, HeaderForEachProfile)
{
    LoopbackHttpServer photoServer(
        [](const LoopbackHttpServer::Request &) { return LoopbackHttpServer::Reply::answer(200, "image/png", pngOf(Qt::blue)); });
    ASSERT_TRUE(photoServer.listen());
    const QString photoUrl = photoServer.baseUrl() + QStringLiteral("/head.png");
    QImage saved(20, 20, QImage::Format_ARGB32);
    saved.fill(Qt::green);

    struct Case {
        const char *name;
        bool loggedIn;
        QVariant avatarID;
        QString avatarPath;
        QString signature;
        const char *image;   // the picture shown at once
        QColor loadedColour; // the colour once the photo has loaded, when one loads
        QString nameLine;
        QString signatureLine;
    };
    // Avatar ID 103 shows a built-in picture, with no download. With 10000 and a login, a
    // placeholder shows first and the served blue photo replaces it. Logged out with 10000, the
    // locally saved green image appears. Logged out with 1000, the default picture shows.
    const QList<Case> cases{
        {"built-in avatar", true, 103, photoUrl, QStringLiteral("Up at six"), "me_avatar_loser_3", {},
         QStringLiteral("Lin Yue"), QStringLiteral("Up at six")},
        {"own photo, logged in", true, 10000, photoUrl, QString(), "me_avatar_unLogIn", Qt::blue,
         QStringLiteral("Lin Yue"), text("no_signature")},
        {"own photo, logged out", false, 10000, QString(), QString(), nullptr, Qt::green, text("click_to_login"),
         text("no_signature")},
        {"no avatar, logged out", false, 1000, QString(), QString(), "me_avatar_default", {}, text("click_to_login"),
         text("no_signature")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QZVUserInfo *user = QZVUserInfo::sharedUserInfo();
        // Every case starts logged out. Logged-out cases set only the avatar ID.
        user->logout();
        if (c.loggedIn)
            logIn(c.avatarID, c.avatarPath, c.signature);
        else
            user->setAvatarID(c.avatarID);
        QByteArray savedData;
        QBuffer buffer(&savedData);
        buffer.open(QIODevice::WriteOnly);
        saved.save(&buffer, "PNG");
        // The green image is saved before every case, yet only the logged-out photo case is
        // expected to show it.
        user->saveAvatarImage(savedData);

        QZVMeViewController *me = showMePage();
        EXPECT_EQ(me->userNameLabel()->text(), c.nameLine);
        EXPECT_EQ(me->userNameLabel()->userInteractionEnabled(), !c.loggedIn);
        EXPECT_EQ(me->userDescriptionLabel()->text(), c.signatureLine);
        if (c.image) {
            EXPECT_TRUE(shows(me->avatarImageView(), c.image));
        }
        if (c.loadedColour.isValid()) {
            const QRgb wanted = c.loadedColour.rgb();
            // The photo arrives over real loopback, so this waits in real time, up to 5 s. It
            // compares only the centre pixel.
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    const QImage shown = me->avatarImageView()->image().bitmap();
                    return !shown.isNull() && shown.pixel(shown.width() / 2, shown.height() / 2) == wanted;
                },
                5000));
        }
        EXPECT_EQ(me->avatarImageView()->cornerRadius(), 27.5);
        EXPECT_EQ(me->avatarImageView()->borderWidth(), 2);
        window->setRootViewController(nullptr);
        settle();
    }
}

TEST_F(MePageLayoutTest, FooterCountsCalendarDaysAndHighlightsTheDigits)
{
    struct Case {
        const char *zone;
        QList<QDate> recordDays; // today is the start time's day
        QDate today;
        quint64 days;
    };
    // The count runs from the earliest stored day to today, both included, and is 1 when nothing
    // is stored. For example, an earliest day 19 days back gives 20. In Berlin, a month before the
    // start day plus that day gives 32.
    const QList<Case> cases{
        {"Asia/Shanghai", {}, QDate(2016, 5, 10), 1},
        {"Asia/Shanghai", {QDate(2016, 5, 10)}, QDate(2016, 5, 10), 1},
        {"Asia/Shanghai", {QDate(2016, 5, 1), QDate(2016, 4, 21), QDate(2016, 5, 9)}, QDate(2016, 5, 10), 20},
        // Across the spring change to summer time the day is 23 hours long.
        {"Europe/Berlin", {QDate(2016, 3, 26)}, QDate(2016, 3, 28), 3},
        {"Europe/Berlin", {QDate(2016, 3, 1)}, QDate(2016, 4, 1), 32},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.zone << " " << c.recordDays.size() << " days stored, count " << c.days);
        setTimeZone(c.zone);
        // The clock is set to local noon, well inside the day being tested.
        Scheduler::instance().useVirtualTime(localTime(c.today.year(), c.today.month(), c.today.day(), 12));
        // Records from earlier cases are deleted so they cannot move the earliest day.
        CoreDataManager::defaultManager()->deleteAllObjectsWithEntityName(QStringLiteral("RecordedInfoEntity"));
        for (const QDate &day : c.recordDays)
            storeRecordOn(LocalCalendar::midnight(day.year(), day.month(), day.day()));
        QZVMeViewController *me = showMePage();
        EXPECT_EQ(me->daysInKovraNumber(), c.days);
        const ui::AttributedString footer = me->daysInKOVRAlabel()->attributedText();
        const QString digits = QString::number(c.days);
        // One day in the singular.
        EXPECT_EQ(footer.string(), QStringLiteral("With us for %1 %2").arg(digits, c.days == 1 ? "day" : "days"));
        window->setRootViewController(nullptr);
        settle();
    }
}

TEST_F(MePageLayoutTest, FooterNeverShowsLessThanOneAndColoursOnlyTheFirstDigits)
{
    const QFont defaultFont = ui::Font::systemFont(12);
    for (quint64 count : {quint64(0), quint64(1), quint64(11), quint64(365)}) {
        SCOPED_TRACE(count);
        // `getDaysInKovraNumber` is static, so the footer text is checked without a page. A count
        // of 0 is expected to read as 1.
        const ui::AttributedString footer = QZVMeViewController::getDaysInKovraNumber(count);
        const QString digits = QString::number(std::max<quint64>(count, 1));
        // `indexOf` finds the first place the digits occur. Only that run is expected to be
        // coloured and enlarged.
        const int at = int(footer.string().indexOf(digits));
        ASSERT_GE(at, 0);
        const auto ranges = footer.formatRanges(defaultFont, Qt::black);
        for (int i = 0; i < footer.length(); ++i) {
            const bool digit = i >= at && i < at + digits.size();
            QColor colour;
            // When several ranges cover a character, the last one in the list decides its colour
            // here.
            for (const QTextLayout::FormatRange &range : ranges)
                if (i >= range.start && i < range.start + range.length)
                    colour = range.format.foreground().color();
            EXPECT_EQ(colour, Hex::colorWithHex(digit ? 0xF47427 : 0x535457)) << "character " << i;
            // The digits are expected at 16 points and every other character at the default 12.
            EXPECT_EQ(ui::Font::pointSize(footer.fontAt(i, defaultFont)), digit ? 16 : 12) << "character " << i;
        }
    }
}

} // namespace
