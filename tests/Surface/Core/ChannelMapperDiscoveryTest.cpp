// The surface's copy of the engine's patch bay: lists kept whole and passed
// on, preamp links moved around a source change, the virtual sound check's
// settings, the mic-pre, trim and SRC answers, the 0 dB input, and the refusal
// of lists that do not hold all their entries.
#include "Common/Misc/ZerodBInput.h"
#include "Common/PortBSocketType.h"
#include "JVNet/Core/SystemBuilder.h"
#include "Surface/Core/ChannelMapperDiscovery.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Surface/Core/ChannelMapperDiscoveryTestSupport.h"
#include "tests/Support/RecordedMessages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using tDiscovery = cHV5000ChannelMapperDiscovery;

// Records each re-link as text, in order.
class cLinkRecorder : public cPreAmpLinks
{
public:
    // A nonzero remove takes a link away and 0 makes it, so LinkInputPreAmp(5, 1) is noted as
    // "remove input 5".
    void LinkInputPreAmp(UBYTE input, UBYTE remove) override { Note("input", input, remove); }
    void LinkExternalInput(UBYTE mix, UBYTE remove) override { Note("mix", mix, remove); }
    void UpdateInputPreAmps() override { mCalls.push_back("all inputs"); }
    void UpdateInputPreAmp(UBYTE input) override { mCalls.push_back("update " + std::to_string(input)); }
    // Swapping hands over the calls and leaves the record empty, so each check sees only what
    // happened since the last Take.
    std::vector<std::string> Take()
    {
        std::vector<std::string> calls;
        calls.swap(mCalls);
        return calls;
    }

private:
    void Note(const char* what, UBYTE number, UBYTE remove)
    {
        mCalls.push_back(std::string(remove ? "remove " : "make ") + what + " " + std::to_string(number));
    }
    std::vector<std::string> mCalls;
};

using namespace nChannelMapperDiscoveryTest;

// Sets up the discovery with a link recorder in place of the real strips. Tests send lists as the
// engine would and then compare the recorder's text, the discovery's answers and what the listener
// was passed.
class cChannelMapperDiscoveryTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        cSyscallMessagesPollLocker pollLock;
        mSockets = std::make_unique<cPortBSocketType>("Slot 1 sockets");
        // Only the first slot has socket types. The null second slot lets the tests check that a
        // source from module 2 is reported without a mic pre or SRC.
        const cPortBSocketType* sockets[2] = {mSockets.get(), nullptr};
        mDiscovery = std::make_unique<cTestDiscovery>(sockets);
        mDiscovery->SetStripLinks(&mLinks);
        mListener = MakeRecorder("Patching page");
    }
    // The discovery goes before the socket types it was given pointers to.
    void TearDown() override
    {
        {
            cSyscallMessagesPollLocker pollLock;
            mDiscovery.reset();
            mSockets.reset();
            mListener.reset();
        }
        cRegistryWithBuilderFixture::TearDown();
    }
    // From the engine's mapper.
    void Send(UWORD method, const QByteArray& data) { Deliver(kLocalConnection, 0x7777, mDiscovery->GetHandle(), method, data); }
    // Unlike a subscription with the last argument true, this one is expected to bring no value by
    // itself; the tests count only the lists passed on afterwards.
    void Listen(UWORD method) { Subscribe(*mDiscovery, kLocalConnection, mListener->GetHandle(), method, method); }

    cLinkRecorder mLinks;
    std::unique_ptr<cPortBSocketType> mSockets;
    std::unique_ptr<cTestDiscovery> mDiscovery;
    std::unique_ptr<cRecordingObject> mListener;
};

