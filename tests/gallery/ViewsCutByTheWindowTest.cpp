#include "GalleryScene.h"
#include "GalleryStack.h"
#include "GalleryStage.h"

#include "support/QtPrinters.h"
#include "support/TestWorld.h"

#include "platform/AppFonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "shell/screens/ScreenRegistry.h"

#include <QImage>
#include <QMargins>
#include <QRegion>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// A view here is a widget and always clips its subviews to its rectangle; the phone's views
// draw their subviews beyond their bounds unless they clip to bounds (scroll views do). A
// layout that lets a subview stick out of a superview that does not clip shows it whole on
// the phone and cut in the window.
//
// The rule, in the window's coordinates:
// - a view counts when it is shown: neither hidden nor transparent (alpha 0), down to the
//   window; a hidden view's subviews are not looked at;
// - what the phone shows of a view is what it paints itself (its own pixels, without its
//   subviews: a label's drawn text, not its frame), inside every ancestor that clips to
//   bounds and the screen; a scroll view (which clips) counts with all that its content
//   can be scrolled to, not only the part in sight, so content scrolled away or a pager's
//   other page is looked at as where it would show;
// - what the window shows of it is that part inside every ancestor (a scroll view again
//   with all it can be scrolled to);
// - it is cut when at least 2 x 2 points of the first lie outside the second (less is the
//   rounding of fractional frames to pixels).
// A view that paints nothing (a clear container) is never cut itself, only what it holds; a
// view that lies wholly outside a clipping ancestor (past a scroll view's content) shows
// nothing on the phone either. Each cut is reported once, at the outermost view that sticks
// out of the ancestor that cuts it. Transforms and shadows, which draw beyond the widget
// here too, are not looked at.
constexpr int leastCutPoints = 2;

QRect rectInWindow(const ui::View *view, const ui::View *window)
{
    return QRect(view->mapTo(window, QPoint(0, 0)), view->size());
}

// How far scrolling can move what a view holds, each way: nothing unless it is a scroll
// view. The part of the window in which such a view shows its content widens by as much.
QMargins scrollRange(const ui::View *view)
{
    auto *scrollView = qobject_cast<const ui::ScrollView *>(view);
    if (!scrollView)
        return {};
    const QPointF now = scrollView->presentationBounds().topLeft();
    const QPointF least = scrollView->minimumContentOffset();
    const QPointF most = scrollView->maximumContentOffset();
    auto points = [](double distance) { return std::max(0, int(std::ceil(distance))); };
    return QMargins(points(now.x() - least.x()), points(now.y() - least.y()), points(most.x() - now.x()),
                    points(most.y() - now.y()));
}

QString describe(const ui::View *view)
{
    QString name = QString::fromLatin1(view->metaObject()->className());
    if (auto *label = qobject_cast<const ui::Label *>(view))
        name += QStringLiteral(" \"%1\"").arg(label->text().left(24));
    return name;
}

QString rectText(const QRect &r)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The rectangle of the pixels the view paints itself, in the window's coordinates; empty
// when it paints none.
QRect ownPaintedRect(ui::View *view, const QRect &inWindow)
{
    if (view->width() <= 0 || view->height() <= 0)
        return {};
    QImage image(view->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    view->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0)
        return {};
    return QRect(QPoint(left, top), QPoint(right, bottom)).translated(inWindow.topLeft());
}

// One view the window cuts: its path from the window and what is cut.
struct Cut {
    QString path;
    QString detail;
};

struct Ancestor {
    const ui::View *view;
    QRect area; // where it shows its subviews, in the window's coordinates
    QString path;
};

class CutFinder
{
public:
    explicit CutFinder(ui::Window *window)
        : m_window(window)
    {
    }

    QList<Cut> find()
    {
        const QRect screen = rectInWindow(m_window, m_window);
        walk(m_window, QStringLiteral("Window"), screen, screen, {}, {});
        return m_findings;
    }

private:
    static bool isShown(const ui::View *view)
    {
        return !view->hidden() && !view->isHidden() && view->alpha() > 0.01;
    }

