// The multiband graph in a real X server beside a running registry and syscall thread: crossover
// spacing, the lazy dirty chain, repaints, the band numbering of both graphs, the views' grid,
// fills and gain-reduction area from meter messages, and the graph's deletion while meters flow.
#include "Common/TouchScreen/FXUnits/MultiBCompCrossOverWidget.h"
#include "Common/TouchScreen/FXUnits/MultiBCompMeterNetObject.h"
#include "Common/TouchScreen/FXUnits/MultiBCompOverallGainCurveWidget.h"
#include "Common/TouchScreen/FXUnits/MultiBCompPanelConstants.h"
#include "Common/TouchScreen/FXUnits/MultiBCompWidget.h"

#include "tests/QtGUIComponents/WidgetTestSupport.h"
#include "tests/Support/SyscallThreadFixture.h"

#include "AES-Standards/GainConvert.h"
#include "JVFXSystem/CPPHostCode/Common/FXProgramDefine.h"

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

namespace
{
using cGraph = cMultiBCompWidget;
using cPanel = cMultiBCompPanelConstants;

// Each graph is handed the address of this object, so it must outlive them all; a function-local
// static is built on first use and stays until the program ends.
const sGraphStyleData& Style()
{
    static const sGraphStyleData style(sFont(), 0, 0, 0, 0, cPanel::GRAPH_DARK_GRID_LINE_COLOUR,
                                       cPanel::GRAPH_LIGHT_GRID_LINE_COLOUR, cPanel::GRAPH_BACKGROUND_COLOUR,
                                       cPanel::GRAPH_LEGEND_COLOUR);
    return style;
}

// Counts the paints a widget gets.
class cPaintCounter : public QObject
{
public:
    explicit cPaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    // Returning false lets the event go on to the widget, so counting a paint does not suppress
    // it. Paints made by grab() are counted as well, which is why tests reset mPaints after
    // grabbing.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
        {
            ++mPaints;
        }
        return false;
    }
    int mPaints = 0;
};

// Runs a syscall thread beside the GUI thread for each test. Meter messages are delivered on the
// syscall thread, while painting happens only when the test pumps events or grabs a view, so a
// test that checks repaints must first Flush() and then run events.
class MultiBCompWidgetTest : public cWidgetTest
{
protected:
    void SetUp() override
    {
        cWidgetTest::SetUp();
        SyscallSetStartTicks(false);
        InitialiseSyscall();
        {
            // The inner scope gives the poll lock back before the thread starts. TearDown takes
            // the same lock again to destroy the marker.
            cSyscallMessagesPollLocker pollLock;
            mSyscallThread = std::make_unique<cSyscallThread>();
            mMarkerLog = std::make_shared<nSyscallTest::cRecordLog>();
            mMarker = std::make_unique<nSyscallTest::cLockedRecordingObject>("FX Kit Test Marker", mMarkerLog);
        }
        mSyscallThread->StartSyscall();
    }
    void TearDown() override
    {
        // The graphs go with the window while the syscall thread still runs.
        cWidgetTest::TearDown();
        // The thread is stopped before the marker goes, so no delivery can be running into the
        // marker or its log. The rest undoes SetUp in reverse, with the syscall system itself shut
        // down last.
        mSyscallThread->QuitSyscallAndWait();
        {
            cSyscallMessagesPollLocker pollLock;
            mMarker.reset();
        }
        mSyscallThread.reset();
        UninitialiseSyscall();
    }

    // The window is the Qt parent and deletes the graph, so callers need not, but they may delete
    // it earlier. The name becomes that of the graph's meter object, so a test with two graphs
    // alive gives the second a name of its own. A graph added to a window already on screen stays
    // hidden until show() is called.
    cGraph* Graph(cGraph::eMBCBandNumber bands, QRect geometry = QRect(20, 20, 600, 400),
                  const char* name = "MBC Test Meters")
    {
        cGraph* const graph = new cGraph(name, bands, &Style(), &cPanel::MBC_GRAPH_LINE_DATA, mWindow);
        graph->setGeometry(geometry);
        return graph;
    }
    // Paints both views until nothing more is asked: what the event loop would do.
    static void Settle(cGraph* graph)
    {
        // The crossover view comes first because its paint refreshes the sections and band curves
        // that the gain view then builds on. The number of rounds is fixed, and nothing here
        // checks that the graph ended up clean; tests that depend on it assert it themselves.
        for (int round = 0; round < 3; ++round)
        {
            graph->GetCrossOverView()->grab();
            graph->GetGainCurveView()->grab();
        }
        RunEvents();
    }
    // One meter message to the graph's meter object, through the registry.
    static void SendMeter(cGraph* graph, UBYTE band, SWORD value, bool whole = true)
    {
        cJVNetMessage message;
        message.mConnectionId = kLocalConnection;
        message.mDestination = graph->GetGainCurveView()->GetMeterObject()->GetHandle();
        message.mSource = kNoHandle;
        // The method number selects the band: the first meter method is band 0 and each following
        // one is the next band. The band is not checked here, so a test can send band 3 to a
        // three-band graph.
        message.mMethod = UWORD(cMultiBCompMeterNetObject::kFirstMeterMethod + band);
        if (whole)
        {
            message.AppendDataBufferSWORD(value);
        }
        else
        {
            // A single byte is shorter than the word a meter message carries, which makes the
            // malformed message that the meter object has to ignore.
            message.AppendDataBufferUBYTE(UBYTE(value));
        }
        SyscallSendMessage(message);
    }
    // Sends one message per band, three or four depending on the graph, all with the same value,
    // which is one complete meter cycle.
    static void SendCycle(cGraph* graph, SWORD value)
    {
        for (UBYTE band = 0; band < graph->GetBandCount(); ++band)
        {
            SendMeter(graph, band, value);
        }
    }
    // Returns once everything sent before has been delivered.
    bool Flush()
    {
        // The marker message is queued behind the earlier ones, so its arrival shows that they
        // were handled. The log is never cleared, so the target count grows: the third flush waits
        // for three records. The result is false if the record does not come in time, so callers
        // assert it.
        const int marker = ++mFlushes;
        cJVNetMessage message = nSyscallTest::MakeMessage(mMarker->GetHandle(), 0x100);
        SyscallSendMessage(message);
        return mMarkerLog->WaitUntil([marker](const std::vector<nSyscallTest::sRecord>& records) {
            return int(records.size()) >= marker;
        });
    }

