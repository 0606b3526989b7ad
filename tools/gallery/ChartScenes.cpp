// Scenes of the charts and the small views of the shared view kit, each with sample data.

#include "GalleryScene.h"
#include "GalleryStage.h"
#include "SampleScreen.h"

#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "shell/ShellFonts.h"
#include "shell/categories/ColorCreation.h"
#include "shell/categories/Hex.h"
#include "shell/charts/BOCircleGaugeView.h"
#include "shell/charts/QZVBarChartFooterView.h"
#include "shell/charts/QZVBarChartView.h"
#include "shell/charts/QZVBarChartViewDataSource.h"
#include "shell/charts/QZVBarChartViewDelegate.h"
#include "shell/charts/QZVChartHeaderView.h"
#include "shell/charts/QZVChartSelectionView.h"
#include "shell/charts/QZVWeightLineChartView.h"
#include "shell/views/BOCoverlayingGuideView.h"
#include "shell/views/BOLoopButton.h"
#include "shell/views/BOSegmentManageView.h"
#include "shell/views/BOSegmentedView.h"
#include "shell/views/BOStrokeLabel.h"
#include "shell/views/BOSwitchableIcon.h"
#include "shell/views/QZVSegmentView.h"
#include "shell/views/QZVSpinIconView.h"
#include "shell/views/QZVSubExplainLabelView.h"
#include "shell/views/QZVUnitLabel.h"

#include <QPainter>

namespace {

// A night of sleep: segments of deep (4), light (3) and awake (3) sleep with their lengths.
class SampleNight : public QZVBarChartViewDataSource, public QZVBarChartViewDelegate
{
public:
    // One span of the night: the kind indexes the colour table, and the minutes become the bar's
    // width.
    struct Segment {
        int kind; // 0 deep, 1 light, 2 awake
        double minutes;
    };
    // Twelve spans adding up to 415 minutes; the longest span, 70 minutes, is index 5.
    QList<Segment> segments{{1, 40}, {0, 55}, {1, 30}, {2, 8},  {1, 45}, {0, 70},
                            {1, 35}, {2, 5}, {1, 50}, {0, 40}, {1, 25}, {2, 12}};

