// The de-esser, chorus, doubler and echo panels in a real X server as a touch screen on another
// host than its engine: the console stand-in runs the engine on 127.0.0.1, a program is loaded into
// its "FX Manager 04" by this unit's recorder over TCP 51321, and the panel the rack table makes for
// the unit's effect links through the unit's intermediates to that manager. Every control drives
// its parameter (seen by the recorder, subscribed over TCP); values the recorder sends move the
// controls and come back to no one; the parameters without a control stay as they were; names per
// slot; the de-esser's linked set; switches beyond their second state; and the meters fed through
// the touch screen's metering repeater by a stand-in for the audio board, counted in meter values.
#include "Common/MeteringUtility.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/TouchScreen/FXUnits/DeEsserControlUnit.h"
#include "Common/TouchScreen/FXUnits/EchoControlUnit.h"
#include "Common/TouchScreen/FXUnits/FXListenSwitchWidgetDriver.h"
#include "Common/TouchScreen/FXUnits/FXRack.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/FXUnits/ModulatorChorusControlUnit.h"
#include "Common/TouchScreen/FXUnits/ModulatorDoublerControlUnit.h"
#include "Common/TouchScreen/FXUnits/UserControlSwitch.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePointManager.h"
#include "Common/TouchScreenMeteringRepeater.h"
#include "JVFXSystem/CPPHostCode/Common/FXProgramDefine.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/SystemBuilder.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/Widgets/MeterWidget.h"
#include "QtGUIComponents/Widgets/MeterWidgetDriverWrapper.h"
#include "QtGUIComponents/Widgets/RotaryValueWidget.h"
#include "QtGUIComponents/Widgets/RotaryWidget.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/TwinTextWidget.h"
#include "QtGUIComponents/Widgets/VUMeterWidget.h"
#include "StageBox/Core/FXManagerNetObject.h"
#include "StageBox/Core/FXManagerStatus.h"
#include "TouchScreen/Forms/FX/FXControlUnitTable.h"
#include "tests/Platform/ConsoleStandInHarness.h"
#include "tests/Support/ImageContent.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr const char* kPrefix = "127.0.0.1/";
constexpr UBYTE kUnit = 3;
constexpr UWORD kValueBase = 0x1002;

// Stands in for the audio board offline: posts FX unit frames to the touch screen's repeater, one
// value per output point of each of the 16 units.
class cAudioBoardStandIn : public cNetObject
{
public:
    cAudioBoardStandIn() : cNetObject("Test Audio Board", 0) {}
    ~cAudioBoardStandIn() override { Unregister(); }

    // Every point of the unit at level, every other unit silent. Any thread.
    void SendFXUnitLevels(UBYTE unit, SWORD level)
    {
        cJVNetMessage message;
        {
            cSyscallMessagesPollLocker pollLock;
            message.mDestination = gRegistryRouter->GetHandle(cTouchScreenMeteringRepeater::kName);
        }
        message.mConnectionId = kLocalConnection;
        message.mSource = GetHandle();
        message.mMethod = cMeteringRepeater::FX_UNIT_FRAME;
        for (int record = 0; record < 16; ++record)
        {
            for (int point = 0; point < 16; ++point)
            {
                message.AppendDataBufferUWORD(UWORD(record == unit ? level : SWORD(-32767)));
            }
        }
        SyscallSendMessage(message);
    }
};

struct sControlCase
{
    const char* mWhat;
    cUserControl* mControl;
    UWORD mParameter;
    // A switch is moved by its state, a rotary by its position.
    bool mSwitch;
};

class cFXEffectPanelsGuiTest : public cConsoleStandInHarness
{
protected:
    cFXEffectPanelsGuiTest() : cConsoleStandInHarness("Panel Test Recorder", "Panel Test Finder") {}

