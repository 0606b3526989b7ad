/*
 * Checks the common-problems help screen: six question headers, each of which opens one answer
 * row, with at most one open at a time. The helpers take a header's control, arrow, pull image and
 * question label from its subviews by position. A section is scrolled into view before it is
 * tapped, because headers off screen return no view. Expected heights come from the same
 * wrapped-text measure the screen is compared against. openSections both reports which sections
 * are open and checks that each visible header's arrow and pull image agree.
 */
#include "support/ScreenStackWorld.h"

#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "profile/help/QZVCommonProblemCell.h"
#include "profile/help/QZVCommonProblemController.h"
#include "shell/ShellFonts.h"
#include "shell/base/BaseNavigationController.h"
#include "shell/categories/ViewGeometry.h"
#include "store/helpers/BOAssistor.h"

#include <gtest/gtest.h>

namespace {

class CommonProblemsTest : public ScreenStackWorld
{
protected:
    struct Header {
        ui::Control *control = nullptr;
        ui::ImageView *arrow = nullptr;
        ui::ImageView *pull = nullptr;
        ui::Label *question = nullptr;
    };
    // Returns empty parts when the header is not on screen or its first subview is not a control;
    // otherwise subviews 0, 1 and 2 of the control are taken as the arrow, the pull image and the
    // question label.
    static Header headerOf(QZVCommonProblemController *screen, qint64 section)
    {
        Header parts;
        ui::View *header = screen->tableView()->headerViewForSection(section);
        if (!header)
            return parts;
        parts.control = dynamic_cast<ui::Control *>(header->subviews().value(0));
        if (!parts.control)
            return parts;
        parts.arrow = dynamic_cast<ui::ImageView *>(parts.control->subviews().value(0));
        parts.pull = dynamic_cast<ui::ImageView *>(parts.control->subviews().value(1));
        parts.question = dynamic_cast<ui::Label *>(parts.control->subviews().value(2));
        return parts;
    }
    // Which answers are open, as the table shows them.
    static QList<qint64> openSections(QZVCommonProblemController *screen)
    {
        QList<qint64> open;
        // A section counts as open when it has any rows; for visible headers, the arrow must be
        // highlighted and the pull image shown exactly when the section is open.
        for (qint64 s = 0; s < screen->tableView()->numberOfSections(); ++s) {
            if (screen->tableView()->numberOfRowsInSection(s) > 0)
                open << s;
            const Header parts = headerOf(screen, s);
            if (parts.arrow && parts.pull) {
                EXPECT_EQ(parts.arrow->highlighted(), screen->tableView()->numberOfRowsInSection(s) > 0) << s;
                EXPECT_EQ(!parts.pull->hidden(), screen->tableView()->numberOfRowsInSection(s) > 0) << s;
            }
        }
        return open;
    }
    void tapQuestion(QZVCommonProblemController *screen, qint64 section)
    {
        // Scrolling without animation first puts the header on screen, since headerOf finds
        // nothing for a section outside the visible part.
        screen->tableView()->scrollRectToVisible(screen->tableView()->rectForSection(section), false);
        settle();
        tapView(headerOf(screen, section).control);
        // Advances by half a second so the open or close has taken effect before the table is
        // read.
        advance(0.5);
    }
    // Height of the text wrapped by word at the given width, using the shell's text font at that
    // size.
    static double wrapped(const QString &text, double fontSize, double width)
    {
        return BOAssistor::string(text, ShellFonts::textFont(fontSize), width, Size::LineBreakMode::ByWordWrapping)
            .height();
    }
};

TEST_F(CommonProblemsTest, FirstDisplayShowsSixClosedQuestions)
{
    auto *screen = show(new QZVCommonProblemController);
    EXPECT_EQ(screen->title(), text("common problem"));
    ASSERT_EQ(screen->tableView()->numberOfSections(), 6);
    EXPECT_EQ(screen->selectedSection(), -1);
    EXPECT_EQ(openSections(screen), QList<qint64>{});
    for (qint64 s = 0; s < 6; ++s) {
        const Header parts = headerOf(screen, s);
        if (!parts.question)
            continue; // below the visible part
        // Question keys start at 2: section 0 shows "common problem question2".
        EXPECT_EQ(parts.question->text(),
                  text(QStringLiteral("common problem question%1").arg(s + 2).toLatin1().constData()));
    }
}

// The pairing answer sends the user to the button by the words the button shows, in both
// languages.
TEST_F(CommonProblemsTest, ThePairingAnswerNamesTheAddBandButtonAsItReads)
{
    // Each language opens a new screen and pops it again, so every pass starts with all sections
    // closed.
    for (const char *language : {"en", "zh-Hans"}) {
        SCOPED_TRACE(language);
        TestWorld::useLanguage(QString::fromLatin1(language));
        auto *screen = show(new QZVCommonProblemController);
        tapQuestion(screen, 0);
        ASSERT_EQ(openSections(screen), QList<qint64>{0});
        auto *answer = dynamic_cast<QZVCommonProblemCell *>(
            screen->tableView()->cellForRowAtIndexPath(ui::IndexPath{0, 0}));
        ASSERT_NE(answer, nullptr);
        EXPECT_TRUE(answer->problemTextLabel()->text().contains(text("add_device")))
            << answer->problemTextLabel()->text().toStdString();
        navigation->popViewController(false);
        settle();
    }
}

TEST_F(CommonProblemsTest, OneAnswerOpenAtATime)
{
    auto *screen = show(new QZVCommonProblemController);
    // Opening a second question closes the first, and tapping the open one again closes it and
    // resets the selected section to -1.
    tapQuestion(screen, 2);
    EXPECT_EQ(openSections(screen), QList<qint64>{2});
    tapQuestion(screen, 4);
    EXPECT_EQ(openSections(screen), QList<qint64>{4});
    EXPECT_EQ(screen->selectedSection(), 4);
    tapQuestion(screen, 4);
    EXPECT_EQ(openSections(screen), QList<qint64>{});
    EXPECT_EQ(screen->selectedSection(), -1);
}

TEST_F(CommonProblemsTest, HeadersAndAnswerRowsFitTheirWrappedTexts)
{
    auto *screen = show(new QZVCommonProblemController);
    const double width = screen->tableView()->bounds().width();
    for (qint64 s = 0; s < 6; ++s) {
        SCOPED_TRACE(s);
        const QString question = screen->problemSectionTile().at(s);
        // A header is its question wrapped at width - 60 in 15-point type plus 16, and an answer
        // row is its text wrapped at width - 24 in 12-point type plus 24.
        const double textHeight = wrapped(question, 15, width - 60);
        EXPECT_DOUBLE_EQ(screen->sectionHeaderLabelHeight(s), textHeight + 16);
        const double answer = wrapped(screen->problemSolution().at(s), 12, width - 24);
        EXPECT_DOUBLE_EQ(QZVCommonProblemCell::cellHeightWithText(screen->problemSolution().at(s), width), answer + 24);
    }
    // At least one question wraps, and its header is taller by its extra lines.
    const double oneLine = wrapped(QStringLiteral("Q"), 15, width - 60);
    bool someWrap = false;
    for (qint64 s = 0; s < 6; ++s)
        someWrap = someWrap || screen->sectionHeaderLabelHeight(s) > oneLine + 16;
    EXPECT_TRUE(someWrap);

    tapQuestion(screen, 0);
    const Header parts = headerOf(screen, 0);
    ASSERT_NE(parts.question, nullptr);
    // The question starts at (16, 8), which leaves 8 above and 8 below within the 16 added to its
    // height; the pull image is centred 3 above the header's bottom.
    EXPECT_EQ(parts.question->frame().topLeft(), QPointF(16, 8));
    EXPECT_DOUBLE_EQ(ViewGeometry::height(parts.question) + 16, screen->sectionHeaderLabelHeight(0));
    EXPECT_DOUBLE_EQ(ViewGeometry::yCenter(parts.pull), screen->sectionHeaderLabelHeight(0) - 3);
    auto *cell = dynamic_cast<QZVCommonProblemCell *>(screen->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(cell, nullptr);
    // Forces layout so the label's frame already matches its text before the row height is
    // compared.
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->problemTextLabel()->text(), screen->problemSolution().at(0));
    EXPECT_DOUBLE_EQ(cell->frame().height(), ViewGeometry::height(cell->problemTextLabel()) + 24);
}

TEST_F(CommonProblemsTest, AnEmptyAnswerIsOneBlankInA24PointRow)
{
    QZVCommonProblemCell cell(QStringLiteral("commonProblemCellIdentifier"));
    // An empty text is stored and shown as a single blank, while the height computed for an empty
    // text is exactly the 24 points of padding.
    cell.setProblemText(QString());
    EXPECT_EQ(cell.problemText(), QStringLiteral(" "));
    EXPECT_EQ(cell.problemTextLabel()->text(), QStringLiteral(" "));
    EXPECT_DOUBLE_EQ(QZVCommonProblemCell::cellHeightWithText(QString(), 320), 24);
}

} // namespace
