#pragma once

#include <QString>

namespace ui {
class TableViewCell;
}

// Makes the day page's cells in code, by the reuse identifier the page dequeues them with:
// "SportCell", "firstCell", "FeelingCell", "WeightCell", the health-store card's, and the GPS
// workout row ("GPSSportCell") through the GPS row's seam.
namespace MainPageCellMaker {

// A new cell for the identifier; nullptr for an identifier of no cell of the day page.
ui::TableViewCell *cellWithIdentifier(const QString &identifier);

} // namespace MainPageCellMaker
