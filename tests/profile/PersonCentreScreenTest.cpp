// The person centre as the user sees and drives it: the list, the headers and their wheels,
// the sex and target buttons, the rows that open the editors and what they hand back, the
// avatar, the login button, a login on another screen and leaving.

#include "PersonCentreWorld.h"
#include "support/TestPictures.h"

#include "peers/LoopbackHttpServer.h"

#include "account/QZVLoginViewController.h"
#include "platform/AppFonts.h"
#include "platform/Localization.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PickerColumn.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/TableView.h"
#include "profile/avatar/QZVAvatarChooseController.h"
#include "profile/person/QZVConsigneeInfoController.h"
#include "profile/person/QZVNicknameEditController.h"
#include "profile/person/QZVPersonCenterViewController.h"
#include "profile/person/QZVSignatureEditController.h"
#include "profile/person/cells/QZVAccountCell.h"
#include "profile/person/cells/QZVAvatarCell.h"
#include "profile/person/cells/QZVAvatarCellNib.h"
#include "profile/person/cells/QZVSexCell.h"
#include "shell/base/BaseNavigationController.h"
#include "shell/screens/ScreenRegistry.h"
#include "shell/tabbar/ShellScreens.h"
#include "sport/choose/QZVSportChooseViewController.h"
#include "sport/target/QZVFavouriteSportCell.h"
#include "sport/target/QZVSportTagetCell.h"
#include "sport/target/QZVSportTargetEditController.h"
#include "store/profile/QZVUserInfo.h"
#include "store/sport/QZVSportTypeInfo.h"

#include <QFontMetricsF>
#include <QTest>

namespace {

using PersonCentreScreen = QZVPersonCenterViewController;

// Helpers that drive the screen through its real list, headers, cells and wheels.
class PersonCentreScreenTest : public PersonCentreWorld
{
protected:
    // Tapping a header opens the section's single row, whose cell holds the wheel. Gives null when
    // that row shows no cell.
    ui::PickerView *openPicker(qint64 section)
    {
        tapHeader(section);
        ui::TableViewCell *cell = cellAt(section, 0);
        return cell ? cell->findChild<ui::PickerView *>() : nullptr;
    }

    // Turns a wheel by hand to the row, slowly, so that it comes to rest there.
    void turnWheel(ui::PickerView *picker, qint64 component, qint64 row)
    {
        // The picker's columns are its PickerColumn children, in component order.
        const QList<ui::PickerColumn *> columns = picker->findChildren<ui::PickerColumn *>();
        ASSERT_GT(columns.size(), component);
        ui::PickerColumn *column = columns.at(component);
        // Dragging down moves a wheel toward row 0, so the finger travels (selected minus target)
        // row heights. From height row 115 to row 0 that is 115 rows downward.
        const double rows = double(column->selectedRow() - row);
        const QPointF from = centreOf(column);
        const QPointF to = from + QPointF(0, rows * column->rowHeight());
        press(from);
        // Ten moves of 0.05 s, then a 0.3 s hold before release, leave no speed to fling the wheel
        // past the row. The 2 s after release lets it stop.
        for (int step = 1; step <= 10; ++step) {
            advance(0.05);
            moveTo(from + (to - from) * (step / 10.0));
        }
        advance(0.3);
        release(to);
        advance(2.0);
        settle();
    }

