/*
 * Tests BaseScrollController, which puts the screen's content on a base view inside a scroll view.
 * When the keyboard rises it shrinks the scroll view to the keyboard's top and then scrolls the
 * focused input into sight. FormScreen registers its two fields with the controller's input
 * collection, which the controller uses to find the focused input and its bottom line. Keyboard
 * show and hide are posted directly to the shared ui::Keyboard, and the timed advances let the
 * shrink and the scroll animations run in order. The last tests exercise BOTextInputViewCollection
 * and BOTextFieldCollection, which move focus from one input to the next.
 */
#include "ui/UiTestSupport.h"

#include "support/LogCapture.h"

#include "platform/ui/Control.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "shell/base/BOTextFieldCollection.h"
#include "shell/base/BaseNavigationController.h"
#include "shell/base/BaseScrollController.h"

namespace {

// A form with a field near the top and one whose bottom lies 50 points below the top of a
// risen keyboard (the screen's view starts 64 points down the window).
class FormScreen : public BaseScrollController
{
public:
    void viewDidLoad() override
    {
        BaseScrollController::viewDidLoad();
        top = new ui::TextField(QRectF(10, 20, 200, 30));
        // The field's top is keyboardTop + 20, so its bottom is 288 + 50 = 338 in the screen
        // view's coordinates.
        low = new ui::TextField(QRectF(10, keyboardTop + 50 - 30, 200, 30));
        baseView()->addSubview(top);
        baseView()->addSubview(low);
        textInputViews()->appendOneTextInputView(top);
        textInputViews()->appendOneTextInputView(low);
        // The base height gives the base view and the scroll content a height of 100.
        setBaseViewBaseHeight(100);
    }

    // The 568-point window minus the 216-point keyboard minus the view's 64-point offset gives
    // 288.
    static constexpr double keyboardTop = 568 - 216 - 64;
    ui::TextField *top = nullptr;
    ui::TextField *low = nullptr;
};

class BaseScrollControllerTest : public UiTestWorld
{
protected:
    FormScreen *showForm()
    {
        auto *form = new FormScreen;
        navigation = new BaseNavigationController(form);
        window->setRootViewController(navigation);
        settle();
        return form;
    }
    // Both keyboard notifications carry the window's bounds.
    void keyboardUp() { ui::Keyboard::instance()->postShow(window->bounds()); }
    void keyboardDown() { ui::Keyboard::instance()->postHide(window->bounds()); }