    std::unique_ptr<cSyscallThread> mSyscallThread;
    std::shared_ptr<nSyscallTest::cRecordLog> mMarkerLog;
    std::unique_ptr<nSyscallTest::cLockedRecordingObject> mMarker;
    // Markers sent so far in this test; it must grow in step with the records in mMarkerLog, or
    // Flush() would return too early or wait in vain.
    int mFlushes = 0;
};

double Hz(UWORD word)
{
    return UWORDToFreq(word);
}

TEST_F(MultiBCompWidgetTest, CrossoversKeepTheirDistanceFromTheirNeighbours)
{
    cGraph* const four = Graph(cGraph::MBC_FOUR_BANDS);
    cGraph* const three = Graph(cGraph::MBC_THREE_BANDS, QRect(20, 20, 600, 400), "MBC3 Spacing Meters");
    // The two barriers are factors, about 0.414 and 2.414, whose product is close to one. A
    // crossover at 1 kHz therefore reaches from about 414 Hz to 2414 Hz, and two crossovers have
    // room when these spans do not cross.
    const double low = cGraph::MBC_LOWER_FREQ_BARRIER;
    const double high = cGraph::MBC_HIGHER_FREQ_BARRIER;
    // The limits come from the program's own parameter table, so the expected values follow it if
    // the ranges change. The table holds frequency words, hence the conversion to hertz.
    const double minimum = Hz(cFXProgramDefine::GetParameterType(eJVFXParameterType(100)).mMinimum);
    const double maximum = Hz(cFXProgramDefine::GetParameterType(eJVFXParameterType(102)).mMaximum);
    const UWORD k1 = FreqToUWORD(1000.0);
    const UWORD k2 = FreqToUWORD(2000.0);
    const UWORD k10 = FreqToUWORD(10000.0);
    // One call and its outcome: mWhich is the crossover being set, mF0 to mF2 are the words asked
    // for, and mApplied is the word it must end up with. A three-band graph has no third
    // crossover, so mF2 is 0 there and is not passed on.
    struct sExample
    {
        cGraph* mGraph;
        int mWhich;
        UWORD mF0;
        UWORD mF1;
        UWORD mF2;
        UWORD mApplied;
    };
    // Expected frequencies are converted back to words as the graph's are, so the results can be
    // compared exactly instead of within a tolerance.
    const sExample examples[] = {
        // 2.414 kHz above 1 kHz is past 2 kHz: the first crossover comes down to 0.414 x 2414 Hz.
        {four, 0, k1, k2, k10, FreqToUWORD(low * high * Hz(k1))},
        // 828 Hz below 2 kHz clears 1 kHz: the second crossover stays.
        {three, 1, k1, k2, 0, k2},
        // Far enough apart: every crossover as asked.
        {four, 1, k1, FreqToUWORD(3000.0), k10, FreqToUWORD(3000.0)},
        {four, 2, k1, FreqToUWORD(3000.0), k10, k10},
        // Both crossovers above would meet their maximum: the lowest goes down two barriers below it.
        {four, 0, FreqToUWORD(10000.0), FreqToUWORD(15000.0), FreqToUWORD(17000.0),
         FreqToUWORD(low * low * maximum)},
        // The lowest crossover meets its minimum: the second goes up to 2.414 x its minimum.
        {three, 1, FreqToUWORD(30.0), FreqToUWORD(40.0), 0, FreqToUWORD(high * minimum)},
    };
    for (const sExample& entry : examples)
    {
        if (entry.mGraph == four)
        {
            four->SetFourBandFreqs(cGraph::eMBCFreqParam(entry.mWhich), entry.mF0, entry.mF1, entry.mF2);
        }
        else
        {
            three->SetThreeBandFreqs(cGraph::eMBCFreqParam(entry.mWhich), entry.mF0, entry.mF1);
        }
        // Each crossover owns four consecutive sections, so crossover 1 covers positions 4 to 7.
        // All four must carry the same frequency, corrected or not.
        for (int position = 4 * entry.mWhich; position < 4 * entry.mWhich + 4; ++position)
        {
            EXPECT_EQ(entry.mGraph->GetSection(UBYTE(position))->GetFreq(), entry.mApplied)
                << "crossover " << entry.mWhich << " of " << Hz(entry.mF0) << ", " << Hz(entry.mF1) << ", "
                << Hz(entry.mF2);
        }
    }

    // Over a grid of triples: a correction only ever moves a crossover away from the neighbour it
    // meets, never past its request in the other direction, and not at all when there is room.
    const double grid[] = {20, 60, 150, 400, 900, 1500, 3000, 7000, 12000, 18000};
    // The triples are not sorted, so the neighbours may also be equal or in reverse order, such as
    // 18000, 20, 60. The rules below must hold for these as well.
    for (const double a : grid)
    {
        for (const double b : grid)
        {
            for (const double c : grid)
            {
                const UWORD f[3] = {FreqToUWORD(a), FreqToUWORD(b), FreqToUWORD(c)};
                for (int which = 0; which < 3; ++which)
                {
                    four->SetFourBandFreqs(cGraph::eMBCFreqParam(which), f[0], f[1], f[2]);
                    const UWORD applied = four->GetSection(UBYTE(4 * which))->GetFreq();
                    // Compares what the words stand for rather than the grid values, because the
                    // conversion to a word loses a little precision.
                    const double F[3] = {Hz(f[0]), Hz(f[1]), Hz(f[2])};
                    // Room is judged on the requested values. For 3000 Hz, a neighbour at 900 Hz
                    // leaves room below, since the limit is about 1242 Hz, and 1500 Hz does not;
                    // above, 12000 Hz leaves room and 7000 Hz does not, since the limit is about
                    // 7242 Hz.
                    const bool roomBelow = which == 0 || F[which - 1] <= low * F[which];
                    const bool roomAbove = which == 2 || F[which + 1] >= high * F[which];
                    if (roomBelow && roomAbove)
                    {
                        EXPECT_EQ(applied, f[which]) << a << " " << b << " " << c << " #" << which;
                    }
                    else if (which == 0 || (which == 1 && roomBelow))
                    {
                        EXPECT_LE(applied, f[which]) << a << " " << b << " " << c << " #" << which;
                        // However far the request was off, the result must leave the neighbour
                        // above a place within its maximum. The small factor absorbs the rounding
                        // through the words.
                        EXPECT_LE(high * Hz(applied), maximum * 1.0001) << a << " " << b << " " << c;
                    }
                    else
                    {
                        EXPECT_GE(applied, f[which]) << a << " " << b << " " << c << " #" << which;
                        // The word truncates just below 2.414 times where the neighbour stops.
                        EXPECT_GE(low * Hz(applied), low * high * minimum * 0.999) << a << " " << b << " " << c;
                    }
                }
            }
        }
    }
    // No fourth crossover: nothing moves, both views are still asked to repaint.
    const UWORD before = four->GetSection(8)->GetFreq();
    four->SetFourBandFreqs(cGraph::eMBCFreqParam(3), 1, 2, 3);
    EXPECT_EQ(four->GetSection(8)->GetFreq(), before);
    // Drops the traces gathered so far, so the count of one below belongs to the call that
    // follows.
    TakeErrors();
    three->SetFourBandFreqs(cGraph::MBC_FREQ_2, k1, k2, k10);
    EXPECT_EQ(WidgetTestErrors().Count("SetFourBandFreqs on a three-band graph"), 1);
}