    // MoreSection rows as these helpers read them: 0 signature, 1 favourites, 2 target, 3 address,
    // 4 account.
    QZVSportTagetCell *targetCell()
    {
        return qobject_cast<QZVSportTagetCell *>(cellAt(PersonCentreScreen::MoreSection, 2));
    }
    QZVFavouriteSportCell *favouriteCell()
    {
        return qobject_cast<QZVFavouriteSportCell *>(cellAt(PersonCentreScreen::MoreSection, 1));
    }
    ui::Button *accountButton()
    {
        // Null when row 4 is not an account cell or shows no cell.
        auto *cell = qobject_cast<QZVAccountCell *>(cellAt(PersonCentreScreen::MoreSection, 4));
        return cell ? cell->loginButton() : nullptr;
    }
    ui::ImageView *avatarView()
    {
        // The avatar is row 0 of BasicSection.
        auto *cell = qobject_cast<QZVAvatarCell *>(cellAt(PersonCentreScreen::BasicSection, 0));
        return cell ? cell->avatarImageView() : nullptr;
    }
    static QString iconOf(qint64 type) { return QZVSportTypeInfo::sportTypeInfoWithSportType(type)->sportIconName(); }
    // An image counts as shown only when its view is visible and its bitmap equals the named
    // image's.
    static bool shows(ui::ImageView *view, const QString &imageName)
    {
        return !view->isHidden() && view->image().bitmap() == ui::Image::named(imageName).bitmap();
    }
};

TEST_F(PersonCentreScreenTest, TheTargetEntriesOpenTheListAtTheTargetRow)
{
    storeProfile(usualProfile());
    // Each way into the screen, and the scroll offset it must open at: 250 when asked for the
    // target, 0 otherwise.
    const struct {
        const char *name;
        std::function<ui::ViewController *()> open;
        double offset;
    } entries[] = {
        {"avatar through the seam", [] { return ShellScreens::createPersonCentre(false); }, 0},
        {"target through the seam", [] { return ShellScreens::createPersonCentre(true); }, 250},
        {"by name", [] { return ScreenRegistry::sharedRegistry()->create("person-centre"); }, 0},
        {"by name at the target", [] { return ScreenRegistry::sharedRegistry()->create("person-centre", "target"); }, 250},
    };
    for (const auto &entry : entries) {
        SCOPED_TRACE(entry.name);
        // The created controller must be the person centre itself; its offset is read once it is
        // shown.
        screen = qobject_cast<PersonCentreScreen *>(entry.open());
        ASSERT_NE(screen, nullptr);
        showOverRoot(screen);
        EXPECT_EQ(screen->personCenterTableView()->contentOffset(), QPointF(0, entry.offset));
        EXPECT_EQ(screen->titleText(), text("persion_config"));
        EXPECT_EQ(screen->saveButton()->title(), text("save"));
    }
}

TEST_F(PersonCentreScreenTest, TheHeadersOpenOneWheelAtATime)
{
    storeProfile(usualProfile());
    openPersonCentre();
    using Rows = std::array<qint64, 3>;
    // Row counts of the three wheel sections, read together.
    const auto rows = [&] { return Rows{screen->numberOfAgeRow(), screen->numberOfHeightRow(), screen->numberOfWeightRow()}; };
    // When the screen opens, all three wheels are closed.
    EXPECT_EQ(rows(), (Rows{0, 0, 0}));
    tapHeader(PersonCentreScreen::AgeSection);
    EXPECT_EQ(rows(), (Rows{1, 0, 0}));
    // Opening another header closes the open one.
    tapHeader(PersonCentreScreen::HeightSection);
    EXPECT_EQ(rows(), (Rows{0, 1, 0}));
    ui::TableViewCell *cell = cellAt(PersonCentreScreen::HeightSection, 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->reuseIdentifier(), QStringLiteral("cell2"));
    EXPECT_EQ(cell->findChild<ui::PickerView *>()->tag(), PersonCentreScreen::heightPickerTag);
    // The wheel's row is 145 points tall.
    EXPECT_EQ(screen->personCenterTableView()->rectForRowAtIndexPath({PersonCentreScreen::HeightSection, 0}).height(),
              145);
    // Tapping the open header closes it again.
    tapHeader(PersonCentreScreen::HeightSection);
    EXPECT_EQ(rows(), (Rows{0, 0, 0}));
    tapHeader(PersonCentreScreen::WeightSection);
    EXPECT_EQ(rows(), (Rows{0, 0, 1}));
}

TEST_F(PersonCentreScreenTest, TheAgeWheelStartsAtTheBirthYearAndAPickSetsTheAge)
{
    storeProfile(usualProfile()); // born 1986, 30 in 2016
    openPersonCentre();
    EXPECT_EQ(screen->ageLabel()->text(), QStringLiteral("30 years"));
    ui::PickerView *picker = openPicker(PersonCentreScreen::AgeSection);
    ASSERT_NE(picker, nullptr);
    // Age rows are birth years counting from 1930: row 56 is 1986, and row 0 gives 2016 − 1930 =
    // 86 years.
    EXPECT_EQ(picker->selectedRowInComponent(0), 56);
    EXPECT_EQ(picker->titleForRow(56, 0).string(), QStringLiteral("1986"));
    turnWheel(picker, 0, 0);
    EXPECT_EQ(screen->age(), 86);
    EXPECT_EQ(screen->ageLabel()->text(), QStringLiteral("86 years"));
}

// The three figures of the headers as each language writes a figure and its unit: English
// with a space between them, Chinese without.
TEST_F(PersonCentreScreenTest, TheHeaderFiguresAndTheirUnitsInEachLanguage)
{
    struct Case {
        const char *language;
        QStringList values; // age, height, weight
    };
    // English joins figure and unit with a space, Chinese joins them directly. Weight always shows
    // one decimal, even at .0.
    const QList<Case> cases{
        {"en", {QStringLiteral("30 years"), QStringLiteral("170 cm"), QStringLiteral("65.0 kg")}},
        {"zh-Hans", {QString::fromUtf8("30岁"), QStringLiteral("170cm"), QStringLiteral("65.0kg")}},
    };
    storeProfile(usualProfile()); // born 1986, 170 cm, 65.0 kg
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language);
        // The language is set before the screen opens, so its labels are built in that language.
        TestWorld::useLanguage(QString::fromLatin1(c.language));
        openPersonCentre();
        EXPECT_EQ(screen->ageLabel()->text(), c.values.at(0));
        EXPECT_EQ(screen->heightLabel()->text(), c.values.at(1));
        EXPECT_EQ(screen->weightLabel()->text(), c.values.at(2));
    }
}