TEST_F(cChannelMapperDiscoveryTest, ASourceChangeMovesThePreampLinksAndAnUnchangedListOnlyPassesOn)
{
    Listen(tDiscovery::INPUT_SOURCES);
    EXPECT_EQ(mDiscovery->GetInputChannelSource(5).mSourceType, SOURCE_MUTED_CHANNEL) << "no source before the engine's";

    const QByteArray local = List(96, {{5, Entry(SOURCE_LOCAL_INPUT, 2)}});
    Send(tDiscovery::INPUT_SOURCES, local);
    // The old link is removed before the new one is made, and only for input 5, the one entry that
    // changed.
    EXPECT_EQ(mLinks.Take(), (std::vector<std::string>{"remove input 5", "make input 5"}));

    const QByteArray portB = List(96, {{5, Entry(SOURCE_IO_MODULE_1_INPUT, 40)}});
    Send(tDiscovery::INPUT_SOURCES, portB);
    EXPECT_EQ(mLinks.Take(), (std::vector<std::string>{"remove input 5", "make input 5"}));
    EXPECT_EQ(mDiscovery->GetInputChannelSource(5), MakeAudioSource(SOURCE_IO_MODULE_1_INPUT, 40));

    Send(tDiscovery::INPUT_SOURCES, portB);
    // The list is compared with the stored one before links are touched, so a repeat does not
    // disturb working preamp links, while listeners still get it.
    EXPECT_TRUE(mLinks.Take().empty()) << "an identical list moves nothing";
    EXPECT_EQ(DataOf(TakeParameters(*mListener), tDiscovery::INPUT_SOURCES), (std::vector<QByteArray>{local, portB, portB}))
        << "every list is passed on";
}

TEST_F(cChannelMapperDiscoveryTest, AStereoMixExternalInputRelinksBothBusesAndAMissingMixNone)
{
    sMixerConfigurationSettings configuration;
    configuration.mNumberOfMonoAuxes = 2;
    configuration.mNumberOfStereoAuxes = 4;
    mDiscovery->SetMixerConfiguration(configuration);
    // The first of the two mix numbers that stereo aux 2 takes up; the right bus is the next
    // number. The check after it rules out the value for a mix that does not exist.
    const UBYTE left = configuration.GetNumberOfMixChannel(STEREO_AUX_CHANNEL, 2);
    ASSERT_NE(left, sMixerConfigurationSettings::kNoMixNumber);

    const UWORD stereoAuxes = UWORD(tDiscovery::FIRST_MIX_EXTERNAL_INPUTS + 3);
    Send(stereoAuxes, List(28, {{2, Entry(SOURCE_LOCAL_INPUT, 1)}}));
    const std::string l = std::to_string(left);
    const std::string r = std::to_string(left + 1);
    // Both buses lose their old link before either gets the new one. The order is part of what is
    // checked.
    EXPECT_EQ(mLinks.Take(), (std::vector<std::string>{"remove mix " + l, "remove mix " + r, "make mix " + l,
                                                         "make mix " + r}));

    // Entry 2 is repeated, so only entry 9 is new. With 4 stereo auxes, numbered 0 to 3, it has no
    // mix number and there is nothing to link.
    Send(stereoAuxes, List(28, {{2, Entry(SOURCE_LOCAL_INPUT, 1)}, {9, Entry(SOURCE_LOCAL_INPUT, 3)}}));
    EXPECT_TRUE(mLinks.Take().empty()) << "stereo aux 9 is not in the configuration";
    EXPECT_EQ(mDiscovery->GetExternalAudioSourceFromMixNumber(left), MakeAudioSource(SOURCE_LOCAL_INPUT, 1));
}

