/*
 * Tests the shell's shared controls: the bottom popup with its slide and tap-outside hiding, the
 * date panel's range and OK report, the text view's placeholder, and the label that resizes around
 * an anchor. PopupJournal is the delegate of both the popup and the date panel, and it records
 * what they tell. popupWith places a 320 x 504 screen view 64 points down in the window, with a
 * popup on it holding the given panels.
 */
#include "ui/UiTestSupport.h"

#include "platform/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "shell/controls/BOBottomPopupView.h"
#include "shell/controls/BOBottomPopupViewDelegate.h"
#include "shell/controls/QZVDatePickerDelegate.h"
#include "shell/controls/QZVDatePickerView.h"
#include "shell/controls/QZVPlaceHolderTextView.h"
#include "shell/controls/QZVSizeAdaptiveLabel.h"

#include <QPlainTextEdit>
#include <QTest>

namespace {

// calls keeps the popup's notices in order; date keeps the last date the panel reported.
struct PopupJournal : BOBottomPopupViewDelegate, QZVDatePickerDelegate {
    QStringList calls;
    QDateTime date;
    void bottomPopupViewWillShow(BOBottomPopupView *) override { calls << "will show"; }
    void bottomPopupViewDidHidden(BOBottomPopupView *) override { calls << "did hide"; }
    void selectedDate(const QDateTime &chosen) override { date = chosen; }
};

class SharedControlsTest : public UiTestWorld
{
protected:
    BOBottomPopupView *popupWith(const QList<QObject *> &panels)
    {
        // Window point y = 64 + 100 is therefore y = 100 on this screen, above any panel taller
        // than 404 points.
        screen = new ui::View(QRectF(0, 64, 320, 504));
        window->addSubview(screen);
        auto *popup = new BOBottomPopupView(panels);
        popup->setDelegate(&journal);
        screen->addSubview(popup);
        return popup;
    }

