/*
 * Tests the round avatar view, the tappable avatar tile and the rules that pick what an avatar
 * shows in each screen. BOAvatarView checks cover the default picture and its ring colour,
 * built-in pictures chosen by id, the shadow, rendered pixels, and loading from a file address
 * through the image cache. The AvatarRules tables feed an id, an address, a logged-in flag and,
 * for the person centre, a photo in hand to each rule. Each resulting choice is then compared with
 * the expected source and with the name or address that source needs. The last test hands choices
 * to AvatarRules::show to see each source reach an image view.
 */
#include "ui/UiTestSupport.h"

#include "platform/Environment.h"
#include "platform/ui/ImageView.h"
#include "shell/views/AvatarRules.h"
#include "shell/views/BOAvatarView.h"
#include "shell/views/QZVAvatarBlock.h"
#include "store/profile/QZVAvatarInfo.h"
#include "store/profile/QZVUserInfo.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

using AvatarRules::AvatarChoice;
using Source = AvatarChoice::Source;

// Both ring colours come from the view's own constants, so these tests follow any change to them.
const QColor white = QColor::fromRgba(BOAvatarView::ringColor);
const QColor pink = QColor::fromRgba(BOAvatarView::defaultRingColor);

ui::Image named(const char *name)
{
    return ui::Image::named(QString::fromLatin1(name));
}

// Builds a solid-colour picture, 8 × 8 unless a size is given.
ui::Image solidAvatar(const QColor &color, const QSize &size = QSize(8, 8))
{
    QImage pixels(size, QImage::Format_ARGB32);
    pixels.fill(color);
    return ui::Image(pixels);
}

// The shadow on the view's own layer: grey, 2 points down, opaque, blur 1.
void expectGreyShadow(const BOAvatarView &view)
{
    EXPECT_TRUE(view.shadowEnable());
    EXPECT_EQ(view.shadowColor(), QColor::fromRgbF(0.5, 0.5, 0.5));
    EXPECT_EQ(view.shadowOffset(), QPointF(0, 2));
    EXPECT_EQ(view.shadowOpacity(), 1.0);
    EXPECT_EQ(view.shadowRadius(), 1.0);
}

// Gives each avatar test a temporary directory for picture files, removed along with the fixture.
class AvatarViewTest : public UiTestWorld
{
protected:
    // A picture file for the image cache to load, as a file address.
    QString pictureAddress(const QColor &color)
    {
        // Every call writes the same file name, so a later call replaces the earlier picture.
        const QString path = files.filePath(QStringLiteral("avatar.png"));
        solidAvatar(color, QSize(20, 20)).bitmap().save(path);
        return QUrl::fromLocalFile(path).toString();
    }

    QTemporaryDir files;
};

TEST_F(AvatarViewTest, NewViewShowsTheDefaultPictureWithAWhiteRingAndAGreyShadow)
{
    // A radius of 32 gives a 64-point square; the inner image view's corner radius of 32 and its
    // clipping make the picture round.
    BOAvatarView view(32);
    EXPECT_EQ(view.frame(), QRectF(0, 0, 64, 64));
    EXPECT_EQ(view.avatarIcon()->frame(), QRectF(0, 0, 64, 64));
    EXPECT_TRUE(view.image().isSameImage(named("me_avatar_default")));
    EXPECT_FALSE(view.image().isNull());
    EXPECT_EQ(view.avatarIcon()->borderColor(), white);
    EXPECT_EQ(view.borderWidth(), 1.0);
    EXPECT_EQ(view.avatarIcon()->cornerRadius(), 32.0);
    EXPECT_TRUE(view.avatarIcon()->clipsToBounds());
    EXPECT_FALSE(view.clipsToBounds()) << "the shadow shows around the picture";
    EXPECT_FALSE(view.backgroundColor().isValid());
    expectGreyShadow(view);
}

