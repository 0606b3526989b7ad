/*
 * Stateless static helpers shared by screens and models. Every input check hands a pattern to
 * resourceString, which anchors it to the whole text and compiles it anew on each call. Fonts come
 * from the application's registered families through applicationFont, which returns none when a
 * family is absent. Application facts read build constants or the system. Each console dump
 * formats its values into one text and writes it as a single debug line through logLine.
 */
#include "BOAssistor.h"

#include "Chinese.h"
#include "MD5Encode.h"
#include "Trim.h"

#include "AppInfo.h"
#include "platform/AppFonts.h"
#include "platform/DeviceIdentifier.h"
#include "platform/UserDefaults.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTransform>

#include <cmath>
#include <limits>

// The CJK ideographs U+4E00 to U+9FA5 as a character-class range.
#define CJK_RANGE "\\x{4E00}-\\x{9FA5}"

namespace {

std::optional<QFont> applicationFont(const char *family, double size)
{
    // Runs on every font request; the availability check below then decides whether the family can
    // be used.
    AppFonts::registerApplicationFonts();
    const QString name = QString::fromLatin1(family);
    if (!AppFonts::isFamilyAvailable(name))
        return std::nullopt;
    QFont font(name);
    // Layout points are logical pixels, so the size is a pixel size.
    font.setPixelSize(std::max(1, int(std::lround(size))));
    return font;
}

void logLine(const QString &line)
{
    qDebug("%s", qPrintable(line));
}

} // namespace

// ---- Input checks ----

bool BOAssistor::resourceString(const QString &text, const QString &evalueWithPredicateRegex)
{
    // Only a null string is refused here; an empty string still goes to the pattern, where
    // personNameIsValid, for one, rejects it by its {2,15}.
    if (text.isNull())
        return false;
    // anchoredPattern makes the pattern cover the whole text, which is why passwordIsValid's
    // pattern without ^ and $ still rejects "abcdef!".
    const QRegularExpression pattern(QRegularExpression::anchoredPattern(evalueWithPredicateRegex),
                                     QRegularExpression::UseUnicodePropertiesOption);
    // A pattern that does not compile answers false with a warning, never a match.
    if (!pattern.isValid()) {
        qWarning("BOAssistor: invalid pattern %s", qPrintable(evalueWithPredicateRegex));
        return false;
    }
    return pattern.match(text).hasMatch();
}

bool BOAssistor::personNameIsValid(const QString &text)
{
    // Two to fifteen ideographs and nothing else; a single Latin letter, digit or blank makes the
    // name fail.
    return resourceString(text, QStringLiteral("^[" CJK_RANGE "]{2,15}$"));
}

bool BOAssistor::postCodeIsValid(const QString &text)
{
    // A digit 1 to 9 and at least five more digits: the language of "^[1-9]{1}(\d+){5}$",
    // written without the nested repetition that backtracks badly on long wrong input.
    return resourceString(text, QStringLiteral("^[1-9]\\d{5,}$"));
}

bool BOAssistor::cellPhoneNumberIsValid(const QString &text)
{
    // Exactly eleven digits: a 1, one digit from 3 to 8, then nine more; ten or twelve digits
    // fail.
    return resourceString(text, QStringLiteral("^[1][3-8]\\d{9}$"));
}

bool BOAssistor::phoneNumberIsValid(const QString &text)
{
    // Seven alternatives: the mobile form; 0, two digits 1–9, an optional hyphen and eight digits;
    // the same with three digits 1–9 and seven digits; or seven or eight digits not starting with
    // 0.
    return resourceString(text, QStringLiteral("^(([1][3-8]\\d{9})|([0][1-9]{2}-\\d{8})|([0][1-9]{2}\\d{8})|"
                                               "([0][1-9]{3}\\d{7})|([0][1-9]{3}-\\d{7})|([1-9]\\d{7})|([1-9]\\d{6}))$"));
}

bool BOAssistor::emailIsValid(const QString &text)
{
    return resourceString(text, QStringLiteral("^(\\w)+(\\.\\w+)*@(\\w)+((\\.\\w+)+)$"));
}

bool BOAssistor::passwordIsValid(const QString &text)
{
    return resourceString(text, QStringLiteral("[0-9a-zA-Z]{6,20}"));
}

bool BOAssistor::passwordLengthIsValid(const QString &text)
{
    // Counts UTF-16 code units, so a character outside the basic plane counts 2.
    return text.size() >= 6 && text.size() <= 48;
}

bool BOAssistor::usernameIsValidLocalFunc(const QString &text)
{
    // A letter or ideograph first, then 1 to 19 letters, digits or ideographs: 2 to 20 characters
    // in all.
    return resourceString(text, QStringLiteral("^[a-zA-Z|" CJK_RANGE "][a-zA-Z0-9" CJK_RANGE "]{1,19}$"));
}

