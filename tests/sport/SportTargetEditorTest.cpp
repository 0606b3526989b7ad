/*
 * Tests the sport target editor, which shows a number field over an edit bar and reports an
 * accepted target to its delegate as it leaves. The fixture pushes a fresh editor with an optional
 * original target, and leave() exits either through the back button or by sending Return to the
 * field's line edit. A target is accepted only in the range the table shows, 5000 to 59999, read
 * from its leading digits. Any other text raises a one-button alert and keeps the editor, with the
 * text left as typed. TargetLog records every reported target, together with whether the editor
 * was still on top at that moment.
 */
#include "SportPagesWorld.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

#include <QLineEdit>
#include "shell/base/BaseNavigationController.h"
#include "sport/target/QZVSportTargetEditController.h"
#include "sport/target/QZVSportTargetEditControllerDelegate.h"

#include <QPointer>
#include <QTest>

namespace {

// Records each reported target and whether the editor was still on top when it came.
struct TargetLog : QZVSportTargetEditControllerDelegate {
    // The test sets this to the fixture's check, so each callback records the stack as it was when
    // the target arrived.
    std::function<bool()> editorOnTop;
    QList<qint64> targets;
    QList<bool> onTopWhenTold;
    void sportTargetEditComplete(qint64 sportTarget) override
    {
        targets.append(sportTarget);
        onTopWhenTold.append(editorOnTop());
    }
};

// A delegate that keeps the default (does nothing) method.
struct SilentDelegate : QZVSportTargetEditControllerDelegate {
};

// The two exits from the editor, each of which must validate the field.
enum class Leave { BackButton, ReturnKey };

} // namespace

class SportTargetEditorTest : public SportPagesWorld
{
protected:
    QZVSportTargetEditController *openEditor(std::optional<qint64> original, QZVSportTargetEditControllerDelegate *delegate)
    {
        editor = new QZVSportTargetEditController;
        editor->setOriginalSportTarget(original);
        editor->setDelegate(delegate);
        push(editor);
        return editor;
    }
    void leave(Leave how)
    {
        if (how == Leave::BackButton) {
            tapBack();
            return;
        }
        // Return goes to the QLineEdit underneath the ui::TextField. The advance and settle let
        // the pop transition finish before the stack is read.
        QTest::keyClick(editor->sportTargetTextField()->lineEdit(), Qt::Key_Return);
        advance(0.6);
        settle();
    }
    // This is false once the controller is gone, since the QPointer then reads null.
    bool editorOnTop() const { return editor && topScreen() == editor; }

    QPointer<QZVSportTargetEditController> editor;
};

TEST_F(SportTargetEditorTest, OpensWithTheOriginalTargetInTheNumberFieldOverTheBar)
{
    openEditor(12345, nullptr);
    ui::TextField *field = editor->sportTargetTextField();
    EXPECT_EQ(editor->titleText(), text("motion_goal"));
    EXPECT_EQ(field->text(), QStringLiteral("12345"));
    EXPECT_EQ(field->placeholder(), text("stepTaget_limit"));
    EXPECT_EQ(field->keyboardType(), ui::KeyboardType::NumberPad);
    EXPECT_EQ(field->returnKeyType(), ui::ReturnKeyType::Done);
    EXPECT_TRUE(field->isFirstResponder()) << "the field takes the keyboard once the editor is in sight";
    EXPECT_EQ(editor->editBarImageView()->frame(), QRectF(0, 16, 320, 44));
    EXPECT_EQ(field->frame(), QRectF(12, 23, 296, 30));
    EXPECT_EQ(editor->baseViewBaseHeight(), 60);
    EXPECT_TRUE(editor->editBarImageView()->image().isResizable());

    tapBack();
    // A missing original target leaves the field empty rather than showing a number.
    openEditor(std::nullopt, nullptr);
    EXPECT_EQ(editor->sportTargetTextField()->text(), QString());
}

TEST_F(SportTargetEditorTest, FieldTextsAreAcceptedOrRefusedOnBothWaysOut)
{
    struct Case {
        const char *text;
        std::optional<qint64> accepted; // none: the alert shows and the editor stays
    };
    // Leading digits decide the number: trailing letters and a decimal part are dropped and
    // leading zeros ignored. A sign, a leading letter, an empty text, zero and values outside the
    // range are refused.
    const Case cases[] = {
        {"5000", 5000},
        {"59999", 59999},
        {"4999", std::nullopt},
        {"60000", std::nullopt},
        {"", std::nullopt},
        {"0", std::nullopt},
        {"0007000", 7000},
        {"8000steps", 8000},
        {"7500.9", 7500},
        {"abc8000", std::nullopt},
        {"-8000", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"123456789012345678", std::nullopt},
    };
    // One log serves every case; it is cleared before each editor opens.
    TargetLog log;
    log.editorOnTop = [this] { return editorOnTop(); };
    for (const Leave how : {Leave::BackButton, Leave::ReturnKey}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.text) + (how == Leave::BackButton ? " (back)" : " (return)"));
            log.targets.clear();
            log.onTopWhenTold.clear();
            openEditor(10000, &log);
            editor->sportTargetTextField()->setText(QString::fromLatin1(c.text));
            leave(how);
            if (c.accepted) {
                EXPECT_EQ(log.targets, QList<qint64>{*c.accepted});
                EXPECT_EQ(log.onTopWhenTold, QList<bool>{true}) << "told before the editor leaves";
                EXPECT_FALSE(editorOnTop());
                EXPECT_EQ(alert(), nullptr);
                continue;
            }
            EXPECT_TRUE(log.targets.isEmpty());
            EXPECT_TRUE(editorOnTop());
            ASSERT_NE(alert(), nullptr);
            EXPECT_EQ(alert()->title(), text("gps_notify"));
            EXPECT_EQ(alert()->message(), text("stepTaget_limit"));
            EXPECT_EQ(alert()->numberOfButtons(), 1);
            EXPECT_EQ(alert()->buttonTitleAtIndex(0), text("know"));
            EXPECT_EQ(editor->sportTargetTextField()->text(), QString::fromLatin1(c.text)) << "the text stays";
            // Dismissing the alert with its single button keeps the editor on top.
            alert()->clickButtonAtIndex(0);
            letTransitionsEnd();
            EXPECT_TRUE(editorOnTop());
            // The only way out is a valid number.
            editor->sportTargetTextField()->setText(QStringLiteral("20000"));
            // Each refused case ends by leaving with a valid 20000, so no editor from that case is
            // on top when the next one opens.
            tapBack();
            EXPECT_EQ(log.targets, QList<qint64>{20000});
            EXPECT_FALSE(editorOnTop());
        }
    }
}

TEST_F(SportTargetEditorTest, LeavesQuietlyWithoutADelegateOrWithOneThatDoesNotListen)
{
    SilentDelegate silent;
    // A null delegate and one that keeps the default callback must both let the editor leave
    // without an alert.
    for (QZVSportTargetEditControllerDelegate *delegate : {static_cast<QZVSportTargetEditControllerDelegate *>(nullptr),
                                                           static_cast<QZVSportTargetEditControllerDelegate *>(&silent)}) {
        openEditor(8000, delegate);
        tapBack();
        EXPECT_FALSE(editorOnTop());
        EXPECT_EQ(alert(), nullptr);
    }
}