// The ring is pink whenever the default picture stands in for a missing one and white for a real
// picture, and it changes back each time.
TEST_F(AvatarViewTest, RingIsPinkForNoPictureAndWhiteForAPicture)
{
    BOAvatarView view(20);
    const ui::Image photo = solidAvatar(Qt::blue);
    view.setImage(photo);
    EXPECT_TRUE(view.image().isSameImage(photo));
    EXPECT_EQ(view.avatarIcon()->borderColor(), white);

    view.setImage(ui::Image());
    EXPECT_TRUE(view.image().isSameImage(named("me_avatar_default")));
    EXPECT_EQ(view.avatarIcon()->borderColor(), pink);

    view.setImage(photo);
    EXPECT_EQ(view.avatarIcon()->borderColor(), white);

    // A resource that does not exist comes as a null picture: the same as none.
    view.setImage(ui::Image::named(QStringLiteral("me_avatar_nobody")));
    EXPECT_TRUE(view.image().isSameImage(named("me_avatar_default")));
    EXPECT_EQ(view.avatarIcon()->borderColor(), pink);
}

TEST_F(AvatarViewTest, AvatarIdsShowTheirBuiltInPictureAndLeaveTheRing)
{
    struct Case {
        QVariant id;
        const char *picture; // nullptr: nothing shows
    };
    const Case cases[] = {
        {QVariant(), "me_avatar_default"},
        {QVariant(6), "me_avatar_default"},
        {QVariant(105), "me_avatar_loser_5"},
        {QVariant(QStringLiteral("314")), "me_avatar_pet_14"},
        {QVariant(0), "me_avatar_normal_0"},
        {QVariant(210), "me_avatar_star_10"},
        {QVariant(1000), nullptr},
        {QVariant(10000), nullptr},
        {QVariant(15), nullptr},
    };
    for (const Case &c : cases) {
        BOAvatarView view(32);
        // The pink ring comes from setImage; setting an id must leave it as it is.
        view.setImage(ui::Image()); // pink ring, which the id must not change
        view.setAvatarImageWithAvatarID(c.id);
        if (c.picture) {
            EXPECT_TRUE(view.image().isSameImage(named(c.picture))) << c.id.toString().toStdString();
            EXPECT_FALSE(view.image().isNull());
        } else {
            EXPECT_TRUE(view.image().isNull()) << c.id.toString().toStdString();
        }
        EXPECT_EQ(view.avatarIcon()->borderColor(), pink) << c.id.toString().toStdString();
    }
}

TEST_F(AvatarViewTest, EveryBuiltInAvatarHasItsPicture)
{
    // The built-in catalogue has 41 entries, and each name must load as a 100 × 100 picture.
    const QMap<QString, QString> catalogue = QZVAvatarInfo::allLocalAvatarInfosDic();
    EXPECT_EQ(catalogue.size(), 41);
    for (const QString &name : catalogue) {
        const ui::Image picture = ui::Image::named(name);
        EXPECT_FALSE(picture.isNull()) << name.toStdString();
        EXPECT_EQ(picture.size(), QSizeF(100, 100)) << name.toStdString();
    }
    // The logged-out picture must exist and differ from the default one.
    EXPECT_FALSE(named("me_avatar_unLogIn").isNull());
    EXPECT_FALSE(named("me_avatar_unLogIn").isSameImage(named("me_avatar_default")));
}

TEST_F(AvatarViewTest, ShadowOffAndOnAgainKeepsItsSettings)
{
    BOAvatarView view(32);
    // Turning the shadow off makes its colour fully transparent; turning it on again brings back
    // the same grey settings.
    view.setShadowEnable(false);
    EXPECT_FALSE(view.shadowEnable());
    EXPECT_EQ(view.shadowColor().alpha(), 0);
    view.setShadowEnable(true);
    expectGreyShadow(view);
}

