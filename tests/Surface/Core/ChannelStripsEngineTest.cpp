// The channel list's input and FX return strips beside the engine box on one
// registry, syscall thread and system builder: every link finds its engine
// object by name, the preamp of a patched socket is tied once the engine's
// trim-on-surface flag arrives, and a move on one strip reaches the engine
// and comes back to another strip of the same channel.
//
// The channel list first: its header names a parameter "slots", which Qt's
// headers define away.
#include "Surface/Core/SurfaceChannels.h"

#include "Common/StageBox/ChannelMapperBase.h"
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "StageBox/Core/AudioCoreDM.h"
#include "StageBox/Core/VXIdentification.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Surface/Core/BankSwitcher.h"
#include "Surface/Core/BankSwitcherManager.h"
#include "Surface/Core/Strips/StripFXReturn.h"
#include "Surface/Core/Strips/StripInputChannel.h"
#include "tests/StageBox/Core/VXBoxTestSupport.h"
#include "tests/Surface/Core/StripEngineFixture.h"
#include "tests/Support/JVNetFixture.h"
#include "tests/Support/PollLockWait.h"
#include "tests/Support/RecordingEventLogger.h"

#include <gtest/gtest.h>

#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using nVXBoxTest::FindLocal;
using nVXBoxTest::SampleMixerConfiguration;
using nVXBoxTest::WaitForLinks;

namespace
{
// These indices serve twice: the strips take them as the send number, as in SetAuxGain(0x7300, 8),
// and the watch table adds them to an engine method number. Stereo auxes lie two apart, so
// kStereoAux + 2 is the second one.
constexpr UBYTE kStereoAux = 8;
constexpr UBYTE kStereoMatrix = 20;

// The surface's patching: input 1 on local socket 5, the others unpatched.
class cTestMapper : public cChannelMapperBase
{
public:
    cTestMapper() : cChannelMapperBase("Test Surface Channel Mapper", 0, false)
    {
        mMixerConfiguration = SampleMixerConfiguration();
        mSources.fill(sAudioSource{});
        // Sockets count from zero, so 4 is the socket whose engine object is "StageBox Analogue
        // Input, Number 05".
        mSources[0] = MakeAudioSource(SOURCE_LOCAL_INPUT, 4);
        // The base class's list points straight into this object's own array, so the mapper has to
        // stay where it was built for as long as anything reads its patching.
        mLists.mInputChannels = mSources.data();
    }
    // Unregisters here, while mSources and this class's overrides still exist; by the time the
    // base destructor runs, both are gone.
    ~cTestMapper() override { Unregister(); }
    void SetChannelSelectorManager(cChannelSelectorManager*) override {}

protected:
    UBYTE GetVirtualSoundCheckMode() const override { return VSC_OFF; }
    UBYTE GetVirtualSoundCheckRangeStart() const override { return 0; }
    UBYTE GetVirtualSoundCheckRangeEnd() const override { return 0; }

private:
    std::array<sAudioSource, kNumberOfInputChannels> mSources;
};

// Adds a patching, a channel list and room for extra strips to the base fixture's engine and
// manager. The list is not built in SetUp, so that a test can first count the engine's subscribers
// without it.
class cChannelStripsEngineTest : public cStripEngineFixture
{
protected:
    void SetUp() override
    {
        cStripEngineFixture::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so its failure has
        // to be checked here before anything is built on a half-made fixture.
        ASSERT_FALSE(HasFatalFailure());
        cSyscallMessagesPollLocker pollLock;
        mMapper = std::make_unique<cTestMapper>();
    }
    void TearDown() override
    {
        {
            // The inner block frees the lock before the base fixture takes the engine down. The
            // mirrors and the channel list were both given the mapper's raw pointer, so the mapper
            // goes last.
            cSyscallMessagesPollLocker pollLock;
            mMirrors.clear();
            mChannels.reset();
            mMapper.reset();
        }
        cStripEngineFixture::TearDown();
    }
    // Only starts the linking: the links are made after the lock is released, so a test has to
    // call WaitForLinks, without holding the lock, before it relies on any of them.
    void BuildChannels()
    {
        cSyscallMessagesPollLocker pollLock;
        mChannels = std::make_unique<cSurfaceChannels>(mManager.get(), nullptr, 0, nullptr, nullptr);
        mChannels->UseEngine(Engine());
        mChannels->InitialEnquiryComplete(mMapper.get());
    }
    std::vector<std::string> Missing() const { return NamesNotFound({"Global Metering Sources"}); }

