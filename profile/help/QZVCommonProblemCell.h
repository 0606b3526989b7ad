#pragma once

#include "platform/ui/TableViewCell.h"

namespace ui {
class Label;
}

// The grey row under an open question, holding its wrapped answer.
class QZVCommonProblemCell : public ui::TableViewCell
{
    Q_OBJECT
public:
    explicit QZVCommonProblemCell(const QString &reuseIdentifier);

    const QString &problemText() const { return m_problemText; }
    // An empty answer shows as one blank, so the row keeps a line's height.
    void setProblemText(const QString &text);
    ui::Label *problemTextLabel() const { return m_problemTextLabel; }
    void layoutSubviews() override;

    // The row height for an answer on a table of that width: the wrapped text and 12 points
    // above and below it (24 for an empty answer).
    static double cellHeightWithText(const QString &text, double tableViewWidth);

private:
    QString m_problemText;
    ui::Label *m_problemTextLabel = nullptr;
};
