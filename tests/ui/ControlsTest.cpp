/*
 * Tests the controls and gesture recognizers placed in the fixture's window. The cases cover
 * button state values and insets, touch delivery and the pass-through of disabled buttons, Switch
 * and PageControl, TextField editing with its delegate, caret colour, scroll position and clear
 * button, and how AlertView and ActionSheet number and dismiss their buttons. Touches are made
 * with the fixture's press, moveTo, release, tap and drag helpers in window coordinates, and timed
 * parts run through advance. solid builds the single-colour square images used as button images.
 */
#include "ui/UiTestSupport.h"

#include "support/LogCapture.h"
#include "support/TextFieldStart.h"

#include "platform/ui/ActionSheet.h"
#include "platform/ui/ActionSheetDelegate.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/AlertViewDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/PinchGestureRecognizer.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextFieldDelegate.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>

#include <functional>

using namespace ui;

namespace {

class ControlsTest : public UiTestWorld
{
};

Image solid(const QColor &color, int size = 10)
{
    // A size-by-size square of one colour; the tests compare these images by identity with
    // isSameImage, not by their pixels.
    QImage pixels(size, size, QImage::Format_ARGB32_Premultiplied);
    pixels.fill(color);
    return Image(pixels);
}

TEST_F(ControlsTest, ButtonShowsTheValuesOfItsStateOrElseNormal)
{
    auto *button = new Button(QRectF(10, 10, 100, 40));
    button->setTitle(QStringLiteral("Save"));
    // Only the highlighted state gets its own title; the other states fall back to the normal one.
    button->setTitle(QStringLiteral("Saving"), ControlStateHighlighted);
    button->setImage(solid(Qt::red));
    button->setImage(solid(Qt::blue), ControlStateSelected);
    window->addSubview(button);
    EXPECT_EQ(button->currentTitle(), QStringLiteral("Save"));
    button->setHighlighted(true);
    EXPECT_EQ(button->currentTitle(), QStringLiteral("Saving"));
    button->setHighlighted(false);
    button->setSelected(true);
    // Selected has no title of its own, so the normal "Save" shows, while its own image is used.
    EXPECT_EQ(button->currentTitle(), QStringLiteral("Save"));
    EXPECT_TRUE(button->currentImage().isSameImage(button->image(ControlStateSelected)));
    button->setHighlighted(true);
    // The combined selected and highlighted state has no title set, so it falls back to normal
    // rather than to either single state.
    EXPECT_EQ(button->currentTitle(), QStringLiteral("Save")) << "selected and highlighted has no own title";
}

TEST_F(ControlsTest, EdgeInsetsMoveTheImageByTheVerticalAlignment)
{
    // A 10-point image in a 40-point high button; a top inset of 10, or a bottom one.
    struct Case {
        ContentVerticalAlignment alignment;
        EdgeInsets insets;
        double top;
    };
    // Top with a 10 inset puts the image at 10. Bottom with a 10 inset ends the area at 30, so the
    // image is at 20. Center with a top inset of 10 centres the image in the 30-point area
    // starting at 10: 10 + (30 − 10) / 2 = 20.
    const QList<Case> cases{
        {ContentVerticalAlignment::Top, {10, 0, 0, 0}, 10},       // the whole inset from the top
        {ContentVerticalAlignment::Bottom, {0, 0, 10, 0}, 20},    // the whole inset from the bottom
        {ContentVerticalAlignment::Center, {10, 0, 0, 0}, 20},    // half of it, the centring takes the rest
        {ContentVerticalAlignment::Top, {0, 0, 0, 0}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.alignment));
        auto *button = new Button(QRectF(0, 0, 100, 40));
        button->setImage(solid(Qt::red));
        button->setContentVerticalAlignment(c.alignment);
        button->setImageEdgeInsets(c.insets);
        window->addSubview(button);
        button->layoutIfNeeded();
        EXPECT_EQ(button->imageView()->frame().top(), c.top);
        // Each case deletes its button, so the next case measures a lone button.
        delete button;
    }
}