    std::unique_ptr<cTestMapper> mMapper;
    std::unique_ptr<cSurfaceChannels> mChannels;
    // Strips a test builds beside the list's own. Tests keep raw pointers to them, which stay
    // valid until TearDown clears this.
    std::vector<std::unique_ptr<cChannelStripControl>> mMirrors;
};

TEST_F(cChannelStripsEngineTest, TheListsInputAndFXReturnStripsFindTheirEngineObjects)
{
    struct sWatch
    {
        const char* mObject;
        UWORD mMethod;
        int mAdded = 1; // two where the mix's own strip mirrors the send as well
    };
    // Each number is a base plus a channel offset, counted from zero. Input 4 to group 8 is 0x2A40
    // + 56 * 3 + 7 = 0x2AEF, with 56 numbers to an input. PAFL takes two numbers per channel,
    // hence 2 * 5 for input 6. The FX return mixer also counts two per return, so return 16 is 30
    // there but 15 in the name colour manager.
    const sWatch watches[] = {
        {"Input Mixer", 0x2500},                               // input 1's fader
        {"Input Mixer", 0x2500 + 95},                          // input 96's
        {"Input Mixer", 0x2A40 + 56 * 3 + 7, 2},               // input 4 to group 8
        {"Input Mixer", 0x7E40 + 56 * 3 + kStereoAux, 2},      // input 4's stereo aux pan
        {"Input Mixer", 0x28C0 + 2 * 5},                       // input 6's PAFL 1
        {"Input to Matrix Proxy", 0x4F00 + 56 * 2 + kStereoMatrix}, // input 3's matrix pan
        {"AutoMicMixer", 0x1066 + 9},
        {"PreAmp Option Manager", 0x1000 + 9},
        {"Direct Output, Input Channel 10", 0x1001},
        {"Compressor, Input Channel 10 - Intermediate", 0x1000},
        {"Highpass Filter Input Channel 10 - Intermediate", 0x1001},
        {"Input Channel Name Colour Manager", 0x1060 + 9},
        {"Scene safe manager", 0x1008 + 9},
        {"Metering Repeater", 0x1904 + 9},
        {"StageBox Analogue Input, Number 05", 0x1001},        // input 1's preamp
        {"FX Return Mixer", 0x1700 + 30},                      // return 16's fader
        {"FX Return Mixer", 0x34C0 + 56 * 30 + kStereoAux + 2, 2}, // its second stereo aux's pan
        {"FX Return Mixer", 0x1840 + 2 * 30},                  // its PAFL 1
        {"FX Return Channel Name Colour Manager", 0x1010 + 15},
        {"Scene safe manager", 0x10B0 + 30},
        {"Metering Repeater", 0x19B2 + 15},
    };
    std::vector<UWORD> before;
    for (const sWatch& w : watches)
    {
        before.push_back(Subscribers(w.mObject, w.mMethod));
        // 0xFFFF is taken as no count at all, so the test stops here instead of comparing against
        // a meaningless baseline.
        ASSERT_NE(before.back(), 0xFFFF) << w.mObject;
    }
    BuildChannels();
    ASSERT_TRUE(WaitForLinks());
    EXPECT_EQ(Missing(), std::vector<std::string>{});
    for (size_t i = 0; i < std::size(watches); ++i)
    {
        // The count has to match exactly, so a strip that linked twice fails just as one that
        // never linked does.
        EXPECT_EQ(Subscribers(watches[i].mObject, watches[i].mMethod), before[i] + watches[i].mAdded)
            << watches[i].mObject << " " << watches[i].mMethod;
    }
    cSyscallMessagesPollLocker pollLock;
    // The cast gives null both for a missing strip and for one of another type, so a single check
    // covers both.
    auto* input = dynamic_cast<cStripInputChannel*>(mChannels->GetChannel(INPUT_CHANNEL, 0));
    ASSERT_NE(input, nullptr);
    EXPECT_STREQ(input->GetName(), "Surface Strip, Input Channel 01");
    EXPECT_TRUE(input->HasAnaloguePreAmp()) << "tied when the engine's trim-on-surface flag arrived";
    EXPECT_NE(dynamic_cast<cStripFXReturnChannel*>(mChannels->GetChannel(FX_RETURN_CHANNEL, 15)), nullptr);
}

TEST_F(cChannelStripsEngineTest, AMoveOnOneStripReachesTheEngineAndTheOtherStripsOfItsChannel)
{
    BuildChannels();
    cStripInputChannel* mirror = nullptr;
    cStripFXReturnChannel* returnMirror = nullptr;
    {
        cSyscallMessagesPollLocker pollLock;
        // Index 6 is input 7, which the list has a strip for as well. The mirror needs a name of
        // its own to stand beside that one in the same registry.
        auto input = std::make_unique<cStripInputChannel>("Surface Strip, Mirror Input",
                                                          sChannelStripKey{INPUT_CHANNEL, 6}, mManager.get(), Engine(),
                                                          mMapper.get(), nullptr, nullptr);
        auto fxReturn = std::make_unique<cStripFXReturnChannel>(
            "Surface Strip, Mirror FX Return", sChannelStripKey{FX_RETURN_CHANNEL, 2}, mManager.get(), Engine());
        mirror = input.get();
        returnMirror = fxReturn.get();
        mMirrors.push_back(std::move(input));
        mMirrors.push_back(std::move(fxReturn));
    }
    // One wait covers the list's links and the mirrors', as both were requested by now. The moves
    // below need both sets: one to reach the engine, the other to hear of it.
    ASSERT_TRUE(WaitForLinks());
    cStripInputChannel* strip = nullptr;
    cStripFXReturnChannel* fxReturn = nullptr;
    {
        cSyscallMessagesPollLocker pollLock;
        strip = dynamic_cast<cStripInputChannel*>(mChannels->GetChannel(INPUT_CHANNEL, 6));
        fxReturn = dynamic_cast<cStripFXReturnChannel*>(mChannels->GetChannel(FX_RETURN_CHANNEL, 2));
        ASSERT_NE(strip, nullptr);
        ASSERT_NE(fxReturn, nullptr);
        // Every move uses a different value, so a gain that arrived at the wrong control could not
        // pass for the right one.
        strip->SurfaceFader(CHANNEL_FADER, 0x7A00, 0, nullptr);
        strip->SetAuxGain(0x7300, kStereoAux);
        strip->SetMatrixGain(0x7400, kStereoMatrix);
        strip->SetHPFFrequency(0x4000);
        fxReturn->SurfaceFader(CHANNEL_FADER, 0x7B00, 0, nullptr);
        fxReturn->SetAuxGain(0x7500, kStereoAux);
    }
    // The lock is free again by now, so that messages can travel between the polls. The mirror is
    // never set directly; whatever it shows was sent to it.
    EXPECT_TRUE(WaitUnderLock([&] { return mirror->GetMainGain() == 0x7A00; }));
    EXPECT_TRUE(WaitUnderLock([&] { return mirror->GetAuxGain(kStereoAux) == 0x7300; }));
    EXPECT_TRUE(WaitUnderLock([&] { return mirror->GetMatrixGain(kStereoMatrix) == 0x7400; }));
    EXPECT_TRUE(WaitUnderLock([&] { return mirror->GetHPFFrequency() == 0x4000; }));
    EXPECT_TRUE(WaitUnderLock([&] { return returnMirror->GetMainGain() == 0x7B00; }));
    EXPECT_TRUE(WaitUnderLock([&] { return returnMirror->GetAuxGain(kStereoAux) == 0x7500; }));
}

TEST_F(cChannelStripsEngineTest, AFaderMoveOnABanksLoadedInputStripReachesTheEngine)
{
    BuildChannels();
    cStripInputChannel* mirror = nullptr;
    // Declared ahead of the bank that is built on it, so that it outlives the bank: locals are
    // destroyed in reverse order.
    std::unique_ptr<cNonVolatileStorageManager> storage =
        std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("SurfaceNV.bin"), 0x10000, false, true);
    std::unique_ptr<cBankSwitcher> bank;
    {
        cSyscallMessagesPollLocker pollLock;
        auto input = std::make_unique<cStripInputChannel>("Surface Strip, Mirror Input",
                                                          sChannelStripKey{INPUT_CHANNEL, 6}, mManager.get(), Engine(),
                                                          mMapper.get(), nullptr, nullptr);
        mirror = input.get();
        mMirrors.push_back(std::move(input));
    }
    // The strips' links have to be finished here, because the retry limit set to zero below
    // belongs to the builder they share with the bank.
    ASSERT_TRUE(WaitForLinks());
    {
        cSyscallMessagesPollLocker pollLock;
        // The surface drivers and selectors the bank links to are not here: their links give up at once.
        gSystemBuilder->SetRetryTimeLimit(0);
        bank = std::make_unique<cBankSwitcher>("Channel Test Bank Switcher", mManager.get(), nullptr, LEFT_BANK,
                                               nullptr, *storage, 12, 0, 6, mChannels.get(), 4, false, false);
        bank->InitialEnquiryComplete();
    }
    ASSERT_TRUE(WaitForLinks());
    UWORD before = 0;
    {
        cSyscallMessagesPollLocker pollLock;
        cChannelStripControl* shown = bank->GetChannelStripControl(6);
        ASSERT_EQ(shown, mChannels->GetChannel(INPUT_CHANNEL, 6)) << "the first-start layout puts input 7 there";
        // Read under the same lock as the move, so no message can change the gain between the two.
        before = mirror->GetMainGain();
        bank->GetFader()->GetBinding(6)->SurfaceFader(0x6000, 0x6000);
    }
    // Both conditions are needed. The two strips may well agree before the move, so equality alone
    // could pass at once, and a change alone would not show that they ended on the same gain.
    EXPECT_TRUE(WaitUnderLock([&] {
        const auto* strip = dynamic_cast<cStripInputChannel*>(mChannels->GetChannel(INPUT_CHANNEL, 6));
        return mirror->GetMainGain() != before && mirror->GetMainGain() == strip->GetMainGain();
    }));
    cSyscallMessagesPollLocker pollLock;
    // Destroyed by hand under the lock, while the channel list it was given still exists; TearDown
    // frees that list later.
    bank.reset();
}
// A recall's new mixer configuration and, straight after it, an input configuration that pairs
// inputs 11 and 12: the first rebuild's links to "Surface Strip, Input Channel 12" are still queued
// when that strip goes. The builder's retry time is set far beyond the wait, so a link sought for
// the gone strip would keep it busy throughout.
TEST_F(cChannelStripsEngineTest, BackToBackRebuildsLeaveNoLinkQueuedForAStripThatHasGone)
{
    BuildChannels();
    ASSERT_TRUE(WaitForLinks());
    ASSERT_EQ(Missing(), std::vector<std::string>{});
    const UWORD firstFader = Subscribers("Input Mixer", 0x2500);
    // The builder's total so far, against which the rebuilds' own requests are measured.
    const ULONG requested = gSystemBuilder->GetRequested();
    gSystemBuilder->SetRetryTimeLimit(3600 * 1000);
    {
        // Held across both rebuilds, so that none of the first one's links can be made before the
        // second removes strips.
        cSyscallMessagesPollLocker pollLock;
        mChannels->NewMixerConfiguration(false);
        // Guards the premise: with an empty queue the second rebuild would have nothing to
        // withdraw, and the test would pass without proving anything.
        ASSERT_GT(gSystemBuilder->GetQueued(), 0) << "the first rebuild's links wait behind the lock";
        sInputConfigurationSettings paired;
        // The flag is per pair: entry 5 covers indices 10 and 11, which are inputs 11 and 12. The
        // pair then lives on the strip at index 10, and index 11 has none.
        paired.mIsStereo[5] = true;
        mChannels->UseEngine(sStripEngine("", SampleMixerConfiguration(), paired));
        mChannels->NewInputConfiguration();
        ASSERT_EQ(mChannels->GetChannel(INPUT_CHANNEL, 11), nullptr);
        ASSERT_NE(mChannels->GetChannel(INPUT_CHANNEL, 10), nullptr);
    }
    // The text is put together only if the wait fails, and then the head of the queue names the
    // link that is stuck.
    ASSERT_TRUE(WaitForLinks(std::chrono::seconds(30))) << "still seeking " << gSystemBuilder->GetHead().mSourcePath
                                                        << " -> " << gSystemBuilder->GetHead().mDestinationPath;
    // Shows that the rebuilds did request links, so the balance checked next is not just the old
    // totals.
    EXPECT_GT(gSystemBuilder->GetRequested(), requested);
    // Links withdrawn with their strip must leave the requested total too. With nothing queued,
    // requested and made have to be equal; three withdrawn links still counted would leave a
    // difference of 3.
    EXPECT_EQ(gSystemBuilder->GetRequested() - gSystemBuilder->GetMade(), ULONG(gSystemBuilder->GetQueued()));
    EXPECT_EQ(Missing(), std::vector<std::string>{}) << "no strip that has gone was sought";
    // Input 1's strip went twice and is linked once, by its last self.
    EXPECT_EQ(Subscribers("Input Mixer", 0x2500), firstFader);
}
} // namespace