bool BOAssistor::usernameIsValid(const QString &text)
{
    // Ideographs weigh 2 here, so "ab" (weight 2) fails although the pattern allows it, two
    // ideographs (4) pass, and ten ideographs (20) are the most allowed.
    const quint64 weightedLength = chineseCharactersLengthInString(text);
    return weightedLength >= 4 && weightedLength <= 20 && usernameIsValidLocalFunc(text);
}

bool BOAssistor::kovraUserNickNameIsValid(const QString &text)
{
    // Blank is Trim's test; the length is in UTF-16 code units.
    return !Trim::isBlankString(text) && text.size() >= 1 && text.size() <= 15;
}

bool BOAssistor::kovraUserSignatureIsValid(const QString &text)
{
    // Unlike the nickname rule there is no lower bound beyond the blank test.
    return !Trim::isBlankString(text) && text.size() <= 15;
}

// ---- Texts and measuring ----

QString BOAssistor::stringTrim(const QString &text)
{
    return Trim::trimmedString(text);
}

quint64 BOAssistor::chineseCharactersLengthInString(const QString &text)
{
    // Two Latin letters and one ideograph give 3 + 1 = 4.
    return quint64(text.size()) + Chinese::comprisedChineseCharactersCount(text);
}

QSizeF BOAssistor::string(const QString &text, const QFont &sizeWithFont)
{
    return Size::stringSizeWithFont(text, sizeWithFont);
}

QSizeF BOAssistor::string(const QString &text, const QFont &sizeWithFont, double constrainedToWidth,
                          Size::LineBreakMode lineBreakMode)
{
    return Size::stringSizeWithFont(text, sizeWithFont, constrainedToWidth, lineBreakMode);
}

QString BOAssistor::replaceSpaceByBlankStringWidth(double width, const std::optional<QFont> &font)
{
    // Written as !(width > 0) so that a width that is not a number is refused too.
    if (!(width > 0) || !font)
        return QString();
    const QFontMetricsF metrics(*font);
    // Starting from one blank, any positive width gets at least one; with 4-pixel blanks and width
    // 10 the widths run 4, 8, 12 and three blanks are returned.
    QString blanks = QStringLiteral(" ");
    double blanksWidth = metrics.horizontalAdvance(blanks);
    while (blanksWidth < width) {
        blanks += QLatin1Char(' ');
        const double longer = metrics.horizontalAdvance(blanks);
        // A font whose blank has no width would never get there.
        if (longer <= blanksWidth) {
            qWarning("BOAssistor: blanks of font %s do not widen the text", qPrintable(font->family()));
            break;
        }
        blanksWidth = longer;
    }
    return blanks;
}

bool BOAssistor::isImageFilePath(const QString &path)
{
    static const QStringList extensions{QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpe"),
                                        QStringLiteral("jpeg"), QStringLiteral("gif")};
    // The suffix is the part after the last dot, lowered: "a.PNG" and "b.tar.gif" pass, and a name
    // without a dot has an empty suffix and fails.
    return extensions.contains(QFileInfo(path).suffix().toLower());
}

// ---- Pictures ----

QImage BOAssistor::fixOrientation(const QImage &image, ImageOrientation orientation)
{
    // The picture is wrapped at scale 1.0 with its orientation, and the upright copy comes from
    // that wrapper.
    return ui::Image(image, 1.0, orientation).uprightBitmap();
}

// ---- Application and device facts ----

