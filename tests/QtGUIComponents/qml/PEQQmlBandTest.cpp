// The QML EQ graph's parametric band and its back end: every type and filter variant at every
// pixel column against scipy (Debian's python3, a script of this test's own), the defaults, the
// simplification, drags and pinches, the coarse and full passes of the back end's timer, the
// combined curve, height changes and refused input, each with the trace it gives.
#include "QtGUIComponents/qml/PEQQmlBackEnd2.h"
#include "QtGUIComponents/qml/PEQQmlBand2.h"
#include "QtGUIComponents/qml/QPainterPathWrapperBase.h"
#include "tests/QtGUIComponents/qml/PEQGraphTestSupport.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/RecordingEventLogger.h"

#include "AES-Standards/GainConvert.h"

#include <QGuiApplication>
#include <QFile>
#include <QPainterPath>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <algorithm>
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
// The band and scipy evaluate the same prototypes in a different order; this is far below a pixel.
constexpr double kScipyToleranceDB = 1e-6;

// One recorder serves the whole process. main installs it as the event logger, and the fixture
// empties it before each test so that counts start from zero. As a function-local static it is
// built on first use and outlives main's body.
cRecordingEventLogger& Traces()
{
    static cRecordingEventLogger traces;
    return traces;
}

// One parametric case as the setters take it. The gain is signed and in 1/256 dB, so -3840 is -15
// dB. The width's high byte is the index into the width table, and the frequency is a word on the
// graph's 10699 to 56621 axis.
struct sBandValues
{
    UBYTE mType;
    UBYTE mHPFType;
    UBYTE mLPFType;
    SWORD mGain;
    UWORD mWidth;
    UWORD mFrequency;
};

// Puts a whole case into the band. Changing the type computes just every tenth column at first, so
// the closing call asks for the full calculation and GetResponse then holds one value per column,
// whichever setter ran last.
void Apply(cPEQQmlBand2& band, const sBandValues& values)
{
    band.SetType(values.mType);
    band.SetHPFType(values.mHPFType);
    band.SetLPFType(values.mLPFType);
    // SetGain takes an unsigned word, so a negative gain travels as its two's complement bits:
    // -256, which is -1 dB, goes in as 0xFF00.
    band.SetGain(UWORD(values.mGain));
    band.SetWidth(values.mWidth);
    band.SetFrequency(values.mFrequency);
    band.UpdateSPlaneCalculation(true);
}

// Shared ground for the tests: one back end and the bands listed in it. A test may also make its
// own local back end when it needs a fresh one per case.
class PEQQmlBandTest : public ::testing::Test
{
protected:
    void SetUp() override { Traces().Clear(); }
    // Runs the passes still pending while the back end and its bands both exist, so that no test
    // leaves timer work behind for its own teardown.
    void TearDown() override { Settle(mBackEnd); }

    // Lays out the shared back end, lists a new band in it and returns that band with its first
    // passes done. The fixture keeps ownership, so the pointer holds until the band is erased from
    // mBands. Calling it again adds another band to the same back end and lays the graph out anew,
    // so later calls should pass the same size.
    cPEQQmlBand2* Adopted(int width = 1200, int height = 320)
    {
        Lay(mBackEnd, width, height);
        mBands.push_back(std::make_unique<cPEQQmlBand2>());
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot
        // stand in a function that returns a pointer.
        EXPECT_TRUE(Append(mBackEnd, mBands.back().get()));
        EXPECT_TRUE(Settle(mBackEnd));
        return mBands.back().get();
    }

    // Members go in reverse order of declaration, so the bands are destroyed before the back end
    // that lists them.
    cPEQQmlBackEnd2 mBackEnd;
    std::vector<std::unique_ptr<cPEQQmlBand2>> mBands;
};

