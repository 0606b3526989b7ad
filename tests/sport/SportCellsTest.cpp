/*
 * Checks the two profile cells. The favourite-sport cell shows up to four favourite types in four
 * image views, filled from the right. The sport-target cell's four buttons take their titles and
 * pictures by language. Favourite cases set the shared user info's favourites before building a
 * cell, so a cell built afterwards and a cell refilled through fillSportIcons must show or hide
 * the same views. Images are compared by bitmap against ui::Image::named, inside the English
 * navigation world that SportPagesWorld sets up.
 */
#include "SportPagesWorld.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "sport/target/QZVFavouriteSportCell.h"
#include "sport/target/QZVSportTagetCell.h"
#include "store/profile/QZVUserInfo.h"
#include "store/sport/QZVSportTypeInfo.h"

namespace {

// The icon name a sport type shows with.
QString iconOf(qint64 type)
{
    // Asks the catalogue for the type's icon name, so expectations follow whatever name each type
    // maps to instead of naming icons directly.
    return QZVSportTypeInfo::sportTypeInfoWithSportType(type)->sportIconName();
}

// True only when the view is visible and holds the named image's bitmap; the bitmap comparison
// means two names that draw the same picture would also pass.
bool showsImage(ui::ImageView *view, const QString &name)
{
    return !view->hidden() && view->image().bitmap() == ui::Image::named(name).bitmap();
}

} // namespace

class SportCellsTest : public SportPagesWorld
{
};