TEST_F(ControlsTest, TapSendsTouchUpInsideAndADisabledButtonLetsItThrough)
{
    // This larger button lies under the test button and catches what passes through.
    auto *below = new Button(QRectF(0, 0, 320, 200));
    auto *button = new Button(QRectF(10, 10, 100, 40));
    window->addSubview(below);
    window->addSubview(button);
    QStringList events;
    button->addTarget(TouchDown, [&] { events << "down"; });
    button->addTarget(TouchUpInside, [&] { events << "up inside"; });
    below->addTarget(TouchUpInside, [&] { events << "below"; });
    // (50, 30) lies inside the button's frame, which spans x 10 to 110 and y 10 to 50.
    press(QPointF(50, 30));
    EXPECT_TRUE(button->highlighted());
    release(QPointF(50, 30));
    EXPECT_FALSE(button->highlighted());
    EXPECT_EQ(events, QStringList({"down", "up inside"}));

    events.clear();
    press(QPointF(50, 30));
    // (300, 190) is outside the button but on the button below. The touch began on the top button,
    // so the one below is not sent anything.
    moveTo(QPointF(300, 190));
    release(QPointF(300, 190));
    EXPECT_EQ(events, QStringList({"down"})) << "released far away: up outside";

    events.clear();
    button->setEnabled(false);
    // The holder starts at y 300, so its inner button covers (10, 310) to (110, 350) in the
    // window, and a tap at (50, 330) lands on it.
    auto *holder = new View(QRectF(0, 300, 200, 100));
    int holderTaps = 0;
    holder->addGestureRecognizer(new TapGestureRecognizer([&] { ++holderTaps; }));
    auto *inner = new Button(QRectF(10, 10, 100, 40));
    inner->addTarget(TouchUpInside, [&] { events << "inner"; });
    inner->setEnabled(false);
    holder->addSubview(inner);
    window->addSubview(holder);
    tap(QPointF(50, 30));
    tap(QPointF(50, 330));
    EXPECT_EQ(events, QStringList({"below"})) << "a tap on a disabled button reaches the button beneath";
    EXPECT_EQ(holderTaps, 1) << "a tap on a disabled button reaches its superview";
    EXPECT_FALSE(button->highlighted());

    // Enabled again, the button takes its taps once more.
    events.clear();
    button->setEnabled(true);
    tap(QPointF(50, 30));
    EXPECT_EQ(events, QStringList({"down", "up inside"}));
}

TEST_F(ControlsTest, SwitchAndPageControlChangeOnTap)
{
    auto *toggle = new Switch(QRectF(10, 10, 0, 0));
    // The zero size in the frame gives way to the switch's fixed 51×31.
    EXPECT_EQ(toggle->bounds().size(), QSizeF(51, 31));
    int toggles = 0;
    toggle->addTarget(ValueChanged, [&] { ++toggles; });
    window->addSubview(toggle);
    tapView(toggle);
    EXPECT_TRUE(toggle->on());
    EXPECT_EQ(toggles, 1);

    auto *dots = new PageControl(QRectF(0, 100, 320, 37));
    dots->setNumberOfPages(3);
    window->addSubview(dots);
    int changes = 0;
    dots->addTarget(ValueChanged, [&] { ++changes; });
    // A tap right of the centre of the 320-wide dots moves to the next page, and a tap left of it
    // moves to the previous one.
    tap(QPointF(300, 118));
    EXPECT_EQ(dots->currentPage(), 1);
    tap(QPointF(20, 118));
    EXPECT_EQ(dots->currentPage(), 0);
    tap(QPointF(20, 118));
    EXPECT_EQ(dots->currentPage(), 0) << "no page before the first";
    // Only the two real page changes fire; the tap at page 0 sends nothing.
    EXPECT_EQ(changes, 2);
    dots->setHidesForSinglePage(true);
    dots->setNumberOfPages(1);
    // With hidesForSinglePage set, a single page hides the control.
    EXPECT_TRUE(dots->hidden());
}

// Refuses digits; keeps a journal.
struct DigitFreeField : TextFieldDelegate {
    QStringList journal;
    bool textFieldShouldChangeCharacters(TextField *, int location, int length, const QString &replacement) override
    {
        journal << QStringLiteral("change %1 %2 %3").arg(location).arg(length).arg(replacement);
        // Any replacement that contains a digit is refused, and the field keeps its text.
        return !replacement.contains(QRegularExpression(QStringLiteral("[0-9]")));
    }
    void textFieldDidBeginEditing(TextField *) override { journal << "begin"; }
    void textFieldDidEndEditing(TextField *) override { journal << "end"; }
};

