// The dynamic EQ's front panel of the third unit on the FX rack form in a real X server beside the
// in-process engine and a surface's bank switcher manager: its listen switches tell the engine's
// "Monitor Manager" the band's FX point and the unit, byte for byte, one band at a time and on the
// surface's PAFL bus; a listen set at the engine lights its band and nothing goes back. Its meters
// fed through the engine's metering repeater each read their own output point, sit in their
// frames, and the band gains reach the graph's meter object; drivers are named after the slot.
#include "Common/MeteringUtility.h"
#include "Common/TouchScreen/FXUnits/DynEQMeterNetObject.h"
#include "Common/TouchScreen/FXUnits/DynEQWidget.h"
#include "Common/TouchScreen/FXUnits/DynamicEQ4ControlUnit.h"
#include "Common/TouchScreen/FXUnits/FXListenSwitchWidgetDriver.h"
#include "Common/TouchScreen/FXUnits/FXThresholdFocusedMeterWidget.h"
#include "Common/TouchScreen/FXUnits/FXThresholdMeterWidget.h"
#include "JVNet/Core/ParameterLinkingCommand.h"
#include "JVNet/Core/SystemBuilder.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/Widgets/ColouredWidget.h"
#include "QtGUIComponents/Widgets/FormHolder.h"
#include "QtGUIComponents/Widgets/MeterWidget.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "StageBox/Core/AudioCoreDM.h"
#include "StageBox/Core/FXManagerNetObject.h"
#include "StageBox/Core/MonitorManager.h"
#include "StageBox/Core/MonitorManagerDriver.h"
#include "StageBox/Core/VXBox.h"
#include "Surface/Core/BankSwitcherManager.h"
#include "TouchScreen/Forms/FX/FXForm.h"
#include "TouchScreen/Forms/FX/FXUnitButton.h"
#include "tests/QtGUIComponents/HolderEngineBeside.h"
#include "tests/QtGUIComponents/WidgetTestSupport.h"
#include "tests/StageBox/Core/VXBoxTestSupport.h"
#include "tests/Support/RecordedMessages.h"
#include "tests/TouchScreen/Forms/FX/FXFormTestSupport.h"
#include "tests/TouchScreen/Forms/FX/FXUnitMeterFeeder.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace nFXFormTest;
using cPanel = cDynamicEQ4ControlUnit;
using tDriver = cFXListenSwitchWidgetDriver;

constexpr ULONG kDynamicEQProgram = 17;
// Not the first unit, so that the unit's byte and the names' numbers tell slots apart.
constexpr UBYTE kUnit = 2;
constexpr const char* kRecorderName = "DynEQ Listen Recorder";
// Below the parameters: what the recorder gets as a marker is no driver's message.
constexpr UWORD kMarkerMethod = PARAMETER_BASE - 1;

// One message a listen driver sent: which band's, on which method, with which bytes.
struct sSent
{
    int mBand;
    UWORD mMethod;
    QByteArray mData;
    bool operator==(const sSent& other) const
    {
        return mBand == other.mBand && mMethod == other.mMethod && mData == other.mData;
    }
};

std::ostream& operator<<(std::ostream& stream, const sSent& sent)
{
    return stream << "{band " << sent.mBand << ", 0x" << std::hex << sent.mMethod << std::dec << ", "
                  << sent.mData.toHex().toStdString() << "}";
}

