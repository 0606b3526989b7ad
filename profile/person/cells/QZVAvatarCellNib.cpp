/*
 * Creates the person centre's cells by position. objectAtIndex maps each enum value to a new cell
 * of the matching class, and loadObjects calls it for every index from 0 to ObjectCount − 1. Every
 * call allocates fresh cells; nothing is cached.
 */
#include "QZVAvatarCellNib.h"

#include "QZVAccountCell.h"
#include "QZVAddressCell.h"
#include "QZVAvatarCell.h"
#include "QZVNickNameCell.h"
#include "QZVSexCell.h"
#include "QZVSignatureCell.h"

#include "sport/target/QZVFavouriteSportCell.h"
#include "sport/target/QZVSportTagetCell.h"

namespace QZVAvatarCellNib {

QList<ui::TableViewCell *> loadObjects()
{
    QList<ui::TableViewCell *> objects;
    // Runs ObjectCount (8) times, so the list follows enum order, avatar first and account last.
    for (qsizetype index = 0; index < ObjectCount; ++index)
        objects << objectAtIndex(index);
    return objects;
}

ui::TableViewCell *objectAtIndex(qsizetype index)
{
    switch (index) {
    case AvatarCell:
        return new QZVAvatarCell;
    case SignatureCell:
        return new QZVSignatureCell;
    case SexCell:
        return new QZVSexCell;
    case FavouriteSportCell:
        return new QZVFavouriteSportCell;
    case SportTagetCell:
        return new QZVSportTagetCell;
    case AddressCell:
        return new QZVAddressCell;
    case NickNameCell:
        return new QZVNickNameCell;
    // Any index not listed, including AccountCell, negative values and values of ObjectCount or
    // more, yields an account cell.
    default:
        return new QZVAccountCell;
    }
}

} // namespace QZVAvatarCellNib