    void SetUp() override
    {
        cConsoleStandInHarness::SetUp();
        cScreenScaling::SetScalingFactor(1.0);
        ASSERT_TRUE(mStorageFolder.isValid());
        mStorage = std::make_unique<cNonVolatileStorageManager>(
            mStorageFolder.filePath("nv.dat").toStdString().c_str(), 0x200000, false, true);
        {
            cSyscallMessagesPollLocker pollLock;
            mRepeater = std::make_unique<cTouchScreenMeteringRepeater>(cTouchScreenMeteringRepeater::kName, *mStorage);
            mBoard = std::make_unique<cAudioBoardStandIn>();
            mPatching = new cAudioSendReceivePointManager(kPrefix);
            mRack = new cFXRack(mPatching);
        }
        ASSERT_TRUE(StartStandIn()) << mStandIn.Dump();
        mRack->CreateAssignments(kPrefix);
        StartTicks();
        ASSERT_TRUE(LinksMade()) << mStandIn.Dump();
        mManager = Find("127.0.0.1/FX Manager 04");
        // Touching a control toggles its link to the external controller, as on the console.
        mData = cControlData(new cControlData::cControlDataInternal(
            nullptr, cControlData::tControlFlags(cControlData::TOUCH_TOGGLES_EXTERNAL_LINK), nTouchScreen::Left,
            nullptr, nullptr));
        mForm = std::make_unique<cFormBase>(mData, nullptr);
        mForm->resize(1150, 400);
        mForm->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mForm.get()));
    }
    void TearDown() override
    {
        mForm.reset();
        mData.DestroyControlData();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        {
            cSyscallMessagesPollLocker pollLock;
            if (mRack != nullptr)
            {
                mRack->DestroyDrivers();
            }
            delete mRack;
            mRack = nullptr;
            delete mPatching;
            mPatching = nullptr;
            mBoard.reset();
            mRepeater.reset();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        cConsoleStandInHarness::TearDown();
        mStorage.reset();
    }

    // The de-esser's listen switch also links to this unit's bank switcher and monitor managers,
    // which this test does not make: those links are given up only after the builder's retry time
    // (some 10 s), which a loaded machine stretches, so the bound is the long one.
    static bool LinksMade()
    {
        return WaitUntil(
            [] {
                QCoreApplication::processEvents();
                return !gSystemBuilder->IsBusy() && gSystemBuilder->GetQueued() == 0;
            },
            kAnswerTimeOutMilliseconds);
    }
    cFXUnit* Unit() const { return mRack->GetFXUnit(kUnit); }

    // Loads the program into the remote manager as a peer loads one, and makes the panel the rack
    // table gives the unit's effect once the unit has heard it.
    template <class tPanel>
    tPanel* Load(ULONG program)
    {
        sFXManagerStatus status;
        status.mProgram = UWORD(program);
        cJVNetMessage message(0);
        AppendFXManagerStatus(message, status);
        Send(mManager, cFXManagerNetObject::P_STATUS,
             QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength()));
        EXPECT_TRUE(WaitUntil([&] { return Unit()->GetProgramType() == program; })) << mStandIn.Dump();
        cFXControlUnitBase* const panel =
            nFXControlUnitTable::Create(Unit()->GetSFXUnitType().mType, "FXForm", mForm.get(), Unit());
        panel->move(0, 0);
        panel->show();
        EXPECT_TRUE(LinksMade());
        return dynamic_cast<tPanel*>(panel);
    }

    // The recorder hears the manager's value of the parameter, starting with the current one. The
    // manager's answers to the unit's intermediates came in before it, but may reach the panel's
    // controls after it and put back a move made meanwhile: they are let through first.
    UWORD Current(UWORD parameter)
    {
        const QByteArray value = Subscribe(mManager, UWORD(kValueBase + parameter));
        DeliverQueued();
        return value.size() >= 2 ? UWORD((UBYTE(value[0]) << 8) | UBYTE(value[1])) : 0;
    }
    size_t Heard(UWORD parameter) { return mRecorder->From(mManager.mHandle, UWORD(kValueBase + parameter)).size(); }
    // The next value the recorder hears of the parameter after the count given.
    UWORD NextValue(UWORD parameter, size_t before)
    {
        const QByteArray value = Next(mManager, UWORD(kValueBase + parameter), before);
        return value.size() >= 2 ? UWORD((UBYTE(value[0]) << 8) | UBYTE(value[1])) : 0;
    }
    void PeerSends(UWORD parameter, UWORD value)
    {
        QByteArray data;
        data.append(char(value >> 8));
        data.append(char(value & 0xFF));
        Send(mManager, UWORD(kValueBase + parameter), data);
    }
    const sJVFXParameterType& Range(UWORD parameter) const
    {
        return cFXProgramDefine::GetParameterType(eJVFXProgramType(Unit()->GetProgramType()), UBYTE(parameter));
    }
    bool RegistryHas(const std::string& name) const
    {
        cSyscallMessagesPollLocker pollLock;
        return gRegistryRouter->GetHandle(name.c_str()) != kNoHandle;
    }
    static std::string Prefixed(const std::string& name)
    {
        return cControlData::ApplyPrefix(nTouchScreen::Left, name.c_str()).Text();
    }

    // The user moves each control to the far end of its range (or to its second state): the manager
    // takes the value; then the peer's value moves the control, and no one hears it back.
    void ExpectControlsDriveTheirParameters(const std::vector<sControlCase>& cases)
    {
        for (const sControlCase& control : cases)
        {
            SCOPED_TRACE(control.mWhat);
            const sJVFXParameterType& range = Range(control.mParameter);
            Current(control.mParameter);
            const size_t before = Heard(control.mParameter);
            UWORD expected = range.mMaximum;
            if (control.mSwitch)
            {
                auto* const widget = static_cast<cUserControlSwitch*>(control.mControl);
                widget->SetState(1);
                // A stepped parameter's state 1 is one step of 16 up; any other switch spreads
                // its states evenly over the range.
                expected = range.mFormat == 4
                               ? UWORD(range.mMinimum + 16)
                               : UWORD(range.mMinimum + (range.mMaximum - range.mMinimum) /
                                                            (widget->GetNumberOfStates() - 1));
            }
            else
            {
                control.mControl->SetCurrentPos(1.0f);
            }
            EXPECT_EQ(NextValue(control.mParameter, before), expected) << mStandIn.Dump();

            // The peer's value moves the control and goes to no one else from here.
            const size_t heard = Heard(control.mParameter);
            const UWORD peer = range.mMinimum;
            PeerSends(control.mParameter, peer);
            const float position = cUserControl::GetFloatForUWORD(peer, range.mMinimum, range.mMaximum, false);
            EXPECT_TRUE(WaitUntil([&] { return std::fabs(control.mControl->GetPosition() - position) < 1e-4f; }))
                << control.mControl->GetPosition();
            if (control.mSwitch)
            {
                EXPECT_TRUE(WaitUntil([&] { return static_cast<cUserControlSwitch*>(control.mControl)->GetCurrentState() == 0; }));
            }
            mHeardAfterPeer.push_back({control.mParameter, heard});
        }
        // A later move of the first control is heard after anything an echo would have sent.
        const sControlCase& marker = cases.front();
        const size_t before = Heard(marker.mParameter);
        if (marker.mSwitch)
        {
            static_cast<cUserControlSwitch*>(marker.mControl)->SetState(1);
        }
        else
        {
            marker.mControl->SetCurrentPos(0.5f);
        }
        NextValue(marker.mParameter, before);
        for (const auto& entry : mHeardAfterPeer)
        {
            if (entry.first != marker.mParameter)
            {
                EXPECT_EQ(Heard(entry.first), entry.second) << "parameter " << entry.first << " came back";
            }
        }
        mHeardAfterPeer.clear();
    }

    // A parameter without a control is heard of no more while every control moves: nothing on the
    // panel sends it (a rotary's later value is heard after anything sent before it).
    void ExpectUntouched(UWORD parameter, const std::vector<sControlCase>& cases)
    {
        Current(parameter);
        const size_t untouched = Heard(parameter);
        for (const sControlCase& control : cases)
        {
            if (!control.mSwitch)
            {
                control.mControl->SetCurrentPos(0.3f);
            }
        }
        const sControlCase& marker = cases.front();
        const size_t before = Heard(marker.mParameter);
        marker.mControl->SetCurrentPos(0.6f);
        NextValue(marker.mParameter, before);
        EXPECT_EQ(Heard(parameter), untouched) << "parameter " << parameter;
    }

    // Frames of the level until the meter's level reads expected; the frames it took.
    template <class tMeter>
    int FramesUntil(tMeter* meter, SWORD level, int expected, int limit)
    {
        for (int frames = 1; frames <= limit; ++frames)
        {
            const int before = meter->GetMeterLevelProperty();
            mBoard->SendFXUnitLevels(kUnit, level);
            // Each frame moves the level, or it stands at its mark.
            if (!WaitUntil([&] { return meter->GetMeterLevelProperty() != before || before == expected; }))
            {
                ADD_FAILURE() << "frame " << frames << " left the meter at " << before;
                return -1;
            }
            if (meter->GetMeterLevelProperty() == expected)
            {
                return frames;
            }
        }
        return -1;
    }

    QTemporaryDir mStorageFolder;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<cTouchScreenMeteringRepeater> mRepeater;
    std::unique_ptr<cAudioBoardStandIn> mBoard;
    cAudioSendReceivePointManager* mPatching = nullptr;
    cFXRack* mRack = nullptr;
    sRemote mManager;
    cControlData mData;
    std::unique_ptr<cFormBase> mForm;
    std::vector<std::pair<UWORD, size_t>> mHeardAfterPeer;
};

