// The mix strips beside the engine box on one registry, syscall thread and
// system builder: their links find the engine's objects by name, a surface
// fader move reaches the engine and every strip mirroring the mix, a pan
// refused under follow pan springs back, and the preamp of a mix's external
// input is linked by where it is patched.
#include "Common/StageBox/ChannelMapperBase.h"
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/FaderLookup.h"
#include "StageBox/Core/AudioCoreDM.h"
#include "StageBox/Core/VXIdentification.h"
#include "Surface/Core/BankSwitcherManager.h"
#include "Surface/Core/Strips/BankControls.h"
#include "Surface/Core/Strips/StripAuxChannel.h"
#include "Surface/Core/Strips/StripGroupChannel.h"
#include "Surface/Core/Strips/StripMainChannel.h"
#include "tests/StageBox/Core/VXBoxTestSupport.h"
#include "tests/Surface/Core/StripEngineFixture.h"
#include "tests/Support/JVNetFixture.h"
#include "tests/Support/JVNetTestHelpers.h"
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
// The surface's patching as the strips ask it: one external input for each mix.
class cTestMapper : public cChannelMapperBase
{
public:
    // Points each list in mLists at this object's own arrays. Those have a fixed size and never
    // move, so the pointers hold as long as the mapper lives; a copy of it would still point into
    // the first one.
    cTestMapper() : cChannelMapperBase("Test Surface Channel Mapper", 0, false)
    {
        mMixerConfiguration = SampleMixerConfiguration();
        for (size_t list = 0; list < kNumberOfMixLists; ++list)
        {
            mExternal[list].fill(sAudioSource{});
            mLists.mExternalInputs[list] = mExternal[list].data();
        }
    }
    // Unregisters here, while this class's overrides and the arrays behind mLists still exist.
    ~cTestMapper() override { Unregister(); }
    void SetChannelSelectorManager(cChannelSelectorManager*) override {}
    // Writes list 3, entry 0, which mLists.mExternalInputs[3] points to, so the new source can be
    // read at once. It tells no one of the change: patch before making the strip that is to see
    // it.
    void PatchStereoAux(UBYTE type, UWORD socket) { mExternal[3][0] = sAudioSource{type, 0, socket}; }
    void Reconfigure() { mMixerConfiguration = SampleMixerConfiguration(); }

protected:
    UBYTE GetVirtualSoundCheckMode() const override { return VSC_OFF; }
    UBYTE GetVirtualSoundCheckRangeStart() const override { return 0; }
    UBYTE GetVirtualSoundCheckRangeEnd() const override { return 0; }

private:
    std::array<std::array<sAudioSource, 56>, kNumberOfMixLists> mExternal;
};