    // Reports one bar per segment, so 12 here.
    qint64 numberOfBarsInBarChartView(QZVBarChartView *) override { return segments.size(); }
    // Zero padding, so neighbouring bars touch.
    std::optional<double> barPaddingForBarChartView(QZVBarChartView *) override { return 0.0; }
    // The kind indexes a three-entry table, so every segment's kind must be 0, 1 or 2.
    std::optional<QColor> barColorForBarChartView(QZVBarChartView *, qint64 index) override
    {
        // Function-local static: built once on the first call and reused for every bar.
        static const QColor colours[] = {Hex::colorWithHex(0x7B5CD6), Hex::colorWithHex(0xB49CF2),
                                         Hex::colorWithHex(0xF2C14E)};
        return colours[segments.at(index).kind];
    }
    std::optional<QColor> selectionBarColorForBarChartView(QZVBarChartView *) override
    {
        // Yellow at an alpha of 120 out of 255, so the selection is translucent.
        return QColor(255, 230, 0, 120);
    }
    double barChartViewHeightForBarViewAtIndex(QZVBarChartView *, qint64 index) override
    {
        // Deep sleep answers 4, and light and awake sleep answer 3, so deep bars differ from the
        // others in height.
        return segments.at(index).kind == 0 ? 4 : 3;
    }
    double barChartViewWidthForBarViewAtIndex(QZVBarChartView *, qint64 index) override
    {
        // Width is taken straight from the minutes; for example, index 5 answers 70.
        return segments.at(index).minutes;
    }
};

SampleNight *sampleNight()
{
    // One instance is shared by every chart in these scenes and lives to the end of the program,
    // so the data source and delegate pointers given to the charts stay valid.
    static SampleNight night;
    return &night;
}

QZVBarChartView *nightChart(ui::View *view)
{
    // The chart starts 20 points down and is 308 points tall.
    auto *chart = new QZVBarChartView(QRectF(0, 20, 320, 308));
    chart->setBackgroundColor(Hex::colorWithHex(0x41366F));
    chart->setDataSource(sampleNight());
    chart->setDelegate(sampleNight());
    view->addSubview(chart);
    chart->setHeaderView(new QZVChartHeaderView(QRectF(0, 0, 320, 40)));
    auto *footer = new QZVBarChartFooterView(QRectF(0, 0, 320, 40));
    // The start and end times are set as fixed text only; nothing here derives them from the
    // segments.
    footer->leftLabel()->setText(QStringLiteral("22:40"));
    footer->rightLabel()->setText(QStringLiteral("06:55"));
    // The footer images are plain swatches of the deep and awake colours from the colour table.
    footer->setLeftImage(ColorCreation::imageWithColorHexValue(0x7B5CD6));
    footer->setRightImage(ColorCreation::imageWithColorHexValue(0xF2C14E));
    chart->setFooterView(footer);
    return chart;
}

const GalleryRegistration barChart{{
    QStringLiteral("chart_bars_night"),
    QStringLiteral("the night bar chart with header and footer, bar 5 selected by a touch"),
    [](GalleryStage &stage) {
        // The build callback sets this pointer; it must have run before the touch below uses it.
        QZVBarChartView *chart = nullptr;
        stage.show(new SampleScreen(QStringLiteral("Sleep monitor"),
                                    [&chart](SampleScreen *, ui::View *view) { chart = nightChart(view); }));
        stage.advance(0.5);
        // Touches the centre of the bar at index 5, the 70-minute deep segment.
        chart->touchesBegan(chart->barViews().at(5)->frame().center());
        stage.advance(0.5);
    },
}};

const GalleryRegistration barChartRising{{
    QStringLiteral("chart_bars_night_rising"),
    QStringLiteral("the night bar chart growing into view: the first bars settled, the rest rising"),
    [](GalleryStage &stage) {
        QZVBarChartView *chart = nullptr;
        stage.show(new SampleScreen(QStringLiteral("Sleep monitor"),
                                    [&chart](SampleScreen *, ui::View *view) { chart = nightChart(view); }));
        stage.advance(0.5);
        // The chart collapses without animation and then expands with animation; 0.26 s later some
        // bars have settled and the rest are still rising.
        chart->setState(QZVChartViewStateCollapsed);
        chart->setState(QZVChartViewStateExpanded, true);
        stage.advance(0.26);
    },
}};

const GalleryRegistration weightChart{{
    QStringLiteral("chart_weight_line"),
    QStringLiteral("the weight line of a record row: seven weights over three dashed guides, and one weight"),
    [](GalleryStage &stage) {
        stage.show(new SampleScreen(QStringLiteral("Weight"), [](SampleScreen *, ui::View *view) {
            auto *chart = new QZVWeightLineChartView(QRectF(10, 30, 300, 90));
            chart->setBackgroundColor(Qt::white);
            // Seven weights, the first passed as text and the rest as numbers.
            chart->showWeights({QStringLiteral("61.2"), 60.8, 60.5, 61.0, 60.1, 59.6, 59.9});
            view->addSubview(chart);
            auto *single = new QZVWeightLineChartView(QRectF(10, 150, 300, 90));
            single->setBackgroundColor(Qt::white);
            // A single weight, shown under the same chart type.
            single->showWeights({60.5});
            view->addSubview(single);
        }));
    },
}};

const GalleryRegistration gauges{{
    QStringLiteral("chart_ring_gauges"),
    QStringLiteral("ring gauges: the day header's, the sleep header's, the firmware progress mid-animation"),
    [](GalleryStage &stage) {
        // The build callback sets this pointer, and the animation below needs it.
        BOCircleGaugeView *progress = nullptr;
        stage.show(new SampleScreen(QStringLiteral("Gauges"), [&progress](SampleScreen *, ui::View *view) {
            auto *panel = new ui::View(QRectF(0, 0, 320, 300));
            panel->setBackgroundColor(Hex::colorWithHex(0xF47427));
            view->addSubview(panel);
            auto *day = new BOCircleGaugeView(19);
            day->setCircleWidth(1.5);
            day->setTrackTintColor(Hex::colorWithHex(0xFFFFFF, 0.2f));
            day->setGaugeTintColor(Hex::colorWithHex(0xFFFFFF, 0.9f));
            day->setNumberFont(ShellFonts::numberFont(15), ShellFonts::numberFont(9));
            // The two header gauges are set without animation, so they appear already full at
            // 0.853 and 0.994.
            day->setValue(0.853);
            day->setCenter(QPointF(60, 80));
            panel->addSubview(day);
            auto *sleep = new BOCircleGaugeView(43);
            sleep->setCircleWidth(4);
            sleep->setTrackTintColor(Hex::colorWithHex(0xFEEEEE, 0.3f));
            sleep->setGaugeTintColor(Hex::colorWithHex(0xFFFFFF));
            sleep->setTextColor(Hex::colorWithHex(0xF4F3F3));
            sleep->setNumberFont(ShellFonts::numberFont(30), ShellFonts::numberFont(22));
            sleep->setValue(0.994);
            sleep->setCenter(QPointF(190, 80));
            panel->addSubview(sleep);
            progress = new BOCircleGaugeView(47);
            progress->setCircleWidth(2);
            progress->setTrackTintColor(Hex::colorWithHex(0xFFFFFF, 0.5f));
            progress->setGaugeTintColor(Hex::colorWithHex(0xFFFFFF));
            // A transparent text colour hides the number, leaving only the ring.
            progress->setTextColor(Qt::transparent);
            progress->setCenter(QPointF(160, 220));
            panel->addSubview(progress);
        }));
        // An instant jump to 0.2, then an animated move to 0.8; after 0.25 s of stage time the
        // ring is somewhere between them.
        progress->setValue(0.2);
        progress->setValue(0.8, true);
        stage.advance(0.25);
    },
}};

// Draws a filled circle inset 2 pixels in a 64×64 transparent image, with white text centred over
// the whole square.
ui::Image roundIcon(const QColor &colour, const QString &text)
{
    QImage pixels(64, 64, QImage::Format_ARGB32_Premultiplied);
    pixels.fill(Qt::transparent);
    QPainter painter(&pixels);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(2, 2, 60, 60));
    painter.setPen(Qt::white);
    painter.setFont(ShellFonts::textFont(14));
    painter.drawText(QRectF(0, 0, 64, 64), Qt::AlignCenter, text);
    // The painter is ended before the image is handed on, so the picture is complete when it is
    // used.
    painter.end();
    return ui::Image(pixels, 2.0);
}

