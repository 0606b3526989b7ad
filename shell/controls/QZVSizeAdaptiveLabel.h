#pragma once

#include "platform/ui/Label.h"

// The edge or centre a size-adaptive label keeps when its text changes.
enum QZVSizeAdaptiveAlignmentType : qint64 {
    QZVSizeAdaptiveAlignmentLeft = 0,
    QZVSizeAdaptiveAlignmentCenter = 1,
    QZVSizeAdaptiveAlignmentRight = 2,
};

// A label that takes the size of its text and keeps one horizontal anchor of its old frame.
class QZVSizeAdaptiveLabel : public ui::Label
{
    Q_OBJECT
public:
    using ui::Label::Label;

    void setText(const QString &text) override;
    qint64 alignmentType() const { return m_alignmentType; }
    // Values outside 0-2 are kept as 0.
    void setAlignmentType(qint64 type);

private:
    qint64 m_alignmentType = QZVSizeAdaptiveAlignmentLeft;
};