// Owns the strips and the surface parts around them, so a test can hold plain pointers until
// TearDown. The syscall thread delivers messages to these objects during the test, so they are
// made and read under the message-poll lock.
class cMixStripEngineTest : public cStripEngineFixture
{
protected:
    void SetUp() override
    {
        cStripEngineFixture::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so it is asked for
        // here before anything is built on the base.
        ASSERT_FALSE(HasFatalFailure());
        cSyscallMessagesPollLocker pollLock;
        mMapper = std::make_unique<cTestMapper>();
    }
    // Takes things down from user to used: the rotaries and faders were given strips as
    // controllers, and the strips were given the mapper. The lock's scope closes before the base
    // teardown runs.
    void TearDown() override
    {
        {
            cSyscallMessagesPollLocker pollLock;
            mRotaries.reset();
            mFaders.clear();
            mDrivers.clear();
            mStrips.clear();
            mMapper.reset();
        }
        cStripEngineFixture::TearDown();
    }
    // Sends one 16-bit value as a two-byte message. The source handle is the caller's choice: the
    // fader test passes a motor fader's handle so that the bank takes the move as coming from it.
    static void SendWord(const char* name, UWORD method, UWORD value, UWORD source)
    {
        cJVNetMessage message(2);
        message.SetDataBufferUWORD(value, 0);
        SendFromNowhere(name, method, message, source);
    }
    // Numbers the name by the strips made so far, which keeps names distinct within a test:
    // "Engine Test 0", then "Engine Test 1". Extra arguments go between the mapper and the two
    // trailing nulls, such as the bool an aux strip takes. The returned pointer is borrowed; it
    // stays valid when mStrips grows, because only the owning pointers move.
    template <typename tStrip, typename... tArguments> tStrip* Make(sChannelStripKey key, tArguments... more)
    {
        const std::string name = "Surface Strip, Engine Test " + std::to_string(mStrips.size());
        cSyscallMessagesPollLocker pollLock;
        auto strip = std::make_unique<tStrip>(name.c_str(), key, mManager.get(), Engine(), mMapper.get(), more...,
                                              nullptr, nullptr);
        tStrip* made = strip.get();
        mStrips.push_back(std::move(strip));
        return made;
    }
    // The names the builder could not find, but for the engine objects not built yet.
    std::vector<std::string> UnexpectedMissing() const
    {
        return NamesNotFound({"Global Metering Sources", "FX Return Mixer"});
    }
    std::string FirstErrors() const
    {
        std::string text;
        const std::vector<std::string> errors = mLog.Errors();
        for (size_t i = 0; i < errors.size() && i < 5; ++i)
        {
            text += errors[i] + "\n";
        }
        return text;
    }
    // The recorder takes the name of the object it stands for, since links are found by name. The
    // parameter count must reach the method a test listens on: methods start at 0x1000, so 1
    // covers 0x1000 alone and 0x23 goes up to 0x1022.
    cRecordingObject* MakeDriver(const char* name, UWORD parameters)
    {
        cSyscallMessagesPollLocker pollLock;
        mDrivers.push_back(std::make_unique<cRecordingObject>(name, parameters));
        mDrivers.back()->mPassToBase = true;
        return mDrivers.back().get();
    }
    // Keeps the order of arrival, so a test can compare the whole sequence and catch an extra
    // message. The syscall thread may be adding to mReceived, so call it under the poll lock or
    // inside WaitUnderLock.
    static std::vector<QByteArray> Received(const cRecordingObject& recorder, UWORD method)
    {
        std::vector<QByteArray> data;
        for (const sReceivedMessage& m : recorder.mReceived)
        {
            if (m.mMethod == method)
            {
                data.push_back(m.mData);
            }
        }
        return data;
    }

    std::unique_ptr<cTestMapper> mMapper;
    std::vector<std::unique_ptr<cChannelStripControl>> mStrips;
    std::vector<std::unique_ptr<cRecordingObject>> mDrivers;
    std::vector<std::unique_ptr<cBankFader>> mFaders;
    std::unique_ptr<cBankRotaries> mRotaries;
    // The banks and rotaries are given pointers to these dummies. Members are destroyed in reverse
    // order, which would take the dummies first, so it is TearDown's resets that end the banks in
    // time.
    cDummyFaderController mDummyFader;
    cDummyRotaryController mDummyRotary;
};

// Counts the subscribers of chosen engine methods before and after the strips are made, and
// compares the gain. A gain is used because other objects may already be subscribed.
TEST_F(cMixStripEngineTest, EveryStripsLinksFindTheirEngineObjects)
{
    struct sWatch
    {
        const char* mObject;
        UWORD mMethod;
        // How many subscribers the strips below must add. A zero row guards against a link that
        // should not exist, such as a second meter for a mono group.
        int mAdded;
    };
    // Methods are a base plus an offset. Stereo aux 0 is row 8, in the meters (6500 + 8 = 6508) as
    // in the sends: 26608 + 56 * 8 + 22 = 27078. Column 20 is stereo matrix 0 and column 22 is
    // matrix 1, as a stereo mix takes two columns. Main 2 lies two methods past main 0: 34880
    // against 34878.
    const sWatch watches[] = {
        {"Metering Repeater", 6500, 1},          // mono group 0: its one meter
        {"Metering Repeater", 6501, 0},
        {"Metering Repeater", 6508, 1},          // stereo aux 0: left
        {"Metering Repeater", 6509, 1},          //   and right
        {"Compressor, Mix Channel 09 - Intermediate", 0x1000, 1},
        {"Mix Mixer", 34866 + 12, SampleMixerConfiguration().mStereoLRChannels ? 1 : 0}, // a stereo main 0: its balance
        {"Mix Mixer", 34866 + 14, 0},            // main 2 is never stereo
        {"Input to Matrix Proxy", 4096 + 56 * 3 + 20, 1},
        {"Mix Mixer", 26608 + 56 * 8 + 22, 1},   // stereo aux 0's send to matrix 1
    };
    std::vector<UWORD> before;
    for (const sWatch& w : watches)
    {
        before.push_back(Subscribers(w.mObject, w.mMethod));
        // 0xFFFF is no count. Stopping here keeps a wrong name in the table from passing as a row
        // that gained nothing.
        ASSERT_NE(before.back(), 0xFFFF) << w.mObject;
    }
    Make<cStripGroupChannel>({MONO_GROUP_CHANNEL, 0});
    Make<cStripAuxChannel>({STEREO_AUX_CHANNEL, 0}, false);
    // The second aux, like the second matrix further down, must leave the rows of the first alone:
    // a strip linking to its neighbour's method would make the gain 2 instead of 1.
    Make<cStripAuxChannel>({STEREO_AUX_CHANNEL, 1}, false);
    Make<cStripMainChannel>({MAIN_CHANNEL, 0});
    Make<cStripMainChannel>({MAIN_CHANNEL, 2});
    Make<cStripMatrixChannel>({STEREO_MATRIX_CHANNEL, 0});
    Make<cStripMatrixChannel>({STEREO_MATRIX_CHANNEL, 1});
    // Links are completed after the constructors return, so counting subscribers before this wait
    // would give too few.
    ASSERT_TRUE(WaitForLinks());
    EXPECT_EQ(UnexpectedMissing(), std::vector<std::string>{});
    for (size_t i = 0; i < std::size(watches); ++i)
    {
        EXPECT_EQ(Subscribers(watches[i].mObject, watches[i].mMethod), before[i] + watches[i].mAdded)
            << watches[i].mObject << " " << watches[i].mMethod;
    }
}