const GalleryRegistration smallControls{{
    QStringLiteral("views_segment_spin_loop"),
    QStringLiteral("the repeat segment view with 'Workdays' selected, a spin icon mid-flip, a loop button"),
    [](GalleryStage &stage) {
        QZVSpinIconView *spin = nullptr;
        stage.show(new SampleScreen(QStringLiteral("Controls"), [&spin](SampleScreen *, ui::View *view) {
            auto *segments = new QZVSegmentView(
                QRectF(15, 30, 290, 32), Qt::white,
                {QStringLiteral("Once"), QStringLiteral("Daily"), QStringLiteral("Workdays"), QStringLiteral("Custom")},
                ShellFonts::textFont(14), Hex::colorWithHex(0xF47427), Qt::white, Hex::colorWithHex(0xF47427), 1, 5,
                false);
            // Index 2 is "Workdays" in the four titles above.
            segments->setSelectedSegmentIndex(2);
            view->addSubview(segments);
            auto *check = new ui::Label;
            check->setText(QStringLiteral("✓"));
            check->setTextAlignment(ui::TextAlignment::Center);
            check->setTextColor(Qt::white);
            check->setFont(ShellFonts::textFont(30));
            auto *arrow = new ui::Label;
            arrow->setText(QStringLiteral("↑"));
            arrow->setTextAlignment(ui::TextAlignment::Center);
            arrow->setTextColor(Qt::white);
            arrow->setFont(ShellFonts::textFont(30));
            // The check and the arrow are the two faces the icon flips between.
            spin = new QZVSpinIconView(Hex::colorWithHex(0x4CAF50), 30, check, arrow, 1.0);
            spin->setCenter(QPointF(80, 140));
            view->addSubview(spin);
            auto *loop = new BOLoopButton(QRectF(200, 110, 64, 64));
            // Three images, auto, on and off, built with roundIcon.
            loop->setLoopImages({roundIcon(Hex::colorWithHex(0x2196F3), QStringLiteral("auto")),
                                 roundIcon(Hex::colorWithHex(0xF47427), QStringLiteral("on")),
                                 roundIcon(Hex::colorWithHex(0x777777), QStringLiteral("off"))});
            loop->switchState();
            view->addSubview(loop);
        }));
        stage.advance(0.1);
        // The spin starts after 0.1 s; 0.3 s later the icon is caught mid-flip.
        spin->spin();
        stage.advance(0.3);
    },
}};

