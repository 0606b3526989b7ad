/*
 * Builds a sideways-paged pad with one tappable item per sport kind. The constructor sizes the
 * view to one page plus a strip for the page dots, adds the scroll view and the dots, and fetches
 * every kind. sportPadLoad then builds the items page by page, and sportNamesAlign moves every
 * icon and name to shared heights. m_sportControls and m_sportTypeInfos are kept in the same
 * order, so a tapped item's position in the first list picks its kind in the second. When a swipe
 * settles, the dots follow the scroll offset.
 */
#include "QZVSportTypePad.h"

#include "QZVSportTypePadDelegate.h"

#include "platform/ui/Control.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextFit.h"
#include "shell/categories/Hex.h"
#include "shell/categories/ViewGeometry.h"
#include "store/sport/QZVSportTypeInfo.h"

#include <QDebug>

#include <algorithm>

namespace {

constexpr qint64 sportTypePadBackgroundColour = 0xF8F8F8;
constexpr double pageDotsHeight = 20;
constexpr double nameFontSize = 12;
constexpr double nameMinimumFontSize = 9;
constexpr int nameMaximumLines = 2;
constexpr double nameSideMargin = 2; // keeps neighbouring names apart
constexpr double iconNameGap = 4;
// Colour of the current page's dot.
const QColor accent(244, 116, 39);

} // namespace

// The pad is 4 × 80 = 320 points wide and 3 × 60 + 20 = 200 points high: one page of items over
// the dots strip.
QZVSportTypePad::QZVSportTypePad()
    : ui::View(QRectF(0, 0, columns * itemWidth, rows * itemHeight + pageDotsHeight))
{
    setBackgroundColor(Hex::colorWithHex(sportTypePadBackgroundColour));
    // The scroll view covers the whole pad, so each page is as wide as the pad.
    m_scrollView = new ui::ScrollView(bounds());
    m_scrollView->setBackgroundColor(Qt::transparent);
    m_scrollView->setPagingEnabled(true);
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    m_scrollView->setShowsVerticalScrollIndicator(false);
    m_scrollView->setScrollEnabled(true);
    m_scrollView->setBounces(true);
    // Needed so that scrollViewDidEndDecelerating moves the current dot.
    m_scrollView->setDelegate(this);
    addSubview(m_scrollView);

    m_pageControl = new ui::PageControl(
        QRectF(0, bounds().height() - pageDotsHeight, bounds().width(), pageDotsHeight));
    m_pageControl->setHidesForSinglePage(true);
    m_pageControl->setNumberOfPages(0);
    m_pageControl->setCurrentPage(0);
    // The dots only show the page; paging happens by swiping.
    m_pageControl->setUserInteractionEnabled(false);
    m_pageControl->setPageIndicatorTintColor(Qt::gray);
    m_pageControl->setCurrentPageIndicatorTintColor(accent);
    addSubview(m_pageControl);

    // The order of this list is the order of the items, and sportControlTap depends on that.
    m_sportTypeInfos = QZVSportTypeInfo::allSportTypeInfos();
    sportPadLoad();
}

void QZVSportTypePad::sportPadLoad()
{
    // Rounds the page count up. 13 kinds give (13 + 11) / 12 = 2 pages, 12 kinds give 1 page, and
    // no kinds give 0 pages.
    const qint64 pages = (m_sportTypeInfos.size() + itemsPerPage - 1) / itemsPerPage;
    if (pages < 2) // out of sight above the pad
        m_pageControl->setFrame(QRectF(0, -pageDotsHeight, bounds().width(), pageDotsHeight));
    m_pageControl->setNumberOfPages(pages);

    const double pageWidth = m_scrollView->bounds().width();
    // One strip holds every page side by side; its width sets the scrollable content size.
    auto *content = new ui::View(QRectF(0, 0, pageWidth * double(pages), m_scrollView->bounds().height()));
    content->setBackgroundColor(Qt::transparent);
    m_scrollView->addSubview(content);
    m_scrollView->setContentSize(content->bounds().size());

    for (qsizetype index = 0; index < m_sportTypeInfos.size(); ++index) {
        // Example: index 17 is on page 1, row (17 % 12) / 4 = 1, column 17 % 4 = 1. Its frame
        // therefore starts at x = 320 + 80, y = 60.
        const qint64 page = index / itemsPerPage;
        const qint64 row = (index % itemsPerPage) / columns;
        const qint64 column = index % columns;
        ui::Control *item = sportIconCreate(*m_sportTypeInfos.at(index));
        item->setFrame(QRectF(double(page) * pageWidth + double(column) * itemWidth, double(row) * itemHeight,
                              itemWidth, itemHeight));
        content->addSubview(item);
        m_sportControls.append(item);
    }
    // Runs only after every item exists, because the name height it uses is the smallest over all
    // items.
    sportNamesAlign();
}