TEST_F(cMixStripEngineTest, AFaderMoveReachesTheEngineEveryMirrorAndTheOtherBank)
{
    // Two strips with the same key show the same mix. Only the first is put on the faders, so the
    // mirror can follow only through the engine.
    cStripGroupChannel* group = Make<cStripGroupChannel>({MONO_GROUP_CHANNEL, 1});
    cStripGroupChannel* mirror = Make<cStripGroupChannel>({MONO_GROUP_CHANNEL, 1});
    // The names follow from the banks below: slot 1 of the bank starting at 0 is fader 02, and
    // slot 1 of the bank starting at 12 is fader 14.
    cRecordingObject* left = MakeDriver("Control Surface Motor Fader 02", 1);
    cRecordingObject* right = MakeDriver("Control Surface Motor Fader 14", 1);
    {
        cSyscallMessagesPollLocker pollLock;
        mFaders.push_back(std::make_unique<cBankFader>("Test Left Bank Faders", LEFT_BANK, &mDummyFader, nullptr, 2,
                                                       0, 6, nullptr));
        mFaders.push_back(std::make_unique<cBankFader>("Test Right Bank Faders", RIGHT_BANK, &mDummyFader, nullptr,
                                                       2, 12, 6, nullptr));
        for (auto& bank : mFaders)
        {
            bank->CreateAssignments();
            // The same strip sits in slot 1 of both banks, so a move in one has to drive the motor
            // in the other.
            bank->SetController(1, group);
        }
    }
    ASSERT_TRUE(WaitForLinks());
    // Lets the strips agree on their starting gain first, so that a later match comes from the
    // move.
    ASSERT_TRUE(WaitUnderLock([&] { return mirror->GetMainGain() == group->GetMainGain(); }));
    {
        cSyscallMessagesPollLocker pollLock;
        // Drops what the motors were sent while linking, since the checks below expect exactly one
        // message on the right and none on the left.
        left->mReceived.clear();
        right->mReceived.clear();
    }
    // The fader sends a position and the strip keeps a gain: position 150 becomes entry 150 of the
    // fader law.
    const UWORD level = kFaderLaw.mEntries[150];
    // Were the strip already at this level, the waits below would pass without any move.
    ASSERT_NE(group->GetMainGain(), level);
    // 0x1001 is slot 1, where the strip was placed. The left motor's own handle is the source,
    // which lets the bank leave that motor alone.
    SendWord("Test Left Bank Faders", 0x1001, 150, left->GetHandle());
    EXPECT_TRUE(WaitUnderLock([&] { return mirror->GetMainGain() == level; })) << "the engine's echo";
    // The strip's gain has come back as a position, the same 150, in one message only.
    EXPECT_TRUE(WaitUnderLock([&] { return Received(*right, 0x1000) == std::vector<QByteArray>{Word(150)}; }));
    cSyscallMessagesPollLocker pollLock;
    EXPECT_EQ(group->GetMainGain(), level);
    // Checked after the right motor got its message; earlier, an empty list could just mean that
    // nothing had been sent yet.
    EXPECT_TRUE(Received(*left, 0x1000).empty()) << "the moved fader is not driven";
}

