#pragma once

namespace ui {
class TableView;
class TableViewCell;
}
class QZVRankingTableViewCell;

// The rows the ranking screens take from their tables: a ranking row, and the light yellow
// "no_record_to_rank" row that stands for a missing own entry.
namespace RankingCells {

QZVRankingTableViewCell *rankingCell(ui::TableView *tableView);
ui::TableViewCell *emptyOwnCell(ui::TableView *tableView);

} // namespace RankingCells