// Of a crossover's four sections the first two belong to the band below it and the last two to the
// band above. So the outer bands have two sections and the inner ones four: two crossovers give 2
// + 4 + 2 = 8, three give 2 + 4 + 4 + 2 = 12.
TEST_F(MultiBCompWidgetTest, BandsAndSectionsAreNumberedForEachGraph)
{
    struct sCase
    {
        cGraph::eMBCBandNumber mBands;
        UBYTE mBandCount;
        std::vector<UBYTE> mSectionBands;
        std::vector<std::vector<UBYTE>> mBandSections;
        // The top band of a three-band graph takes the colour of band 3, not band 2, so the
        // highest band looks the same in both graphs.
        std::vector<QColor> mColours;
    };
    const sCase cases[] = {
        {cGraph::MBC_THREE_BANDS, 3, {0, 0, 1, 1, 1, 1, 2, 2}, {{0, 1}, {2, 3, 4, 5}, {6, 7}},
         {cGraph::MBC_BAND_0_COLOR, cGraph::MBC_BAND_1_COLOR, cGraph::MBC_BAND_3_COLOR}},
        {cGraph::MBC_FOUR_BANDS, 4, {0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3},
         {{0, 1}, {2, 3, 4, 5}, {6, 7, 8, 9}, {10, 11}},
         {cGraph::MBC_BAND_0_COLOR, cGraph::MBC_BAND_1_COLOR, cGraph::MBC_BAND_2_COLOR, cGraph::MBC_BAND_3_COLOR}},
        // Any other value builds the four-band graph.
        {cGraph::eMBCBandNumber(7), 4, {0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3},
         {{0, 1}, {2, 3, 4, 5}, {6, 7, 8, 9}, {10, 11}},
         {cGraph::MBC_BAND_0_COLOR, cGraph::MBC_BAND_1_COLOR, cGraph::MBC_BAND_2_COLOR, cGraph::MBC_BAND_3_COLOR}},
    };
    for (const sCase& entry : cases)
    {
        cGraph* const graph = Graph(entry.mBands);
        // These two checks stop the test on failure because the loops below use the graph's own
        // counts to index the expected tables.
        ASSERT_EQ(graph->GetBandCount(), entry.mBandCount);
        ASSERT_EQ(graph->GetSectionCount(), entry.mSectionBands.size());
        for (UBYTE position = 0; position < graph->GetSectionCount(); ++position)
        {
            EXPECT_EQ(graph->GetSection(position)->GetPosition(), position);
            EXPECT_EQ(graph->GetSection(position)->GetBand(), entry.mSectionBands[position]) << int(position);
        }
        for (UBYTE band = 0; band < graph->GetBandCount(); ++band)
        {
            const cMultiBCompBand* const b = graph->GetBand(band);
            EXPECT_EQ(b->GetBandNumber(), band);
            EXPECT_EQ(std::vector<UBYTE>(b->GetSections(), b->GetSections() + b->GetSectionCount()),
                      entry.mBandSections[band])
                << int(band);
            EXPECT_EQ(b->GetLineColour(), entry.mColours[band]) << int(band);
            EXPECT_EQ(b->GetFillColour(), QColor(entry.mColours[band].red(), entry.mColours[band].green(),
                                                 entry.mColours[band].blue(), 120));
        }
        EXPECT_EQ(graph->GetGainCurveView()->GetMeterObject()->GetName(), std::string("MBC Test Meters"));
        // Each case uses the same meter object name, so the graph is deleted before the next one
        // is made instead of being left to the window.
        delete graph;
    }
}