// Turns the same pan twice, with follow pan on and then off. The first turn must change nothing
// and raise one notice; the second must reach the mirror and raise none.
TEST_F(cMixStripEngineTest, APanRefusedUnderFollowPanSpringsBackAndTellsTheUser)
{
    cStripGroupChannel* group = Make<cStripGroupChannel>({MONO_GROUP_CHANNEL, 0});
    cStripGroupChannel* mirror = Make<cStripGroupChannel>({MONO_GROUP_CHANNEL, 0});
    cRecordingObject* notices = MakeDriver("Test Pan Notices", 0x23);
    cDisplayADriver displays[2] = {cDisplayADriver("0"), cDisplayADriver("1")};
    cDisplayADriver* pointers[2] = {&displays[0], &displays[1]};
    {
        cSyscallMessagesPollLocker pollLock;
        // Subscribes the notices recorder to the pan-inhibited parameter, to arrive on its method
        // 0x1022. The link is only queued here; the WaitForLinks below sees it made before the
        // rotary is turned.
        cAudioDriver::QueueLinkCommand(cBankSwitcherManager::kName, cBankSwitcherManager::PAN_INHIBITED_PARAMETER,
                                       "Test Pan Notices", 0x1022, false, false, false);
        mRotaries = std::make_unique<cBankRotaries>("Test Bank Rotaries", pointers, 2, 0, 6, nullptr, &mDummyRotary);
        // Both rotaries control the same strip, so one turn must show on the two displays alike.
        mRotaries->SetController(0, group);
        mRotaries->SetController(1, group);
        mRotaries->ActiveRotaryChange(1); // the pan row
    }
    // Sends the follow pan entry for stereo matrix 0 and waits until the manager reports the new
    // state for mix 20, the number of that matrix. Its result is false if the state never arrives,
    // hence the assertions around the calls.
    auto setFollowPan = [&](bool on) {
        cJVNetMessage list(4);
        for (int i = 0; i < 4; ++i)
        {
            list.SetDataBufferUBYTE(UBYTE(i == 0 ? STEREO_MATRIX_CHANNEL : i == 2 ? 1 : 0), i);
        }
        // Replaces the 1 that the loop put in byte 2, so the message is {STEREO_MATRIX_CHANNEL, 0,
        // 1, 0} for on and has 0 in that byte for off.
        list.SetDataBufferUBYTE(on ? 1 : 0, 2);
        SendFromNowhere("Follow Pan Settings", 0x1000, list);
        return WaitUnderLock([&] { return mManager->IsMixNumberFollowPanOn(20) == on; });
    };
    ASSERT_TRUE(setFollowPan(true));
    ASSERT_TRUE(WaitForLinks());
    UWORD kept = 0;
    {
        cSyscallMessagesPollLocker pollLock;
        // Selects the mix whose pan the rotaries are to turn; it must be the one follow pan was
        // set for, or the turn would not be refused.
        mManager->SelectMixChannel({STEREO_MATRIX_CHANNEL, 0}, 20);
        kept = group->GetMatrixPan(20);
        ASSERT_TRUE(group->GetRotaryState(1));
        EXPECT_EQ(displays[1].GetShown().mRotaryType, nChannelLCD::ROTARY_TYPE_PAN);
    }
    // Differs from the kept pan, so a refused turn and an accepted one can be told apart.
    const UWORD turned = UWORD(kept + 10);
    // 0x1000 + 0 + 1 * 2 = 0x1002: rotary 0 in row 1, the pan row, with two rotaries to a row.
    SendWord("Test Bank Rotaries", UWORD(0x1000 + 0 + 1 * 2), turned, kNoHandle);
    // Also the sign that the turn has been handled. Without it, the unchanged values below could
    // just mean that the message was still waiting.
    EXPECT_TRUE(WaitUnderLock([&] { return !Received(*notices, 0x1022).empty(); })) << "the user is told";
    {
        cSyscallMessagesPollLocker pollLock;
        EXPECT_EQ(group->GetMatrixPan(20), kept);
        EXPECT_EQ(mirror->GetMatrixPan(20), kept);
        // The display must show the kept pan again, not the value the user turned to.
        EXPECT_EQ(displays[0].GetShown().mRotaryValue, kept) << "the turned rotary springs back";
        EXPECT_EQ(displays[1].GetShown().mRotaryValue, kept);
    }
    // With follow pan off the same turn goes through to the engine and back to the mirror.
    ASSERT_TRUE(setFollowPan(false));
    SendWord("Test Bank Rotaries", UWORD(0x1000 + 0 + 1 * 2), turned, kNoHandle);
    EXPECT_TRUE(WaitUnderLock([&] { return mirror->GetMatrixPan(20) == turned; }));
    cSyscallMessagesPollLocker pollLock;
    // Still the one notice from the refused turn; the accepted turn added none.
    EXPECT_EQ(Received(*notices, 0x1022).size(), 1u);
}