// Every type (and one beyond the table), every high- and low-pass variant, gains and widths
// (one beyond the table) at three frequencies: the band's response at each of the 1201 columns
// against scipy's.
TEST_F(PEQQmlBandTest, ResponsesMatchScipyAtEveryColumnForEveryTypeAndVariant)
{
    // A graph of 1200 pixels has 1201 columns, 0 to 1200, since both edges are computed. The size
    // checks below rest on that one extra column.
    constexpr int kWidth = 1200;
    cPEQQmlBand2* const band = Adopted(kWidth);
    std::vector<sBandValues> cases;
    // In dB these are -15, -1, 0 and +12: the lower end of the default gain range, a slight cut,
    // flat and a strong boost.
    const SWORD gains[] = {-3840, -256, 0, 3072};
    // The high byte is the table index: 0x0C40 gives 12, 6272 (0x1880) gives 24, the last entry,
    // and 6400 (0x1900) gives 25, one past the end. The last one must be traced and still give a
    // usable curve.
    const UWORD widths[] = {0, 0x0C40, 6272, 6400};
    const UWORD frequencies[] = {15000, 31000, 52000};
    for (UWORD frequency : frequencies)
    {
        // High and low pass are left to the two loops below, which go through their variants
        // instead of gains and widths. Each frequency gives 7 x 4 x 4 = 112 cases here and 5 + 3
        // there, so three frequencies make 360.
        for (int type : {0, 1, 2, 5, 6, 7, 8})
        {
            for (SWORD gain : gains)
            {
                for (UWORD width : widths)
                {
                    cases.push_back({UBYTE(type), 0, 0, gain, width, frequency});
                }
            }
        }
        for (UBYTE hpf = 0; hpf <= 4; ++hpf)
        {
            // The gain of 1024 (4 dB) is not zero, so a pass filter that let its gain into the
            // curve would differ from the reference.
            cases.push_back({nPEQ::HPASS, hpf, 0, 1024, 0, frequency});
        }
        for (UBYTE lpf = 0; lpf <= 2; ++lpf)
        {
            cases.push_back({nPEQ::LPASS, 0, lpf, 1024, 0, frequency});
        }
    }

    // The folder and the files in it are removed when this object goes, also when an ASSERT leaves
    // the test early.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString parameters = folder.filePath(QStringLiteral("bands.txt"));
    const QString expected = folder.filePath(QStringLiteral("expected.txt"));
    std::vector<std::vector<double>> got;
    {
        // The inner block matters: at its end the stream flushes and the file closes, so the
        // parameters are complete on disk before the script starts to read them.
        QFile file(parameters);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
        QTextStream out(&file);
        // The header gives the script the same axis as the band: the pixel width and the words at
        // both ends. One line per case follows, and the answers are matched to the cases by line
        // order alone.
        out << kWidth << ' ' << k20Hz << ' ' << k20kHz << '\n';
        for (const sBandValues& values : cases)
        {
            Apply(*band, values);
            // A copy is kept, since the same band is reused and the next case overwrites its
            // response.
            got.push_back(band->GetResponse());
            out << int(values.mType) << ' ' << int(values.mHPFType) << ' ' << int(values.mLPFType) << ' '
                << values.mGain << ' ' << values.mWidth << ' ' << values.mFrequency << '\n';
        }
    }
    // A single process computes the whole list, which saves starting Python and loading scipy 360
    // times.
    QProcess python;
    python.start(QStringLiteral(OSTRAND_TEST_PYTHON3),
                 {QStringLiteral(OSTRAND_TEST_SOURCE_DIR "/peq_qml_band_responses.py"), parameters, expected});
    // Allows two minutes. The result is false when the process could not be started or is still
    // running then, and the exit code below means something only once it has ended.
    ASSERT_TRUE(python.waitForFinished(120000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardOutput().toStdString()
                                    << python.readAllStandardError().toStdString();
    QFile file(expected);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    for (size_t c = 0; c < cases.size(); ++c)
    {
        const QStringList values = QString::fromLatin1(file.readLine()).split(' ', Qt::SkipEmptyParts);
        // Both lengths are checked before any column is indexed, so a short line from the script
        // stops the test with its case number instead of reading past the end.
        ASSERT_EQ(size_t(values.size()), size_t(kWidth) + 1) << "case " << c;
        ASSERT_EQ(got[c].size(), size_t(kWidth) + 1) << "case " << c;
        double worst = 0.0;
        int where = 0;
        for (int column = 0; column <= kWidth; ++column)
        {
            const double difference = std::fabs(got[c][size_t(column)] - values[column].toDouble());
            if (!(difference <= worst))
            {
                worst = difference;
                where = column;
            }
        }
        // Reports one failure per case, at its worst column, rather than up to 1201. The 8-bit
        // fields are cast to int because a standard stream would print them as characters.
        EXPECT_LE(worst, kScipyToleranceDB) << "type " << int(cases[c].mType) << " hpf " << int(cases[c].mHPFType)
                                            << " lpf " << int(cases[c].mLPFType) << " gain " << cases[c].mGain
                                            << " width " << cases[c].mWidth << " code " << cases[c].mFrequency
                                            << " at column " << where;
    }
    // The widths beyond the table traced their high byte, and nothing else was traced.
    EXPECT_GT(Traces().CountErrors("Width index out of range 25"), 0);
    // Equal counts mean that no other error was recorded, while the check before it rules out both
    // being zero.
    EXPECT_EQ(size_t(Traces().CountErrors("Width index out of range 25")), Traces().ErrorCount());
}

// Pins what a page gets when it sets nothing. The codes and the QML units are checked side by
// side, as the two views of one value must agree.
TEST_F(PEQQmlBandTest, ANewBandReadsItsDefaults)
{
    cPEQQmlBand2 band;
    EXPECT_EQ(band.GetFrequency(), k20Hz);
    EXPECT_NEAR(band.frequencyRangeMin(), 20.0, 0.01);
    EXPECT_NEAR(band.frequencyRangeMax(), 20000.0, 1.0);
    // One above the axis end of 56621, so the default range never holds a drag back before the
    // right edge of the graph.
    EXPECT_EQ(band.GetFrequencyRangeMaxCode(), 56622);
    EXPECT_EQ(band.GetGain(), 0);
    EXPECT_DOUBLE_EQ(band.gainRangeMin(), -15.0);
    EXPECT_DOUBLE_EQ(band.gainRangeMax(), 15.0);
    EXPECT_EQ(band.GetWidth(), 0);
    // 6272 is 24.5 x 256, so the widest setting a handle can reach still falls in the table's last
    // entry, 24.
    EXPECT_EQ(band.GetWidthRangeMax(), 6272);
    EXPECT_EQ(band.type(), nPEQ::BELL);
    EXPECT_EQ(band.hpfType(), nPEQ::HPF_BUTTERWORTH_12_DB);
    EXPECT_EQ(band.lpfType(), nPEQ::LPF_BUTTERWORTH_12_DB);
    EXPECT_TRUE(band.GetAddToCombined());
    EXPECT_FALSE(band.IsBypassed());
    EXPECT_EQ(band.GetBandPassFreq(), 26007);
    EXPECT_NE(band.path(), nullptr);
    EXPECT_NE(band.linePath(), nullptr);
    // The path wrapper is a QObject child of its band, so it is deleted with the band and must not
    // be deleted by whoever reads it.
    EXPECT_EQ(band.path()->parent(), &band);
    band.setGainRangeMax(6.0);
    EXPECT_DOUBLE_EQ(band.gainRangeMax(), 6.0);
}

// Without a back end nothing computes, drags or lays out, and the handle is at (0, 0).
TEST_F(PEQQmlBandTest, ABandWithoutBackEndDoesNothing)
{
    cPEQQmlBand2 band;
    band.SetPixelWidth(100);
    band.UpdateSPlaneCalculation(true);
    band.setDragPos(50, 50);
    // The width of 100 is not kept: a band takes its width from the back end it is listed in, and
    // this one has none.
    EXPECT_EQ(band.GetPixelWidth(), 0);
    EXPECT_TRUE(band.GetResponse().empty());
    EXPECT_EQ(band.GetFrequency(), k20Hz);
    EXPECT_EQ(band.graphDragPoint(), QPointF(0.0, 0.0));
}

// The response reaches its gain exactly just where a column's frequency equals the band's own, so
// the test picks the column first and derives the frequency from it. An arbitrary frequency word
// could fall between two columns, and the 1e-9 tolerance would then fail.
TEST_F(PEQQmlBandTest, BellIsFlatAtZeroGainAndPeaksAtItsGainWhereOmegaIsOmegaZero)
{
    cPEQQmlBand2* const band = Adopted();
    for (double dB : band->GetResponse())
    {
        EXPECT_NEAR(dB, 0.0, 1e-12);
    }
    const int column = 517;
    band->SetFrequency(mBackEnd.GetFreqFromGraphPos(UWORD(column)));
    // 12 x 256 = 3072 is +12 dB in the engine's units, while the response is in plain dB.
    band->SetGain(UWORD(SWORD(12 * 256)));
    EXPECT_NEAR(band->GetResponse()[size_t(column)], 12.0, 1e-9);
    EXPECT_LT(band->GetResponse()[size_t(column - 100)], 12.0);
}

// The contours draw -9 dB shelves whatever the gain, and take neither gain nor width from a handle.
TEST_F(PEQQmlBandTest, ContoursDrawNineDBShelvesWithoutGainOrWidthHandles)
{
    cPEQQmlBand2* const band = Adopted();
    // Each contour has a shelf end and a flat end, at opposite edges of the 1200 pixel graph: the
    // low one drops at column 0, the high one at column 1200.
    struct sCase
    {
        UBYTE mType;
        UWORD mFrequency;
        size_t mShelfColumn;
        size_t mFlatColumn;
    } const cases[] = {{nPEQ::LOW_CONTOUR, 32000, 0, 1200}, {nPEQ::HIGH_CONTOUR, 45000, 1200, 0}};
    for (const sCase& c : cases)
    {
        band->SetFrequency(c.mFrequency);
        // +10 dB is stored on purpose: the curve must still show -9 dB, and the handle must not
        // move to the stored gain.
        band->SetGain(UWORD(SWORD(2560)));
        band->SetType(c.mType);
        // SetType leaves 121 coarse values at first, and column 1200 would lie outside them. The
        // full calculation must come before the response is indexed.
        band->UpdateSPlaneCalculation(true);
        // The shelves are wide: a tenth of a dB from their ends at the graph's edges.
        EXPECT_NEAR(band->GetResponse()[c.mShelfColumn], -9.0, 0.1) << int(c.mType);
        EXPECT_NEAR(band->GetResponse()[c.mFlatColumn], 0.0, 0.1) << int(c.mType);
        EXPECT_FALSE(band->TypeHasGainControl());
        EXPECT_FALSE(band->TypeHasWidthControl());
        const SWORD gain = band->GetGain();
        const UWORD width = band->GetWidth();
        // Row 10 would mean +18.75 dB and the pinch would narrow a bell. The drag may still move
        // the frequency, which is why the next case sets it again.
        band->setDragPos(600, 10);
        band->setPinchDelta(3.0);
        EXPECT_EQ(band->GetGain(), gain);
        EXPECT_EQ(band->GetWidth(), width);
        // The handle's y is normalised from 0 at the top to 1 at the bottom. Without a gain handle
        // it rests on the 0 dB line, halfway down a -20 to +20 dB graph; the stored +10 dB would
        // have put it at 0.25.
        EXPECT_DOUBLE_EQ(band->graphDragPoint().y(), 0.5);
    }
}

// Both 18 dB variants are drawn with the curve of the default variant, the 12 dB Butterworth. The
// comparison is exact, without a tolerance, so any change to how the 18 dB variants are drawn
// shows up here.
TEST_F(PEQQmlBandTest, EighteenDBHighPassesDrawTheTwelveDBCurve)
{
    cPEQQmlBand2* const band = Adopted();
    band->SetType(nPEQ::HPASS);
    band->SetFrequency(30000);
    band->UpdateSPlaneCalculation(true);
    // Kept as a copy, because each calculation below replaces the band's response.
    const std::vector<double> twelve = band->GetResponse();
    for (UBYTE type : {nPEQ::HPF_BUTTERWORTH_18_DB, nPEQ::HPF_BESSEL_18_DB})
    {
        band->SetHPFType(type);
        band->UpdateSPlaneCalculation(true);
        EXPECT_EQ(band->GetResponse(), twelve) << int(type);
    }
}

TEST_F(PEQQmlBandTest, CoarseComputesEveryTenthColumnAndFullEveryColumn)
{
    // For a width W the full response has W + 1 values and the coarse one W / 10 + 1, rounded
    // down. With 95 pixels the coarse columns are 0, 10 up to 90, ten of them, and the right edge
    // at 95 is not among them.
    struct sCase
    {
        int mWidth;
        size_t mCoarse;
        size_t mFull;
    } const cases[] = {{95, 10, 96}, {100, 11, 101}, {9, 1, 10}, {0, 1, 1}};
    // A QML width below one pixel gives a graph without columns.
    for (const sCase& c : cases)
    {
        cPEQQmlBackEnd2 backEnd;
        // A width of 0 is not laid out at all, so 0.5 stands in for it: it is accepted and
        // truncates to 0 pixels, which leaves the single column 0.
        Lay(backEnd, c.mWidth == 0 ? 0.5 : c.mWidth, 200);
        cPEQQmlBand2 band;
        ASSERT_TRUE(Append(backEnd, &band));
        band.SetGain(UWORD(SWORD(1800)));
        // Asks the fixture's back end, which keeps its default width of 649 here, so each case
        // gets the same word, 13529. The local graphs differ in width and would give a different
        // frequency each time.
        band.SetFrequency(mBackEnd.GetFreqFromGraphPos(40));
        const std::vector<double> full = band.GetResponse();
        EXPECT_EQ(full.size(), c.mFull) << c.mWidth;
        // Replaces the full response with the coarse one, in which entry k stands for column 10k.
        // An index into a coarse response is therefore not a pixel column.
        band.UpdateSPlaneCalculation(false);
        ASSERT_EQ(band.GetResponse().size(), c.mCoarse) << c.mWidth;
        for (size_t k = 0; k < c.mCoarse; ++k)
        {
            // Exact equality: coarse means fewer columns, not a cheaper formula, so a curve does
            // not shift when the full pass follows.
            EXPECT_EQ(band.GetResponse()[k], full[k * 10]) << c.mWidth << " column " << k * 10;
        }
        EXPECT_TRUE(Settle(backEnd));
    }
}

TEST_F(PEQQmlBandTest, SimplifyCurveDropsPointsWithinATenthOfAPixel)
{
    using tPoints = cPEQQmlBandBase2::tPoints;
    // The first and last points survive in each case, so the curve still spans the graph. The
    // result need not be minimal: four points on a line keep (2, 2), while five shrink to the two
    // ends.
    struct sCase
    {
        const char* mName;
        tPoints mIn;
        tPoints mOut;
    } const cases[] = {
        {"none", {}, {}},
        {"one", {{0, 0}}, {{0, 0}}},
        {"two", {{0, 0}, {1, 5}}, {{0, 0}, {1, 5}}},
        {"three collinear", {{0, 0}, {1, 1}, {2, 2}}, {{0, 0}, {2, 2}}},
        {"four collinear", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, {{0, 0}, {2, 2}, {3, 3}}},
        {"five collinear", {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}, {{0, 0}, {4, 4}}},
        {"a bend of 0.2 pixel stays", {{0, 0}, {1, 0.2}, {2, 0}}, {{0, 0}, {1, 0.2}, {2, 0}}},
        {"a bend of 0.05 pixel goes", {{0, 0}, {1, 0.05}, {2, 0}}, {{0, 0}, {2, 0}}},
        {"exactly 0.1 pixel stays", {{0, 0}, {1, 0.1}, {2, 0}}, {{0, 0}, {1, 0.1}, {2, 0}}},
    };
    for (const sCase& c : cases)
    {
        EXPECT_EQ(cPEQQmlBandBase2::SimplifyCurve(c.mIn), c.mOut) << c.mName;
    }
    // The middle argument is the point and the outer two span the line: (1, 3) lies 3 above the
    // line from (0, 0) to (2, 0), and 3 squared is 9. Because the result is squared, a limit of
    // 0.1 pixel corresponds to 0.01 here.
    EXPECT_DOUBLE_EQ(cPEQQmlBandBase2::PerpendicularDistanceSquared({0, 0}, {1, 3}, {2, 0}), 9.0);
}

// Drags of the handle: frequency clamped to the band's range, gain to its gain range and only for
// the types that have a gain handle; the signals that send the values on.
TEST_F(PEQQmlBandTest, DragsMoveFrequencyAndGainWithinTheirRanges)
{
    // A drag takes a pixel to a value, then holds it in the band's range. Column 1100 is word
    // 52794, held at 40000 in the second case. Row 112 is (160 - 112) / 8 = 6 dB, or 1536, and a
    // row above the graph counts as +20 dB, held at +15 dB, or 3840.
    struct sCase
    {
        const char* mName;
        UBYTE mType;
        UWORD mRangeMin;
        UWORD mRangeMax;
        int mX;
        int mY;
        UWORD mFrequency;
        SWORD mGain;
    } const cases[] = {
        // 1200 x 320, 8 pixels per dB: y 0 is +20 dB, y 160 is 0 dB, y 320 is -20 dB.
        {"beyond the right edge", nPEQ::BELL, k20Hz, 56622, 5000, 160, k20kHz, 0},
        {"beyond the band's range", nPEQ::BELL, k20Hz, 40000, 1100, 160, 40000, 0},
        {"below the band's range", nPEQ::BELL, 20000, 56622, 10, 160, 20000, 0},
        {"left of the graph", nPEQ::BELL, k20Hz, 56622, -40, 160, k20Hz, 0},
        {"past the 16-bit columns", nPEQ::BELL, k20Hz, 56622, 70000, 160, k20kHz, 0},
        {"up 6 dB", nPEQ::HFSHELF, k20Hz, 56622, 600, 112, UWORD(k20Hz + (k20kHz - k20Hz) / 2), 6 * 256},
        {"above the gain range", nPEQ::BELL, k20Hz, 56622, 600, -30, UWORD(k20Hz + (k20kHz - k20Hz) / 2), 3840},
        {"below the graph", nPEQ::NOTCH, k20Hz, 56622, 600, 1000, UWORD(k20Hz + (k20kHz - k20Hz) / 2), -3840},
        {"a low pass keeps its gain", nPEQ::LPASS, k20Hz, 56622, 600, 0, UWORD(k20Hz + (k20kHz - k20Hz) / 2), 0},
    };
    cPEQQmlBand2* const band = Adopted(1200, 320);
    for (const sCase& c : cases)
    {
        // Each case starts from 30000 and 0 dB, which lie inside each of the ranges used, so
        // neither the old range nor the new one has reason to move the starting point.
        band->SetFrequency(30000);
        band->SetGain(0);
        band->SetType(c.mType);
        band->SetFrequencyRangeMinMax(c.mRangeMin, c.mRangeMax);
        ASSERT_TRUE(Settle(mBackEnd));
        int frequencySignals = 0;
        int gainSignals = 0;
        // Connected after the reset, so the counts cover the drag alone.
        const auto f = QObject::connect(band, &cPEQQmlBandBase2::FreqChanged, [&] { ++frequencySignals; });
        const auto g = QObject::connect(band, &cPEQQmlBandBase2::GainChanged, [&] { ++gainSignals; });
        band->setDragPos(c.mX, c.mY);
        // The band outlives this turn of the loop but the counters do not, so the connections must
        // go before the references they captured become invalid.
        QObject::disconnect(f);
        QObject::disconnect(g);
        EXPECT_EQ(band->GetFrequency(), c.mFrequency) << c.mName;
        EXPECT_EQ(band->GetGain(), c.mGain) << c.mName;
        // A signal is sent when the value changes and not for each drag: a handle dragged along
        // the 0 dB line sends its frequency once and no gain.
        EXPECT_EQ(frequencySignals, c.mFrequency != 30000 ? 1 : 0) << c.mName;
        EXPECT_EQ(gainSignals, c.mGain != 0 ? 1 : 0) << c.mName;
    }
}

TEST_F(PEQQmlBandTest, PinchesWidenAndNarrowTheBellWithinTheWidthRange)
{
    // The full range of 6272 corresponds to 50 mm, which makes 125.44 per millimetre, and fingers
    // moving apart lower the code. The result is truncated: 3000 - 125.44 = 2874.56 gives 2874,
    // and 3000 + 250.88 gives 3250.
    struct sCase
    {
        const char* mName;
        UBYTE mType;
        UWORD mWidth;
        double mDelta;
        UWORD mExpected;
        int mSignals;
    } const cases[] = {
        {"a millimetre apart lowers the width by 125.44", nPEQ::BELL, 3000, 1.0, 2874, 1},
        {"together raises it", nPEQ::NOTCH, 3000, -2.0, 3250, 1},
        {"stops at the minimum", nPEQ::BELL, 100, 5.0, 0, 1},
        {"stops at the maximum", nPEQ::BELL, 6000, -10.0, 6272, 1},
        {"no change", nPEQ::BELL, 3000, 0.0, 3000, 0},
        {"a shelf has no width", nPEQ::LFSHELF, 3000, 1.0, 3000, 0},
        {"nor a high pass", nPEQ::HPASS, 3000, 1.0, 3000, 0},
        {"not a number", nPEQ::BELL, 3000, std::nan(""), 3000, 0},
        {"infinite", nPEQ::BELL, 3000, HUGE_VAL, 3000, 0},
    };
    cPEQQmlBand2* const band = Adopted();
    for (const sCase& c : cases)
    {
        band->SetType(c.mType);
        band->SetWidth(c.mWidth);
        ASSERT_TRUE(Settle(mBackEnd));
        int widthSignals = 0;
        const auto connection = QObject::connect(band, &cPEQQmlBandBase2::WidthChanged, [&] { ++widthSignals; });
        Traces().Clear();
        // Goes through the back end by band index, as opposed to the band's own setPinchDelta, so
        // the routing is tested too.
        mBackEnd.setPinchDelta(0, c.mDelta);
        QObject::disconnect(connection);
        EXPECT_EQ(band->GetWidth(), c.mExpected) << c.mName;
        EXPECT_EQ(widthSignals, c.mSignals) << c.mName;
        // A delta that is not finite is refused with one trace. A type without a width handle
        // ignores the pinch silently, as that is ordinary use and no error.
        EXPECT_EQ(Traces().ErrorCount(), std::isfinite(c.mDelta) ? 0u : 1u) << c.mName;
    }
    // An index outside the list reaches no band.
    mBackEnd.setPinchDelta(-1, 1.0);
    // With one band listed, 1 is the first index past the end. The 3000 checked next is what the
    // last case stored.
    mBackEnd.setPinchDelta(1, 1.0);
    EXPECT_EQ(band->GetWidth(), 3000);
}

// What each change computes at once and what the timer's passes compute after it: the response
// length and the needs-polish flag at each announcement (graphDragPointChanged), and whether each
// combined curve the passes made was coarse (every point on a tenth column).
TEST_F(PEQQmlBandTest, ChangesComputeCoarselyAtOnceAndInFullOnTheNextPass)
{
    // A width of 1200 gives 1201 columns in full and 1200 / 10 + 1 = 121 coarse ones, so the
    // length of a response tells which kind of calculation made it.
    constexpr size_t kFull = 1201;
    constexpr size_t kCoarse = 121;
    // The band's state at the moment it announces its handle. A coarse pass shows 121 values with
    // the polish flag set, the full pass after it 1201 with the flag cleared.
    struct sAnnouncement
    {
        size_t mLength;
        bool mNeedsPolish;
        bool operator==(const sAnnouncement& other) const
        {
            return mLength == other.mLength && mNeedsPolish == other.mNeedsPolish;
        }
    };
    struct sCase
    {
        const char* mName;
        std::function<void(cPEQQmlBand2&)> mChange;
        // The length right after the change, before the event loop runs. 1201 can mean a full
        // calculation at once, as for an engine gain, or that nothing was computed yet, as for a
        // band just marked dirty.
        size_t mLengthAtOnce;
        std::vector<sAnnouncement> mAnnouncements;
        // One entry per redraw of the combined curve, true for a coarse one. Marking a band dirty
        // is the one case here that takes two passes, coarse and then full.
        std::vector<bool> mCombinedCoarse;
    } const cases[] = {
        {"drag", [](cPEQQmlBand2& b) { b.setDragPos(300, 100); }, kCoarse, {{kFull, false}}, {false}},
        {"pinch", [](cPEQQmlBand2& b) { b.setPinchDelta(2.0); }, kCoarse, {{kFull, false}}, {false}},
        {"engine type", [](cPEQQmlBand2& b) { b.SetType(nPEQ::HFSHELF); }, kCoarse, {{kFull, false}}, {false}},
        {"QML high-pass type", [](cPEQQmlBand2& b) { b.setHPFType(nPEQ::HPF_BUTTERWORTH_24_DB); }, kCoarse,
         {{kFull, false}}, {false}},
        {"engine gain", [](cPEQQmlBand2& b) { b.SetGain(UWORD(SWORD(-1000))); }, kFull, {}, {false}},
        {"engine frequency", [](cPEQQmlBand2& b) { b.SetFrequency(41000); }, kFull, {}, {false}},
        {"engine width", [](cPEQQmlBand2& b) { b.SetWidth(0x1000); }, kFull, {}, {false}},
        {"marked dirty", [](cPEQQmlBand2& b) { b.SetDirty(true); }, kFull, {{kCoarse, true}, {kFull, false}},
         {true, false}},
        {"bypassed", [](cPEQQmlBand2& b) { b.SetBypassed(true); }, kFull, {}, {false}},
        {"left out of the combined curve", [](cPEQQmlBand2& b) { b.setAddToCombined(false); }, kFull, {}, {false}},
    };
    for (const sCase& c : cases)
    {
        cPEQQmlBackEnd2 backEnd;
        Lay(backEnd, 1200, 320);
        cPEQQmlBand2 band;
        ASSERT_TRUE(Append(backEnd, &band));
        band.SetGain(UWORD(SWORD(2000)));
        band.SetWidth(0x0800);
        band.SetFrequency(30000);
        // The setup's own passes must finish before the signals are connected, or they would be
        // recorded as results of the change under test.
        ASSERT_TRUE(Settle(backEnd));
        std::vector<sAnnouncement> announced;
        std::vector<bool> combinedCoarse;
        QObject::connect(&band, &cPEQQmlBandBase2::graphDragPointChanged,
                         [&] { announced.push_back({band.GetResponse().size(), band.NeedsPolish()}); });
        QObject::connect(backEnd.combinedPathLine(), &QPainterPathWrapperBase::painterPathChanged, [&] {
            bool coarse = true;
            // Simplification drops points, so their number says nothing about the calculation.
            // Their spacing does: a coarse curve can only have points at x 0, 10, 20 and so on,
            // and a single point elsewhere marks a full one.
            for (const QPointF& point : Elements(backEnd.combinedPathLine()->painterPath()))
            {
                coarse = coarse && std::fmod(point.x(), 10.0) == 0.0;
            }
            combinedCoarse.push_back(coarse);
        });
        c.mChange(band);
        // Announcements the change makes itself (the engine's slots) are not the passes'.
        announced.clear();
        // Must come before Settle, which runs the event loop and with it the passes that bring the
        // response to full length.
        EXPECT_EQ(band.GetResponse().size(), c.mLengthAtOnce) << c.mName;
        EXPECT_TRUE(backEnd.IsUpdatePending()) << c.mName;
        ASSERT_TRUE(Settle(backEnd)) << c.mName;
        EXPECT_TRUE(announced == c.mAnnouncements) << c.mName << ": " << announced.size() << " announcements";
        EXPECT_EQ(combinedCoarse, c.mCombinedCoarse) << c.mName;
        EXPECT_EQ(band.GetResponse().size(), kFull) << c.mName;
        EXPECT_FALSE(band.NeedsPolish()) << c.mName;
        EXPECT_FALSE(band.IsDirty()) << c.mName;
    }
}

// The combined curve is the sum of the dB of the bands that add to it and are not bypassed, drawn
// between the 0 dB line and the curve.
TEST_F(PEQQmlBandTest, CombinedCurveSumsTheBandsThatTakePart)
{
    // Three bands in the one shared back end, each listed after the last. The repeated layout uses
    // the same size and so keeps the scale of 8 pixels per dB.
    cPEQQmlBand2* const low = Adopted(1200, 320);
    cPEQQmlBand2* const high = Adopted(1200, 320);
    cPEQQmlBand2* const left = Adopted(1200, 320);
    low->SetType(nPEQ::LFSHELF);
    low->SetGain(UWORD(SWORD(2048)));
    low->SetFrequency(20000);
    high->SetGain(UWORD(SWORD(-2560)));
    high->SetWidth(0x0400);
    high->SetFrequency(45000);
    left->SetGain(UWORD(SWORD(3000)));
    left->SetFrequency(33000);
    // +11.7 dB at mid graph would be plain to see in the sum, so the first case fails if this flag
    // is ignored.
    left->setAddToCombined(false);
    // The changes build on one another and depend on their order: the second case bypasses one
    // band, the third the other as well, and the last undoes both and adds the third band.
    struct sCase
    {
        const char* mName;
        std::function<void()> mChange;
        std::vector<cPEQQmlBand2*> mSummed;
    } const cases[] = {
        {"two of three", [] {}, {low, high}},
        {"one bypassed", [&] { high->SetBypassed(true); }, {low}},
        {"all bypassed", [&] { low->SetBypassed(true); }, {}},
        {"back again", [&] {
             low->SetBypassed(false);
             high->SetBypassed(false);
             left->setAddToCombined(true);
         },
         {low, high, left}},
    };
    for (const sCase& c : cases)
    {
        c.mChange();
        ASSERT_TRUE(Settle(mBackEnd));
        const std::vector<QPointF> line = Elements(mBackEnd.combinedPathLine()->painterPath());
        ASSERT_GE(line.size(), 2u) << c.mName;
        EXPECT_EQ(line.front().x(), 0.0) << c.mName;
        EXPECT_EQ(line.back().x(), 1200.0) << c.mName;
        for (const QPointF& point : line)
        {
            // Adding dB corresponds to multiplying the responses, as for filters one after
            // another. With no band taking part the sum stays 0, so the curve must be the 0 dB
            // line.
            double sum = 0.0;
            for (cPEQQmlBand2* band : c.mSummed)
            {
                // The x can serve as an index because simplification leaves out points without
                // moving the others, so it stays a whole column, and after Settle the response has
                // a value for each column.
                sum += band->GetResponse()[size_t(point.x())];
            }
            EXPECT_NEAR(point.y(), mBackEnd.GetGraphPosFromGain(sum), 1e-9) << c.mName << " at " << point.x();
        }
        const std::vector<QPointF> fill = Elements(mBackEnd.combinedPath()->painterPath());
        // 0 dB lies 20 x 8 = 160 pixels below the top, and half a pixel is added to each gain's y.
        EXPECT_EQ(fill.front(), QPointF(0.0, 160.5)) << c.mName;
        EXPECT_NE(std::find(fill.begin(), fill.end(), QPointF(1200.0, 160.5)), fill.end()) << c.mName;
        EXPECT_EQ(fill.back(), QPointF(0.0, 160.5)) << c.mName;
    }
    // A band that goes leaves the curve.
    mBands.erase(mBands.begin() + 2);
    ASSERT_TRUE(Settle(mBackEnd));
    // Erasing the fixture's pointer destroyed the band, which took itself off the back end's list.
    // No call to remove it was needed.
    EXPECT_EQ(mBackEnd.GetBandCount(), 2);
    const std::vector<QPointF> line = Elements(mBackEnd.combinedPathLine()->painterPath());
    for (const QPointF& point : line)
    {
        const double sum = low->GetResponse()[size_t(point.x())] + high->GetResponse()[size_t(point.x())];
        EXPECT_NEAR(point.y(), mBackEnd.GetGraphPosFromGain(sum), 1e-9) << point.x();
    }
}

// The band's own paths: the line through its simplified points, the fill from the 0 dB line at
// x 0 through them to x W + 1.
TEST_F(PEQQmlBandTest, TheBandsPathsFollowItsResponse)
{
    cPEQQmlBand2* const band = Adopted(600, 200);
    band->SetGain(UWORD(SWORD(-2000)));
    band->SetFrequency(35000);
    // Read without settling: a frequency set by the engine computes the response in full, and the
    // band's own paths with it, before the call returns.
    const std::vector<QPointF> line = Elements(band->linePath()->painterPath());
    // Keeps the loop below from passing on an empty or nearly empty path.
    ASSERT_GT(line.size(), 10u);
    for (const QPointF& point : line)
    {
        EXPECT_NEAR(point.y(), mBackEnd.GetGraphPosFromGain(band->GetResponse()[size_t(point.x())]), 1e-9);
    }
    const std::vector<QPointF> fill = Elements(band->path()->painterPath());
    const double zero = 20.0 * 5.0 + 0.5;
    EXPECT_EQ(fill.front(), QPointF(0.0, zero));
    // The fill runs to one past the last column, 600 + 1, and then back along the 0 dB line at y
    // 100.5 to where it began.
    EXPECT_EQ(fill[fill.size() - 2], QPointF(601.0, zero));
    EXPECT_EQ(fill.back(), QPointF(0.0, zero));
}

// A new height (and its scale) lays every band out anew and recomputes it in full at once; the
// drag's rows follow the new height.
TEST_F(PEQQmlBandTest, HeightChangesRedrawEveryBandAtTheNewScale)
{
    cPEQQmlBand2* const band = Adopted(800, 400);
    band->SetGain(UWORD(SWORD(1280)));
    band->SetFrequency(30000);
    // The drag row is chosen for the new scale: row 150 at 10 pixels per dB and row 75 at 5 both
    // lie 15 dB below +20, giving +5 dB or 1280. Row 25 at 2.5 is 10 dB down, so 2560.
    struct sCase
    {
        int mHeight;
        double mPixelsPerDB;
        int mDragY;
        SWORD mGain;
    } const cases[] = {
        // -20 to +20 dB; a drag below the graph gives its bottom gain, -20 dB, held at the band's
        // -15 dB; a QML height of 0 keeps the last pixel height and scale: 50 rows are 2 dB down,
        // +18 dB held at +15 dB.
        {400, 10.0, 150, 1280}, {200, 5.0, 75, 1280}, {100, 2.5, 25, 2560}, {1000, 25.0, 5000, -3840},
        {0, 25.0, 50, 3840},
    };
    for (const sCase& c : cases)
    {
        // No Settle follows before the checks: the full response and the redrawn line must be
        // there when setHeight returns.
        mBackEnd.setHeight(c.mHeight);
        EXPECT_DOUBLE_EQ(mBackEnd.GetPixelsPerDB(), c.mPixelsPerDB) << c.mHeight;
        EXPECT_EQ(band->GetResponse().size(), 801u) << c.mHeight;
        EXPECT_FALSE(band->NeedsPolish()) << c.mHeight;
        const std::vector<QPointF> line = Elements(band->linePath()->painterPath());
        ASSERT_FALSE(line.empty());
        // Works the y out from the response instead of asking the back end, so an error in its
        // mapping cannot cancel itself out.
        EXPECT_NEAR(line.front().y(), (20.0 - band->GetResponse()[0]) * c.mPixelsPerDB + 0.5, 1e-9) << c.mHeight;
        band->setDragPos(400, c.mDragY);
        ASSERT_TRUE(Settle(mBackEnd));
        EXPECT_EQ(band->GetGain(), c.mGain) << c.mHeight;
        // Puts +5 dB back for the next height. The frequency stays where the drag left it, which
        // does no harm, as the line is compared with the current response.
        band->SetGain(UWORD(SWORD(1280)));
    }
}

// The back end's mappings at the edges of a 649 x 325 graph over -20 to +20 dB.
TEST_F(PEQQmlBandTest, TheBackEndsMappingsHoldAtTheEdges)
{
    // Never laid out, so the first checks read the defaults a back end starts with.
    cPEQQmlBackEnd2 backEnd;
    EXPECT_EQ(backEnd.GetFreqFromGraphPos(0), k20Hz);
    EXPECT_EQ(backEnd.GetFreqFromGraphPos(649), k20kHz);
    EXPECT_EQ(backEnd.GetFreqFromGraphPos(10000), k20kHz);
    EXPECT_DOUBLE_EQ(backEnd.GetGraphPosFromGain(0.0), 163.0);
    // The two directions use different units: a row gives a gain in 1/256 dB, 5120 at the top,
    // whereas GetGraphPosFromGain takes plain dB. A round trip has to divide by 256.
    EXPECT_DOUBLE_EQ(backEnd.GetGainFromGraphPos(0), 20.0 * 256.0);
    EXPECT_DOUBLE_EQ(backEnd.GetGainFromGraphPos(10000), -20.0 * 256.0);
    EXPECT_DOUBLE_EQ(backEnd.GetNormalisedGraphPosFromFreq(k20kHz), 1.0);
    // Normalised positions leave out the half pixel that GetGraphPosFromGain adds: -20 dB is
    // exactly 1.0 here, though its pixel row is 325.5.
    EXPECT_DOUBLE_EQ(backEnd.GetNormalisedGraphPosFromGain(-20.0), 1.0);
    EXPECT_DOUBLE_EQ(backEnd.GetNormalisedGraphPosFromGain(0.0), 0.5);
    EXPECT_DOUBLE_EQ(backEnd.GetGraphPosFromFreq(k20kHz), 649.0);
    // Beyond a QML width that is not whole: the column truncate(Wd), short of the axis end.
    Lay(backEnd, 600.5, 100);
    EXPECT_EQ(backEnd.GetPixelWidth(), 600);
    // The column is limited to 600 while the scale uses the full 600.5, so the last column gives
    // 10699 + 45883.76, truncated to 56582, and not the axis end 56621.
    EXPECT_EQ(backEnd.GetFreqFromGraphPos(601), UWORD(k20Hz + (k20kHz - k20Hz) * 600 / 600.5));
    // A graph without columns (a QML width below 1) maps every column to its left edge; a QML width
    // of 0 or less, kept but not laid out, gives the left edge rather than a division by nothing.
    Lay(backEnd, 0.5, 100);
    EXPECT_EQ(backEnd.GetPixelWidth(), 0);
    EXPECT_EQ(backEnd.GetFreqFromGraphPos(0), k20Hz);
    EXPECT_EQ(backEnd.GetFreqFromGraphPos(500), k20Hz);
    backEnd.setWidth(0.0);
    EXPECT_EQ(backEnd.GetPixelWidth(), 0);
    EXPECT_EQ(backEnd.GetFreqFromGraphPos(10), k20Hz);
}

// The axes of three graphs as tables: the page default (649 x 325, -20 to +20 dB), the filters page
// (1300 x 310, -25 to +6 dB) and a QML width that is not whole (600.5 x 100); column to frequency
// word, word to x, row to gain (1/256 dB) and gain to y, worked out by hand from the axis ends.
TEST_F(PEQQmlBandTest, TheAxesMapAsTheirTablesSay)
{
    // One graph with the values expected at chosen points. Pixels per dB is the height over the
    // span: 325 / 40 = 8.125, 310 / 31 = 10 and 100 / 40 = 2.5.
    struct sGraph
    {
        double mWidth;
        double mHeight;
        int mLow;
        int mHigh;
        double mPixelsPerDB;
        std::vector<std::pair<UWORD, UWORD>> mColumns;
        std::vector<std::pair<UWORD, double>> mWords;
        std::vector<std::pair<UWORD, double>> mRows;
        std::vector<std::pair<double, double>> mGains;
    } const graphs[] = {
        {649, 325, -20, 20, 8.125,
         {{0, 10699}, {1, 10769}, {324, 33624}, {649, 56621}, {650, 56621}, {60000, 56621}},
         {{10699, 0.0}, {26007, 216.3427551064849}, {41314, 432.67137755324245}, {56621, 649.0}},
         {{0, 5120.0}, {100, 1969.230769230769}, {163, -15.753846153846098}, {325, -5120.0}, {1000, -5120.0}},
         {{20, 0.5}, {0, 163.0}, {-20, 325.5}, {-80, 813.0}}},
        {1300, 310, -25, 6, 10.0,
         {{0, 10699}, {1, 10734}, {324, 22144}, {649, 33624}, {650, 33660}, {1300, 56621}, {60000, 56621}},
         {{10699, 0.0}, {26007, 433.35220591437655}, {41314, 866.6761029571883}, {56621, 1300.0}},
         {{0, 1536.0}, {100, -1024.0}, {163, -2636.8}, {325, -6400.0}},
         {{6, 0.5}, {0, 60.5}, {-25, 310.5}, {-80, 860.5}}},
        {600.5, 100, -20, 20, 2.5,
         {{0, 10699}, {1, 10775}, {324, 35476}, {600, 56582}, {601, 56582}, {60000, 56582}},
         {{10699, 0.0}, {26007, 200.17538434737162}, {56621, 600.5}},
         {{0, 5120.0}, {100, -5120.0}, {163, -5120.0}},
         {{20, 0.5}, {0, 50.5}, {-20, 100.5}}},
    };
    for (const sGraph& g : graphs)
    {
        cPEQQmlBackEnd2 backEnd;
        Lay(backEnd, g.mWidth, g.mHeight, g.mLow, g.mHigh);
        EXPECT_DOUBLE_EQ(backEnd.GetPixelsPerDB(), g.mPixelsPerDB) << g.mWidth;
        for (const auto& c : g.mColumns)
        {
            // Words are truncated, not rounded: column 1 of 649 is 10699 + 70.76, which gives
            // 10769. Columns past the graph give the value of the last one.
            EXPECT_EQ(backEnd.GetFreqFromGraphPos(c.first), c.second) << g.mWidth << " column " << c.first;
        }
        for (const auto& w : g.mWords)
        {
            EXPECT_NEAR(backEnd.GetGraphPosFromFreq(w.first), w.second, 1e-9) << g.mWidth << " word " << w.first;
            EXPECT_NEAR(backEnd.GetNormalisedGraphPosFromFreq(w.first), w.second / g.mWidth, 1e-12) << w.first;
        }
        for (const auto& r : g.mRows)
        {
            // Row 100 at 8.125 pixels per dB is 20 - 12.308 = 7.692 dB, times 256 is 1969.23. Rows
            // below the graph are held at its bottom gain.
            EXPECT_NEAR(backEnd.GetGainFromGraphPos(r.first), r.second, 1e-9) << g.mWidth << " row " << r.first;
        }
        for (const auto& d : g.mGains)
        {
            // Unlike rows, gains are not held to the graph: -80 dB gives 100 x 8.125 + 0.5 = 813
            // on a graph 325 high, so a curve may run out of view without being bent at the edge.
            EXPECT_DOUBLE_EQ(backEnd.GetGraphPosFromGain(d.first), d.second) << g.mWidth << " gain " << d.first;
            EXPECT_NEAR(backEnd.GetNormalisedGraphPosFromGain(d.first), (d.second - 0.5) / g.mHeight, 1e-12)
                << d.first;
        }
    }
}

// Refused input: each traced, nothing stored before is lost.
TEST_F(PEQQmlBandTest, BadInputIsTracedAndChangesNothing)
{
    // An 800 x 400 graph over 40 dB gives the scale of 10 pixels per dB that must still hold at
    // the end.
    cPEQQmlBand2* const band = Adopted(800, 400);
    band->SetGain(UWORD(SWORD(1000)));
    const std::vector<double> response = band->GetResponse();
    struct sCase
    {
        const char* mName;
        // Returns whether the input was accepted. Setters report nothing and so return false by
        // hand; the result is a real check for the two Append cases, where the list must not grow.
        std::function<bool()> mInput;
        const char* mTrace;
    } const cases[] = {
        {"a gain range of no dB", [&] { mBackEnd.setGainRangeMin(20); return false; },
         "EQ graph gain range 20 to 20 dB spans nothing: scale kept"},
        {"a reversed gain range", [&] { mBackEnd.setGainRangeMin(30); return false; },
         "EQ graph gain range 30 to 20 dB spans nothing: scale kept"},
        {"a width beyond the columns", [&] { mBackEnd.setWidth(70000.0); return false; },
         "EQ graph size 70000 x 400 refused"},
        {"no band", [&] { return Append(mBackEnd, nullptr); }, "EQ graph: no band to append"},
        {"a band twice", [&] { return Append(mBackEnd, band); }, "EQ graph: band 0 listed twice"},
        {"range at no frequency", [&] { band->setFrequencyRangeMin(0.0); return false; },
         "Frequency range minimum of 0 Hz refused"},
        {"range below nothing", [&] { band->setFrequencyRangeMax(-50.0); return false; },
         "Frequency range maximum of -50 Hz refused"},
        {"gain range not a number", [&] { band->setGainRangeMin(std::nan("")); return false; },
         "Gain range minimum of nan dB refused"},
        {"gain range beyond 16 bits", [&] { band->setGainRangeMax(200.0); return false; },
         "Gain range maximum of 200 dB refused"},
        {"a negative pixel width", [&] { band->SetPixelWidth(-3); return false; }, "Pixel width -3 refused"},
    };
    // The back end cases build on each other: the second trace reads 30 to 20 dB because the
    // maximum is still the 20 that Lay set.
    for (const sCase& c : cases)
    {
        Traces().Clear();
        EXPECT_FALSE(c.mInput()) << c.mName;
        // Exactly one trace per refusal, so an input may be neither dropped silently nor reported
        // twice.
        EXPECT_EQ(Traces().ErrorCount(), 1u) << c.mName;
        EXPECT_TRUE(Traces().HasErrorContaining(c.mTrace)) << c.mName;
    }
    // The width and the gain range get usable values again, so that what follows can be compared
    // with the layout from before the refusals.
    mBackEnd.setWidth(800.0);
    mBackEnd.setGainRangeMin(-20);
    ASSERT_TRUE(Settle(mBackEnd));
    EXPECT_EQ(mBackEnd.GetBandCount(), 1);
    EXPECT_EQ(mBackEnd.GetPixelsPerDB(), 10.0);
    EXPECT_EQ(mBackEnd.GetGraphWidth(), 800.0);
    EXPECT_EQ(mBackEnd.GetPixelHeight(), 400);
    EXPECT_EQ(band->GetPixelWidth(), 800);
    // Equal to the last bit, so neither the refused input nor the relayout changed the values
    // behind the curve.
    EXPECT_EQ(band->GetResponse(), response);
    EXPECT_EQ(band->GetFrequencyRangeMinCode(), k20Hz);
    EXPECT_EQ(band->GetFrequencyRangeMaxCode(), 56622);
    EXPECT_DOUBLE_EQ(band->gainRangeMin(), -15.0);
    EXPECT_DOUBLE_EQ(band->gainRangeMax(), 15.0);
}

// A width code beyond the table traces its high byte and draws with the table's last entry.
TEST_F(PEQQmlBandTest, AWidthBeyondTheTableIsTracedAndDrawnWithTheLastEntry)
{
    cPEQQmlBand2* const band = Adopted();
    band->SetGain(UWORD(SWORD(2000)));
    // 6399 is 0x18FF: its high byte is 24, the last index, so this is the largest code that draws
    // without a trace.
    band->SetWidth(6399);
    const std::vector<double> last = band->GetResponse();
    EXPECT_EQ(Traces().ErrorCount(), 0u);
    for (UWORD width : {UWORD(6400), UWORD(0xFFFF)})
    {
        Traces().Clear();
        band->SetWidth(width);
        EXPECT_EQ(band->GetResponse(), last) << width;
        // 6400 traces 25 and 0xFFFF traces 255. The count is taken before the event loop runs, so
        // it covers just what SetWidth does at once.
        EXPECT_EQ(Traces().CountErrors("Width index out of range " + std::to_string(width >> 8)), 1) << width;
    }
}

// Either may go first: a band outliving its back end acts as one never listed, and a back end
// outliving a band forgets it.
TEST_F(PEQQmlBandTest, BandAndBackEndMayGoInEitherOrder)
{
    // The three scopes set the order of destruction: the brief band goes first, then the back end,
    // and this band last.
    cPEQQmlBand2 band;
    {
        cPEQQmlBackEnd2 backEnd;
        ASSERT_TRUE(Append(backEnd, &band));
        {
            cPEQQmlBand2 brief;
            ASSERT_TRUE(Append(backEnd, &brief));
            // Leaves an update pending for a band that is about to go. The Settle below then runs
            // that pass, which must no longer touch it.
            brief.SetDirty(true);
        }
        EXPECT_EQ(backEnd.GetBandCount(), 1);
        ASSERT_TRUE(Settle(backEnd));
    }
    // The back end clears the pointer in its bands when it goes; otherwise the calls below would
    // reach a destroyed object.
    EXPECT_EQ(band.GetBackEnd(), nullptr);
    band.setDragPos(100, 100);
    band.SetDirty(true);
    band.SetFrequency(40000);
    EXPECT_EQ(band.graphDragPoint(), QPointF(0.0, 0.0));
}
// Declared in QML as the pages declare them: the band's ranges, colour and combined flag set from
// QML reach the band's own units; its handle, paths and drag are reached through QML's names.
TEST_F(PEQQmlBandTest, QMLDeclaresTheBandAndTheBackEndThroughTheirProperties)
{
    // Registration is global to the process, so the types go into a module named after the test,
    // apart from any module that real pages import.
    qmlRegisterType<cPEQQmlBand2>("PEQQmlBandTest", 1, 0, "PEQQmlBand");
    qmlRegisterType<cPEQQmlBackEnd2>("PEQQmlBandTest", 1, 0, "PEQQmlBackEnd");
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick 2.15
        import PEQQmlBandTest 1.0
        QtObject {
            property PEQQmlBackEnd backEnd: PEQQmlBackEnd { calculateCombinedCurve: false }
            property PEQQmlBand band: PEQQmlBand {
                bandColour: "#ff8000"
                frequencyRangeMin: 100
                frequencyRangeMax: 8000
                gainRangeMin: -12
                gainRangeMax: 6
                addToCombined: false
            }
            property bool pathsThere: band.path !== null && band.linePath !== null
                                      && backEnd.combinedPath !== null && backEnd.combinedPathLine !== null
            property real gainRangeMaxRead: band.gainRangeMax
            property real handleX: band.graphDragPoint.x
            function drag(x, y) { band.setDragPos(x, y) }
        }
    )",
                      QUrl());
    // create hands ownership to the caller. The root is declared after the engine and is therefore
    // deleted before it.
    std::unique_ptr<QObject> root(component.create());
    ASSERT_NE(root, nullptr) << component.errorString().toStdString();
    // Both objects belong to the QML tree and are borrowed here. The cast gives null if the
    // property does not hold that type, hence the checks before use.
    auto* const band = qvariant_cast<cPEQQmlBand2*>(root->property("band"));
    auto* const backEnd = qvariant_cast<cPEQQmlBackEnd2*>(root->property("backEnd"));
    ASSERT_NE(band, nullptr);
    ASSERT_NE(backEnd, nullptr);
    EXPECT_EQ(band->bandColour(), QColor(255, 128, 0));
    EXPECT_EQ(band->GetFrequencyRangeMinCode(), FreqToUWORD(100.0));
    EXPECT_EQ(band->GetFrequencyRangeMaxCode(), FreqToUWORD(8000.0));
    // QML speaks in dB and the band stores 1/256 dB: -12 becomes -3072 and 6 becomes 1536.
    EXPECT_EQ(band->GetGainRangeMinCode(), -12 * 256);
    EXPECT_EQ(band->GetGainRangeMaxCode(), 6 * 256);
    EXPECT_FALSE(band->GetAddToCombined());
    EXPECT_FALSE(backEnd->GetCalculateCombinedCurve());
    EXPECT_TRUE(root->property("pathsThere").toBool());
    EXPECT_DOUBLE_EQ(root->property("gainRangeMaxRead").toDouble(), 6.0);
    // The QML declares the band beside the back end without listing it, so the handle has no graph
    // to be placed on yet.
    EXPECT_DOUBLE_EQ(root->property("handleX").toDouble(), 0.0);

    Lay(*backEnd, 1000, 400);
    ASSERT_TRUE(Append(*backEnd, band));
    // A drag past the top: the band's frequency range holds the frequency, its gain range the gain.
    QMetaObject::invokeMethod(root.get(), "drag", Q_ARG(QVariant, 900), Q_ARG(QVariant, -50));
    // Column 900 of 1000 is word 52028, above the code for 8000 Hz, so the range set in QML
    // decides. Row -50 counts as the top, +20 dB, and is held at +6 dB.
    EXPECT_EQ(band->GetFrequency(), FreqToUWORD(8000.0));
    EXPECT_EQ(band->GetGain(), 6 * 256);
    // The timer's pass announces the handle's move, and that is when the QML binding reads the new
    // position.
    ASSERT_TRUE(Settle(*backEnd));
    EXPECT_NEAR(root->property("handleX").toDouble(), backEnd->GetNormalisedGraphPosFromFreq(FreqToUWORD(8000.0)),
                1e-12);
    EXPECT_EQ(band->GetResponse().size(), 1001u);
}
} // namespace

// The offscreen platform keeps its screen for the process's life.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libqoffscreen.so\n";
}

// The test has its own main because the timers and the QML engine need an application object that
// lives as long as the tests run.
int main(int argc, char** argv)
{
    // Must be set before the application is constructed, since the platform plugin is chosen
    // there. It lets the tests run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    // Installed before the first test, so that errors traced from then on reach the recorder the
    // tests count in.
    cEventLoggerInterface::SetInstance(&Traces());
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // Detached before main returns, so that nothing traced while the application and the statics
    // are torn down goes to a recorder that may already be gone.
    cEventLoggerInterface::SetInstance(nullptr);
    return result;
}
