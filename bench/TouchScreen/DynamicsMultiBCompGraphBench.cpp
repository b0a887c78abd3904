// The dynamics unit's four-band multiband graph at 1900 x 600, offscreen at scale 1, three figures:
// - a crossover-drag step: SetBandFreqs for the middle crossover and what both panes' paints then
//   recompute (its four sections, the two bands beside it, their crossover curves and stashes, and
//   the three summed curves), beside a plain std::complex<double> loop doing the same sections,
//   products, sums and logarithms over the same columns. Goal: at most 1.5x.
// - the same step with both panes painted into an image. Goal: under 8 ms.
// - four meter messages and the gain-curve pane painted into an image. Goal: under 4 ms.
// Medians of 101 alternating repetitions, quiet and then beside 15 busy processes; the load
// average is printed around each. Run it as TouchScreenDynamicsMultiBCompGraphBench (Release).
#include "Common/TouchScreen/Dynamics/DynamicsMultiBCompCrossOverWidget.h"
#include "Common/TouchScreen/Dynamics/DynamicsMultiBCompMeterNetObject.h"
#include "Common/TouchScreen/Dynamics/DynamicsMultiBCompOverallGainCurveWidget.h"
#include "Common/TouchScreen/Dynamics/DynamicsMultiBCompWidget.h"
#include "bench/Support/BusyLoad.h"

#include "AES-Standards/GainConvert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStandardPaths>

#include <chrono>
#include <cmath>
#include <complex>
#include <cstdio>
#include <vector>