// A three-band graph accepts bands 0 to 2, so band 3 is the first bad one, and each of the four
// setters must trace it once.
TEST_F(MultiBCompWidgetTest, BandSettersValidateTheBandAndTheRatio)
{
    cGraph* const graph = Graph(cGraph::MBC_THREE_BANDS);
    Settle(graph);
    TakeErrors();
    graph->SetThreshold(3, 0.0);
    graph->SetGain(3, 6.0);
    graph->SetRatio(3, 10);
    graph->SetMBCBandIn(3, true);
    EXPECT_EQ(WidgetTestErrors().Count("Band out of range! MBCBand: 3"), 4);
    // The threshold word: 0 is -18 dB. With ratio 2 the full-scale gain is -9 dB.
    graph->SetThreshold(1, 0.0);
    EXPECT_EQ(graph->GetBand(1)->GetThreshold(), -18.0);
    graph->SetRatio(1, 22);
    // The potential gain is computed lazily while painting, so the graph has to be painted before
    // the value can be read.
    Settle(graph);
    // A full-scale signal is 18 dB over the threshold; at ratio 2 half of that is taken away,
    // giving -9 dB, or about 0.355 as a linear factor.
    EXPECT_NEAR(graph->GetBand(1)->mPotentialGain.real(), std::pow(10.0, -9.0 / 20.0), 1e-12);
    // -60 dB at ratio 20: 57 dB of reduction, held at 18.
    graph->SetThreshold(2, 4608.0 - 60 * 256.0);
    graph->SetRatio(2, 52);
    Settle(graph);
    EXPECT_NEAR(graph->GetBand(2)->mPotentialGain.real(), std::pow(10.0, -18.0 / 20.0), 1e-12);
    // An index past the table is traced and taken as the last ratio, before the table is read.
    graph->SetRatio(0, 60);
    EXPECT_EQ(WidgetTestErrors().Count("Ratio index out of range: 60"), 1);
    EXPECT_EQ(graph->GetBand(0)->GetRatioMultiplier(), cGraph::MULTI_B_COMP_RATIO_LOOKUP[52]);
    // The largest 16-bit index must be limited in the same way as one just past the end.
    graph->SetRatio(0, 0xFFFF);
    EXPECT_EQ(graph->GetBand(0)->GetRatioMultiplier(), cGraph::MULTI_B_COMP_RATIO_LOOKUP[52]);
    graph->SetGain(0, 6.0);
    // Gains are given in dB and kept as linear factors: 6 dB becomes 10^(6/20), about 1.995.
    EXPECT_NEAR(graph->GetBand(0)->GetGain(), std::pow(10.0, 0.3), 1e-12);
}