TEST_F(PersonCentreScreenTest, TheHeightAndWeightWheelsSetTheCopyAndTheHeaders)
{
    storeProfile(usualProfile()); // 170 cm, 65.0 kg
    openPersonCentre();
    ui::PickerView *height = openPicker(PersonCentreScreen::HeightSection);
    ASSERT_NE(height, nullptr);
    // Height rows run one per centimetre from 55 cm, so row 115 is 170 cm.
    EXPECT_EQ(height->selectedRowInComponent(0), 115);
    turnWheel(height, 0, 0);
    EXPECT_EQ(screen->height(), 55);
    EXPECT_EQ(screen->heightLabel()->text(), QStringLiteral("55 cm"));

    ui::PickerView *weight = openPicker(PersonCentreScreen::WeightSection);
    ASSERT_NE(weight, nullptr);
    // Weight rows run one per kilogram from 25 kg, 181 of them, next to a ten-row tenths column.
    // Row 40 is 65 kg, and tenths row 4 turns 65.0 into 65.4.
    EXPECT_EQ(weight->selectedRowInComponent(0), 40);
    EXPECT_EQ(weight->selectedRowInComponent(1), 0);
    EXPECT_EQ(weight->numberOfRowsInComponent(0), 181);
    EXPECT_EQ(weight->numberOfRowsInComponent(1), 10);
    turnWheel(weight, 1, 4);
    EXPECT_EQ(screen->weightNew(), 4);
    EXPECT_EQ(screen->weightLabel()->text(), QStringLiteral("65.4 kg"));
}

TEST_F(PersonCentreScreenTest, StoredValuesOutsideTheWheelsStartAtTheNearestRowAndStay)
{
    QVariantMap values = usualProfile();
    // Each value lies outside its wheel: 300 cm above the top row, 10 kg below the first row, and
    // 1900 before the first year.
    values.insert("height", 300);
    values.insert("weight", 10);
    values.insert("birthYear", 1900);
    storeProfile(values);
    openPersonCentre();
    // Each wheel starts at its nearest end row: 180 for height and 0 for weight and age.
    EXPECT_EQ(openPicker(PersonCentreScreen::HeightSection)->selectedRowInComponent(0), 180);
    EXPECT_EQ(openPicker(PersonCentreScreen::WeightSection)->selectedRowInComponent(0), 0);
    EXPECT_EQ(openPicker(PersonCentreScreen::AgeSection)->selectedRowInComponent(0), 0);
    // The copy keeps the stored values unchanged, and age 116 is 2016 − 1900.
    EXPECT_EQ(screen->height(), 300);
    EXPECT_EQ(screen->weight(), 10);
    EXPECT_EQ(screen->age(), 116);
    EXPECT_FALSE(screen->userInfoChangedCheck()) << "opening a wheel picks nothing";
}