    ui::View *screen = nullptr;
    PopupJournal journal;
};

TEST_F(SharedControlsTest, PopupSlidesItsPanelUpFromTheBottomAndHidesOnATapOutside)
{
    auto *panel = new ui::View(QRectF(30, 40, 320, 246));
    auto *other = new ui::View(QRectF(0, 0, 320, 100));
    QObject notAView;
    // Objects that are not views are left out of the panels. The last panel is the visible one and
    // is moved to (0, 0); the others are hidden.
    BOBottomPopupView *popup = popupWith({other, &notAView, panel});
    EXPECT_TRUE(popup->hidden());
    EXPECT_EQ(popup->customViews(), QList<ui::View *>({other, panel}));
    EXPECT_EQ(popup->currentVisibleCustomView(), panel) << "the last panel";
    EXPECT_EQ(panel->frame().topLeft(), QPointF(0, 0));
    EXPECT_TRUE(other->hidden());

    popup->bottomPopupViewShowAnimated();
    EXPECT_EQ(journal.calls, QStringList({"will show"}));
    EXPECT_EQ(popup->frame(), QRectF(0, 0, 320, 504));
    // The popup fills its parent, and the panel's base sits on the bottom edge: 504 − 246 = 258.
    EXPECT_EQ(popup->customBaseView()->frame(), QRectF(0, 504 - 246, 320, 246));
    EXPECT_EQ(popup->customBaseView()->presentationFrame().top(), 504) << "starts just below the bottom edge";
    // A second show and a hide sent during the slide have no effect.
    popup->bottomPopupViewShowAnimated();
    popup->bottomPopupViewHide(true);
    advance(0.25);
    EXPECT_FALSE(popup->hidden()) << "calls during the slide are ignored";
    EXPECT_EQ(popup->tintBackground()->alpha(), 1.0);

    // The tap at screen y = 100 is above the panel, which starts at 258, so it counts as outside.
    tap(QPointF(160, 64 + 100));
    advance(0.25);
    EXPECT_TRUE(popup->hidden());
    EXPECT_EQ(journal.calls, QStringList({"will show", "did hide"}));
}

// While the popup slides away the application takes no touch: the second tap of a double tap
// outside it reaches nothing beneath (the popup's own dimmed area still lies over the point,
// so this also held before the application-wide rule), and the first tap after the slide works.
TEST_F(SharedControlsTest, ASecondTapWhileThePopupSlidesAwayReachesNothingBeneath)
{
    BOBottomPopupView *popup = popupWith({new ui::View(QRectF(0, 0, 320, 246))});
    int taps = 0;
    auto *beneath = new ui::Button(QRectF(0, 0, 320, 200));
    beneath->addTarget(ui::TouchUpInside, [&taps] { ++taps; }, beneath);
    screen->insertSubviewAtIndex(beneath, 0);
    popup->bottomPopupViewShowAnimated();
    advance(1);
    settle();

    const QPointF outside(160, 64 + 100);
    // The first tap starts the slide away. The second, 0.12 s later, must reach nothing, neither
    // the popup's dimmed area nor the button beneath.
    tap(outside);
    advance(0.12);
    tap(outside);
    EXPECT_EQ(taps, 0) << "the second tap reached the view beneath";
    // The rest of the slide, plus 0.01 s, to be past its end.
    advance(BOBottomPopupView::animationDuration - 0.12 + 0.01);
    EXPECT_TRUE(popup->hidden());
    EXPECT_EQ(journal.calls, QStringList({"will show", "did hide"}));
    tap(outside);
    EXPECT_EQ(taps, 1);
}

TEST_F(SharedControlsTest, PopupWithoutPanelsOnlyDimsAndHidingAtOnceStillTells)
{
    // With no panels, only the dimming shows: black at alpha 102, which is 0.4 × 255, with a base
    // of zero size. Hiding without animation is immediate and still tells the delegate.
    BOBottomPopupView *popup = popupWith({});
    EXPECT_EQ(popup->currentVisibleCustomView(), nullptr);
    popup->bottomPopupViewShowAnimated();
    advance(0.3);
    EXPECT_EQ(popup->customBaseView()->frame().size(), QSizeF(0, 0));
    EXPECT_EQ(popup->tintBackground()->backgroundColor(), QColor(0, 0, 0, 102));
    popup->bottomPopupViewHide(false);
    EXPECT_TRUE(popup->hidden());
    EXPECT_EQ(journal.calls.constLast(), QStringLiteral("did hide"));
    popup->setBackgroundColor(Qt::red);
    EXPECT_EQ(popup->backgroundColor().alpha(), 0) << "always clear";
}

TEST_F(SharedControlsTest, PopupStaysWhenTapsOutsideAreOff)
{
    BOBottomPopupView *popup = popupWith({new ui::View(QRectF(0, 0, 320, 100))});
    // With taps outside turned off, only the switch call hides the popup again.
    popup->setIsToHideWhenTapOutSide(false);
    popup->bottomPopupViewSwitchVisibleState();
    advance(0.3);
    tap(QPointF(160, 100));
    advance(0.3);
    EXPECT_FALSE(popup->hidden());
    popup->bottomPopupViewSwitchVisibleState();
    advance(0.3);
    EXPECT_TRUE(popup->hidden());
}

TEST_F(SharedControlsTest, DatePanelOffersDatesFromOctober2014UntilItWasMadeAndReportsOnOK)
{
    // The time is read before the panel is made, to match its maximum date; after 60 s, OK still
    // reports that moment.
    const QDateTime made = QDateTime::fromSecsSinceEpoch(qint64(Clock::now()));
    auto *panel = new QZVDatePickerView(QRectF(0, 0, 320, 246));
    panel->setDelegate(&journal);
    window->addSubview(panel);
    // A 30-point bar with a 50-point OK button at its right edge sits above a 216-point picker.
    EXPECT_EQ(panel->datePicker()->frame(), QRectF(0, 30, 320, 216));
    EXPECT_EQ(panel->datePicker()->minimumDate(), QDateTime(QDate(2014, 10, 1), QTime(0, 0), Qt::LocalTime));
    EXPECT_EQ(panel->datePicker()->maximumDate(), made);
    EXPECT_EQ(panel->okButton()->frame(), QRectF(270, 0, 50, 30));
    advance(60);
    tapView(panel->okButton());
    EXPECT_EQ(journal.date, made) << "the moment the panel was made, not now";
    panel->datePicker()->setDate(made.addDays(-3));
    // The value-changed action is sent by hand after the date is set, as a user's scroll would
    // send it.
    panel->datePicker()->sendActionsForControlEvents(ui::ValueChanged);
    tapView(panel->okButton());
    EXPECT_EQ(journal.date, made.addDays(-3));
}

TEST_F(SharedControlsTest, PlaceholderShowsWhileTheTextIsEmpty)
{
    auto *text = new QZVPlaceHolderTextView(QRectF(0, 0, 300, 100));
    window->addSubview(text);
    EXPECT_EQ(ui::Font::pointSize(text->font()), 16);
    // An empty placeholder becomes a single space.
    text->setPlaceHolder(QString());
    EXPECT_EQ(text->placeHolderLabel()->text(), QStringLiteral(" "));
    text->setPlaceHolder(QStringLiteral("How do you feel?"));
    text->setPlaceHolderColor(Qt::gray);
    EXPECT_EQ(text->placeHolderLabel()->textColor(), QColor(Qt::gray));
    EXPECT_GE(text->placeHolderLabel()->frame().top(), 0);
    text->becomeFirstResponder();
    // Typing a character hides the placeholder, and deleting it shows the placeholder again.
    QTest::keyClick(text->textEdit(), Qt::Key_A);
    EXPECT_TRUE(text->placeHolderLabel()->hidden());
    QTest::keyClick(text->textEdit(), Qt::Key_Backspace);
    EXPECT_FALSE(text->placeHolderLabel()->hidden());
    QZVPlaceHolderTextView plain;
    EXPECT_FALSE(plain.hasFont()) << "made without a frame, the font is left unset";
}

TEST_F(SharedControlsTest, SizeAdaptiveLabelKeepsItsAnchor)
{
    // The label resizes to fit its text while keeping its anchor. With alignment 0 the left edge
    // stays at 100, with 1 the centre stays at 140 (100 + 80 / 2), and with 2 the right edge stays
    // at 180.
    for (qint64 alignment : {0, 1, 2}) {
        QZVSizeAdaptiveLabel label(QRectF(100, 0, 80, 20));
        label.setAlignmentType(alignment);
        label.setText(QStringLiteral("12345"));
        const QSizeF fit = label.sizeThatFits(QSizeF());
        const double expectedX = alignment == 0 ? 100 : alignment == 1 ? 140 - fit.width() / 2 : 180 - fit.width();
        EXPECT_EQ(label.frame(), QRectF(expectedX, 0, fit.width(), fit.height())) << "alignment " << alignment;
    }
    QZVSizeAdaptiveLabel label;
    label.setAlignmentType(2);
    // Values outside 0–2, such as 3 and −1, set the alignment to 0, even when it was 2 before.
    label.setAlignmentType(3);
    EXPECT_EQ(label.alignmentType(), 0);
    label.setAlignmentType(-1);
    EXPECT_EQ(label.alignmentType(), 0);
}

} // namespace
