// The dynamics unit's multiband graph in a real X server beside a running registry and syscall
// thread, in a host that records what the graph tells the form: the layout and the axes, band
// products and sums against the section formulas written out here, the crossover limits of both
// modes against codes worked out apart from the code, mouse and touch drags, three-band mode,
// bypass and the highlighted points as grabbed pixels, and the meter object fed by a probe.
#include "Common/TouchScreen/Dynamics/DynamicsMultiBCompCrossOverWidget.h"
#include "Common/TouchScreen/Dynamics/DynamicsMultiBCompMeterNetObject.h"
#include "Common/TouchScreen/Dynamics/DynamicsMultiBCompOverallGainCurveWidget.h"
#include "Common/TouchScreen/Dynamics/DynamicsMultiBCompWidget.h"

#include "QtGUIComponents/Widgets/JVCCTextHover.h"
#include "tests/QtGUIComponents/WidgetTestSupport.h"
#include "tests/Support/SyscallThreadFixture.h"

#include <QTouchEvent>

#include <atomic>
#include <cmath>
#include <complex>
#include <thread>
#include <utility>
#include <vector>

namespace
{
using cGraph = cDynamicsMultiBCompWidget;
using cGainPane = cDynamicsMultiBCompOverallGainCurveWidget;
using cCrossPane = cDynamicsMultiBCompCrossOverWidget;
using tC = std::complex<double>;

const sGraphStyleData& Style()
{
    static const sGraphStyleData style(sFont(), 0, 3, 1, 0, QColor(0, 70, 80), QColor(0, 89, 99), Qt::black,
                                       QColor(0, 145, 160));
    return style;
}
const sGainFreqGraphLineData kNoLines(nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0);
const sGainFreqGraphLineDataWithLegend kNoGrid(&kNoLines, nullptr, nullptr, 0, 0);

// The form's side of the graph: every driver call in order, and a frequency drag answered as the
// form answers it, through SetBandFreqs with the other two current codes.
class cHost : public QWidget, public iDynamicsMultiBCompFreqDriver, public iDynamicsMultiBCompGainDriver
{
public:
    explicit cHost(QWidget* parent) : QWidget(parent) {}
    void MultiBCompFrequencyDragged(eDynMBCFreqParam param, UWORD code) override
    {
        mFreqDrags.emplace_back(int(param), code);
        if (mGraph != nullptr && mAnswerDrags)
        {
            UWORD f[3] = {mGraph->GetFreq(0), mGraph->GetFreq(1), mGraph->GetFreq(2)};
            f[param] = code;
            mSent.emplace_back(int(param), mGraph->SetBandFreqs(param, f[0], f[1], f[2]));
        }
    }
    void MultiBCompFrequencyDragpointActive(eDynMBCFreqParam param) override { mFreqActive.push_back(int(param)); }
    void MultiBandCompGainDragged(eZezovuMBCBandSubType band, UWORD code) override
    {
        mGainDrags.emplace_back(int(band), code);
    }
    void MultiBandCompGainDragpointActive(eZezovuMBCBandSubType band) override { mGainActive.push_back(int(band)); }

    cGraph* mGraph = nullptr;
    bool mAnswerDrags = true;
    std::vector<std::pair<int, UWORD>> mFreqDrags;
    std::vector<std::pair<int, UWORD>> mSent;
    std::vector<int> mFreqActive;
    std::vector<std::pair<int, UWORD>> mGainDrags;
    std::vector<int> mGainActive;
};

class cPaintCounter : public QObject
{
public:
    explicit cPaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
        {
            ++mPaints;
        }
        return false;
    }
    std::atomic<int> mPaints{0};
};

// The net object the test's meter messages come from, as the metering repeater's would.
class cProbe : public cNetObject
{
public:
    explicit cProbe(const char* name) : cNetObject(name, 0) {}
    ~cProbe() override
    {
        if (IsRegistered())
        {
            Unregister();
        }
    }
};

bool IsOrange(const QColor& c) { return c.red() > 200 && c.green() > 140 && c.blue() < 110; }

double Hz(UWORD code) { return 4.0 * std::pow(2.0, code / 4608.0); }

// The section responses from their textbook forms: type by slope mode and position in a group of four.
tC Section(int mode, int index, UWORD code, double w)
{
    static constexpr int kTypes[3][4] = {{4, 2, 3, 2}, {4, 5, 3, 1}, {5, 5, 1, 1}};
    const double w0 = 2.0 * 3.14159265358979 * Hz(code);
    const double e = mode == 2 ? std::sqrt(2.0) * w0 : w0;
    const tC s(0.0, w);
    switch (kTypes[mode][index % 4])
    {
    case 1:
        return s * s / (s * s + e * s + w0 * w0);
    case 3:
        return s / (s + w0);
    case 4:
        return w0 / (s + w0);
    case 5:
        return w0 * w0 / (s * s + e * s + w0 * w0);
    default:
        return 1.0;
    }
}

