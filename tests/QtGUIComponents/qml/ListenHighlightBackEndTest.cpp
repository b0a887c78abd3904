// The listen overlay's back end on the UI manager holder's real listen manager
// and user profiles, beside the in-process engine and its monitor manager:
// which points a user may listen at, the listen switch showing the permitted
// overlays, the engine's listened source lighting the matching overlay only,
// an FX point hiding them all, and a touch asking for a source or switching
// listening off.
#include "Common/TouchScreen/UIManagers/UIListenManager.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "QtGUIComponents/qml/ListenHighlightBackEnd.h"
#include "StageBox/Core/AudioCoreDM.h"
#include "StageBox/Core/MonitorManagerDriver.h"
#include "tests/QtGUIComponents/qml/HighlightFixture.h"
#include "tests/Support/RecordingEventLogger.h"

#include <memory>
#include <vector>

namespace
{
using tBackEnd = cListenHighlightBackEnd;
using namespace nMonitor;

// Packs a listen report as raw bytes, one for each value, in the order the engine's monitor
// manager sends them. Each int is narrowed to a char, so a value above 255 would lose its high
// bits. The calls below use two layouts: a channel point is followed by channel type, left and
// right number, a unit's point by unit numbers only.
QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int value : values)
    {
        bytes.append(char(value));
    }
    return bytes;
}

// Puts overlays on the touch screen's listen manager and gives the tests both ends of the link:
// EngineSource reads what the engine listens at, Listened what the manager has been told. A change
// made at one end reaches the other later, so tests wait on the end they are about to check.
class cListenHighlightBackEndTest : public cHighlightFixture<tBackEnd>
{
protected:
    void SetUp() override
    {
        cHolderChannelsFixture::SetUp();
        // A fatal assertion inside a helper only leaves that helper, so the wrapper is needed to
        // stop the set-up here as well.
        ASSERT_NO_FATAL_FAILURE(SetUpHighlights(false));
        // The cast gives null if the holder's manager is of another class, and the next assertion
        // then ends the test before the pointer is used.
        mManager = qobject_cast<cUIListenManager*>(mHolder->listenManager());
        ASSERT_NE(mManager, nullptr);
        ASSERT_TRUE(nVXBoxTest::WaitForLinks());
        Settle();
        // The tests send to and read bus 0 throughout, so they hold only while the manager's own
        // PAFL number is 0 too.
        ASSERT_EQ(mManager->GetPAFLNumber(), 0);
        ASSERT_NO_FATAL_FAILURE(GrantEveryPermission());
        // Each test starts with listening switched off and turns it on itself, which lets it bind
        // overlays before or after the switch.
        mManager->ListenSwitchStateChanged(false);
    }
    // Binds a new overlay in steps, as property bindings on a page would: channel, point, then
    // unit. The unit matters only for the dynamics band points; the others leave it at 0.
    tBackEnd* Overlay(cChannel* channel, eSourcePoint point, int unit = 0)
    {
        tBackEnd* const backEnd = NewBackEnd();
        backEnd->setChannel(channel);
        backEnd->setSourcePoint(point);
        backEnd->setDynamicsUnitNumber(unit);
        return backEnd;
    }
    cMonitorManager::sListenSource EngineSource(UBYTE bus)
    {
        // The lock lasts until the result has been built. The source is returned by value, so
        // callers can compare its fields after the lock is released.
        cSyscallMessagesPollLocker pollLock;
        return mApplication->GetBox()->GetAudioCore()->GetMonitorManagerDriver()->GetMonitorManager()->GetListenSource(
            bus);
    }
    // Another surface's listen, as the engine's monitor manager reports it to the touch screen.
    static bool EngineSets(UBYTE bus, const QByteArray& bytes)
    {
        // Each bus has its own message number, counted up from LISTEN_SOURCE: bus 0 uses
        // LISTEN_SOURCE itself, bus 1 the number after it.
        return SendFromNowhere(cUIListenManager::kMonitorManagerName, UWORD(cMonitorManager::LISTEN_SOURCE + bus),
                               bytes);
    }
    bool Listened(eSourcePoint point)
    {
        return WaitUntil([&] { return mManager->GetBus(0).mPoint == point; });
    }

