#pragma once

#include <QList>

namespace ui {
class TableViewCell;
}

// The person centre's cells, as one collection in a fixed order: 0 avatar, 1 signature,
// 2 sex, 3 favourite sports, 4 step target, 5 delivery address, 6 nickname, 7 (the last)
// account. The caller owns what it gets.
namespace QZVAvatarCellNib {

enum Object : qsizetype {
    AvatarCell = 0,
    SignatureCell = 1,
    SexCell = 2,
    FavouriteSportCell = 3,
    SportTagetCell = 4,
    AddressCell = 5,
    NickNameCell = 6,
    AccountCell = 7,
    ObjectCount = 8,
};

// Every object, in order.
QList<ui::TableViewCell *> loadObjects();
// Only the object at the index (the last for an index past it).
ui::TableViewCell *objectAtIndex(qsizetype index);

} // namespace QZVAvatarCellNib