class DynamicsMultiBCompWidgetTest : public cWidgetTest
{
protected:
    void SetUp() override
    {
        cWidgetTest::SetUp();
        SyscallSetStartTicks(false);
        InitialiseSyscall();
        {
            cSyscallMessagesPollLocker pollLock;
            mSyscallThread = std::make_unique<cSyscallThread>();
            mMarkerLog = std::make_shared<nSyscallTest::cRecordLog>();
            mMarker = std::make_unique<nSyscallTest::cLockedRecordingObject>("Dyn MBC Test Marker", mMarkerLog);
            mProbe = std::make_unique<cProbe>("Dyn MBC Meter Probe");
        }
        mSyscallThread->StartSyscall();
        mHost = new cHost(mWindow);
        mHost->setGeometry(0, 0, 1100, 500);
    }
    void TearDown() override
    {
        // The graph goes with the window while the syscall thread still runs.
        cWidgetTest::TearDown();
        mSyscallThread->QuitSyscallAndWait();
        {
            cSyscallMessagesPollLocker pollLock;
            mMarker.reset();
            mProbe.reset();
        }
        mSyscallThread.reset();
        UninitialiseSyscall();
    }

    cGraph* MakeGraph(QRect geometry = QRect(20, 20, 1000, 400), const char* name = "Dyn MBC Test Meter Netobject")
    {
        auto* const graph = new cGraph(mHost, mHost, name, &Style(), &kNoGrid, mHost);
        mHost->mGraph = graph;
        graph->setGeometry(geometry);
        ShowWindow(QSize(1100, 500));
        RunEvents();
        return graph;
    }
    // Crossovers far apart, all bands in at 0 dB.
    static void Spread(cGraph* graph)
    {
        graph->SetBandFreqs(DYN_MBC_FREQ_1, 20000, 32000, 44000);
        graph->SetBandFreqs(DYN_MBC_FREQ_2, 20000, 32000, 44000);
        graph->SetBandFreqs(DYN_MBC_FREQ_3, 20000, 32000, 44000);
        for (UBYTE b = 0; b < 4; ++b)
        {
            graph->SetMBCBandIn(b, true);
            graph->SetGain(b, 0x8000);
        }
    }
    static void Paint(cGraph* graph)
    {
        graph->GetCrossOverWidget()->grab();
        graph->GetOverallGainCurveWidget()->grab();
        graph->GetCrossOverWidget()->grab();
    }
    // One meter message from the probe to the graph's meter object, through the registry.
    void SendMeter(cGraph* graph, UBYTE band, SWORD value, bool whole = true)
    {
        cJVNetMessage message;
        message.mConnectionId = kLocalConnection;
        message.mDestination = graph->GetOverallGainCurveWidget()->GetMeterNetObject()->GetHandle();
        message.mSource = mProbe->GetHandle();
        message.mMethod = UWORD(cDynamicsMultiBCompMeterNetObject::kFirstMeterMethod + band);
        if (whole)
        {
            message.AppendDataBufferSWORD(value);
        }
        else
        {
            message.AppendDataBufferUBYTE(UBYTE(value));
        }
        SyscallSendMessage(message);
    }
    // Returns once everything sent before has been delivered.
    bool Flush()
    {
        const int marker = ++mFlushes;
        cJVNetMessage message = nSyscallTest::MakeMessage(mMarker->GetHandle(), 0x100);
        SyscallSendMessage(message);
        return mMarkerLog->WaitUntil(
            [marker](const std::vector<nSyscallTest::sRecord>& records) { return int(records.size()) >= marker; });
    }
    void Touch(QWidget* widget, QEvent::Type type, int id, QPoint point)
    {
        QTest::QTouchEventSequence sequence = QTest::touchEvent(Window(), WidgetTestTouchDevice());
        const QPoint at = InWindow(widget, point);
        if (type == QEvent::TouchBegin)
        {
            sequence.press(id, at, Window());
        }
        else if (type == QEvent::TouchUpdate)
        {
            sequence.move(id, at, Window());
        }
        else
        {
            sequence.release(id, at, Window());
        }
        sequence.commit();
        RunEvents();
    }
    static QPoint GainPoint(cGraph* graph, UBYTE band)
    {
        const cDynamicsMultiBCompBand* const b = graph->GetBand(band);
        return QPoint(int(b->GetDragPointX()), int(b->GetDragPointY()));
    }
    static QPoint FreqPoint(cGraph* graph, int param)
    {
        const QPointF p = graph->GetCrossOverWidget()->GetFreqDragPoint(param);
        return QPoint(int(p.x()), int(p.y()));
    }

    cHost* mHost = nullptr;
    std::unique_ptr<cSyscallThread> mSyscallThread;
    std::shared_ptr<nSyscallTest::cRecordLog> mMarkerLog;
    std::unique_ptr<nSyscallTest::cLockedRecordingObject> mMarker;
    std::unique_ptr<cProbe> mProbe;
    int mFlushes = 0;
};
} // namespace