TEST_F(MultiBCompWidgetTest, OnlyWhatChangedIsRecomputedAndUnchangedSettersRepaintNothing)
{
    cGraph* const graph = Graph(cGraph::MBC_FOUR_BANDS);
    // A call applies only the crossover named by its first argument, so it takes three calls to
    // place all three. The frequencies are far enough apart for none to be corrected.
    graph->SetFourBandFreqs(cGraph::MBC_FREQ_0, FreqToUWORD(100), FreqToUWORD(1000), FreqToUWORD(5000));
    graph->SetFourBandFreqs(cGraph::MBC_FREQ_1, FreqToUWORD(100), FreqToUWORD(1000), FreqToUWORD(5000));
    graph->SetFourBandFreqs(cGraph::MBC_FREQ_2, FreqToUWORD(100), FreqToUWORD(1000), FreqToUWORD(5000));
    // Hidden widgets get no paint events from update requests, so the window and the graph must be
    // visible before repaints can be counted.
    ShowWindow(QSize(700, 500));
    graph->show();
    RunEvents();
    Settle(graph);
    cMultiBCompOverallGainCurveWidget* const gainView = graph->GetGainCurveView();
    // True when no flag is set along the whole chain: the sections' structure and response, the
    // bands' stashes and curves, and the gain view's three curves. It reads the live graph, so
    // each call reports the current state.
    const auto allClean = [&] {
        bool clean = !gainView->mStaticDirty && !gainView->mDynamicDirty && !gainView->mPotentialDirty;
        for (UBYTE position = 0; position < graph->GetSectionCount(); ++position)
        {
            clean = clean && !graph->GetSection(position)->IsSPlaneStructDirty() &&
                    !graph->GetSection(position)->IsResponseDirty();
        }
        for (UBYTE b = 0; b < graph->GetBandCount(); ++b)
        {
            const cMultiBCompBand* const band = graph->GetBand(b);
            clean = clean && !band->mResponseStashDirty && !band->mCurveDirty && !band->mStaticDirty &&
                    !band->mPotentialDirty && !band->mPotentialStashDirty;
        }
        return clean;
    };
    // Everything below blames a dirty flag or a paint on one particular setter, which only works
    // from a clean start.
    ASSERT_TRUE(allClean());

    cPaintCounter crossOverPaints(graph->GetCrossOverView());
    cPaintCounter gainPaints(gainView);
    // Values the graph holds already.
    graph->SetGain(2, 0.0);
    graph->SetThreshold(2, 4608.0);
    graph->SetRatio(2, 0);
    graph->SetMBCBandIn(2, false);
    graph->SetBypass(false);
    graph->SetFourBandFreqs(cGraph::MBC_FREQ_1, FreqToUWORD(100), FreqToUWORD(1000), FreqToUWORD(5000));
    RunEvents();
    EXPECT_TRUE(allClean());
    // The crossover call repaints both views, but they find nothing to do.
    EXPECT_LE(crossOverPaints.mPaints, 1);
    crossOverPaints.mPaints = gainPaints.mPaints = 0;
    // Repeated without the crossover call, which asks for a repaint even when nothing changes, so
    // that no paint at all can be demanded.
    graph->SetGain(2, 0.0);
    graph->SetThreshold(2, 4608.0);
    graph->SetMBCBandIn(2, false);
    RunEvents();
    EXPECT_EQ(crossOverPaints.mPaints + gainPaints.mPaints, 0);
    // The current slope repaints both views and marks nothing.
    graph->SetMBCSlopeMode(MBCOMP_SLOPE_6);
    EXPECT_FALSE(graph->GetSection(0)->IsSPlaneStructDirty());
    RunEvents();
    EXPECT_EQ(crossOverPaints.mPaints, 1);
    EXPECT_EQ(gainPaints.mPaints, 1);

    // A threshold touches one band's potential gain and the potential curve, nothing else.
    cMultiBCompBand* const band0 = graph->GetBand(0);
    // Plants values that no computation would give. If band 0 were recomputed they would be
    // overwritten, so finding them again later proves that its curves were left alone.
    band0->mCrossOverCurve[5] = 12345.0;
    band0->mPotentialGainCurve[5] = tComplex(7.0, 7.0);
    const std::vector<double> staticBefore(gainView->GetStaticCurve(), gainView->GetStaticCurve() + 10);
    // The word is -512, which is -20 dB. This and the ratio are both set before events run, so
    // their repaint requests merge into one paint.
    graph->SetThreshold(1, 4608.0 - 20 * 256.0);
    graph->SetRatio(1, 22);
    EXPECT_TRUE(graph->GetBand(1)->mPotentialDirty);
    EXPECT_FALSE(graph->GetBand(1)->mStaticDirty);
    crossOverPaints.mPaints = gainPaints.mPaints = 0;
    RunEvents();
    EXPECT_EQ(gainPaints.mPaints, 1);
    EXPECT_EQ(crossOverPaints.mPaints, 0);
    EXPECT_TRUE(allClean());
    EXPECT_EQ(band0->mCrossOverCurve[5], 12345.0);
    EXPECT_EQ(band0->mPotentialGainCurve[5], tComplex(7.0, 7.0));
    EXPECT_EQ(std::vector<double>(gainView->GetStaticCurve(), gainView->GetStaticCurve() + 10), staticBefore);

    // The second crossover: its four sections, bands 1 and 2 and the curves after them; band 0 and 3 stay.
    graph->SetFourBandFreqs(cGraph::MBC_FREQ_1, FreqToUWORD(100), FreqToUWORD(1500), FreqToUWORD(5000));
    for (UBYTE position = 0; position < 12; ++position)
    {
        EXPECT_EQ(graph->GetSection(position)->IsSPlaneStructDirty(), position >= 4 && position < 8) << int(position);
    }
    // Painting the crossover view alone brings the responses and band curves up to date but leaves
    // the static gain work to the other view. Hence bands 1 and 2 are clean in mCurveDirty and
    // still dirty in mStaticDirty.
    graph->GetCrossOverView()->grab();
    EXPECT_FALSE(band0->mResponseStashDirty);
    EXPECT_EQ(band0->mCrossOverCurve[5], 12345.0);
    EXPECT_FALSE(graph->GetBand(3)->mCurveDirty);
    EXPECT_FALSE(graph->GetBand(1)->mCurveDirty);
    EXPECT_TRUE(graph->GetBand(1)->mStaticDirty);
    EXPECT_TRUE(graph->GetBand(2)->mStaticDirty);
    EXPECT_FALSE(graph->GetBand(3)->mStaticDirty);
    Settle(graph);
    EXPECT_TRUE(allClean());
}