TEST_F(cChannelMapperDiscoveryTest, ListsThatDoNotHoldAllTheirEntriesAreRefused)
{
    Listen(tDiscovery::INPUT_SOURCES);
    Listen(tDiscovery::PZ_OUTPUT_PATCH);
    // A whole list is stored first, so that a refusal can be shown to leave a known source in
    // place and not just the starting state.
    Send(tDiscovery::INPUT_SOURCES, List(96, {{0, Entry(SOURCE_LOCAL_INPUT, 4)}}));
    // The messages and link calls of the good list are dropped; from here on both records must
    // stay empty.
    TakeParameters(*mListener);
    mLinks.Take();

    struct sCase
    {
        UWORD mMethod;
        // 287 bytes is one short of 96 entries of three bytes, so even one missing byte refuses
        // the list. The last two rows are single values that are too short: one byte for a word,
        // and no byte at all.
        int mBytes;
    } const cases[] = {{tDiscovery::INPUT_SOURCES, 287}, {tDiscovery::INPUT_SOURCES, 0}, {tDiscovery::PZ_OUTPUT_PATCH, 383},
                       {UWORD(tDiscovery::FIRST_MIX_INSERT_RETURNS + 4), 17}, {tDiscovery::RANGE_START, 1},
                       {tDiscovery::FIRST_VIRTUAL_INPUT_ACTIVE, 0}};
    for (const sCase& c : cases)
    {
        // The bytes are filled with a valid source type, so the length is the only thing wrong
        // with the list. If it were read anyway, input 0 would no longer show number 4.
        QByteArray data(c.mBytes, char(SOURCE_LOCAL_INPUT));
        const std::string errors = CaptureErrors([&] { Send(c.mMethod, data); });
        EXPECT_TRUE(Contains(errors, "refused")) << std::hex << c.mMethod << " " << errors;
        EXPECT_TRUE(TakeParameters(*mListener).empty()) << "not passed on";
    }
    EXPECT_TRUE(mLinks.Take().empty());
    EXPECT_EQ(mDiscovery->GetInputChannelSource(0), MakeAudioSource(SOURCE_LOCAL_INPUT, 4)) << "nothing changed";
    EXPECT_EQ(mDiscovery->GetVirtualSoundCheckRangeStart(), 0);
}

TEST_F(cChannelMapperDiscoveryTest, TheVirtualSoundCheckSettingsAreStoredAsTheEngineCountsThem)
{
    struct sCase
    {
        UWORD mMethod;
        QByteArray mData;
        UBYTE (cChannelMapperDiscovery::*mRead)() const;
        // The engine counts the start from 1 and it is stored one lower: 1 becomes 0, 17 becomes
        // 16, and 0 wraps round to 255 in the byte. The end is stored unchanged, so 96 stays 96.
        int mStored;
    } const cases[] = {
        {tDiscovery::RANGE_START, Word(1), &cChannelMapperDiscovery::GetVirtualSoundCheckRangeStart, 0},
        {tDiscovery::RANGE_START, Word(0), &cChannelMapperDiscovery::GetVirtualSoundCheckRangeStart, 255},
        {tDiscovery::RANGE_START, Word(17), &cChannelMapperDiscovery::GetVirtualSoundCheckRangeStart, 16},
        {tDiscovery::RANGE_END, Word(96), &cChannelMapperDiscovery::GetVirtualSoundCheckRangeEnd, 96},
        {tDiscovery::VIRTUAL_MODE, Bytes({2}), &cChannelMapperDiscovery::GetVirtualSoundCheckMode, 2},
    };
    for (const sCase& c : cases)
    {
        Send(c.mMethod, c.mData);
        EXPECT_EQ(int((mDiscovery.get()->*c.mRead)()), c.mStored) << std::hex << c.mMethod;
        // Any of these settings can change which inputs the sound check owns, so all of them are
        // updated. No link is removed or made.
        EXPECT_EQ(mLinks.Take(), (std::vector<std::string>{"all inputs"}));
    }
    // The input number is the offset in the method, so only input 7 is updated.
    Send(UWORD(tDiscovery::FIRST_VIRTUAL_INPUT_ACTIVE + 7), Bytes({0}));
    EXPECT_EQ(mLinks.Take(), (std::vector<std::string>{"update 7"}));
    Send(tDiscovery::VIRTUAL_SOURCES, List(96, {{3, Entry(SOURCE_VIRTUAL_SOUND_CHECK, 20)}}));
    EXPECT_EQ(mLinks.Take(), (std::vector<std::string>{"update 3"})) << "a changed virtual source updates its input";
}