const GalleryRegistration auxiliaryViews{{
    QStringLiteral("views_auxiliary"),
    QStringLiteral("segmented pages, outlined label, number-and-unit labels, switchable icons, explained picture"),
    [](GalleryStage &stage) {
        stage.show(new SampleScreen(QStringLiteral("View kit"), [](SampleScreen *, ui::View *view) {
            // A 1×20 grey strip, passed to the segmented view as its image argument.
            QImage line(1, 20, QImage::Format_ARGB32);
            line.fill(Hex::colorWithHex(0xCCCCCC));
            auto *segmented = new BOSegmentedView(QRectF(0, 0, 320, 40),
                                                  {QStringLiteral("Day"), QStringLiteral("Week"), QStringLiteral("Month")},
                                                  ShellFonts::textFont(14), Hex::colorWithHex(0x777777),
                                                  Hex::colorWithHex(0xF47427), 0, Hex::colorWithHex(0xF47427),
                                                  Qt::white, ui::Image(line), 0);
            auto *page = new ui::View;
            page->setBackgroundColor(Hex::colorWithHex(0xFFF3EA));
            // The managed view pairs the segmented titles with the page list and a 320×100 page
            // size.
            auto *manage = new BOSegmentManageView(segmented, {page}, QSizeF(320, 100), true);
            view->addSubview(manage);

            auto *outlined = new BOStrokeLabel(QRectF(10, 110, 300, 40));
            outlined->setText(QStringLiteral("8 532 steps"));
            outlined->setFont(ShellFonts::numberFont(30));
            outlined->setTextColor(Hex::colorWithHex(0xF47427));
            outlined->setStrokeColor(Hex::colorWithHex(0x333333));
            outlined->setStrokeWidth(3);
            view->addSubview(outlined);

            // Pairs of an alignment (0 left, 1 centre, 2 right) and the x it is anchored to: the
            // left edge at 10, the centre at 160, and the right edge at 310.
            const QList<std::pair<qint64, double>> units{{0, 10}, {1, 160}, {2, 310}};
            double top = 160;
            for (const auto &[alignment, anchor] : units) {
                auto *unit = new QZVUnitLabel(QStringLiteral("5.83"), ShellFonts::numberFont(26),
                                              Hex::colorWithHex(0x333333), QStringLiteral("km"),
                                              ShellFonts::textFont(12), Hex::colorWithHex(0x999999), alignment, 1);
                // Placed by its anchor (left edge, centre, right edge), then given a longer number.
                const double width = unit->frame().width();
                // Example: if a label is 60 wide, alignment 1 at 160 gives a left edge of 130, and
                // alignment 2 at 310 gives 250.
                const double left = alignment == 0 ? anchor : alignment == 1 ? anchor - width / 2 : anchor - width;
                unit->setFrame(QRectF(QPointF(left, top), unit->frame().size()));
                unit->setNumberText(QStringLiteral("12.40"));
                view->addSubview(unit);
                // The three labels sit 30 points apart, at y = 160, 190 and 220.
                top += 30;
            }

            // Created with false and left unselected, so it shows how the unselected state looks
            // beside the selected one.
            auto *off = new BOSwitchableIcon(roundIcon(Qt::gray, QStringLiteral("off")),
                                             roundIcon(Hex::colorWithHex(0xF47427), QStringLiteral("on")), false);
            off->setFrame(QRectF(QPointF(20, 260), off->frame().size()));
            view->addSubview(off);
            auto *on = new BOSwitchableIcon(roundIcon(Qt::gray, QStringLiteral("off")),
                                            roundIcon(Hex::colorWithHex(0xF47427), QStringLiteral("on")), true);
            on->setFrame(QRectF(QPointF(70, 260), on->frame().size()));
            // Created with true and also explicitly set to selected.
            on->setSelected(true);
            view->addSubview(on);

            auto *explained = new QZVSubExplainLabelView(
                QStringLiteral("Wear the band snugly"),
                QStringLiteral("Keep it a finger's width above the wrist bone so that the sensor reads your "
                               "movement and sleep reliably."),
                QStringLiteral("mainPage_weightPinkCircle"), QPointF(0, 320), 70);
            // Its parts lie below its origin point; a view here clips, so it needs a frame over them.
            explained->setFrame(QRectF(0, 0, 320, 400));
            // The picture name and the point (0, 320) go to the constructor; the frame set above
            // covers the parts below that point.
            view->addSubview(explained);
        }));
    },
}};

const GalleryRegistration guideOverlay{{
    QStringLiteral("views_guide_overlay"),
    QStringLiteral("the dimmed guide overlay showing its second guide after one tap"),
    [](GalleryStage &stage) {
        stage.show(new SampleScreen(QStringLiteral("Today"), [](SampleScreen *, ui::View *view) {
            auto *label = new ui::Label(QRectF(20, 40, 280, 30));
            label->setText(QStringLiteral("8 532 steps today"));
            label->setFont(ShellFonts::numberFont(24));
            view->addSubview(label);
        }));
        // The overlay takes its guides as plain QObject pointers, one per step.
        QList<QObject *> guides;
        for (const QString &text : {QStringLiteral("Pull down to synchronise"), QStringLiteral("Tap + to add a record")}) {
            // Both guides share one frame and one style; only their text differs.
            auto *guide = new BOStrokeLabel(QRectF(20, 240, 280, 40));
            guide->setText(text);
            guide->setTextAlignment(ui::TextAlignment::Center);
            guide->setTextColor(Qt::white);
            guide->setStrokeColor(Hex::colorWithHex(0xF47427));
            guide->setFont(ShellFonts::textFont(20));
            guides << guide;
        }
        auto *overlay = new BOCoverlayingGuideView(guides);
        overlay->show();
        // One tap after showing moves the overlay from the first guide to the second.
        overlay->coverlayingGuideViewTap();
        stage.advance(0.1);
    },
}};

} // namespace
