/*
 * Turns image names into bitmaps drawn in code from a fixed table. Each entry is a glyph of the
 * icon font, a filled disc, a ring or a rounded card, with a size, a colour and a highlighted
 * colour. A name found in the table draws in its colour. A name ending in H whose remaining part
 * is in the table draws that entry in its highlighted colour. family() loads the icon font once
 * and returns an empty family when it cannot, in which case glyphs are drawn as dots.
 */
#include "IconFont.h"

#include "platform/AppFonts.h"
#include "platform/Resources.h"

#include <QFile>
#include <QFontDatabase>
#include <QHash>
#include <QPainter>
#include <QPainterPath>

namespace {

enum class Kind { Glyph, Disc, Ring, Card };

// Width and height are in points; glyph is read only for Kind::Glyph.
struct Picture {
    Kind kind;
    char16_t glyph; // Font Awesome 4.7 code point, for Kind::Glyph
    QRgb colour;
    double width;
    double height;
    QRgb highlightedColour;
};

constexpr QRgb grey = 0xFF999999;
constexpr QRgb accent = 0xFFF47427;
constexpr QRgb white = 0xFFFFFFFF;
// Bitmaps are drawn at twice the point size, and the Image is told that scale.
constexpr double scale = 2.0;

// Cards are drawn small and stretched by their cap insets (12, 8, 8, 8).
const QHash<QString, Picture> &table()
{
    // Built once, on the first call.
    static const QHash<QString, Picture> pictures = {
        {QStringLiteral("common_tabBarMainPage"), {Kind::Glyph, 0xf015, grey, 22, 22, accent}},
        {QStringLiteral("common_tabBarRanking"), {Kind::Glyph, 0xf091, grey, 22, 22, accent}},
        {QStringLiteral("common_tabBarDiscover"), {Kind::Glyph, 0xf14e, grey, 22, 22, accent}},
        {QStringLiteral("common_tabBarMe"), {Kind::Glyph, 0xf007, grey, 22, 22, accent}},
        {QStringLiteral("common_tabBarPlusIcon"), {Kind::Glyph, 0xf067, white, 20, 20, white}},
        {QStringLiteral("common_tabBarWhiteCircle"), {Kind::Ring, 0, white, 40, 40, white}},
        {QStringLiteral("common_tabBarOrangePan"), {Kind::Disc, 0, accent, 44, 44, accent}},
        {QStringLiteral("common_tabBarNewDot"), {Kind::Disc, 0, 0xFFE23636, 8, 8, 0xFFE23636}},
        {QStringLiteral("common_btnSheetBtnIconHeartRate"), {Kind::Glyph, 0xf21e, white, 20, 20, white}},
        {QStringLiteral("common_btnSheetBtnIconWeight"), {Kind::Glyph, 0xf24e, white, 20, 20, white}},
        {QStringLiteral("common_btnSheetBtnIconFeeling"), {Kind::Glyph, 0xf118, white, 20, 20, white}},
        {QStringLiteral("common_btnSheetBtnIconGPS"), {Kind::Glyph, 0xf041, white, 20, 20, white}},
        {QStringLiteral("common_btnSheetBtnIconSport"), {Kind::Glyph, 0xf206, white, 20, 20, white}},
        {QStringLiteral("common_btnSheetCardRed"), {Kind::Card, 0, 0xFFE8505B, 24, 28, 0xFFC43C46}},
        {QStringLiteral("common_btnSheetCardPink"), {Kind::Card, 0, 0xFFEC6FA0, 24, 28, 0xFFC95583}},
        {QStringLiteral("common_btnSheetCardPurple"), {Kind::Card, 0, 0xFF9B6FD6, 24, 28, 0xFF7D55B5}},
        {QStringLiteral("common_btnSheetCardBlue"), {Kind::Card, 0, 0xFF4A9EE8, 24, 28, 0xFF3683C6}},
        {QStringLiteral("common_btnSheetCardGreen"), {Kind::Card, 0, 0xFF4CC38A, 24, 28, 0xFF38A371}},
        // The tick of a chosen row (sport chooser, alarm days).
        {QStringLiteral("sportItem_selected"), {Kind::Glyph, 0xf00c, accent, 20, 20, accent}},
        {QStringLiteral("login_avatarIcon"), {Kind::Glyph, 0xf007, grey, 16, 18, grey}},
        {QStringLiteral("login_lockIcon"), {Kind::Glyph, 0xf023, grey, 16, 18, grey}},
        {QStringLiteral("login_qqBtn"), {Kind::Glyph, 0xf1d6, 0xFF3AA2E8, 48, 48, 0xFF1F7FC0}},
        {QStringLiteral("login_qqBtnDis"), {Kind::Glyph, 0xf1d6, 0xFFCBCBCB, 48, 48, 0xFFCBCBCB}},
        {QStringLiteral("login_sinaWeiboBtn"), {Kind::Glyph, 0xf18a, 0xFFE6162D, 48, 48, 0xFFB01020}},
        // The share buttons of the picture share screens.
        {QStringLiteral("share_weChat"), {Kind::Glyph, 0xf1d7, 0xFF51C332, 40, 40, 0xFF3A9A22}},
        {QStringLiteral("share_friendCircle"), {Kind::Glyph, 0xf1ce, 0xFFF39C12, 40, 40, 0xFFC77C05}},
        {QStringLiteral("share_qqIcon"), {Kind::Glyph, 0xf1d6, 0xFF3AA2E8, 40, 40, 0xFF1F7FC0}},
        {QStringLiteral("share_microblog"), {Kind::Glyph, 0xf18a, 0xFFE6162D, 40, 40, 0xFFB01020}},
        // The night monitor's chart footer and the sleep card's avatar placeholder.
        {QStringLiteral("sleepMonitor_moonIcon"), {Kind::Glyph, 0xf186, 0xFF9B93C4, 12, 12, 0xFF9B93C4}},
        {QStringLiteral("sleepMonitor_sunIcon"), {Kind::Glyph, 0xf185, 0xFFF5A623, 12, 12, 0xFFF5A623}},
        {QStringLiteral("sleepMonitor_avatarIcon"), {Kind::Glyph, 0xf2be, 0xFFC2BAE1, 64, 64, 0xFFC2BAE1}},
    };
    return pictures;
}

QImage draw(const Picture &picture, QRgb colour)
{
    // For example, a 22 by 22 point icon becomes a 44 by 44 pixel bitmap.
    QImage bitmap(qRound(picture.width * scale), qRound(picture.height * scale), QImage::Format_ARGB32_Premultiplied);
    // A new QImage is not cleared, so it is filled transparent before drawing.
    bitmap.fill(Qt::transparent);
    QPainter painter(&bitmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // After scaling, all drawing below is in points.
    painter.scale(scale, scale);
    const QRectF rect(0, 0, picture.width, picture.height);
    switch (picture.kind) {
    case Kind::Glyph: {
        const QString family = IconFont::family();
        painter.setPen(QColor::fromRgba(colour));
        if (family.isEmpty()) {
            // Without the font a plain dot keeps the layout and shows something.
            painter.setBrush(QColor::fromRgba(colour));
            painter.drawEllipse(rect.adjusted(4, 4, -4, -4));
            break;
        }
        QFont font(family);
        // The glyph takes 90% of the height, truncated: 20 gives 18, and 22 gives 19.
        font.setPixelSize(int(picture.height * 0.9));
        painter.setFont(font);
        painter.drawText(rect, Qt::AlignCenter, QString(QChar(picture.glyph)));
        break;
    }
    case Kind::Disc:
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(colour));
        painter.drawEllipse(rect);
        break;
    case Kind::Ring:
        // A 2 point pen on a rectangle inset by 1 keeps the whole stroke inside the bitmap.
        painter.setPen(QPen(QColor::fromRgba(colour), 2.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(rect.adjusted(1, 1, -1, -1));
        break;
    case Kind::Card: {
        QPainterPath path;
        path.addRoundedRect(rect, 6, 6);
        painter.fillPath(path, QColor::fromRgba(colour));
        // A light line along the top edge, where the card above overlaps it.
        painter.setPen(QPen(QColor(255, 255, 255, 70), 1.0));
        // Ends 6 points in from each side, matching the corner radius; at y 0.5 the 1 point line
        // covers the top point row exactly.
        painter.drawLine(QPointF(6, 0.5), QPointF(picture.width - 6, 0.5));
        break;
    }
    }
    return bitmap;
}

} // namespace

namespace IconFont {

QString family()
{
    // The lambda runs only once; its result, even an empty family, is kept for all later calls.
    static const QString loaded = [] {
        // The bundled copy is loaded only where the system lacks the same file: loading it
        // scans every glyph at each launch.
        QFile bundled(Resources::path(QStringLiteral("fonts/fontawesome-webfont.ttf")));
        // A file that cannot be opened leaves the data empty.
        const QByteArray data = bundled.open(QIODevice::ReadOnly) ? bundled.readAll() : QByteArray();
        // A system font family with the same data is preferred, and the bundled copy is then not
        // registered.
        if (const QString installed = AppFonts::installedFamilyWithData(QStringLiteral("FontAwesome"), data);
            !installed.isEmpty())
            return installed;
        // Nothing is registered without data; a failed registration gives id -1 and so no
        // families.
        const int id = data.isEmpty() ? -1 : QFontDatabase::addApplicationFontFromData(data);
        const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
        if (families.isEmpty())
            qWarning("Icon font could not be loaded: icons are drawn as plain dots");
        // With no family this is an empty string, which makes draw use the dot fallback.
        return families.value(0);
    }();
    return loaded;
}

ui::Image imageNamed(const QString &name)
{
    const QHash<QString, Picture> &pictures = table();
    // An exact match comes first, so a table name that itself ends in H would never be read as a
    // highlighted variant.
    if (auto it = pictures.constFind(name); it != pictures.constEnd())
        return ui::Image(draw(*it, it->colour), scale);
    if (name.endsWith(QLatin1Char('H'))) {
        // For example, "common_tabBarMeH" draws the "common_tabBarMe" entry in its highlighted
        // colour.
        if (auto it = pictures.constFind(name.chopped(1)); it != pictures.constEnd())
            return ui::Image(draw(*it, it->highlightedColour), scale);
    }
    // An unknown name returns a default-constructed Image.
    return {};
}

} // namespace IconFont