namespace
{
using tC = std::complex<double>;
constexpr int kRepetitions = 101;
constexpr int kWidth = 1900;
constexpr int kHeight = 600;
constexpr double kStepGoal = 1.5;
constexpr double kPaintedGoalMs = 8.0;
constexpr double kMeterGoalMs = 4.0;
const UWORD kFreqs[3] = {21398, 32098, 44009};

double Milliseconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The same work as the graph's drag step, written as one plain loop over the columns: the middle
// crossover's four sections (24 dB per octave), the products of bands 1 and 2, their crossover
// curves, their static and potential stashes, and the static, potential and metered sums of all
// four bands with their logarithms. Bands 0 and 3 keep their stashes, as in the graph.
class cPlainStep
{
public:
    explicit cPlainStep(const cDynamicsMultiBCompWidget& graph) : mN(graph.GetPixelWidth())
    {
        mOmega.assign(graph.GetOmega(), graph.GetOmega() + mN);
        mOmega2.assign(graph.GetOmegaSquared(), graph.GetOmegaSquared() + mN);
        for (auto* array : {&mLow2, &mLow3, &mHigh8, &mHigh9, &mBand1, &mBand2, &mStatic0, &mStatic1, &mStatic2,
                            &mStatic3, &mPotential0, &mPotential1, &mPotential2, &mPotential3})
        {
            array->assign(mN, tC(0.5, 0.1));
        }
        for (auto* array : {&mY1, &mY2, &mStaticY, &mPotentialY, &mDynamicY})
        {
            array->assign(mN, 0.0);
        }
    }
    double Step(UWORD code)
    {
        const double w0 = 6.283185308 * UWORDToFreq(code);
        const double e = 1.41421356237219 * w0;
        const double w02 = w0 * w0;
        const double gain1 = 1.1;
        const double gain2 = 0.9;
        const double potential1 = 0.5;
        const double potential2 = 0.4;
        const double meter[4] = {0.9, 0.8, 0.7, 0.6};
        for (int i = 0; i < mN; ++i)
        {
            const double w = mOmega[i];
            const double w2 = mOmega2[i];
            const tC denominator(w02 - w2, e * w);
            const tC low4 = tC(w02, 0.0) / denominator;
            const tC low5 = tC(w02, 0.0) / denominator;
            const tC high6 = tC(-w2, 0.0) / denominator;
            const tC high7 = tC(-w2, 0.0) / denominator;
            const tC band1 = mLow2[i] * mLow3[i] * low4 * low5;
            const tC band2 = high6 * high7 * mHigh8[i] * mHigh9[i];
            mY1[i] = -20.0 * std::log10(std::abs(band1)) * 25.0;
            mY2[i] = -20.0 * std::log10(std::abs(band2)) * 25.0;
            mStatic1[i] = band1 * gain1;
            mStatic2[i] = band2 * gain2;
            mPotential1[i] = mStatic1[i] * potential1;
            mPotential2[i] = mStatic2[i] * potential2;
            const tC staticSum = mStatic0[i] + mStatic1[i] + mStatic2[i] + mStatic3[i];
            const tC potentialSum = mPotential0[i] + mPotential1[i] + mPotential2[i] + mPotential3[i];
            const tC dynamicSum = mStatic0[i] * meter[0] + mStatic1[i] * meter[1] + mStatic2[i] * meter[2] +
                                  mStatic3[i] * meter[3];
            mStaticY[i] = (18.0 - 20.0 * std::log10(std::abs(staticSum))) * 10.0;
            mPotentialY[i] = (18.0 - 20.0 * std::log10(std::abs(potentialSum))) * 10.0;
            mDynamicY[i] = (18.0 - 20.0 * std::log10(std::abs(dynamicSum))) * 10.0;
        }
        return mStaticY[mN / 2] + mDynamicY[mN / 3] + mPotentialY[mN / 4] + mY1[1] + mY2[2];
    }

private:
    const int mN;
    std::vector<double> mOmega, mOmega2;
    std::vector<tC> mLow2, mLow3, mHigh8, mHigh9, mBand1, mBand2;
    std::vector<tC> mStatic0, mStatic1, mStatic2, mStatic3, mPotential0, mPotential1, mPotential2, mPotential3;
    std::vector<double> mY1, mY2, mStaticY, mPotentialY, mDynamicY;
};

void MeterMessages(cDynamicsMultiBCompMeterNetObject* meters, SWORD value)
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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    InitialiseSyscall();
    const sGraphStyleData style(sFont(), 0, 3, 1, 0, QColor(0, 70, 80), QColor(0, 89, 99), QColor(0, 0, 0),
                                QColor(0, 145, 160));
    const UWORD majorFreqs[] = {21398, 36707, 52014};
    const int majorGains[] = {-12, -6, 0, 6, 12};
    const sGainFreqGraphLineData lines(nullptr, nullptr, majorFreqs, majorGains, 0, 0, 3, 5);
    const sGainFreqGraphLineDataWithLegend grid(&lines, nullptr, nullptr, 0, 0);
    bool met = false;
    {
        cDynamicsMultiBCompWidget graph(nullptr, nullptr, "Dyn MBC Bench Meter Netobject", &style, &grid, nullptr);
        graph.resize(kWidth, kHeight);
        graph.Resizeing();
        graph.SetMBCSlopeMode(ZEZOVU_MBC_SLOPE_24);
        for (int k = 0; k < 3; ++k)
        {
            graph.SetBandFreqs(eDynMBCFreqParam(k), kFreqs[0], kFreqs[1], kFreqs[2]);
        }
        for (UBYTE band = 0; band < 4; ++band)
        {
            graph.SetMBCBandIn(band, true);
            graph.SetThreshold(band, -20 * 256.0);
            graph.SetRatio(band, UWORD(10 + 8 * band));
            graph.SetGain(band, UWORD(0x8000 + 20 * band - 30));
        }
        cDynamicsMultiBCompOverallGainCurveWidget* const gainPane = graph.GetOverallGainCurveWidget();
        cDynamicsMultiBCompCrossOverWidget* const crossPane = graph.GetCrossOverWidget();
        cDynamicsMultiBCompMeterNetObject* const meters = gainPane->GetMeterNetObject();
        QImage image(kWidth + 1, kHeight, QImage::Format_ARGB32_Premultiplied);
        const auto paintBoth = [&]
        {
            QPainter painter(&image);
            gainPane->render(&painter, QPoint(0, 0));
            crossPane->render(&painter, QPoint(0, gainPane->height()));
        };
        // The sections, stashes and scales made once before the figures.
        paintBoth();
        paintBoth();
        cPlainStep plain(graph);
        double checksum = 0.0;
        const auto updates = [&]
        {
            return gainPane->GetCurveUpdateCount(cDynamicsMultiBCompOverallGainCurveWidget::STATIC_CURVE) +
                   gainPane->GetCurveUpdateCount(cDynamicsMultiBCompOverallGainCurveWidget::POTENTIAL_CURVE) +
                   gainPane->GetCurveUpdateCount(cDynamicsMultiBCompOverallGainCurveWidget::DYNAMIC_CURVE);
        };
        // Every step moves the crossover to a code it did not hold before, so that every step does the work.
        int steps = 0;
        const auto step = [&](int)
        {
            ++steps;
            const UWORD code = UWORD(kFreqs[1] + (steps % 2 == 0 ? 300 : -300) + steps % 97);
            checksum += graph.SetBandFreqs(DYN_MBC_FREQ_2, kFreqs[0], code, kFreqs[2]);
            graph.UpdatePEQBBands();
            graph.UpdateMBCBandsForCrossOver();
            gainPane->UpdateCurves();
            return code;
        };
        // A step that recomputes less than the plain loop would make the ratio meaningless.
        const int before = updates();
        step(1);
        std::printf("%d columns; one drag step recomputed %d summed curves\n", int(graph.GetPixelWidth()),
                    updates() - before);
        const auto measure = [&](const char* when)
        {
            std::vector<double> graphStep;
            std::vector<double> plainStep;
            std::vector<double> painted;
            std::vector<double> meter;
            for (int repetition = 0; repetition < kRepetitions; ++repetition)
            {
                auto start = std::chrono::steady_clock::now();
                const UWORD code = step(repetition);
                graphStep.push_back(Milliseconds(start));

                start = std::chrono::steady_clock::now();
                checksum += plain.Step(code);
                plainStep.push_back(Milliseconds(start));

                start = std::chrono::steady_clock::now();
                step(repetition + 1);
                paintBoth();
                painted.push_back(Milliseconds(start));

                start = std::chrono::steady_clock::now();
                MeterMessages(meters, SWORD(-500 - 10 * (repetition % 50)));
                {
                    QPainter painter(&image);
                    gainPane->render(&painter, QPoint(0, 0));
                }
                meter.push_back(Milliseconds(start));
            }
            const double gs = nBusyLoad::Median(graphStep);
            const double ps = nBusyLoad::Median(plainStep);
            const double pt = nBusyLoad::Median(painted);
            const double mt = nBusyLoad::Median(meter);
            const bool ok = gs / ps <= kStepGoal && pt < kPaintedGoalMs && mt < kMeterGoalMs;
            std::printf("%s: %dx%d, crossover-drag step %.3f ms, plain complex loop %.3f ms, ratio %.2f (goal %.1fx); "
                        "step with both panes painted %.3f ms (goal < %.0f ms); meter repaint %.3f ms (goal < %.0f "
                        "ms): %s\n",
                        when, kWidth, kHeight, gs, ps, gs / ps, kStepGoal, pt, kPaintedGoalMs, mt, kMeterGoalMs,
                        ok ? "met" : "NOT met");
            return ok;
        };
        nBusyLoad::Uptime("before");
        const bool quietMet = measure("quiet");
        const std::vector<pid_t> load = nBusyLoad::Start();
        nBusyLoad::Uptime("quiet done, busy starting");
        const bool busyMet = measure("busy");
        nBusyLoad::Uptime("busy done");
        nBusyLoad::Stop(load);
        std::printf("(checksum %g)\n", checksum);
        met = quietMet && busyMet;
    }
    UninitialiseSyscall();
    std::printf("%s\n", met ? "goals met" : "goals NOT met");
    return met ? 0 : 1;
}
