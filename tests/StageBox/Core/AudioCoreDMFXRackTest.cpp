/*
 * Checks the sixteen FX slots of a built audio core, four to each FX DSP, and how they follow the
 * rest of the core. A test calls Build() first, then acts either by calling the core directly or
 * by sending a message to one of its objects, and reads the outcome from the drivers, mixers or
 * monitor manager. Messages are delivered before Send() returns, so a check may follow at once.
 * Loading a program also needs the slot's ActionTick(), which the test calls itself.
 */
#include "tests/StageBox/Core/AudioCoreDMFixture.h"
#include "tests/Support/JVNetTestHelpers.h"

#include "Common/StageBox/EngineSceneSafeRecallFilters.h"
#include "Common/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "JVNet/Core/MethodNumbers.h"
#include "StageBox/Core/FXGlobalTapTempo.h"
#include "StageBox/Core/FXManagerDriver.h"
#include "StageBox/Core/FXManagerNetObject.h"
#include "StageBox/Core/FXReturnMixer.h"
#include "StageBox/Core/FXReturnMixerDriver.h"
#include "StageBox/Core/FXSendMixer.h"
#include "StageBox/Core/FXSendMixerDriver.h"
#include "StageBox/Core/ChannelMapper.h"
#include "StageBox/Core/ChannelMapperUSBDriver.h"
#include "StageBox/Core/FXTapParameters.h"
#include "StageBox/Core/MonitorManager.h"
#include "StageBox/Core/MonitorManagerDriver.h"
#include "StageBox/Core/TrelonFDSPFx.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <cstdio>

namespace
{
class cAudioCoreFXRackTest : public cAudioCoreLayoutTest
{
protected:
    // Separate from the scene filter the core is built with; a flag set here means nothing to the
    // core until SetRecallFilters() is called.
    cStageBoxSceneSafesOrRecallFilter mRecallFilter;
    // Queues the message with the router and then delivers what is waiting, on the test's own
    // thread. The sender is given as kNoHandle, so no object stands behind the message.
    static void Send(const cNetObject& to, UWORD method, const QByteArray& data)
    {
        gRegistryRouter->AddMessageToMessageBuffer(MakeMessage(kLocalConnection, kNoHandle, to.GetHandle(), method,
                                                               data));
        DeliverAll();
    }
    // A status of the full length, zero but for three bytes. The program goes into byte 3 alone,
    // so it must be below 256.
    static QByteArray Status(UWORD program)
    {
        QByteArray status(sFXManagerStatus::kLength, '\0');
        status[0] = 5;
        status[1] = 1;
        status[3] = char(program);
        return status;
    }
};
} // namespace

TEST_F(cAudioCoreFXRackTest, BuildsFourSlotsOnEachFXDSPAfterTheGlobalTapTempo)
{
    cAudioCoreDM& core = Build();
    const cNetObject* tempo = Find(cFXGlobalTapTempo::kName);
    ASSERT_NE(nullptr, tempo);
    for (UBYTE fx = 0; fx < 16; ++fx)
    {
        char name[32];
        snprintf(name, sizeof(name), "FX Manager %02d", fx + 1);
        const cFXManagerDriver* driver = core.GetFXManagerDriver(fx);
        ASSERT_NE(nullptr, driver) << name;
        const cFXManagerNetObject* slot = driver->GetFXManager();
        EXPECT_EQ(slot, Find(name)) << name;
        EXPECT_EQ(fx, slot->GetAbsoluteFXNumber());
        // The absolute number splits into a DSP and a place on it. For fx 6 the name is "FX
        // Manager 07", the place is 6 % 4 = 2 and the DSP is 6 / 4 = 1.
        EXPECT_EQ(fx % 4, slot->GetFXNumber());
        EXPECT_EQ(core.GetFXDSP(UBYTE(fx / 4)), slot->GetFXDSP());
        EXPECT_GT(slot->GetHandle(), tempo->GetHandle()) << "the tap tempo comes first";
        EXPECT_TRUE(driver->IsBypassed());
    }
    // Slots run from 0 to 15, so 16 is the first number past the end and must give null.
    EXPECT_EQ(nullptr, core.GetFXManagerDriver(16));
    // The tap-tempo keys' look-ups read the FX engine's definitions from now on.
    EXPECT_EQ(0x1003, cFXTapParameters::GetTapDelayParameter(eJVFXProgramType(22), 3, false));
    EXPECT_EQ(0x1002 + 16, cFXTapParameters::GetTapDelayLockedToGlobalParameter(eJVFXProgramType(21), 15));
    EXPECT_EQ(0x1002 + 13, cFXTapParameters::GetTapDelayBPMModeParameter(eJVFXProgramType(22), 0));
}

TEST_F(cAudioCoreFXRackTest, TheUnitsRecallFilterFlagReachesItsSlot)
{
    cAudioCoreDM& core = Build();
    mRecallFilter.GetFXSceneSafeRecallFilter(6).mFlags[sFXSceneSafeRecallFilter::FX_UNIT] = true;
    core.SetRecallFilters(mRecallFilter, 0);
    EXPECT_TRUE(core.GetFXManagerDriver(6)->GetFXManager()->GetRecallFilter());
    // The neighbouring slot is looked at as well, to catch a flag that is handed on one place off.
    EXPECT_FALSE(core.GetFXManagerDriver(5)->GetFXManager()->GetRecallFilter());
}

