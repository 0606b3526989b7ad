#pragma once

#include <QHashFunctions>
#include <QMetaType>
#include <QtGlobal>

#include <compare>

namespace ui {

// A row of a section in a table view.
struct IndexPath
{
    qint64 section = 0;
    qint64 row = 0;

    auto operator<=>(const IndexPath &) const = default;
};

inline size_t qHash(const IndexPath &path, size_t seed = 0)
{
    return qHashMulti(seed, path.section, path.row);
}

} // namespace ui

Q_DECLARE_METATYPE(ui::IndexPath)
