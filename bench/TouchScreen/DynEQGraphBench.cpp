// The dynamic-EQ graph's paint with all four meters changing before each one (every dynamic curve
// recomputed: one hypot and log10 per column and band), beside a plain QWidget of the same size that
// draws from precomputed data (the graph's own curves) what the graph draws: the same four band
// lines as segments, four antialiased fill paths of the same point count, the 0 dB line, four rings
// and one pixmap blit. Both are rendered into a pixmap of their size, so that only their painting
// is timed; the sides alternate 101 times and the medians give the ratio. Goal: at most 2x.
// Offscreen at scale 1.25, quiet and busy in one run; the load average is printed around it. Run it
// as TouchScreenDynEQGraphBench (Release).
#include "Common/TouchScreen/FXUnits/DynEQMeterNetObject.h"
#include "Common/TouchScreen/FXUnits/DynEQWidget.h"
#include "bench/Support/BusyLoad.h"

#include "AES-Standards/GainConvert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"

#include <QApplication>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QStandardPaths>

#include <chrono>
#include <cstdio>
#include <vector>

namespace
{
constexpr int kRepetitions = 101;
constexpr double kScale = 1.25;
constexpr double kGoal = 2.0;

double Milliseconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The dynamic EQ panel's grid: 26 and 3 frequency lines, 4 and 1 gain lines, 8 and 5 legends.
const UWORD kMinorFreqs[] = {13395, 15307, 16791, 18002, 19028, 19915, 20698, 21398, 26007,
                             28702, 30615, 32098, 33310, 34335, 35223, 36005, 36707, 41314,
                             44009, 45922, 47406, 48617, 49643, 50530, 51313, 52014};
const int kMinorGains[] = {-12, -6, 6, 12};
const UWORD kMajorFreqs[] = {21398, 36707, 52014};
const int kMajorGains[] = {0};
const sGainFreqGraphLineData kLines(kMinorFreqs, kMinorGains, kMajorFreqs, kMajorGains, 26, 4, 3, 1);
const sGraphLegend kFreqLegends[] = {{16791, "50"}, {21398, "100"}, {26007, "200"}, {32098, "500"},
                                     {36707, "1k"}, {41314, "2k"},  {47406, "5k"},  {52014, "10k"}};
const sGraphLegend kGainLegends[] = {{-12, "-12"}, {-6, "-6"}, {0, "0"}, {6, "6"}, {12, "12"}};
const sGainFreqGraphLineDataWithLegend kGrid(&kLines, kFreqLegends, kGainLegends, 8, 5);

class cPlainGraph : public QWidget
{
public:
    explicit cPlainGraph(QSize size) { resize(size); }
    void TakeCurves(const cDynEQWidget& graph)
    {
        mScale = QPixmap(size());
        mScale.fill(Qt::black);
        for (int b = 0; b < 4; ++b)
        {
            const cDynEQBand* const band = graph.GetBand(b);
            mLines[b].assign(band->GetBandCurve(), band->GetBandCurve() + band->GetPixelWidth());
            mFills[b].assign(band->GetDynamicCurve(), band->GetDynamicCurve() + band->GetPixelWidth());
            mRings[b] = QPointF(band->GetDragPointX(), band->GetDragPointY());
            mColours[b] = band->GetLineColour();
            mAlphas[b] = band->GetAlphaColour();
            mRingColours[b] = band->GetDragPointColour();
        }
        mZeroY = graph.GetZeroGainY();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        cDrawingUtility::SetHighQuality(painter);
        painter.drawPixmap(0, 0, mScale);
        const int n = width();
        // Shown before it has taken the graph's curves.
        if (int(mLines[0].size()) < n)
        {
            return;
        }
        for (int b = 0; b < 4; ++b)
        {
            painter.setPen(QPen(mColours[b], 1.0));
            for (int i = 0; i + 1 < n; ++i)
            {
                painter.drawLine(QLineF(i, mLines[b][i], i + 1, mLines[b][i + 1]));
            }
            QPainterPath path;
            path.setFillRule(Qt::WindingFill);
            path.moveTo(0, mFills[b][0]);
            for (int i = 1; i < n; ++i)
            {
                path.lineTo(i, mFills[b][i]);
            }
            path.lineTo(n - 1, mZeroY);
            path.lineTo(0, mZeroY);
            path.closeSubpath();
            painter.fillPath(path, mAlphas[b]);
        }
        painter.setPen(QPen(QColor(0, 160, 80), 1.0));
        painter.drawLine(QLineF(0, mZeroY, n - 1, mZeroY));
        painter.setBrush(Qt::transparent);
        for (int b = 0; b < 4; ++b)
        {
            painter.setPen(QPen(mRingColours[b], 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
            painter.drawEllipse(QRectF(mRings[b].x() - 8 * kScale, mRings[b].y() - 8 * kScale, 16 * kScale,
                                       16 * kScale));
        }
    }

private:
    QPixmap mScale;
    std::vector<double> mLines[4];
    std::vector<double> mFills[4];
    QPointF mRings[4];
    QColor mColours[4];
    QColor mAlphas[4];
    QColor mRingColours[4];
    double mZeroY = 0.0;
};

// One complete set of the four bands' gain changes, in wire form.
void MeterSet(cDynEQMeterNetObject* meters, int step)
{
    cSyscallMessagesPollLocker pollLock;
    for (UWORD band = 0; band < 4; ++band)
    {
        cJVNetMessage message;
        message.mConnectionId = kLocalConnection;
        message.mDestination = meters->GetHandle();
        message.mMethod = UWORD(0x100 + band);
        message.AppendDataBufferSWORD(SWORD(-4608 + 256 * ((step + 3 * band) % 24) - 6 * 256));
        meters->EntrypointMessage(message);
    }
}
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    InitialiseSyscall();
    cScreenScaling::SetScalingFactor(kScale);
    const sGraphStyleData style(sFont(), 0, 3, 1, 0, QColor(0, 112, 0), QColor(0, 160, 80), Qt::black,
                                QColor(230, 230, 230));
    bool met = false;
    {
        // The large graph of the panel, 515 x 262 design pixels.
        const QSize size(int(515 * kScale), int(262 * kScale));
        cDynEQWidget graph(nullptr, "DynEQ Bench Meters", cDynEQWidget::DYNEQ_MODE_STANDARD, &style, &kGrid, nullptr);
        graph.resize(size);
        const double freqs[] = {80.0, 400.0, 2500.0, 9000.0};
        const cDynEQBand::eDynEQBandType types[] = {cDynEQBand::DYNEQ_LOW_SHELF, cDynEQBand::DYNEQ_BELL,
                                                   cDynEQBand::DYNEQ_BELL, cDynEQBand::DYNEQ_HIGH_SHELF};
        for (int band = 0; band < 4; ++band)
        {
            graph.SetFreq(band, FreqToUWORD(freqs[band]));
            graph.SetEQTypeAndQ(band, types[band], 400);
            graph.SetEQBandIn(band, true);
            graph.SetAboveBelow(band, true);
            graph.SetThreshdBFS(band, -20.0 - 5 * band);
            graph.SetRatioG(band, -0.3);
        }
        cDynEQMeterNetObject* const meters = graph.GetMeterNetObject();
        for (int set = 0; set < cDynEQMeterNetObject::kStartUpCycles; ++set)
        {
            MeterSet(meters, 0);
        }
        cPlainGraph plain(size);
        graph.show();
        plain.show();
        QCoreApplication::processEvents();
        QPixmap target(size);
        MeterSet(meters, 1);
        graph.render(&target);
        plain.TakeCurves(graph);
        plain.render(&target);
        const auto measure = [&](const char* when)
        {
            std::vector<double> graphPaint;
            std::vector<double> plainPaint;
            for (int repetition = 0; repetition < kRepetitions; ++repetition)
            {
                MeterSet(meters, repetition + 2);
                auto start = std::chrono::steady_clock::now();
                graph.render(&target);
                graphPaint.push_back(Milliseconds(start));

                start = std::chrono::steady_clock::now();
                plain.render(&target);
                plainPaint.push_back(Milliseconds(start));
            }
            const double g = nBusyLoad::Median(graphPaint);
            const double p = nBusyLoad::Median(plainPaint);
            const bool ok = g / p <= kGoal;
            std::printf("%s: dynamic-EQ graph %dx%d at scale %.2f, paint with four meters changed %.3f ms, plain "
                        "%.3f ms, ratio %.2f (goal %.0fx): %s\n",
                        when, size.width(), size.height(), kScale, g, p, g / p, kGoal, ok ? "met" : "NOT met");
            return ok;
        };
        nBusyLoad::Uptime("before");
        const bool quietMet = measure("quiet");
        const std::vector<pid_t> load = nBusyLoad::Start();
        nBusyLoad::Uptime("quiet done, busy starting");
        const bool busyMet = measure("busy");
        nBusyLoad::Uptime("busy done");
        nBusyLoad::Stop(load);
        met = quietMet && busyMet;
    }
    UninitialiseSyscall();
    std::printf("%s\n", met ? "goals met" : "goals NOT met");
    return met ? 0 : 1;
}
