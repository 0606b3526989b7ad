/*
 * Builds the share bar's view tree in its constructor. The frame puts the bar's bottom edge on
 * `bottom`. On it go a 1-point orange top line, the centred grey caption, and the four buttons,
 * which ShareImageRequests::addShareButtons lays out 28 points down and 17 points from each side.
 */
#include "ShareBar.h"

#include "platform/Localization.h"
#include "platform/ui/Label.h"
#include "shell/categories/Hex.h"
#include "shell/share/ShareImageRequests.h"

#include <QFont>

namespace {

constexpr qint64 barColour = 0xFEFEFE;
constexpr qint64 lineColour = 0xF47E34;
constexpr double lineHeight = 1;
constexpr double captionHeight = 27;
constexpr qint64 captionColour = 0xAAAAAA; // light grey
constexpr double buttonTop = 28;
constexpr double buttonMargin = 17;

} // namespace

ShareBar::ShareBar(double width, double bottom, double promptTop, const QFont &promptFont)
    : ui::View(QRectF(0, bottom - barHeight, width, barHeight))
{
    setBackgroundColor(Hex::colorWithHex(barColour));
    auto *line = new ui::View(QRectF(0, 0, width, lineHeight));
    line->setBackgroundColor(Hex::colorWithHex(lineColour));
    addSubview(line);
    m_caption = new ui::Label(QRectF(0, promptTop, width, captionHeight));
    m_caption->setText(LocalizedString(QStringLiteral("share_show")));
    m_caption->setTextAlignment(ui::TextAlignment::Center);
    m_caption->setFont(promptFont);
    m_caption->setTextColor(Hex::colorWithHex(captionColour));
    addSubview(m_caption);
    m_buttons = ShareImageRequests::addShareButtons(
        this, buttonTop, buttonMargin,
        {QStringLiteral("share_weChat"), QStringLiteral("share_friendCircle"), QStringLiteral("share_qqIcon"),
         QStringLiteral("share_microblog")});
}