// ---------------------------------------------------------------------------------- chorus

TEST_F(cFXEffectPanelsGuiTest, TheChorusControlsDriveTheirParametersAndFollowThePeer)
{
    auto* const panel = Load<cModulatorChorusControlUnit>(7);
    ASSERT_NE(panel, nullptr);
    typedef cModulatorChorusControlUnit C;
    const std::vector<sControlCase> cases = {
        {"LFO speed", panel->GetRotary(C::LFO_SPEED), 2, false},
        {"depth", panel->GetRotary(C::DEPTH), 3, false},
        {"autopan speed", panel->GetRotary(C::AUTOPAN_SPEED), 8, false},
        {"autopan depth", panel->GetRotary(C::AUTOPAN_DEPTH), 9, false},
        {"LFO select", panel->GetSwitch(C::LFO_SELECT), 0, true},
        {"LFO phase", panel->GetSwitch(C::LFO_PHASE), 1, true},
        {"width", panel->GetSwitch(C::WIDTH), 4, true},
        {"multi-voice", panel->GetSwitch(C::MULTI_VOICE), 5, true},
    };
    // Driver names by parameter index + 1.
    for (const int number : {1, 2, 3, 4, 5, 6, 9, 10})
    {
        EXPECT_TRUE(RegistryHas(Prefixed("FXForm Chorus 4 ParamControl " + std::to_string(number)))) << number;
    }
    EXPECT_TRUE(RegistryHas(Prefixed("FXForm Chorus Library Driver 4")));
    ExpectControlsDriveTheirParameters(cases);
    // The pre-delay (11) has no control.
    EXPECT_FALSE(RegistryHas(Prefixed("FXForm Chorus 4 ParamControl 12")));
    ExpectUntouched(11, cases);

    // An LFO select beyond its second value shows the second state.
    PeerSends(0, 0x8030);
    EXPECT_TRUE(WaitUntil([&] { return panel->GetSwitch(C::LFO_SELECT)->GetCurrentState() == 1; }));
    const QImage shot = mForm->grab().toImage();
    EXPECT_GT(nImageContent::DistinctColours(shot), 8);
}