    // phoneClip and windowClip: the parts of the window in which the phone and the window
    // show this view (its content scrolled anywhere it can go); ancestors: every ancestor,
    // outermost first; cutBy: the ancestors out of which an ancestor of this view was
    // already reported sticking.
    void walk(ui::View *view, const QString &path, const QRect &phoneClip, const QRect &windowClip,
              const QList<Ancestor> &ancestors, QList<const ui::View *> cutBy)
    {
        const QRect inWindow = rectInWindow(view, m_window);
        if (!ancestors.isEmpty())
            check(view, path, inWindow, phoneClip, windowClip, ancestors, cutBy);
        const QMargins range = scrollRange(view);
        const QRect childPhoneClip = view->clipsToBounds() ? (phoneClip & inWindow).marginsAdded(range) : phoneClip;
        const QRect childWindowClip = (windowClip & inWindow).marginsAdded(range);
        QList<Ancestor> childAncestors = ancestors;
        childAncestors.append({view, inWindow.marginsAdded(range), path});
        int index = 0;
        for (ui::View *subview : view->subviews()) {
            const QString childPath = path + QStringLiteral(" > [%1]").arg(index++) + describe(subview);
            if (isShown(subview))
                walk(subview, childPath, childPhoneClip, childWindowClip, childAncestors, cutBy);
        }
    }

    void check(ui::View *view, const QString &path, const QRect &inWindow, const QRect &phoneClip,
               const QRect &windowClip, const QList<Ancestor> &ancestors, QList<const ui::View *> &cutBy)
    {
        // A cheap look at the frame first: most views lie inside all their ancestors.
        const QRect frameOnPhone = inWindow & phoneClip;
        if (frameOnPhone.isEmpty() || windowClip.contains(frameOnPhone))
            return;
        const QRect shownOnPhone = ownPaintedRect(view, inWindow) & phoneClip;
        if (shownOnPhone.isEmpty())
            return;
        const QRect cut = (QRegion(shownOnPhone) - QRegion(windowClip)).boundingRect();
        if (cut.width() < leastCutPoints || cut.height() < leastCutPoints)
            return;
        // The innermost ancestor that does not hold what the phone shows cuts it.
        const Ancestor *culprit = nullptr;
        for (const Ancestor &a : ancestors) {
            if (!a.area.contains(shownOnPhone))
                culprit = &a;
        }
        if (!culprit || cutBy.contains(culprit->view))
            return;
        cutBy.append(culprit->view);
        m_findings.append({path, QStringLiteral("%1 sticks out of %2 %3: %4 cut off")
                                     .arg(rectText(shownOnPhone), culprit->path.section(QStringLiteral(" > "), -1),
                                          rectText(culprit->area), rectText(cut))});
    }

    ui::Window *m_window;
    QList<Cut> m_findings;
};

class ViewsCutByTheWindowTest : public TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        AppFonts::registerApplicationFonts();
    }

    // Builds each scene, walks its window and collects what the window cuts that the phone
    // shows. No screen means such a cut so far; one that did would be left out here by
    // name, with its reason.
    static QStringList cutsIn(const QList<GalleryScene> &scenes)
    {
        QStringList report;
        for (const GalleryScene &scene : scenes) {
            Gallery::showScene(scene, [&](GalleryStage &stage) {
                stage.window()->layoutIfNeeded();
                for (const Cut &cut : CutFinder(stage.window()).find())
                    report << scene.name + QStringLiteral(": ") + cut.path + QStringLiteral("\n    ") + cut.detail;
            });
        }
        return report;
    }
};