TEST_F(DynamicsMultiBCompWidgetTest, LayoutAndAxesFollowTheGraphSize)
{
    cGraph* const graph = MakeGraph();
    EXPECT_EQ(graph->GetOverallGainCurveWidget()->geometry(), QRect(0, 0, 1000, 300));
    EXPECT_EQ(graph->GetCrossOverWidget()->geometry(), QRect(0, 300, 1000, 100));
    EXPECT_EQ(graph->GetPixelWidth(), 1001);
    // 20 Hz, 1 kHz and 18 kHz as codes.
    graph->SetBandFreqs(DYN_MBC_FREQ_1, 10699, 36706, 55921);
    graph->SetBandFreqs(DYN_MBC_FREQ_2, 10699, 36706, 55921);
    graph->SetBandFreqs(DYN_MBC_FREQ_3, 10699, 36706, 55921);
    Paint(graph);
    EXPECT_EQ(FreqPoint(graph, 0), QPoint(91, 50));
    EXPECT_EQ(FreqPoint(graph, 1), QPoint(606, 50));
    EXPECT_EQ(FreqPoint(graph, 2), QPoint(987, 50));
    // Gain points halfway through each band, at 0 dB: 18 dB down 300 / 44 pixels each.
    EXPECT_EQ(graph->GetBand(0)->GetDragPointX(), 45);
    EXPECT_EQ(graph->GetBand(1)->GetDragPointX(), 348);
    EXPECT_EQ(graph->GetBand(2)->GetDragPointX(), 796);
    EXPECT_EQ(graph->GetBand(3)->GetDragPointX(), 994);
    EXPECT_NEAR(graph->GetBand(0)->GetDragPointY(), 18.0 * 300.0 / 44.0, 1e-9);

    EXPECT_EQ(cGraph::GetFreqFromGraphPos(0, 1001), 6091);
    EXPECT_EQ(cGraph::GetFreqFromGraphPos(500, 1001), 31330);
    EXPECT_EQ(cGraph::GetFreqFromGraphPos(1001, 1001), 56621);
    EXPECT_NEAR(cGraph::GetGraphPosFromFreq(36707, 1001), 30616.0 * 1001.0 / 50530.0, 1e-9);
    EXPECT_NEAR(graph->GetCrossOverGraphPosFromGain(-3.0), 50.0, 1e-9);
    EXPECT_NEAR(graph->GetGainFromCrossOverGraphPos(100.0), -6.0, 1e-9);
    EXPECT_NEAR(graph->GetOverallGainCurveGraphPosFromGain(-26.0), 300.0, 1e-9);
    EXPECT_NEAR(graph->GetGainFromOverallGainCurveGraphPos(0.0), 18.0, 1e-9);

    // A new size lays both panes out again and evaluates the new width.
    graph->resize(600, 200);
    RunEvents();
    EXPECT_EQ(graph->GetCrossOverWidget()->geometry(), QRect(0, 150, 600, 50));
    EXPECT_EQ(graph->GetPixelWidth(), 601);
    EXPECT_EQ(FreqPoint(graph, 0).x(), int((10699 - 6091) * 601.0 / 50530.0));
}

