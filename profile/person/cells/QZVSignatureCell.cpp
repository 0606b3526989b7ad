/*
 * Builds the signature row. A white panel sits inside a grey cell with 10-unit gaps above and
 * below. The panel holds the localised row name, sized once to its text, and a multi-line
 * signature label of fixed width 200.
 */
#include "QZVSignatureCell.h"

#include "PersonCellLook.h"

#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "shell/categories/Hex.h"

namespace {

constexpr double signatureCellPanelTop = 10;
constexpr double panelBottomGap = 10;
constexpr double signatureCellNameTop = 10;
constexpr double textTop = 42;
constexpr double textBottomGap = 20;
constexpr qint64 signatureColour = 0x818181;

} // namespace

// The identifier the table uses to reuse signature cells.
const QString QZVSignatureCell::reuseIdentifier = QStringLiteral("signatureCell");

QZVSignatureCell::QZVSignatureCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier)
{
    PersonCellLook::useGreyRowLook(this);
    m_signContentView = new ui::View;
    m_signContentView->setBackgroundColor(Qt::white);
    contentView()->addSubview(m_signContentView);
    m_signatureLabel = PersonCellLook::nameLabel(m_signContentView, "signature");
    // Sized once here to the localised text. Layout later moves the label but keeps this size.
    m_signatureLabel->sizeToFit();
    m_userSignatureLabel = new ui::Label;
    m_userSignatureLabel->setFont(ui::Font::systemFont(signatureFontSize));
    m_userSignatureLabel->setTextColor(Hex::colorWithHex(signatureColour));
    m_userSignatureLabel->setLineBreakMode(ui::LineBreakMode::WordWrapping);
    // Zero lines with word wrapping lets the signature take as many lines as the row's height
    // allows.
    m_userSignatureLabel->setNumberOfLines(0);
    m_signContentView->addSubview(m_userSignatureLabel);
}

void QZVSignatureCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const QRectF bounds = contentView()->bounds();
    const double margin = PersonCellLook::sideMargin;
    m_signContentView->setFrame(
        QRectF(0, signatureCellPanelTop, bounds.width(), bounds.height() - signatureCellPanelTop - panelBottomGap));
    m_signatureLabel->setFrame(QRectF(QPointF(margin, signatureCellNameTop), m_signatureLabel->frame().size()));
    // The width is fixed at signatureTextWidth so the text wraps as it was measured when the row's
    // height was chosen. For an 80-tall panel the height is 80 − 42 − 10 = 28. qMax stops a short
    // panel from producing a negative height.
    m_userSignatureLabel->setFrame(QRectF(margin, textTop, signatureTextWidth,
                                          qMax(0.0, m_signContentView->frame().height() - textTop - textBottomGap / 2)));
}