TEST_F(PersonCentreScreenTest, FavouriteIconsFillFromTheRight)
{
    storeProfile(usualProfile()); // favourites "1,9"
    openPersonCentre();
    QZVFavouriteSportCell *cell = favouriteCell();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->tag(), PersonCentreScreen::favouriteSportCellTag);
    // The first favourite takes the rightmost icon and the next one the icon left of it. Icons
    // without a favourite are hidden.
    EXPECT_TRUE(shows(cell->fourthSportIMG(), iconOf(1)));
    EXPECT_TRUE(shows(cell->thridSportIMG(), iconOf(9)));
    EXPECT_TRUE(cell->firstSportIMG()->isHidden());
    EXPECT_TRUE(cell->secondSportIMG()->isHidden());

    // Row 1 opens the sport chooser in favourite mode, with the copy's favourites selected in
    // their stored order.
    tapRow(PersonCentreScreen::MoreSection, 1);
    auto *chooser = qobject_cast<QZVSportChooseViewController *>(topScreen());
    ASSERT_NE(chooser, nullptr);
    EXPECT_TRUE(chooser->isToChooseFavoriteSport());
    ASSERT_EQ(chooser->selectedSports().size(), 2);
    EXPECT_EQ(chooser->selectedSports().at(0)->type(), 1);

    // An empty choice hides all four icons.
    screen->sportChooseViewControllerSportDidChoose({});
    for (ui::ImageView *icon : {cell->firstSportIMG(), cell->secondSportIMG(), cell->thridSportIMG(), cell->fourthSportIMG()})
        EXPECT_TRUE(icon->isHidden());
    EXPECT_EQ(screen->favouriteSportString(), QStringLiteral("1,9")) << "no favourites leave the text";

    // The favourites text follows the order of the choice, and the first chosen sport again takes
    // the rightmost icon.
    screen->sportChooseViewControllerSportDidChoose(
        {QZVSportTypeInfo::sportTypeInfoWithSportType(9), QZVSportTypeInfo::sportTypeInfoWithSportType(1)});
    EXPECT_EQ(screen->favouriteSportString(), QStringLiteral("9,1"));
    EXPECT_TRUE(shows(cell->fourthSportIMG(), iconOf(9)));
}

TEST_F(PersonCentreScreenTest, TheTargetButtonsFollowTheStoredTarget)
{
    // Each stored target and the one button it must select. 10000 and 15000 select their preset
    // buttons, 8000 selects custom, and 0 selects middle with an empty label.
    const struct {
        qint64 stored;
        const char *selected; // which button
        QString label;
    } cases[] = {
        {8000, "custom", QStringLiteral("8000")},
        {10000, "middle", QStringLiteral("10000")},
        {15000, "high", QStringLiteral("15000")},
        {0, "middle", QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        QVariantMap values = usualProfile();
        values.insert("sportStepTarget", c.stored);
        storeProfile(values);
        openPersonCentre();
        QZVSportTagetCell *cell = targetCell();
        ASSERT_NE(cell, nullptr);
        const std::map<std::string, ui::Button *> buttons{{"primary", cell->primaryButton()},
                                                         {"middle", cell->middleButton()},
                                                         {"high", cell->highButton()},
                                                         {"custom", cell->customButton()}};
        // Exactly the expected button is selected and every other one, primary included, is not.
        for (const auto &[name, button] : buttons)
            EXPECT_EQ(button->selected(), name == c.selected) << name;
        EXPECT_EQ(cell->userSportTagetLabel()->text(), c.label);
        EXPECT_EQ(cell->tag(), PersonCentreScreen::targetCellTag);
        EXPECT_EQ(cell->customButton()->tag(), PersonCentreScreen::customTargetTag);
        window->setRootViewController(nullptr);
        settle();
    }
}

TEST_F(PersonCentreScreenTest, APresetSetsTheTargetAndTheOwnTargetOpensTheEditor)
{
    QVariantMap values = usualProfile();
    values.insert("sportStepTarget", 8000);
    storeProfile(values);
    openPersonCentre();
    QZVSportTagetCell *cell = targetCell();
    ASSERT_NE(cell, nullptr);
    // A preset button sets the copy's target at once and moves the selection off custom.
    tapView(cell->highButton());
    settle();
    EXPECT_EQ(screen->sportTarget(), 15000);
    EXPECT_EQ(cell->userSportTagetLabel()->text(), QStringLiteral("15000"));
    EXPECT_TRUE(cell->highButton()->selected());
    EXPECT_FALSE(cell->customButton()->selected());

    // The own-target editor starts from the last own target, not from the preset. The first time
    // that is the stored 8000, not the 15000 just picked; after the editor hands back 12000, the
    // next opening starts there.
    for (const qint64 expectedStart : {8000, 12000}) {
        tapView(targetCell()->customButton());
        // 0.6 s covers the push before the editor is looked for on top.
        advance(0.6);
        settle();
        auto *editor = qobject_cast<QZVSportTargetEditController *>(topScreen());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->originalSportTarget(), expectedStart);
        screen->sportTargetEditComplete(12000);
        // Popping without animation returns to the screen for the next tap.
        navigation->popViewController(false);
        settle();
    }
    // The handed-back target shows in the label and selects the custom button.
    EXPECT_EQ(screen->sportTarget(), 12000);
    EXPECT_EQ(targetCell()->userSportTagetLabel()->text(), QStringLiteral("12000"));
    EXPECT_TRUE(targetCell()->customButton()->selected());
}