// ---------------------------------------------------------------------------------- doubler

TEST_F(cFXEffectPanelsGuiTest, TheDoublerControlsDriveTheirParametersAndLeaveTheLFOSpeed)
{
    auto* const panel = Load<cModulatorDoublerControlUnit>(8);
    ASSERT_NE(panel, nullptr);
    typedef cModulatorDoublerControlUnit D;
    const std::vector<sControlCase> cases = {
        {"depth", panel->GetRotary(D::DEPTH), 3, false},
        {"width", panel->GetSwitch(D::WIDTH), 4, true},
        {"pre-delay", panel->GetRotary(D::PREDELAY), 5, false},
        {"multi-voice", panel->GetSwitch(D::MULTI_VOICE), 6, true},
        {"autopan speed", panel->GetRotary(D::AUTOPAN_SPEED), 7, false},
        {"autopan depth", panel->GetRotary(D::AUTOPAN_DEPTH), 8, false},
    };
    for (const int number : {4, 5, 6, 7, 8, 9})
    {
        EXPECT_TRUE(RegistryHas(Prefixed("FXForm Doubler 4 ParamControl " + std::to_string(number)))) << number;
    }
    EXPECT_FALSE(RegistryHas(Prefixed("FXForm Doubler 4 ParamControl 3")));
    ExpectControlsDriveTheirParameters(cases);
    ExpectUntouched(2, cases);
    // A width beyond its second value shows the second state.
    PeerSends(4, 0x8050);
    EXPECT_TRUE(WaitUntil([&] { return panel->GetSwitch(D::WIDTH)->GetCurrentState() == 1; }));
}

