/*
 * Tests the mood editor screen, opened inside a record-editor test world for a new record or a
 * stored one. Each test types a note, picks a day, time or photo, and then saves or deletes.
 * Helpers stand in for user steps. type drives the text view and its delegate calls in order,
 * choose opens the date panel and confirms it, and pickFromSheet taps a photo-sheet button and
 * returns the picker that the root presents. Records are read back by key to check the note, photo
 * address and status flag. The photo album and simulated camera are shared singletons that tests
 * change, so TearDown puts back their write failures and camera set.
 */
#include "shell/RecordEditorWorld.h"
#include "support/EventLoopWait.h"
#include "support/TestPictures.h"

#include "platform/photos/PhotoAlbum.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/Label.h"
#include "platform/ui/SimulatedCamera.h"
#include "shell/controls/QZVDatePickerView.h"
#include "shell/controls/QZVPlaceHolderTextView.h"
#include "shell/notice/BONoticeBar.h"
#include "sleep/feeling/QZVHeartFeelingViewController.h"

#include <QDir>

namespace {

class MoodEntryTest : public RecordEditorWorld
{
protected:
    // Album write failures and the camera set are changed by single tests, so they are restored
    // here before the world is torn down.
    void TearDown() override
    {
        PhotoAlbum::shared().setWritesFail(false);
        ui::SimulatedCamera::shared().setCameras(ui::SimulatedCamera::Cameras::RearAndFront);
        RecordEditorWorld::TearDown();
    }

    // Clears the notice bar so that later checks of noticeText see only what this screen posts.
    QZVHeartFeelingViewController *openMood(const QZVMainPageRecordedInfo *record = nullptr)
    {
        screen = open<QZVHeartFeelingViewController>(ShellScreens::Slot::FeelingEditor, record);
        BONoticeBar::defaultBar()->setNoticeText(QString());
        return screen;
    }
    // Typing: the field's text changes and the field tells its delegate, then editing ends.
    void type(const QString &note)
    {
        screen->textView()->setText(note);
        // The delegate calls are made by hand, in the order the screen expects: change first, then
        // end of editing.
        screen->textViewDidChange(screen->textView());
        screen->textViewDidEndEditing(screen->textView());
    }
    void tapBarButton()
    {
        tapView(screen->saveButton());
        settle();
    }
    void choose(ui::Button *row, const QDateTime &moment)
    {
        // Tapping the row opens the date panel, and 0.3 s lets it finish appearing before the
        // picker is used.
        tapView(row);
        advance(0.3);
        QZVDatePickerView *panel = screen->datePickerView();
        panel->datePicker()->setDate(moment);
        // The date is set in code, so the screen is told of the change explicitly before OK is
        // tapped.
        panel->datePickerValueChanged();
        tapView(panel->okButton());
        advance(0.3);
    }
    // The photo sheet's button with that title, tapped; the picker it opens, if any.
    ui::ImagePickerController *pickFromSheet(const char *titleKey)
    {
        tapView(screen->photoButton());
        settle();
        const QList<ui::ActionSheet *> sheets = ui::ActionSheet::visibleActionSheets();
        // Exactly one sheet is expected. With none, this returns null so the caller's ASSERT_NE
        // stops the test.
        EXPECT_EQ(sheets.size(), 1);
        if (sheets.isEmpty())
            return nullptr;
        ui::ActionSheet *sheet = sheets.constLast();
        // Every button whose title matches the localized key is clicked.
        for (qint64 i = 0; i < sheet->numberOfButtons(); ++i)
            if (sheet->buttonTitleAtIndex(i) == text(titleKey))
                sheet->clickButtonAtIndex(i);
        advance(0.5);
        return qobject_cast<ui::ImagePickerController *>(tabs->presentedViewController()); // the root presents
    }
    void shoot(const QImage &picture)
    {
        // A fresh camera sees only this picture (a camera holds on to what it saw last).
        ui::SimulatedCamera::shared() = ui::SimulatedCamera();
        // An empty folder holds only shot.png, so the camera can see nothing else.
        QDir(ui::SimulatedCamera::folder()).removeRecursively();
        QDir().mkpath(ui::SimulatedCamera::folder());
        ASSERT_TRUE(picture.save(QDir(ui::SimulatedCamera::folder()).filePath(QStringLiteral("shot.png"))));
        ui::ImagePickerController *picker = pickFromSheet("take_photo");
        ASSERT_NE(picker, nullptr);
        picker->takePicture();
        // Waits past the picker's shot delay, with 0.5 s of margin, for the picture to be handed
        // to the screen.
        advance(ui::ImagePickerController::shotDelay + 0.5);
    }
    bool albumAnswered()
    {
        // albumWritePending stays true while an album write started by the screen is outstanding.
        return waitUntil([this] { return !screen->albumWritePending(); });
    }
    static QUrl putAlbumPicture(const QImage &picture)
    {
        AssetsLibraryError error;
        // Writes straight into the album folder to get an asset address. On failure the test is
        // marked failed and an empty URL is returned.
        const std::optional<Asset> asset = PhotoAlbum::write(PhotoAlbum::shared().folder(), picture, &error);
        EXPECT_TRUE(asset.has_value());
        return asset ? asset->url() : QUrl();
    }
    static QZVMainPageRecordedInfo storedMood(const QString &feeling, const QString &imgUrl, qint64 status)
    {
        // A feeling record dated two days ago with the given status, stored before the screen
        // opens.
        QZVMainPageRecordedInfo record = storedRecord(QZVRecordTypeFeeling, daysFromToday(-2), status);
        record.feeling = feeling;
        record.imgUrl = imgUrl;
        store(record);
        return record;
    }
    std::optional<QZVMainPageRecordedInfo> storedEntry() const
    {
        // Looks up the key of the screen's current record, so this also finds a new entry once the
        // screen has saved it.
        return storedWithKey(screen->mainPageRecordedInfo().infoKey, QZVRecordTypeFeeling);
    }
    bool showsAddImages() const
    {
        // The add images are shown when the photo button carries the addButton_push image.
        return screen->photoButton()->image().isSameImage(ui::Image::named(QStringLiteral("addButton_push")));
    }