TEST_F(PersonCentreScreenTest, TheSexButtonsMoveTheSelection)
{
    storeProfile(usualProfile());
    openPersonCentre();
    auto *cell = qobject_cast<QZVSexCell *>(cellAt(PersonCentreScreen::BasicSection, 2));
    ASSERT_NE(cell, nullptr);
    // The usual profile is male, so the boy button starts selected.
    EXPECT_TRUE(cell->boyButton()->selected());
    EXPECT_EQ(cell->girlButton()->title(ui::ControlStateSelected), text("female"));
    // Tapping the girl button moves the selection and the copy's sex together, and the screen
    // records it as the selected button.
    tapView(cell->girlButton());
    EXPECT_TRUE(screen->isFemale());
    EXPECT_TRUE(cell->girlButton()->selected());
    EXPECT_FALSE(cell->boyButton()->selected());
    EXPECT_EQ(screen->currentSexSlectedButton(), cell->girlButton());
}

TEST_F(PersonCentreScreenTest, TheLastRowLooksLikeTheLoginState)
{
    // The account row's title, title colour and both background pictures depend on whether an
    // account is logged in.
    for (const bool loggedIn : {true, false}) {
        SCOPED_TRACE(loggedIn);
        QVariantMap values = usualProfile();
        values.insert("userID", loggedIn ? QStringLiteral("u1") : QString());
        storeProfile(values);
        openPersonCentre();
        ui::Button *button = accountButton();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->title(), text(loggedIn ? "log_out" : "login"));
        EXPECT_EQ(button->titleColor(), loggedIn ? QColor(Qt::red) : QColor(Qt::white));
        EXPECT_EQ(button->backgroundImage().bitmap(),
                  ui::Image::named(loggedIn ? QStringLiteral("button_out") : QStringLiteral("button_login")).bitmap());
        EXPECT_EQ(button->backgroundImage(ui::ControlStateHighlighted).bitmap(),
                  ui::Image::named(loggedIn ? QStringLiteral("button_out_push") : QStringLiteral("button_login_push")).bitmap());
        // 0.6 s covers any push or alert animation after the tap.
        tapView(button);
        advance(0.6);
        settle();
        // Logged in, the button asks before logging out, and the question is cancelled.
        if (loggedIn) {
            ASSERT_NE(visibleAlert(), nullptr);
            EXPECT_EQ(visibleAlert()->message(), text("log_out_message"));
            answerAlert("test_cancel");
        } else {
            EXPECT_NE(qobject_cast<QZVLoginViewController *>(topScreen()), nullptr) << "logged out, the button logs in";
        }
        window->setRootViewController(nullptr);
        settle();
    }
}

TEST_F(PersonCentreScreenTest, RowTapsOpenTheEditorsOnTheCopy)
{
    QVariantMap values = usualProfile();
    values.insert("consigneeName", QStringLiteral("Wang"));
    storeProfile(values);
    openPersonCentre();
    // Editors open with the copy's values, so the nickname editor starts at the edited "Lina" and
    // not the stored name.
    screen->nicknameEditComplete(QStringLiteral("Lina"));
    EXPECT_EQ(screen->nickNameLabel()->text(), QStringLiteral("Lina"));

    tapRow(PersonCentreScreen::BasicSection, 1);
    auto *nickname = qobject_cast<QZVNicknameEditController *>(topScreen());
    ASSERT_NE(nickname, nullptr);
    EXPECT_EQ(nickname->originalNickname(), QStringLiteral("Lina"));
    // The screen itself is handed to the nickname editor as its delegate.
    EXPECT_EQ(nickname->delegate(), static_cast<QZVNicknameEditControllerDelegate *>(screen));
    navigation->popViewController(false);
    settle();

    tapRow(PersonCentreScreen::MoreSection, 0);
    auto *signature = qobject_cast<QZVSignatureEditController *>(topScreen());
    ASSERT_NE(signature, nullptr);
    EXPECT_EQ(signature->originalSignature(), QStringLiteral("Walk on"));
    navigation->popViewController(false);
    settle();

    // Row 3 opens the address editor with the stored consignee name.
    tapRow(PersonCentreScreen::MoreSection, 3);
    auto *address = qobject_cast<QZVConsigneeInfoController *>(topScreen());
    ASSERT_NE(address, nullptr);
    EXPECT_EQ(address->consigneeName(), QStringLiteral("Wang"));
    navigation->popViewController(false);
    settle();

    // A longer signature makes its row taller by the measured text.
    const double shortRow =
        screen->personCenterTableView()->rectForRowAtIndexPath({PersonCentreScreen::MoreSection, 0}).height();
    // 81 characters with a single space, long enough to wrap. The label keeps all 81.
    screen->signatureEditComplete(QString(40, QLatin1Char('w')) + QStringLiteral(" ") + QString(40, QLatin1Char('w')));
    settle();
    EXPECT_GT(screen->personCenterTableView()->rectForRowAtIndexPath({PersonCentreScreen::MoreSection, 0}).height(),
              shortRow);
    EXPECT_EQ(screen->signatureLabel()->text().size(), 81);
}

