#pragma once

#include "platform/ui/View.h"

#include <QFont>
#include <QStringList>

class QZVSegmentViewDelegate;

namespace ui {
class Label;
}

// A bordered segmented control: equal segments with a title each, separated by thin lines
// in the tint colour, and a filled block in the tint colour behind the selected segment.
class QZVSegmentView : public ui::View
{
    Q_OBJECT
public:
    QZVSegmentView(const QRectF &frame, const QColor &backgroundColor, const QStringList &titles,
                   const QFont &titleFont, const QColor &titleColor, const QColor &titleHighlightedColor,
                   const QColor &tintColor, double borderWidth, double cornerRadius, bool touchCurrentSegmentEnable);

    const QList<ui::Label *> &titleLabels() const { return m_titleLabels; }
    const QList<ui::View *> &separatorLines() const { return m_separatorLines; }
    ui::View *indicatorBar() const { return m_indicatorBar; }
    // borderWidth() is both the border's width and each separator's.
    bool touchCurrentSegmentEnable() const { return m_touchCurrentSegmentEnable; }
    void setTouchCurrentSegmentEnable(bool enable) { m_touchCurrentSegmentEnable = enable; }
    quint64 selectedSegmentIndex() const { return m_selectedSegmentIndex; }
    // Selects a segment without telling the delegate; an index out of range is ignored.
    void setSelectedSegmentIndex(quint64 index);
    QZVSegmentViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(QZVSegmentViewDelegate *delegate) { m_delegate = delegate; }

    void layoutSubviews() override;

    // The tap on a title label.
    void titleLabelTap(ui::Label *label);

private:
    QList<ui::Label *> m_titleLabels;
    QList<ui::View *> m_separatorLines;
    ui::View *m_indicatorBar = nullptr;
    bool m_touchCurrentSegmentEnable = false;
    quint64 m_selectedSegmentIndex = 0;
    QZVSegmentViewDelegate *m_delegate = nullptr;
};
