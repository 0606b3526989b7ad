/*
 * Shows the sport catalogue as a one-section table and keeps the selection in m_selectedSports,
 * which the data source, the tap handler and the back handling all share. viewDidLoad builds the
 * catalogue and the opening selection from the values set before loading, then the table, whose
 * rows read that selection through isSelected. A tap goes through selectOneInfo, which changes the
 * selection and redraws only the rows it touched; in single mode it also reports and schedules the
 * leave. Going back runs through popBackEventWillHappen, which in favourites mode reports or asks
 * first; leave() is the only path that hands the pop to the base class.
 */
#include "QZVSportChooseViewController.h"

#include "QZVSportChooseViewControllerDelegate.h"
#include "QZVSportTypeCell.h"

#include "platform/CheckedNumber.h"
#include "platform/Localization.h"
#include "platform/Scheduler.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "shell/categories/Hex.h"
#include "store/sport/QZVSportTypeInfo.h"

namespace {

constexpr qint64 separatorColour = 0xE5E5E5;

// The catalogue's kind an opening element stands for, if any.
std::shared_ptr<QZVSportTypeInfo> sportOfElement(const QVariant &element)
{
    if (element.metaType() == QMetaType::fromType<QZVSportTypeInfo>()) {
        const qint64 type = element.value<QZVSportTypeInfo>().type();
        return type == 0 ? nullptr : QZVSportTypeInfo::sportTypeInfoWithSportType(type);
    }
    const std::optional<qint64> type = CheckedNumber::toInteger(element, "chosen sport type");
    if (!type || *type == 0)
        return nullptr;
    return QZVSportTypeInfo::sportTypeInfoWithSportType(*type);
}

} // namespace

void QZVSportChooseViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    // The data must exist before tableViewLoad, because its reloadData asks for rows and cells at
    // once.
    localDataInitialize();
    setTitleText(LocalizedString("chose_sport"));
    tableViewLoad();
}

// Duplicates and elements without a kind are skipped, then the list is cut to the mode's limit,
// keeping the earliest. In favourites mode, values 3, 3, 0, 7, 9, 2, 5 give 3, 7, 9, 2 when the
// catalogue knows each: the second 3 and the 0 are skipped and 5 is cut. With nothing usable,
// either mode starts with the catalogue's first kind.
void QZVSportChooseViewController::localDataInitialize()
{
    m_sportTypeInfos = QZVSportTypeInfo::allSportTypeInfos();
    m_selectedSports.clear();
    for (const QVariant &element : std::as_const(m_currentSelectedSports)) {
        const std::shared_ptr<QZVSportTypeInfo> sport = sportOfElement(element);
        if (sport && !isSelected(*sport))
            m_selectedSports.append(sport);
    }
    const qint64 limit = m_isToChooseFavoriteSport ? favouriteLimit : 1;
    while (m_selectedSports.size() > limit)
        m_selectedSports.removeLast();
    if (m_selectedSports.isEmpty() && !m_sportTypeInfos.isEmpty())
        m_selectedSports.append(m_sportTypeInfos.constFirst());
}

void QZVSportChooseViewController::tableViewLoad()
{
    m_tableView = new ui::TableView(view()->bounds(), ui::TableViewStyle::Plain);
    m_tableView->setBackgroundColor(Qt::transparent);
    m_tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::SingleLine);
    m_tableView->setSeparatorColor(Hex::colorWithHex(separatorColour));
    m_tableView->setShowsVerticalScrollIndicator(true);
    m_tableView->setAutoresizingMask(ui::FlexibleHeight | ui::FlexibleWidth);
    // The cell factory is registered before the data source is set, so the dequeue in
    // tableViewCellForRowAtIndexPath finds it for this identifier.
    m_tableView->registerCell(QZVSportTypeCell::reuseIdentifier, [] { return new QZVSportTypeCell; });
    m_tableView->setDataSource(this);
    m_tableView->setTableDelegate(this);
    view()->addSubview(m_tableView);
    m_tableView->reloadData();
}

void QZVSportChooseViewController::viewDidAppear(bool animated)
{
    BaseViewController::viewDidAppear(animated);
    // Brings the first selected kind to the middle of the view; a kind missing from the catalogue
    // scrolls to row 0.
    if (!m_selectedSports.isEmpty() && m_tableView)
        m_tableView->scrollToRowAtIndexPath(ui::IndexPath{0, rowOfSport(*m_selectedSports.constFirst())},
                                            ui::TableViewScrollPosition::Middle, true);
}

qint64 QZVSportChooseViewController::rowOfSport(const QZVSportTypeInfo &sport) const
{
    // Kinds are matched with isEqual rather than by pointer, and the first match wins.
    for (qsizetype row = 0; row < m_sportTypeInfos.size(); ++row)
        if (m_sportTypeInfos.at(row)->isEqual(sport))
            return row;
    return 0;
}

bool QZVSportChooseViewController::isSelected(const QZVSportTypeInfo &sport) const
{
    return std::any_of(m_selectedSports.cbegin(), m_selectedSports.cend(),
                       [&sport](const auto &selected) { return selected->isEqual(sport); });
}

qint64 QZVSportChooseViewController::tableViewNumberOfRowsInSection(ui::TableView *, qint64)
{
    return m_sportTypeInfos.size();
}

