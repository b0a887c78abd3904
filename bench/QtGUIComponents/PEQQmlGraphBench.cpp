// The QML EQ graph's passes: twelve parametric bands of every kind and the combined curve at a
// width of 1200 pixels, in full (every column) and coarse (every tenth), beside plain code that
// evaluates the same sections on std::complex<double>, keeps each band's dB per column, sums the
// combined dB and puts the same points (each band's and the combined curve's, as line and fill)
// into QPainterPaths. The sides alternate, 101 times quiet and 101 times while 15 "yes" processes
// at nice 19 keep the cores busy; the medians give the ratios and the passes' times. The goals: the
// graph within 1.5x of the plain code, a full pass under 2 ms and a coarse one under 0.3 ms. The
// load average (uptime) is printed before, between and after. Run it as
// QtGUIComponentsPEQQmlGraphBench (Release). The channel PEQ page's six bands follow (nChannelPage),
// quiet and busy the same way.
#include "QtGUIComponents/Widgets/CurveData.h"
#include "QtGUIComponents/qml/HPFQmlBand2.h"
#include "QtGUIComponents/qml/PEQQmlBackEnd2.h"
#include "QtGUIComponents/qml/PEQQmlBand2.h"
#include "QtGUIComponents/qml/QPainterPathWrapperBase.h"
#include "bench/Support/BusyLoad.h"

#include "AES-Standards/GainConvert.h"

#include <QCoreApplication>
#include <QPainterPath>
#include <QQmlListProperty>

#include <array>
#include <chrono>
#include <cmath>
#include <complex>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{
// The back end laid out as QML lays it out: W x H over -20 to +20 dB.
void Lay(cPEQQmlBackEnd2& backEnd, int width, int height)
{
    backEnd.setAllowSizeChanges(true);
    backEnd.setGainRangeMin(-20);
    backEnd.setGainRangeMax(20);
    backEnd.setWidth(width);
    backEnd.setHeight(height);
}

void Append(cPEQQmlBackEnd2& backEnd, cPEQQmlBandBase2* band)
{
    QQmlListProperty<cPEQQmlBandBase2> list = backEnd.bandList();
    list.append(&list, band);
}

constexpr int kRepetitions = 101;
constexpr int kWidth = 1200;
constexpr int kHeight = 400;
constexpr double kRatioGoal = 1.5;
constexpr double kFullGoalMs = 2.0;
constexpr double kCoarseGoalMs = 0.3;

struct sBandSetting
{
    UBYTE mType;
    UBYTE mHPFType;
    UBYTE mLPFType;
    SWORD mGain;
    UWORD mWidth;
    UWORD mFrequency;
};

// Twelve bands as a full NEQ-style graph has them: bells and notches of several widths, both
// shelves and contours, and the steepest pass filters.
constexpr sBandSetting kBands[] = {
    {nPEQ::HPASS, nPEQ::HPF_BUTTERWORTH_48_DB, 0, 0, 0, 14000},
    {nPEQ::LFSHELF, 0, 0, 1536, 0, 20000},
    {nPEQ::BELL, 0, 0, -2304, 0x0400, 24000},
    {nPEQ::BELL, 0, 0, 1024, 0x0A00, 28000},
    {nPEQ::NOTCH, 0, 0, -3840, 0x1600, 31000},
    {nPEQ::BELL, 0, 0, 2560, 0x0200, 34000},
    {nPEQ::BELL, 0, 0, -768, 0x1000, 37000},
    {nPEQ::LOW_CONTOUR, 0, 0, 0, 0, 40000},
    {nPEQ::BELL, 0, 0, 3072, 0x0800, 43000},
    {nPEQ::HIGH_CONTOUR, 0, 0, 0, 0, 46000},
    {nPEQ::HFSHELF, 0, 0, -1280, 0, 50000},
    {nPEQ::LPASS, 0, nPEQ::LPF_BUTTERWORTH_24_DB, 0, 0, 54000},
};
constexpr int kBandCount = int(sizeof(kBands) / sizeof(kBands[0]));

struct sPlainBand
{
    sSPlaneSection mSections[cPEQQmlBand2::kMaximumSections];
    int mCount;
    std::vector<double> mDB;
};