// ------------------------------------------------------------------------------------- echo

TEST_F(cFXEffectPanelsGuiTest, TheEchoControlsDriveTheirParametersAndTheNoiseSwitchShowsItsLever)
{
    auto* const panel = Load<cEchoControlUnit>(23);
    ASSERT_NE(panel, nullptr);
    std::vector<sControlCase> cases;
    const char* const names[] = {"input gain", "repeat rate", "mode", "intensity", "bass", "treble", "volume"};
    for (int i = 0; i < cEchoControlUnit::kNumberOfRotaries; ++i)
    {
        cases.push_back({names[i], panel->GetRotary(i), UWORD(i), false});
        EXPECT_TRUE(RegistryHas(Prefixed("FXForm Echo 4 ParamControl " + std::to_string(i + 1)))) << i;
    }
    cases.push_back({"noise", panel->GetNoiseSwitch(), cEchoControlUnit::kNoiseParameter, true});
    ExpectControlsDriveTheirParameters(cases);
    // 0x8000 is the lever up at ON (state 0), 0x8010 down at OFF (state 1).
    PeerSends(7, 0x8010);
    EXPECT_TRUE(WaitUntil([&] { return panel->GetNoiseSwitch()->GetCurrentState() == 1; }));
    PeerSends(7, 0x8000);
    EXPECT_TRUE(WaitUntil([&] { return panel->GetNoiseSwitch()->GetCurrentState() == 0; }));
}

TEST_F(cFXEffectPanelsGuiTest, TheEchoLEDLightsFromItsThresholdAndTheNeedleMovesSlowly)
{
    auto* const panel = Load<cEchoControlUnit>(23);
    ASSERT_NE(panel, nullptr);
    // Both meters read the unit's first output point on the repeater.
    const UWORD point = cMeteringUtility::GetParamPoint({eMeterType(31), kUnit});
    EXPECT_EQ(point, UWORD(6713 + 16 * kUnit));
    EXPECT_EQ(panel->GetLEDMeterDriver()->GetLinkedParameter(), point);
    EXPECT_EQ(panel->GetVUMeterDriver()->GetLinkedParameter(), point);
    EXPECT_TRUE(RegistryHas(Prefixed("FXForm Echo 4 Left Tap Meter")));
    EXPECT_TRUE(RegistryHas(Prefixed("FXForm Echo 4 Right Tap Meter")));
    ASSERT_TRUE(WaitUntil([&] {
        cSyscallMessagesPollLocker pollLock;
        return mRepeater->GetNumberOfInformListItems(point) >= 2;
    }));

    // The LED follows the level at once, both ways.
    cMeterWidget* const led = panel->GetLEDMeter();
    mBoard->SendFXUnitLevels(kUnit, -3841);
    EXPECT_TRUE(WaitUntil([&] { return led->GetMeterLevelProperty() == -3841; }));
    mBoard->SendFXUnitLevels(kUnit, cEchoControlUnit::kLEDThreshold);
    EXPECT_TRUE(WaitUntil([&] { return led->GetMeterLevelProperty() == cEchoControlUnit::kLEDThreshold; }));
    mBoard->SendFXUnitLevels(kUnit, -12000);
    EXPECT_TRUE(WaitUntil([&] { return led->GetMeterLevelProperty() == -12000; }));

    // The needle: from -60 dB to 0 dB in 40 meter values, back in 480; its level carries the offset.
    cVUMeterWidget* const vu = panel->GetVUMeter();
    constexpr SWORD kLow = -60 * 256;
    constexpr int kOffset = 4608;
    const int settled = FramesUntil(vu, kLow, kLow + kOffset, 2000);
    ASSERT_GT(settled, 0);
    EXPECT_EQ(FramesUntil(vu, 0, kOffset, 100), 40);
    const int highIndex = vu->GetImageIndex();
    EXPECT_EQ(FramesUntil(vu, kLow, kLow + kOffset, 600), 480);
    EXPECT_LT(vu->GetImageIndex(), highIndex);
}

