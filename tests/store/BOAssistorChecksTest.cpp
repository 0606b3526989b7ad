/*
 * Checks BOAssistor's text validators from one table, and the whole-text pattern rule behind them.
 * Each CheckCase row pairs a label, a validator, an input and the expected verdict, and one loop
 * runs every row, so a new row needs no new code. Boundary rows come in pairs, one just inside a
 * limit and one just outside, which pins each length limit to an exact number. The second test
 * fixes how resourceString treats a partial match, the null text and a pattern that does not
 * compile.
 */
#include "store/helpers/BOAssistor.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// One table row: check is only a label printed when the row fails, and run holds the validator, so
// rows for different checks share one loop.
struct CheckCase {
    const char *check;
    std::function<bool(const QString &)> run;
    QString text;
    bool valid;
};

// Builds long or boundary-length inputs, for example five copies of "a" for the password-length
// row just under its limit of six.
QString repeated(const QString &unit, int times)
{
    return unit.repeated(times);
}

} // namespace

TEST(BOAssistorChecksTest, ValidAndInvalidTexts)
{
    // Only static functions fit here: each address converts to the std::function<bool(const
    // QString &)> in CheckCase, which has no object to call a member on.
    const auto email = &BOAssistor::emailIsValid;
    const auto phone = &BOAssistor::phoneNumberIsValid;
    const auto cellPhone = &BOAssistor::cellPhoneNumberIsValid;
    const auto postCode = &BOAssistor::postCodeIsValid;
    const auto password = &BOAssistor::passwordIsValid;
    const auto passwordLength = &BOAssistor::passwordLengthIsValid;
    const auto personName = &BOAssistor::personNameIsValid;
    const auto username = &BOAssistor::usernameIsValid;
    const auto nickName = &BOAssistor::kovraUserNickNameIsValid;
    const auto signature = &BOAssistor::kovraUserSignatureIsValid;
    // Appended to "13" these give eleven characters, and the phone row expects them to pass, so
    // the phone check accepts decimal digits beyond ASCII 0-9.
    const QString arabicIndicDigits = QStringLiteral("٠١٢٣٤٥٦٧٨"); // nine decimal digits of another script

    // Limits read off the boundary pairs: passwords of 6 to 20 characters in the pattern check but
    // 6 to 48 in the length check, person names of 2 to 15 Han characters, usernames of up to 10
    // Han characters or 20 letters, nick names and signatures of up to 15. Three emoji pass the
    // length check because each is two UTF-16 code units, six in all, so lengths count code units.
    // The 5002-character post code must still fail on its trailing letter.
    const CheckCase cases[] = {
        {"email", email, QStringLiteral("first.last@example.com"), true},
        {"email", email, QStringLiteral("a@b.c"), true},
        {"email", email, QStringLiteral("用户@例子.中国"), true},
        {"email", email, QStringLiteral("user_1@mail.example.co"), true},
        {"email", email, QStringLiteral("user@localhost"), false},
        {"email", email, QStringLiteral("user@.example.com"), false},
        {"email", email, QStringLiteral("user.@example.com"), false},
        {"email", email, QStringLiteral("a b@example.com"), false},
        {"email", email, QStringLiteral("user@example.com "), false},
        {"email", email, QStringLiteral(""), false},

        {"phone", phone, QStringLiteral("13812345678"), true},
        {"phone", phone, QStringLiteral("021-12345678"), true},
        {"phone", phone, QStringLiteral("02112345678"), true},
        {"phone", phone, QStringLiteral("0755-1234567"), true},
        {"phone", phone, QStringLiteral("07551234567"), true},
        {"phone", phone, QStringLiteral("12345678"), true},
        {"phone", phone, QStringLiteral("1234567"), true},
        {"phone", phone, QStringLiteral("13") + arabicIndicDigits, true},
        {"phone", phone, QStringLiteral("12812345678"), false},
        {"phone", phone, QStringLiteral("010-12345678"), false},
        {"phone", phone, QStringLiteral("01012345678"), false},
        {"phone", phone, QStringLiteral("0123456"), false},
        {"phone", phone, QStringLiteral("138123456789"), false},
        {"phone", phone, QStringLiteral(""), false},

        {"cellPhone", cellPhone, QStringLiteral("18800000000"), true},
        {"cellPhone", cellPhone, QStringLiteral("19800000000"), false},
        {"cellPhone", cellPhone, QStringLiteral("1380000000"), false},

        {"postCode", postCode, QStringLiteral("100000"), true},
        {"postCode", postCode, QStringLiteral("1234567890"), true},
        {"postCode", postCode, QStringLiteral("12345"), false},
        {"postCode", postCode, QStringLiteral("012345"), false},
        {"postCode", postCode, QStringLiteral("10000a"), false},
        {"postCode", postCode, QStringLiteral("1") + repeated(QStringLiteral("9"), 5000) + QStringLiteral("x"), false},

        {"password", password, QStringLiteral("abcdef"), true},
        {"password", password, QStringLiteral("Abb721uvq610Tmu609nd"), true},
        {"password", password, QStringLiteral("abcdef "), false},
        {"password", password, QStringLiteral("abc12"), false},
        {"password", password, QStringLiteral("Abb721uvq610Tmu609ndl"), false},
        {"password", password, QStringLiteral("abcde!"), false},

        {"passwordLength", passwordLength, repeated(QStringLiteral("a"), 5), false},
        {"passwordLength", passwordLength, repeated(QStringLiteral("a"), 6), true},
        {"passwordLength", passwordLength, repeated(QStringLiteral("a"), 48), true},
        {"passwordLength", passwordLength, repeated(QStringLiteral("a"), 49), false},
        {"passwordLength", passwordLength, repeated(QStringLiteral("😀"), 3), true}, // six code units

        {"personName", personName, QStringLiteral("张三"), true},
        {"personName", personName, repeated(QStringLiteral("张"), 15), true},
        {"personName", personName, QStringLiteral("张"), false},
        {"personName", personName, repeated(QStringLiteral("张"), 16), false},
        {"personName", personName, QStringLiteral("张a"), false},

        {"username", username, QStringLiteral("张三"), true},
        {"username", username, QStringLiteral("abcd"), true},
        {"username", username, QStringLiteral("a张b3"), true},
        {"username", username, repeated(QStringLiteral("张"), 10), true},
        {"username", username, repeated(QStringLiteral("a"), 20), true},
        {"username", username, QStringLiteral("张a"), false},
        {"username", username, QStringLiteral("abc"), false},
        {"username", username, repeated(QStringLiteral("张"), 11), false},
        {"username", username, repeated(QStringLiteral("a"), 21), false},
        {"username", username, QStringLiteral("1abc"), false},
        {"username", username, QStringLiteral("a_bc"), false},

        {"nickName", nickName, repeated(QStringLiteral("a"), 15), true},
        {"nickName", nickName, QStringLiteral(" a "), true},
        {"nickName", nickName, QStringLiteral("   "), false},
        {"nickName", nickName, repeated(QStringLiteral("a"), 16), false},
        {"nickName", nickName, QStringLiteral(""), false},

        {"signature", signature, repeated(QStringLiteral("签"), 15), true},
        {"signature", signature, repeated(QStringLiteral("签"), 16), false},
        {"signature", signature, QStringLiteral(" \n\t"), false},
        {"signature", signature, QStringLiteral(""), false},
    };
    // EXPECT_EQ rather than ASSERT lets every row run after a failure; the message names the check
    // and shows at most the first 40 characters, which keeps the 5002-character post code row
    // readable.
    for (const CheckCase &c : cases)
        EXPECT_EQ(c.run(c.text), c.valid) << c.check << " \"" << qPrintable(c.text.left(40)) << "\"";
}

TEST(BOAssistorChecksTest, PatternsMatchTheWholeText)
{
    EXPECT_TRUE(BOAssistor::resourceString(QStringLiteral("abc"), QStringLiteral("[a-c]+")));
    // "abc" alone would match, so a pattern found in part of the text is not enough; the match
    // must run from the first character to the last.
    EXPECT_FALSE(BOAssistor::resourceString(QStringLiteral("abcd"), QStringLiteral("[a-c]+")));
    // The whole alternation is held to the full text: "xabc" contains "abc", yet neither
    // alternative spans all of it.
    EXPECT_FALSE(BOAssistor::resourceString(QStringLiteral("xabc"), QStringLiteral("abc|xyz")));
    // No text never matches, not even a pattern that takes the empty text.
    EXPECT_TRUE(BOAssistor::resourceString(QStringLiteral(""), QStringLiteral("a*")));
    // QString() is null while QStringLiteral("") is empty but not null, and only the null one is
    // refused.
    EXPECT_FALSE(BOAssistor::resourceString(QString(), QStringLiteral("a*")));
    // A broken pattern matches nothing.
    EXPECT_FALSE(BOAssistor::resourceString(QStringLiteral("a"), QStringLiteral("(a")));
}
