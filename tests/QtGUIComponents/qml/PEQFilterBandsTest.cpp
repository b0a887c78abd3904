// The QML EQ graph's high-pass and band-pass bands: every HPF type and the band pass at every pixel
// column against scipy's own designs (Debian's python3, a script of this test's own), the figures
// an engineer reads off the graph at and around the cutoff, the HPF's type change drawn on the
// timer, drags and their limits, what the bands ignore, and the combined curve's coarse pass
// reading these bands at their own columns.
#include "QtGUIComponents/qml/BandPassQmlBand.h"
#include "QtGUIComponents/qml/HPFQmlBand2.h"
#include "QtGUIComponents/qml/PEQQmlBackEnd2.h"
#include "QtGUIComponents/qml/PEQQmlBand2.h"
#include "QtGUIComponents/qml/QPainterPathWrapperBase.h"
#include "tests/QtGUIComponents/qml/PEQGraphTestSupport.h"
#include "tests/Support/RecordingEventLogger.h"

#include "AES-Standards/GainConvert.h"

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using nPEQGraphTest::Append;
using nPEQGraphTest::Elements;
using nPEQGraphTest::k20Hz;
using nPEQGraphTest::k20kHz;
using nPEQGraphTest::Lay;
using nPEQGraphTest::Settle;

constexpr double kScipyToleranceDB = 1e-6;
constexpr double kFloorDB = -80.0;
constexpr double kTwoPi = 6.283185308;

cRecordingEventLogger& Traces()
{
    static cRecordingEventLogger traces;
    return traces;
}

class PEQFilterBandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Traces().Clear();
        Lay(mBackEnd, 1300, 310, -25, 6);
    }
    void TearDown() override { Settle(mBackEnd); }

    cPEQQmlBackEnd2 mBackEnd;
};

struct sFilterCase
{
    const char* mKind;
    UBYTE mType;
    UWORD mFrequency;
};