class cDynamicEQ4ListenTest : public cWidgetTest
{
protected:
    void SetUp() override
    {
        cWidgetTest::SetUp();
        ASSERT_NE(Rack(), nullptr);
        ASSERT_NO_FATAL_FAILURE(EmptyAllUnits());
        nHolderEngineBeside::Settle();
        ASSERT_TRUE(WaitUntil(nVXBoxTest::FXProgramsIdle));
        {
            cSyscallMessagesPollLocker pollLock;
            // The surface's manager, which tells the listen drivers the PAFL bus it listens on.
            mBankSwitcher = std::make_unique<cBankSwitcherManager>();
            mFeeder = std::make_unique<nFXPanelTest::cFXUnitMeterFeeder>();
            mRecorder = MakeRecorder(kRecorderName, 3);
        }
        mEngineSubscribers[0] = Subscribers(tDriver::kMonitorManagerName, cMonitorManager::LISTEN_SOURCE);
        mEngineSubscribers[1] = Subscribers(tDriver::kMonitorManagerName, cMonitorManager::LISTEN_SOURCE + 1);
        ASSERT_NO_FATAL_FAILURE(SetEngineListen(0, Bytes({0})));
        ASSERT_NO_FATAL_FAILURE(SetEngineListen(1, Bytes({0})));

        cScreenScaling::SetScalingFactor(1.0);
        mForm = new cFXForm(cControlData(&mRecord), nullptr);
        mHolder = new cFormHolder(cControlData(&mRecord), mForm, QSize(1160, 892));
        mHolder->setParent(mWindow);
        mHolder->show();
        ShowWindow(QSize(1160, 892));
        mHolder->AboutToShowForm();
        RunEvents();
        MouseClick(mForm->GetUnitButton(kUnit), mForm->GetUnitButton(kUnit)->rect().center());
        ASSERT_EQ(mForm->GetSelectedUnit(), kUnit);
        ASSERT_NO_FATAL_FAILURE(SendProgram(kUnit, kDynamicEQProgram));
        ASSERT_TRUE(WaitEvents([&] {
            mPanel = qobject_cast<cPanel*>(mForm->GetFrontPanel(kUnit));
            return mPanel != nullptr && mPanel->isVisible();
        }));
        ASSERT_TRUE(nVXBoxTest::WaitForLinks());
        // A slot loading its program ends every listen to it: the load is over first.
        ASSERT_TRUE(WaitUntil(nVXBoxTest::FXProgramsIdle));
        for (int b = 0; b < cPanel::kBands; ++b)
        {
            ASSERT_NE(mPanel->GetListenDriver(b), nullptr) << b;
            for (UBYTE bus = 0; bus < tDriver::kNumberOfBuses; ++bus)
            {
                const UWORD method = UWORD(tDriver::PAFL_BUS_0_SOURCE_PARAMETER + bus);
                gSystemBuilder->AddLinkCommandToList(RecorderLink(mPanel->GetListenDriver(b)->GetName(), method),
                                                     false);
            }
        }
        ASSERT_TRUE(nVXBoxTest::WaitForLinks());
        // Both halves of the two-way links, and the recorder on every driver's two sources.
        ASSERT_TRUE(WaitUntil([&] {
            for (UBYTE bus = 0; bus < tDriver::kNumberOfBuses; ++bus)
            {
                if (Subscribers(tDriver::kMonitorManagerName, UWORD(cMonitorManager::LISTEN_SOURCE + bus)) !=
                    mEngineSubscribers[bus] + cPanel::kBands)
                {
                    return false;
                }
                for (int b = 0; b < cPanel::kBands; ++b)
                {
                    if (Subscribers(DriverName(b).c_str(), UWORD(tDriver::PAFL_BUS_0_SOURCE_PARAMETER + bus)) != 2)
                    {
                        return false;
                    }
                }
            }
            return true;
        }));
        ASSERT_TRUE(AllOnBus(0));
        nHolderEngineBeside::Settle();
        TakeErrors();
    }
    void TearDown() override
    {
        delete mHolder;
        mHolder = nullptr;
        nHolderEngineBeside::Settle();
        {
            cSyscallMessagesPollLocker pollLock;
            mRecorder.reset();
            mFeeder.reset();
            mBankSwitcher.reset();
        }
        SetEngineListen(0, Bytes({0}));
        SetEngineListen(1, Bytes({0}));
        cWidgetTest::TearDown();
        nHolderEngineBeside::Settle();
        EmptyAllUnits();
    }

