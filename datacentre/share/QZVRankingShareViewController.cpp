/*
 * Shows a share card for one ranking period: a header with date, place, name and decorations, a
 * share bar run by a QZVShareOperation, and a two-section table with the own entry above the
 * period's list. The setters for the page, list and own entry must be called before the view
 * loads, since localDataInitialize reads them in viewDidLoad. The share operation is set as the
 * SDK helper's share delegate on each appearance. It is cleared on disappearing and in the
 * destructor, in both cases only while it is still the one set. The right arrow pushes a spec card
 * with the same data.
 */
#include "QZVRankingShareViewController.h"

#include "QZVShareCardHeader.h"
#include "QZVShareOperation.h"
#include "QZVShareSpecViewController.h"

#include "datacentre/ranking/QZVRankingTableViewCell.h"
#include "datacentre/ranking/RankingCells.h"
#include "platform/CheckedNumber.h"
#include "platform/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "server/social/TencentSDKHelper.h"
#include "shell/categories/Hex.h"
#include "shell/categories/ViewGeometry.h"
#include "store/helpers/BOTimeStampAssistor.h"
#include "store/profile/QZVUserInfo.h"

#include <QDebug>

namespace {

constexpr qint64 rankingShareBackgroundColour = 0xF8F8F8;
constexpr double rankingShareArrowSide = 50;
constexpr double rankingShareArrowTop = 120;
constexpr double promptFontSize = 12;
constexpr double footerHeight = 2;
constexpr double rankingShareEmptyFontSize = 12;
constexpr qint64 emptyLineColour = 0xCECECE;
constexpr double emptyLineInset = 16;
const QString rankingShareEmptyCellIdentifier = QStringLiteral("3emptyCell");

} // namespace

QZVRankingShareViewController::QZVRankingShareViewController()
    : m_shareOperation(std::make_unique<QZVShareOperation>([this](const QString &text) { setNoticeText(text); }))
{
    m_shareOperation->setWeiboTag(QStringLiteral("kovra"));
    m_shareOperation->setPromptFont(ui::Font::systemFont(promptFontSize));
    m_shareOperation->setLogsQQReplies(false);
}

QZVRankingShareViewController::~QZVRankingShareViewController()
{
    TencentSDKHelper *helper = TencentSDKHelper::sharedSDKHelper();
    // Cleared only if still ours, so a delegate that another screen has set since is left alone.
    if (helper->shareDelegate() == m_shareOperation.get())
        helper->setShareDelegate(nullptr);
}

void QZVRankingShareViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(Hex::colorWithHex(rankingShareBackgroundColour));
    localDataInitialize();
    navigationBarItemsLoad();
    // localDataInitialize comes first because the header built in subviewsLoad reads its fields.
    subviewsLoad();
}

void QZVRankingShareViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    if (ui::NavigationController *navigation = navigationController())
        navigation->setNavigationBarHidden(true, true);
    // Set on every appearance because viewWillDisappear clears it, for example when the spec card
    // is pushed over this one.
    TencentSDKHelper::sharedSDKHelper()->setShareDelegate(m_shareOperation.get());
}

void QZVRankingShareViewController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    TencentSDKHelper *helper = TencentSDKHelper::sharedSDKHelper();
    if (helper->shareDelegate() == m_shareOperation.get())
        helper->setShareDelegate(nullptr);
}

void QZVRankingShareViewController::localDataInitialize()
{
    m_userName = QZVUserInfo::sharedUserInfo()->username().toString();
    m_rankingNumber = QZVShareCardHeader::placeOf(m_accountRankingInfo);
    m_rankingDateImage = QZVShareCardHeader::rankingDateImageForIndex(m_tableViewIndex);
    m_photoDecorateImage = QZVShareCardHeader::photoDecorateImageForPlace(m_rankingNumber);
    // The date shown is the current time at view load.
    m_leftTopDateString = BOTimeStampAssistor::getDateStringWithTimeStamp(BOTimeStampAssistor::getCurrentTime());
}

void QZVRankingShareViewController::subviewsLoad()
{
    // Order matters: the share operation needs the header's close button, and the table's height
    // needs both the header and the share bar.
    loadTitleView();
    m_shareOperation->setContentView(view());
    m_shareOperation->setCloseButton(closeButton());
    m_shareOperation->shareBarLoad(view());
    loadTableView();
}

void QZVRankingShareViewController::loadTitleView()
{
    const double width = view()->bounds().width();
    QZVShareCardHeader::Content content;
    content.dateText = m_leftTopDateString;
    content.place = m_rankingNumber;
    content.userName = m_userName;
    content.photoDecorateImage = m_photoDecorateImage;
    content.closeAction = [this] { backAction(); };
    m_header = std::make_unique<QZVShareCardHeader>(width, content);
    m_rankingDateImageView = m_header->addRankingDateImage(m_rankingDateImage);
    m_rightArrowButton = m_header->addArrowButton(
        QRectF(width - rankingShareArrowSide, rankingShareArrowTop, rankingShareArrowSide, rankingShareArrowSide),
        false, [this] { rightArrowAction(); });
    qDebug().noquote() << QStringLiteral("-------%1--").arg(m_userName);
    view()->addSubview(m_header->titleView());
}

