/*
 * Builds the help screen: a plain, transparent table with one row in each of three sections, and a
 * version line near the bottom. The titles are filled in viewDidLoad before the table is built, so
 * the data source methods read a ready list. Those methods give each row a 50-point cell with an
 * arrow and separate sections with 1-point clear headers. Selecting a row creates the matching
 * page and pushes it on the navigation stack.
 */
#include "QZVHelpViewController.h"

#include "platform/Localization.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "profile/help/QZVAppProfileViewController.h"
#include "profile/help/QZVCommonProblemController.h"
#include "shell/ShellFonts.h"
#include "shell/categories/Hex.h"
#include "shell/categories/ViewGeometry.h"
#include "shell/screens/ScreenRegistry.h"
#include "store/helpers/BOAssistor.h"

namespace {

constexpr qint64 helpBackgroundColour = 0xF4F3F3;
constexpr double sectionHeaderHeight = 1;
constexpr double rowHeight = 50;
constexpr double tableEndHeight = 20;
constexpr qint64 rowTextColour = 0x4B4D50;
constexpr double rowFontSize = 14;
constexpr double helpArrowSide = 25;
constexpr double versionFontSize = 15;
constexpr qint64 versionColour = 0xB2B2B2;
constexpr double versionBottomInset = 40;
const QString helpCellIdentifier = QStringLiteral("helpInfoCell");

// Transparent spacer used for the table's top and bottom margins and for the thin gap above each
// section.
ui::View *clearView(double width, double height)
{
    auto *view = new ui::View(QRectF(0, 0, width, height));
    view->setBackgroundColor(Qt::transparent);
    return view;
}

} // namespace

void QZVHelpViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(Hex::colorWithHex(helpBackgroundColour));
    m_itemTitle = {LocalizedString(QStringLiteral("supported_models")), LocalizedString(QStringLiteral("common problem")),
                   LocalizedString(QStringLiteral("application_brief"))};
    setTitle(LocalizedString(QStringLiteral("help")));
    tableViewLoad();
    versionInfoLoad();
}

void QZVHelpViewController::tableViewLoad()
{
    m_tableView = new ui::TableView(view()->bounds(), ui::TableViewStyle::Plain);
    m_tableView->setBackgroundColor(Qt::transparent);
    // Separators are off; the 1-point clear section headers make the gaps between rows instead.
    m_tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    m_tableView->setShowsVerticalScrollIndicator(false);
    // Only the height follows the view; the width stays as first set.
    m_tableView->setAutoresizingMask(ui::FlexibleHeight);
    m_tableView->setDataSource(this);
    m_tableView->setTableDelegate(this);
    const double width = m_tableView->bounds().width();
    // 20-point clear views keep the first and last rows off the table's edges.
    m_tableView->setTableHeaderView(clearView(width, tableEndHeight));
    m_tableView->setTableFooterView(clearView(width, tableEndHeight));
    view()->addSubview(m_tableView);
}

void QZVHelpViewController::versionInfoLoad()
{
    m_versionLabel = new ui::Label;
    m_versionLabel->setBackgroundColor(Qt::transparent);
    m_versionLabel->setFont(ShellFonts::textFont(versionFontSize));
    m_versionLabel->setTextColor(Hex::colorWithHex(versionColour));
    m_versionLabel->setText(QStringLiteral("%1 v%2").arg(LocalizedString(QStringLiteral("app_name")),
                                                         BOAssistor::appShortVersionString()));
    // Sized to its text, then centred with its bottom 40 points above the view's bottom. The
    // flexible top margin keeps that distance when the view's height changes.
    m_versionLabel->sizeToFit();
    const QRectF bounds = view()->bounds();
    ViewGeometry::setXCenter(m_versionLabel, bounds.width() / 2);
    ViewGeometry::setBottom(m_versionLabel, bounds.height() - versionBottomInset);
    m_versionLabel->setAutoresizingMask(ui::FlexibleTopMargin);
    view()->addSubview(m_versionLabel);
}

qint64 QZVHelpViewController::numberOfSectionsInTableView(ui::TableView *)
{
    // One section per title, three in all, with one row each, so the section number picks the
    // title.
    return m_itemTitle.size();
}

qint64 QZVHelpViewController::tableViewNumberOfRowsInSection(ui::TableView *, qint64)
{
    return 1;
}

ui::TableViewCell *QZVHelpViewController::tableViewCellForRowAtIndexPath(ui::TableView *tableView,
                                                                        const ui::IndexPath &indexPath)
{
    ui::TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(helpCellIdentifier);
    // A reused cell keeps the colours, font, arrow and selection style set here, so only its text
    // is set on every call.
    if (!cell) {
        cell = new ui::TableViewCell(ui::TableViewCellStyle::Default, helpCellIdentifier);
        cell->setBackgroundColor(Qt::white);
        cell->textLabel()->setTextColor(Hex::colorWithHex(rowTextColour));
        cell->textLabel()->setFont(ui::Font::systemFont(rowFontSize));
        auto *arrow = new ui::ImageView(QRectF(0, 0, helpArrowSide, helpArrowSide));
        arrow->setImage(ui::Image::named(QStringLiteral("discover_arrow")));
        cell->setAccessoryView(arrow);
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::Gray);
    }
    // value() gives an empty string for a section past the list's end rather than failing.
    cell->textLabel()->setText(m_itemTitle.value(indexPath.section));
    return cell;
}

double QZVHelpViewController::tableViewHeightForRowAtIndexPath(ui::TableView *, const ui::IndexPath &)
{
    return rowHeight;
}

double QZVHelpViewController::tableViewHeightForHeaderInSection(ui::TableView *, qint64)
{
    return sectionHeaderHeight;
}

ui::View *QZVHelpViewController::tableViewViewForHeaderInSection(ui::TableView *tableView, qint64)
{
    return clearView(tableView->bounds().width(), sectionHeaderHeight);
}

void QZVHelpViewController::tableViewDidSelectRowAtIndexPath(ui::TableView *tableView, const ui::IndexPath &indexPath)
{
    // Deselected with animation at once, so the row does not stay grey when the user returns.
    tableView->deselectRowAtIndexPath(indexPath, true);
    ui::ViewController *page = nullptr;
    switch (indexPath.section) {
    case 0:
        // The supported-phones page is made by the registry by name, not constructed here.
        page = ScreenRegistry::sharedRegistry()->create(QStringLiteral("supported-phones"));
        break;
    case 1:
        page = new QZVCommonProblemController;
        break;
    case 2:
        page = new QZVAppProfileViewController;
        break;
    default:
        // Any other section opens nothing.
        return;
    }
    if (ui::NavigationController *navigation = navigationController())
        navigation->pushViewController(page, true);
    else
        delete page;
}
