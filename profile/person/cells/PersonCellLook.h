#pragma once

#include <QtGlobal>

namespace ui {
class Label;
class TableViewCell;
class View;
}

// What the person centre's rows share: margins, colours and the row name on the left.
namespace PersonCellLook {

inline constexpr double sideMargin = 15;
inline constexpr double nameFontSize = 16;
inline constexpr double hairline = 0.5;
inline constexpr qint64 greyBackground = 0xF4F3F3;
inline constexpr qint64 nameColour = 0x282828;
inline constexpr qint64 valueColour = 0xF47427;
inline constexpr qint64 lineColour = 0xE5E5E5;

// A label with the localised text of the key, in the row-name look, added to the view.
ui::Label *nameLabel(ui::View *parent, const char *key);
// The grey of the rows that stand apart from their neighbours, without a selection look.
void useGreyRowLook(ui::TableViewCell *cell);
// A hairline separator added to the view; the row places it.
ui::View *hairlineView(ui::View *parent);

} // namespace PersonCellLook