// The rule on small trees: a 100 x 100 box at (10,10) on the window holds what each case
// puts in it.
TEST_F(ViewsCutByTheWindowTest, OnlyWhatThePhoneShowsAndTheWindowCutsIsFound)
{
    auto paintedView = [](const QRectF &frame) {
        auto *view = new ui::View(frame);
        view->setBackgroundColor(Qt::red);
        return view;
    };
    auto label = [](const QRectF &frame, const QString &text) {
        auto *view = new ui::Label(frame);
        view->setText(text);
        return view;
    };
    const struct {
        const char *name;
        std::function<void(ui::View *box)> fill;
        QStringList cutPathEnds; // the views found, by the end of their paths
    } cases[] = {
        {"a painted view past the bottom", [&](ui::View *box) { box->addSubview(paintedView(QRectF(10, 80, 50, 40))); },
         {"[0]ui::View"}},
        {"the same in a box that clips to bounds",
         [&](ui::View *box) {
             box->setClipsToBounds(true);
             box->addSubview(paintedView(QRectF(10, 80, 50, 40)));
         },
         {}},
        {"hidden",
         [&](ui::View *box) {
             box->addSubview(paintedView(QRectF(10, 80, 50, 40)));
             box->subviews().first()->setHidden(true);
         },
         {}},
        {"transparent",
         [&](ui::View *box) {
             box->addSubview(paintedView(QRectF(10, 80, 50, 40)));
             box->subviews().first()->setAlpha(0);
         },
         {}},
        {"a label whose frame passes the box but whose text fits",
         [&](ui::View *box) { box->addSubview(label(QRectF(0, 0, 300, 20), QStringLiteral("Short"))); }, {}},
        {"a label whose text passes the box",
         [&](ui::View *box) { box->addSubview(label(QRectF(0, 0, 300, 20), QStringLiteral("A line of text far too long"))); },
         {"[0]ui::Label \"A line of text far too l\""}},
        {"a clear container past the box: only its painted subview, once",
         [&](ui::View *box) {
             auto *container = new ui::View(QRectF(0, 50, 100, 100));
             auto *painted = paintedView(QRectF(0, 40, 60, 40));
             painted->addSubview(paintedView(QRectF(0, 20, 60, 20)));
             container->addSubview(painted);
             box->addSubview(container);
         },
         {"[0]ui::View > [0]ui::View"}},
        {"past the screen's edge",
         [&](ui::View *box) { box->addSubview(paintedView(QRectF(-40, 10, 20, 20))); }, {}},
        {"a pager's other page and content past the end of a scroll view",
         [&](ui::View *box) {
             auto *pager = new ui::ScrollView(QRectF(0, 0, 100, 100));
             pager->setContentSize(QSizeF(200, 100));
             pager->addSubview(paintedView(QRectF(100, 0, 100, 100)));
             pager->addSubview(paintedView(QRectF(200, 0, 100, 100)));
             box->addSubview(pager);
         },
         {}},
        {"scrolled content that sticks out of its clear area, below the sight",
         [&](ui::View *box) {
             auto *scroll = new ui::ScrollView(QRectF(0, 0, 100, 100));
             scroll->setContentSize(QSizeF(100, 300));
             auto *area = new ui::View(QRectF(0, 200, 100, 60));
             area->addSubview(paintedView(QRectF(10, 40, 80, 40)));
             scroll->addSubview(area);
             box->addSubview(scroll);
         },
         {"[0]ui::ScrollView > [0]ui::View > [0]ui::View"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ui::Window window;
        auto *box = new ui::View(QRectF(10, 10, 100, 100));
        window.addSubview(box);
        c.fill(box);
        window.makeKeyAndVisible();
        window.layoutIfNeeded();
        QStringList found;
        for (const Cut &cut : CutFinder(&window).find())
            found << cut.path.section(QStringLiteral("Window > [0]ui::View > "), 1);
        EXPECT_EQ(found, c.cutPathEnds);
    }
}

TEST_F(ViewsCutByTheWindowTest, GalleryScenesShowWhatThePhoneShows)
{
    const QList<GalleryScene> scenes = Gallery::scenes();
    ASSERT_GT(scenes.size(), 100);
    const QStringList cuts = cutsIn(scenes);
    EXPECT_TRUE(cuts.isEmpty()) << cuts.size() << " view(s) cut:\n" << cuts.join(QLatin1Char('\n')).toStdString();
}

// Every name of `--open list`, opened as the program opens it on the command line (a name
// that takes an argument opened without one).
TEST_F(ViewsCutByTheWindowTest, ScreensOpenedByNameShowWhatThePhoneShows)
{
    QList<GalleryScene> scenes;
    for (const ScreenRegistry::Entry &entry : ScreenRegistry::sharedRegistry()->entries()) {
        scenes.append({QStringLiteral("--open ") + entry.name, entry.description,
                       [name = entry.name](GalleryStage &stage) { GalleryStack::openByName(stage, name); }});
    }
    ASSERT_GT(scenes.size(), 40);
    const QStringList cuts = cutsIn(scenes);
    EXPECT_TRUE(cuts.isEmpty()) << cuts.size() << " view(s) cut:\n" << cuts.join(QLatin1Char('\n')).toStdString();
}

} // namespace