TEST_F(ControlsTest, TextFieldEditsOnlyWhileFirstResponderAndAsksItsDelegate)
{
    DigitFreeField delegate;
    auto *first = new TextField(QRectF(10, 10, 200, 30));
    auto *second = new TextField(QRectF(10, 50, 200, 30));
    first->setDelegate(&delegate);
    window->addSubview(first);
    window->addSubview(second);
    settle();
    int changes = 0, returns = 0;
    first->addTarget(EditingChanged, [&] { ++changes; });
    first->addTarget(EditingDidEndOnExit, [&] { ++returns; });

    EXPECT_TRUE(first->becomeFirstResponder());
    EXPECT_TRUE(first->isFirstResponder());
    // The "1" is asked about at location 2 with length 0 and is refused, so only three edits go
    // through and changes is 3.
    QTest::keyClicks(first->lineEdit(), QStringLiteral("ab1c"));
    EXPECT_EQ(first->text(), QStringLiteral("abc"));
    EXPECT_EQ(changes, 3);
    EXPECT_TRUE(delegate.journal.contains(QStringLiteral("change 2 0 1")));
    // Return fires EditingDidEndOnExit.
    QTest::keyClick(first->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(returns, 1);

    second->becomeFirstResponder();
    EXPECT_FALSE(first->isFirstResponder());
    EXPECT_EQ(window->firstResponder(), second);
    // The first journal entry comes from the first field starting to edit, and the last from it
    // ending when the second field takes over.
    EXPECT_EQ(delegate.journal.constFirst(), QStringLiteral("begin"));
    EXPECT_EQ(delegate.journal.constLast(), QStringLiteral("end"));
    second->removeFromSuperview();
    EXPECT_EQ(window->firstResponder(), nullptr) << "leaving the window ends editing";
    // The removed field is no longer in the window, so the test deletes it.
    delete second;
}

TEST_F(ControlsTest, TextFieldDrawsItsCaretInItsTintWhileEditing)
{
    auto *field = new TextField(QRectF(10, 10, 200, 30));
    field->setTextColor(Qt::black);
    field->setTintColor(QColor(0xE2, 0x36, 0x74));
    window->addSubview(field);
    field->setText(QStringLiteral("1380"));
    settle();
    const auto caretPixel = [&] {
        // The caret's centre pixel is read from a fresh grab of the line edit.
        const QRect caret = field->caretRect();
        return field->lineEdit()->grab().toImage().pixelColor(caret.center());
    };
    EXPECT_NE(caretPixel(), QColor(0xE2, 0x36, 0x74)) << "no caret before editing";
    field->becomeFirstResponder();
    EXPECT_EQ(caretPixel(), QColor(0xE2, 0x36, 0x74));
    field->setTintColor(Qt::blue);
    EXPECT_EQ(caretPixel(), QColor(Qt::blue)) << "follows the tint";
    field->resignFirstResponder();
    // Once editing ends, the caret is no longer drawn in the tint.
    EXPECT_NE(caretPixel(), QColor(Qt::blue));
}

TEST_F(ControlsTest, ATextLongerThanTheFieldShowsItsStartUnlessEdited)
{
    // The text is far wider than the 150-point field, so which end is shown depends on the editing
    // state.
    const QString street = QStringLiteral("12 Zhongshan Road, Building 7, Unit 3, Room 1201, by the east gate");
    auto *field = new TextField(QRectF(10, 10, 150, 30));
    window->addSubview(field);
    // This target makes the return key end editing, which is one of the two endings tried below.
    field->addTarget(EditingDidEndOnExit, [field] { field->resignFirstResponder(); });
    field->setText(street);
    settle();
    EXPECT_TRUE(TextFieldStart::shown(*field)) << "set while not edited";

    const struct {
        const char *what;
        std::function<void()> endEditing;
    } endings[] = {
        {"editing ended", [field] { field->resignFirstResponder(); }},
        {"return key", [field] { QTest::keyClick(field->lineEdit(), Qt::Key_Return); }},
    };
    for (const auto &ending : endings) {
        SCOPED_TRACE(ending.what);
        ASSERT_TRUE(field->becomeFirstResponder());
        QTest::keyClicks(field->lineEdit(), QStringLiteral(", flat B"));
        EXPECT_EQ(field->text(), street + QStringLiteral(", flat B")) << "typed after the text";
        EXPECT_FALSE(TextFieldStart::shown(*field)) << "the caret's end shows while typing";
        ending.endEditing();
        EXPECT_FALSE(field->editing());
        EXPECT_TRUE(TextFieldStart::shown(*field));
        // The text is reset so the next ending starts from the same state.
        field->setText(street);
    }
    field->becomeFirstResponder();
    // Text set during editing keeps the caret after it, so the start is not shown.
    field->setText(street + QStringLiteral(" (rear)"));
    EXPECT_FALSE(TextFieldStart::shown(*field)) << "set while edited: the caret stays after the text";
}

TEST_F(ControlsTest, ClearButtonFollowsItsModeAndTheEditingState)
{
    auto *field = new TextField(QRectF(10, 10, 200, 30));
    window->addSubview(field);
    field->setText(QStringLiteral("typed"));
    // idle is the expected clear button state while not editing, and editing is the expected state
    // while editing.
    const struct {
        TextFieldViewMode mode;
        bool idle;
        bool editing;
    } cases[] = {
        {TextFieldViewMode::Never, false, false},
        {TextFieldViewMode::WhileEditing, false, true},
        {TextFieldViewMode::UnlessEditing, true, false},
        {TextFieldViewMode::Always, true, true},
    };
    for (const auto &c : cases) {
        field->setClearButtonMode(c.mode);
        EXPECT_EQ(field->lineEdit()->isClearButtonEnabled(), c.idle) << int(c.mode);
        field->becomeFirstResponder();
        EXPECT_EQ(field->lineEdit()->isClearButtonEnabled(), c.editing) << int(c.mode);
        field->resignFirstResponder();
        EXPECT_EQ(field->lineEdit()->isClearButtonEnabled(), c.idle) << int(c.mode);
    }
}

struct AlertJournal : AlertViewDelegate, ActionSheetDelegate {
    QStringList calls;
    void alertViewClickedButtonAtIndex(AlertView *, qint64 index) override { calls << QStringLiteral("click %1").arg(index); }
    void alertViewDidDismissWithButtonIndex(AlertView *, qint64 index) override
    {
        calls << QStringLiteral("dismissed %1").arg(index);
    }
    void actionSheetClickedButtonAtIndex(ActionSheet *, qint64 index) override
    {
        calls << QStringLiteral("sheet %1").arg(index);
    }
};

TEST_F(ControlsTest, AlertNumbersCancelFirstAndTellsTheClickThenTheDismissal)
{
    AlertJournal journal;
    auto *alert = new AlertView(QStringLiteral("Title"), QStringLiteral("Message"), &journal,
                                QStringLiteral("Cancel"), {QStringLiteral("One"), QStringLiteral("Two")});
    // Cancel takes index 0, and the other buttons follow from 1 in order.
    EXPECT_EQ(alert->cancelButtonIndex(), 0);
    EXPECT_EQ(alert->firstOtherButtonIndex(), 1);
    EXPECT_EQ(alert->buttonTitleAtIndex(2), QStringLiteral("Two"));
    alert->show();
    ASSERT_EQ(AlertView::visibleAlertViews(), QList<AlertView *>({alert}));
    // Half a second lets the show animation end before the tap.
    advance(0.5);
    // The buttons stack, cancel last: tap the first other button at the top of the stack.
    QList<Button *> buttons = alert->findChildren<Button *>();
    Button *two = nullptr;
    for (Button *button : buttons)
        if (button->currentTitle() == QStringLiteral("Two"))
            two = button;
    ASSERT_NE(two, nullptr);
    tapView(two);
    // The click is reported at once, and the dismissal only after the hide animation.
    EXPECT_EQ(journal.calls, QStringList({"click 2"}));
    // The alert leaves the visible list as soon as it is tapped, before it has finished hiding.
    EXPECT_TRUE(AlertView::visibleAlertViews().isEmpty());
    advance(0.5);
    EXPECT_EQ(journal.calls, QStringList({"click 2", "dismissed 2"}));
}

TEST_F(ControlsTest, ActionSheetNumbersCancelLastAndATapOutsideCancels)
{
    AlertJournal journal;
    auto *sheet = new ActionSheet(QString(), &journal, QStringLiteral("Cancel"), QStringLiteral("Delete"),
                                  {QStringLiteral("Phone"), QStringLiteral("E-mail")});
    // The destructive button is 0, the other buttons are 1 and 2, and cancel comes last at 3.
    EXPECT_EQ(sheet->destructiveButtonIndex(), 0);
    EXPECT_EQ(sheet->buttonTitleAtIndex(1), QStringLiteral("Phone"));
    EXPECT_EQ(sheet->cancelButtonIndex(), 3);
    sheet->showInView(window.get());
    advance(0.5);
    // A tap away from the sheet's buttons reports the cancel index, 3.
    tap(QPointF(160, 100));
    EXPECT_EQ(journal.calls, QStringList({"sheet 3"}));
}

TEST_F(ControlsTest, AnAlertOrSheetWithNoWindowToShowInSaysSoAndFreesItself)
{
    // With the window gone, there is no key window to show in.
    window.reset();
    ASSERT_EQ(Window::keyWindow(), nullptr);
    LogCapture log;
    QPointer<AlertView> alert = new AlertView(QStringLiteral("Lost"), QString(), nullptr, QStringLiteral("OK"));
    alert->show();
    QPointer<ActionSheet> sheet = new ActionSheet(QStringLiteral("Gone"), nullptr, QStringLiteral("Cancel"), QString(), {});
    sheet->showInView(nullptr);
    // Both objects free themselves through deferred deletion, so the posted deletes are flushed
    // before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alert.isNull());
    EXPECT_TRUE(sheet.isNull());
    EXPECT_TRUE(log.contains(QStringLiteral("no window to show \"Lost\"")));
    EXPECT_TRUE(log.contains(QStringLiteral("no window to show \"Gone\"")));
    EXPECT_TRUE(AlertView::visibleAlertViews().isEmpty());
}

TEST_F(ControlsTest, GesturesReportTapsDragsAndPinches)
{
    auto *area = new View(QRectF(0, 0, 320, 300));
    auto *photo = new Label(QRectF(50, 50, 100, 100)); // takes no touches: they reach the area
    area->addSubview(photo);
    window->addSubview(area);
    int taps = 0;
    auto *tapper = new TapGestureRecognizer([&] { ++taps; });
    area->addGestureRecognizer(tapper);
    QList<QPointF> translations;
    auto *pan = new PanGestureRecognizer;
    pan->setAction([&] { translations << pan->translationInView(area); });
    area->addGestureRecognizer(pan);
    auto *pinch = new PinchGestureRecognizer;
    QList<GestureRecognizer::State> pinchStates;
    pinch->setAction([&] { pinchStates << pinch->state(); });
    area->addGestureRecognizer(pinch);

    tap(QPointF(100, 100));
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(tapper->locationInView(area), QPointF(100, 100));
    // The drag is done in 4 steps. The last translation is (160 − 100, 140 − 100) = (60, 40).
    drag(QPointF(100, 100), QPointF(160, 140), 4);
    EXPECT_EQ(taps, 1) << "a drag is no tap";
    ASSERT_FALSE(translations.isEmpty());
    EXPECT_EQ(translations.constLast(), QPointF(60, 40));
    // pinchBy multiplies the scale: 1.5 × 2.0 = 3.0. The first call begins the pinch and the
    // second changes it.
    pinch->pinchBy(1.5);
    pinch->pinchBy(2.0);
    EXPECT_DOUBLE_EQ(pinch->scale(), 3.0);
    pinch->endPinch();
    EXPECT_EQ(pinchStates, QList<GestureRecognizer::State>({GestureRecognizer::State::Began,
                                                            GestureRecognizer::State::Changed,
                                                            GestureRecognizer::State::Ended}));
    // After endPinch the scale goes back to 1.
    EXPECT_EQ(pinch->scale(), 1.0) << "a new pinch starts from 1";
}

} // namespace