TEST_F(DynamicsMultiBCompWidgetTest, BandProductsAndSumsMatchTheSectionFormulas)
{
    cGraph* const graph = MakeGraph(QRect(20, 20, 300, 200));
    const UWORD f[3] = {21398, 32098, 44009};
    const UWORD gains[4] = {0x8000 + 60, 0x8000 - 30, 0x8000 + 15, 0x8000};
    for (bool three : {false, true})
    {
        graph->SetNumberOfActiveBands(three, f[0], f[1], f[2]);
        for (int k = 0; k < 3; ++k)
        {
            graph->SetBandFreqs(eDynMBCFreqParam(k), f[0], f[1], f[2]);
        }
        for (UBYTE b = 0; b < 4; ++b)
        {
            graph->SetMBCBandIn(b, b != 1);
            graph->SetGain(b, gains[b]);
        }
        for (int mode = 0; mode < 3; ++mode)
        {
            graph->SetMBCSlopeMode(UBYTE(mode));
            Paint(graph);
            const int n = graph->GetPixelWidth();
            // The sections each band multiplies and the crossover each section sits at.
            const std::vector<std::vector<std::pair<int, UWORD>>> lists =
                three ? std::vector<std::vector<std::pair<int, UWORD>>>{{{0, f[0]}, {1, f[0]}},
                                                                        {{2, f[0]}, {3, f[0]}, {4, f[2]}, {5, f[2]}},
                                                                        {},
                                                                        {{6, f[2]}, {7, f[2]}}}
                      : std::vector<std::vector<std::pair<int, UWORD>>>{
                            {{0, f[0]}, {1, f[0]}},
                            {{2, f[0]}, {3, f[0]}, {4, f[1]}, {5, f[1]}},
                            {{6, f[1]}, {7, f[1]}, {8, f[2]}, {9, f[2]}},
                            {{10, f[2]}, {11, f[2]}}};
            const double* const staticY =
                graph->GetOverallGainCurveWidget()->GetCurve(cGainPane::STATIC_CURVE);
            for (int i = 0; i < n; i += 7)
            {
                const UWORD code = UWORD(6091 + (i * 50530) / n);
                const double w = 2.0 * 3.141592654 * Hz(code);
                tC sum = 0.0;
                for (UBYTE b = 0; b < 4; ++b)
                {
                    if (lists[b].empty())
                    {
                        continue;
                    }
                    tC product = 1.0;
                    for (const auto& entry : lists[b])
                    {
                        product *= Section(mode, entry.first, entry.second, w);
                    }
                    SCOPED_TRACE(testing::Message() << "three " << three << " mode " << mode << " band " << int(b)
                                                    << " column " << i);
                    const tC got = graph->GetBand(b)->mFunctionStash[i];
                    ASSERT_NEAR(std::abs(got - product), 0.0, 1e-9);
                    const double m = std::abs(product);
                    const double dB = m == 0.0 ? -80.0 : 20.0 * std::log10(m);
                    ASSERT_NEAR(graph->GetBand(b)->mCrossOverPixelY[i], -dB * 50.0 / 6.0, 1e-6);
                    // A band that is out adds its crossover response at 0 dB.
                    const double g = b == 1 ? 1.0 : std::pow(10.0, ((gains[b] - 0x8000) / 10.0) / 20.0);
                    sum += product * g;
                }
                const double dB = 20.0 * std::log10(std::abs(sum));
                ASSERT_NEAR(staticY[i], (18.0 - dB) * 150.0 / 44.0, 1e-6) << "column " << i;
            }
        }
    }
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(DynamicsMultiBCompWidgetTest, PotentialGainAndRatiosFollowThresholds)
{
    cGraph* const graph = MakeGraph(QRect(20, 20, 300, 200));
    Spread(graph);
    // A -46 dB threshold with ratio 20: (-46 - 18) x 0.95 dB, held at -18.
    graph->SetThreshold(0, -46.0 * 256.0);
    graph->SetRatio(0, 52);
    // -10 dB with ratio 2: -28 x 0.5 = -14 dB.
    graph->SetThreshold(1, -10.0 * 256.0);
    graph->SetRatio(1, 22);
    // Ratio index 0 is no compression at all.
    graph->SetThreshold(2, -40.0 * 256.0);
    graph->SetRatio(2, 0);
    Paint(graph);
    EXPECT_NEAR(graph->GetBand(0)->mPotentialGain.real(), std::pow(10.0, -18.0 / 20.0), 1e-12);
    EXPECT_NEAR(graph->GetBand(1)->mPotentialGain.real(), std::pow(10.0, -14.0 / 20.0), 1e-12);
    EXPECT_EQ(graph->GetBand(2)->mPotentialGain, tC(1.0, 0.0));
    EXPECT_NEAR(cGraph::DYNAMCIS_MULTI_B_COMP_RATIO_LOOKUP[52], 0.95, 1e-15);
    EXPECT_EQ(graph->GetRatio(1), 22);

    // The same values again schedule no repaint.
    RunEvents();
    cPaintCounter paints(graph->GetOverallGainCurveWidget());
    graph->SetThreshold(1, -10.0 * 256.0);
    graph->SetRatio(1, 22);
    graph->SetGain(1, 0x8000);
    RunEvents();
    EXPECT_EQ(paints.mPaints, 0);

    // A ratio index past the table is traced and read as its last row, never past the table's end.
    graph->SetRatio(3, 60);
    EXPECT_NE(TakeErrors().find("Ratio index out of range: 60"), std::string::npos);
    EXPECT_EQ(graph->GetRatio(3), 52);

    graph->SetGain(4, 0x8000);
    graph->SetThreshold(5, 0.0);
    graph->SetRatio(9, 3);
    const std::string errors = TakeErrors();
    EXPECT_NE(errors.find("Band out of range! MBCBand: 4"), std::string::npos);
    EXPECT_NE(errors.find("Band out of range! MBCBand: 5"), std::string::npos);
    EXPECT_NE(errors.find("Band out of range! MBCBand: 9"), std::string::npos);
}

TEST_F(DynamicsMultiBCompWidgetTest, CrossoversKeepTheirSpacingInBothModes)
{
    struct sCase
    {
        bool mThree;
        int mParam;
        UWORD mIn[3];
        UWORD mOut[3];
    };
    // Worked out from the spacing rules in hertz, apart from this code.
    const sCase cases[] = {
        {true, 0, {41314, 30000, 45922}, {41309, 30000, 47172}},
        {true, 0, {20000, 30000, 50000}, {20000, 30000, 50000}},
        {true, 2, {30000, 30000, 32000}, {26137, 30000, 32000}},
        {true, 2, {12000, 30000, 11000}, {10699, 30000, 16557}},
        {true, 1, {20000, 60000, 50000}, {20000, 55921, 50000}},
        {true, 0, {55000, 30000, 55921}, {50058, 30000, 55921}},
        {false, 0, {30000, 31000, 50000}, {29995, 35858, 50000}},
        {false, 0, {50000, 52000, 54000}, {44195, 50058, 55921}},
        {false, 1, {20000, 21000, 50000}, {15137, 21000, 50000}},
        {false, 1, {20000, 50000, 51000}, {20000, 49995, 55858}},
        {false, 2, {20000, 40000, 41000}, {20000, 35137, 41000}},
        {false, 2, {11000, 12000, 13000}, {10699, 16557, 22416}},
        {false, 1, {10000, 30000, 60000}, {10699, 30000, 55921}},
        {false, 0, {20000, 30000, 50000}, {20000, 30000, 50000}},
    };
    cGraph* const graph = MakeGraph(QRect(20, 20, 500, 200));
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "three " << c.mThree << " param " << c.mParam << " in " << c.mIn[0]
                                        << " " << c.mIn[1] << " " << c.mIn[2]);
        graph->SetNumberOfActiveBands(c.mThree, 20000, 30000, 40000);
        const UWORD sectionsBefore = graph->GetSection(c.mThree, c.mThree ? 0 : 4)->GetFreq();
        const UWORD got = graph->SetBandFreqs(eDynMBCFreqParam(c.mParam), c.mIn[0], c.mIn[1], c.mIn[2]);
        EXPECT_EQ(got, c.mOut[c.mParam]);
        for (int k = 0; k < 3; ++k)
        {
            EXPECT_EQ(graph->GetFreq(k), c.mOut[k]) << "crossover " << k;
        }
        // Only the changed crossover's sections take the code.
        const UBYTE first = UBYTE(c.mThree ? (c.mParam == 0 ? 0 : 4) : 4 * c.mParam);
        if (!(c.mThree && c.mParam == 1))
        {
            EXPECT_EQ(graph->GetSection(c.mThree, first)->GetFreq(), c.mOut[c.mParam]);
        }
        else
        {
            EXPECT_EQ(graph->GetSection(true, 0)->GetFreq(), sectionsBefore);
        }
        graph->SetNumberOfActiveBands(!c.mThree, 20000, 30000, 40000);
    }
    // The mode change keeps the codes it is given as they are.
    graph->SetNumberOfActiveBands(false, 20000, 30000, 40000);
    graph->SetNumberOfActiveBands(true, 20000, 20001, 20002);
    EXPECT_EQ(graph->GetFreq(1), 20001);
    graph->SetNumberOfActiveBands(true, 1, 2, 3);
    EXPECT_EQ(graph->GetFreq(0), 20000);
}

