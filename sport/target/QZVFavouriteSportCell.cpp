/*
 * Builds the favourite-sports row: a name label at the left, four hidden icon views and a bottom
 * line, then fills the icons straight away from the shared profile's favourites. fillSportIcons
 * splits the comma-joined text and sets each view's image and visibility. layoutSubviews places
 * the views from the right edge inwards, so view 3 ends up rightmost and receives the first
 * favourite.
 */
#include "QZVFavouriteSportCell.h"

#include "platform/Localization.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "shell/ShellFonts.h"
#include "shell/categories/Hex.h"
#include "store/helpers/TextIntegerValue.h"
#include "store/profile/QZVUserInfo.h"
#include "store/sport/QZVSportTypeInfo.h"

namespace {

// The fill and layout loops and the four accessors (value(0) to value(3)) all rest on this count.
constexpr int iconCount = 4;
constexpr double favouriteSportCellSideMargin = 15;
constexpr double iconGap = 10;
constexpr double favouriteSportCellNameFontSize = 16;
constexpr double halfPointLine = 0.5;
constexpr qint64 nameColour = 0x282828;
constexpr qint64 lineColour = 0xE5E5E5;

// The icon of a favourites element; empty when its sport is unknown or has no icon.
QString iconOfElement(const QString &element)
{
    // An element that yields no number gives no icon and hides its view.
    const std::optional<qint64> type = TextIntegerValue::integerValue(element, "favourite sport type");
    if (!type)
        return {};
    const std::shared_ptr<QZVSportTypeInfo> sport = QZVSportTypeInfo::sportTypeInfoWithSportType(*type);
    // An unknown type gives no sport info, so the view is hidden too.
    return sport ? sport->sportIconName() : QString();
}

} // namespace

const QString QZVFavouriteSportCell::reuseIdentifier = QStringLiteral("favouriteSportCell");

QZVFavouriteSportCell::QZVFavouriteSportCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier)
{
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    m_favoriteSportLabel = new ui::Label;
    m_favoriteSportLabel->setFont(ShellFonts::textFont(favouriteSportCellNameFontSize));
    m_favoriteSportLabel->setTextColor(Hex::colorWithHex(nameColour));
    m_favoriteSportLabel->setText(LocalizedString(QStringLiteral("like_sports")));
    contentView()->addSubview(m_favoriteSportLabel);
    for (int index = 0; index < iconCount; ++index) {
        auto *icon = new ui::ImageView(QRectF(0, 0, iconSize, iconSize));
        icon->setContentMode(ui::ContentMode::ScaleAspectFit);
        icon->setHidden(true);
        contentView()->addSubview(icon);
        m_sportImageViews.append(icon);
    }
    m_lineView = new ui::View;
    m_lineView->setBackgroundColor(Hex::colorWithHex(lineColour));
    contentView()->addSubview(m_lineView);
    m_lineHeight = halfPointLine;
    // A cell fills once here; a reused cell keeps these icons until fillSportIcons is called
    // again.
    fillSportIcons(QZVUserInfo::sharedUserInfo()->favouriteSports());
}

void QZVFavouriteSportCell::fillSportIcons(const QVariant &favouriteSports)
{
    // A missing favourites value returns early and leaves the icons unchanged.
    if (favouriteSports.isNull() || !favouriteSports.isValid())
        return;
    // An empty text is no favourites (not one favourite of type 0).
    const QString text = favouriteSports.toString();
    const QStringList elements = text.isEmpty() ? QStringList() : text.split(QLatin1Char(','));
    for (int index = 0; index < iconCount; ++index) {
        // Reversed mapping: for "3,7" sport 3 goes to view 3 (rightmost), sport 7 to view 2, and
        // views 1 and 0 are hidden.
        ui::ImageView *view = m_sportImageViews.at(iconCount - 1 - index);
        // Elements past the fourth are ignored.
        const QString icon = index < elements.size() ? iconOfElement(elements.at(index)) : QString();
        view->setImage(icon.isEmpty() ? ui::Image() : ui::Image::named(icon));
        view->setHidden(icon.isEmpty());
    }
}

void QZVFavouriteSportCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const QRectF bounds = contentView()->bounds();
    // The label takes the left half less the margin: 172.5 wide on a 375-wide row.
    m_favoriteSportLabel->setFrame(
        QRectF(favouriteSportCellSideMargin, 0, bounds.width() / 2 - favouriteSportCellSideMargin, bounds.height()));
    // On a 375-wide row right starts at 360, giving icon x of 330, 290, 250 and 210, each 30
    // square and centred (y 10 in a 50-high cell).
    double right = bounds.width() - favouriteSportCellSideMargin;
    for (int index = iconCount - 1; index >= 0; --index) {
        m_sportImageViews.at(index)->setFrame(QRectF(right - iconSize, (bounds.height() - iconSize) / 2, iconSize, iconSize));
        right -= iconSize + iconGap;
    }
    // The line spans the full width along the bottom, m_lineHeight (half a point) high.
    m_lineView->setFrame(QRectF(0, bounds.height() - m_lineHeight, bounds.width(), m_lineHeight));
}