TEST_F(SportCellsTest, FavouriteIconsFillFromTheRight)
{
    struct Case {
        const char *name;
        QVariant favourites;
        QList<qint64> shown; // types for first .. fourth image view; -1 hidden
    };
    // Read each row from the right: for "1,3,4,5" the fourth view shows 1 and the first shows 5. A
    // part that is not a number reads as type 0. A type the catalogue lacks, or one too large for
    // 64 bits, leaves its view hidden but still uses up its place: "999,3" hides the fourth view
    // and shows 3 in the third.
    const QList<Case> cases = {
        {"two", QStringLiteral("1,22"), {-1, -1, 22, 1}},
        {"four", QStringLiteral("1,3,4,5"), {5, 4, 3, 1}},
        {"five: only the first four", QStringLiteral("1,3,4,5,6"), {5, 4, 3, 1}},
        {"a part that is not a number: the type-0 icon", QStringLiteral("x,3"), {-1, -1, 3, 0}},
        {"an unknown type is hidden", QStringLiteral("999,3"), {-1, -1, 3, -1}},
        {"a number too large for 64 bits is hidden", QStringLiteral("99999999999999999999,3"), {-1, -1, 3, -1}},
        {"an empty text hides all", QStringLiteral(""), {-1, -1, -1, -1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Built with the profile's favourites, and refilled by its owner: the same picture.
        QZVUserInfo::sharedUserInfo()->setFavouriteSports(c.favourites);
        QZVFavouriteSportCell built;
        QZVFavouriteSportCell refilled;
        // Filling "2,2,2,2" first makes all four views visible, so the hidden views expected
        // afterwards show that a refill hides views it no longer uses instead of leaving old
        // icons.
        refilled.fillSportIcons(QStringLiteral("2,2,2,2"));
        refilled.fillSportIcons(c.favourites);
        for (QZVFavouriteSportCell *cell : {&built, &refilled}) {
            const QList<ui::ImageView *> views{cell->firstSportIMG(), cell->secondSportIMG(), cell->thridSportIMG(),
                                               cell->fourthSportIMG()};
            for (int index = 0; index < 4; ++index) {
                SCOPED_TRACE(index);
                // A negative entry only requires the view to be hidden; what image it still holds
                // is not checked.
                if (c.shown.at(index) < 0)
                    EXPECT_TRUE(views.at(index)->hidden());
                else
                    EXPECT_TRUE(showsImage(views.at(index), iconOf(c.shown.at(index))));
            }
        }
    }
}

TEST_F(SportCellsTest, FavouriteCellWithoutFavouritesKeepsItsIconsAndShowsItsNameOverAHalfPointLine)
{
    QZVUserInfo::sharedUserInfo()->setFavouriteSports(QVariant());
    QZVFavouriteSportCell cell;
    // The frame is set before layoutIfNeeded so the icon frames below are laid out against a
    // 320-point width; the fourth icon's right edge at 305 sits 15 points in from that width.
    cell.setFrame(QRectF(0, 0, 320, QZVFavouriteSportCell::cellHeight));
    cell.layoutIfNeeded();
    EXPECT_EQ(cell.favoriteSportLabel()->text(), text("like_sports"));
    EXPECT_EQ(cell.selectionStyle(), ui::TableViewCellSelectionStyle::None);
    // The line is checked both as the cell reports it and as the line view's laid-out frame, so a
    // layout that rounds it to whole points fails.
    EXPECT_DOUBLE_EQ(cell.lineHeight(), 0.5);
    EXPECT_DOUBLE_EQ(cell.lineView()->frame().height(), 0.5);
    for (ui::ImageView *view : {cell.firstSportIMG(), cell.secondSportIMG(), cell.thridSportIMG(), cell.fourthSportIMG()})
        EXPECT_TRUE(view->hidden());

    cell.fillSportIcons(QStringLiteral("1"));
    // An empty QVariant leaves the icons as the previous fill set them, whereas an empty string in
    // the previous test hides all four.
    cell.fillSportIcons(QVariant());
    EXPECT_TRUE(showsImage(cell.fourthSportIMG(), iconOf(1))) << "no text leaves the icons as they are";
    // The fourth icon sits right of the third, which filling from the right relies on.
    EXPECT_GT(cell.fourthSportIMG()->frame().left(), cell.thridSportIMG()->frame().right());
    EXPECT_DOUBLE_EQ(cell.fourthSportIMG()->frame().right(), 305);
}

TEST_F(SportCellsTest, TargetButtonsTakeTheirPicturesThroughTheLanguagesTable)
{
    struct Case {
        const char *language;
        QString easy, easySelected, hard;
    };
    // "en" pictures end in _en and "zh-Hans" pictures in _cn; the selected easy picture adds H.
    const Case cases[] = {
        {"en", QStringLiteral("targetEasy_en"), QStringLiteral("targetEasy_enH"), QStringLiteral("targetHard_en")},
        {"zh-Hans", QStringLiteral("targetEasy_cn"), QStringLiteral("targetEasy_cnH"), QStringLiteral("targetHard_cn")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language);
        useLanguage(QString::fromLatin1(c.language));
        // The cell is built after the language switch, so its pictures are checked against the
        // language in force when it is constructed.
        QZVSportTagetCell cell;
        EXPECT_EQ(cell.sportTagetLabel()->text(), text("persional_info_sport_tagert"));
        EXPECT_EQ(cell.selectionStyle(), ui::TableViewCellSelectionStyle::None);
        EXPECT_EQ(cell.primaryButton()->image().bitmap(), ui::Image::named(c.easy).bitmap());
        EXPECT_EQ(cell.primaryButton()->image(ui::ControlStateSelected).bitmap(),
                  ui::Image::named(c.easySelected).bitmap());
        EXPECT_EQ(cell.highButton()->image().bitmap(), ui::Image::named(c.hard).bitmap());
        // Catches the normal and selected easy pictures resolving to the same bitmap, which the
        // two equality checks above would not.
        EXPECT_NE(cell.primaryButton()->image().bitmap(), cell.primaryButton()->image(ui::ControlStateSelected).bitmap());
        // The middle button's pictures are only required to exist, not to have particular names.
        EXPECT_FALSE(cell.middleButton()->image().isNull());
        EXPECT_FALSE(cell.middleButton()->image(ui::ControlStateSelected).isNull());
        EXPECT_EQ(cell.customButton()->image().bitmap(), ui::Image::named(QStringLiteral("custom_unselected")).bitmap());
        EXPECT_EQ(cell.customButton()->image(ui::ControlStateSelected).bitmap(),
                  ui::Image::named(QStringLiteral("custom_selected")).bitmap());
        const QList<std::pair<ui::Button *, const char *>> titles{{cell.primaryButton(), "persional_info_goals1"},
                                                                  {cell.middleButton(), "persional_info_goals2"},
                                                                  {cell.highButton(), "persional_info_goals3"},
                                                                  {cell.customButton(), "persional_info_goals4"}};
        // Each button carries the same localized title in its normal and selected states.
        for (const auto &[button, key] : titles) {
            EXPECT_EQ(button->title(), text(key));
            EXPECT_EQ(button->title(ui::ControlStateSelected), text(key));
        }
    }
}