    cUIListenManager* mManager = nullptr;
};

TEST_F(cListenHighlightBackEndTest, PermissionsOfARestrictedUserByPointAndChannelKind)
{
    cChannel* const input = Channel(INPUT_CHANNEL, 0);
    cChannel* const aux = Channel(MONO_AUX_CHANNEL, 0);
    cChannel* const fxReturn = Channel(FX_RETURN_CHANNEL, 0);
    cChannel* const dca = Channel(DCA_CHANNEL, 0);
    ASSERT_TRUE(input && aux && fxReturn && dca);
    using namespace nPermissions;
    // Each row names a point, a channel, the permission taken away and the answer expected without
    // it. False means the point depends on that permission, true that it does not. The same point
    // can depend on different ones: PEQ needs INPUT_FILTERING on an input, MIX_PEQ on an aux and
    // RACK_FX_PARAMETERS on an FX return.
    ExpectPermissions<eSourcePoint>({
        {SOURCE_POINT_HPF, input, INPUT_FILTERING, false},
        {SOURCE_POINT_LPF, aux, INPUT_FILTERING, true},
        {SOURCE_POINT_PREAMP, input, INPUT_PREAMP, false},
        {SOURCE_POINT_PREAMP, aux, MIX_EXT_IN, false},
        {SOURCE_POINT_PREAMP, fxReturn, INPUT_PREAMP, true},
        {SOURCE_POINT_TRIM, input, INPUT_DIGITAL_ATTENUATOR, false},
        {SOURCE_POINT_TRIM, aux, INPUT_DIGITAL_ATTENUATOR, true},
        {SOURCE_POINT_GATE_SCF, input, INPUT_DYNAMICS, false},
        {SOURCE_POINT_GATE, input, INPUT_DYNAMICS, false},
        {SOURCE_POINT_COMP_SCF, aux, MIX_COMPRESSOR, false},
        {SOURCE_POINT_COMP, aux, MIX_COMPRESSOR, false},
        {SOURCE_POINT_COMP, dca, INPUT_DYNAMICS, true},
        {SOURCE_POINT_PEQ, input, INPUT_FILTERING, false},
        {SOURCE_POINT_PEQ, aux, MIX_PEQ, false},
        {SOURCE_POINT_PEQ, fxReturn, RACK_FX_PARAMETERS, false},
        {SOURCE_POINT_PEQ, dca, MIX_PEQ, true},
        {SOURCE_POINT_NEQ, aux, MIX_GEQ, false},
        {SOURCE_POINT_NEQ, input, MIX_GEQ, true},
        {SOURCE_POINT_PT_2, input, RACK_FX_PARAMETERS, true},
        {SOURCE_POINT_DYNEQ_BAND_4, aux, MIX_COMPRESSOR, true},
    },
        [](cChannel* channel, eSourcePoint point) { return tBackEnd::UserHasPermissionsForSourcePoint(channel, point); });
    // Emptied so that the error counts below cover only the calls that follow.
    mLog.Clear();
    // No point and no channel are ordinary states of an unbound overlay: both are refused without
    // an error. The two points after them are refused as well, but each traces one, which makes
    // the count of 2.
    EXPECT_FALSE(tBackEnd::UserHasPermissionsForSourcePoint(input, SOURCE_POINT_NONE));
    EXPECT_FALSE(tBackEnd::UserHasPermissionsForSourcePoint(nullptr, SOURCE_POINT_GATE));
    EXPECT_EQ(mLog.ErrorCount(), 0u);
    EXPECT_FALSE(tBackEnd::UserHasPermissionsForSourcePoint(input, SOURCE_POINT_INSERT_RET));
    EXPECT_FALSE(tBackEnd::UserHasPermissionsForSourcePoint(aux, eSourcePoint(24)));
    EXPECT_EQ(mLog.CountErrors("Unkown nMonitor::eSourcePoint type"), 2);
}