TEST_F(PersonCentreScreenTest, TheAvatarChoiceComesBackInFourWays)
{
    QVariantMap values = usualProfile(); // avatar 6
    storeProfile(values);
    // Two photos of different sizes, so they never count as the same image.
    const ui::Image first(redBlueHalves(30, 30));
    const ui::Image second(redBlueHalves(32, 32));
    // Each case gives a stored id, a photo already in the copy, and the chooser's hand-back. The
    // modified flag turns true when the id moves, or when it stays the own-photo id 10000. The
    // same built-in id stays unmodified even with a new photo. A null hand-back keeps the photo in
    // hand under another id, but clears it under the own id.
    const struct {
        const char *name;
        qint64 storedID;
        ui::Image inHand; // the copy's photo before
        qint64 chosenID;
        ui::Image handedBack;
        bool changedFlag;
        bool modified;
        ui::Image photoAfter;
    } cases[] = {
        {"another id with a new photo", 6, ui::Image(), 10000, first, true, true, first},
        {"another id without a photo", 6, first, 101, ui::Image(), false, true, first},
        {"same own id, another photo", 10000, first, 10000, second, true, true, second},
        {"same own id, the photo gone", 10000, first, 10000, ui::Image(), false, true, ui::Image()},
        {"same built-in id, a new photo", 6, ui::Image(), 6, first, true, false, first},
        {"nothing new, own photo changed before", 10000, first, 10000, first, true, true, first},
        {"nothing new, built-in", 6, ui::Image(), 6, ui::Image(), false, false, ui::Image()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // values carries the last case's avatar id forward, but each case sets its own before
        // storing.
        values.insert("avatarID", c.storedID);
        storeProfile(values);
        openPersonCentre();
        // An earlier photo is first handed in with the stored id, so the case starts with that
        // photo in the copy.
        if (!c.inHand.isNull())
            screen->avatarInfoModified(QVariant(c.storedID), c.inHand, c.changedFlag);
        screen->avatarInfoModified(QVariant(c.chosenID), c.handedBack, c.changedFlag);
        EXPECT_EQ(screen->avatarID(), c.chosenID);
        EXPECT_EQ(screen->didAvatarInfoModify(), c.modified);
        // Null photos are compared by being null, others by isSameImage.
        EXPECT_TRUE(screen->customImage().isNull() ? c.photoAfter.isNull() : screen->customImage().isSameImage(c.photoAfter));
        window->setRootViewController(nullptr);
        settle();
    }
}

TEST_F(PersonCentreScreenTest, TheAvatarRowOpensTheChooserOnTheCopyAndShowsItsChoice)
{
    storeProfile(usualProfile());
    openPersonCentre();
    // Row 0 opens the avatar chooser on the copy's avatar id 6, with no photo.
    tapRow(PersonCentreScreen::BasicSection, 0);
    auto *chooser = qobject_cast<QZVAvatarChooseController *>(topScreen());
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->selectAvatarID().toLongLong(), 6);
    EXPECT_TRUE(chooser->customAvatarImage().isNull());
    const ui::Image photo(redBlueHalves(40, 40));
    screen->avatarInfoModified(QVariant(10000), photo, true);
    navigation->popViewController(false);
    settle();
    // After the pop, the avatar row shows the chosen photo.
    EXPECT_TRUE(avatarView()->image().isSameImage(photo));
    tapRow(PersonCentreScreen::BasicSection, 0);
    chooser = qobject_cast<QZVAvatarChooseController *>(topScreen());
    ASSERT_NE(chooser, nullptr);
    // Reopened, the chooser gets the photo and its changed flag from the copy.
    EXPECT_TRUE(chooser->customAvatarImage().isSameImage(photo));
    EXPECT_TRUE(chooser->customAvatarIsChanged());
}