TEST_F(DynamicsMultiBCompWidgetTest, MouseDragsSendClampedGainCodesAndTheHigherBandWinsATie)
{
    cGraph* const graph = MakeGraph();
    Spread(graph);
    graph->SetDrawDragPoints(true);
    Paint(graph);
    cGainPane* const pane = graph->GetOverallGainCurveWidget();
    const QPoint p2 = GainPoint(graph, 2);
    MousePress(pane, p2 + QPoint(3, 2));
    ASSERT_EQ(mHost->mGainActive, std::vector<int>{2});
    // Up 30 pixels: 30 x 44 / 300 = 4.4 dB more.
    MouseMove(pane, p2 + QPoint(3, -28));
    ASSERT_FALSE(mHost->mGainDrags.empty());
    EXPECT_EQ(mHost->mGainDrags.back(), std::make_pair(2, UWORD(0x8000 + 44)));
    // Far above and far below: the range stops the point, the code never leaves -6 .. +18 dB.
    MouseMove(pane, QPoint(p2.x(), -400));
    EXPECT_EQ(mHost->mGainDrags.back(), std::make_pair(2, UWORD(0x80B4)));
    const size_t sent = mHost->mGainDrags.size();
    MouseMove(pane, QPoint(p2.x(), -500));
    EXPECT_EQ(mHost->mGainDrags.size(), sent);
    MouseMove(pane, QPoint(p2.x(), 900));
    EXPECT_EQ(mHost->mGainDrags.back(), std::make_pair(2, UWORD(0x7FC4)));
    MouseRelease(pane, QPoint(p2.x(), 900));
    EXPECT_EQ(pane->GetSelectedBand(), nullptr);

    // Two points the same distance away: the higher band is taken. A width where the two
    // points lie an even number of pixels apart has a column halfway between them.
    graph->SetGain(1, 0x8000);
    graph->SetGain(2, 0x8000);
    QPoint c;
    QPoint d;
    for (int w = 200; w < 240; ++w)
    {
        graph->resize(w, 400);
        RunEvents();
        c = GainPoint(graph, 1);
        d = GainPoint(graph, 2);
        if ((d.x() - c.x()) % 2 == 0)
        {
            break;
        }
    }
    ASSERT_EQ((d.x() - c.x()) % 2, 0);
    ASSERT_LT((d.x() - c.x()) / 2 - 8, 32);
    mHost->mGainActive.clear();
    MouseClick(pane, QPoint((c.x() + d.x()) / 2, c.y()));
    EXPECT_EQ(mHost->mGainActive, std::vector<int>{2});
    // Far from every point: nothing is taken and the driver hears nothing.
    mHost->mGainActive.clear();
    MousePress(pane, QPoint(c.x(), c.y() + 100));
    EXPECT_TRUE(mHost->mGainActive.empty());
    EXPECT_EQ(pane->GetSelectedBand(), nullptr);
    MouseRelease(pane, QPoint(c.x(), c.y() + 100));
}

