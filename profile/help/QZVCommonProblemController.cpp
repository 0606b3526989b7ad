/*
 * Shows the questions as an accordion in a grouped table, one section per question. Each section's
 * header is a tappable question, and its single answer row exists only while the section is
 * m_selectedSection (-1 when none is open). A tap toggles the section and reloads the affected
 * sections with a fade. Header heights and header views both measure the question at textWidth, so
 * they agree.
 */
#include "QZVCommonProblemController.h"

#include "platform/Localization.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "profile/help/QZVCommonProblemCell.h"
#include "shell/ShellFonts.h"
#include "shell/categories/Hex.h"
#include "shell/categories/ViewGeometry.h"
#include "store/helpers/BOAssistor.h"

namespace {

constexpr qint64 commonProblemBackgroundColour = 0xF4F3F3;
// Six questions whose localization keys are numbered 2 to 7.
constexpr int questionCount = 6;
constexpr int firstQuestionNumber = 2;
constexpr double tableHeaderHeight = 15;
constexpr double sectionFooterHeight = 15;
constexpr double questionFontSize = 15;
constexpr qint64 questionColour = 0x363636;
constexpr double arrowSide = 15;
constexpr double pullMarkRise = 3;
const QString cellIdentifier = QStringLiteral("commonProblemCellIdentifier");

} // namespace

void QZVCommonProblemController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(Hex::colorWithHex(commonProblemBackgroundColour));
    localDataInitialize();
    setTitle(LocalizedString(QStringLiteral("common problem")));
    tableViewLoad();
}

void QZVCommonProblemController::localDataInitialize()
{
    // -1 means no answer is open; any real section index is at least 0.
    m_selectedSection = -1;
    for (int i = 0; i < questionCount; ++i) {
        const int number = firstQuestionNumber + i;
        // For example, the first question's key ends in question2 and its answer's in answer2.
        m_problemSectionTile << LocalizedString(QStringLiteral("common problem question%1").arg(number));
        m_problemSolution << LocalizedString(QStringLiteral("common problem answer%1").arg(number));
    }
    // The 44-point right inset leaves a strip beside the question for the arrow and the pull mark.
    m_sectionHeadEdgeInsets = ui::EdgeInsets{8, 16, 8, 44};
}

void QZVCommonProblemController::tableViewLoad()
{
    m_tableView = new ui::TableView(view()->bounds(), ui::TableViewStyle::Grouped);
    m_tableView->setBackgroundColor(Qt::transparent);
    m_tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    m_tableView->setShowsVerticalScrollIndicator(false);
    m_tableView->setAutoresizingMask(ui::FlexibleHeight);
    m_tableView->setDataSource(this);
    m_tableView->setTableDelegate(this);
    auto *header = new ui::View(QRectF(0, 0, view()->bounds().width(), tableHeaderHeight));
    header->setBackgroundColor(Hex::colorWithHex(commonProblemBackgroundColour));
    m_tableView->setTableHeaderView(header);
    view()->addSubview(m_tableView);
}

double QZVCommonProblemController::textWidth() const
{
    // For example, 375 - 16 - 44 = 315 points of question text.
    return m_tableView->bounds().width() - m_sectionHeadEdgeInsets.left - m_sectionHeadEdgeInsets.right;
}

double QZVCommonProblemController::sectionHeaderLabelHeight(qint64 section) const
{
    const double text = BOAssistor::string(m_problemSectionTile.value(section), ShellFonts::textFont(questionFontSize),
                                           textWidth(), Size::LineBreakMode::ByWordWrapping)
                            .height();
    // The wrapped question plus 8 above and 8 below.
    return text + m_sectionHeadEdgeInsets.top + m_sectionHeadEdgeInsets.bottom;
}

void QZVCommonProblemController::sectionHeaderViewTap(qint64 section)
{
    // The tapped section is always reloaded. Opening a different one also reloads the previously
    // open section so its answer row goes away. For example, with 2 open, a tap on 4 reloads 4 and
    // 2 and opens 4.
    QList<qint64> reloaded{section};
    if (section == m_selectedSection) {
        m_selectedSection = -1;
    } else {
        if (m_selectedSection >= 0)
            reloaded << m_selectedSection;
        m_selectedSection = section;
    }
    m_tableView->reloadSections(reloaded, ui::TableViewRowAnimation::Fade);
}