TEST_F(cChannelMapperDiscoveryTest, PreampTrimAndSRCFollowTheSourceThatFeedsTheChannel)
{
    // The socket numbers match the module 1 rows below: 4 is a remote preamp, 5 a digital input, 6
    // a deluxe mic preamp.
    mSockets->SetInputSocketType(4, INPUT_SOCKET_REMOTE_PREAMP);
    mSockets->SetInputSocketType(5, INPUT_SOCKET_DIGITAL_INPUT);
    mSockets->SetInputSocketType(6, INPUT_SOCKET_DELUXE_MIC_PREAMP);
    struct sCase
    {
        sAudioSource mSource;
        bool mMicPre;
        bool mSRC;
    } const cases[] = {
        {MakeAudioSource(SOURCE_LOCAL_INPUT, 11), true, false},
        {MakeAudioSource(SOURCE_LOCAL_INPUT, 12), false, true},
        {MakeAudioSource(SOURCE_LOCAL_INPUT, 13), false, true},
        {MakeAudioSource(SOURCE_LOCAL_INPUT, 14), false, false},
        {MakeAudioSource(SOURCE_IO_MODULE_1_INPUT, 4), true, false},
        {MakeAudioSource(SOURCE_IO_MODULE_1_INPUT, 5), false, true},
        {MakeAudioSource(SOURCE_IO_MODULE_1_INPUT, 6), true, false},
        {MakeAudioSource(SOURCE_IO_MODULE_1_INPUT, 200), false, false},
        {MakeAudioSource(SOURCE_IO_MODULE_2_INPUT, 4), false, false},
        {MakeAudioSource(SOURCE_PZ_INPUT, 0), false, false},
        {MakeAudioSource(SOURCE_MUTED_CHANNEL, 0), false, false},
    };
    for (const sCase& c : cases)
    {
        Send(tDiscovery::INPUT_SOURCES, List(96, {{0, Entry(c.mSource.mSourceType, c.mSource.mSourceNumber)}}));
        const std::string label = std::to_string(c.mSource.mSourceType) + "/" + std::to_string(c.mSource.mSourceNumber);
        EXPECT_EQ(mDiscovery->HasChannelGotMicPre(tDiscovery::INPUT_AUDIO_CHANNEL, 0), c.mMicPre) << label;
        EXPECT_EQ(mDiscovery->HasChannelGotSRCBypass(tDiscovery::INPUT_AUDIO_CHANNEL, 0), c.mSRC) << label;
        // Trim does not depend on the socket: each source has it except the muted channel, which
        // feeds nothing.
        EXPECT_EQ(mDiscovery->HasChannelGotTrim(tDiscovery::INPUT_AUDIO_CHANNEL, 0),
                  c.mSource.mSourceType != SOURCE_MUTED_CHANNEL)
            << label;
    }
    // Inputs run from 0 to 95, so 96 is the first one out of range and must answer false.
    EXPECT_FALSE(mDiscovery->HasChannelGotMicPre(tDiscovery::INPUT_AUDIO_CHANNEL, 96)) << "no input 96";
    EXPECT_FALSE(mDiscovery->HasChannelGotMicPre(tDiscovery::eAudioChannelType(1), 0)) << "no other channel kind";
}

