/*
 * Tests the nickname and signature editors: first their length rules as static functions, then the
 * screens driven by typing, the back button and the Done key. A TextRecorder is the delegate of
 * both editors and collects every text handed back, in order. openNickname and openSignature set
 * the delegate and the starting text before pushing the editor over the root. leave taps back, and
 * expectRefusedWith checks and dismisses the one-button alert shown for a text that is too long. A
 * refused text keeps the editor on top and sends nothing; an accepted one pops to the root and
 * reaches the recorder.
 */
#include "ProfileScreensWorld.h"

#include "platform/ui/AlertView.h"
#include "platform/ui/TextField.h"
#include "profile/person/QZVNicknameEditController.h"
#include "profile/person/QZVNicknameEditControllerDelegate.h"
#include "profile/person/QZVSignatureEditController.h"
#include "profile/person/QZVSignatureEditControllerDelegate.h"
#include "shell/controls/QZVPlaceHolderTextView.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace {

class TextRecorder : public QZVNicknameEditControllerDelegate, public QZVSignatureEditControllerDelegate
{
public:
    // Both callbacks append to one list, so a test sees the order in which the two editors hand
    // their texts back.
    void nicknameEditComplete(const QString &nickname) override { texts << nickname; }
    void signatureEditComplete(const QString &signature) override { texts << signature; }
    QStringList texts;
};

QString repeated(const QString &unit, int times)
{
    return unit.repeated(times);
}

TEST(NicknameWidth, WideCharactersCountOneAndEveryOtherUnitHalf)
{
    const QString chinese = QStringLiteral("汉");
    struct WidthCase {
        const char *what;
        QString text;
        qint64 width;
    };
    // Halves round up: 15 letters make 7.5 and count 8, and 6 Chinese characters plus 3 letters
    // make 6 + 1.5 = 7.5, again 8. Each accented letter counts half (4 give 2). The euro sign, the
    // trade-mark sign and the full-width letter count one each, like Chinese. Each emoji counts
    // half per unit, so one gives 1.
    const QList<WidthCase> cases{
        {"empty", QString(), 0},
        {"14 Latin letters", repeated(QStringLiteral("a"), 14), 7},
        {"15 Latin letters", repeated(QStringLiteral("a"), 15), 8},
        {"7 Chinese characters", repeated(chinese, 7), 7},
        {"8 Chinese characters", repeated(chinese, 8), 8},
        {"6 Chinese and 2 letters", repeated(chinese, 6) + QStringLiteral("ab"), 7},
        {"6 Chinese and 3 letters", repeated(chinese, 6) + QStringLiteral("abc"), 8},
        {"accented letters (2 bytes)", QStringLiteral("éèüñ"), 2},
        {"a character of two units counts half for each", QStringLiteral("😀"), 1},
        {"three of them", QStringLiteral("😀😀😀"), 3},
        {"two lone surrogate units", QString(2, QChar(0xD83D)), 1},
        {"symbols of three bytes that are not Chinese", QStringLiteral("€™"), 2},
        {"a full-width letter", QStringLiteral("Ａa"), 2},
    };
    for (const WidthCase &c : cases)
        EXPECT_EQ(QZVNicknameEditController::textLength(c.text), c.width) << c.what;
}

TEST(SignatureLength, FiftyUnitsAreAcceptedAndLineBreaksCount)
{
    // The limit is in UTF-16 units: 50 pass and 51 fail. A line break counts as one unit and an
    // emoji as two, so 26 emoji make 52 units and are refused. Empty text passes.
    EXPECT_TRUE(QZVSignatureEditController::signatureIsValid(repeated(QStringLiteral("a"), 50)));
    EXPECT_FALSE(QZVSignatureEditController::signatureIsValid(repeated(QStringLiteral("a"), 51)));
    EXPECT_TRUE(QZVSignatureEditController::signatureIsValid(repeated(QStringLiteral("a"), 49) + QLatin1Char('\n')));
    EXPECT_FALSE(QZVSignatureEditController::signatureIsValid(repeated(QStringLiteral("a"), 50) + QLatin1Char('\n')));
    EXPECT_FALSE(QZVSignatureEditController::signatureIsValid(repeated(QStringLiteral("😀"), 26))) << "52 units";
    EXPECT_TRUE(QZVSignatureEditController::signatureIsValid(QString()));
}

class TextEditorsTest : public ProfileScreensWorld
{
protected:
    QZVNicknameEditController *openNickname(const QString &text)
    {
        auto *editor = new QZVNicknameEditController;
        editor->setDelegate(&recorder);
        // The delegate and the starting text are set before the push, so the editor opens with the
        // text in place.
        editor->setOriginalNickname(text);
        showOverRoot(editor);
        return editor;
    }
    QZVSignatureEditController *openSignature(const QString &text)
    {
        auto *editor = new QZVSignatureEditController;
        editor->setDelegate(&recorder);
        editor->setOriginalSignature(text);
        showOverRoot(editor);
        return editor;
    }
    void leave()
    {
        tapBack();
        // This extra settle lets whatever the leave set off, a pop or an alert, finish before the
        // test checks it.
        settle();
    }
    void expectRefusedWith(const char *limitKey)
    {
        ui::AlertView *alert = visibleAlert();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->title(), text("gps_notify"));
        EXPECT_EQ(alert->message(), text(limitKey));
        ASSERT_EQ(alert->numberOfButtons(), 1);
        EXPECT_EQ(alert->buttonTitleAtIndex(0), text("know"));
        // The alert must be dismissed and its transition finished before the editor takes input
        // again.
        alert->clickButtonAtIndex(0);
        letTransitionsEnd();
    }

    TextRecorder recorder;
};