TEST_F(cListenHighlightBackEndTest, TheListenSwitchShowsTheOverlaysTheUserMayListenAt)
{
    cChannel* const input = Channel(INPUT_CHANNEL, 2);
    ASSERT_NE(input, nullptr);
    tBackEnd* const gate = Overlay(input, SOURCE_POINT_GATE);
    tBackEnd* const insert = Overlay(input, SOURCE_POINT_INSERT_RET);
    tBackEnd* const filter = Overlay(input, SOURCE_POINT_HPF);
    EXPECT_EQ(gate->text(), "Listen");
    EXPECT_EQ(gate->iconStyle(), "LISTEN_INDICATOR_ICON");
    for (tBackEnd* overlay : {gate, insert, filter})
    {
        EXPECT_FALSE(overlay->visible());
        EXPECT_FALSE(overlay->highlighted());
    }
    // Withdrawn before the switch goes on, so the filter overlay meets the missing right when it
    // is first asked to show.
    mUsers->SetCurrentUserPermission(nPermissions::INPUT_FILTERING, false);
    mManager->ListenSwitchStateChanged(true);
    Settle();
    EXPECT_TRUE(gate->visible());
    EXPECT_FALSE(insert->visible()) << "no one listens at an insert return";
    EXPECT_FALSE(filter->visible()) << "the user may not listen at the filters";
    // Even a direct request to show goes through the permission check.
    filter->SetVisible(true);
    EXPECT_FALSE(filter->visible());

    // Made and bound while the switch is on, as a page binds it after making it: it shows once
    // bound; rebound to a point the user may not listen at, it hides.
    tBackEnd* const late = Overlay(input, SOURCE_POINT_COMP);
    EXPECT_TRUE(late->visible());
    // INPUT_FILTERING is still withdrawn, so the LPF point is refused, while the compressor point
    // rests on INPUT_DYNAMICS, which the user kept. Each rebinding decides visibility anew, with
    // no further change of the switch.
    late->setSourcePoint(SOURCE_POINT_LPF);
    EXPECT_FALSE(late->visible());
    late->setSourcePoint(SOURCE_POINT_COMP);
    EXPECT_TRUE(late->visible());

    mManager->ListenSwitchStateChanged(false);
    Settle();
    EXPECT_FALSE(gate->visible());
    EXPECT_FALSE(late->visible());
}

TEST_F(cListenHighlightBackEndTest, TheListenedPointLightsItsOwnChannelsOverlayOnly)
{
    cChannel* const input3 = Channel(INPUT_CHANNEL, 3);
    cChannel* const input4 = Channel(INPUT_CHANNEL, 4);
    ASSERT_TRUE(input3 && input4);
    // The report below gives 3 as both left and right number, which fits a channel that is not
    // half of a stereo pair.
    ASSERT_FALSE(input3->IsStereo());
    tBackEnd* const gate3 = Overlay(input3, SOURCE_POINT_GATE);
    tBackEnd* const comp3 = Overlay(input3, SOURCE_POINT_COMP);
    tBackEnd* const gate4 = Overlay(input4, SOURCE_POINT_GATE);
    mManager->ListenSwitchStateChanged(true);

    // Reads as gate, input channel, left 3, right 3. Only gate3 matches in both point and channel:
    // comp3 has the right channel but another point, gate4 the right point but channel 4.
    ASSERT_TRUE(EngineSets(0, Bytes({SOURCE_POINT_GATE, AUDIO_CHANNEL_TYPE_INPUT, 3, 3})));
    ASSERT_TRUE(WaitUntil([&] { return gate3->highlighted(); }));
    EXPECT_TRUE(gate3->visible());
    EXPECT_FALSE(comp3->highlighted());
    EXPECT_FALSE(gate4->highlighted());
    // Lighting and showing are separate: an overlay that is not listened to stays visible, so that
    // it can be touched.
    EXPECT_TRUE(gate4->visible());

    // Rebound onto the listened channel, it lights at once; back again, it goes out.
    gate4->setChannel(input3);
    EXPECT_TRUE(gate4->highlighted());
    gate4->setChannel(input4);
    EXPECT_FALSE(gate4->highlighted());
    EXPECT_TRUE(gate4->visible());

    // An FX unit's point hides every listen overlay, the lit one too. A unit still loading its
    // program at the start would end the listen at once: the loads are over first.
    ASSERT_TRUE(WaitUntil(nVXBoxTest::FXProgramsIdle));
    ASSERT_TRUE(EngineSets(0, Bytes({SOURCE_POINT_PT_2, 1})));
    ASSERT_TRUE(Listened(SOURCE_POINT_PT_2));
    Settle();
    for (tBackEnd* overlay : {gate3, comp3, gate4})
    {
        EXPECT_FALSE(overlay->visible());
        EXPECT_FALSE(overlay->highlighted());
    }
}