TEST_F(MultiBCompWidgetTest, AZeroWideGraphHasOneSampleAtTenHertz)
{
    cGraph* const graph = Graph(cGraph::MBC_FOUR_BANDS, QRect(0, 0, 0, 100));
    // There is one more sample than pixels of width, so a width of 0 still gives one sample, just
    // as 640 gives 641 in the drawing test.
    graph->Resizeing();
    EXPECT_EQ(graph->GetPixelCount(), 1);
    // The comparison is exact, so the order of the factors and the shortened value of pi matter;
    // another spelling of the same formula may differ in the last bit.
    EXPECT_EQ(graph->GetPixelOmega()[0], (UWORDToFreq(cGraph::AES_FREQ_MIN) * 2) * 3.141592654);
    const cMultiBCompOverallGainCurveWidget* const view = graph->GetGainCurveView();
    EXPECT_EQ(view->GetPolygonVertexCount(), 3);
    EXPECT_EQ(std::vector<UWORD>(view->GetPolygonColumns(), view->GetPolygonColumns() + 3),
              (std::vector<UWORD>{0, 0, 0}));
    graph->resize(0, 100);
    // A view of zero width has nothing to paint, so both are widened to one pixel by hand to run
    // their paint code on the single sample.
    graph->GetGainCurveView()->resize(1, 75);
    graph->GetCrossOverView()->resize(1, 25);
    graph->GetGainCurveView()->grab();
    graph->GetCrossOverView()->grab();
    EXPECT_EQ(graph->GetBand(0)->GetPixelWidth(), 1);
    // The mappings at the edges.
    EXPECT_EQ(cGraph::GetGraphPosFromFreq(cGraph::AES_FREQ_MIN, 500), 0.0);
    EXPECT_EQ(cGraph::GetGraphPosFromFreq(cGraph::AES_FREQ_MAX, 500), 500.0);
    EXPECT_EQ(cGraph::GetFreqFromGraphPos(500, 500), cGraph::AES_FREQ_MAX);
    EXPECT_EQ(cGraph::GetFreqFromGraphPos(0, 500), cGraph::AES_FREQ_MIN);
    EXPECT_EQ(cGraph::ComplexAbs(0.0, 0.0), 0.0);
    EXPECT_DOUBLE_EQ(cGraph::ComplexAbs(3.0, -4.0), 5.0);
    // The square of 1e-300 underflows to zero in a double, so a plain root of the sum of squares
    // would return 0 here.
    EXPECT_DOUBLE_EQ(cGraph::ComplexAbs(-1e-300, 1e-300), std::sqrt(2.0) * 1e-300);
    EXPECT_EQ(TakeErrors(), "");
}

// The pixel of image at (x, y) as a colour without alpha.
QColor At(const QImage& image, int x, int y)
{
    return QColor(image.pixel(x, y) | 0xFF000000u);
}