TEST_F(AvatarViewTest, RenderedViewIsRoundWithItsRingAndShadowBelow)
{
    auto *sheet = new ui::View(QRectF(0, 0, 100, 100));
    sheet->setBackgroundColor(Qt::white);
    window->addSubview(sheet);
    auto *avatar = new BOAvatarView(32);
    avatar->setFrame(QRectF(10, 10, 64, 64));
    // A real photo followed by a null image leaves the default picture with the pink ring.
    avatar->setImage(solidAvatar(Qt::blue, QSize(64, 64)));
    avatar->setImage(ui::Image()); // default picture, pink ring
    sheet->addSubview(avatar);
    settle();
    const QImage pixels = sheet->renderedImage(1.0);
    // The avatar fills 10…74 with its centre at 42, 42; (12, 12) is about 42.4 from the centre,
    // beyond the 32 radius.
    EXPECT_EQ(pixels.pixelColor(12, 12), QColor(Qt::white)) << "the corner is outside the circle";
    // (42, 10) is the top of the circle, where the ring is drawn.
    const QColor ring = pixels.pixelColor(42, 10);
    EXPECT_GT(ring.red(), 200);
    EXPECT_LT(ring.green(), 200) << "pink ring at the top";
    // (42, 75) lies just below the picture, where the shadow shifted 2 points down shows.
    const QColor shadow = pixels.pixelColor(42, 75);
    EXPECT_LT(shadow.red(), 250) << "grey below the picture";

    avatar->setShadowEnable(false);
    avatar->setBorderWidth(0);
    EXPECT_EQ(avatar->borderWidth(), 0.0);
    settle();
    const QImage plain = sheet->renderedImage(1.0);
    EXPECT_EQ(plain.pixelColor(42, 75), QColor(Qt::white)) << "no shadow";
    EXPECT_NE(plain.pixelColor(42, 10), ring) << "no ring";
}

TEST_F(AvatarViewTest, AddressLoadsThroughTheCacheOverTheDefaultPictureAndKeepsTheRing)
{
    BOAvatarView view(32);
    view.setImage(ui::Image()); // pink
    // While the file loads, the default picture shows; the test waits up to 5 s for the 20 × 20
    // file picture.
    view.setImageWithURLString(pictureAddress(Qt::green));
    EXPECT_TRUE(view.image().isSameImage(named("me_avatar_default"))) << "while it loads";
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.image().size() == QSizeF(20, 20); }, 5000));
    EXPECT_EQ(view.image().bitmap().pixelColor(5, 5), QColor(Qt::green));
    // A loaded picture keeps the ring colour it had before, here pink.
    EXPECT_EQ(view.avatarIcon()->borderColor(), pink);

    BOAvatarView failing(32);
    failing.setImageWithURLString(QUrl::fromLocalFile(files.filePath(QStringLiteral("missing.png"))).toString());
    // Waits and steps the clock so that the failed load has been handled before checking.
    QTest::qWait(100);
    advance(0);
    EXPECT_TRUE(failing.image().isSameImage(named("me_avatar_default")));
    // The failing view never had setImage called, so its ring stays white.
    EXPECT_EQ(failing.avatarIcon()->borderColor(), white);
}

TEST_F(AvatarViewTest, TileShowsItsAvatarAndKeepsThePictureForAnAvatarWithout)
{
    // A radius of 28 gives a 56-point tile, with a round, unbordered image view that starts empty.
    QZVAvatarBlock tile(28);
    EXPECT_EQ(tile.frame(), QRectF(0, 0, 56, 56));
    EXPECT_EQ(tile.avatarView()->cornerRadius(), 28.0);
    EXPECT_TRUE(tile.avatarView()->clipsToBounds());
    EXPECT_EQ(tile.avatarView()->borderWidth(), 0.0);
    EXPECT_TRUE(tile.avatarView()->image().isNull());

    // An avatar info with no picture name leaves the image as it was, while the info itself is
    // still stored.
    tile.setAvatarInfo(QZVAvatarInfo(QStringLiteral("1000"), QString()));
    EXPECT_TRUE(tile.avatarView()->image().isNull()) << "none before, none after";
    EXPECT_EQ(tile.avatarInfo().avatarIDString(), QStringLiteral("1000"));

    tile.setAvatarInfo(QZVAvatarInfo(QStringLiteral("302"), QStringLiteral("me_avatar_pet_2")));
    EXPECT_TRUE(tile.avatarView()->image().isSameImage(named("me_avatar_pet_2")));
    const ui::Image photo = solidAvatar(Qt::red);
    // A photo set directly survives a later avatar info that has no picture name.
    tile.setImage(photo);
    tile.setAvatarInfo(QZVAvatarInfo(QStringLiteral("10000"), QString()));
    EXPECT_TRUE(tile.avatarView()->image().isSameImage(photo));
    EXPECT_EQ(tile.avatarInfo().avatarIDString(), QStringLiteral("10000"));
}