// Each HPF type (and two beyond the four, drawn as the 12 dB one) and the band pass, at the ends
// of their ranges and between, at all 1301 columns of a 1300-pixel graph: within 1e-6 dB of scipy
// wherever scipy's value is above the -80 dB floor, and below the floor where scipy's is.
TEST_F(PEQFilterBandsTest, ResponsesMatchScipyAtEveryColumn)
{
    cHPFQmlBand2 hpf;
    cBandPassQmlBand bandPass;
    ASSERT_TRUE(Append(mBackEnd, &hpf));
    ASSERT_TRUE(Append(mBackEnd, &bandPass));
    std::vector<sFilterCase> cases;
    for (UWORD frequency : {k20Hz, UWORD(FreqToUWORD(80.0)), UWORD(FreqToUWORD(400.0)), UWORD(FreqToUWORD(2000.0))})
    {
        for (UBYTE type : {0, 1, 2, 3, 4, 200})
        {
            cases.push_back({"hpf", type, frequency});
        }
    }
    for (UWORD frequency : {UWORD(FreqToUWORD(50.0)), UWORD(26007), UWORD(FreqToUWORD(1500.0)),
                            UWORD(FreqToUWORD(12000.0))})
    {
        cases.push_back({"bp", 0, frequency});
    }
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString parameters = folder.filePath(QStringLiteral("filters.txt"));
    const QString expected = folder.filePath(QStringLiteral("expected.txt"));
    std::vector<std::vector<double>> got;
    {
        QFile file(parameters);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
        QTextStream out(&file);
        out << mBackEnd.GetPixelWidth() << ' ' << k20Hz << ' ' << k20kHz << '\n';
        for (const sFilterCase& c : cases)
        {
            if (std::string(c.mKind) == "hpf")
            {
                hpf.SetType(c.mType);
                hpf.SetFrequency(c.mFrequency);
                hpf.UpdateSPlaneCalculation(true);
                got.push_back(hpf.GetResponse());
            }
            else
            {
                bandPass.SetBandPassFreq(c.mFrequency);
                bandPass.UpdateSPlaneCalculation(true);
                got.push_back(bandPass.GetResponse());
            }
            out << c.mKind << ' ' << int(c.mType) << ' ' << c.mFrequency << '\n';
        }
    }
    QProcess python;
    python.start(QStringLiteral(OSTRAND_TEST_PYTHON3),
                 {QStringLiteral(OSTRAND_TEST_SOURCE_DIR "/peq_filter_band_responses.py"), parameters, expected});
    ASSERT_TRUE(python.waitForFinished(120000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardOutput().toStdString()
                                    << python.readAllStandardError().toStdString();
    QFile file(expected);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    for (size_t c = 0; c < cases.size(); ++c)
    {
        const QStringList values = QString::fromLatin1(file.readLine()).split(' ', Qt::SkipEmptyParts);
        ASSERT_EQ(values.size(), 1301) << "case " << c;
        ASSERT_EQ(got[c].size(), 1301u) << "case " << c;
        int compared = 0;
        for (int column = 0; column <= 1300; ++column)
        {
            const double scipy = values[column].toDouble();
            const double drawn = got[c][size_t(column)];
            if (scipy > kFloorDB)
            {
                ++compared;
                ASSERT_NEAR(drawn, scipy, kScipyToleranceDB)
                    << cases[c].mKind << " type " << int(cases[c].mType) << " code " << cases[c].mFrequency
                    << " at column " << column;
            }
            else
            {
                ASSERT_LT(drawn, kFloorDB + kScipyToleranceDB) << cases[c].mKind << " at column " << column;
            }
        }
        EXPECT_GT(compared, 100) << "case " << c;
    }
    EXPECT_EQ(Traces().ErrorCount(), 0u);
}

// What the graph shows around the cutoff, read at omega0 times a ratio.
TEST_F(PEQFilterBandsTest, CutoffAndOctaveFiguresAreTheEngineersOnes)
{
    const double w0 = kTwoPi * 1000.0;
    struct sCase
    {
        UBYTE mType;
        double mRatio;
        double mDB;
    } const cases[] = {
        {0, 1.0, -3.01},   {1, 1.0, -3.01},   {2, 1.0, -3.01},   {3, 1.0, -3.01},   {4, 1.0, -3.01},
        {0, 0.5, -12.30},  {1, 0.5, -18.13},  {2, 0.5, -24.10},  {3, 0.5, -12.00},
        {0, 0.25, -24.10}, {1, 0.25, -36.12}, {2, 0.25, -48.16}, {3, 0.25, -27.85},
        {0, 2.0, -0.26},   {1, 2.0, -0.07},   {2, 2.0, -0.02},   {3, 2.0, -0.69},
        {4, 0.5, -12.30},  {255, 0.25, -24.10},
    };
    for (const sCase& c : cases)
    {
        const double w = w0 * c.mRatio;
        EXPECT_NEAR(20.0 * std::log10(cHPFQmlBand2::Magnitude(c.mType, w0, w, w * w)), c.mDB, 0.005)
            << "type " << int(c.mType) << " at " << c.mRatio;
    }
    struct sBandPassCase
    {
        double mRatio;
        double mDB;
    } const bandPass[] = {{1.0, 0.0}, {2.0, -25.99}, {0.5, -25.99}, {std::sqrt(2.0), -14.33}, {std::sqrt(0.5), -14.33}};
    for (const sBandPassCase& c : bandPass)
    {
        const double w = w0 * c.mRatio;
        EXPECT_NEAR(40.0 * std::log10(cBandPassQmlBand::SectionMagnitude(w0, w, w * w)), c.mDB, 0.005) << c.mRatio;
    }
}

// A type from the engine is stored and drawn on the back end's next passes, coarse then full,
// never at once.
TEST_F(PEQFilterBandsTest, TheHighPassTypeIsDrawnOnTheTimer)
{
    cHPFQmlBand2 band;
    ASSERT_TRUE(Append(mBackEnd, &band));
    band.SetFrequency(FreqToUWORD(200.0));
    ASSERT_TRUE(Settle(mBackEnd));
    const std::vector<double> twelve = band.GetResponse();
    std::vector<bool> polishAtAnnouncement;
    QObject::connect(&band, &cPEQQmlBandBase2::graphDragPointChanged,
                     [&] { polishAtAnnouncement.push_back(band.NeedsPolish()); });
    mBackEnd.SetBandType(0, nPEQ::HPF_BUTTERWORTH_24_DB);
    EXPECT_EQ(band.GetResponse(), twelve);
    EXPECT_TRUE(band.IsDirty());
    EXPECT_EQ(band.GetType(), nPEQ::HPF_BUTTERWORTH_24_DB);
    EXPECT_EQ(band.GetHPFType(), nPEQ::HPF_BUTTERWORTH_24_DB);
    ASSERT_TRUE(Settle(mBackEnd));
    EXPECT_EQ(polishAtAnnouncement, (std::vector<bool>{true, false}));
    EXPECT_FALSE(band.IsDirty());
    ASSERT_EQ(band.GetResponse().size(), 1301u);
    const double w0 = kTwoPi * UWORDToFreq(band.GetFrequency());
    const double w = band.GetAngularFrequencies()[400];
    EXPECT_DOUBLE_EQ(band.GetResponse()[400],
                     20.0 * std::log10(cHPFQmlBand2::Magnitude(nPEQ::HPF_BUTTERWORTH_24_DB, w0, w, w * w)));
    // The first band takes the shared HPF type; a band pass and the low-pass type leave it alone.
    mBackEnd.SetHPFType(nPEQ::HPF_BESSEL_18_DB);
    EXPECT_EQ(mBackEnd.GetHPFType(), nPEQ::HPF_BESSEL_18_DB);
    mBackEnd.SetLPFType(2);
    EXPECT_EQ(band.GetLPFType(), 0);
    EXPECT_EQ(mBackEnd.GetLPFType(), 0);
}

// The HPF's handle moves its cutoff on the 0 dB line, held in its range (20 Hz to 2 kHz on the
// filters page); a pinch or a gain does nothing to it.
TEST_F(PEQFilterBandsTest, TheHighPassHandleMovesTheCutoffOnly)
{
    cHPFQmlBand2 band;
    band.setFrequencyRangeMax(2000.0);
    ASSERT_TRUE(Append(mBackEnd, &band));
    struct sCase
    {
        const char* mName;
        int mX;
        int mY;
        UWORD mFrequency;
    } const cases[] = {
        {"at column 300", 300, 20, UWORD(k20Hz + (k20kHz - k20Hz) * 300 / 1300.0)},
        {"beyond the range", 1200, 300, FreqToUWORD(2000.0)},
        {"left of the graph", -50, -50, k20Hz},
    };
    for (const sCase& c : cases)
    {
        band.setDragPos(c.mX, c.mY);
        EXPECT_EQ(band.GetFrequency(), c.mFrequency) << c.mName;
        EXPECT_EQ(band.GetGain(), 0) << c.mName;
        EXPECT_DOUBLE_EQ(band.graphDragPoint().y(), 6.0 / 31.0) << c.mName;
        EXPECT_DOUBLE_EQ(band.graphDragPoint().x(), mBackEnd.GetNormalisedGraphPosFromFreq(c.mFrequency)) << c.mName;
        EXPECT_EQ(band.GetResponse().size(), 1301u) << c.mName;
        ASSERT_TRUE(Settle(mBackEnd));
    }
    const UWORD width = band.GetWidth();
    mBackEnd.setPinchDelta(0, 4.0);
    EXPECT_EQ(band.GetWidth(), width);
}

// The band pass's handle moves the band-pass frequency, held in the band's range (50 Hz to 12 kHz
// on the side-chain panel); y never changes its gain; each drag announces frequency, gain and
// band-pass frequency once and marks the band for the timer.
TEST_F(PEQFilterBandsTest, TheBandPassHandleMovesTheBandPassFrequencyWithinItsRange)
{
    cBandPassQmlBand band;
    band.setFrequencyRangeMin(50.0);
    band.setFrequencyRangeMax(12000.0);
    ASSERT_TRUE(Append(mBackEnd, &band));
    ASSERT_TRUE(Settle(mBackEnd));
    struct sCase
    {
        const char* mName;
        int mX;
        int mY;
        UWORD mBandPassFreq;
    } const cases[] = {
        {"mid graph", 650, 0, UWORD(k20Hz + (k20kHz - k20Hz) * 650 / 1300.0)},
        {"beyond the right edge", 5000, 100, FreqToUWORD(12000.0)},
        {"past the 16-bit columns", 90000, 100, FreqToUWORD(12000.0)},
        {"left of the range", 10, 300, FreqToUWORD(50.0)},
        {"left of the graph", -10, -10, FreqToUWORD(50.0)},
    };
    for (const sCase& c : cases)
    {
        int frequency = 0;
        int gain = 0;
        int bandPassFrequency = 0;
        const auto f = QObject::connect(&band, &cPEQQmlBandBase2::FreqChanged, [&] { ++frequency; });
        const auto g = QObject::connect(&band, &cPEQQmlBandBase2::GainChanged, [&] { ++gain; });
        const auto b = QObject::connect(&band, &cPEQQmlBandBase2::BandPassFreqChanged, [&] { ++bandPassFrequency; });
        band.setDragPos(c.mX, c.mY);
        QObject::disconnect(f);
        QObject::disconnect(g);
        QObject::disconnect(b);
        EXPECT_EQ(band.GetBandPassFreq(), c.mBandPassFreq) << c.mName;
        EXPECT_EQ(band.GetFrequency(), k20Hz) << c.mName;
        EXPECT_EQ(band.GetGain(), 0) << c.mName;
        EXPECT_EQ(frequency, 1) << c.mName;
        EXPECT_EQ(gain, 1) << c.mName;
        EXPECT_EQ(bandPassFrequency, 1) << c.mName;
        EXPECT_TRUE(band.IsDirty()) << c.mName;
        EXPECT_DOUBLE_EQ(band.graphDragPoint().x(), mBackEnd.GetNormalisedGraphPosFromFreq(c.mBandPassFreq))
            << c.mName;
        EXPECT_DOUBLE_EQ(band.graphDragPoint().y(), 6.0 / 31.0) << c.mName;
        ASSERT_TRUE(Settle(mBackEnd));
        // Its peak sits at the column of its frequency.
        const std::vector<double>& response = band.GetResponse();
        const size_t peak = size_t(std::max_element(response.begin(), response.end()) - response.begin());
        EXPECT_NEAR(double(peak), mBackEnd.GetGraphPosFromFreq(c.mBandPassFreq), 1.0) << c.mName;
    }
}

// Width, gain, type and the engine's range leave the band pass as it is; a width code beyond the
// table is traced on each computation, as the engine's graphs trace it.
TEST_F(PEQFilterBandsTest, TheBandPassIgnoresWidthGainTypeAndTheEnginesRange)
{
    cBandPassQmlBand band;
    band.setFrequencyRangeMin(50.0);
    ASSERT_TRUE(Append(mBackEnd, &band));
    band.SetBandPassFreq(FreqToUWORD(1000.0));
    const std::vector<double> curve = band.GetResponse();
    struct sCase
    {
        const char* mName;
        std::function<void()> mChange;
        int mTraces;
    } const cases[] = {
        {"a gain", [&] { mBackEnd.SetBandGain(0, 2560); }, 0},
        {"a type", [&] { mBackEnd.SetBandType(0, nPEQ::HFSHELF); }, 0},
        {"a width in the table", [&] { mBackEnd.SetBandWidth(0, 0x1000); }, 0},
        // Traced by the change's own computation and by the test's.
        {"a width beyond it", [&] { mBackEnd.SetBandWidth(0, 6400); }, 2},
        {"the engine's range", [&] { mBackEnd.SetBandFreqRange(0, 20000, 30000); }, 1},
        {"a pinch", [&] { mBackEnd.setPinchDelta(0, 3.0); }, 1},
    };
    for (const sCase& c : cases)
    {
        Traces().Clear();
        c.mChange();
        band.UpdateSPlaneCalculation(true);
        EXPECT_EQ(band.GetResponse(), curve) << c.mName;
        EXPECT_EQ(Traces().CountErrors("Width index out of range 25"), c.mTraces) << c.mName;
        EXPECT_EQ(Traces().ErrorCount(), size_t(c.mTraces)) << c.mName;
    }
    EXPECT_EQ(band.GetFrequencyRangeMinCode(), FreqToUWORD(50.0));
    EXPECT_EQ(band.GetFrequencyRangeMaxCode(), 56622);
    EXPECT_EQ(band.GetType(), 0);
    EXPECT_FALSE(band.TypeHasGainControl());
}

// Both bands' paths: the line through the simplified points, the fill from the 0 dB line at x 0
// through them to (Wd + 1, Gt x P).
TEST_F(PEQFilterBandsTest, TheFilterBandsPathsCloseAtTheRightEdge)
{
    cHPFQmlBand2 hpf;
    cBandPassQmlBand bandPass;
    ASSERT_TRUE(Append(mBackEnd, &hpf));
    ASSERT_TRUE(Append(mBackEnd, &bandPass));
    hpf.SetFrequency(FreqToUWORD(300.0));
    bandPass.SetBandPassFreq(FreqToUWORD(3000.0));
    const double p = mBackEnd.GetPixelsPerDB();
    EXPECT_DOUBLE_EQ(p, 10.0);
    for (cPEQQmlBandBase2* band : {static_cast<cPEQQmlBandBase2*>(&hpf), static_cast<cPEQQmlBandBase2*>(&bandPass)})
    {
        const std::vector<QPointF> line = Elements(band->linePath()->painterPath());
        ASSERT_GT(line.size(), 10u);
        EXPECT_LT(line.size(), 1301u);
        for (const QPointF& point : line)
        {
            EXPECT_NEAR(point.y(), mBackEnd.GetGraphPosFromGain(band->GetResponse()[size_t(point.x())]), 1e-9);
        }
        const std::vector<QPointF> fill = Elements(band->path()->painterPath());
        EXPECT_EQ(fill.front(), QPointF(0.0, 6.0 * p + 0.5));
        EXPECT_EQ(fill[fill.size() - 2], QPointF(1301.0, 6.0 * p));
    }
}

// In a coarse pass the combined curve takes a parametric band's coarse values and an HPF's or a
// band pass's own column, not its k-th value; a bypassed or left-out filter adds nothing.
TEST_F(PEQFilterBandsTest, ACoarseCombinedPassReadsFilterBandsAtTheirOwnColumns)
{
    cHPFQmlBand2 hpf;
    cPEQQmlBand2 bell;
    cBandPassQmlBand bandPass;
    ASSERT_TRUE(Append(mBackEnd, &hpf));
    ASSERT_TRUE(Append(mBackEnd, &bell));
    ASSERT_TRUE(Append(mBackEnd, &bandPass));
    hpf.SetFrequency(FreqToUWORD(500.0));
    bandPass.SetBandPassFreq(FreqToUWORD(5000.0));
    bell.SetGain(UWORD(SWORD(1536)));
    bell.SetFrequency(FreqToUWORD(1000.0));
    ASSERT_TRUE(Settle(mBackEnd));
    struct sCase
    {
        const char* mName;
        std::function<void()> mChange;
        bool mHPFAdds;
        bool mBandPassAdds;
    } const cases[] = {
        {"all three", [] {}, true, true},
        {"the HPF bypassed", [&] { hpf.SetBypassed(true); }, false, true},
        {"the band pass left out", [&] { bandPass.setAddToCombined(false); }, false, false},
    };
    int column = 700;
    for (const sCase& c : cases)
    {
        c.mChange();
        column += 10;
        bell.setDragPos(column, 80);
        ASSERT_EQ(bell.GetResponse().size(), 131u) << c.mName;
        mBackEnd.UpdateCombinedCalculation(false);
        const std::vector<QPointF> line = Elements(mBackEnd.combinedPathLine()->painterPath());
        ASSERT_GE(line.size(), 2u);
        for (const QPointF& point : line)
        {
            const size_t x = size_t(point.x());
            ASSERT_EQ(x % 10, 0u);
            const double sum = bell.GetResponse()[x / 10] + (c.mHPFAdds ? hpf.GetResponse()[x] : 0.0) +
                               (c.mBandPassAdds ? bandPass.GetResponse()[x] : 0.0);
            EXPECT_NEAR(point.y(), mBackEnd.GetGraphPosFromGain(sum), 1e-9) << c.mName << " at " << x;
        }
        ASSERT_TRUE(Settle(mBackEnd));
    }
}

// A band appended computes at once with the graph's current width, every column for these two.
TEST_F(PEQFilterBandsTest, AnAppendedFilterBandComputesAtOnceAtTheCurrentWidth)
{
    Lay(mBackEnd, 720, 310, -25, 6);
    cHPFQmlBand2 hpf;
    cBandPassQmlBand bandPass;
    ASSERT_TRUE(Append(mBackEnd, &hpf));
    ASSERT_TRUE(Append(mBackEnd, &bandPass));
    EXPECT_EQ(hpf.GetResponse().size(), 721u);
    EXPECT_TRUE(hpf.NeedsPolish());
    EXPECT_EQ(bandPass.GetResponse().size(), 721u);
    EXPECT_FALSE(bandPass.NeedsPolish());
    EXPECT_TRUE(mBackEnd.IsUpdatePending());
}
} // namespace

// The offscreen platform keeps its screen for the process's life.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libqoffscreen.so\n";
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    cEventLoggerInterface::SetInstance(&Traces());
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    cEventLoggerInterface::SetInstance(nullptr);
    return result;
}