TEST_F(DynamicsMultiBCompWidgetTest, CrossoverDragsSendClampedCodesAndTheGraphAnswers)
{
    cGraph* const graph = MakeGraph();
    Spread(graph);
    graph->SetDrawDragPoints(true);
    Paint(graph);
    cCrossPane* const pane = graph->GetCrossOverWidget();
    const QPoint p1 = FreqPoint(graph, 0);
    MousePress(pane, p1 + QPoint(2, 5));
    ASSERT_EQ(mHost->mFreqActive, std::vector<int>{0});
    MouseMove(pane, p1 + QPoint(52, 30));
    ASSERT_FALSE(mHost->mFreqDrags.empty());
    // The press offset is kept and the vertical movement plays no part.
    EXPECT_EQ(mHost->mFreqDrags.back(), std::make_pair(0, cGraph::GetFreqFromGraphPos(p1.x() + 50, 1001)));
    EXPECT_EQ(FreqPoint(graph, 0).y(), 50);
    EXPECT_NEAR(FreqPoint(graph, 0).x(), p1.x() + 50, 1);
    // Past the left edge: the code is held at 20 Hz before the driver sees it.
    MouseMove(pane, QPoint(-300, 50));
    EXPECT_EQ(mHost->mFreqDrags.back(), std::make_pair(0, UWORD(10699)));
    // Into Freq 2: the graph pushes Freq 2, but the form sends only the dragged crossover.
    const UWORD second = graph->GetFreq(1);
    MouseMove(pane, QPoint(FreqPoint(graph, 1).x() + 10, 50));
    EXPECT_GT(graph->GetFreq(1), second);
    EXPECT_EQ(mHost->mSent.back().first, 0);
    EXPECT_EQ(mHost->mSent.back().second, graph->GetFreq(0));
    MouseRelease(pane, QPoint(0, 50));
    EXPECT_EQ(pane->GetSelectedFreq(), -1);

    // Freq 3 past the right edge stops at 18 kHz.
    MousePress(pane, FreqPoint(graph, 2));
    MouseMove(pane, QPoint(5000, 50));
    EXPECT_EQ(mHost->mFreqDrags.back(), std::make_pair(2, UWORD(55921)));
    MouseRelease(pane, QPoint(5000, 50));
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(DynamicsMultiBCompWidgetTest, ADragLeftOfANarrowGraphStaysAtTheBottomOfTheRange)
{
    // 20 pixels wide: a press right of Freq 1's centre carries its offset left of the edge, where
    // the position's code is below zero and must not wrap to the top of the range.
    cGraph* const graph = MakeGraph(QRect(20, 20, 20, 200));
    // Three bands, Freq 3 at the right edge: only Freq 1 is near the press.
    graph->SetNumberOfActiveBands(true, 10699, 10699, 55921);
    graph->SetDrawDragPoints(true);
    Paint(graph);
    cCrossPane* const pane = graph->GetCrossOverWidget();
    const QPoint p1 = FreqPoint(graph, 0);
    ASSERT_EQ(graph->GetFreq(0), 10699);
    MousePress(pane, p1 + QPoint(7, 0));
    ASSERT_EQ(mHost->mFreqActive.back(), 0);
    MouseMove(pane, QPoint(0, p1.y()));
    ASSERT_FALSE(mHost->mFreqDrags.empty());
    EXPECT_EQ(mHost->mFreqDrags.back(), std::make_pair(0, UWORD(10699)));
    MouseRelease(pane, QPoint(0, p1.y()));
}

TEST_F(DynamicsMultiBCompWidgetTest, HiddenPointsTakeMouseDragsButNoTouches)
{
    cGraph* const graph = MakeGraph();
    Spread(graph);
    Paint(graph);
    cCrossPane* const cross = graph->GetCrossOverWidget();
    cGainPane* const gain = graph->GetOverallGainCurveWidget();
    ASSERT_FALSE(cross->DrawsDragPoints());

    Touch(cross, QEvent::TouchBegin, 1, FreqPoint(graph, 2));
    Touch(cross, QEvent::TouchUpdate, 1, FreqPoint(graph, 2) - QPoint(40, 0));
    Touch(cross, QEvent::TouchEnd, 1, FreqPoint(graph, 2) - QPoint(40, 0));
    Touch(gain, QEvent::TouchBegin, 2, GainPoint(graph, 3));
    Touch(gain, QEvent::TouchUpdate, 2, GainPoint(graph, 3) - QPoint(0, 30));
    Touch(gain, QEvent::TouchEnd, 2, GainPoint(graph, 3) - QPoint(0, 30));
    EXPECT_TRUE(mHost->mFreqActive.empty());
    EXPECT_TRUE(mHost->mGainActive.empty());
    EXPECT_TRUE(mHost->mGainDrags.empty());

    MousePress(gain, GainPoint(graph, 3));
    MouseMove(gain, GainPoint(graph, 3) - QPoint(0, 30));
    MouseRelease(gain, GainPoint(graph, 3));
    EXPECT_EQ(mHost->mGainActive, std::vector<int>{3});
    EXPECT_FALSE(mHost->mGainDrags.empty());

    // Shown, a touch drags; a second finger is ignored while the first is tracked.
    graph->SetDrawDragPoints(true);
    const QPoint p3 = FreqPoint(graph, 2);
    Touch(cross, QEvent::TouchBegin, 5, p3);
    EXPECT_EQ(mHost->mFreqActive.back(), 2);
    Touch(cross, QEvent::TouchUpdate, 5, p3 - QPoint(30, 0));
    EXPECT_EQ(mHost->mFreqDrags.back(), std::make_pair(2, cGraph::GetFreqFromGraphPos(p3.x() - 30, 1001)));
    Touch(cross, QEvent::TouchEnd, 5, p3 - QPoint(30, 0));
    // The crossover stays selected after the touch ends.
    EXPECT_EQ(cross->GetSelectedFreq(), 2);
    // Hiding the points ends the drag.
    graph->SetDrawDragPoints(false);
    EXPECT_EQ(cross->GetSelectedFreq(), -1);
}

TEST_F(DynamicsMultiBCompWidgetTest, ThreeBandModeLeavesOutTheMiddleCrossoverAndBandTwo)
{
    cGraph* const graph = MakeGraph();
    Spread(graph);
    graph->SetDrawDragPoints(true);
    graph->SetNumberOfActiveBands(true, 20000, 32000, 44000);
    Paint(graph);
    const int x1 = FreqPoint(graph, 0).x();
    const int x3 = FreqPoint(graph, 2).x();
    EXPECT_EQ(graph->GetBand(1)->GetDragPointX(), x1 + (x3 - x1) / 2);
    EXPECT_EQ(graph->GetBand(3)->GetDragPointX(), x3 + (1001 - x3) / 2);
    EXPECT_TRUE(graph->GetCrossOverWidget()->GetTextHover(1)->isHidden());
    EXPECT_TRUE(graph->GetOverallGainCurveWidget()->GetTextHover(2)->isHidden());

    // A press on the hidden Freq 2 point takes nothing: the others are too far away.
    MousePress(graph->GetCrossOverWidget(), FreqPoint(graph, 1));
    EXPECT_TRUE(mHost->mFreqActive.empty());
    MouseRelease(graph->GetCrossOverWidget(), FreqPoint(graph, 1));
    // Nor does band 2's old place.
    graph->SetGain(2, 0x8000 + 100);
    const QPoint stale(int(graph->GetBand(2)->GetDragPointX()), int(graph->GetBand(2)->GetDragPointY()));
    MouseClick(graph->GetOverallGainCurveWidget(), stale);
    EXPECT_TRUE(mHost->mGainActive.empty());

    // Band 2's fill is not drawn: the grey of an out band would show where its curve was.
    const QImage withThree = graph->GetCrossOverWidget()->grab().toImage();
    graph->SetNumberOfActiveBands(false, 20000, 32000, 44000);
    const QImage withFour = graph->GetCrossOverWidget()->grab().toImage();
    const QPoint probe(int(graph->GetBand(2)->GetDragPointX()), 90);
    const QColor three = withThree.pixelColor(probe);
    const QColor four = withFour.pixelColor(probe);
    // Band 2 is blue; without it the column holds only band 1's green-blue.
    EXPECT_GT(four.blue() - four.green(), three.blue() - three.green());
    EXPECT_FALSE(graph->GetCrossOverWidget()->GetTextHover(1)->isHidden());
}

TEST_F(DynamicsMultiBCompWidgetTest, BypassOutBandsAndHighlightedPointsShowInThePixels)
{
    cGraph* const graph = MakeGraph();
    Spread(graph);
    graph->SetMBCBandIn(3, false);
    graph->SetDrawDragPoints(true);
    cCrossPane* const cross = graph->GetCrossOverWidget();
    const auto pixel = [](QWidget* widget, QPoint at) { return widget->grab().toImage().pixelColor(at); };
    const QPoint band0(10, 95);
    const QPoint band3(995, 95);
    // Band 0 is lit in its own magenta, band 3 is out and grey.
    QColor lit = pixel(cross, band0);
    QColor out = pixel(cross, band3);
    EXPECT_GT(lit.red() - lit.green(), 40) << lit.name().toStdString();
    EXPECT_LT(std::abs(out.red() - out.green()) + std::abs(out.green() - out.blue()), 6)
        << out.name().toStdString();
    EXPECT_GT(out.red(), 30);

    graph->SetBypass(true);
    lit = pixel(cross, band0);
    EXPECT_LT(std::abs(lit.red() - lit.green()) + std::abs(lit.green() - lit.blue()), 6)
        << lit.name().toStdString();
    graph->SetBypass(false);

    // A highlighted crossover is filled orange; the others are hollow. The probes sit inside the
    // catalogue's ring, which a highlighted point also draws.
    const QPoint p2 = FreqPoint(graph, 1);
    QColor centre = pixel(cross, p2 + QPoint(2, 2));
    EXPECT_FALSE(IsOrange(centre)) << centre.name().toStdString();
    graph->SetFreqsTFTActive(false, true, false);
    centre = pixel(cross, p2 + QPoint(2, 2));
    EXPECT_TRUE(IsOrange(centre)) << centre.name().toStdString();
    EXPECT_TRUE(cross->IsFreqTFTActive(1));

    // The same for a band's gain point, one band or all of them.
    cGainPane* const gain = graph->GetOverallGainCurveWidget();
    const QPoint g1 = GainPoint(graph, 1) + QPoint(2, 2);
    const QPoint g2 = GainPoint(graph, 2) + QPoint(2, 2);
    graph->SelectTFTBand(1);
    EXPECT_TRUE(IsOrange(pixel(gain, g1)));
    EXPECT_FALSE(IsOrange(pixel(gain, g2)));
    graph->SelectAllTFTBands();
    EXPECT_TRUE(IsOrange(pixel(gain, g2)));
    graph->DeSelectTFTBand();
    EXPECT_FALSE(IsOrange(pixel(gain, g1)));
    graph->SelectTFTBand(4);
    EXPECT_NE(TakeErrors().find("Band out of range! MBCBand: 4"), std::string::npos);
}

TEST_F(DynamicsMultiBCompWidgetTest, MetersRecomputeOnlyTheMeteredCurveOncePerFourMessages)
{
    cGraph* const graph = MakeGraph();
    Spread(graph);
    Paint(graph);
    cGainPane* const pane = graph->GetOverallGainCurveWidget();
    RunEvents();
    cPaintCounter paints(pane);
    const auto counts = [pane]
    {
        return std::vector<int>{pane->GetCurveUpdateCount(cGainPane::STATIC_CURVE),
                                pane->GetCurveUpdateCount(cGainPane::POTENTIAL_CURVE),
                                pane->GetCurveUpdateCount(cGainPane::DYNAMIC_CURVE)};
    };
    const std::vector<int> before = counts();

    // Three changed values: no repaint until the fourth message.
    SendMeter(graph, 0, -768);
    SendMeter(graph, 1, -1536);
    SendMeter(graph, 2, -256);
    ASSERT_TRUE(Flush());
    RunEvents();
    EXPECT_EQ(paints.mPaints, 0);
    SendMeter(graph, 3, 0);
    ASSERT_TRUE(Flush());
    ASSERT_TRUE(WaitUntil([&] { RunEvents(); return paints.mPaints >= 1; }));
    RunEvents();
    EXPECT_EQ(paints.mPaints, 1);
    const std::vector<int> after = counts();
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[1], before[1]);
    EXPECT_EQ(after[2], before[2] + 1);
    EXPECT_EQ(pane->GetMeterNetObject()->GetMeterValue(1), -1536);
    // 10^(m/5120), with no threshold offset.
    EXPECT_NEAR(pane->GetMeterNetObject()->GetMeterGain(1, true), std::pow(10.0, -1536.0 / 5120.0), 1e-12);
    EXPECT_EQ(pane->GetMeterNetObject()->GetMeterGain(1, false), 1.0);

    // Four messages without a change: no repaint.
    for (UBYTE b = 0; b < 4; ++b)
    {
        SendMeter(graph, b, b == 0 ? -768 : (b == 1 ? -1536 : (b == 2 ? -256 : 0)));
    }
    ASSERT_TRUE(Flush());
    RunEvents();
    EXPECT_EQ(paints.mPaints, 1);
    EXPECT_EQ(counts()[2], before[2] + 1);

    // Short messages are traced and dropped: stored nothing, counted nothing.
    SendMeter(graph, 0, 5, false);
    SendMeter(graph, 0, 5, false);
    SendMeter(graph, 0, 5, false);
    SendMeter(graph, 0, 5, false);
    ASSERT_TRUE(Flush());
    RunEvents();
    EXPECT_EQ(paints.mPaints, 1);
    EXPECT_EQ(pane->GetMeterNetObject()->GetMeterValue(0), -768);
    EXPECT_NE(TakeErrors().find("meter message for band 0 with 1 data bytes ignored"), std::string::npos);

    // The metered curve lies below the static one by the band's reduction.
    const double* const staticY = pane->GetCurve(cGainPane::STATIC_CURVE);
    const double* const dynamicY = pane->GetCurve(cGainPane::DYNAMIC_CURVE);
    const int x = int(graph->GetBand(1)->GetDragPointX());
    EXPECT_GT(dynamicY[x], staticY[x] + 0.5);
    // With no band in, the metered curve is not recomputed at all.
    for (UBYTE b = 0; b < 4; ++b)
    {
        graph->SetMBCBandIn(b, false);
    }
    Paint(graph);
    RunEvents();
    const int dynamicBefore = counts()[2];
    const int paintsBefore = paints.mPaints;
    for (UBYTE b = 0; b < 4; ++b)
    {
        SendMeter(graph, b, SWORD(-100 * (b + 1)));
    }
    ASSERT_TRUE(Flush());
    ASSERT_TRUE(WaitUntil([&] { RunEvents(); return paints.mPaints > paintsBefore; }));
    EXPECT_EQ(counts()[2], dynamicBefore);
}