// Makes a new stereo aux strip for each patching and checks which preamp or attenuator gains a
// subscriber, and which kind of gain control the strip then offers.
TEST_F(cMixStripEngineTest, AMixsExternalInputPreampIsLinkedByWhereItIsPatched)
{
    struct sCase
    {
        const char* mLabel;
        UBYTE mType;
        UWORD mSocket;
        std::vector<std::pair<const char*, UWORD>> mLinked; // object, method gaining a subscriber
        bool mAnalogue;
        bool mGainState;
    };
    // Sockets count from 0 and object names from 1: socket 4 is input 05, with 06 as its right
    // side. Socket 11 is input 12, the last analogue one, so it links alone, and socket 12 falls
    // to the digital attenuator.
    const sCase cases[] = {
        {"socket 5 links both preamps", SOURCE_LOCAL_INPUT, 4,
         {{"StageBox Analogue Input, Number 05", 0x1001}, {"StageBox Analogue Input, Number 06", 0x1001}}, true,
         true},
        {"the last socket has no right preamp", SOURCE_LOCAL_INPUT, 11,
         {{"StageBox Analogue Input, Number 12", 0x1001}}, true, true},
        {"past the analogue sockets: the attenuator", SOURCE_LOCAL_INPUT, 12,
         {{"Digital Attenuator, Stereo Aux Channel 01 Left", 0x1000}}, false, true},
        {"nothing patched", SOURCE_MUTED_CHANNEL, 0, {}, false, false},
    };
    for (const sCase& c : cases)
    {
        std::vector<UWORD> before;
        for (const auto& link : c.mLinked)
        {
            // Counted afresh for each row, because strips of earlier rows stay in mStrips and keep
            // their links.
            before.push_back(Subscribers(link.first, link.second));
            ASSERT_NE(before.back(), 0xFFFF) << link.first;
        }
        {
            // The patch comes before the strip, which looks up its source when made and gets no
            // notice from the mapper of a later change.
            cSyscallMessagesPollLocker pollLock;
            mMapper->PatchStereoAux(c.mType, c.mSocket);
        }
        cStripAuxChannel* aux = Make<cStripAuxChannel>({STEREO_AUX_CHANNEL, 0}, false);
        ASSERT_TRUE(WaitForLinks()) << c.mLabel;
        EXPECT_EQ(UnexpectedMissing(), std::vector<std::string>{}) << c.mLabel;
        // Runs no turns for the unpatched row; there the checks on the preamp and the missing gain
        // control do the work.
        for (size_t i = 0; i < c.mLinked.size(); ++i)
        {
            EXPECT_EQ(Subscribers(c.mLinked[i].first, c.mLinked[i].second), before[i] + 1)
                << c.mLabel << ": " << c.mLinked[i].first;
        }
        cSyscallMessagesPollLocker pollLock;
        EXPECT_EQ(aux->HasAnaloguePreAmp(), c.mAnalogue) << c.mLabel;
        // Rotary 0 is the gain. Its state is empty when nothing is patched, so it is tested before
        // it is used.
        const tRotaryState gain = aux->GetRotaryState(0);
        ASSERT_EQ(bool(gain), c.mGainState) << c.mLabel;
        if (gain)
        {
            // Type and minimum change together: an analogue preamp gives a gain starting at
            // 0x8500, the attenuator a trim starting at 0x6800.
            EXPECT_EQ(gain->mDisplayType, c.mAnalogue ? nChannelLCD::ROTARY_TYPE_GAIN : nChannelLCD::ROTARY_TYPE_TRIM)
                << c.mLabel;
            EXPECT_EQ(gain->mMinimum, c.mAnalogue ? 0x8500 : 0x6800) << c.mLabel;
        }
    }
}
} // namespace