TEST_F(MultiBCompWidgetTest, ViewsDrawTheGridFillsAndTheGainReductionFromTheMeters)
{
    cGraph* const graph = Graph(cGraph::MBC_FOUR_BANDS, QRect(10, 10, 640, 400));
    for (int which = 0; which < 3; ++which)
    {
        graph->SetFourBandFreqs(cGraph::eMBCFreqParam(which), FreqToUWORD(100), FreqToUWORD(1000),
                                FreqToUWORD(5000));
    }
    ShowWindow(QSize(700, 500));
    graph->show();
    RunEvents();
    Settle(graph);
    cMultiBCompOverallGainCurveWidget* const gainView = graph->GetGainCurveView();
    cMultiBCompCrossOverWidget* const crossOver = graph->GetCrossOverView();
    EXPECT_EQ(gainView->geometry(), QRect(0, 0, 640, 300));
    EXPECT_EQ(crossOver->geometry(), QRect(0, 300, 640, 100));
    const int n = graph->GetPixelCount();
    ASSERT_EQ(n, 641);

    // The grid: above +12 dB only the vertical lines show, dark ones and the light ones over them.
    const QImage gain = gainView->grab().toImage();
    // The view spans 44 dB over 300 pixels with +18 dB at the top, so row 5 is about +17.3 dB,
    // clear of the 12 dB line and the curves.
    const int row = 5;
    const auto column = [n](UWORD word) { return int(std::lround(cGraph::GetGraphPosFromFreq(word, n))); };
    // Looks one pixel to either side, because the column is rounded from a scale of 641 samples
    // while the image is 640 pixels wide.
    const auto near = [&](const QImage& image, int x, int y, QColor colour) {
        for (int dx = -1; dx <= 1; ++dx)
        {
            if (At(image, x + dx, y) == colour)
            {
                return true;
            }
        }
        return false;
    };
    for (const UWORD word : {UWORD(10699), UWORD(16791), UWORD(26007), UWORD(44009), UWORD(51313)})
    {
        EXPECT_TRUE(near(gain, column(word), row, cPanel::GRAPH_DARK_GRID_LINE_COLOUR)) << word;
    }
    for (const UWORD word : cPanel::FREQ_BANDS_LIGHT)
    {
        EXPECT_TRUE(near(gain, column(word), row, cPanel::GRAPH_LIGHT_GRID_LINE_COLOUR)) << word;
        EXPECT_FALSE(near(gain, column(word), row, cPanel::GRAPH_DARK_GRID_LINE_COLOUR)) << word;
    }
    // Between lines, the background; the 12 dB line is dark, at y = 6 x 300 / 44.
    EXPECT_EQ(At(gain, column(10699) + 8, row), QColor(0, 0, 0));
    // This is 40.9 cut down to 40, so the line may have been drawn on row 40 or 41 and both are
    // accepted.
    const int twelveDb = int(6 * 300 / 44.0);
    EXPECT_TRUE(At(gain, column(10699) + 8, twelveDb) == cPanel::GRAPH_DARK_GRID_LINE_COLOUR ||
                At(gain, column(10699) + 8, twelveDb + 1) == cPanel::GRAPH_DARK_GRID_LINE_COLOUR);
    // The static curve in its yellow, near 0 dB; no gain-reduction area yet.
    const int x = column(FreqToUWORD(300));
    const int staticY = int(gainView->GetStaticCurve()[x]);
    // 0 dB is at y = 122.7; the tolerance of 30 pixels is 4.4 dB.
    EXPECT_NEAR(staticY, 18 * 300 / 44.0, 30);
    bool yellow = false;
    for (int y = staticY - 2; y <= staticY + 2; ++y)
    {
        const QColor c = At(gain, x, y);
        yellow = yellow || (c.red() > 120 && c.green() > 120 && c.blue() < 60);
    }
    EXPECT_TRUE(yellow);
    // Measures the gain-reduction area by counting strongly red pixels. The yellow curve is not
    // counted, because its green part is too high.
    const auto reds = [](const QImage& image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
        {
            for (int x = 0; x < image.width(); ++x)
            {
                const QColor c = At(image, x, y);
                count += c.red() > 150 && c.green() < 60 && c.blue() < 60 ? 1 : 0;
            }
        }
        return count;
    };
    EXPECT_EQ(reds(gain), 0);

    // The crossover view: every band out, grey over the background; a band switched in takes its colour.
    QImage crossImage = crossOver->grab().toImage();
    // 35 Hz is well below the first crossover at 100 Hz, so the pixel sampled here shows the fill
    // of band 0.
    const int lowColumn = column(FreqToUWORD(35));
    const QColor grey = At(crossImage, lowColumn, 90);
    EXPECT_EQ(grey.red(), grey.green());
    EXPECT_EQ(grey.green(), grey.blue());
    EXPECT_GT(grey.red(), 40);
    graph->SetMBCBandIn(0, true);
    RunEvents();
    crossImage = crossOver->grab().toImage();
    const QColor magenta = At(crossImage, lowColumn, 90);
    EXPECT_GT(magenta.red(), 100);
    EXPECT_LT(magenta.green(), 60);
    EXPECT_GT(magenta.blue(), 100);
    graph->SetBypass(true);
    crossImage = crossOver->grab().toImage();
    // Band 0 is still switched in, yet under bypass it must look exactly like a band that is out.
    EXPECT_EQ(At(crossImage, lowColumn, 90), grey);
    graph->SetBypass(false);
    graph->SetMBCBandIn(0, false);

    // Meters: a hundred complete cycles are only counted; the 101st with a change repaints once.
    cMultiBCompMeterNetObject* const meters = gainView->GetMeterObject();
    cPaintCounter paints(gainView);
    Settle(graph);
    paints.mPaints = 0;
    for (int cycle = 0; cycle < 100; ++cycle)
    {
        // The value alternates between -2560 and -2561, so every cycle brings a change and only
        // the start-up countdown can be holding the repaints back. The last cycle is number 99,
        // which leaves -2561.
        SendCycle(graph, SWORD(-2560 - cycle % 2));
    }
    ASSERT_TRUE(Flush());
    RunEvents();
    EXPECT_EQ(meters->GetStartUpCountdown(), 0);
    EXPECT_EQ(paints.mPaints, 0);
    EXPECT_EQ(meters->GetMeterValue(1), -2561);
    // Meter words are 1/256 dB, so the linear gain is 10^(word / 256 / 20), or 10^(word / 5120);
    // -2560 is -10 dB, about 0.316.
    EXPECT_EQ(meters->GetMeterGain(1), std::pow(10.0, -2561 / 5120.0));
    EXPECT_EQ(reds(gainView->grab().toImage()), 0);
    // A grab is a paint too.
    paints.mPaints = 0;
    SendCycle(graph, -2560);
    ASSERT_TRUE(Flush());
    ASSERT_TRUE(WaitUntil([&] { return paints.mPaints >= 1; }));
    // Runs the events once more so that a surplus second repaint would show up before the exact
    // count is checked.
    RunEvents();
    EXPECT_EQ(paints.mPaints, 1);
    EXPECT_NEAR(meters->GetMeterGain(1), 0.316227766, 1e-9);
    const QImage reduced = gainView->grab().toImage();
    // The area lies between the static curve and the dynamic one 10 dB below it.
    const double staticAt = gainView->GetStaticCurve()[x];
    const double dynamicAt = gainView->GetDynamicCurve()[x];
    EXPECT_NEAR(dynamicAt - staticAt, 10 * 300 / 44.0, 0.01);
    // The area is about 68 pixels high and 640 wide, some 43,600 pixels. Asking for 30,000 leaves
    // room for lines drawn over it and blended edges.
    EXPECT_GT(reds(reduced), 600 * 50);
    const QColor inside = At(reduced, x, int((staticAt + dynamicAt) / 2));
    EXPECT_GT(inside.red(), 150);
    EXPECT_LT(inside.green(), 60);
    // Unchanged cycles and a cycle cut short by a message without a word repaint nothing.
    paints.mPaints = 0;
    SendCycle(graph, -2560);
    SendCycle(graph, -2560);
    SendMeter(graph, 0, 0, false);
    ASSERT_TRUE(Flush());
    RunEvents();
    EXPECT_EQ(paints.mPaints, 0);
    EXPECT_EQ(WidgetTestErrors().Count("meter message for band 0 with 1 data bytes ignored"), 1);
    EXPECT_EQ(meters->GetMeterValue(0), -2560);
    // Three changed cycles one after another: at most one repaint each.
    for (int cycle = 0; cycle < 3; ++cycle)
    {
        SendCycle(graph, SWORD(-1000 * (cycle + 1)));
        ASSERT_TRUE(Flush());
        // Waits for each repaint before sending the next cycle; otherwise several requests could
        // merge into one paint and the exact count would fail.
        ASSERT_TRUE(WaitUntil([&] { return paints.mPaints >= cycle + 1; }));
        RunEvents();
        EXPECT_EQ(paints.mPaints, cycle + 1);
    }
    // Bypassed, the area is grey.
    graph->SetBypass(true);
    EXPECT_EQ(reds(gainView->grab().toImage()), 0);
}