qint64 QZVCommonProblemController::numberOfSectionsInTableView(ui::TableView *)
{
    return m_problemSectionTile.size();
}

qint64 QZVCommonProblemController::tableViewNumberOfRowsInSection(ui::TableView *, qint64 section)
{
    // At most one section has a row at a time.
    return section == m_selectedSection ? 1 : 0;
}

ui::TableViewCell *QZVCommonProblemController::tableViewCellForRowAtIndexPath(ui::TableView *tableView,
                                                                             const ui::IndexPath &indexPath)
{
    // Cells are reused under the one identifier, and a new one is made when none is free.
    auto *cell = static_cast<QZVCommonProblemCell *>(tableView->dequeueReusableCellWithIdentifier(cellIdentifier));
    if (!cell)
        cell = new QZVCommonProblemCell(cellIdentifier);
    cell->setProblemText(m_problemSolution.value(indexPath.section));
    return cell;
}

double QZVCommonProblemController::tableViewHeightForRowAtIndexPath(ui::TableView *tableView,
                                                                   const ui::IndexPath &indexPath)
{
    // Only the open section has a row; other sections get 0.
    if (indexPath.section != m_selectedSection)
        return 0;
    return QZVCommonProblemCell::cellHeightWithText(m_problemSolution.value(indexPath.section),
                                                    tableView->bounds().width());
}

double QZVCommonProblemController::tableViewHeightForHeaderInSection(ui::TableView *, qint64 section)
{
    return sectionHeaderLabelHeight(section);
}

double QZVCommonProblemController::tableViewHeightForFooterInSection(ui::TableView *, qint64)
{
    return sectionFooterHeight;
}

// A fresh header is built on each call, and its tap captures the section index.
ui::View *QZVCommonProblemController::tableViewViewForHeaderInSection(ui::TableView *tableView, qint64 section)
{
    const double width = tableView->bounds().width();
    const double height = sectionHeaderLabelHeight(section);
    const double questionWidth = textWidth();
    const bool open = section == m_selectedSection;
    auto *header = new ui::View(QRectF(0, 0, width, height));
    header->setBackgroundColor(Hex::colorWithHex(commonProblemBackgroundColour));
    auto *control = new ui::Control(QRectF(0, 0, width, height));
    control->setBackgroundColor(Qt::white);
    control->setTag(section);
    control->addTarget(ui::TouchUpInside, [this, section] { sectionHeaderViewTap(section); }, this);
    header->addSubview(control);

    // The arrow and the pull mark sit in the strip to the right of the question.
    const double markX = (width + m_sectionHeadEdgeInsets.left + questionWidth) / 2;
    auto *arrow = new ui::ImageView(ui::Image::named(QStringLiteral("help_commonProblemArrowN")),
                                    ui::Image::named(QStringLiteral("help_commonProblemArrowP")));
    arrow->setFrame(QRectF(0, 0, arrowSide, arrowSide));
    arrow->setCenter(QPointF(markX, height / 2));
    arrow->setBackgroundColor(Qt::transparent);
    // The arrow shows its highlighted image and the pull mark, 3 points above the header bottom,
    // only while this section is open.
    arrow->setHighlighted(open);
    control->addSubview(arrow);
    auto *pull = new ui::ImageView(ui::Image::named(QStringLiteral("help_commonProblemPull")));
    pull->setCenter(QPointF(markX, height - pullMarkRise));
    pull->setHidden(!open);
    control->addSubview(pull);

    // The question fills the header inside the insets, which is the same area its height was
    // measured for.
    auto *question = new ui::Label(QRectF(m_sectionHeadEdgeInsets.left, m_sectionHeadEdgeInsets.top, questionWidth,
                                          height - m_sectionHeadEdgeInsets.top - m_sectionHeadEdgeInsets.bottom));
    question->setBackgroundColor(Qt::transparent);
    question->setFont(ShellFonts::textFont(questionFontSize));
    question->setTextColor(Hex::colorWithHex(questionColour));
    question->setTextAlignment(ui::TextAlignment::Justified);
    question->setNumberOfLines(0);
    question->setLineBreakMode(ui::LineBreakMode::WordWrapping);
    question->setText(m_problemSectionTile.value(section));
    control->addSubview(question);
    return header;
}