    static sParameterLinkingCommand RecorderLink(const char* driver, UWORD method)
    {
        sParameterLinkingCommand command;
        std::snprintf(command.mSourcePath, sizeof(command.mSourcePath), "%s", driver);
        std::snprintf(command.mDestinationPath, sizeof(command.mDestinationPath), "%s", kRecorderName);
        command.mSourceParameter = method;
        command.mDestinationParameter = method;
        return command;
    }
    std::string Prefixed(const std::string& name) const
    {
        return cControlData::ApplyPrefix(nTouchScreen::Left, name.c_str()).Text();
    }
    std::string DriverName(int band) const
    {
        return Prefixed(std::string(mPanel->GetUnitName()) + " 3 Listen Switch " + std::to_string(12 + band));
    }
    // A listen set at the engine, as another surface or a channel's PAFL key sets it.
    static void SetEngineListen(UBYTE bus, const QByteArray& bytes)
    {
        cJVNetMessage message;
        message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(bytes.constData()), UWORD(bytes.size()));
        {
            cSyscallMessagesPollLocker pollLock;
            cNetObject* const manager = nVXBoxTest::FindLocal(tDriver::kMonitorManagerName);
            ASSERT_NE(manager, nullptr);
            message.mDestination = manager->GetHandle();
        }
        message.mConnectionId = kLocalConnection;
        message.mSource = kNoHandle;
        message.mMethod = UWORD(cMonitorManager::LISTEN_SOURCE + bus);
        SyscallSendMessage(message);
    }
    static cMonitorManager::sListenSource EngineSource(UBYTE bus)
    {
        cSyscallMessagesPollLocker pollLock;
        return nHolderEngineBeside::Engine()
            ->GetBox()
            ->GetAudioCore()
            ->GetMonitorManagerDriver()
            ->GetMonitorManager()
            ->GetListenSource(bus);
    }
    static bool EngineListensTo(UBYTE bus, nMonitor::eSourcePoint point, UBYTE unit)
    {
        return WaitUntil([&] {
            const cMonitorManager::sListenSource source = EngineSource(bus);
            return source.mPoint == point && (point == nMonitor::SOURCE_POINT_NONE || source.mFXUnit == unit);
        });
    }
    bool AllOnBus(UBYTE bus)
    {
        return WaitUntil([&] {
            cSyscallMessagesPollLocker pollLock;
            for (int b = 0; b < cPanel::kBands; ++b)
            {
                if (mPanel->GetListenDriver(b)->GetPAFLNumber() != bus)
                {
                    return false;
                }
            }
            return true;
        });
    }
    // The bands whose switch is lit (and agrees with its driver), lowest first.
    std::vector<int> Lit() const
    {
        std::vector<int> lit;
        cSyscallMessagesPollLocker pollLock;
        for (int b = 0; b < cPanel::kBands; ++b)
        {
            const bool shown = mPanel->GetListenSwitch(b)->GetCurrentState() != 0;
            if (shown != mPanel->GetListenDriver(b)->IsSwitchOn())
            {
                lit.push_back(-1 - b);
            }
            if (shown)
            {
                lit.push_back(b);
            }
        }
        return lit;
    }
    bool LitBecomes(const std::vector<int>& expected)
    {
        return WaitEvents([&] { return Lit() == expected; });
    }
    // Every parameter message the drivers sent so far, in order (the links' own messages left out).
    std::vector<sSent> Sent() const
    {
        std::vector<sSent> sent;
        cSyscallMessagesPollLocker pollLock;
        for (const sReceivedMessage& message : Parameters(*mRecorder))
        {
            int band = -1;
            for (int b = 0; b < cPanel::kBands; ++b)
            {
                band = mPanel->GetListenDriver(b)->GetHandle() == message.mSource ? b : band;
            }
            sent.push_back({band, message.mMethod, message.mData});
        }
        return sent;
    }
    ::testing::AssertionResult SentBecomes(const std::vector<sSent>& expected)
    {
        WaitEvents([&] { return Sent().size() >= expected.size(); });
        const std::vector<sSent> sent = Sent();
        if (sent == expected)
        {
            return ::testing::AssertionSuccess();
        }
        ::testing::AssertionResult failure = ::testing::AssertionFailure();
        failure << "sent:";
        for (const sSent& message : sent)
        {
            failure << " " << message;
        }
        return failure;
    }
    // Everything sent on the syscall thread so far has been delivered, the engine's reports to the
    // drivers among it: a marker sent to the recorder after them has arrived, as that thread delivers
    // in order. Not a parameter, so Sent() leaves it out.
    bool Delivered()
    {
        const auto markers = [&] {
            cSyscallMessagesPollLocker pollLock;
            return std::count_if(mRecorder->mReceived.begin(), mRecorder->mReceived.end(),
                                 [](const sReceivedMessage& message) { return message.mMethod == kMarkerMethod; });
        };
        const auto before = markers();
        cJVNetMessage marker;
        {
            cSyscallMessagesPollLocker pollLock;
            marker.mDestination = mRecorder->GetHandle();
        }
        marker.mConnectionId = kLocalConnection;
        marker.mSource = kNoHandle;
        marker.mMethod = kMarkerMethod;
        SyscallSendMessage(marker);
        return WaitUntil([&] { return markers() > before; });
    }
    void PressListen(int band)
    {
        QWidget* const button = mPanel->GetListenSwitch(band);
        MouseClick(button, button->rect().center());
    }
    void ShowFilterPage()
    {
        MouseClick(mPanel->GetFilterPageSwitch(), mPanel->GetFilterPageSwitch()->rect().center());
        ASSERT_TRUE(WaitEvents([&] { return mPanel->GetPage() == 1 && mPanel->GetListenSwitch(0)->isVisible(); }));
    }

    cControlData::cControlDataInternal mRecord{nullptr, {}, nTouchScreen::Left, nullptr, nullptr};
    cFormHolder* mHolder = nullptr;
    cFXForm* mForm = nullptr;
    cPanel* mPanel = nullptr;
    std::unique_ptr<cBankSwitcherManager> mBankSwitcher;
    std::unique_ptr<nFXPanelTest::cFXUnitMeterFeeder> mFeeder;
    std::unique_ptr<cRecordingObject> mRecorder;
    UWORD mEngineSubscribers[tDriver::kNumberOfBuses] = {};
};