// --------------------------------------------------------------------------------- de-esser

TEST_F(cFXEffectPanelsGuiTest, TheDeEsserControlsDriveTheirParametersAndNamesFollowTheSlot)
{
    auto* const panel = Load<cDeEsserControlUnit>(13);
    ASSERT_NE(panel, nullptr);
    typedef cDeEsserControlUnit E;
    const std::vector<sControlCase> cases = {
        {"left reduction", panel->GetLeftRotary(E::REDUCTION), 0, false},
        {"left frequency", panel->GetLeftRotary(E::FREQUENCY), 1, false},
        {"left response", panel->GetLeftRotary(E::RESPONSE), 2, false},
        {"right reduction", panel->GetRightRotary(E::REDUCTION), 3, false},
        {"right frequency", panel->GetRightRotary(E::FREQUENCY), 4, false},
        {"right response", panel->GetRightRotary(E::RESPONSE), 5, false},
        {"filter type", panel->GetFilterSwitch(), 9, true},
    };
    for (const int number : {1, 2, 3, 4, 5, 6, 7, 10})
    {
        EXPECT_TRUE(RegistryHas(Prefixed("FXForm De Esser 4 ParamControl " + std::to_string(number)))) << number;
    }
    for (const int number : {8, 9})
    {
        EXPECT_FALSE(RegistryHas(Prefixed("FXForm De Esser 4 ParamControl " + std::to_string(number)))) << number;
    }
    EXPECT_TRUE(RegistryHas(Prefixed("FXForm De Esser 4 Output Meter 1")));
    EXPECT_TRUE(RegistryHas(Prefixed("FXForm De Esser 4 Output Meter 3")));
    EXPECT_TRUE(RegistryHas(Prefixed("FXForm De Esser 4 Listen Switch 14")));
    EXPECT_TRUE(RegistryHas(Prefixed("FXForm De Esser 4 Listen Switch 15")));
    ExpectControlsDriveTheirParameters(cases);
    // The filter type's band pass is the value 2, its third state.
    PeerSends(9, 2);
    EXPECT_TRUE(WaitUntil([&] { return panel->GetFilterSwitch()->GetCurrentState() == 2; }));
}