void QZVRankingShareViewController::loadTableView()
{
    const QRectF bounds = view()->bounds();
    const double top = ViewGeometry::bottom(headView());
    // The table fills what the header and share bar leave: for a view 568 tall with a 200 header
    // and a 50 bar, it gets 318.
    const double height = bounds.height() - ViewGeometry::height(m_shareOperation->shareBar()) - ViewGeometry::height(headView());
    m_middleView = new ui::View(QRectF(0, top, bounds.width(), height));
    m_middleView->setBackgroundColor(Qt::red);
    m_tableView = new ui::TableView(m_middleView->bounds(), ui::TableViewStyle::Plain);
    m_tableView->setShowsVerticalScrollIndicator(false);
    auto *footer = new ui::View(QRectF(0, 0, bounds.width(), footerHeight));
    footer->setBackgroundColor(QColor());
    m_tableView->setTableFooterView(footer);
    m_tableView->setDataSource(this);
    m_tableView->setTableDelegate(this);
    m_tableView->reloadData();
    m_middleView->addSubview(m_tableView);
    view()->addSubview(m_middleView);
}

ui::View *QZVRankingShareViewController::headView() const
{
    // Null until loadTitleView has built the header.
    return m_header ? m_header->titleView() : nullptr;
}

ui::Button *QZVRankingShareViewController::closeButton() const
{
    return m_header ? m_header->closeButton() : nullptr;
}

void QZVRankingShareViewController::backAction()
{
    ui::NavigationController *navigation = navigationController();
    if (!navigation)
        return;
    // Pops first, then shows the bar again for the ranking screen below, which this card hid.
    navigation->popViewController(true);
    navigation->setNavigationBarHidden(false, false);
}

void QZVRankingShareViewController::rightArrowAction()
{
    auto *card = new QZVShareSpecViewController;
    card->setIsRankingPageShare(true);
    card->setAccountRankingInfo(m_accountRankingInfo);
    card->setRankingInfos(m_RankingInfos);
    card->setTableViewIndex(m_tableViewIndex);
    // Only for the log line: a missing own entry or a step count that isn't an integer logs 0.
    const qint64 steps =
        m_accountRankingInfo ? CheckedNumber::toInteger(m_accountRankingInfo->stepCount(), "own steps").value_or(0) : 0;
    qDebug("self.accountRankingInfo.stepCount.integerValue:%lld", static_cast<long long>(steps));
    if (ui::NavigationController *navigation = navigationController()) {
        navigation->pushViewController(card, true);
        // The spec card keeps the bar hidden, as this card does.
        navigation->setNavigationBarHidden(true, true);
    } else {
        delete card;
    }
}

QZVUserRankingInfoPtr QZVRankingShareViewController::userRankingInfoForTableView(ui::TableView *, const ui::IndexPath &indexPath) const
{
    // The own entry may be null; tableViewCellForRowAtIndexPath then draws the empty row.
    if (indexPath.section == 0)
        return m_accountRankingInfo;
    // QList::value gives null past the end, which also turns into the empty row.
    return m_RankingInfos.value(indexPath.row);
}

qint64 QZVRankingShareViewController::numberOfSectionsInTableView(ui::TableView *)
{
    return 2;
}

qint64 QZVRankingShareViewController::tableViewNumberOfRowsInSection(ui::TableView *, qint64 section)
{
    // The own section always has one row, so a missing own entry still shows as the empty row.
    return section == 0 ? 1 : m_RankingInfos.size();
}

ui::TableViewCell *QZVRankingShareViewController::tableViewCellForRowAtIndexPath(ui::TableView *tableView,
                                                                                 const ui::IndexPath &indexPath)
{
    const QZVUserRankingInfoPtr info = userRankingInfoForTableView(tableView, indexPath);
    if (!info)
        return emptyOwnCell(tableView);
    QZVRankingTableViewCell *cell = RankingCells::rankingCell(tableView);
    cell->setRankingInfo(info);
    // Cleared on every use because cells are reused; only the own section sets it back.
    cell->setIsUserSelfRankingInfo(false);
    if (indexPath.section == 0) {
        // Only the own row is given gray selection here.
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::Gray);
        cell->setIsUserSelfRankingInfo(true);
    }
    return cell;
}

ui::TableViewCell *QZVRankingShareViewController::emptyOwnCell(ui::TableView *tableView)
{
    // The card's own look: system font, selectable, a darker line short of the left edge.
    return RankingCells::emptyOwnCell(tableView,
                                      {rankingShareEmptyCellIdentifier, ui::Font::systemFont(rankingShareEmptyFontSize),
                                       true, emptyLineColour, emptyLineInset});
}

double QZVRankingShareViewController::tableViewHeightForRowAtIndexPath(ui::TableView *, const ui::IndexPath &)
{
    // Every row, the empty one included, shares the ranking row height.
    return QZVRankingTableViewCell::cellHeight();
}

void QZVRankingShareViewController::tableViewDidSelectRowAtIndexPath(ui::TableView *tableView, const ui::IndexPath &indexPath)
{
    // Deselected at once: a tap on a row opens nothing.
    tableView->deselectRowAtIndexPath(indexPath, true);
}
