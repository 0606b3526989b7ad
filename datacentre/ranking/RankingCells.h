#pragma once

#include <QFont>
#include <QString>

namespace ui {
class TableView;
class TableViewCell;
}
class QZVRankingTableViewCell;

// The rows the ranking screens take from their tables: a ranking row, and the light yellow
// "no_record_to_rank" row that stands for a missing own entry.
namespace RankingCells {

QZVRankingTableViewCell *rankingCell(ui::TableView *tableView);

// How a screen draws its empty own row.
struct EmptyRowLook {
    QString identifier;
    QFont font;
    bool selectable = false;
    qint64 lineColour = 0;
    double lineLeftInset = 0;
};
// The ranking screens' empty row: text font 12, not selectable, a full-width light line.
EmptyRowLook rankingScreenLook();
ui::TableViewCell *emptyOwnCell(ui::TableView *tableView, const EmptyRowLook &look = rankingScreenLook());

} // namespace RankingCells