TEST_F(cListenHighlightBackEndTest, ADynamicsBandFollowsItsUnitWhateverTheChannel)
{
    cChannel* const input = Channel(INPUT_CHANNEL, 0);
    ASSERT_NE(input, nullptr);
    // The other three overlays each differ from this one in a single respect: no channel, unit 6
    // instead of 5, or band 3 instead of 2.
    tBackEnd* const band = Overlay(input, SOURCE_POINT_MBC_BAND_2, 5);
    tBackEnd* const unbound = Overlay(nullptr, SOURCE_POINT_MBC_BAND_2, 5);
    tBackEnd* const otherUnit = Overlay(input, SOURCE_POINT_MBC_BAND_2, 6);
    tBackEnd* const otherBand = Overlay(input, SOURCE_POINT_MBC_BAND_3, 5);
    mManager->ListenSwitchStateChanged(true);

    ASSERT_TRUE(EngineSets(0, Bytes({SOURCE_POINT_MBC_BAND_2, 5, 5})));
    ASSERT_TRUE(WaitUntil([&] { return band->highlighted(); }));
    // Lighting compares point and unit and leaves the channel out; showing still needs a channel
    // to check the permission against.
    EXPECT_TRUE(unbound->highlighted());
    EXPECT_FALSE(unbound->visible()) << "no channel, so no permission to show it";
    EXPECT_FALSE(otherUnit->highlighted());
    EXPECT_FALSE(otherBand->highlighted());

    // Without a channel the lit overlay cannot be touched: the engine keeps listening.
    unbound->mousePressed();
    // Gives a wrongly sent request time to reach the engine; without it the check below could pass
    // too early.
    Settle();
    EXPECT_TRUE(unbound->highlighted());
    EXPECT_EQ(EngineSource(0).mPoint, SOURCE_POINT_MBC_BAND_2);

    // Renumbered onto the unit listened to, the other overlay lights at once.
    otherUnit->setDynamicsUnitNumber(5);
    EXPECT_TRUE(otherUnit->highlighted());
}