TEST_F(PersonCentreScreenTest, ALoginElsewhereRefillsTheCopyAndDropsThePhoto)
{
    storeProfile(usualProfile());
    openPersonCentre();
    // A photo sits in the copy before the login.
    screen->avatarInfoModified(QVariant(10000), ui::Image(redBlueHalves(30, 30)), true);
    tapView(accountButton());
    advance(0.6);
    settle();
    ASSERT_NE(qobject_cast<QZVLoginViewController *>(topScreen()), nullptr);

    // The login screen logs an account in whose photo lives at the server.
    QVariantMap account = usualProfile();
    account.insert("userID", QStringLiteral("u2"));
    account.insert("avatarID", 10000);
    account.insert("height", 180);
    // The new account's photo address, on the data server, names no served photo.
    account.insert("avatarPath", dataServer.baseUrl() + QStringLiteral("/headimg/none.png"));
    storeProfile(account);
    // Coming back from the login screen refills the copy from the new profile. It is logged in,
    // its height is 180 and the earlier photo is dropped.
    navigation->popViewController(false);
    settle();
    EXPECT_TRUE(screen->isUserAccountEnable());
    EXPECT_EQ(screen->height(), 180);
    EXPECT_TRUE(screen->customImage().isNull());
    EXPECT_EQ(accountButton()->title(), text("log_out"));

    ui::PickerView *height = openPicker(PersonCentreScreen::HeightSection);
    ASSERT_NE(height, nullptr);
    // Height 180 is row 125, so turning to row 130 gives 185.
    turnWheel(height, 0, 130);
    tapSave();
    ASSERT_TRUE(waitFor([&] { return !uploads().isEmpty(); }));
    EXPECT_EQ(uploads().constLast().value("height").toLongLong(), 185);
    EXPECT_FALSE(uploads().constLast().contains("headImg")) << "the photo of the logged-out user stays home";
}

TEST_F(PersonCentreScreenTest, LeavingWithChangesAsksFirst)
{
    storeProfile(usualProfile());
    openPersonCentre();
    // With nothing changed, back pops at once without an alert.
    tapBack();
    EXPECT_NE(topScreen(), screen) << "no change: popped at once";

    for (const char *answer : {"test_cancel", "ok"}) {
        SCOPED_TRACE(answer);
        openPersonCentre();
        // One edit, so back now asks first.
        screen->nicknameEditComplete(QStringLiteral("Lina"));
        tapBack();
        ASSERT_NE(visibleAlert(), nullptr);
        EXPECT_EQ(visibleAlert()->message(), text("userinfo_modify_save"));
        EXPECT_EQ(topScreen(), screen);
        // Either answer leaves the screen, and only "ok" stores the edited name.
        answerAlert(answer);
        advance(1);
        settle();
        EXPECT_NE(topScreen(), screen);
        EXPECT_EQ(profile()->username().toString(), QString::fromLatin1(answer) == "ok" ? QStringLiteral("Lina")
                                                                                      : QStringLiteral("Lin"));
    }
}

TEST_F(PersonCentreScreenTest, AnOwnPhotoGoesToThePeerAndComesBackFromIt)
{
    QVariantMap values = usualProfile();
    values.insert("userID", QStringLiteral("u3"));
    storeProfile(values);
    openPersonCentre();
    const QImage picture = redBlueHalves(160, 160);
    screen->avatarInfoModified(QVariant(10000), ui::Image(picture), true);
    tapSave();
    ASSERT_TRUE(waitFor([&] { return completionText() == text("save_complete"); }));
    // The peer keeps one photo, keyed by the address it serves it at. That address becomes both
    // the stored avatar path and the account's headImgUrl on the server.
    ASSERT_EQ(dataServer.photos().size(), 1);
    const QString address = dataServer.photos().firstKey();
    EXPECT_EQ(profile()->avatarPath().toString(), address);
    EXPECT_EQ(dataServer.profile(QStringLiteral("u3")).value("headImgUrl").toString(), address);
    advance(1);
    settle();

    // A second opening loads the photo back from the stored address.
    openPersonCentre();
    ui::ImageView *view = avatarView();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(waitFor([&] { return !screen->customImage().isNull(); }));
    EXPECT_EQ(screen->customImage().bitmap().size(), QSize(100, 100)) << "a downloaded photo is kept small";
    // Both are compared as RGB32, so the pixel format of the decoded image does not matter.
    EXPECT_EQ(view->image().bitmap().convertToFormat(QImage::Format_RGB32), picture.convertToFormat(QImage::Format_RGB32));
}

