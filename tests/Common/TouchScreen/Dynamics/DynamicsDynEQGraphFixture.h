#pragma once

// Shared by the dynamic-EQ graph's tests: a shown window beside a running registry and syscall
// thread, a driver host that records what the graph tells it (and answers the ratio slopes from
// the control form's table, written out here from the ratios), a probe net object that sends the
// band meters through the registry as the metering repeater would, and a paint counter.
#include "Common/TouchScreen/Dynamics/DynamicsDynEQMeterNetObject.h"
#include "Common/TouchScreen/Dynamics/DynamicsDynEQWidget.h"

#include "tests/QtGUIComponents/WidgetTestSupport.h"
#include "tests/Support/SyscallThreadFixture.h"

#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"

#include <QEvent>

#include <string>
#include <utility>
#include <vector>

namespace nDynEQTest
{
// The slope of cut/boost index i: G = -(1 - 1/r) below 54, 0 at 54, mirrored above.
inline double Slope(int index)
{
    static const double ratios[54] = {25,   23,   21,   19,   18,   17,   16,   15,  14,   13,   12,   11,   10,   9,
                                      8,    7,    6,    5,    4.5,  4,    3.75, 3.5, 3.25, 3,    2.75, 2.6,  2.45, 2.3,
                                      2.15, 2,    1.85, 1.8,  1.75, 1.7,  1.65, 1.6, 1.55, 1.5,  1.45, 1.4,  1.36, 1.32,
                                      1.29, 1.26, 1.23, 1.2,  1.18, 1.16, 1.14, 1.12, 1.1, 1.08, 1.06, 1.04};
    const int i = index < 0 ? 0 : index > 108 ? 108 : index;
    if (i == 54)
    {
        return 0.0;
    }
    return i < 54 ? -(1.0 - 1.0 / ratios[i]) : (1.0 - 1.0 / ratios[108 - i]);
}

// What the graph told its driver, in order, as text: "freq 1 15307", "freqActive 2", "cut 0 54",
// "cutActive 3".
class cRecordingDynEQDriver : public iDynamicsDynEQGraphDriver
{
public:
    void DynEQFrequencyDragged(eZezovuDynEQBandSubType band, unsigned short code) override
    {
        mCalls.push_back("freq " + std::to_string(int(band)) + " " + std::to_string(code));
    }
    void DynEQFrequencyDragpointActive(eZezovuDynEQBandSubType band) override
    {
        mCalls.push_back("freqActive " + std::to_string(int(band)));
    }
    void DynEQCutBoostDragged(eZezovuDynEQBandSubType band, unsigned short index) override
    {
        mCalls.push_back("cut " + std::to_string(int(band)) + " " + std::to_string(index));
    }
    void DynEQCutBoostDragpointActive(eZezovuDynEQBandSubType band) override
    {
        mCalls.push_back("cutActive " + std::to_string(int(band)));
    }
    double DynEQGetRatioForCutBoost(signed char index) override { return Slope(index); }

    // The calls that start with prefix.
    std::vector<std::string> Of(const std::string& prefix) const
    {
        std::vector<std::string> found;
        for (const std::string& call : mCalls)
        {
            if (call.compare(0, prefix.size() + 1, prefix + " ") == 0)
            {
                found.push_back(call);
            }
        }
        return found;
    }
    std::vector<std::string> mCalls;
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
    int mPaints = 0;
};

// Sends from a net object of its own, so that the messages come through the registry with a source.
class cMeterProbe : public cNetObject
{
public:
    cMeterProbe() : cNetObject("DynEQ Test Meter Probe", 0, false, false) {}
    ~cMeterProbe() override { Unregister(); }
    void Send(UWORD destination, UWORD method, const std::vector<UBYTE>& data)
    {
        cJVNetMessage message = nSyscallTest::MakeMessage(destination, method, data);
        message.mSource = GetHandle();
        SyscallSendMessage(message);
    }
};

class cDynEQGraphTest : public cWidgetTest
{
protected:
    void SetUp() override
    {
        cWidgetTest::SetUp();
        cScreenScaling::SetScalingFactor(1.0);
        SyscallSetStartTicks(false);
        InitialiseSyscall();
        {
            cSyscallMessagesPollLocker pollLock;
            mSyscallThread = std::make_unique<cSyscallThread>();
            mMarkerLog = std::make_shared<nSyscallTest::cRecordLog>();
            mMarker = std::make_unique<nSyscallTest::cLockedRecordingObject>("DynEQ Test Marker", mMarkerLog);
            mProbe = std::make_unique<cMeterProbe>();
        }
        mSyscallThread->StartSyscall();
    }
    void TearDown() override
    {
        // The graphs go with the window while the syscall thread still runs.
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

    cDynamicsDynEQWidget* Graph(QRect geometry, const sGainFreqGraphLineDataWithLegend* lines,
                                const char* name = "Ed Test DynEQ Meter Netobject")
    {
        static const sGraphStyleData style(sFont(), 0, 3, 1, 0, QColor(60, 60, 60), QColor(120, 120, 120), Qt::black,
                                           Qt::white);
        auto* const graph = new cDynamicsDynEQWidget(&mDriver, name, &style, lines, mWindow);
        graph->setGeometry(geometry);
        return graph;
    }
    // Paints until nothing more is asked: what the event loop would do.
    static QImage Settle(QWidget* graph)
    {
        graph->grab();
        RunEvents();
        return graph->grab().toImage();
    }
    // A meter message of band's method with value as the engine sends it (the gain less 18 dB).
    void SendMeter(cDynamicsDynEQWidget* graph, int band, SWORD gain)
    {
        const UWORD wire = UWORD(gain - 4608);
        mProbe->Send(graph->GetMeterNetObject()->GetHandle(), UWORD(0x100 + band),
                     {UBYTE(wire >> 8), UBYTE(wire & 0xFF)});
    }
    // Waits until every message sent so far has been delivered.
    bool Flush()
    {
        const int marker = ++mFlushes;
        cJVNetMessage message = nSyscallTest::MakeMessage(mMarker->GetHandle(), 0x100);
        SyscallSendMessage(message);
        return mMarkerLog->WaitUntil([marker](const std::vector<nSyscallTest::sRecord>& records)
                                     { return int(records.size()) >= marker; });
    }
    static QPoint Point(const cDynamicsDynEQWidget* graph, int band)
    {
        const cDynamicsDynEQBand* const b = graph->GetBand(band);
        return QPoint(int(b->GetDragPointX()), int(b->GetDragPointY()));
    }
    void Touch(QEvent::Type type, int id, QWidget* widget, QPoint point)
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

    cRecordingDynEQDriver mDriver;
    std::unique_ptr<cSyscallThread> mSyscallThread;
    std::shared_ptr<nSyscallTest::cRecordLog> mMarkerLog;
    std::unique_ptr<nSyscallTest::cLockedRecordingObject> mMarker;
    std::unique_ptr<cMeterProbe> mProbe;
    int mFlushes = 0;
};

// No grid and no labels: what is drawn is only the bands.
inline const sGainFreqGraphLineDataWithLegend& NoGrid()
{
    static const sGainFreqGraphLineData lines(nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0);
    static const sGainFreqGraphLineDataWithLegend grid(&lines, nullptr, nullptr, 0, 0);
    return grid;
}
} // namespace nDynEQTest