QStringList BOAssistor::appUrlSchemes()
{
    // Empty pieces are dropped, so "a;;b;" gives two schemes.
    return QString::fromUtf8(AppInfo::urlSchemes).split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

QString BOAssistor::appShortVersionString()
{
    return QString::fromUtf8(AppInfo::shortVersion);
}

qint64 BOAssistor::appVersionNumber()
{
    // toLongLong gives 0 when the text is not a whole number.
    return QByteArray(AppInfo::numericVersion).toLongLong();
}

QString BOAssistor::appBundleID()
{
    return QString::fromUtf8(AppInfo::bundleIdentifier);
}

double BOAssistor::systemVersion()
{
    // Like reading a text as a float: the leading number counts, the rest is ignored.
    static const QRegularExpression leadingNumber(QStringLiteral("^\\s*[+-]?(\\d+(\\.\\d*)?|\\.\\d+)"));
    // "9.3.2" matches "9.3", which is read as a float and widened, about 9.30000019; a version
    // without a leading number gives 0.
    const QRegularExpressionMatch match = leadingNumber.match(QSysInfo::productVersion());
    if (!match.hasMatch())
        return 0;
    return double(match.captured(0).trimmed().toFloat());
}

QString BOAssistor::deviceUDID()
{
    return MD5Encode::MD5String(DeviceIdentifier::identifier());
}

QString BOAssistor::languageEnvironment()
{
    // A missing or empty list, or an empty first entry, falls back to the system locale's name in
    // language_territory form.
    const QVariantList languages = UserDefaults::standard().arrayForKey(QStringLiteral("AppleLanguages"));
    const QString first = languages.value(0).toString();
    return first.isEmpty() ? QLocale::system().name() : first;
}

// ---- Fonts ----

std::optional<QFont> BOAssistor::defaultTextStringFontWithSize(double size)
{
    return applicationFont(AppFonts::textFamily, size);
}

std::optional<QFont> BOAssistor::defaultNumberStringFontWithSize(double size)
{
    return applicationFont(AppFonts::numberFamily, size);
}

// ---- Number texts ----

QString BOAssistor::distanceStringWithDistance(double metres)
{
    if (!(metres >= 1)) // also a distance that is not a number
        return QStringLiteral("0.0");
    // Below a kilometre there are fewer decimals as the distance grows: 5 m gives "0.005", 42 m
    // "0.04", 420 m "0.4"; 1999 m gives "1".
    if (metres < 10)
        return QString::asprintf("%.3f", metres / 1000);
    if (metres < 100)
        return QString::asprintf("%.2f", metres / 1000);
    if (metres < 1000)
        return QString::asprintf("%.1f", metres / 1000);
    // Whole kilometres, cut (not rounded); kept inside the integer range.
    const double kilometres = std::trunc(metres / 1000);
    // 9223372036854775808.0 is 2^63, the first value past qint64; anything at or above it becomes
    // the maximum, so the conversion never overflows.
    const qint64 whole = kilometres >= 9223372036854775808.0 ? std::numeric_limits<qint64>::max() : qint64(kilometres);
    return QString::asprintf("%lld", static_cast<long long>(whole));
}

QString BOAssistor::charArrayToHexString(const unsigned char *bytes, qint32 length)
{
    if (length <= 0 || !bytes)
        return QStringLiteral("0x0");
    // Each byte adds two lower-case hex digits and a blank: {0x0a, 0xff} gives "0x0a ff ".
    QString text = QStringLiteral("0x");
    for (qint32 i = 0; i < length; ++i)
        text += QString::asprintf("%02x ", bytes[i]);
    return text;
}

qint64 BOAssistor::randomNumberBetweenNumber(qint64 number, qint64 andNumber)
{
    // The order of the arguments does not matter and both ends are included: (5, 2) gives span 4
    // and results from 2 to 5.
    const qint64 smaller = std::min(number, andNumber);
    const qint64 larger = std::max(number, andNumber);
    // Unsigned arithmetic, so the widest span does not overflow.
    const quint64 span = quint64(larger) - quint64(smaller) + 1;
    const quint64 random = QRandomGenerator::global()->generate();
    // The span wraps to 0 only for the full 64-bit range, where every value is inside it and the
    // modulo must be skipped.
    const quint64 offset = span == 0 ? random : random % span;
    return qint64(quint64(smaller) + offset);
}

// ---- Console dumps ----

void BOAssistor::rangeShow(qint64 location, qint64 length, const QString &withTitle)
{
    // Every dump goes through logLine as one qDebug line, title first.
    logLine(QString::asprintf("%s:(%lld, %lld)", qPrintable(withTitle), static_cast<long long>(location),
                              static_cast<long long>(length)));
}

void BOAssistor::rectangleShow(const QRectF &rectangle, const QString &withTitle)
{
    logLine(QString::asprintf("%s:(%.2f, %.2f: %.2f, %.2f)", qPrintable(withTitle), rectangle.x(), rectangle.y(),
                              rectangle.width(), rectangle.height()));
}

void BOAssistor::pointShow(const QPointF &point, const QString &withTitle)
{
    logLine(QString::asprintf("%s:(%.2f, %.2f)", qPrintable(withTitle), point.x(), point.y()));
}

void BOAssistor::sizeShow(const QSizeF &size, const QString &withTitle)
{
    logLine(QString::asprintf("%s:(%.2f, %.2f)", qPrintable(withTitle), size.width(), size.height()));
}

void BOAssistor::indexPathShow(qint64 section, qint64 row, const QString &withTitle)
{
    logLine(QString::asprintf("%s:<%lld, %lld>", qPrintable(withTitle), static_cast<long long>(section),
                              static_cast<long long>(row)));
}

void BOAssistor::supportedFontsInfoPrint()
{
    // Each family is logged with its "family-style" names under the family's key, after a first
    // line with the family count.
    const QStringList families = QFontDatabase::families();
    QJsonObject fontNamesByFamily;
    for (const QString &family : families) {
        QStringList names;
        for (const QString &style : QFontDatabase::styles(family))
            names << family + QLatin1Char('-') + style;
        fontNamesByFamily.insert(family, QJsonValue::fromVariant(names));
    }
    logLine(QString::asprintf("supportedFontFamilyNamesCount:%lld\n", static_cast<long long>(families.size()))
            + QString::fromUtf8(QJsonDocument(fontNamesByFamily).toJson(QJsonDocument::Indented)));
}