constexpr UWORD kBus0 = tDriver::PAFL_BUS_0_SOURCE_PARAMETER;
constexpr UWORD kBus1 = tDriver::PAFL_BUS_1_SOURCE_PARAMETER;

TEST_F(cDynamicEQ4ListenTest, APressSendsTheBandsPointAndUnitAndTakesTheListenFromTheOtherBand)
{
    ASSERT_NO_FATAL_FAILURE(ShowFilterPage());
    EXPECT_EQ(Lit(), std::vector<int>{});

    PressListen(2);
    ASSERT_TRUE(EngineListensTo(0, nMonitor::SOURCE_POINT_PT_3, kUnit));
    EXPECT_TRUE(LitBecomes({2}));
    EXPECT_TRUE(SentBecomes({{2, kBus0, Bytes({14, kUnit})}}));

    // Band 0 takes the listen over; band 2's switch goes out by the engine's report, sending nothing.
    PressListen(0);
    ASSERT_TRUE(EngineListensTo(0, nMonitor::SOURCE_POINT_PT_1, kUnit));
    EXPECT_TRUE(LitBecomes({0}));
    EXPECT_TRUE(SentBecomes({{2, kBus0, Bytes({14, kUnit})}, {0, kBus0, Bytes({12, kUnit})}}));

    // Released: OFF, one byte.
    PressListen(0);
    ASSERT_TRUE(EngineListensTo(0, nMonitor::SOURCE_POINT_NONE, 0));
    EXPECT_TRUE(LitBecomes({}));
    EXPECT_TRUE(SentBecomes(
        {{2, kBus0, Bytes({14, kUnit})}, {0, kBus0, Bytes({12, kUnit})}, {0, kBus0, Bytes({0})}}));

    // The surface listens on bus 1: a press goes to bus 1 and leaves bus 0 alone.
    {
        cSyscallMessagesPollLocker pollLock;
        mRecorder->mReceived.clear();
    }
    ASSERT_NO_FATAL_FAILURE(SendByte(cBankSwitcherManager::kName, cBankSwitcherManager::PAFL_NUMBER_PARAMETER, 1));
    ASSERT_TRUE(AllOnBus(1));
    PressListen(3);
    ASSERT_TRUE(EngineListensTo(1, nMonitor::SOURCE_POINT_PT_4, kUnit));
    EXPECT_TRUE(LitBecomes({3}));
    EXPECT_TRUE(SentBecomes({{3, kBus1, Bytes({15, kUnit})}}));
    EXPECT_EQ(EngineSource(0).mPoint, nMonitor::SOURCE_POINT_NONE);
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(cDynamicEQ4ListenTest, AListenSetAtTheEngineLightsItsBandAndNothingGoesBack)
{
    struct sCase
    {
        const char* mWhat;
        QByteArray mSource;
        std::vector<int> mLit;
    };
    const sCase cases[] = {
        {"band 1 of this unit", Bytes({13, kUnit}), {1}},
        {"the same point of another unit", Bytes({13, kUnit + 1}), {}},
        {"band 3 of this unit", Bytes({15, kUnit}), {3}},
        {"a channel's gate", Bytes({nMonitor::SOURCE_POINT_GATE, AUDIO_CHANNEL_TYPE_INPUT, 2, 2}), {}},
        {"band 0 of this unit", Bytes({12, kUnit}), {0}},
    };
    for (const sCase& c : cases)
    {
        ASSERT_NO_FATAL_FAILURE(SetEngineListen(0, c.mSource));
        EXPECT_TRUE(LitBecomes(c.mLit)) << c.mWhat;
    }
    // Bus 1's listen is not this surface's.
    ASSERT_NO_FATAL_FAILURE(SetEngineListen(1, Bytes({14, kUnit})));
    ASSERT_TRUE(EngineListensTo(1, nMonitor::SOURCE_POINT_PT_3, kUnit));
    // The switches were already so: the drivers hear the engine's report first.
    ASSERT_TRUE(Delivered());
    EXPECT_TRUE(LitBecomes({0}));

    // A later press is the first thing any driver sent: the lit switches stayed quiet.
    ASSERT_NO_FATAL_FAILURE(ShowFilterPage());
    PressListen(0);
    ASSERT_TRUE(EngineListensTo(0, nMonitor::SOURCE_POINT_NONE, 0));
    EXPECT_TRUE(SentBecomes({{0, kBus0, Bytes({0})}}));
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(cDynamicEQ4ListenTest, EachMeterReadsItsOwnOutputPointInsideItsFrame)
{
    const UWORD first = cMeteringUtility::GetParamPoint({eMeterType(31), kUnit});
    EXPECT_EQ(first, UWORD(6713 + 16 * kUnit));
    ASSERT_TRUE(WaitUntil([&] {
        cSyscallMessagesPollLocker pollLock;
        cNetObject* const repeater = nVXBoxTest::FindLocal(cTouchScreenMeteringRepeater::kName);
        // Threshold and focus meters on 31 to 34, cut, boost and graph on 35 to 38, taps on 31 and 32.
        return repeater != nullptr && repeater->GetNumberOfInformListItems(first) >= 3 &&
               repeater->GetNumberOfInformListItems(UWORD(first + 4)) >= 3;
    }));
    // Every point of the unit at a level of its own.
    const auto level = [](int point) { return SWORD(-2000 - 250 * point); };
    mFeeder->SendFrame(kUnit, level);
    for (int b = 0; b < cPanel::kBands; ++b)
    {
        SCOPED_TRACE(b);
        EXPECT_TRUE(WaitEvents([&] { return mPanel->GetThresholdMeter(b)->GetMeterLevelProperty() == level(b); }));
        EXPECT_TRUE(
            WaitEvents([&] { return mPanel->GetThresholdFocusMeter(b)->GetMeterLevelProperty() == level(b); }));
        EXPECT_TRUE(WaitEvents([&] { return mPanel->GetCutMeter(b)->GetMeterLevelProperty() == level(4 + b); }));
        EXPECT_TRUE(WaitEvents([&] { return mPanel->GetBoostMeter(b)->GetMeterLevelProperty() == level(4 + b); }));
        // Two pixels in from every side of the 48 x 9 frame.
        EXPECT_EQ(mPanel->GetCutMeter(b)->geometry(), QRect(QPoint(2, 2), QPoint(45, 6)));
        EXPECT_EQ(mPanel->GetBoostMeter(b)->geometry(), QRect(QPoint(2, 2), QPoint(45, 6)));
        EXPECT_EQ(mPanel->GetCutMeterHolder(b)->geometry(), QRect(140 + 131 * b, 207, 48, 9));
        EXPECT_EQ(mPanel->GetBoostMeterHolder(b)->geometry(), QRect(209 + 131 * b, 207, 48, 9));
    }
    EXPECT_TRUE(WaitEvents([&] { return mPanel->GetLeftTapMeter()->GetMeterLevelProperty() == level(0); }));
    EXPECT_TRUE(WaitEvents([&] { return mPanel->GetRightTapMeter()->GetMeterLevelProperty() == level(1); }));
    EXPECT_EQ(mPanel->GetLeftTapMeter()->geometry(), QRect(QPoint(2, 2), QPoint(8, 56)));
    EXPECT_EQ(mPanel->GetRightTapMeter()->geometry(), QRect(QPoint(1, 2), QPoint(7, 56)));

    // The graph's meter object hears the four band gains once its start-up cycles are over.
    cDynEQMeterNetObject* const graphMeters = mPanel->GetGraph()->GetMeterNetObject();
    ASSERT_NE(graphMeters, nullptr);
    for (int frame = 0; frame < cDynEQMeterNetObject::kStartUpCycles; ++frame)
    {
        mFeeder->SendFrame(kUnit, level);
    }
    ASSERT_TRUE(WaitUntil([&] { return graphMeters->GetStartUpCountdown() == 0; }))
        << int(graphMeters->GetStartUpCountdown());
    for (int b = 0; b < cPanel::kBands; ++b)
    {
        EXPECT_EQ(graphMeters->GetMeterValue(UBYTE(b)), level(4 + b) + cDynEQMeterNetObject::kWireOffset) << b;
    }
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(cDynamicEQ4ListenTest, TheDriversOfTheThirdSlotCarryItsNumber)
{
    const std::string unit = mPanel->GetUnitName();
    const std::string names[] = {
        unit + " 3 ParamControl 12",      unit + " 3 ParamControl 1",     unit + " 3 ParamControl 35",
        unit + " FX:3 Threshold Meter 4", unit + " FX:3 ThrshFoc Meter 1", unit + " FX:3 Cut Meter 2",
        unit + " FX:3 Boost Meter 3",     unit + " 3 Left Tap Meter",     unit + " 3 Right Tap Meter",
        unit + " DynEQ 3 Meter Netobject", unit + " 3 Listen Switch 12",   unit + " 3 Listen Switch 15",
    };
    for (const std::string& name : names)
    {
        cSyscallMessagesPollLocker pollLock;
        EXPECT_NE(nVXBoxTest::FindLocal(Prefixed(name).c_str()), nullptr) << Prefixed(name);
    }
    EXPECT_EQ(std::string(mPanel->GetListenDriver(3)->GetName()), Prefixed(unit + " 3 Listen Switch 15"));
    // The panel's listen drivers go with it, under the message-poll lock.
    const std::string listen = DriverName(1);
    delete mHolder;
    mHolder = nullptr;
    nHolderEngineBeside::Settle();
    cSyscallMessagesPollLocker pollLock;
    EXPECT_EQ(nVXBoxTest::FindLocal(listen.c_str()), nullptr);
}
} // namespace
