#pragma once

#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>

#include "platform/ui/Image.h"
#include "Size.h"

// How a camera picture's pixels are stored relative to upright, numbered like the phone's
// image orientations.
using ImageOrientation = ui::ImageOrientation;

// Helpers that screens and models share: the account screens' input checks, the two
// application fonts, text measuring, application and device facts, number texts, the
// orientation fix of pictures and console dumps of geometry. No instances, no state.
class BOAssistor
{
public:
    BOAssistor() = delete;

    // Input checks. A pattern must match the whole text; "\w" and "\d" have their Unicode
    // meaning. A null text never matches.
    static bool resourceString(const QString &text, const QString &evalueWithPredicateRegex);
    static bool personNameIsValid(const QString &text);
    static bool postCodeIsValid(const QString &text);
    static bool cellPhoneNumberIsValid(const QString &text);
    static bool phoneNumberIsValid(const QString &text);
    static bool emailIsValid(const QString &text);
    static bool passwordIsValid(const QString &text);
    static bool passwordLengthIsValid(const QString &text);
    static bool usernameIsValidLocalFunc(const QString &text);
    static bool usernameIsValid(const QString &text);
    static bool kovraUserNickNameIsValid(const QString &text);
    static bool kovraUserSignatureIsValid(const QString &text);

    // Texts.
    static QString stringTrim(const QString &text);
    // The length in UTF-16 code units, each CJK ideograph counted twice.
    static quint64 chineseCharactersLengthInString(const QString &text);

    // Text measuring (see Size).
    static QSizeF string(const QString &text, const QFont &sizeWithFont);
    static QSizeF string(const QString &text, const QFont &sizeWithFont, double constrainedToWidth,
                         Size::LineBreakMode lineBreakMode);
    // The shortest run of blanks at least `width` wide in the font; empty when the width
    // is not positive or there is no font.
    static QString replaceSpaceByBlankStringWidth(double width, const std::optional<QFont> &font);

    // File names.
    static bool isImageFilePath(const QString &path);

    // A copy of the picture with its pixels turned upright.
    static QImage fixOrientation(const QImage &image, ImageOrientation orientation);

    // Application and device facts.
    static QStringList appUrlSchemes();
    static QString appShortVersionString();
    static qint64 appVersionNumber();
    static QString appBundleID();
    // The system's version read as a single-precision number (9.3 for "9.3.2").
    static double systemVersion();
    // MD5 of the per-device identifier: 32 lower-case hexadecimal digits, stable per device.
    static QString deviceUDID();
    // The user's first preferred language.
    static QString languageEnvironment();

    // The application's fonts at a size in points; none when the font cannot be found.
    static std::optional<QFont> defaultTextStringFontWithSize(double size);
    static std::optional<QFont> defaultNumberStringFontWithSize(double size);

    // Number texts.
    static QString distanceStringWithDistance(double metres);
    static QString charArrayToHexString(const unsigned char *bytes, qint32 length);
    static qint64 randomNumberBetweenNumber(qint64 number, qint64 andNumber);

    // Console dumps, title first.
    static void rangeShow(qint64 location, qint64 length, const QString &withTitle);
    static void rectangleShow(const QRectF &rectangle, const QString &withTitle);
    static void pointShow(const QPointF &point, const QString &withTitle);
    static void sizeShow(const QSizeF &size, const QString &withTitle);
    static void indexPathShow(qint64 section, qint64 row, const QString &withTitle);
    static void supportedFontsInfoPrint();
};