    QZVHeartFeelingViewController *screen = nullptr;
};

TEST_F(MoodEntryTest, NotesAreStoredWithFullWidthCommasAndAtMostThirtyUnits)
{
    // The emoji is one surrogate pair, two UTF-16 units. 29 a's plus the pair make 31 units, one
    // over the limit.
    const QString thirty = QString(30, QLatin1Char('a'));
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // two code units
    struct Case {
        const char *name;
        QString typed;
        bool stored;
        QString kept; // stored, or what the field holds after the cut
    };
    // An ASCII comma is stored as the full-width comma U+FF0C. For over-limit input, kept is the
    // field text after the cut: 29 a's for the pair case, because the whole pair is dropped rather
    // than split.
    const Case cases[] = {
        {"commas", QStringLiteral("good,very good"), true, QStringLiteral("good\uFF0Cvery good")},
        {"exactly thirty", thirty, true, thirty},
        {"thirty-one", thirty + QLatin1Char('b'), false, thirty},
        {"a pair across the limit", QString(29, QLatin1Char('a')) + emoji, false, QString(29, QLatin1Char('a'))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        openMood();
        type(c.typed);
        tapBarButton();
        if (c.stored) {
            ASSERT_TRUE(storedEntry());
            EXPECT_EQ(storedEntry()->feeling, c.kept);
            EXPECT_EQ(hudText(), text("save_completed"));
        } else {
            // An over-limit note shows an alert and stores nothing. The field is cut, and a second
            // tap on save stores the cut note.
            ASSERT_NE(alert(), nullptr);
            EXPECT_EQ(alert()->message(), text("number_of_characters_can't_beyond_30"));
            alert()->clickButtonAtIndex(0);
            EXPECT_FALSE(storedEntry());
            EXPECT_EQ(screen->textView()->text(), c.kept);
            // The cut must not leave half a surrogate pair at the end.
            EXPECT_FALSE(screen->textView()->text().back().isHighSurrogate());
            // The alert's dismissal finishes before save is tapped again.
            letTransitionsEnd();
            tapBarButton();
            ASSERT_TRUE(storedEntry()) << "the second tap stores the cut note";
            EXPECT_EQ(storedEntry()->feeling, c.kept);
        }
        // After a save the screen leaves, so after 1 s it is no longer on top.
        advance(1);
        EXPECT_NE(topScreen(), screen);
    }
}

TEST_F(MoodEntryTest, ANoteTypedAndDeletedLeavesNoNoteAndNoContent)
{
    openMood();
    type(QStringLiteral("fine"));
    type(QString());
    // An emptied field leaves a null feeling and the grey placeholder, not an empty note.
    EXPECT_TRUE(screen->feeling().isNull());
    EXPECT_EQ(screen->textView()->placeHolderColor(), QColor(Qt::lightGray));
    tapBarButton();
    // With no note and no photo, saving posts no_content, stores nothing and keeps the screen
    // open.
    EXPECT_EQ(BONoticeBar::defaultBar()->noticeText(), text("no_content"));
    EXPECT_FALSE(storedEntry());
    advance(1);
    EXPECT_EQ(topScreen(), screen);
}

TEST_F(MoodEntryTest, ContentRulesForNewAndEditedEntries)
{
    // One album picture whose address several cases use.
    const QString url = putAlbumPicture(redBlueHalves(40, 30)).toString();
    struct Case {
        const char *name;
        bool edited;
        QString feeling;
        QString imgUrl;
        bool stored;
    };
    // A new entry is stored with the Added flag and an edited one with Updated. An edited entry
    // with neither a note nor a photo is refused.
    const Case cases[] = {
        {"new, note only", false, QStringLiteral("calm"), QString(), true},
        {"edited, note only", true, QStringLiteral("calm"), QString(), true},
        {"edited, photo only", true, QString(), url, true},
        {"edited, neither", true, QString(), QString(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.edited) {
            // The synced record is stored, then a copy with the case's photo address is passed to
            // the data center as modified, and the screen opens on that copy.
            const QZVMainPageRecordedInfo record = storedMood(QStringLiteral("before"), url, QZVRecordStatusFlagSynced);
            QZVMainPageRecordedInfo edited = record;
            edited.imgUrl = c.imgUrl;
            QZVDataCenter::defaultCenter()->recordedInfoModified(&edited);
            openMood(&edited);
        } else {
            openMood();
        }
        type(c.feeling);
        tapBarButton();
        const auto stored = storedEntry();
        if (c.stored) {
            ASSERT_TRUE(stored);
            EXPECT_EQ(stored->feeling, c.feeling);
            EXPECT_EQ(stored->imgUrl, c.imgUrl);
            EXPECT_EQ(stored->infoStatusFlag, c.edited ? QZVRecordStatusFlagUpdated : QZVRecordStatusFlagAdded);
        } else {
            EXPECT_EQ(BONoticeBar::defaultBar()->noticeText(), text("no_content"));
            // The stored record still holds the setup note, so the refused save wrote nothing.
            EXPECT_EQ(stored->feeling, QStringLiteral("before")) << "nothing stored";
        }
        advance(1);
        // A refused save leaves the screen on top, so it is popped by hand before the next case.
        if (topScreen() == screen)
            screen->popBackEventWillHappen();
        advance(1);
    }
}

TEST_F(MoodEntryTest, DeleteRemovesAnUnsyncedEntryAndMarksASyncedOne)
{
    // An entry never synced (Added) is removed outright. Synced and Updated entries stay, marked
    // Deleted.
    for (const qint64 status : {QZVRecordStatusFlagAdded, QZVRecordStatusFlagSynced, QZVRecordStatusFlagUpdated}) {
        SCOPED_TRACE(status);
        const QZVMainPageRecordedInfo record = storedMood(QStringLiteral("tired"), QString(), status);
        openMood(&record);
        // An unchanged stored entry opens with the edit title, and the bar button deletes.
        EXPECT_EQ(screen->titleText(), text("edit_picture"));
        EXPECT_EQ(screen->saveButton()->title(), text("delete"));
        tapBarButton();
        EXPECT_EQ(hudText(), text("delete_completed"));
        const auto stored = storedWithKey(record.infoKey, QZVRecordTypeFeeling);
        EXPECT_EQ(stored.has_value(), status != QZVRecordStatusFlagAdded);
        if (stored) {
            EXPECT_EQ(stored->infoStatusFlag, QZVRecordStatusFlagDeleted);
        }
        EXPECT_TRUE(mainPage()->isReloadData());
        // The main page reloads at the record's day, two days ago.
        EXPECT_EQ(mainPage()->selectedDateBeginningTimeStamp(), daysFromToday(-2));
        advance(1);
        EXPECT_NE(topScreen(), screen);
    }
}

// The picker's Cancel stands where the editor's delete button stands: a double tap on Cancel
// closes the picker, and its second tap, landing while the picker slides away, deletes nothing.
TEST_F(MoodEntryTest, ADoubleTapOnThePickersCancelKeepsTheStoredEntry)
{
    const QZVMainPageRecordedInfo record = storedMood(QStringLiteral("tired"), QString(), QZVRecordStatusFlagSynced);
    openMood(&record);
    ASSERT_EQ(screen->saveButton()->title(), text("delete"));
    // This key opens the picker whose Cancel button is checked below.
    ui::ImagePickerController *picker = pickFromSheet("chose_from_camera");
    ASSERT_NE(picker, nullptr);
    ui::Button *cancel = nullptr;
    for (ui::Button *button : picker->view()->findChildren<ui::Button *>())
        if (button->title() == QStringLiteral("Cancel") && button->isVisible())
            cancel = button;
    ASSERT_NE(cancel, nullptr);
    const QPointF point = centreOf(cancel);

    tap(point);
    // 0.12 s after the first tap the picker is still sliding away, and the point already hits the
    // editor's delete button, which is checked next.
    advance(0.12);
    QWidget *hit = window->childAt(point.toPoint());
    ASSERT_TRUE(hit == screen->saveButton() || screen->saveButton()->isAncestorOf(hit))
        << "the second tap would land on the editor's delete button";
    tap(point);
    advance(1);
    EXPECT_EQ(tabs->presentedViewController(), nullptr) << "the picker is gone";
    EXPECT_EQ(topScreen(), screen);
    const auto stored = storedWithKey(record.infoKey, QZVRecordTypeFeeling);
    ASSERT_TRUE(stored.has_value());
    // The entry keeps its Synced flag, so the second tap deleted nothing.
    EXPECT_EQ(stored->infoStatusFlag, QZVRecordStatusFlagSynced) << "the entry was deleted";
    EXPECT_EQ(stored->feeling, QStringLiteral("tired"));
}

TEST_F(MoodEntryTest, DayAndTimeAreChosenIndependentlyAndEachCountsAsAChange)
{
    const QZVMainPageRecordedInfo record = storedMood(QStringLiteral("ok"), QString(), QZVRecordStatusFlagSynced);
    openMood(&record);
    // The stored record opens with a time of 09:30.
    EXPECT_EQ(screen->timeLabel()->text(), QStringLiteral("09:30"));
    // Today's midnight plus 10 h 5 min gives 10:05. Changing the time turns the bar button from
    // delete to ok.
    const QDateTime time = QDateTime::fromSecsSinceEpoch(today()).addSecs(10 * 3600 + 5 * 60);
    choose(screen->timeRow(), time);
    EXPECT_EQ(screen->saveButton()->title(), text("ok"));
    EXPECT_EQ(screen->timeLabel()->text(), QStringLiteral("10:05"));
    // A day seven back plus one hour: the day label shows that day, and the time label keeps
    // 10:05.
    choose(screen->dayRow(), QDateTime::fromSecsSinceEpoch(daysFromToday(-7) + 3600));
    EXPECT_EQ(screen->dayLabel()->text(), BOTimeStampAssistor::getDateStringWithTimeStamp(double(daysFromToday(-7))));
    EXPECT_EQ(screen->timeLabel()->text(), QStringLiteral("10:05")) << "the day keeps the chosen time";
    tapBarButton();
    const auto stored = storedEntry();
    ASSERT_TRUE(stored);
    // The stored day is the start of that day, and its start time still reads 10:05.
    EXPECT_EQ(stored->timeDate, daysFromToday(-7));
    EXPECT_EQ(BOTimeStampAssistor::getHourStringWithTimeStamp(double(stored->timeStart)), QStringLiteral("10:05"));
    EXPECT_EQ(stored->infoStatusFlag, QZVRecordStatusFlagUpdated);
}

TEST_F(MoodEntryTest, TheChangeCheckWatchesEachField)
{
    // Each case changes one field of a stored record that has a note and a photo.
    const QString url = putAlbumPicture(redBlueHalves(40, 30)).toString();
    const QZVMainPageRecordedInfo record = storedMood(QStringLiteral("ok"), url, QZVRecordStatusFlagSynced);
    struct Case {
        const char *name;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"note", [this] { type(QStringLiteral("better")); }},
        {"day", [this] { choose(screen->dayRow(), QDateTime::fromSecsSinceEpoch(daysFromToday(-9))); }},
        {"time", [this] { choose(screen->timeRow(), QDateTime::fromSecsSinceEpoch(today() + 7 * 3600)); }},
        {"photo", [this] {
             // The photo case picks the first library item through the picker.
             ui::ImagePickerController *picker = pickFromSheet("chose_from_camera");
             ASSERT_NE(picker, nullptr);
             tapView(picker->libraryItemView(0));
             advance(0.5);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        openMood(&record);
        // Typing the stored note again counts as no change, so the button still deletes.
        type(QStringLiteral("ok"));
        EXPECT_EQ(screen->saveButton()->title(), text("delete")) << "the same note is no change";
        c.change();
        EXPECT_EQ(screen->saveButton()->title(), text("ok"));
        // Leaves without saving, so the stored record stays the same for the next case.
        screen->popBackEventWillHappen();
        advance(1);
    }
}

TEST_F(MoodEntryTest, AnEditedEntryShowsItsAlbumPhotoOrTheAddImages)
{
    // A large album photo, plus a photo-stream picture whose address is the album's last asset.
    const QString photo = putAlbumPicture(redBlueHalves(300, 200)).toString();
    QDir pictures(PhotoAlbum::shared().folder());
    ASSERT_TRUE(pictures.mkpath(PhotoAlbum::photoStreamFolderName()));
    ASSERT_TRUE(redBlueHalves(40, 30).save(pictures.filePath(QStringLiteral("Photo Stream/shared.JPG"))));
    const QString shared = PhotoAlbum::assets(PhotoAlbum::shared().folder()).constLast().url().toString();
    struct Case {
        const char *name;
        QString imgUrl;
        bool refused;
        bool thumbnail;
    };
    // A lookup that fails or finds no photo leaves the add images; the address stays.
    const Case cases[] = {
        {"a photo", photo, false, true},
        {"gone", Asset::urlFor(QStringLiteral("missing"), QStringLiteral("JPG")).toString(), false, false},
        {"no album address", QStringLiteral("https://example.com/x.png"), false, false},
        {"a photo-stream picture", shared, false, false},
        {"access refused", photo, true, false},
    };
    // Only a photo the album can return, with access allowed, gives a thumbnail. A missing asset,
    // a non-album address, a photo-stream picture or refused access shows the add images, and the
    // record keeps its address.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Access is refused only for this case and allowed again before the screen is popped.
        PhotoAlbum::shared().setAccessRefused(c.refused);
        const QZVMainPageRecordedInfo record = storedMood(QString(), c.imgUrl, QZVRecordStatusFlagSynced);
        openMood(&record);
        EXPECT_EQ(screen->textView()->placeHolderColor(), QColor(Qt::lightGray));
        if (c.thumbnail) {
            ASSERT_TRUE(waitUntil([this] { return !screen->photoButton()->image().isNull(); }));
            // The thumbnail loads asynchronously and is checked at 80 x 80.
            EXPECT_EQ(screen->photoButton()->image().size(), QSizeF(80, 80)) << "the square thumbnail, fitted";
        } else {
            EXPECT_TRUE(waitUntil([this] { return showsAddImages(); }));
        }
        EXPECT_EQ(screen->mainPageRecordedInfo().imgUrl, c.imgUrl) << "the address stays";
        PhotoAlbum::shared().setAccessRefused(false);
        screen->popBackEventWillHappen();
        advance(1);
    }
}

TEST_F(MoodEntryTest, CameraPicturesOverTheLimitAreScaledIntoTheAlbum)
{
    struct Case {
        int width;
        int height;
        QSize inAlbum;
    };
    // 3000 x 2000 is scaled to 948 x 632, keeping the 3:2 ratio; that is about 599,000 pixels.
    // 1000 x 600, 600,000 pixels, is kept as it is.
    const Case cases[] = {{3000, 2000, QSize(948, 632)}, {1000, 600, QSize(1000, 600)}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        openMood();
        shoot(redBlueHalves(c.width, c.height));
        EXPECT_FALSE(showsAddImages());
        ASSERT_TRUE(albumAnswered());
        const QString url = screen->mainPageRecordedInfo().imgUrl;
        ASSERT_FALSE(url.isEmpty());
        const auto asset = PhotoAlbum::assetForURL(PhotoAlbum::shared().folder(), QUrl(url));
        ASSERT_TRUE(asset);
        const QSize size = asset->originalImage().bitmap().size();
        // A tolerance of one pixel allows for rounding in the scale.
        EXPECT_NEAR(size.width(), c.inAlbum.width(), 1);
        EXPECT_NEAR(size.height(), c.inAlbum.height(), 1);
        tapBarButton();
        ASSERT_TRUE(storedEntry());
        EXPECT_EQ(storedEntry()->imgUrl, url);
        // No note was typed, so the stored note is null.
        EXPECT_TRUE(storedEntry()->feeling.isNull()) << "a photo only, no note";
        advance(1);
    }
}

TEST_F(MoodEntryTest, ASaveWaitsForTheAlbumsAnswer)
{
    struct Case {
        bool writesFail;
        bool stored;
    };
    for (const Case &c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.writesFail);
        PhotoAlbum::shared().setWritesFail(c.writesFail);
        openMood();
        // The picker hands the shot over; the user saves at once.
        auto *picker = new ui::ImagePickerController;
        picker->setSourceType(ui::ImagePickerControllerSourceType::Camera);
        screen->imagePickerController(picker, {{ui::ImagePickerControllerOriginalImage,
                                                QVariant::fromValue(ui::Image(redBlueHalves(800, 600)))}});
        delete picker;
        EXPECT_TRUE(screen->albumWritePending());
        // Saving while the write is pending stores nothing until the album answers.
        screen->saveButtonTap();
        EXPECT_FALSE(storedEntry()) << "nothing stored before the album answers";
        ASSERT_TRUE(albumAnswered());
        settle();
        // A successful write stores an assets-library address. A failed one leaves no photo and no
        // note, so the save falls back to no_content.
        if (c.stored) {
            ASSERT_TRUE(storedEntry());
            EXPECT_TRUE(storedEntry()->imgUrl.startsWith(QStringLiteral("assets-library://")));
        } else {
            EXPECT_FALSE(storedEntry()) << "no blank entry";
            EXPECT_TRUE(showsAddImages());
            EXPECT_EQ(BONoticeBar::defaultBar()->noticeText(), text("no_content"));
        }
        advance(1);
        if (topScreen() == screen)
            screen->popBackEventWillHappen();
        advance(1);
    }
}

TEST_F(MoodEntryTest, AnAlbumRefusalKeepsAnEditedEntrysEarlierPhoto)
{
    const QString earlier = putAlbumPicture(redBlueHalves(40, 30)).toString();
    const QZVMainPageRecordedInfo record = storedMood(QStringLiteral("hi"), earlier, QZVRecordStatusFlagSynced);
    openMood(&record);
    // Writes are made to fail only after the screen has opened on the record's earlier photo.
    PhotoAlbum::shared().setWritesFail(true);
    shoot(redBlueHalves(100, 100));
    ASSERT_TRUE(albumAnswered());
    settle();
    // The refused write leaves the record's earlier photo address in place.
    EXPECT_EQ(screen->mainPageRecordedInfo().imgUrl, earlier);
    tapBarButton();
    EXPECT_EQ(storedEntry()->imgUrl, earlier);
}

TEST_F(MoodEntryTest, LibraryPicturesKeepTheirAddressAndPhotoStreamOnesAreRefused)
{
    // A library pick keeps its album address, even for a 3000 x 2000 picture, and adds no asset to
    // the album.
    const QUrl library = putAlbumPicture(redBlueHalves(3000, 2000));
    QDir pictures(PhotoAlbum::shared().folder());
    ASSERT_TRUE(pictures.mkpath(PhotoAlbum::photoStreamFolderName()));
    ASSERT_TRUE(redBlueHalves(40, 30).save(pictures.filePath(QStringLiteral("Photo Stream/shared.JPG"))));
    const int albumSize = int(PhotoAlbum::assets(PhotoAlbum::shared().folder()).size());

    openMood();
    ui::ImagePickerController *picker = pickFromSheet("chose_from_camera");
    ASSERT_NE(picker, nullptr);
    tapView(picker->libraryItemView(0));
    advance(0.5);
    EXPECT_EQ(screen->mainPageRecordedInfo().imgUrl, library.toString());
    EXPECT_EQ(int(PhotoAlbum::assets(PhotoAlbum::shared().folder()).size()), albumSize) << "nothing written";

    picker = pickFromSheet("chose_from_camera");
    ASSERT_NE(picker, nullptr);
    // The last library item is the photo-stream picture. It raises an alert, and the earlier pick
    // stays.
    tapView(picker->libraryItemView(picker->libraryItemCount() - 1));
    advance(0.5);
    ASSERT_TRUE(waitUntil([] { return alert() != nullptr; }));
    EXPECT_EQ(alert()->message(), text("photo_stream_is_not_available,please_select_another_folder"));
    EXPECT_EQ(screen->mainPageRecordedInfo().imgUrl, library.toString()) << "the earlier pick stays";
    alert()->clickButtonAtIndex(0);
}

TEST_F(MoodEntryTest, WithoutACameraTheSheetOnlyTellsSo)
{
    // With no cameras, take_photo opens no picker and shows a one-button alert instead.
    ui::SimulatedCamera::shared().setCameras(ui::SimulatedCamera::Cameras::None);
    openMood();
    EXPECT_EQ(pickFromSheet("take_photo"), nullptr);
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->message(), text("the_device_does_not_support_camera"));
    EXPECT_EQ(alert()->buttonTitleAtIndex(0), QStringLiteral("OK"));
}

TEST_F(MoodEntryTest, FindViewSearchesByClassOrObjectNameDepthFirst)
{
    // findView matches an object name or a class name and searches depth first. The label found is
    // the first subview of branch, and a null root gives null.
    ui::View root;
    auto *branch = new ui::View;
    auto *bar = new ui::View;
    bar->setObjectName(QStringLiteral("PLCropOverlayBottomBar"));
    branch->addSubview(new ui::Label);
    branch->addSubview(bar);
    root.addSubview(branch);
    EXPECT_EQ(QZVHeartFeelingViewController::findView(&root, QStringLiteral("PLCropOverlayBottomBar")), bar);
    EXPECT_EQ(QZVHeartFeelingViewController::findView(&root, QStringLiteral("ui::Label")), branch->subviews().first());
    EXPECT_EQ(QZVHeartFeelingViewController::findView(&root, QStringLiteral("PLCameraView")), nullptr);
    EXPECT_EQ(QZVHeartFeelingViewController::findView(nullptr, QStringLiteral("ui::View")), nullptr);
}

} // namespace