TEST_F(cListenHighlightBackEndTest, ATouchAsksForItsPointOrSwitchesListeningOff)
{
    cChannel* const input = Channel(INPUT_CHANNEL, 6);
    ASSERT_NE(input, nullptr);
    tBackEnd* const peq = Overlay(input, SOURCE_POINT_PEQ);
    std::vector<eSourcePoint> pressed;
    QObject::connect(peq, &tBackEnd::ChannelMonitorSourcePressed,
                     [&](eSourcePoint point, sChannelStripKey key) {
                         pressed.push_back(point);
                         EXPECT_TRUE(IsSameStripKey(key, input->GetKey()));
                     });
    mManager->ListenSwitchStateChanged(true);
    ASSERT_TRUE(peq->visible());

    peq->mousePressed();
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_EQ(pressed.at(0), SOURCE_POINT_PEQ);
    // The manager sends it to the engine, whose report lights the overlay.
    ASSERT_TRUE(WaitUntil([&] { return EngineSource(0).mPoint == SOURCE_POINT_PEQ; }));
    EXPECT_EQ(EngineSource(0).mLeft, input->GetChannelNumber());
    // The engine holds the source before the touch screen hears of it. The second touch must wait
    // for the light, because the lit state decides whether a touch asks for the point or switches
    // listening off.
    ASSERT_TRUE(WaitUntil([&] { return peq->highlighted(); }));

    // Touching the lit overlay switches listening off.
    peq->mousePressed();
    // Switching off does not go through the signal, so the count stays at 1.
    EXPECT_EQ(pressed.size(), 1u);
    ASSERT_TRUE(WaitUntil([&] { return EngineSource(0).mPoint == SOURCE_POINT_NONE; }));
    ASSERT_TRUE(WaitUntil([&] { return !peq->highlighted(); }));
}

TEST_F(cListenHighlightBackEndTest, ATouchAsksOnlyWhileTheUserMayListenThere)
{
    cChannel* const input = Channel(INPUT_CHANNEL, 1);
    ASSERT_NE(input, nullptr);
    tBackEnd* const gate = Overlay(input, SOURCE_POINT_GATE);
    tBackEnd* const band = Overlay(input, SOURCE_POINT_DYNEQ_BAND_1, 2);
    int channelPresses = 0;
    int bandPresses = 0;
    QObject::connect(gate, &tBackEnd::ChannelMonitorSourcePressed, [&] { ++channelPresses; });
    QObject::connect(band, &tBackEnd::DynamicsMonitorSourcePressed,
                     [&](eSourcePoint point, UBYTE unit, bool stereo) {
                         ++bandPresses;
                         EXPECT_EQ(point, SOURCE_POINT_DYNEQ_BAND_1);
                         EXPECT_EQ(unit, 2);
                         EXPECT_TRUE(stereo);
                     });
    // The stereo flag is handed on with the touch, as the third argument checked above.
    band->setDynamicsUnitStereo(true);
    mManager->ListenSwitchStateChanged(true);
    ASSERT_TRUE(gate->visible());

    // The right goes while the overlay is still drawn: its touch asks for nothing.
    mUsers->SetCurrentUserPermission(nPermissions::INPUT_DYNAMICS, false);
    // The permission is checked again at the touch itself, so an overlay still on screen does not
    // keep a right that has gone.
    gate->mousePressed();
    EXPECT_EQ(channelPresses, 0);
    band->mousePressed();
    EXPECT_EQ(bandPresses, 1) << "a dynamics band needs no right";
    mUsers->SetCurrentUserPermission(nPermissions::INPUT_DYNAMICS, true);
    // With the right back, the same overlay works again without being rebound or the switch being
    // moved.
    gate->mousePressed();
    EXPECT_EQ(channelPresses, 1);
}

// Uses no fixture, so there is no UI manager holder and the back end finds no listen manager. Each
// call must then do nothing harmful.
TEST(cListenHighlightBackEndWithoutHolderTest, StaysHiddenAndTracesTheMissingManager)
{
    cRecordingEventLogger log;
    // The logger lives on the stack, so it is taken out again before the test ends. The inner
    // scope destroys the back end first, while the logger is still in place.
    cEventLoggerInterface::SetInstance(&log);
    {
        tBackEnd backEnd;
        backEnd.setSourcePoint(SOURCE_POINT_GATE);
        backEnd.ListenSwitchStatusChanged(true);
        backEnd.mousePressed();
        EXPECT_FALSE(backEnd.visible());
        EXPECT_FALSE(backEnd.highlighted());
    }
    cEventLoggerInterface::SetInstance(nullptr);
    // One trace for the whole life of the back end: binding the point, the switch call and the
    // touch add none of their own.
    EXPECT_EQ(log.CountErrors("Could not get Listen Manager"), 1);
}
} // namespace