double Y(double dB)
{
    return (20.0 - dB) * (kHeight / 40.0) + 0.5;
}

void AddPaths(const std::vector<double>& dB, int step, QPainterPath& fill, QPainterPath& line)
{
    fill = QPainterPath(QPointF(0.0, Y(0.0)));
    line = QPainterPath();
    for (size_t k = 0; k < dB.size(); ++k)
    {
        const QPointF point(double(int(k) * step), Y(dB[k]));
        fill.lineTo(point);
        if (k == 0)
        {
            line.moveTo(point);
        }
        else
        {
            line.lineTo(point);
        }
    }
    fill.lineTo(kWidth + 1.0, Y(0.0));
    fill.closeSubpath();
}

// The yardstick: each band's sections at s = j omega on std::complex, its dB per column, the
// combined sum, and every point into a line and a fill path.
double PlainPass(std::vector<sPlainBand>& bands, const std::vector<double>& omega, int step,
                 std::vector<QPainterPath>& paths)
{
    std::vector<double> combined(size_t(kWidth / step) + 1, 0.0);
    for (size_t b = 0; b < bands.size(); ++b)
    {
        sPlainBand& band = bands[b];
        band.mDB.clear();
        for (int column = 0; column <= kWidth; column += step)
        {
            const std::complex<double> s(0.0, omega[size_t(column)]);
            std::complex<double> h(1.0, 0.0);
            for (int k = 0; k < band.mCount; ++k)
            {
                const sSPlaneSection& c = band.mSections[k];
                h *= (c.mB2 * s * s + c.mB1 * s + c.mB0) / (c.mA2 * s * s + c.mA1 * s + c.mA0);
            }
            const double magnitude = std::abs(h);
            band.mDB.push_back(magnitude == 0.0 ? -80.0 : 20.0 * std::log10(magnitude));
            combined[size_t(column / step)] += band.mDB.back();
        }
        AddPaths(band.mDB, step, paths[2 * b], paths[2 * b + 1]);
    }
    AddPaths(combined, step, paths[2 * bands.size()], paths[2 * bands.size() + 1]);
    return combined[combined.size() / 2];
}

double Milliseconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

struct sFigures
{
    double mFullMs;
    double mPlainFullMs;
    double mCoarseMs;
    double mPlainCoarseMs;
};

double GraphPass(cPEQQmlBackEnd2& backEnd, const std::vector<std::unique_ptr<cPEQQmlBand2>>& bands, bool full)
{
    const auto start = std::chrono::steady_clock::now();
    for (const std::unique_ptr<cPEQQmlBand2>& band : bands)
    {
        band->UpdateSPlaneCalculation(full);
    }
    backEnd.UpdateCombinedCalculation(full);
    return Milliseconds(start);
}

double PlainTimed(std::vector<sPlainBand>& plain, const std::vector<double>& omega, int step,
                  std::vector<QPainterPath>& paths, double& checksum)
{
    const auto start = std::chrono::steady_clock::now();
    checksum += PlainPass(plain, omega, step, paths);
    return Milliseconds(start);
}

sFigures Measure(cPEQQmlBackEnd2& backEnd, const std::vector<std::unique_ptr<cPEQQmlBand2>>& bands,
                 std::vector<sPlainBand>& plain)
{
    const std::vector<double>& omega = bands.front()->GetAngularFrequencies();
    std::vector<QPainterPath> paths(2 * plain.size() + 2);
    std::vector<double> full, plainFull, coarse, plainCoarse;
    double checksum = 0.0;
    for (int repetition = 0; repetition < kRepetitions; ++repetition)
    {
        full.push_back(GraphPass(backEnd, bands, true));
        plainFull.push_back(PlainTimed(plain, omega, 1, paths, checksum));
        coarse.push_back(GraphPass(backEnd, bands, false));
        plainCoarse.push_back(PlainTimed(plain, omega, 10, paths, checksum));
        checksum += backEnd.combinedPathLine()->painterPath().elementCount() + paths.back().elementCount();
    }
    std::printf("(checksum %g)\n", checksum);
    return {nBusyLoad::Median(full), nBusyLoad::Median(plainFull), nBusyLoad::Median(coarse),
            nBusyLoad::Median(plainCoarse)};
}