TEST_F(AvatarViewTest, TileSendsTouchUpInside)
{
    auto *tile = new QZVAvatarBlock(28);
    tile->setFrame(QRectF(40, 100, 56, 56));
    window->addSubview(tile);
    settle();
    QZVAvatarBlock *sender = nullptr;
    // Records the tile when it reports a touch that ends inside it.
    tile->addTarget(ui::TouchUpInside, [&sender, tile] { sender = tile; });
    tapView(tile);
    EXPECT_EQ(sender, tile);
}

// One row of a rule's table: the profile's state and what the screen must show.
struct RuleCase {
    // Names the case, for the failure trace.
    const char *state;
    QVariant id;
    QString path;
    bool loggedIn;
    Source source;
    // The expected picture name for Source::Picture, or the expected address for Source::Address;
    // unused for other sources.
    QString imageOrAddress;
    // The expected placeholder picture name, checked only for Source::Address.
    QString placeholder;
};

// Compares the source and then only the fields that source uses; SavedPhoto and PhotoInHand
// compare the source alone.
void expectChoice(const AvatarChoice &choice, const RuleCase &c)
{
    SCOPED_TRACE(c.state);
    EXPECT_EQ(int(choice.source), int(c.source));
    if (c.source == Source::Picture) {
        EXPECT_EQ(choice.imageName, c.imageOrAddress);
    }
    if (c.source == Source::Address) {
        EXPECT_EQ(choice.address, c.imageOrAddress);
        EXPECT_EQ(choice.placeholderName, c.placeholder);
    }
}

// The rule tables compare this address only as text.
const QString address = QStringLiteral("http://127.0.0.1:1/photo.jpg");
const QString defaultName = QStringLiteral("me_avatar_default");
const QString loggedOutName = QStringLiteral("me_avatar_unLogIn");

// Share cards take no logged-in flag: a built-in id picks its picture, an own photo or no id picks
// the address with the default placeholder, and id 1000 picks the address even when it is empty.
TEST(AvatarRules, ShareCards)
{
    const RuleCase cases[] = {
        {"built-in id", 203, address, true, Source::Picture, QStringLiteral("me_avatar_star_3"), {}},
        {"default id", 6, address, true, Source::Picture, defaultName, {}},
        {"own photo", 10000, address, true, Source::Address, address, defaultName},
        {"social picture", 1000, QString(), false, Source::Address, QString(), defaultName},
        {"no id", QVariant(), address, false, Source::Address, address, defaultName},
    };
    for (const RuleCase &c : cases)
        expectChoice(AvatarRules::shareCardAvatar(c.id, c.path), c);
}

// The profile header turns to the saved photo for a logged-out own photo whatever the address,
// uses the address with the logged-out placeholder when logged in, and falls back to the default
// picture when no address is there.
TEST(AvatarRules, ProfileHeaderAndDataCentre)
{
    const RuleCase cases[] = {
        {"built-in id", 101, address, true, Source::Picture, QStringLiteral("me_avatar_loser_1"), {}},
        {"built-in id as text", QStringLiteral("5"), QString(), false, Source::Picture, QStringLiteral("me_avatar_normal_5"), {}},
        {"logged out, own photo", 10000, address, false, Source::SavedPhoto, {}, {}},
        {"logged out, own photo as text", QStringLiteral("10000"), QString(), false, Source::SavedPhoto, {}, {}},
        {"logged in, own photo", 10000, address, true, Source::Address, address, loggedOutName},
        {"logged in, own photo not uploaded", 10000, QString(), true, Source::Picture, defaultName, {}},
        {"social picture, no address", 1000, QString(), true, Source::Picture, defaultName, {}},
        {"social picture with address", 1000, address, true, Source::Address, address, loggedOutName},
        {"no id", QVariant(), QString(), false, Source::Picture, defaultName, {}},
    };
    for (const RuleCase &c : cases)
        expectChoice(AvatarRules::profileAvatar(c.id, c.path, c.loggedIn), c);
}