TEST_F(cFXEffectPanelsGuiTest, TheDeEsserLinkShowsAMirrorOfTheLeftChannelAndDropsTheRightSetsConnections)
{
    auto* const panel = Load<cDeEsserControlUnit>(13);
    ASSERT_NE(panel, nullptr);
    typedef cDeEsserControlUnit E;
    // Unlinked at first.
    for (int i = 0; i < E::NUMBER_OF_ROTARIES; ++i)
    {
        EXPECT_TRUE(panel->GetRightRotary(i)->isVisible());
        EXPECT_FALSE(panel->GetLinkedRotary(i)->isVisible());
    }
    EXPECT_EQ(panel->GetLinkedRotary(E::FREQUENCY)->objectName(), QStringLiteral("LeftLinkedFrequencyRotary"));
    // A right rotary shown as connected to the external controller lets go when linked.
    QSignalSpy disconnections(panel->GetRightRotary(E::FREQUENCY), &cUserControl::DisconnectionRequested);
    // The peer links the channels: the switch follows and the sets swap.
    PeerSends(6, 0x8010);
    ASSERT_TRUE(WaitUntil([&] { return panel->GetLinkSwitch()->GetCurrentState() == 1; }));
    EXPECT_TRUE(WaitUntil([&] { return panel->GetLinkedRotary(E::FREQUENCY)->isVisible(); }));
    for (int i = 0; i < E::NUMBER_OF_ROTARIES; ++i)
    {
        EXPECT_FALSE(panel->GetRightRotary(i)->isVisible());
        EXPECT_TRUE(panel->GetLinkedRotary(i)->isVisible());
    }
    EXPECT_FALSE(panel->GetFrequencyReadOut(E::RIGHT)->isVisible());
    EXPECT_TRUE(panel->GetLinkedFrequencyReadOut()->isVisible());
    EXPECT_GE(disconnections.count(), 1);

    // Turning the linked frequency moves the left one and its parameter, not the right one.
    Current(4);
    const size_t right = Heard(4);
    Current(1);
    const size_t before = Heard(1);
    panel->GetLinkedRotary(E::FREQUENCY)->SetCurrentPos(1.0f);
    EXPECT_TRUE(WaitUntil([&] { return panel->GetLeftRotary(E::FREQUENCY)->GetPosition() == 1.0f; }));
    EXPECT_EQ(NextValue(1, before), Range(1).mMaximum);
    EXPECT_EQ(Heard(4), right);
    // The left channel's values from the peer reach the mirror.
    PeerSends(0, Range(0).mMinimum);
    EXPECT_TRUE(WaitUntil([&] { return panel->GetLinkedRotary(E::REDUCTION)->GetPosition() == 0.0f; }));
    // A touch on the mirror toggles the left control's connection.
    QSignalSpy toggles(panel->GetLeftRotary(E::RESPONSE), &cUserControl::ToggleConnection);
    emit panel->GetLinkedRotary(E::RESPONSE)->ToggleConnection();
    EXPECT_EQ(toggles.count(), 1);

    // Unlinked again by the user: the right set is back.
    const size_t link = Heard(6);
    Current(6);
    panel->GetLinkSwitch()->SetState(0);
    EXPECT_TRUE(WaitUntil([&] { return panel->GetRightRotary(E::FREQUENCY)->isVisible(); }));
    EXPECT_FALSE(panel->GetLinkedRotary(E::FREQUENCY)->isVisible());
    EXPECT_EQ(NextValue(6, link + 1), 0x8000);
}

TEST_F(cFXEffectPanelsGuiTest, TheDeEsserMetersStepThroughTheirThresholds)
{
    auto* const panel = Load<cDeEsserControlUnit>(13);
    ASSERT_NE(panel, nullptr);
    const UWORD left = cMeteringUtility::GetParamPoint({eMeterType(31), kUnit});
    const UWORD right = cMeteringUtility::GetParamPoint({eMeterType(33), kUnit});
    EXPECT_EQ(panel->GetMeterDriver(cDeEsserControlUnit::LEFT)->GetLinkedParameter(), left);
    EXPECT_EQ(panel->GetMeterDriver(cDeEsserControlUnit::RIGHT)->GetLinkedParameter(), right);
    ASSERT_TRUE(WaitUntil([&] {
        cSyscallMessagesPollLocker pollLock;
        return mRepeater->GetNumberOfInformListItems(left) >= 1 && mRepeater->GetNumberOfInformListItems(right) >= 1;
    }));
    cMeterWidget* const meter = panel->GetMeter(cDeEsserControlUnit::LEFT);
    // Rising at once: each level of the step table's kind shows as many of the nine steps as it
    // reaches, the band between the two pictures moving by a ninth of the meter each step.
    QColor unlit;
    const struct
    {
        SWORD mLevel;
        int mSteps;
    } rows[] = {{-6000, 0}, {-5094, 1}, {-3000, 2}, {-486, 7}, {25, 9}};
    for (const auto& row : rows)
    {
        mBoard->SendFXUnitLevels(kUnit, row.mLevel);
        ASSERT_TRUE(WaitUntil([&] { return meter->GetMeterLevelProperty() == row.mLevel; })) << row.mLevel;
        QCoreApplication::processEvents();
        const QImage image = meter->grab().toImage();
        const int middle = image.height() / 2;
        if (row.mSteps == 0)
        {
            unlit = image.pixelColor(0, middle);
        }
        int changed = 0;
        for (int x = 0; x < image.width(); ++x)
        {
            changed += image.pixelColor(x, middle) != unlit;
        }
        EXPECT_NEAR(changed, row.mSteps * image.width() / 9.0, 1.5) << row.mLevel;
    }
    // The right meter hears its own point.
    EXPECT_EQ(panel->GetMeter(cDeEsserControlUnit::RIGHT)->GetMeterLevelProperty(), 25);
}
} // namespace