bool Report(const char* load, const sFigures& f)
{
    const double fullRatio = f.mFullMs / f.mPlainFullMs;
    const double coarseRatio = f.mCoarseMs / f.mPlainCoarseMs;
    const bool met = fullRatio <= kRatioGoal && coarseRatio <= kRatioGoal && f.mFullMs < kFullGoalMs &&
                     f.mCoarseMs < kCoarseGoalMs;
    std::printf("%s: %d bands + combined at %d columns: full pass %.4f ms (plain std::complex %.4f ms, ratio "
                "%.2f), coarse pass %.4f ms (plain %.4f ms, ratio %.2f); goals %.1fx, full %.1f ms, coarse "
                "%.1f ms: %s\n",
                load, kBandCount, kWidth, f.mFullMs, f.mPlainFullMs, fullRatio, f.mCoarseMs, f.mPlainCoarseMs,
                coarseRatio, kRatioGoal, kFullGoalMs, kCoarseGoalMs, met ? "met" : "NOT met");
    return met;
}

// The channel PEQ page's graph: an HPF band and an LPF band (neither in the combined curve) and four
// parametric bands at 1300 columns. Its curve passes (every band coarse with the coarse combined
// curve, then every band full with the full one) beside the same evaluation written plainly on
// std::complex<double> over the same columns (the HPF at every column in both, as it draws), each
// band's dB and the combined sum made into the same unsimplified paths; and the whole drag step of
// a bell: the drag, the back end's timer passes and the combined curve and paths they draw. Quiet,
// 101 times each; goals: the passes within 1.3x of the plain code, the drag step under 2 ms.
namespace nChannelPage
{
constexpr int kPageWidth = 1300;
constexpr int kPageHeight = 400;
constexpr double kPageRatioGoal = 1.3;
constexpr double kDragGoalMs = 2.0;

struct sPlainPageBand
{
    // Each section: numerator and denominator coefficients (s^2, s, 1).
    std::vector<std::array<double, 6>> mSections;
    bool mEveryColumn;
    bool mCombined;
    std::vector<double> mDB;
};

double PageY(double dB)
{
    return (20.0 - dB) * (kPageHeight / 40.0) + 0.5;
}

void PagePaths(const std::vector<double>& dB, const std::vector<int>& columns, QPainterPath& fill, QPainterPath& line)
{
    fill = QPainterPath(QPointF(0.0, PageY(0.0)));
    line = QPainterPath();
    for (size_t k = 0; k < dB.size(); ++k)
    {
        const QPointF point(double(columns[k]), PageY(dB[k]));
        fill.lineTo(point);
        if (k == 0)
        {
            line.moveTo(point);
        }
        else
        {
            line.lineTo(point);
        }
    }
    fill.lineTo(kPageWidth + 1.0, PageY(0.0));
    fill.closeSubpath();
}

double PlainPagePass(std::vector<sPlainPageBand>& bands, const std::vector<double>& omega, int step,
                     std::vector<QPainterPath>& paths)
{
    std::vector<double> combined(size_t(kPageWidth / step) + 1, 0.0);
    std::vector<int> columns;
    std::vector<int> coarse;
    for (int column = 0; column <= kPageWidth; column += step)
    {
        coarse.push_back(column);
    }
    for (int column = 0; column <= kPageWidth; ++column)
    {
        columns.push_back(column);
    }
    for (size_t b = 0; b < bands.size(); ++b)
    {
        sPlainPageBand& band = bands[b];
        const int bandStep = band.mEveryColumn ? 1 : step;
        band.mDB.clear();
        for (int column = 0; column <= kPageWidth; column += bandStep)
        {
            const std::complex<double> s(0.0, omega[size_t(column)]);
            std::complex<double> h(1.0, 0.0);
            for (const std::array<double, 6>& c : band.mSections)
            {
                h *= (c[0] * s * s + c[1] * s + c[2]) / (c[3] * s * s + c[4] * s + c[5]);
            }
            const double magnitude = std::abs(h);
            band.mDB.push_back(magnitude == 0.0 ? -80.0 : 20.0 * std::log10(magnitude));
        }
        if (band.mCombined)
        {
            for (size_t k = 0; k < combined.size(); ++k)
            {
                combined[k] += band.mDB[band.mEveryColumn ? k * size_t(step) : k];
            }
        }
        PagePaths(band.mDB, band.mEveryColumn ? columns : coarse, paths[2 * b], paths[2 * b + 1]);
    }
    PagePaths(combined, coarse, paths[2 * bands.size()], paths[2 * bands.size() + 1]);
    return combined[combined.size() / 2];
}

bool Run()
{
    cPEQQmlBackEnd2 backEnd;
    Lay(backEnd, kPageWidth, kPageHeight);
    cHPFQmlBand2 hpf;
    hpf.setAddToCombined(false);
    std::vector<std::unique_ptr<cPEQQmlBand2>> peq;
    Append(backEnd, &hpf);
    hpf.SetType(nPEQ::HPF_BUTTERWORTH_24_DB);
    hpf.SetFrequency(FreqToUWORD(80.0));
    struct sSetting
    {
        UBYTE mType;
        SWORD mGain;
        UWORD mWidth;
        double mHz;
    } const settings[] = {{nPEQ::LFSHELF, 1536, 0, 120.0},      {nPEQ::BELL, -2304, 0x0800, 450.0},
                          {nPEQ::BELL, 2048, 0x0400, 2500.0},   {nPEQ::HFSHELF, -1024, 0, 8000.0},
                          {nPEQ::LPASS, 0, 0, 16000.0}};
    std::vector<sPlainPageBand> plain;
    const double w0HPF = cPEQQmlBandBase2::kTwoPi * UWORDToFreq(hpf.GetFrequency());
    plain.push_back({{{1, 0, 0, 1, w0HPF / 0.541196100146, w0HPF * w0HPF},
                      {1, 0, 0, 1, w0HPF / 1.306562964876, w0HPF * w0HPF}},
                     true,
                     false,
                     {}});
    for (const sSetting& setting : settings)
    {
        peq.push_back(std::make_unique<cPEQQmlBand2>());
        cPEQQmlBand2& band = *peq.back();
        Append(backEnd, &band);
        band.SetType(setting.mType);
        band.SetLPFType(nPEQ::LPF_BUTTERWORTH_24_DB);
        band.SetGain(UWORD(setting.mGain));
        band.SetWidth(setting.mWidth);
        band.SetFrequency(FreqToUWORD(setting.mHz));
        if (setting.mType == nPEQ::LPASS)
        {
            band.setAddToCombined(false);
        }
        sSPlaneSection sections[cPEQQmlBand2::kMaximumSections];
        const int count = cPEQQmlBand2::Sections(setting.mType, 0, nPEQ::LPF_BUTTERWORTH_24_DB, setting.mGain,
                                                 setting.mWidth,
                                                 UWORDToFreq(band.GetFrequency()) * cPEQQmlBandBase2::kTwoPi, sections);
        sPlainPageBand side{{}, false, setting.mType != nPEQ::LPASS, {}};
        for (int k = 0; k < count; ++k)
        {
            const sSPlaneSection& c = sections[k];
            side.mSections.push_back({c.mB2, c.mB1, c.mB0, c.mA2, c.mA1, c.mA0});
        }
        plain.push_back(side);
    }
    while (backEnd.IsUpdatePending())
    {
        QCoreApplication::processEvents();
    }
    std::vector<cPEQQmlBandBase2*> bands{&hpf};
    for (const std::unique_ptr<cPEQQmlBand2>& band : peq)
    {
        bands.push_back(band.get());
    }
    const std::vector<double>& omega = hpf.GetAngularFrequencies();
    std::vector<QPainterPath> paths(2 * plain.size() + 2);
    double checksum = 0.0;
    bool met = true;
    // Quiet, then busy (15 "yes" at nice 19); the goals count only if they hold in both.
    for (const char* pass : {"quiet", "busy"})
    {
        const bool busy = pass[0] == 'b';
        const std::vector<pid_t> load = busy ? nBusyLoad::Start() : std::vector<pid_t>();
        nBusyLoad::Uptime(busy ? "channel page, busy starting" : "channel page, quiet starting");
        std::vector<double> graph, plainTimes, drag;
        for (int repetition = 0; repetition < kRepetitions; ++repetition)
        {
            auto start = std::chrono::steady_clock::now();
            for (cPEQQmlBandBase2* band : bands)
            {
                band->UpdateSPlaneCalculation(false);
            }
            backEnd.UpdateCombinedCalculation(false);
            for (cPEQQmlBandBase2* band : bands)
            {
                band->UpdateSPlaneCalculation(true);
            }
            backEnd.UpdateCombinedCalculation(true);
            graph.push_back(Milliseconds(start));

            start = std::chrono::steady_clock::now();
            checksum += PlainPagePass(plain, omega, 10, paths);
            checksum += PlainPagePass(plain, omega, 1, paths);
            plainTimes.push_back(Milliseconds(start));
            checksum += backEnd.combinedPathLine()->painterPath().elementCount() + paths.back().elementCount();

            while (backEnd.IsUpdatePending())
            {
                QCoreApplication::processEvents();
            }
            // A drag step of the second bell: the drag, then every timer pass it causes.
            start = std::chrono::steady_clock::now();
            peq[2]->setDragPos(500 + (repetition % 2) * 40, 120 + (repetition % 3) * 10);
            while (backEnd.IsUpdatePending())
            {
                QCoreApplication::processEvents();
            }
            drag.push_back(Milliseconds(start));
            checksum += backEnd.combinedPath()->painterPath().elementCount();
        }
        nBusyLoad::Uptime(busy ? "channel page, busy done" : "channel page, quiet done");
        nBusyLoad::Stop(load);
        const double graphMs = nBusyLoad::Median(graph);
        const double plainMs = nBusyLoad::Median(plainTimes);
        const double dragMs = nBusyLoad::Median(drag);
        const double ratio = graphMs / plainMs;
        const bool passMet = ratio <= kPageRatioGoal && dragMs < kDragGoalMs;
        met = met && passMet;
        std::printf("channel page, %s: 6 bands at %d columns, coarse then full passes %.4f ms (plain std::complex "
                    "%.4f ms, ratio %.2f, goal %.1fx); drag step with combined curve and paths %.4f ms (goal %.1f "
                    "ms): %s\n",
                    pass, kPageWidth, graphMs, plainMs, ratio, kPageRatioGoal, dragMs, kDragGoalMs,
                    passMet ? "met" : "NOT met");
    }
    std::printf("(checksum %g)\n", checksum);
    return met;
}
} // namespace nChannelPage
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    cPEQQmlBackEnd2 backEnd;
    Lay(backEnd, kWidth, kHeight);
    std::vector<std::unique_ptr<cPEQQmlBand2>> bands;
    std::vector<sPlainBand> plain;
    for (const sBandSetting& setting : kBands)
    {
        bands.push_back(std::make_unique<cPEQQmlBand2>());
        cPEQQmlBand2& band = *bands.back();
        Append(backEnd, &band);
        band.SetType(setting.mType);
        band.SetHPFType(setting.mHPFType);
        band.SetLPFType(setting.mLPFType);
        band.SetGain(UWORD(setting.mGain));
        band.SetWidth(setting.mWidth);
        band.SetFrequency(setting.mFrequency);
        sPlainBand side{};
        const bool contour = setting.mType == nPEQ::LOW_CONTOUR || setting.mType == nPEQ::HIGH_CONTOUR;
        side.mCount = cPEQQmlBand2::Sections(setting.mType, setting.mHPFType, setting.mLPFType,
                                             contour ? cPEQQmlBand2::kContourGain : setting.mGain, setting.mWidth,
                                             UWORDToFreq(setting.mFrequency) * cPEQQmlBandBase2::kTwoPi,
                                             side.mSections);
        plain.push_back(side);
    }

    nBusyLoad::Uptime("before");
    const sFigures quiet = Measure(backEnd, bands, plain);
    const std::vector<pid_t> load = nBusyLoad::Start();
    nBusyLoad::Uptime("quiet done, busy starting");
    const sFigures busy = Measure(backEnd, bands, plain);
    nBusyLoad::Uptime("busy done");
    nBusyLoad::Stop(load);
    const bool quietMet = Report("quiet", quiet);
    const bool busyMet = Report("busy", busy);
    const bool pageMet = nChannelPage::Run();
    return quietMet && busyMet && pageMet ? 0 : 1;
}