ui::TableViewCell *QZVSportChooseViewController::tableViewCellForRowAtIndexPath(ui::TableView *tableView,
                                                                               const ui::IndexPath &indexPath)
{
    // The cast holds because this identifier is registered with a QZVSportTypeCell factory. Both
    // the kind and the mark are set on every use, since a reused cell still carries the previous
    // row's values.
    auto *cell = static_cast<QZVSportTypeCell *>(tableView->dequeueReusableCellWithIdentifier(QZVSportTypeCell::reuseIdentifier));
    // value() gives a null pointer for a row outside the catalogue; the cell then keeps its old
    // kind and shows no mark.
    const std::shared_ptr<QZVSportTypeInfo> sport = m_sportTypeInfos.value(indexPath.row);
    cell->setSportTypeInfo(sport);
    cell->setIsSportTypeSelectd(sport && isSelected(*sport));
    return cell;
}

double QZVSportChooseViewController::tableViewHeightForRowAtIndexPath(ui::TableView *, const ui::IndexPath &)
{
    return QZVSportTypeCell::cellHeight;
}

void QZVSportChooseViewController::tableViewDidSelectRowAtIndexPath(ui::TableView *tableView,
                                                                    const ui::IndexPath &indexPath)
{
    // The grey tap highlight is cleared at once, so only the accessory mark shows the selection.
    tableView->deselectRowAtIndexPath(indexPath, true);
    if (const std::shared_ptr<QZVSportTypeInfo> sport = m_sportTypeInfos.value(indexPath.row))
        selectOneInfo(sport);
}

void QZVSportChooseViewController::reloadRowOfSport(const QZVSportTypeInfo &sport)
{
    // Only this one row is redrawn, without animation, to keep its mark in step with
    // m_selectedSports.
    m_tableView->reloadRowsAtIndexPaths({ui::IndexPath{0, rowOfSport(sport)}}, ui::TableViewRowAnimation::None);
}

void QZVSportChooseViewController::selectOneInfo(const std::shared_ptr<QZVSportTypeInfo> &sport)
{
    // In single mode the tapped kind replaces the old selection and the rows of both are redrawn.
    // Tapping the kind that is already selected changes nothing but still reports it.
    if (!m_isToChooseFavoriteSport) {
        if (!isSelected(*sport)) {
            const QList<std::shared_ptr<QZVSportTypeInfo>> former = m_selectedSports;
            m_selectedSports = {sport};
            for (const auto &old : former)
                reloadRowOfSport(*old);
            reloadRowOfSport(*sport);
        }
        report(m_selectedSports);
        // Touches are blocked for the 0.25 s before leaving, so a second tap can neither report
        // again nor schedule a second leave.
        view()->setUserInteractionEnabled(false);
        Scheduler::instance().scheduleOnce(singleModeLeaveDelay, [this] { leave(); }, this);
        return;
    }
    // Favourites mode toggles. A marked kind is removed; an unmarked one is appended at the end
    // while fewer than four are marked, so the list keeps the order of marking. A fifth tap shows
    // an alert without a delegate and changes nothing.
    if (isSelected(*sport)) {
        m_selectedSports.removeIf([&sport](const auto &selected) { return selected->isEqual(*sport); });
    } else if (m_selectedSports.size() < favouriteLimit) {
        m_selectedSports.append(sport);
    } else {
        auto *alert = new ui::AlertView(LocalizedString("accessibility_prompt_title"),
                                        LocalizedString("the_most_favorite_sport_can_choose 4"), nullptr,
                                        LocalizedString("ok"), {});
        alert->show();
        return;
    }
    // Reached only after a removal or an append, because the alert path has already returned.
    reloadRowOfSport(*sport);
}

void QZVSportChooseViewController::popBackEventWillHappen()
{
    // Single mode reported on the tap, so going back leaves without a report; if there was no tap,
    // the delegate hears nothing.
    if (!m_isToChooseFavoriteSport) {
        leave();
        return;
    }
    if (!m_selectedSports.isEmpty()) {
        report(m_selectedSports);
        leave();
        return;
    }
    // With nothing marked, this controller is the alert's delegate, and
    // alertViewClickedButtonAtIndex decides whether to leave.
    auto *alert = new ui::AlertView(LocalizedString("accessibility_prompt_title"),
                                    LocalizedString("you_have_not_selected_like_sports"), this, LocalizedString("ok"),
                                    {LocalizedString("cancel")});
    alert->show();
}

void QZVSportChooseViewController::alertViewClickedButtonAtIndex(ui::AlertView *alert, qint64 buttonIndex)
{
    // The message text tells this alert apart. Its cancel button reports an empty list and leaves;
    // any other button keeps the chooser open.
    if (buttonIndex == alert->cancelButtonIndex()
        && alert->message() == LocalizedString("you_have_not_selected_like_sports")) {
        report({});
        leave();
    }
}

void QZVSportChooseViewController::report(const QList<std::shared_ptr<QZVSportTypeInfo>> &sports)
{
    // Without a delegate the choice is dropped without notice.
    if (m_delegate)
        m_delegate->sportChooseViewControllerSportDidChoose(sports);
}

void QZVSportChooseViewController::leave()
{
    // Calling the base directly skips this class's override, which would report or ask again.
    BaseViewController::popBackEventWillHappen();
}
