#pragma once

#include <QList>

#include <memory>

class QZVSportTypeInfo;

// Receives the kinds chosen in the sport chooser: in single mode a list of the one kind
// tapped, in favourites mode the marked kinds in the order they were marked, or an empty list
// when the user confirmed leaving with none marked.
class QZVSportChooseViewControllerDelegate
{
public:
    virtual ~QZVSportChooseViewControllerDelegate() = default;
    virtual void sportChooseViewControllerSportDidChoose(const QList<std::shared_ptr<QZVSportTypeInfo>> &sports)
    {
        (void)sports;
    }
};