TEST_F(cAudioCoreFXRackTest, AListenToASlotIsClearedWhenItsProgramReloads)
{
    cAudioCoreDM& core = Build();
    cMonitorManager& monitor = *core.GetMonitorManagerDriver()->GetMonitorManager();
    cFXManagerNetObject& slot = *core.GetFXManagerDriver(5)->GetFXManager();
    cFXManagerNetObject& other = *core.GetFXManagerDriver(6)->GetFXManager();
    // PAFL bus 0 listens to FX point 2 of unit 5; the link tells the slot so.
    Send(monitor, 0x1000, QByteArray("\x0D\x05", 2));
    ASSERT_EQ(nMonitor::SOURCE_POINT_PT_2, monitor.GetListenSource(0).mPoint);
    // Unit 6 is loaded first, with the same status that unit 5 gets afterwards, so the two halves
    // differ only in which slot is reloaded.
    Send(other, M_ALL_SET_CURRENT_STORE, Status(13));
    other.ActionTick();
    EXPECT_EQ(nMonitor::SOURCE_POINT_PT_2, monitor.GetListenSource(0).mPoint) << "another slot's load leaves it";
    Send(slot, M_ALL_SET_CURRENT_STORE, Status(13));
    slot.ActionTick();
    EXPECT_EQ(nMonitor::SOURCE_POINT_NONE, monitor.GetListenSource(0).mPoint);
}

TEST_F(cAudioCoreFXRackTest, ASlotIsBypassedUntilItIsInsertedAndAgainOnceItIsNot)
{
    cAudioCoreDM& core = Build();
    EXPECT_TRUE(core.GetFXManagerDriver(3)->IsBypassed());
    core.FXIsInserted(3, true);
    EXPECT_FALSE(core.GetFXManagerDriver(3)->IsBypassed());
    EXPECT_TRUE(core.GetFXManagerDriver(4)->IsBypassed()) << "only the slot named";
    core.FXIsInserted(3, false);
    EXPECT_TRUE(core.GetFXManagerDriver(3)->IsBypassed());
    // One past the last unit: the call is refused with a log entry that names the number.
    core.FXIsInserted(16, true);
    EXPECT_EQ(mLog.Count("FXIsInserted: no FX unit 16"), 1u);
}

namespace
{
// Lays out each source as three bytes: its type, then its number with the high byte first. Number
// 7 becomes 00 07, and 300 (0x012C) becomes 01 2C.
QByteArray Wire(const sAudioSource* sources, size_t count)
{
    QByteArray bytes;
    for (size_t i = 0; i < count; ++i)
    {
        bytes.append(char(sources[i].mSourceType));
        bytes.append(char(sources[i].mSourceNumber >> 8));
        bytes.append(char(sources[i].mSourceNumber & 0xFF));
    }
    return bytes;
}

TEST_F(cAudioCoreFXRackTest, TheChannelMappersFindingsReachTheFXMixersAndTheFXDrivers)
{
    cAudioCoreDM& core = Build();
    ASSERT_NE(core.GetFXMixerDriver(), nullptr);
    ASSERT_NE(core.GetFXSendMixerDriver(), nullptr);
    EXPECT_EQ(core.GetFXMixerDriver()->GetFXMixer()->GetNumberOfParameters(), 19432);
    EXPECT_EQ(core.GetFXSendMixerDriver()->GetFXSendMixer()->GetNumberOfParameters(), 528);
    cChannelMapper* mapper = core.GetChannelMapper();
    ASSERT_NE(mapper, nullptr);
    // Before anything is changed, the mapper and the two mixer drivers must already agree on every
    // unit. This shows that what the mapper found while the core was being built has reached the
    // drivers too.
    for (UBYTE unit = 0; unit < 16; ++unit)
    {
        EXPECT_EQ(mapper->GetLongReturn(unit), core.GetFXMixerDriver()->GetShortReturn(unit)) << int(unit);
        EXPECT_EQ(mapper->GetLongSend(unit), core.GetFXSendMixerDriver()->GetShortSend(unit)) << int(unit);
    }

    // Unit 3 fed by an insert send: no send, no return into the mixes, its wet/dry bypass off.
    std::vector<sAudioSource> rack(mapper->GetSection(cChannelMapper::SEC_RACK),
                                   mapper->GetSection(cChannelMapper::SEC_RACK) + 32);
    // The section holds 32 sources for 16 units, two to a unit, so unit 3 starts at entry 6. The
    // others keep the values copied from the mapper, since the message carries the whole section.
    rack[6] = MakeAudioSource(SOURCE_INPUT_INSERT_SEND_1, 7);
    Send(*mapper, 0x107D, Wire(rack.data(), rack.size()));
    ASSERT_TRUE(mapper->GetInsertedFX(3));
    EXPECT_FALSE(core.GetFXSendMixerDriver()->GetShortSend(3));
    EXPECT_FALSE(core.GetFXMixerDriver()->GetShortReturn(3));
    EXPECT_FALSE(core.GetFXManagerDriver(3)->IsBypassed());
    EXPECT_TRUE(core.GetFXManagerDriver(4)->IsBypassed());
    // Unit 4 keeps its return, so the insert on unit 3 has not spilled over to its neighbour.
    EXPECT_TRUE(core.GetFXMixerDriver()->GetShortReturn(4));

    // The audio core's own entries reach the drivers too.
    core.FXHasShortSend(9, false);
    core.FXHasShortReturn(9, false);
    EXPECT_FALSE(core.GetFXSendMixerDriver()->GetShortSend(9));
    EXPECT_FALSE(core.GetFXMixerDriver()->GetShortReturn(9));
}
} // namespace