TEST_F(DynamicsMultiBCompWidgetTest, AMeterPumpRunsCleanAgainstPaintingResizingAndDeletion)
{
    cGraph* graph = MakeGraph();
    Spread(graph);
    const UWORD handle = graph->GetOverallGainCurveWidget()->GetMeterNetObject()->GetHandle();
    const UWORD probe = mProbe->GetHandle();
    std::atomic<bool> stop{false};
    std::atomic<int> sent{0};
    // 1 kHz of meter messages from another thread, as the metering repeater sends them.
    std::thread pump([&]
    {
        for (int i = 0; !stop.load(); ++i)
        {
            cJVNetMessage message;
            message.mConnectionId = kLocalConnection;
            message.mDestination = handle;
            message.mSource = probe;
            message.mMethod = UWORD(256 + (i & 3));
            message.AppendDataBufferSWORD(SWORD(-(i % 2000)));
            SyscallSendMessage(message);
            ++sent;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    for (int round = 0; round < 60; ++round)
    {
        graph->resize(400 + (round % 7) * 90, 200 + (round % 5) * 40);
        graph->GetOverallGainCurveWidget()->grab();
        graph->GetCrossOverWidget()->grab();
        RunEvents();
    }
    // Deleted while the meters still flow: the meter object goes under the message-poll lock first.
    delete graph;
    mHost->mGraph = nullptr;
    for (int round = 0; round < 20; ++round)
    {
        RunEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    stop.store(true);
    pump.join();
    ASSERT_TRUE(Flush());
    EXPECT_GT(sent.load(), 20);
    // A fresh graph under the same name registers again.
    graph = MakeGraph();
    EXPECT_NE(graph->GetOverallGainCurveWidget()->GetMeterNetObject()->GetHandle(), 0);
}