// The countdown starts at 100 cycles, so 99 full ones leave it at 1. The last cycle then consists
// of messages for bands 3, 1 and 2, with none for band 0.
TEST_F(MultiBCompWidgetTest, AThreeBandCycleIsThreeMessagesAndTheFourthValueIsKept)
{
    cGraph* const graph = Graph(cGraph::MBC_THREE_BANDS, QRect(0, 0, 300, 200), "MBC3 Test Meters");
    cMultiBCompMeterNetObject* const meters = graph->GetGainCurveView()->GetMeterObject();
    for (int cycle = 0; cycle < 99; ++cycle)
    {
        SendCycle(graph, -100);
    }
    SendMeter(graph, 3, -777);
    SendMeter(graph, 1, -2560);
    ASSERT_TRUE(Flush());
    EXPECT_EQ(meters->GetStartUpCountdown(), 1);
    EXPECT_EQ(meters->GetMeterValue(3), -777);
    // The new word for band 1 has arrived, but the gain stays at 1.0 until the message for band 2
    // ends the start-up countdown.
    EXPECT_EQ(meters->GetMeterGain(1), 1.0);
    SendMeter(graph, 2, -100);
    ASSERT_TRUE(Flush());
    EXPECT_EQ(meters->GetStartUpCountdown(), 0);
    EXPECT_NEAR(meters->GetMeterGain(1), std::pow(10.0, -0.5), 1e-12);
}

TEST_F(MultiBCompWidgetTest, DeletingAGraphWhileMetersFlowIsSafe)
{
    ShowWindow();
    for (int round = 0; round < 5; ++round)
    {
        cGraph* const graph = Graph(round % 2 == 0 ? cGraph::MBC_FOUR_BANDS : cGraph::MBC_THREE_BANDS,
                                    QRect(0, 0, 300, 200), "MBC Flowing Meters");
        graph->show();
        // The handle is copied while the graph exists, because the source thread goes on sending
        // after the deletion and must not touch the graph to find its target.
        const UWORD handle = graph->GetGainCurveView()->GetMeterObject()->GetHandle();
        std::atomic<bool> stop{false};
        // Raises the number of messages required before the deletion by 1000 each round, from 1000
        // to 5000, so the graph is deleted at a different point in the flow.
        std::atomic<int> sent{0};
        std::thread source([&] {
            for (int i = 0; !stop.load(); ++i)
            {
                cJVNetMessage message;
                message.mConnectionId = kLocalConnection;
                message.mDestination = handle;
                message.mSource = kNoHandle;
                // Cycles through four bands in every round, so the three-band graphs also receive
                // values for a band they do not have.
                message.mMethod = UWORD(256 + i % 4);
                message.AppendDataBufferSWORD(SWORD(-(i % 3000)));
                SyscallSendMessage(message);
                sent.fetch_add(1);
                if (i % 64 == 0)
                {
                    std::this_thread::yield();
                }
            }
        });
        // Let a few hundred cycles through, painting as they come, then delete the graph mid-flow.
        ASSERT_TRUE(WaitUntil([&] { return sent.load() > 1000 * (round + 1); }));
        delete graph;
        RunEvents();
        // The source stops only after the deletion, so messages keep arriving for a handle whose
        // object is gone. It must be joined before the round ends, since it uses stop, sent and
        // handle by reference.
        stop.store(true);
        source.join();
        // The marker still gets through, which shows that the syscall thread survived the deletion
        // and has worked off the messages left in the queue.
        ASSERT_TRUE(Flush());
        RunEvents();
    }
}
} // namespace
