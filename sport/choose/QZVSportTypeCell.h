#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>

class QZVSportTypeInfo;

// A sport kind of the chooser: its icon and name, and a mark at the right while selected.
class QZVSportTypeCell : public ui::TableViewCell
{
    Q_OBJECT
public:
    static constexpr double cellHeight = 48;
    static const QString reuseIdentifier;

    QZVSportTypeCell();

    const std::shared_ptr<QZVSportTypeInfo> &sportTypeInfo() const { return m_sportTypeInfo; }
    void setSportTypeInfo(const std::shared_ptr<QZVSportTypeInfo> &info);
    bool isSportTypeSelectd() const { return m_isSportTypeSelectd; }
    void setIsSportTypeSelectd(bool selected);

private:
    std::shared_ptr<QZVSportTypeInfo> m_sportTypeInfo;
    bool m_isSportTypeSelectd = false;
};