void QZVSportTypePad::sportNamesAlign()
{
    // Every name starts on one line, so the icons of a row stand level: where a one-line name
    // at the full size, centred with its icon 4 points above it, starts; higher only as far as
    // a two-line name needs to end inside its item.
    const QFont nameFont = ui::Font::systemFont(nameFontSize);
    const double fullNameHeight = ui::TextFit::oneLineHeight(nameFont);
    double nameTop = itemHeight;
    for (ui::Control *item : std::as_const(m_sportControls)) {
        // Each item has exactly one image view and one label, both added by sportIconCreate.
        const double iconHeight = item->findChild<ui::ImageView *>()->bounds().height();
        const double centred = (itemHeight - iconHeight - fullNameHeight - iconNameGap) / 2;
        nameTop = std::min({nameTop, centred + iconHeight + iconNameGap,
                            itemHeight - item->findChild<ui::Label *>()->bounds().height()});
    }
    // A one-line name shrunk to fit stands on the baseline of a full-size one.
    const double baseline = nameTop + ui::TextFit::firstBaseline(nameFont);
    for (ui::Control *item : std::as_const(m_sportControls)) {
        ui::ImageView *icon = item->findChild<ui::ImageView *>();
        ui::Label *name = item->findChild<ui::Label *>();
        // Each icon ends 4 points above the shared name top, so the bottoms of all icons line up.
        ViewGeometry::setTop(icon, nameTop - iconNameGap - icon->bounds().height());
        if (name->lineTexts().size() > 1)
            ViewGeometry::setTop(name, nameTop);
        else
            ui::TextFit::placeOnBaseline(*name, baseline);
    }
}

ui::Control *QZVSportTypePad::sportIconCreate(const QZVSportTypeInfo &sport)
{
    auto *item = new ui::Control(QRectF(0, 0, itemWidth, itemHeight));
    item->setBackgroundColor(Qt::transparent);
    // The pad is the connection's context, so the tap handler goes away with the pad.
    item->addTarget(ui::TouchUpInside, [this, item] { sportControlTap(item); }, this);

    auto *icon = new ui::ImageView(ui::Image::named(sport.sportIconName()));
    const QSizeF iconSize = icon->bounds().size();
    // The icon is centred across the item; its top of 0 is temporary until sportNamesAlign sets
    // it.
    icon->setFrame(QRectF((itemWidth - iconSize.width()) / 2, 0, iconSize.width(), iconSize.height()));
    auto *name = new ui::Label(QRectF());
    name->setTextColor(Qt::black);
    name->setTextAlignment(ui::TextAlignment::Center);
    // A long name shrinks to the floor size on one line; only a name too long for that takes
    // two lines, at the floor size, so that it needs as little room as it can.
    const QFont nameFont = ui::Font::systemFont(nameFontSize);
    const double nameWidth = itemWidth - 2 * nameSideMargin;
    const QRectF oneLine(nameSideMargin, 0, nameWidth, ui::TextFit::oneLineHeight(nameFont));
    if (ui::TextFit::fitText(*name, sport.sportName(), nameFont, oneLine, nameMinimumFontSize).elided) {
        // The second try may use all the height left under the icon and the gap.
        const QRectF twoLines(nameSideMargin, 0, nameWidth, itemHeight - iconSize.height() - iconNameGap);
        ui::TextFit::fitText(*name, sport.sportName(), ui::Font::systemFont(nameMinimumFontSize), twoLines,
                             nameMinimumFontSize, nameMaximumLines);
    }
    item->addSubview(icon);
    item->addSubview(name);
    return item;
}

void QZVSportTypePad::sportControlTap(ui::Control *control)
{
    qDebug("sportControlTap");
    // indexOf gives −1 for a control that is not on this pad; the check below drops such taps and
    // all taps while no delegate is set.
    const qsizetype index = m_sportControls.indexOf(control);
    if (!m_delegate || index < 0 || index >= m_sportTypeInfos.size())
        return;
    const QZVSportTypeInfo &sport = *m_sportTypeInfos.at(index);
    qDebug("sport: %s", qPrintable(sport.sportName()));
    m_delegate->sportTypePadSelectedSportTypeInfo(sport);
}

void QZVSportTypePad::scrollViewDidEndDecelerating(ui::ScrollView *scrollView)
{
    const double width = scrollView->bounds().width();
    // The width check avoids a division by zero. Example: an offset of 320 on a pad 320 wide gives
    // page 1.
    if (width > 0)
        m_pageControl->setCurrentPage(qint64(scrollView->contentOffset().x() / width));
}
