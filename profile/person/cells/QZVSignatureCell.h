#pragma once

#include "platform/ui/TableViewCell.h"

namespace ui {
class Label;
class View;
}

// The person centre's signature row: its name above a white panel holding the signature,
// which may run over several lines (the owner sets the row's height and the line limit).
class QZVSignatureCell : public ui::TableViewCell
{
    Q_OBJECT
public:
    static const QString reuseIdentifier; // "signatureCell"
    // The signature's width: texts are measured at this width to size the row.
    static constexpr double signatureTextWidth = 200;
    static constexpr double signatureFontSize = 14;

    QZVSignatureCell();

    ui::View *signContentView() const { return m_signContentView; }
    ui::Label *signatureLabel() const { return m_signatureLabel; }
    ui::Label *userSignatureLabel() const { return m_userSignatureLabel; }

protected:
    void layoutSubviews() override;

private:
    ui::View *m_signContentView = nullptr;
    ui::Label *m_signatureLabel = nullptr;
    ui::Label *m_userSignatureLabel = nullptr;
};
