// The four-band multiband graph's grab() after a resize (every curve and both scales again) and
// after one meter cycle (the dynamic curve and the gain-curve view's paint), beside a plain
// QWidget of the same size drawing as many antialiased paths, segments and polygon points from
// precomputed data (the graph's own curves), with the same two scale pixmaps. Also printed: the
// gain-curve view alone rendered after a cycle beside the plain drawing of that view. The sides alternate 101 times; the medians
// give the ratios. Goals: at most 4x after a resize, at most 2x for the meter repaint. Offscreen,
// one run; the load average (uptime) is printed around it. Run it as TouchScreenMultiBCompGraphBench
// (Release).
#include "Common/TouchScreen/FXUnits/MultiBCompBand.h"
#include "Common/TouchScreen/FXUnits/MultiBCompMeterNetObject.h"
#include "Common/TouchScreen/FXUnits/MultiBCompOverallGainCurveWidget.h"
#include "Common/TouchScreen/FXUnits/MultiBCompPanelConstants.h"
#include "Common/TouchScreen/FXUnits/MultiBCompWidget.h"
#include "bench/Support/BusyLoad.h"

#include "AES-Standards/GainConvert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"

#include <QApplication>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QStandardPaths>

#include <chrono>
#include <cmath>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{
constexpr int kRepetitions = 101;
constexpr int kWidth = 800;
constexpr int kHeight = 400;
constexpr double kResizeGoal = 4.0;
constexpr double kMeterGoal = 2.0;

double Milliseconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Draws what the two views draw, from arrays filled once; with upperOnly, what the gain-curve view
// draws, which is all a meter cycle repaints.
class cPlainGraph : public QWidget
{
public:
    // The sine curves only give the arrays their length and plausible shapes until TakeCurves
    // overwrites them. There is one point more than the width, 801 for 800, which also covers the
    // wider of the two widths the repetitions switch between. The arrays never grow afterwards,
    // whatever size the widget is given.
    cPlainGraph(int width, int height, bool upperOnly) : mUpperOnly(upperOnly)
    {
        resize(width, height);
        const int n = width + 1;
        // Fixed here and not on a resize, so a plain graph may change its width but has to keep
        // its height. At 400 high the lower part starts at 300.
        mTop = int(height * 0.75);
        for (int i = 0; i < n; ++i)
        {
            for (int b = 0; b < 4; ++b)
            {
                mBands[b].push_back(10 + 20 * std::sin(i * 0.01 + b));
            }
            mStatic.push_back(mTop / 2.0 + 10 * std::sin(i * 0.02));
            mDynamic.push_back(mStatic.back() + 20);
            mPotential.push_back(mStatic.back() + 30);
        }
    }
    // The curves the graph drew last, so that both sides draw the same shapes.
    void TakeCurves(const cMultiBCompWidget& graph)
    {
        const cMultiBCompOverallGainCurveWidget* const view = graph.GetGainCurveView();
        // Bounded by the shorter side, as the view's pixel count and the arrays' length are set
        // separately. Points past the bound keep their earlier values. The graph has to have been
        // drawn before this call, or there are no current curves to copy.
        const int n = std::min<int>(view->GetPixelCount(), int(mStatic.size()));
        for (int i = 0; i < n; ++i)
        {
            mStatic[i] = view->GetStaticCurve()[i];
            mDynamic[i] = view->GetDynamicCurve()[i];
            mPotential[i] = view->GetPotentialCurve()[i];
            for (UBYTE b = 0; b < 4; ++b)
            {
                mBands[b][i] = graph.GetBand(b)->mCrossOverCurve[i];
            }
        }
    }
    // Makes both scale pixmaps again at the present width. There is no resize handler, so the
    // caller runs this after every change of width, and once before the first paint, since the
    // pixmaps start out null.
    void Rescale()
    {
        mUpper = QPixmap(width(), mTop);
        mUpper.fill(Qt::black);
        mLower = QPixmap(width(), height() - mTop);
        mLower.fill(Qt::black);
        for (QPixmap* scale : {&mUpper, &mLower})
        {
            QPainter painter(scale);
            painter.setPen(QColor(85, 85, 85));
            for (int i = 0; i < 27 + 4; ++i)
            {
                painter.drawLine(QLineF(i * 25.0, 0, i * 25.0, scale->height() - 1));
            }
            // The light lines come second because each falls on a dark one: 0, 200, 400 and 600
            // are all multiples of 25, and the later line has to win.
            painter.setPen(QColor(125, 125, 125));
            for (int i = 0; i < 4; ++i)
            {
                painter.drawLine(QLineF(i * 200.0, 0, i * 200.0, scale->height() - 1));
            }
        }
    }
protected:
    // Paints from back to front: the scale, the potential curve, the filled area between static
    // and dynamic, then the static curve over that fill. The band curves follow in the lower part.
    // It computes no curve, only reads the arrays, so its time is that of the drawing alone.
    void paintEvent(QPaintEvent*) override
    {
        const int n = int(mStatic.size());
        QPainter painter(this);
        cDrawingUtility::SetHighQuality(painter);
        painter.drawPixmap(0, 0, mUpper);
        painter.setPen(QColor(150, 150, 150));
        // n points make n - 1 segments, hence the i + 1 in the condition: 801 points give 800
        // lines.
        for (int i = 0; i + 1 < n; ++i)
        {
            painter.drawLine(QLineF(i, mPotential[i], i + 1, mPotential[i + 1]));
        }
        QPainterPath polygon(QPointF(0, mStatic[0]));
        for (int i = 1; i < n; ++i)
        {
            polygon.lineTo(i, mStatic[i]);
        }
        // Comes back from right to left along the dynamic curve, so the path encloses the area
        // between the two curves. With 801 points, j = 0 adds x = 800 and j = 800 adds x = 0.
        // Going left to right here would send an edge across the whole width.
        for (int j = 0; j < n; ++j)
        {
            polygon.lineTo(n - 1 - j, mDynamic[n - 1 - j]);
        }
        polygon.lineTo(0, mStatic[0]);
        polygon.closeSubpath();
        polygon.setFillRule(Qt::WindingFill);
        painter.fillPath(polygon, QColor(255, 0, 0, 180));
        painter.strokePath(polygon, QPen(QColor(255, 0, 0)));
        painter.setPen(QColor(200, 200, 0));
        for (int i = 0; i + 1 < n; ++i)
        {
            painter.drawLine(QLineF(i, mStatic[i], i + 1, mStatic[i + 1]));
        }
        if (mUpperOnly)
        {
            return;
        }
        // From here y = 0 is the top of the lower part, the coordinates the band curves are held
        // in. The painter ends with this call, so the shift needs no undoing.
        painter.translate(0, mTop);
        painter.drawPixmap(0, 0, mLower);
        for (int b = 0; b < 4; ++b)
        {
            QPainterPath path(QPointF(0, mBands[b][0]));
            for (int i = 1; i < n; ++i)
            {
                path.lineTo(i, mBands[b][i]);
            }
            // The two bottom corners lie just below the widget, so the outline's bottom edge isn't
            // seen. At 400 high they are at y = 101, while the visible rows of the lower part are
            // 0 to 99.
            path.lineTo(n - 1, height() - mTop + 1);
            path.lineTo(0, height() - mTop + 1);
            path.closeSubpath();
            path.setFillRule(Qt::WindingFill);
            painter.fillPath(path, QColor(255, 0, 255, 120));
            painter.strokePath(path, QPen(QColor(255, 0, 255)));
        }
    }

private:
    const bool mUpperOnly;
    int mTop;
    // Each curve holds one y per pixel column, the index being x. The bands count y from the top
    // of the lower part, the three curves below from the top of the widget.
    std::vector<double> mBands[4];
    std::vector<double> mStatic;
    std::vector<double> mDynamic;
    std::vector<double> mPotential;
    QPixmap mUpper;
    QPixmap mLower;
};

