// The EQ graph's response calculation: UpdateSPlaneCalculation of six bands (four EQ bands of
// several types, the HPF as its 24 dB Butterworth of two sections, and the LPF) across 1000 pixel
// columns, beside plain code that evaluates the same sections on std::complex<double> and writes
// the dB of each column into an array. The sides alternate, 101 times quiet and 101 times while 15
// "yes" processes at nice 19 keep the cores busy; the medians give the ratio and the graph's time.
// The goals: the graph within 1.5x of the plain code, and under 0.5 ms for the six bands. The load
// average (uptime) is printed before, between and after. Run it as QtGUIComponentsEQGraphResponseBench
// (Release, offscreen).
#include "QtGUIComponents/WidgetGraphicsGlobals.h"
#include "QtGUIComponents/Widgets/HPFBand.h"
#include "QtGUIComponents/Widgets/LPFBand.h"
#include "QtGUIComponents/Widgets/PEQBand.h"
#include "QtGUIComponents/Widgets/ParametricWidget.h"
#include "QtGUIComponents/qml/PEQGraph.h"
#include "bench/Support/BusyLoad.h"

#include "AES-Standards/GainConvert.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"

#include <QApplication>

#include <chrono>
#include <cmath>
#include <complex>
#include <cstdio>
#include <vector>

namespace
{
constexpr int kRepetitions = 101;
constexpr int kColumns = 1000;
constexpr double kRatioGoal = 1.5;
constexpr double kGoalMs = 0.5;

// One band's sections, as the plain side takes them.
struct sBandSections
{
    sSPlaneSection mSections[2];
    int mCount;
};

// The yardstick: the product of the sections at s = j omega, its magnitude in dB, into the array.
void PlainResponses(const std::vector<sBandSections>& bands, const double* omega, std::vector<double>& out)
{
    for (size_t band = 0; band < bands.size(); ++band)
    {
        double* const dB = out.data() + band * kColumns;
        for (int i = 0; i < kColumns; ++i)
        {
            const std::complex<double> s(0.0, omega[i]);
            std::complex<double> h(1.0, 0.0);
            for (int k = 0; k < bands[band].mCount; ++k)
            {
                const sSPlaneSection& c = bands[band].mSections[k];
                h *= (c.mB2 * s * s + c.mB1 * s + c.mB0) / (c.mA2 * s * s + c.mA1 * s + c.mA0);
            }
            const double magnitude = std::abs(h);
            dB[i] = magnitude == 0.0 ? -80.0 : 20.0 * std::log10(magnitude);
        }
    }
}

double Milliseconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

struct sFigures
{
    double mGraphMs;
    double mPlainMs;
};

sFigures Measure(cParametricWidget& widget, const std::vector<cCurveData*>& curves,
                 const std::vector<sBandSections>& sections, std::vector<double>& plain)
{
    const cPEQGraph* const graph = widget.GetGraph();
    std::vector<double> graphTimes;
    std::vector<double> plainTimes;
    double checksum = 0.0;
    for (int repetition = 0; repetition < kRepetitions; ++repetition)
    {
        auto start = std::chrono::steady_clock::now();
        for (cCurveData* curve : curves)
        {
            curve->UpdateSPlaneCalculation(graph);
        }
        graphTimes.push_back(Milliseconds(start));
        start = std::chrono::steady_clock::now();
        PlainResponses(sections, graph->GetAngularFrequencies(), plain);
        plainTimes.push_back(Milliseconds(start));
        checksum += plain[size_t(repetition % int(plain.size()))] + curves[0]->mResponseDB[size_t(repetition)];
    }
    std::printf("(checksum %g)\n", checksum);
    return {nBusyLoad::Median(graphTimes), nBusyLoad::Median(plainTimes)};
}

bool Report(const char* load, const sFigures& figures)
{
    const double ratio = figures.mGraphMs / figures.mPlainMs;
    const bool met = ratio <= kRatioGoal && figures.mGraphMs < kGoalMs;
    std::printf("%s: six bands x %d columns %.4f ms, plain std::complex %.4f ms, ratio %.2f "
                "(goals %.1fx, %.1f ms): %s\n",
                load, kColumns, figures.mGraphMs, figures.mPlainMs, ratio, kRatioGoal, kGoalMs,
                met ? "met" : "NOT met");
    return met;
}
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    InitWidgetGraphicsGlobals(1.0f);
    InitialiseSyscall();
    gRegistryRouter->SetSyscallPollCanRun(true);
    bool met = false;
    {
        cParametricWidget widget(cControlData(), nullptr);
        widget.resize(kColumns, 300);
        widget.Init("EQ Bench PEQ", cParametricWidget::ePEQModes(0), "EQ Bench HPF", "EQ Bench LPF");
        const UBYTE types[] = {nPEQ::LFSHELF, nPEQ::BELL, nPEQ::BELL, nPEQ::HFSHELF};
        const SWORD gains[] = {1500, -2200, 900, -600};
        const UWORD freqs[] = {22000, 32000, 42000, 52000};
        std::vector<cCurveData*> curves;
        std::vector<sBandSections> sections;
        for (UBYTE band = 0; band < 4; ++band)
        {
            widget.SetEQType(band, types[band]);
            widget.SetGain(band, gains[band]);
            widget.SetFreq(band, freqs[band]);
            widget.SetWidthIndex(band, UWORD(0x0600 * (band + 1)));
            curves.push_back(widget.GetPEQBand(band));
            sBandSections plain{};
            plain.mCount = cPEQBand::Sections(types[band], gains[band], UWORD(0x0600 * (band + 1)),
                                              cCurveData::kTwoPi * UWORDToFreq(freqs[band]), plain.mSections);
            sections.push_back(plain);
        }
        widget.SetHPFType(nPEQ::HPF_BUTTERWORTH_24_DB);
        widget.SetHPFFreq(20000);
        curves.push_back(widget.GetPreampHPFBand());
        sBandSections hpf{};
        hpf.mCount = cHPFBand::Sections(nPEQ::HPF_BUTTERWORTH_24_DB, cCurveData::kTwoPi * UWORDToFreq(20000),
                                        hpf.mSections);
        sections.push_back(hpf);
        widget.SetLPFFreq(52000);
        curves.push_back(widget.GetPreampLPFBand());
        const double omegaC = cCurveData::kTwoPi * UWORDToFreq(52000);
        sections.push_back(
            sBandSections{{{omegaC * omegaC, 0.0, 0.0, omegaC * omegaC, omegaC / 0.707106781187, 1.0}, {}}, 1});
        std::vector<double> plain(sections.size() * kColumns);

        nBusyLoad::Uptime("before");
        const sFigures quiet = Measure(widget, curves, sections, plain);
        const std::vector<pid_t> load = nBusyLoad::Start();
        nBusyLoad::Uptime("quiet done, busy starting");
        const sFigures busy = Measure(widget, curves, sections, plain);
        nBusyLoad::Uptime("busy done");
        nBusyLoad::Stop(load);
        const bool quietMet = Report("quiet", quiet);
        const bool busyMet = Report("busy", busy);
        met = quietMet && busyMet;
    }
    UninitialiseSyscall();
    UnInitWidgetGraphicsGlobals();
    return met ? 0 : 1;
}
