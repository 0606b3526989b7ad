/*
 * Supplies the ranking screens' rows: a reused or new QZVRankingTableViewCell, and an empty own
 * row whose font, selection and separator come from an EmptyRowLook while its size, colour and
 * text stay common.
 */
#include "RankingCells.h"

#include "QZVRankingTableViewCell.h"

#include "platform/Localization.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "shell/ShellFonts.h"
#include "shell/categories/Hex.h"

namespace {

constexpr qint64 rankingCellsOwnColour = 0xFFFCAF;
constexpr double rankingCellsEmptyFontSize = 12;
constexpr qint64 rankingCellsLineColour = 0xF5F5F5;
constexpr double rankingCellsLineHeight = 0.5;
const QString emptyCellIdentifier = QStringLiteral("emptyCell");

} // namespace

namespace RankingCells {

QZVRankingTableViewCell *rankingCell(ui::TableView *tableView)
{
    // A reused cell of another type under this identifier casts to null, and a fresh cell is made
    // instead.
    auto *cell = dynamic_cast<QZVRankingTableViewCell *>(
        tableView->dequeueReusableCellWithIdentifier(QZVRankingTableViewCell::cellIdentifier()));
    return cell ? cell : new QZVRankingTableViewCell;
}

EmptyRowLook rankingScreenLook()
{
    // Its identifier differs from the share card's, so a reused empty row never carries the other
    // look.
    return {emptyCellIdentifier, ShellFonts::textFont(rankingCellsEmptyFontSize), false, rankingCellsLineColour, 0};
}

ui::TableViewCell *emptyOwnCell(ui::TableView *tableView, const EmptyRowLook &look)
{
    // A reused cell keeps the look it was built with, so each look needs its own identifier.
    if (ui::TableViewCell *reused = tableView->dequeueReusableCellWithIdentifier(look.identifier))
        return reused;
    auto *cell = new ui::TableViewCell(ui::TableViewCellStyle::Default, look.identifier);
    const double width = tableView->bounds().width();
    // The ranking row height, so the empty row lines up with the rows it stands among.
    const double height = QZVRankingTableViewCell::cellHeight();
    cell->setFrame(QRectF(0, 0, width, height));
    cell->setBackgroundColor(Hex::colorWithHex(rankingCellsOwnColour));
    cell->textLabel()->setText(LocalizedString(QStringLiteral("no_record_to_rank")));
    cell->textLabel()->setFont(look.font);
    cell->textLabel()->setTextAlignment(ui::TextAlignment::Center);
    cell->setSelectionStyle(look.selectable ? ui::TableViewCellSelectionStyle::Gray : ui::TableViewCellSelectionStyle::None);
    // The line runs from lineLeftInset to the right edge: an inset of 16 at width 320 gives a
    // 304-wide line.
    auto *line = new ui::View(QRectF(look.lineLeftInset, height - rankingCellsLineHeight, width - look.lineLeftInset,
                                     rankingCellsLineHeight));
    line->setBackgroundColor(Hex::colorWithHex(look.lineColour));
    cell->addSubview(line);
    return cell;
}

} // namespace RankingCells