// Ranking rows take no logged-in flag; an unknown id with no address falls back to the default
// picture.
TEST(AvatarRules, RankingRows)
{
    const RuleCase cases[] = {
        {"built-in id", 300, address, true, Source::Picture, QStringLiteral("me_avatar_pet_0"), {}},
        {"own photo", 10000, address, true, Source::Address, address, loggedOutName},
        {"social picture", 1000, address, true, Source::Address, address, loggedOutName},
        {"unknown id, no address", 15, QString(), true, Source::Picture, defaultName, {}},
    };
    for (const RuleCase &c : cases)
        expectChoice(AvatarRules::rankingAvatar(c.id, c.path), c);
}

TEST(AvatarRules, PersonCentre)
{
    // The social address is a separate argument; id 1000 shows it rather than the profile path.
    const QString social = QStringLiteral("http://127.0.0.1:1/qq.png");
    const ui::Image inHand = solidAvatar(Qt::red);
    struct Case {
        RuleCase rule;
        bool photoInHand;
    };
    // A built-in id wins over a photo in hand; for an own photo while logged in, the photo in hand
    // wins over the address, but a social picture ignores it.
    const Case cases[] = {
        {{"built-in id, photo in hand", 208, address, true, Source::Picture, QStringLiteral("me_avatar_star_8"), {}}, true},
        {{"own photo in hand", 10000, address, true, Source::PhotoInHand, {}, {}}, true},
        {{"logged out, own photo", 10000, address, false, Source::SavedPhoto, {}, {}}, false},
        {{"logged in, own photo", 10000, address, true, Source::Address, address, loggedOutName}, false},
        {{"social picture", 1000, address, true, Source::Address, social, loggedOutName}, false},
        {{"social picture, photo in hand", 1000, address, true, Source::Address, social, loggedOutName}, true},
        {{"unknown id", 15, address, true, Source::Picture, defaultName, {}}, true},
        {{"no id", QVariant(), address, false, Source::Picture, defaultName, {}}, false},
    };
    for (const Case &c : cases) {
        const AvatarChoice choice = AvatarRules::personCentreAvatar(c.rule.id, c.rule.path, social, c.rule.loggedIn,
                                                                    c.photoInHand ? inHand : ui::Image());
        expectChoice(choice, c.rule);
        // For a photo in hand, the choice must carry that same image.
        if (choice.source == Source::PhotoInHand) {
            EXPECT_TRUE(choice.photo.isSameImage(inHand));
        }
    }
}

TEST_F(AvatarViewTest, ChoicesShowInAnImageView)
{
    // Hands each kind of choice to an image view: a named picture, a photo in hand, the saved
    // photo and an address.
    ui::ImageView view(QRectF(0, 0, 40, 40));
    AvatarRules::show(AvatarRules::rankingAvatar(102, QString()), &view);
    EXPECT_TRUE(view.image().isSameImage(named("me_avatar_loser_2")));

    const ui::Image inHand = solidAvatar(Qt::red);
    AvatarRules::show(AvatarRules::personCentreAvatar(10000, QString(), QString(), true, inHand), &view);
    EXPECT_TRUE(view.image().isSameImage(inHand));

    // The saved-photo choice reads the user's stored avatar file, so its directory must exist
    // before the picture is saved.
    ASSERT_TRUE(QDir().mkpath(Environment::photoFileDirectory()));
    QZVUserInfo::sharedUserInfo()->saveAvatarImage(solidAvatar(Qt::yellow, QSize(30, 30)).pngData());
    // Logged out with own-photo id 10000 chooses the saved photo, so the 30 × 30 yellow picture
    // shows.
    AvatarRules::show(AvatarRules::profileAvatar(10000, address, false), &view);
    EXPECT_EQ(view.image().size(), QSizeF(30, 30));
    EXPECT_EQ(view.image().bitmap().pixelColor(3, 3), QColor(Qt::yellow));

    AvatarRules::show(AvatarRules::rankingAvatar(10000, pictureAddress(Qt::green)), &view);
    // An address choice first shows its placeholder, then the loaded 20 × 20 picture.
    EXPECT_TRUE(view.image().isSameImage(named("me_avatar_unLogIn"))) << "while it loads";
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.image().size() == QSizeF(20, 20); }, 5000));
}

} // namespace
