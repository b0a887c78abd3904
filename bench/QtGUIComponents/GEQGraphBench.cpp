// The graphic-EQ graph: the 28 band biquads over 800 columns through the back end, beside a plain
// loop that evaluates the same biquads on the same column points with std::complex and sums their
// dB; and a full refresh as the engine sends it (28 band messages and a redraw through the
// registry to the driver's net object, the graph's reload, its timer pass and the path), timed to
// the rebuilt path. The sides alternate 201 times; the medians give the ratio and the refresh's
// time. The goals: within 1.5x of the plain loop, a full refresh under 1 ms, quiet and busy (15
// "yes" at nice 19) in one run; a goal counts only if it holds in both. The load average (uptime)
// is printed around each pass. Run it as QtGUIComponentsGEQGraphBench (Release).
#include "QtGUIComponents/qml/GEQDriver.h"
#include "QtGUIComponents/qml/GEQGraphBackend.h"
#include "QtGUIComponents/qml/GEQNetObject.h"
#include "QtGUIComponents/qml/QPainterPathWrapperBase.h"
#include "bench/Support/BusyLoad.h"
#include "tests/QtGUIComponents/qml/GEQTestSupport.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <chrono>
#include <cmath>
#include <complex>
#include <cstdio>
#include <vector>

namespace
{
constexpr int kRepetitions = 201;
constexpr int kWidth = 800;
constexpr double kRatioGoal = 1.5;
constexpr double kRefreshGoalMs = 1.0;

double Milliseconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The same column points the graph makes.
std::vector<std::complex<double>> ColumnPoints(double low, double high)
{
    std::vector<std::complex<double>> points;
    const double step = std::log10(high / low) / (kWidth - 1.0);
    for (int i = 0; i < kWidth; ++i)
    {
        const double omega = low * std::pow(10.0, i * step) * cGEQGraphBackend::kTwoPi / cGEQGraphBackend::kSampleRate;
        points.push_back(std::polar(1.0, -omega));
    }
    return points;
}

// The yardstick: each biquad at each column, its dB summed into the total.
double PlainPass(const std::vector<sGEQBandCoefficients>& bands, const std::vector<std::complex<double>>& points,
                 std::vector<double>& total)
{
    total.assign(points.size(), 0.0);
    for (const sGEQBandCoefficients& r : bands)
    {
        const double s = cGEQGraphBackend::kCoefficientScale;
        for (size_t j = 0; j < points.size(); ++j)
        {
            const std::complex<double> z = points[j];
            const std::complex<double> h =
                (r.mA0 * s + r.mA1 * s * z + r.mA2 * s * z * z) / (1.0 - r.mB1 * s * z - r.mB2 * s * z * z);
            const double magnitude = std::abs(h);
            total[j] += magnitude != 0.0 ? 20.0 * std::log10(magnitude) : -80.0;
        }
    }
    return total[points.size() / 2];
}

void Deliver(cGEQDriver& driver, UWORD method, const std::vector<UBYTE>& data)
{
    cJVNetMessage message;
    message.mConnectionId = kLocalConnection;
    message.mDestination = driver.GetNetObject()->GetHandle();
    message.mSource = 77;
    message.mMethod = method;
    message.AppendDataBufferUBYTES(data.data(), UWORD(data.size()));
    SyscallSendMessage(message);
}
struct sFigures
{
    double mCalculateMs = 0.0;
    double mPlainMs = 0.0;
    double mRefreshMs = 0.0;
};

// One pass of kRepetitions, the sides alternating.
sFigures Measure(cGEQGraphBackend& graph, cGEQDriver& driver, const std::vector<sGEQBandCoefficients> (&sets)[2],
                 const std::vector<std::complex<double>>& points, double& checksum)
{
    std::vector<double> calculate, plain, refresh, total;
    for (int repetition = 0; repetition < kRepetitions; ++repetition)
    {
        const std::vector<sGEQBandCoefficients>& bands = sets[repetition % 2];
        auto start = std::chrono::steady_clock::now();
        for (int band = 0; band < 28; ++band)
        {
            const sGEQBandCoefficients& r = bands[size_t(band)];
            graph.CalculateBiQuad(band, r.mA0, r.mA1, r.mA2, r.mB1, r.mB2, false);
        }
        calculate.push_back(Milliseconds(start));
        checksum += graph.GetTotalResponse()[kWidth / 2];

        start = std::chrono::steady_clock::now();
        checksum += PlainPass(bands, points, total);
        plain.push_back(Milliseconds(start));

        // The other set as a refresh, timed to the rebuilt path.
        const std::vector<sGEQBandCoefficients>& next = sets[(repetition + 1) % 2];
        start = std::chrono::steady_clock::now();
        for (int band = 0; band < 28; ++band)
        {
            Deliver(driver, cGEQNetObject::kBandDataParameter, nGEQTest::BandMessage(UBYTE(band), next[size_t(band)]));
        }
        Deliver(driver, cGEQNetObject::kRedrawParameter, {0});
        gRegistryRouter->SyscallPoll();
        while (graph.IsTimerPending())
        {
            QCoreApplication::processEvents();
        }
        refresh.push_back(Milliseconds(start));
        checksum += graph.path()->painterPath().elementCount();
    }
    sFigures figures;
    figures.mCalculateMs = nBusyLoad::Median(calculate);
    figures.mPlainMs = nBusyLoad::Median(plain);
    figures.mRefreshMs = nBusyLoad::Median(refresh);
    return figures;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    InitialiseSyscall();
    gRegistryRouter->SetSyscallPollCanRun(true);
    const double low = 22.9;
    const double high = 28000.0;
    {
        cGEQDriver driver("GEQ Bench Driver", 28, nullptr);
        cGEQGraphBackend graph;
        graph.setGraphMinFreq(low);
        graph.setGraphMaxFreq(high);
        graph.setWidth(kWidth);
        graph.setHeight(150);
        graph.setDriver(&driver);
        QCoreApplication::processEvents();
        const std::vector<std::complex<double>> points = ColumnPoints(low, high);
        // Two sets, so that every refresh changes every band.
        std::vector<sGEQBandCoefficients> sets[2];
        for (int band = 0; band < 28; ++band)
        {
            sets[0].push_back(nGEQTest::Bell(band, (band % 5) * 3.0 - 6.0));
            sets[1].push_back(nGEQTest::Bell(band, 6.0 - (band % 7) * 2.0));
        }
        bool met = true;
        double checksum = 0.0;
        for (const char* pass : {"quiet", "busy"})
        {
            const bool busy = pass[0] == 'b';
            const std::vector<pid_t> load = busy ? nBusyLoad::Start() : std::vector<pid_t>();
            nBusyLoad::Uptime(busy ? "busy starting" : "quiet starting");
            const sFigures figures = Measure(graph, driver, sets, points, checksum);
            nBusyLoad::Uptime(busy ? "busy done" : "quiet done");
            nBusyLoad::Stop(load);
            const double ratio = figures.mCalculateMs / figures.mPlainMs;
            const bool passMet = ratio <= kRatioGoal && figures.mRefreshMs < kRefreshGoalMs;
            met = met && passMet;
            std::printf("%s: 28 bands at %d columns: graph %.4f ms, plain std::complex loop %.4f ms, ratio %.2f "
                        "(goal %.1fx); full refresh (28 band messages, redraw, path) %.4f ms (goal %.1f ms): %s\n",
                        pass, kWidth, figures.mCalculateMs, figures.mPlainMs, ratio, kRatioGoal, figures.mRefreshMs,
                        kRefreshGoalMs, passMet ? "met" : "NOT met");
        }
        std::printf("(checksum %g)\n%s\n", checksum, met ? "goals met quiet and busy" : "goals NOT met");
        graph.setDriver(nullptr);
        driver.DestroyDriver();
        UninitialiseSyscall();
        return met ? 0 : 1;
    }
}
