// Gangs set on the running engine as another unit would set them: a ring of
// gangs (each channel in two of them) is refused, so the two-way trim links
// form no loop and a change reaches the one gang's members and stops there.
#include "JVNet/Core/RegistryRouter.h"
#include "StageBox/Core/ChannelGangingBase.h"
#include "StageBox/Core/DigitalAttenuator.h"
#include "tests/StageBox/Core/VXBoxTestSupport.h"
#include "tests/Support/OfflineEngineFixture.h"
#include "tests/Support/PollLockWait.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <chrono>
#include <cstdio>
#include <vector>

namespace
{
using nVXBoxTest::FindLocal;

// A gang of inputs with their trims ganged, in its 30-byte message form.
QByteArray TrimGang(std::vector<UBYTE> members)
{
    QByteArray record(1, char(INPUT_CHANNEL));
    for (size_t slot = 0; slot < sChannelGang::kNumberOfMembers; ++slot)
    {
        record.append(char(slot < members.size() ? members[slot] : sChannelGang::kEmptySlot));
    }
    record.append(char(1)); // gangedGainTrim
    record.append(QByteArray(sChannelGang::kNumberOfAttributes - 1, '\0'));
    return record;
}

class cChannelGangingEngineTest : public cOfflineEngineFixture
{
protected:
    static SWORD Trim(int channel)
    {
        char name[64];
        std::snprintf(name, sizeof(name), "Digital Attenuator Input Channel %02d", channel);
        const auto* attenuator = dynamic_cast<const cDigitalAttenuator*>(FindLocal(name));
        return attenuator != nullptr ? attenuator->GetGain() : SWORD(0x7FFF);
    }
};

TEST_F(cChannelGangingEngineTest, ARingOfGangsIsRefusedAndATrimChangeStopsAtItsGang)
{
    ASSERT_TRUE(StartEngine());
    // Inputs 1-2, 2-3 and 3-1: the last two would close a ring of two-way links.
    SendFromNowhere(cChannelGangingBase::kName, 0x1000, TrimGang({0, 1}));
    SendFromNowhere(cChannelGangingBase::kName, 0x1001, TrimGang({1, 2}));
    SendFromNowhere(cChannelGangingBase::kName, 0x1002, TrimGang({2, 0}));
    EXPECT_TRUE(WaitUnderLock([&] { return mLog.Count("Gang 2 refused") > 0; }, std::chrono::seconds(10)));
    ASSERT_TRUE(nVXBoxTest::WaitForLinks());
    {
        cSyscallMessagesPollLocker pollLock;
        const auto* ganging = dynamic_cast<const cChannelGangingBase*>(FindLocal(cChannelGangingBase::kName));
        ASSERT_NE(ganging, nullptr);
        EXPECT_EQ(ganging->GetGang(0)->mChannelStripType, INPUT_CHANNEL);
        EXPECT_EQ(ganging->GetGang(1)->mChannelStripType, NO_CHANNEL);
        EXPECT_EQ(ganging->GetGang(2)->mChannelStripType, NO_CHANNEL);
    }
    EXPECT_EQ(mLog.Count("Gang 1 refused"), 1u);
    EXPECT_EQ(mLog.Count("Gang 2 refused"), 1u);

    const SWORD before = [] {
        cSyscallMessagesPollLocker pollLock;
        return Trim(3);
    }();
    SendFromNowhere("Digital Attenuator Input Channel 01", cDigitalAttenuator::kGainParameter,
                    QByteArray::fromHex("f000"));
    ASSERT_TRUE(WaitUnderLock([] { return Trim(1) == Trim(2) && Trim(1) != SWORD(0x7FFF) && Trim(1) != 0; }));
    // The engine comes to rest: nothing is left going round.
    EXPECT_TRUE(WaitUnderLock([] { return gRegistryRouter->GetNumberOfMessagesInBuffer() == 0; },
                              std::chrono::seconds(10)));
    cSyscallMessagesPollLocker pollLock;
    EXPECT_EQ(Trim(3), before) << "input 3 is in no gang with input 1";
}
} // namespace