TEST_F(TextEditorsTest, TheNicknameEditorOpensWithTheKeyboardAndHandsBackWhatWasTyped)
{
    QZVNicknameEditController *editor = openNickname(QStringLiteral("Lin"));
    ui::TextField *field = editor->nicknameTextField();
    EXPECT_EQ(editor->titleText(), text("nickname"));
    EXPECT_EQ(field->text(), QStringLiteral("Lin"));
    EXPECT_EQ(field->placeholder(), text("number_of_characters_can't_beyond_7"));
    // Editing is already under way right after showOverRoot, so no tap is needed.
    EXPECT_TRUE(field->editing()) << "the keyboard opens at once";
    EXPECT_EQ(field->returnKeyType(), ui::ReturnKeyType::Done);

    // The text is typed after the existing "Lin", and its spaces are kept in what is handed back.
    typeText(field->lineEdit(), QStringLiteral(" 林 "));
    leave();
    EXPECT_EQ(recorder.texts, QStringList{QStringLiteral("Lin 林 ")}) << "not trimmed";
    EXPECT_EQ(topScreen(), root);
}

TEST_F(TextEditorsTest, ATooWideNicknameIsRefusedUntilShortened)
{
    QZVNicknameEditController *editor = openNickname(QString());
    ui::TextField *field = editor->nicknameTextField();
    // Seven Chinese characters count 7 and the letter adds a half: 7.5 rounds up to 8, which is
    // over the limit of 7.
    typeText(field->lineEdit(), QStringLiteral("一二三四五六七a"));
    leave();
    expectRefusedWith("number_of_characters_can't_beyond_7");
    EXPECT_TRUE(recorder.texts.isEmpty());
    EXPECT_EQ(topScreen(), editor);
    EXPECT_EQ(field->text(), QStringLiteral("一二三四五六七a"));

    // The Done key leaves like the back button.
    QTest::keyClick(field->lineEdit(), Qt::Key_Backspace);
    // Backspace has removed the letter, leaving exactly 7. Return works as the Done key and leaves
    // the editor.
    QTest::keyClick(field->lineEdit(), Qt::Key_Return);
    // Leaving with Return skips tapBack, so the pop animation is waited out here.
    advance(0.6);
    settle();
    EXPECT_EQ(recorder.texts, QStringList{QStringLiteral("一二三四五六七")});
    EXPECT_EQ(topScreen(), root);
}

TEST_F(TextEditorsTest, UntouchedAndEmptyTextsAreHandedBackToo)
{
    struct LeaveCase {
        const char *what;
        QString start;
        bool clear;
        QString expected;
    };
    const QList<LeaveCase> cases{
        {"untouched", QStringLiteral("月光"), false, QStringLiteral("月光")},
        {"emptied", QStringLiteral("月光"), true, QString()},
    };
    // In each case the nickname editor is left before the signature editor, so the recorder gets
    // the nickname first.
    for (const LeaveCase &c : cases) {
        SCOPED_TRACE(c.what);
        recorder.texts.clear();
        QZVNicknameEditController *nickname = openNickname(c.start);
        if (c.clear)
            nickname->nicknameTextField()->lineEdit()->clear();
        leave();
        QZVSignatureEditController *signature = openSignature(c.start);
        if (c.clear)
            signature->signatureTextView()->textEdit()->clear();
        leave();
        EXPECT_EQ(recorder.texts, QStringList({c.expected, c.expected}));
    }
}

TEST_F(TextEditorsTest, TheSignatureEditorTakesFiftyUnitsWithLineBreaks)
{
    QZVSignatureEditController *editor = openSignature(QString());
    QZVPlaceHolderTextView *field = editor->signatureTextView();
    EXPECT_EQ(editor->titleText(), text("signature"));
    EXPECT_EQ(field->placeHolder(), text("number_of_characters_can't_beyond_50"));
    EXPECT_EQ(field->keyboardType(), ui::KeyboardType::Twitter);
    // The signature view must be the first responder as soon as the editor is shown.
    EXPECT_EQ(editor->textInputViews()->firstResponderTextInputView(), field) << "the keyboard opens at once";

    // 25 + 1 + 25 makes 51 units, one over the limit, because the line break counts.
    const QString typed = repeated(QStringLiteral("a"), 25) + QLatin1Char('\n') + repeated(QStringLiteral("b"), 25);
    typeText(field->textEdit(), typed);
    leave();
    expectRefusedWith("number_of_characters_can't_beyond_50");
    EXPECT_EQ(topScreen(), editor);
    EXPECT_EQ(field->text(), typed);

    // Backspace removes the last "b", leaving 50 units, which are accepted and handed back as
    // typed minus its last character.
    QTest::keyClick(field->textEdit(), Qt::Key_Backspace);
    leave();
    EXPECT_EQ(recorder.texts, QStringList{typed.chopped(1)});
    EXPECT_EQ(topScreen(), root);
}

} // namespace
