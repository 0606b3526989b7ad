// The person centre's working copy, its limits and its save: what the alerts say, what
// reaches the data server, the profile, the stored photo and the defaults.

#include "PersonCentreWorld.h"
#include "support/TestPictures.h"

#include "platform/Environment.h"
#include "platform/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PickerView.h"
#include "profile/person/QZVPersonCenterViewController.h"
#include "shell/notice/BONoticeBar.h"
#include "store/profile/QZVUserInfo.h"
#include "store/sport/QZVSportTypeInfo.h"

#include <QFile>
#include <QDir>
#include <QImage>
#include <QTest>

namespace {

using Screen = QZVPersonCenterViewController;

// Reads the profile dictionary kept in the user defaults under "userInfoDicKey". An absent key
// gives an empty map, so a check against a marker map fails when the key is missing or
// overwritten.
QVariantMap storedDictionary()
{
    return UserDefaults::standard().objectForKey(QStringLiteral("userInfoDicKey")).toMap();
}

// Returns the bytes of the file at the profile's avatar save path, or an empty array when it
// cannot be opened. A missing photo and an empty photo therefore compare alike.
QByteArray storedPhotoBytes()
{
    QFile file(QZVUserInfo::sharedUserInfo()->avatarSavePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A number read back from a decoded JSON body may arrive as a double, a 64-bit integer or a plain
// int, so each of these three type ids counts as a number. A string such as "72" does not.
bool isJsonNumber(const QVariant &value)
{
    const int type = value.metaType().id();
    return type == QMetaType::Double || type == QMetaType::LongLong || type == QMetaType::Int;
}

// A picker of the screen's kind, as the wheel cells hold, to turn by hand.
void pick(Screen *screen, qint64 pickerTag, qint64 row, qint64 component = 0)
{
    // The picker is never shown. Only its tag matters, because the screen tells the age, height
    // and weight wheels apart by tag. For example, pick(s, weightPickerTag, 4, 1) selects row 4 of
    // the tenths column, as a turned wheel would.
    ui::PickerView picker;
    picker.setTag(pickerTag);
    screen->pickerViewDidSelectRow(&picker, row, component);
}

class PersonCentreSaveTest : public PersonCentreWorld
{
protected:
    // True while the screen under test is the top of the navigation stack.
    bool screenIsOpen() const { return topScreen() == screen; }
    QString alertMessage() const
    {
        // With no alert up this gives an empty text, so a comparison with an expected message
        // fails instead of dereferencing null.
        ui::AlertView *alert = visibleAlert();
        return alert ? alert->message() : QString();
    }
    // The save's closing tick, and the pop 0.65 s after it.
    void expectClosedWith(const char *key)
    {
        EXPECT_EQ(completionText(), text(key));
        EXPECT_TRUE(screenIsOpen()) << "the screen stays while the tick shows";
        // 0.7 s passes the 0.65 s pop delay, and settle lets the pop finish before the stack is
        // looked at again.
        advance(0.7);
        settle();
        EXPECT_FALSE(screenIsOpen());
    }
};

TEST_F(PersonCentreSaveTest, TheWorkingCopyReadsTheProfile)
{
    // Each case overlays a few stored keys on the usual profile and lists what the freshly
    // imported copy must read from them.
    struct Case {
        const char *name;
        QVariantMap values;
        bool female;
        qint64 age;
        QList<qint64> favouriteTypes;
        // changedAtOnce tells whether the copy already differs from the stored profile before any
        // edit.
        bool changedAtOnce;
    };
    const Case cases[] = {
        {"male, numbers", {{"sex", 0}, {"birthYear", 1986}, {"favouriteSports", "1,9"}}, false, 30, {1, 9}, false},
        {"female as text", {{"sex", "1"}, {"birthYear", "1990"}, {"favouriteSports", "9"}}, true, 26, {9}, false},
        // Any sex but 0 reads as female, but only 1 is stored as female: the copy differs.
        {"sex 2", {{"sex", 2}, {"birthYear", 2016}, {"favouriteSports", "1"}}, true, 0, {1}, true},
        // An empty text is one favourite of type 0; unknown types are skipped, a word reads as 0.
        {"empty favourites", {{"favouriteSports", ""}}, false, 30, {0}, false},
        {"mixed favourites", {{"favouriteSports", "9,run,9999,1"}}, false, 30, {9, 0, 1}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Only the keys a case names are replaced, so height 170 and the nickname "Lin" hold in
        // every case.
        QVariantMap values = usualProfile();
        for (auto it = c.values.cbegin(); it != c.values.cend(); ++it)
            values.insert(it.key(), it.value());
        storeProfile(values);
        // A screen built off the navigation stack; importUserInfo alone fills its copy from the
        // stored profile.
        Screen copy;
        copy.importUserInfo();
        EXPECT_EQ(copy.isFemale(), c.female);
        // Age is 2016 minus the birth year: 1986 gives 30, "1990" as text gives 26 and 2016 gives
        // 0.
        EXPECT_EQ(copy.age(), c.age);
        EXPECT_EQ(copy.height(), 170);
        EXPECT_EQ(copy.nickName(), QStringLiteral("Lin"));
        QList<qint64> types;
        for (const auto &sport : copy.favouriteSports())
            types << sport->type();
        EXPECT_EQ(types, c.favouriteTypes);
        EXPECT_EQ(copy.userInfoChangedCheck(), c.changedAtOnce);
    }
}

TEST_F(PersonCentreSaveTest, EachEditAloneCountsAsAChange)
{
    storeProfile(usualProfile());
    // Each edit moves exactly one value away from the usual profile. Age row 0 is 1930 against
    // 1986, height row 0 is 55 cm against 170, and weight row 41 is 66 kg against 65. The target
    // 8000, the nickname "Lina" and the other values likewise differ from the stored ones.
    const struct {
        const char *name;
        std::function<void(Screen *)> edit;
    } cases[] = {
        {"sex", [](Screen *s) {
             ui::Button girl;
             s->girlButtonClick(&girl);
         }},
        {"age", [](Screen *s) { pick(s, Screen::agePickerTag, 0); }},
        {"height", [](Screen *s) { pick(s, Screen::heightPickerTag, 0); }},
        {"weight", [](Screen *s) { pick(s, Screen::weightPickerTag, 41); }},
        {"weight tenths", [](Screen *s) { pick(s, Screen::weightPickerTag, 4, 1); }},
        {"target", [](Screen *s) { s->sportTargetEditComplete(8000); }},
        {"nickname", [](Screen *s) { s->nicknameEditComplete(QStringLiteral("Lina")); }},
        {"signature", [](Screen *s) { s->signatureEditComplete(QStringLiteral("Run on")); }},
        {"favourites", [](Screen *s) { s->sportChooseViewControllerSportDidChoose({QZVSportTypeInfo::sportTypeInfoWithSportType(9)}); }},
        {"address", [](Screen *s) { s->consigneeInfoModified("A", "1", "a:b:c:d"); }},
        {"avatar", [](Screen *s) { s->avatarInfoModified(QVariant(101), ui::Image(), false); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh screen per case, checked unchanged first, so one edit's flag cannot carry into
        // the next case.
        Screen *opened = openPersonCentre();
        EXPECT_FALSE(opened->userInfoChangedCheck());
        c.edit(opened);
        EXPECT_TRUE(opened->userInfoChangedCheck());
        // Dropping the root controller tears the stack down. settle lets the deletions run before
        // the next case opens its own screen.
        window->setRootViewController(nullptr);
        settle();
    }
}

TEST_F(PersonCentreSaveTest, TheLimitsReportTheFirstFailingRuleOnly)
{
    // Fifteen characters, the longest nickname the save accepts.
    const QString fifteen(15, QLatin1Char('n'));
    // Taken together, the cases show the order of the checks. An empty or blank name wins over
    // everything, then the name's length, then the target range of 5000 to 59999, and last the
    // signature's 50 characters. Only the first failing rule is reported.
    const struct {
        const char *name;
        QString nickname;
        qint64 target;
        qint64 signatureLength;
        const char *message; // nullptr: saved
    } cases[] = {
        {"blanks only", QStringLiteral("   "), 10000, 0, "nickname_can't_nil"},
        {"empty name and low target", QString(), 100, 0, "nickname_can't_nil"},
        {"15 units", fifteen, 10000, 0, nullptr},
        {"15 units padded", QStringLiteral("  ") + fifteen + QStringLiteral(" \n"), 10000, 0, nullptr},
        {"16 units", fifteen + QLatin1Char('n'), 10000, 0, "number_of_characters_can't_beyond_7"},
        {"a surrogate pair counts two", QString(14, QLatin1Char('n')) + QString::fromUtf8("\xF0\x9F\x98\x80"), 10000, 0,
         "number_of_characters_can't_beyond_7"},
        {"target 4999", QStringLiteral("Lin"), 4999, 0, "least_step"},
        {"target 5000", QStringLiteral("Lin"), 5000, 0, nullptr},
        {"target 59999", QStringLiteral("Lin"), 59999, 0, nullptr},
        {"target 60000", QStringLiteral("Lin"), 60000, 0, "most_step"},
        {"signature 50", QStringLiteral("Lin"), 10000, 50, nullptr},
        {"signature 51", QStringLiteral("Lin"), 10000, 51, "number_of_characters_can't_beyond_50"},
        {"high target and long signature", QStringLiteral("Lin"), 60000, 51, "most_step"},
    };
    // Each case starts from the stored profile again, so a name saved by one case cannot leak into
    // the next.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        storeProfile(usualProfile());
        openPersonCentre();
        // The name is handed in untrimmed. The copy keeps it trimmed, and the length counts UTF-16
        // units after trimming. Fourteen letters plus one emoji make 16 units and fail; fifteen
        // letters inside blanks pass.
        screen->nicknameEditComplete(c.nickname);
        screen->sportTargetEditComplete(c.target);
        // A signature of exactly the case's length, made of one repeated letter.
        screen->signatureEditComplete(QString(int(c.signatureLength), QLatin1Char('s')));
        settle();
        tapSave();
        // A failing rule shows a one-button alert and leaves the stored name "Lin". Its button is
        // tapped to dismiss it before the teardown.
        if (c.message) {
            EXPECT_EQ(alertMessage(), text(c.message));
            EXPECT_EQ(visibleAlert()->buttonTitleAtIndex(0), text("know"));
            EXPECT_EQ(visibleAlert()->numberOfButtons(), 1);
            EXPECT_EQ(profile()->username().toString(), QStringLiteral("Lin")) << "nothing stored";
            visibleAlert()->clickButtonAtIndex(0);
        } else {
            EXPECT_EQ(visibleAlert(), nullptr);
            // A passing save stores the trimmed name and the target as given, with no alert.
            EXPECT_EQ(profile()->username().toString(), c.nickname.trimmed()) << "stored without the blanks";
            EXPECT_EQ(profile()->sportStepTarget().toLongLong(), c.target);
        }
        EXPECT_EQ(screen->nickName(), c.nickname.trimmed()) << "the trimmed name stays in the copy";
        // One second lets any completion tick and pop run out before the stack is dropped.
        advance(1);
        window->setRootViewController(nullptr);
        settle();
    }
}

TEST_F(PersonCentreSaveTest, SavingWithoutAChangeWritesAndSendsNothing)
{
    // An unchanged save behaves alike with and without a logged-in account.
    for (const bool loggedIn : {false, true}) {
        SCOPED_TRACE(loggedIn ? "logged in" : "logged out");
        QVariantMap values = usualProfile();
        values.insert("userID", loggedIn ? QStringLiteral("u1") : QString());
        storeProfile(values);
        // Cleared so that a save which marked the ranking for refresh would show it.
        profile()->setNeedRefreashRanking(false);
        // A marker map replaces the stored dictionary. If the save wrote the profile, the marker
        // would be gone.
        UserDefaults::standard().setObject(QVariantMap{{"marker", 1}}, QStringLiteral("userInfoDicKey"));
        openPersonCentre();
        tapSave();
        EXPECT_EQ(storedDictionary(), (QVariantMap{{"marker", 1}})) << "no write";
        EXPECT_FALSE(profile()->needRefreashRanking());
        expectClosedWith("save_complete");
        // Even logged in, an unchanged save sends no request.
        EXPECT_TRUE(uploads().isEmpty());
    }
}

TEST_F(PersonCentreSaveTest, LoggedOutTheProfileAndThePhotoAreStoredAtOnce)
{
    storeProfile(usualProfile());
    openPersonCentre();
    // Weight row 47 is 72 kg with tenths row 5, and age row 56 is birth year 1986. The stored
    // figures checked below follow from these rows.
    pick(screen, Screen::weightPickerTag, 47);
    pick(screen, Screen::weightPickerTag, 5, 1);
    pick(screen, Screen::agePickerTag, 56);
    const ui::Image photo(redBlueHalves(60, 60));
    // The own-photo id 10000 with a photo and the changed flag set.
    screen->avatarInfoModified(QVariant(10000), photo, true);
    // With no account logged in, the save stores the profile and the photo locally at once, and
    // nothing is uploaded.
    tapSave();
    EXPECT_EQ(profile()->weight().toLongLong(), 72);
    EXPECT_EQ(profile()->weightNew().toLongLong(), 5);
    EXPECT_EQ(profile()->birthYear().toLongLong(), 1986);
    EXPECT_EQ(profile()->avatarID().toLongLong(), 10000);
    EXPECT_EQ(storedDictionary().value("userWeightKey").toLongLong(), 72);
    // The photo file holds the PNG encoding of the chosen image.
    EXPECT_EQ(storedPhotoBytes(), photo.pngData());
    // A stored change marks the ranking for refresh.
    EXPECT_TRUE(profile()->needRefreashRanking());
    EXPECT_TRUE(uploads().isEmpty());
    expectClosedWith("save_complete");
}

TEST_F(PersonCentreSaveTest, LoggedOutAnOwnAvatarWithoutAPhotoKeepsTheStoredPhoto)
{
    storeProfile(usualProfile());
    // The photo directory may not exist yet, and saveAvatarImage writes into it.
    ASSERT_TRUE(QDir().mkpath(Environment::photoFileDirectory()));
    const QByteArray earlier = ui::Image(redBlueHalves(20, 20)).pngData();
    profile()->saveAvatarImage(earlier);
    openPersonCentre();
    // An own-photo id with no image still counts as an avatar change.
    screen->avatarInfoModified(QVariant(10000), ui::Image(), false);
    ASSERT_TRUE(screen->didAvatarInfoModify());
    tapSave();
    EXPECT_EQ(profile()->avatarID().toLongLong(), 10000);
    // A save without an image keeps the earlier photo file as it was.
    EXPECT_EQ(storedPhotoBytes(), earlier);
}

TEST_F(PersonCentreSaveTest, LoggedInTheBodyGoesToTheServerAndIsStoredOnceAccepted)
{
    QVariantMap values = usualProfile();
    values.insert("userID", QStringLiteral("u1"));
    // The social picture's address, which only the social-picture case is expected to send.
    values.insert("QQOrWeiboAvatarUrl", QStringLiteral("http://127.0.0.1:1/qq.png"));
    values.insert("consigneeName", QStringLiteral("Wang"));
    storeProfile(values);
    const ui::Image photo(redBlueHalves(40, 40));
    const struct {
        const char *name;
        qint64 avatarID;
        bool headImg;
        bool headImgUrl;
    } cases[] = {
        {"built-in avatar", 101, false, false},
        {"own photo", 10000, true, false},
        {"social picture", 1000, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Stored again per case, so each save starts from the unedited profile, not from the last
        // case's saved one.
        storeProfile(values);
        openPersonCentre();
        pick(screen, Screen::weightPickerTag, 47);
        pick(screen, Screen::weightPickerTag, 5, 1);
        screen->avatarInfoModified(QVariant(c.avatarID), photo, true);
        // Counting first proves that each save sends exactly one request.
        const int before = int(uploads().size());
        tapSave();
        // The completion text appears once the reply is handled. Waiting for it means the body has
        // been recorded and the accepted profile stored.
        ASSERT_TRUE(waitFor([&] { return !completionText().isEmpty(); }));
        ASSERT_EQ(uploads().size(), before + 1);
        const QVariantMap body = uploads().constLast();
        // Figures go as JSON numbers and the text fields as JSON strings, even when they hold
        // digits such as the favourites "1,9".
        for (const char *key : {"headimgId", "sex", "birthday", "height", "weight", "weightN", "step"})
            EXPECT_TRUE(isJsonNumber(body.value(key))) << key;
        for (const char *key : {"account", "name", "signature", "favoriteSport", "consigneeName"})
            EXPECT_EQ(body.value(key).metaType().id(), QMetaType::QString) << key;
        EXPECT_EQ(body.value("headimgId").toLongLong(), c.avatarID);
        EXPECT_EQ(body.value("account").toString(), QStringLiteral("u1"));
        EXPECT_EQ(body.value("birthday").toLongLong(), 1986);
        EXPECT_EQ(body.value("weight").toLongLong(), 72);
        EXPECT_EQ(body.value("weightN").toLongLong(), 5);
        EXPECT_EQ(body.value("favoriteSport").toString(), QStringLiteral("1,9"));
        EXPECT_EQ(body.value("consigneeName").toString(), QStringLiteral("Wang"));
        // Only the own-photo id sends the photo, as base64 of its PNG on one line.
        EXPECT_EQ(body.contains("headImg"), c.headImg);
        if (c.headImg) {
            const QString base64 = body.value("headImg").toString();
            EXPECT_FALSE(base64.contains(QLatin1Char('\n')));
            EXPECT_EQ(QByteArray::fromBase64(base64.toLatin1()), photo.pngData());
        }
        // Only the social picture id sends the stored social address.
        EXPECT_EQ(body.contains("headImgUrl"), c.headImgUrl);
        if (c.headImgUrl) {
            EXPECT_EQ(body.value("headImgUrl").toString(), QStringLiteral("http://127.0.0.1:1/qq.png"));
        }

        // These values are stored only after the server accepted the body.
        EXPECT_EQ(profile()->weight().toLongLong(), 72);
        EXPECT_EQ(profile()->avatarID().toLongLong(), c.avatarID);
        if (c.avatarID == 1000) {
            EXPECT_EQ(profile()->avatarPath().toString(), QStringLiteral("http://127.0.0.1:1/qq.png"));
        }
        // For an own photo the stored address points at the data server, and customAvatarUrl is
        // set to the same address.
        if (c.avatarID == 10000) {
            EXPECT_TRUE(profile()->avatarPath().toString().startsWith(dataServer.baseUrl()));
            EXPECT_EQ(profile()->customAvatarUrl(), profile()->avatarPath());
        }
        expectClosedWith("save_complete");
    }
}

TEST_F(PersonCentreSaveTest, ARefusedOrUnreadableReplyStoresNothingAndKeepsTheEdits)
{
    QVariantMap values = usualProfile();
    values.insert("userID", QStringLiteral("u1"));
    storeProfile(values);
    // Each case scripts one failing reply. A result of 1, no result, a non-numeric result and an
    // unreadable body all end in the save_fail completion. A dropped connection shows the
    // network_error notice instead.
    const struct {
        const char *name;
        std::function<void(DataServerPeer &)> script;
        const char *completion; // nullptr: no tick or cross, a notice instead
        const char *notice;
    } cases[] = {
        {"result 1", [](DataServerPeer &peer) { peer.setReplyBody(101001, {{"result", 1}}); }, "save_fail", nullptr},
        {"no result", [](DataServerPeer &peer) { peer.setReplyBody(101001, {{"errorCode", 0}}); }, "save_fail", nullptr},
        {"result as a word", [](DataServerPeer &peer) { peer.setReplyBody(101001, {{"result", "zero"}}); }, "save_fail",
         nullptr},
        {"unreadable reply",
         [](DataServerPeer &peer) { peer.setScriptedReply(LoopbackHttpServer::Reply::answer(200, "text/plain", "%%%")); },
         "save_fail", nullptr},
        {"connection dropped", [](DataServerPeer &peer) { peer.setScriptedReply(LoopbackHttpServer::Reply::hangup()); },
         nullptr, "network_error"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        storeProfile(values);
        c.script(dataServer);
        // Cleared so that the wait below can only see this save's notice.
        BONoticeBar::defaultBar()->setNoticeText(QString());
        openPersonCentre();
        // Height row 0, 55 cm, is the one edit.
        pick(screen, Screen::heightPickerTag, 0);
        tapSave();
        if (c.completion) {
            ASSERT_TRUE(waitFor([&] { return !completionText().isEmpty(); }));
            EXPECT_EQ(completionText(), text(c.completion));
        } else {
            ASSERT_TRUE(waitFor([&] { return !BONoticeBar::defaultBar()->noticeText().isEmpty(); }));
            EXPECT_EQ(BONoticeBar::defaultBar()->noticeText(), text(c.notice));
        }
        // One second passes any pop delay, so the checks below prove the screen stays after a
        // failure.
        advance(1);
        settle();
        EXPECT_TRUE(screenIsOpen());
        EXPECT_EQ(screen->height(), 55) << "the edit stays";
        EXPECT_EQ(profile()->height().toLongLong(), 170) << "nothing stored";
        // Both scripted replies are reset so the next case starts with the peer's usual reply.
        dataServer.clearReplyBody(101001);
        dataServer.setScriptedReply(std::nullopt);
        window->setRootViewController(nullptr);
        settle();
    }
}

TEST_F(PersonCentreSaveTest, AnAcceptedReplyWithoutAnAddressKeepsThePhotosAddress)
{
    QVariantMap values = usualProfile();
    values.insert("userID", QStringLiteral("u1"));
    values.insert("avatarID", 10000);
    values.insert("avatarPath", QStringLiteral("http://127.0.0.1:1/mine.png"));
    values.insert("customAvatarUrl", QStringLiteral("http://127.0.0.1:1/mine.png"));
    storeProfile(values);
    // The reply carries only result 0, with no address for the new photo.
    dataServer.setReplyBody(101001, {{"result", 0}});
    openPersonCentre();
    screen->avatarInfoModified(QVariant(10000), ui::Image(redBlueHalves(30, 30)), true);
    tapSave();
    ASSERT_TRUE(waitFor([&] { return !completionText().isEmpty(); }));
    EXPECT_EQ(completionText(), text("save_complete"));
    // Accepted without an address, both stored addresses keep their earlier value.
    EXPECT_EQ(profile()->avatarPath().toString(), QStringLiteral("http://127.0.0.1:1/mine.png"));
    EXPECT_EQ(profile()->customAvatarUrl().toString(), QStringLiteral("http://127.0.0.1:1/mine.png"));
}

TEST_F(PersonCentreSaveTest, OfflineTheSaveAsksAndItsOkLogsNobodyOut)
{
    QVariantMap values = usualProfile();
    values.insert("userID", QStringLiteral("u1"));
    storeProfile(values);
    setNetworkReachable(false);
    openPersonCentre();
    pick(screen, Screen::heightPickerTag, 0);
    // The same screen is saved twice, once per answer. Neither answer logs the account out, clears
    // the user id in the defaults or stores the edited height.
    for (const char *answer : {"cancel", "ok"}) {
        SCOPED_TRACE(answer);
        tapSave();
        EXPECT_EQ(alertMessage(), text("network_not_availabel"));
        answerAlert(answer);
        advance(1);
        settle();
        EXPECT_EQ(visibleAlert(), nullptr);
        EXPECT_TRUE(screenIsOpen());
        EXPECT_TRUE(profile()->isUserAccountEnable());
        EXPECT_EQ(profile()->userID().toString(), QStringLiteral("u1"));
        EXPECT_EQ(profile()->height().toLongLong(), 170);
        EXPECT_EQ(storedDictionary().value("userIDKey").toString(), QStringLiteral("u1"));
    }
    // Offline, neither answer sends anything.
    EXPECT_TRUE(uploads().isEmpty());
}

TEST_F(PersonCentreSaveTest, ALateReplyAfterTheScreenWentIsDropped)
{
    QVariantMap values = usualProfile();
    values.insert("userID", QStringLiteral("u1"));
    storeProfile(values);
    // An accepted reply built as the server would encipher it. It is split after eight bytes and
    // delayed between the pieces, so the screen can go before the reply completes.
    const QByteArray accepted = DataServerPeer::encipheredReply({{"ver", "1"}, {"mcd", 101001}},
                                                                QVariantMap{{"result", 0}}, DataServerPeer::Padding::ZeroBytes);
    dataServer.setScriptedReply(LoopbackHttpServer::Reply::inPieces(200, "application/octet-stream",
                                                                    {accepted.left(8), accepted.mid(8)}, 300));
    openPersonCentre();
    pick(screen, Screen::heightPickerTag, 0);
    tapSave();
    // The screen leaves the stack while the request is in flight. Sending the deferred deletes
    // destroys it now instead of on a later event loop turn.
    window->setRootViewController(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The request reached the server, so a reply is on its way.
    ASSERT_TRUE(waitFor([&] { return !uploads().isEmpty(); }));
    // Waits for the delayed reply to arrive. Since the screen is gone, the stored height must
    // still be 170.
    QTest::qWait(600);
    EXPECT_EQ(profile()->height().toLongLong(), 170);
}

} // namespace