TEST_F(PersonCentreScreenTest, AnAvatarThatFailsToLoadLeavesThePlaceholderAndNoPhoto)
{
    QVariantMap values = usualProfile();
    values.insert("userID", QStringLiteral("u4"));
    values.insert("avatarID", 10000);
    // An address on the data server that serves no photo.
    values.insert("avatarPath", dataServer.baseUrl() + QStringLiteral("/headimg/missing.png"));
    storeProfile(values);
    openPersonCentre();
    ui::ImageView *view = avatarView();
    ASSERT_NE(view, nullptr);
    // 500 ms for the failed load to come back.
    QTest::qWait(500);
    EXPECT_TRUE(screen->customImage().isNull());
    // The placeholder picture stays in the avatar view.
    EXPECT_EQ(view->image().bitmap(), ui::Image::named(QStringLiteral("me_avatar_unLogIn")).bitmap());
}

TEST_F(PersonCentreScreenTest, ALateAvatarLoadNeverReplacesANewerPhoto)
{
    const QByteArray served = ui::Image(redBlueHalves(60, 60)).pngData();
    // A photo server that sends the photo in two pieces with a pause between them, so its load
    // ends after a newer photo is chosen.
    LoopbackHttpServer slowPhotos([&](const LoopbackHttpServer::Request &) {
        return LoopbackHttpServer::Reply::inPieces(200, "image/png", {served.left(20), served.mid(20)}, 400);
    });
    ASSERT_TRUE(slowPhotos.listen(0));
    QVariantMap values = usualProfile();
    values.insert("userID", QStringLiteral("u5"));
    values.insert("avatarID", 10000);
    values.insert("avatarPath", slowPhotos.baseUrl() + QStringLiteral("/mine.png"));
    storeProfile(values);
    openPersonCentre();
    const ui::Image newer(redBlueHalves(30, 30));
    // The newer photo is handed in while the load is still running.
    screen->avatarInfoModified(QVariant(10000), newer, true);
    // 800 ms lets the slow load finish. Its photo must replace neither the copy's photo nor the
    // view's.
    QTest::qWait(800);
    EXPECT_TRUE(screen->customImage().isSameImage(newer));
    EXPECT_TRUE(avatarView()->image().isSameImage(newer));
}

TEST_F(PersonCentreScreenTest, HeaderTitlesAreSizedInThePhonesPoints)
{
    storeProfile(usualProfile());
    openPersonCentre();
    // The font the header titles must match: Arial at 16, built through ui::Font.
    const QFont expected = ui::Font::fontWithName(QString::fromLatin1(AppFonts::arialFamily), 16);
    struct Case {
        qint64 section;
        const char *title;
    };
    for (const Case c : {Case{PersonCentreScreen::AgeSection, "age"}, Case{PersonCentreScreen::HeightSection, "height"},
                         Case{PersonCentreScreen::WeightSection, "weight"}}) {
        ui::View *header = headerOf(c.section);
        ASSERT_NE(header, nullptr) << c.title;
        ui::Label *title = nullptr;
        // The title is the header's label whose text is the localized title.
        for (ui::Label *label : header->findChildren<ui::Label *>())
            if (label->text() == LocalizedString(QString::fromLatin1(c.title)))
                title = label;
        ASSERT_NE(title, nullptr) << c.title;
        // The title must have the same line height as the expected font, and fit to the same
        // height as a label set in that font.
        EXPECT_DOUBLE_EQ(QFontMetricsF(title->font()).height(), QFontMetricsF(expected).height()) << c.title;
        ui::Label reference;
        reference.setFont(expected);
        reference.setText(title->text());
        EXPECT_EQ(title->sizeThatFits(QSizeF()).height(), reference.sizeThatFits(QSizeF()).height()) << c.title;
    }
}

TEST(PersonCentreCells, TheCellCollectionKeepsItsOrder)
{
    // The cell collection loads eight cells, whose reuse identifiers must come in this order.
    const QList<ui::TableViewCell *> objects = QZVAvatarCellNib::loadObjects();
    const QStringList identifiers{"avatarCellCell", "signatureCell", "sexCell", "favouriteSportCell",
                                  "sportTagetCell", "addressCell",   "nickNameCell", "AccountCell"};
    ASSERT_EQ(objects.size(), identifiers.size());
    for (qsizetype i = 0; i < objects.size(); ++i)
        EXPECT_EQ(objects.at(i)->reuseIdentifier(), identifiers.at(i)) << i;
    // The cells at index 3 and 4 are of the favourite and target cell types.
    EXPECT_NE(qobject_cast<QZVFavouriteSportCell *>(objects.at(3)), nullptr);
    EXPECT_NE(qobject_cast<QZVSportTagetCell *>(objects.at(4)), nullptr);
    // The loaded cells are deleted here once checked.
    qDeleteAll(objects);
}

} // namespace