TEST_F(cChannelMapperDiscoveryTest, AnInputOwnedByTheVirtualSoundCheckHasNoPreampAndTrimsItsVirtualSource)
{
    Send(tDiscovery::INPUT_SOURCES, List(96, {{3, Entry(SOURCE_LOCAL_INPUT, 2)}}));
    // The range 1 to 128 covers input 3, so from here the mode alone decides whether the sound
    // check owns it.
    Send(tDiscovery::RANGE_START, Word(1));
    Send(tDiscovery::RANGE_END, Word(128));
    Send(tDiscovery::VIRTUAL_SOURCES, List(96, {{3, Entry(SOURCE_VIRTUAL_SOUND_CHECK, 20)}}));
    EXPECT_TRUE(mDiscovery->HasChannelGotMicPre(tDiscovery::INPUT_AUDIO_CHANNEL, 3)) << "the mode is off";

    Send(tDiscovery::VIRTUAL_MODE, Bytes({cChannelMapperBase::VSC_INPUTS}));
    // The input's own source is still local input 2, but it no longer feeds the channel, so its
    // preamp must not be offered.
    EXPECT_FALSE(mDiscovery->HasChannelGotMicPre(tDiscovery::INPUT_AUDIO_CHANNEL, 3));
    EXPECT_TRUE(mDiscovery->HasChannelGotTrim(tDiscovery::INPUT_AUDIO_CHANNEL, 3));

    // A list without entries takes the input's own source away. Trim stays because virtual source
    // 20 still feeds the channel, and it goes only when that is removed too.
    Send(tDiscovery::INPUT_SOURCES, List(96));
    EXPECT_TRUE(mDiscovery->HasChannelGotTrim(tDiscovery::INPUT_AUDIO_CHANNEL, 3)) << "its virtual source feeds it";
    Send(tDiscovery::VIRTUAL_SOURCES, List(96));
    EXPECT_FALSE(mDiscovery->HasChannelGotTrim(tDiscovery::INPUT_AUDIO_CHANNEL, 3));
}

TEST_F(cChannelMapperDiscoveryTest, APatchFromTheSurfaceSendsTheWholeInputList)
{
    Listen(tDiscovery::INPUT_SOURCES);
    // Input 95 is the last valid one. The message must carry all 96 entries, since a shorter list
    // would be refused by the length check on receipt.
    EXPECT_TRUE(mDiscovery->SetInputChannelSource(95, MakeAudioSource(SOURCE_IO_MODULE_2_INPUT, 300)));
    EXPECT_EQ(DataOf(TakeParameters(*mListener), tDiscovery::INPUT_SOURCES),
              (std::vector<QByteArray>{List(96, {{95, Entry(SOURCE_IO_MODULE_2_INPUT, 300)}})}));
    // Setting a source here only sends the list. The links move when the same list comes back from
    // the engine, so they follow what the engine accepted.
    EXPECT_TRUE(mLinks.Take().empty()) << "the engine's echo moves the links";

    // One past the last input: the call returns false, traces an error and sends no list.
    const std::string errors = CaptureErrors([&] { EXPECT_FALSE(mDiscovery->SetInputChannelSource(96, {})); });
    EXPECT_FALSE(errors.empty());
    EXPECT_TRUE(TakeParameters(*mListener).empty());
}

TEST_F(cChannelMapperDiscoveryTest, TheZeroDBInputAnswersEveryChangeWithItsFixedValue)
{
    const cZerodBInput& zero = mDiscovery->GetZerodBInput();
    EXPECT_STREQ(zero.GetName(), "Surace Zero dB Input");
    // Each row sends a value that differs from the one expected back, so an echo of the sent value
    // would fail.
    struct sCase
    {
        UWORD mMethod;
        QByteArray mSent;
        QByteArray mFixed;
    } const cases[] = {{0x1000, Word(0x1234), Word(0x9400)}, {0x1001, Bytes({1}), Bytes({0})},
                       {0x1002, Bytes({0}), Bytes({1})},     {0x1003, Word(0), Word(0x8000)},
                       {0x1004, Word(1), Word(0)}};
    for (const sCase& c : cases)
    {
        // With the last argument true, the subscriber is told the value at once, before any change
        // is sent.
        Subscribe(zero, kLocalConnection, mListener->GetHandle(), c.mMethod, c.mMethod, true);
        EXPECT_EQ(DataOf(TakeParameters(*mListener), c.mMethod), (std::vector<QByteArray>{c.mFixed})) << "on linking";
        // The listener sends the change itself and is also the subscriber. The answer must reach
        // it, or a control linked here would go on showing the value it had sent.
        mListener->Send(kLocalConnection, zero.GetHandle(), c.mMethod, c.mSent);
        EXPECT_EQ(DataOf(TakeParameters(*mListener), c.mMethod), (std::vector<QByteArray>{c.mFixed}))
            << "the sender is answered too";
    }
}

} // namespace