    BaseNavigationController *navigation = nullptr;
};

TEST_F(BaseScrollControllerTest, ScrollViewFillsTheScreenWithTheContentOnTheBaseView)
{
    FormScreen *form = showForm();
    // The full screen view is 568 − 64 = 504 points tall.
    EXPECT_EQ(form->scrollView()->frame(), QRectF(0, 0, 320, 504));
    EXPECT_EQ(form->baseView()->frame(), QRectF(0, 0, 320, 100));
    EXPECT_EQ(form->scrollView()->contentSize(), QSizeF(320, 100));
    EXPECT_TRUE(form->scrollView()->alwaysBounceVertical());
}

TEST_F(BaseScrollControllerTest, FocusedInputBelowTheKeyboardScrollsTenPointsAboveIt)
{
    FormScreen *form = showForm();
    form->low->becomeFirstResponder();
    LogCapture log;
    keyboardUp();
    EXPECT_TRUE(log.contains(QStringLiteral("keyBoardWillShowOrRise")));
    EXPECT_EQ(form->scrollView()->frame().height(), FormScreen::keyboardTop) << "ends at the keyboard's top";
    EXPECT_EQ(form->baseView()->frame().height(), FormScreen::keyboardTop) << "taps above the keyboard end editing";
    // The content offset does not change until the shrink has run.
    EXPECT_EQ(form->scrollView()->contentOffset(), QPointF(0, 0)) << "scrolling waits for the shrink";
    advance(0.25);
    advance(0.3);
    // The bottom of the low field at 338, plus the 10-point margin, minus the 288-point visible
    // height gives an offset of 60.
    EXPECT_EQ(form->scrollView()->contentOffset(), QPointF(0, 60));

    keyboardDown();
    // When the keyboard goes down the frame is restored immediately, and the scroll offset is left
    // where it was.
    EXPECT_EQ(form->scrollView()->frame(), QRectF(0, 0, 320, 504)) << "at once";
    EXPECT_EQ(form->scrollView()->contentOffset(), QPointF(0, 60)) << "the content stays where it was";
}

TEST_F(BaseScrollControllerTest, InputWellAboveTheKeyboardCausesNoScrolling)
{
    FormScreen *form = showForm();
    form->top->becomeFirstResponder();
    keyboardUp();
    advance(1.0);
    // The top field's bottom at 50 is well above 288, so no scrolling is needed.
    EXPECT_EQ(form->scrollView()->contentOffset(), QPointF(0, 0));
    EXPECT_EQ(form->scrollView()->frame().height(), FormScreen::keyboardTop);
}

TEST_F(BaseScrollControllerTest, KeyboardIsHeardOnlyWhileTheScreenIsInSight)
{
    FormScreen *form = showForm();
    // While another screen covers the form, keyboard notifications leave the form unchanged.
    navigation->pushViewController(new BaseScrollController, false);
    keyboardUp();
    EXPECT_EQ(form->scrollView()->frame().height(), 504);
    navigation->popViewController(false);
    keyboardUp();
    EXPECT_EQ(form->scrollView()->frame().height(), FormScreen::keyboardTop);
}

TEST_F(BaseScrollControllerTest, TapOnEmptySpaceAndBackEndEditing)
{
    FormScreen *form = showForm();
    form->top->becomeFirstResponder();
    // A window y of 154 is y 90 in the view, inside the 100-point base view. x 300 is to the right
    // of both fields, which end at 210.
    tap(QPointF(300, 64 + 90));
    EXPECT_FALSE(form->top->isFirstResponder());
    form->low->becomeFirstResponder();
    // The back event ends editing before the pop happens.
    form->popBackEventWillHappen();
    EXPECT_FALSE(form->low->isFirstResponder());
}

TEST_F(BaseScrollControllerTest, InputCollectionPassesTheKeyboardOnAndEndsAfterTheLast)
{
    FormScreen *form = showForm();
    BOTextInputViewCollection *inputs = form->textInputViews();
    auto *label = new ui::Label;
    form->baseView()->addSubview(label);
    inputs->appendOneTextInputView(label);
    inputs->appendOneTextInputView(form->top);
    // The label is refused because it is not a text input, and the second append of top is refused
    // as a duplicate.
    EXPECT_EQ(inputs->allTextInputViews().size(), 2) << "no label, no duplicate";
    EXPECT_EQ(inputs->indexOfObject(label), BOTextInputViewCollection::notFound);
    // Index 2 is past the end of the collection, so nullptr is returned.
    EXPECT_EQ(inputs->objectInTextInputViewsAtIndex(2), nullptr);

    inputs->textInputViewBecomeFirstResponder(form->top);
    inputs->nextTextInputViewBecomeFirstResponder(form->top);
    EXPECT_EQ(inputs->firstResponderTextInputView(), form->low);
    // Passing a view that is not in the collection leaves focus where it was.
    inputs->nextTextInputViewBecomeFirstResponder(label);
    EXPECT_EQ(inputs->firstResponderTextInputView(), form->low) << "an unlisted view changes nothing";
    inputs->nextTextInputViewBecomeFirstResponder(form->low);
    EXPECT_EQ(inputs->firstResponderTextInputView(), nullptr) << "after the last, editing ends";

    form->top->setText(QStringLiteral("a"));
    inputs->allTextInputViewsTextClear();
    EXPECT_TRUE(form->top->text().isEmpty());
    // For a text field the bottom line is its height of 30, not its frame bottom of 50. nullptr
    // gives 0.
    EXPECT_EQ(BOTextInputViewCollection::textInputViewBottomLine(form->top), 30);
    EXPECT_EQ(BOTextInputViewCollection::textInputViewBottomLine(nullptr), 0);
}

TEST_F(BaseScrollControllerTest, TextViewBottomLineIsBelowTheCaret)
{
    auto *text = new ui::TextView(QRectF(0, 0, 200, 200));
    window->addSubview(text);
    text->setText(QStringLiteral("one\ntwo\nthree"));
    // The caret is placed at the end so that settle lays the view out with all three lines.
    text->setSelectedRange(int(text->text().size()), 0);
    settle();
    const double oneLine = [&] {
        // The caret is moved to the start inside the lambda, so oneLine is measured on the first
        // line.
        text->setSelectedRange(0, 0);
        return BOTextInputViewCollection::textInputViewBottomLine(text);
    }();
    text->setSelectedRange(int(text->text().size()), 0);
    const double threeLines = BOTextInputViewCollection::textInputViewBottomLine(text);
    EXPECT_GT(oneLine, 8) << "below the top inset";
    // Two more lines move the bottom line down by more than 20 points.
    EXPECT_GT(threeLines, oneLine + 20);
}

TEST_F(BaseScrollControllerTest, FieldCollectionKeepsTheKeyboardAfterTheLastField)
{
    FormScreen *form = showForm();
    BOTextFieldCollection fields;
    auto *label = new ui::Label;
    // The label and the second top are skipped, and the order of the remaining fields is kept.
    fields.appendTextFieldsWithArray({form->top, label, form->low, form->top});
    EXPECT_EQ(fields.allTextFields(), QList<ui::TextField *>({form->top, form->low}));
    fields.textFieldBecomeFirstResponder(form->low);
    // Unlike the input collection, going past the last field keeps the keyboard on it.
    fields.nextTextFieldBecomeFirstResponder(form->low);
    EXPECT_EQ(fields.firstResponderTextField(), form->low);
    fields.allTextFieldsResignFirstResponder();
    EXPECT_TRUE(fields.firstResponderTextField() == nullptr);
    // The label was never added to a view, so the test deletes it itself.
    delete label;
}

} // namespace