// Hands the meter object one message for each band directly, on the calling thread and under the
// message-poll lock, so all four values are in when it returns. Methods 256 to 259 select the
// band, and each band reads 100 less than the one before: -500 gives -500, -600, -700 and -800.
void MeterCycle(cMultiBCompMeterNetObject* meters, SWORD value)
{
    cSyscallMessagesPollLocker pollLock;
    for (UBYTE band = 0; band < 4; ++band)
    {
        cJVNetMessage message;
        message.mConnectionId = kLocalConnection;
        message.mDestination = meters->GetHandle();
        message.mMethod = UWORD(256 + band);
        message.AppendDataBufferSWORD(SWORD(value - 100 * band));
        meters->EntrypointMessage(message);
    }
}
} // namespace

int main(int argc, char** argv)
{
    // Has to come before the application object, which picks its platform plugin as it is
    // constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    InitialiseSyscall();
    const sGraphStyleData style(sFont(), 0, 0, 0, 0, cMultiBCompPanelConstants::GRAPH_DARK_GRID_LINE_COLOUR,
                                cMultiBCompPanelConstants::GRAPH_LIGHT_GRID_LINE_COLOUR,
                                cMultiBCompPanelConstants::GRAPH_BACKGROUND_COLOUR,
                                cMultiBCompPanelConstants::GRAPH_LEGEND_COLOUR);
    // Declared outside the block because the block's end destroys the graph, and its meter object
    // with it, before UninitialiseSyscall runs.
    bool met = false;
    {
        cMultiBCompWidget graph("MBC Bench Meters", cMultiBCompWidget::MBC_FOUR_BANDS, &style,
                                &cMultiBCompPanelConstants::MBC_GRAPH_LINE_DATA, nullptr);
        graph.resize(kWidth, kHeight);
        for (int which = 0; which < 3; ++which)
        {
            graph.SetFourBandFreqs(cMultiBCompWidget::eMBCFreqParam(which), FreqToUWORD(120), FreqToUWORD(1100),
                                   FreqToUWORD(6000));
        }
        graph.SetMBCSlopeMode(MBCOMP_SLOPE_24);
        for (UBYTE band = 0; band < 4; ++band)
        {
            graph.SetMBCBandIn(band, true);
            // The same -512 for every band (4608 - 5120), while the ratio argument goes 10, 18,
            // 26, 34 and the gain -1.5, -0.5, 0.5, 1.5, so the bands differ in their settings.
            graph.SetThreshold(band, 4608.0 - 20 * 256.0);
            graph.SetRatio(band, UWORD(10 + 8 * band));
            graph.SetGain(band, band - 1.5);
        }
        cMultiBCompMeterNetObject* const meters = graph.GetGainCurveView()->GetMeterObject();
        // Spends the start-up cycles here, ahead of the first timed one.
        for (int cycle = 0; cycle < cMultiBCompMeterNetObject::kStartUpCycles; ++cycle)
        {
            MeterCycle(meters, -100);
        }
        cPlainGraph plain(kWidth, kHeight, false);
        plain.Rescale();
        cMultiBCompOverallGainCurveWidget* const gainView = graph.GetGainCurveView();
        cPlainGraph plainUpper(kWidth, int(kHeight * 0.75), true);
        plainUpper.Rescale();
        // Shown, as on a panel: a hidden widget would take its pending resize at every grab.
        graph.show();
        plain.show();
        plainUpper.show();
        QCoreApplication::processEvents();
        // These grabs draw the curves that TakeCurves copies next, so they have to stay ahead of
        // it.
        for (int round = 0; round < 3; ++round)
        {
            graph.grab();
        }
        plain.TakeCurves(graph);
        plainUpper.TakeCurves(graph);
        plain.grab();
        plainUpper.grab();
        // One pixel wider than kWidth, since the gain-curve view is rendered at either width.
        QPixmap upperTarget(kWidth + 1, kHeight);
        double checksum = 0.0;
        // One run of the repetitions; true when both goals are met.
        const auto measure = [&](const char* when) {
            std::vector<double> graphResize;
            std::vector<double> plainResize;
            std::vector<double> graphMeter;
            std::vector<double> plainMeter;
            std::vector<double> viewRender;
            std::vector<double> plainRender;
            for (int repetition = 0; repetition < kRepetitions; ++repetition)
            {
                // 800 on even repetitions and 801 on odd ones, because a resize to the size a
                // widget already has would leave nothing to redo.
                const int width = kWidth + (repetition % 2);
                auto start = std::chrono::steady_clock::now();
                graph.resize(width, kHeight);
                checksum += graph.grab().width();
                graphResize.push_back(Milliseconds(start));

                start = std::chrono::steady_clock::now();
                plain.resize(width, kHeight);
                // Inside the timed part, as the counterpart of the graph making its own scales
                // again.
                plain.Rescale();
                checksum += plain.grab().width();
                plainResize.push_back(Milliseconds(start));

                start = std::chrono::steady_clock::now();
                // Runs from -500 down to -990 and starts over after 50 repetitions. The cycle
                // further down sits 100 higher, so two cycles in a row never carry the same
                // values.
                MeterCycle(meters, SWORD(-500 - 10 * (repetition % 50)));
                checksum += graph.grab().width();
                graphMeter.push_back(Milliseconds(start));

                start = std::chrono::steady_clock::now();
                checksum += plain.grab().width();
                plainMeter.push_back(Milliseconds(start));

                // The gain-curve view alone, the one a cycle repaints, rendered beside the plain
                // drawing of the same: the views' own painting without grab()'s set-up of two children.
                start = std::chrono::steady_clock::now();
                MeterCycle(meters, SWORD(-400 - 10 * (repetition % 50)));
                gainView->render(&upperTarget);
                viewRender.push_back(Milliseconds(start));

                start = std::chrono::steady_clock::now();
                plainUpper.render(&upperTarget);
                plainRender.push_back(Milliseconds(start));
            }
            const double gr = nBusyLoad::Median(graphResize);
            const double pr = nBusyLoad::Median(plainResize);
            const double gm = nBusyLoad::Median(graphMeter);
            const double pm = nBusyLoad::Median(plainMeter);
            const double resizeRatio = gr / pr;
            const double meterRatio = gm / pm;
            // Printed for information only; the verdict below rests on the resize and meter
            // ratios.
            std::printf("%s: gain-curve view rendered after a meter cycle %.3f ms, plain %.3f ms, ratio %.2f\n", when,
                        nBusyLoad::Median(viewRender), nBusyLoad::Median(plainRender),
                        nBusyLoad::Median(viewRender) / nBusyLoad::Median(plainRender));
            const bool met = resizeRatio <= kResizeGoal && meterRatio <= kMeterGoal;
            std::printf("%s: four-band graph %dx%d: after a resize %.3f ms, plain %.3f ms, ratio %.2f (goal %.0fx); "
                        "after one meter cycle %.3f ms, plain %.3f ms, ratio %.2f (goal %.0fx): %s\n",
                        when, kWidth, kHeight, gr, pr, resizeRatio, kResizeGoal, gm, pm, meterRatio, kMeterGoal,
                        met ? "met" : "NOT met");
            return met;
        };
        nBusyLoad::Uptime("before");
        // The quiet run has to finish before the load starts, and the load is stopped only after
        // the busy run.
        const bool quietMet = measure("quiet");
        const std::vector<pid_t> load = nBusyLoad::Start();
        nBusyLoad::Uptime("quiet done, busy starting");
        const bool busyMet = measure("busy");
        nBusyLoad::Uptime("busy done");
        nBusyLoad::Stop(load);
        // Printing the sum of the grabbed widths puts every grab's result to use.
        std::printf("(checksum %g)\n", checksum);
        met = quietMet && busyMet;
    }
    UninitialiseSyscall();
    std::printf("%s\n", met ? "goals met" : "goals NOT met");
    return met ? 0 : 1;
}
