// The input strip on a real registry and system builder, with recording
// objects standing for the engine objects a case needs: which preamp or trim
// its gain control is tied to for each kind of source, the permissions its
// rotaries need, the automatic mic mixer's priority rule, pan refusals under
// follow pan, the meter type rule and the checks on what arrives.
#include "Common/PortBSocketType.h"
#include "Common/StageBox/ChannelMapperBase.h"
#include "Surface/Core/BankSwitcherManager.h"
#include "Surface/Core/DisplayADriver.h"
#include "Surface/Core/Strips/BankControls.h"
#include "Surface/Core/Strips/StripInputChannel.h"
#include "tests/Support/RecordedMessages.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
using tStrip = cStripInputChannel;

// Some permissions held, the others refused, and each refusal counted.
class cPermissions : public cStripPermissionsInterface
{
public:
    // Grants whatever is not in mRefused, so an empty set means the user may do everything.
    bool GetCurrentUserPermission(nPermissions::eUserPermissions permission) const override
    {
        return mRefused.count(permission) == 0;
    }
    void NotifyPermissionBlocked() override { ++mBlocked; }
    std::set<nPermissions::eUserPermissions> mRefused;
    // Lets a case tell a refusal for lack of permission from a turn that was ignored for another
    // reason.
    int mBlocked = 0;
};

// The surface's patching as the strip asks it: a source and a virtual sound-check state per input.
class cTestMapper : public cChannelMapperBase
{
public:
    // Virtual input i gets virtual sound-check source i, and each input starts with a default
    // source. The lists then point into this object's own arrays, so the arrays must stay where
    // they are for as long as a strip may ask.
    cTestMapper() : cChannelMapperBase("Test Input Mapper", 0, false)
    {
        mSources.fill(sAudioSource{});
        for (UBYTE i = 0; i < kNumberOfInputChannels; ++i)
        {
            mVirtual[i] = MakeAudioSource(SOURCE_VIRTUAL_SOUND_CHECK, i);
        }
        mLists.mInputChannels = mSources.data();
        mLists.mVirtualInputs = mVirtual.data();
        mLists.mVirtualInputActive = mActive.data();
    }
    ~cTestMapper() override { Unregister(); }
    void SetChannelSelectorManager(cChannelSelectorManager*) override {}
    // Writes the patch without telling anyone. A strip already built does not hear of it from
    // here, so the cases patch before they call Make.
    void Patch(UBYTE input, UBYTE type, UWORD socket) { mSources[input] = MakeAudioSource(type, socket); }
    // Only changes the flag. A case has to call the strip's VirtualSoundCheckActiveChanged itself
    // to make the strip look again.
    void SetVirtual(UBYTE input, bool on) { mActive[input] = on; }

protected:
    // The mode and the range stay fixed over the inputs, which leaves the flag set by SetVirtual
    // as the one thing a case varies.
    UBYTE GetVirtualSoundCheckMode() const override { return VSC_INPUTS; }
    UBYTE GetVirtualSoundCheckRangeStart() const override { return 0; }
    UBYTE GetVirtualSoundCheckRangeEnd() const override { return kNumberOfInputChannels; }

private:
    std::array<sAudioSource, kNumberOfInputChannels> mSources;
    std::array<sAudioSource, kNumberOfInputChannels> mVirtual;
    std::array<bool, kNumberOfInputChannels> mActive{};
};

// Two mono groups, one stereo aux (2-3), mains LR (4-5), one PAFL (6-7), one stereo matrix (8-9).
sMixerConfigurationSettings Configuration()
{
    sMixerConfigurationSettings c;
    c.mNumberOfMonoGroups = 2;
    c.mNumberOfStereoAuxes = 1;
    c.mNumberOfStereoMatrices = 1;
    c.mNumberOfPAFLs = 1;
    c.mMainMixMode = nMixerConfig::LR;
    // Comes after the counts and the main mix mode, so that it works from the finished settings.
    c.UpdateCache();
    return c;
}
// The mix number of the aux's left side: the two mono groups take 0 and 1.
constexpr UBYTE kStereoAux = 2;
// Two groups, two aux sides, two mains and two PAFL sides come before it, which makes 8.
constexpr UBYTE kStereoMatrix = 8;

class cInputStripTest : public cRegistryWithBuilderFixture
{
protected:
    // The manager gets its configuration and permissions before a strip or a rotary is built on
    // it. The raw pointer arrays are filled from the owning pointers here, and the strips and
    // rotaries are given those arrays.
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        // Engine objects no case stands up are given up at once.
        gSystemBuilder->SetRetryTimeLimit(0);
        mManager = std::make_unique<cBankSwitcherManager>();
        mManager->SetMixerConfiguration(Configuration());
        mManager->SetPermissions(&mPermissions);
        mDisplay = std::make_unique<cDisplayADriver>("Test Display");
        mDisplays[0] = mDisplay.get();
        mRotaries = std::make_unique<cBankRotaries>("Test Bank Rotaries", mDisplays, 1, 0, 6, nullptr, &mDummyRotary);
        mPortB[0] = std::make_unique<cPortBSocketType>("Test Port B Slot 1");
        mPortB[1] = std::make_unique<cPortBSocketType>("Test Port B Slot 2");
        mPortBPointers[0] = mPortB[0].get();
        mPortBPointers[1] = mPortB[1].get();
        mRecorder = MakeRecorder("Test Strip Listener", 2000);
    }
    // The rotaries go first because they may still point to a strip as their controller. The
    // strips go next, while the manager, the slots and the builder they were given still exist.
    void TearDown() override
    {
        mRotaries.reset();
        mStrips.clear();
        mStandIns.clear();
        mManager.reset();
        mRecorder.reset();
        for (auto& slot : mPortB)
        {
            slot.reset();
        }
        cRegistryWithBuilderFixture::TearDown();
    }
    // Only the first pair can be made stereo, so a stereo strip in these tests is built on input
    // 0, with channel 02 as its right side.
    sStripEngine Engine(bool stereoFirstPair = false) const
    {
        sInputConfigurationSettings input;
        input.mIsStereo[0] = stereoFirstPair;
        return sStripEngine("", Configuration(), input);
    }
    tStrip& Make(UBYTE input, bool stereo = false)
    {
        const std::string name = "Surface Strip, Test " + std::to_string(mStrips.size());
        mStrips.push_back(std::make_unique<tStrip>(name.c_str(), sChannelStripKey{INPUT_CHANNEL, input},
                                                   mManager.get(), Engine(stereo), &mMapper, nullptr,
                                                   mPortBPointers));
        Drain();
        return *mStrips.back();
    }
    // The builder makes every queued link.
    void Drain()
    {
        // The limit of 1000 rounds lets a build that never finishes fail a check instead of
        // hanging the test.
        for (int i = 0; i < 1000 && (gSystemBuilder->IsBusy() || gSystemBuilder->GetQueued() != 0); ++i)
        {
            DeliverAll();
        }
        // Delivers what the last links set off, which the loop may leave behind when the builder
        // falls idle.
        DeliverAll();
    }
    cRecordingObject& StandIn(const std::string& name, UWORD parameters = 0xA00)
    {
        auto& slot = mStandIns[name];
        if (!slot)
        {
            slot = std::make_unique<cRecordingObject>(name.c_str(), parameters);
        }
        return *slot;
    }
    // Also creates the object when it is not there yet. Reading a baseline before Make therefore
    // does two jobs: it gives the count to compare with and it puts the link's target in place.
    UWORD Subscribers(const std::string& name, UWORD method)
    {
        return StandIn(name).GetNumberOfInformListItems(method);
    }
    // The sender is the recorder's handle, standing for the engine. The drain matters because a
    // message such as TRIM_ON_SURFACE can make the strip queue new links.
    void FromEngine(const tStrip& strip, UWORD method, const QByteArray& data)
    {
        Deliver(kLocalConnection, mRecorder->GetHandle(), strip.GetHandle(), method, data);
        Drain();
    }
    // Subscribes the recorder to one method of the strip and discards what it holds so far, so the
    // next TakeParameters returns only what the case causes.
    void Listen(const tStrip& strip, UWORD method)
    {
        Subscribe(strip, kLocalConnection, mRecorder->GetHandle(), method, method);
        TakeParameters(*mRecorder);
    }
    // Gives the row its function, puts the strip on the first rotary and then makes the row the
    // active one. Afterwards ShownRotary reads what this strip shows for the row.
    void ShowRow(tStrip& strip, UBYTE row, nRotaryMode::eRotaryMode mode, sChannelStripKey target = {})
    {
        mManager->SetRotaryRow(row, mode, target);
        mRotaries->SetController(0, &strip);
        mRotaries->ActiveRotaryChange(row);
    }
    UWORD ShownRotary() const { return mDisplay->GetShown().mRotaryValue; }

    cPermissions mPermissions;
    cTestMapper mMapper;
    std::unique_ptr<cBankSwitcherManager> mManager;
    std::unique_ptr<cPortBSocketType> mPortB[2];
    cPortBSocketType* mPortBPointers[2] = {};
    std::unique_ptr<cDisplayADriver> mDisplay;
    cDisplayADriver* mDisplays[1] = {};
    cDummyRotaryController mDummyRotary;
    std::unique_ptr<cBankRotaries> mRotaries;
    std::unique_ptr<cRecordingObject> mRecorder;
    // Kept by name for the whole test, so subscriber counts carry over from one strip to the next
    // and the cases compare against a baseline.
    std::map<std::string, std::unique_ptr<cRecordingObject>> mStandIns;
    std::vector<std::unique_ptr<tStrip>> mStrips;
};

const char* const kLocal05 = "StageBox Analogue Input, Number 05";
const char* const kLocal06 = "StageBox Analogue Input, Number 06";
const char* const kLocal12 = "StageBox Analogue Input, Number 12";
const char* const kLocal13 = "StageBox Analogue Input, Number 13";
const char* const kSlot1_08 = "StageBox Port B Analogue Input, Slot 1, Number 08";
const char* const kSlot1_09 = "StageBox Port B Analogue Input, Slot 1, Number 09";
// There is no comma after the slot number here, unlike the slot 1 names. Objects are found by
// their exact name, so the spelling has to match what the strip asks for.
const char* const kSlot2_08 = "StageBox Port B Analogue Input, Slot 2 Number 08";
const char* const kTrim01 = "Digital Attenuator Input Channel 01";
const char* const kSafes = "Scene safe manager";

TEST_F(cInputStripTest, ThePreampOrTrimFollowsTheChannelsSource)
{
    enum eGain
    {
        PREAMP,
        TRIM,
        NONE,
    };
    struct sCase
    {
        const char* mLabel;
        UBYTE mType;
        UWORD mSocket;
        bool mStereo;
        bool mTrimOnSurface;
        bool mVirtual;
        eInputSocketType mSlotType;
        const char* mGainObject; // gains a subscriber on its gain (0x1001 preamp, 0x1000 trim)
        const char* mPartner;    // a stereo strip's right preamp, tied to the strip's gain
        UWORD mSafe;             // the scene-safe manager's parameter the socket's safe comes from; 0 none
        eGain mGain;
        bool mSocketFlag;
    };
    // Socket numbers count from 0 and object names from 1: socket 4 is Number 05 and its safe is
    // 4328 + 4 = 4332. Local sockets 0 to 11 have a preamp, so a stereo strip on socket 11 finds
    // no partner and socket 12 falls to the trim.
    const sCase cases[] = {
        {"local socket 5", SOURCE_LOCAL_INPUT, 4, false, false, false, INPUT_SOCKET_NO_REMOTE_PREAMP, kLocal05,
         nullptr, 4328 + 4, PREAMP, true},
        {"local socket 5, stereo: the partner too", SOURCE_LOCAL_INPUT, 4, true, false, false,
         INPUT_SOCKET_NO_REMOTE_PREAMP, kLocal05, kLocal06, 4328 + 4, PREAMP, true},
        {"local socket 12, stereo: no partner", SOURCE_LOCAL_INPUT, 11, true, false, false,
         INPUT_SOCKET_NO_REMOTE_PREAMP, kLocal12, nullptr, 4328 + 11, PREAMP, true},
        {"local socket 13: the trim", SOURCE_LOCAL_INPUT, 12, false, false, false, INPUT_SOCKET_NO_REMOTE_PREAMP,
         kTrim01, nullptr, 0, TRIM, false},
        {"local, trim on surface", SOURCE_LOCAL_INPUT, 4, false, true, false, INPUT_SOCKET_NO_REMOTE_PREAMP, kTrim01,
         nullptr, 0, TRIM, false},
        {"local, virtual input", SOURCE_LOCAL_INPUT, 4, false, false, true, INPUT_SOCKET_NO_REMOTE_PREAMP, kTrim01,
         nullptr, 0, TRIM, false},
        {"slot 1 preamp, stereo", SOURCE_IO_MODULE_1_INPUT, 7, true, false, false, INPUT_SOCKET_REMOTE_PREAMP,
         kSlot1_08, kSlot1_09, 4468 + 7, PREAMP, true},
        {"slot 2 deluxe preamp", SOURCE_IO_MODULE_2_INPUT, 7, false, false, false, INPUT_SOCKET_DELUXE_MIC_PREAMP,
         kSlot2_08, nullptr, 4596 + 7, PREAMP, true},
        {"slot 1 preamp, trim on surface", SOURCE_IO_MODULE_1_INPUT, 7, false, true, false,
         INPUT_SOCKET_REMOTE_PREAMP, kTrim01, nullptr, 0, TRIM, false},
        {"slot 1 digital socket", SOURCE_IO_MODULE_1_INPUT, 7, false, false, false, INPUT_SOCKET_DIGITAL_INPUT,
         kTrim01, nullptr, 4468 + 7, TRIM, true},
        {"slot 1 socket without a preamp", SOURCE_IO_MODULE_1_INPUT, 7, false, false, false,
         INPUT_SOCKET_NO_REMOTE_PREAMP, kTrim01, nullptr, 0, TRIM, false},
        {"expander without a status manager", SOURCE_PZ_INPUT, 7, false, false, false, INPUT_SOCKET_NO_REMOTE_PREAMP,
         kTrim01, nullptr, 0, TRIM, false},
        {"a group", SOURCE_MONO_GROUP, 1, false, false, false, INPUT_SOCKET_NO_REMOTE_PREAMP, kTrim01, nullptr, 0,
         TRIM, false},
        {"an FX return", SOURCE_FX_RETURN, 1, false, false, false, INPUT_SOCKET_NO_REMOTE_PREAMP, kTrim01, nullptr,
         0, TRIM, false},
        {"the PAFL bus", SOURCE_PAFL_BUS, 1, false, false, false, INPUT_SOCKET_NO_REMOTE_PREAMP, kTrim01, nullptr, 0,
         TRIM, false},
        {"nothing patched", SOURCE_MUTED_CHANNEL, 0, false, false, false, INPUT_SOCKET_NO_REMOTE_PREAMP, nullptr,
         nullptr, 0, NONE, false},
        {"an insert send: invalid", SOURCE_INPUT_INSERT_SEND_1, 0, false, false, false,
         INPUT_SOCKET_NO_REMOTE_PREAMP, nullptr, nullptr, 0, NONE, false},
    };
    // Holds every gain object a case could tie, so a link to the wrong one shows up. kLocal13 is
    // here to stay untouched.
    const char* const watched[] = {kLocal05, kLocal06, kLocal12, kLocal13, kSlot1_08, kSlot1_09, kSlot2_08, kTrim01};
    for (const sCase& c : cases)
    {
        // Both slots get the case's type on socket 7, the socket the slot cases are patched to;
        // the other sources are not affected by it.
        mPortB[0]->SetInputSocketType(7, c.mSlotType);
        mPortB[1]->SetInputSocketType(7, c.mSlotType);
        mMapper.Patch(0, c.mType, c.mSocket);
        mMapper.SetVirtual(0, c.mVirtual);
        std::map<std::string, UWORD> before;
        for (const char* name : watched)
        {
            // This compares pointers, not text. It works because the list holds the constants
            // themselves; a copy of the trim's name would be counted on the preamp's method.
            before[name] = Subscribers(name, name == kTrim01 ? 0x1000 : 0x1001);
        }
        const UWORD safesBefore = c.mSafe != 0 ? Subscribers(kSafes, c.mSafe) : 0;
        tStrip& strip = Make(0, c.mStereo);
        // The engine's current trim-on-surface flag arrives and the gain control is tied.
        const std::string errors =
            CaptureErrors([&] { FromEngine(strip, tStrip::TRIM_ON_SURFACE, Bytes({c.mTrimOnSurface})); });
        for (const char* name : watched)
        {
            // Here the names are compared as text. An object the case does not name must keep
            // exactly its old count.
            const bool tied = (c.mGainObject != nullptr && name == std::string(c.mGainObject)) ||
                              (c.mPartner != nullptr && name == std::string(c.mPartner));
            EXPECT_EQ(Subscribers(name, name == kTrim01 ? 0x1000 : 0x1001), before[name] + (tied ? 1 : 0))
                << c.mLabel << ": " << name;
        }
        if (c.mSafe != 0)
        {
            EXPECT_EQ(Subscribers(kSafes, c.mSafe), safesBefore + 1) << c.mLabel;
        }
        if (c.mGain == PREAMP)
        {
            // An absolute count works only because the strip of the case before has been removed
            // together with its pad link.
            EXPECT_EQ(StandIn(c.mGainObject).GetNumberOfInformListItems(0x1004), 1) << c.mLabel << ": the pad";
        }
        EXPECT_EQ(strip.HasAnaloguePreAmp(), c.mGain == PREAMP) << c.mLabel;
        EXPECT_EQ(strip.HasNoPreAmpSource(), c.mGain == NONE) << c.mLabel;
        // Having a socket is not the same as having a preamp: the digital slot socket uses the
        // trim, yet it sets this flag and takes its scene safe from 4468 + 7 = 4475.
        EXPECT_EQ(strip.HasIOCardSocket(), c.mSocketFlag) << c.mLabel;
        EXPECT_EQ(Contains(errors, "Invalid source type AudioSource.mSourceType = 5"),
                  c.mType == SOURCE_INPUT_INSERT_SEND_1)
            << c.mLabel << errors;
        ShowRow(strip, 0, nRotaryMode::GAIN_TRIM);
        const tRotaryState gain = strip.GetRotaryState(0);
        // A channel without a source has no gain to show, so its row stays empty; the details
        // below are read only when there is a state.
        ASSERT_EQ(bool(gain), c.mGain != NONE) << c.mLabel;
        if (gain)
        {
            EXPECT_EQ(gain->mDisplayType, c.mGain == PREAMP ? nChannelLCD::ROTARY_TYPE_GAIN
                                                            : nChannelLCD::ROTARY_TYPE_TRIM)
                << c.mLabel;
            // The preamp and the trim have different ranges, so the limits also show which of the
            // two the rotary is working.
            EXPECT_EQ(gain->mMinimum, c.mGain == PREAMP ? 0x8500 : 0x6800) << c.mLabel;
            EXPECT_EQ(gain->mMaximum, c.mGain == PREAMP ? 0xBC00 : 0x9800) << c.mLabel;
        }
        // The rotary must let go of the strip before the strip is destroyed. The drain after that
        // delivers the removal of the links, without which the next case would take a wrong
        // baseline.
        mRotaries->SetController(0, nullptr);
        mStrips.clear();
        Drain();
    }
}

TEST_F(cInputStripTest, TrimOnSurfaceAndTheVirtualInputMoveTheGainBetweenPreampAndTrim)
{
    mMapper.Patch(0, SOURCE_LOCAL_INPUT, 4);
    const UWORD trim = Subscribers(kTrim01, 0x1000);
    // The count expected while the preamp is tied: the baseline plus this strip. The trim above is
    // the plain baseline, as it starts untied.
    const UWORD preamp = UWORD(Subscribers(kLocal05, 0x1001) + 1);
    tStrip& strip = Make(0);
    FromEngine(strip, tStrip::TRIM_ON_SURFACE, Bytes({0}));
    ASSERT_TRUE(strip.HasAnaloguePreAmp());
    ASSERT_EQ(Subscribers(kLocal05, 0x1001), preamp);

    // The flag moves the gain to the trim, and the preamp link must go in the same step, or both
    // would act on one gain.
    FromEngine(strip, tStrip::TRIM_ON_SURFACE, Bytes({1}));
    EXPECT_TRUE(strip.GetTrimOnSurface());
    EXPECT_FALSE(strip.HasAnaloguePreAmp());
    EXPECT_EQ(Subscribers(kLocal05, 0x1001), preamp - 1) << "the old preamp link is removed";
    EXPECT_EQ(Subscribers(kTrim01, 0x1000), trim + 1);

    FromEngine(strip, tStrip::TRIM_ON_SURFACE, Bytes({0}));
    EXPECT_TRUE(strip.HasAnaloguePreAmp());
    EXPECT_EQ(Subscribers(kLocal05, 0x1001), preamp);
    EXPECT_EQ(Subscribers(kTrim01, 0x1000), trim);

    // The virtual sound check takes the channel, then gives it back.
    mMapper.SetVirtual(0, true);
    // The mapper does not announce the change, so the strip is told here and reads the mapper's
    // flag again.
    strip.VirtualSoundCheckActiveChanged();
    Drain();
    EXPECT_TRUE(strip.GetVirtualInput());
    EXPECT_EQ(Subscribers(kLocal05, 0x1001), preamp - 1);
    EXPECT_EQ(Subscribers(kTrim01, 0x1000), trim + 1);
    // The mapper still reports the same state, so this second call has to leave the links as they
    // are.
    strip.VirtualSoundCheckActiveChanged();
    Drain();
    EXPECT_EQ(Subscribers(kTrim01, 0x1000), trim + 1) << "no change, no relink";
    mMapper.SetVirtual(0, false);
    strip.VirtualSoundCheckActiveChanged();
    Drain();
    // Once the virtual input ends, the strip goes back to the preamp because trim on surface is
    // still off.
    EXPECT_EQ(Subscribers(kLocal05, 0x1001), preamp);
    EXPECT_EQ(Subscribers(kTrim01, 0x1000), trim);
}

TEST_F(cInputStripTest, AMonoStripLinksOneMeterAndAStereoOneBothWithTheRightDirectOutput)
{
    const char* const kRepeater = "Metering Repeater";
    const char* const kRightOut = "Direct Output, Input Channel 02";
    const UWORD left = Subscribers(kRepeater, 0x1904);
    const UWORD right = Subscribers(kRepeater, 0x1905);
    // Has to exist before the stereo strip is built, otherwise the builder gives up on the link.
    StandIn(kRightOut);
    Make(0, false);
    EXPECT_EQ(Subscribers(kRepeater, 0x1904), left + 1);
    EXPECT_EQ(Subscribers(kRepeater, 0x1905), right);
    tStrip& stereo = Make(0, true);
    EXPECT_TRUE(stereo.IsStereo());
    // The mono strip is still alive and keeps its link, so the left meter now counts two and the
    // right one only the stereo strip.
    EXPECT_EQ(Subscribers(kRepeater, 0x1904), left + 2);
    EXPECT_EQ(Subscribers(kRepeater, 0x1905), right + 1);
    // The right direct output follows the strip's level; the strip hears nothing back from it.
    StandIn(kRightOut).mReceived.clear();
    stereo.SetDirectOut(0x7000);
    DeliverAll();
    EXPECT_EQ(DataOf(Parameters(StandIn(kRightOut)), 0x1001), std::vector<QByteArray>{Word(0x7000)});
    // The link runs one way. A subscription back would let the right output change the strip's
    // level.
    EXPECT_EQ(StandIn(kRightOut).GetNumberOfInformListItems(0x1001), 0);
}

TEST_F(cInputStripTest, AMeterTypeRelinksThePeaksOnlyWhenItChanges)
{
    cRecordingObject& repeater = StandIn("Metering Repeater");
    tStrip& strip = Make(0);
    // A new strip starts with type 5, so the first case below repeats the current type and must
    // cause no traffic.
    EXPECT_EQ(strip.GetMeterType(), 5);
    struct sCase
    {
        int mType;
        UBYTE mKept;
        bool mRelinks;
        bool mTraced;
    };
    // The cases run on one strip and each starts from the type the last one left. Types 1 and 6
    // are rejected with a trace and 3 is kept, so the later 3 is no change, while 2 relinks again.
    const sCase cases[] = {{5, 5, false, false}, {3, 3, true, false}, {1, 3, false, true},
                           {6, 3, false, true},  {3, 3, false, false}, {2, 2, true, false}};
    for (const sCase& c : cases)
    {
        repeater.mReceived.clear();
        const std::string errors =
            CaptureErrors([&] { FromEngine(strip, tStrip::METER_TYPE, Bytes({c.mType})); });
        // Any message that reaches the repeater during the step counts as link traffic, which is
        // why its record is cleared first.
        EXPECT_EQ(!repeater.mReceived.empty(), c.mRelinks) << c.mType << ": link traffic";
        EXPECT_EQ(strip.GetMeterType(), c.mKept) << c.mType;
        EXPECT_EQ(Contains(errors, "Invalid meter type " + std::to_string(c.mType)), c.mTraced) << errors;
    }
    // After two accepted changes there is still one subscriber, so each relink removed the link it
    // replaced.
    EXPECT_EQ(Subscribers("Metering Repeater", 0x1904), 1) << "relinked, never doubled";
}

// Each turn is tried twice, first with only the named permission refused and then with none
// refused. That shows which permission the rotary depends on and that nothing else was blocking
// it.
TEST_F(cInputStripTest, TheInputRotariesNeedTheirPermissions)
{
    struct sCase
    {
        nRotaryMode::eRotaryMode mMode;
        nPermissions::eUserPermissions mPermission; // the one refused
        UWORD mMethod;
    };
    const sCase cases[] = {
        {nRotaryMode::GAIN_TRIM, nPermissions::INPUT_PREAMP, cChannelStripControl::PREAMP_GAIN},
        {nRotaryMode::HPF, nPermissions::INPUT_FILTERING, tStrip::HPF_FREQUENCY},
        {nRotaryMode::COMPRESSOR_THRESHOLD, nPermissions::INPUT_DYNAMICS, cChannelStripControl::COMPRESSOR_THRESHOLD},
        {nRotaryMode::AMM_PRIORITY, nPermissions::AMM_CONTROLS, tStrip::AMM_PRIORITY},
    };
    // Socket index 12 has no preamp, so the gain turn drives the trim. It is still sent on
    // PREAMP_GAIN and still needs INPUT_PREAMP, and 0x7800 lies inside the trim's range.
    mMapper.Patch(0, SOURCE_LOCAL_INPUT, 12); // trimmed
    tStrip& strip = Make(0);
    FromEngine(strip, tStrip::TRIM_ON_SURFACE, Bytes({0}));
    // Without an active input the priority turn would be ignored whatever the permission, and the
    // last case would prove nothing.
    FromEngine(strip, tStrip::AMM_INPUT_ACTIVE, Bytes({1}));
    for (const sCase& c : cases)
    {
        ShowRow(strip, 0, c.mMode);
        Listen(strip, c.mMethod);
        mPermissions.mRefused = {c.mPermission};
        mPermissions.mBlocked = 0;
        strip.SurfaceRotaryValue(0, 0x7800, nullptr);
        DeliverAll();
        // One refusal per turn, and nothing goes to the engine while it is refused.
        EXPECT_EQ(mPermissions.mBlocked, 1) << int(c.mMode);
        EXPECT_TRUE(TakeParameters(*mRecorder).empty()) << int(c.mMode) << ": nothing sent";
        mPermissions.mRefused.clear();
        strip.SurfaceRotaryValue(0, 0x7800, nullptr);
        EXPECT_EQ(DataOf(TakeParameters(*mRecorder), c.mMethod), std::vector<QByteArray>{Word(0x7800)})
            << int(c.mMode);
        // The turn names no source rotary, so the display follows from the strip's own update.
        EXPECT_EQ(ShownRotary(), 0x7800) << int(c.mMode);
    }
    // A direct-out turn needs none.
    mPermissions.mRefused = {nPermissions::INPUT_PREAMP, nPermissions::INPUT_FILTERING};
    ShowRow(strip, 0, nRotaryMode::DIRECT_OUT);
    // Two input permissions are refused at this point and the turn still takes effect.
    strip.SurfaceRotaryValue(0, 0x7100, nullptr);
    EXPECT_EQ(strip.GetDirectOut(), 0x7100);
}

TEST_F(cInputStripTest, APreampsGainIsShownOnlyToAUserWhoMayChangeIt)
{
    mMapper.Patch(0, SOURCE_LOCAL_INPUT, 4);
    tStrip& strip = Make(0);
    FromEngine(strip, tStrip::TRIM_ON_SURFACE, Bytes({0}));
    ShowRow(strip, 0, nRotaryMode::GAIN_TRIM);
    mPermissions.mRefused = {nPermissions::INPUT_PREAMP};
    // The engine's value has to be stored whatever the user may do, since it is the true gain;
    // only showing it depends on the permission.
    FromEngine(strip, cChannelStripControl::PREAMP_GAIN, Word(0x9000));
    EXPECT_EQ(strip.GetPreAmp(), 0x9000);
    EXPECT_NE(ShownRotary(), 0x9000);
    mPermissions.mRefused.clear();
    // A new value is sent because the check needs an update that arrives after the permission is
    // back.
    FromEngine(strip, cChannelStripControl::PREAMP_GAIN, Word(0x9100));
    EXPECT_EQ(ShownRotary(), 0x9100);
}

TEST_F(cInputStripTest, AnAMMPriorityTurnHoldsOnlyWhileTheChannelIsActiveAndTheModeClear)
{
    struct sCase
    {
        bool mMode;
        bool mActive;
        bool mTakes;
    };
    // Of the four combinations only a clear mode with an active input accepts the turn. The
    // priority carries over: it starts at 0x8000, the first case raises it to 0x8100 and the other
    // three must leave it there.
    const sCase cases[] = {{false, true, true}, {true, true, false}, {false, false, false}, {true, false, false}};
    tStrip& strip = Make(0);
    FromEngine(strip, tStrip::AMM_PRIORITY, Word(0x8000));
    for (const sCase& c : cases)
    {
        FromEngine(strip, tStrip::AMM_MODE, Bytes({c.mMode}));
        FromEngine(strip, tStrip::AMM_INPUT_ACTIVE, Bytes({c.mActive}));
        EXPECT_EQ(strip.GetAMMInputActive(), c.mActive);
        ShowRow(strip, 0, nRotaryMode::AMM_PRIORITY);
        // The state follows the same rule as the turn, so a rotary that would refuse is not
        // offered either.
        EXPECT_EQ(bool(strip.GetRotaryState(0)), c.mTakes) << c.mMode << c.mActive << ": the rotary is offered";
        const UWORD kept = strip.GetAMMPriority();
        mDisplay->SetRotaryValue(0x1234); // the turned rotary shows the turn
        // The binding marks the turned rotary as the source. It already shows the user's turn, so
        // after a refusal it must be set back as well and not skipped as the sender.
        strip.SurfaceRotaryValue(0, UWORD(kept + 0x100), mRotaries->GetBinding(0));
        EXPECT_EQ(strip.GetAMMPriority(), c.mTakes ? kept + 0x100 : kept) << c.mMode << c.mActive;
        EXPECT_EQ(ShownRotary(), strip.GetAMMPriority()) << c.mMode << c.mActive << ": shows what holds";
    }
}

TEST_F(cInputStripTest, APanTurnFollowsThePanTypeAndFollowPanRefusesIt)
{
    // Listens for the manager's pan-inhibited notice, which is how the user learns that a turn was
    // refused.
    auto notices = MakeRecorder("Test Pan Notices", 0x23);
    Subscribe(*mManager, kLocalConnection, notices->GetHandle(), cBankSwitcherManager::PAN_INHIBITED_PARAMETER,
              cBankSwitcherManager::PAN_INHIBITED_PARAMETER);
    // The first byte selects the strip type and the third switches follow pan for it. The
    // assertion in the loop checks that the setting arrived before the turn is judged.
    auto setFollowPan = [&](eChannelStripType type, bool on) {
        Deliver(kLocalConnection, mRecorder->GetHandle(), mManager->GetFollowPanSettings().GetHandle(), 0x1000,
                Bytes({type, 0, on, 0}));
    };
    tStrip& strip = Make(0);
    ShowRow(strip, 0, nRotaryMode::PAN_BALANCE);
    struct sCase
    {
        sChannelStripKey mSelected;
        UBYTE mMix;
        bool mFollowPan;
        bool mTakes;
        // One pointer does two jobs: it reads the pan to check and, by comparison with GetAuxPan,
        // selects whether AUX_PAN or MATRIX_PAN is watched.
        UWORD (tStrip::*mPan)(UBYTE) const;
    };
    const sCase cases[] = {
        {{STEREO_AUX_CHANNEL, 0}, kStereoAux, false, true, &tStrip::GetAuxPan},
        {{STEREO_AUX_CHANNEL, 0}, kStereoAux, true, false, &tStrip::GetAuxPan},
        {{STEREO_MATRIX_CHANNEL, 0}, kStereoMatrix, false, true, &tStrip::GetMatrixPan},
        {{STEREO_MATRIX_CHANNEL, 0}, kStereoMatrix, true, false, &tStrip::GetMatrixPan},
    };
    for (const sCase& c : cases)
    {
        setFollowPan(c.mSelected.mChannelStripType, c.mFollowPan);
        ASSERT_EQ(mManager->IsMixNumberFollowPanOn(c.mMix), c.mFollowPan);
        mManager->SelectMixChannel(c.mSelected, c.mMix);
        // Subscribed anew for each case, because the method depends on the mix number as well as
        // on the kind of pan.
        Listen(strip, strip.SendMethod(c.mPan == &tStrip::GetAuxPan ? tStrip::AUX_PAN : tStrip::MATRIX_PAN, c.mMix));
        TakeParameters(*notices);
        const UWORD kept = (strip.*c.mPan)(c.mMix);
        // Differs from the held pan, so an accepted turn and a refused one cannot look the same.
        const UWORD turned = UWORD(kept + 7);
        strip.SurfaceRotaryValue(0, turned, mRotaries->GetBinding(0));
        const UWORD now = (strip.*c.mPan)(c.mMix);
        EXPECT_EQ(now, c.mTakes ? turned : kept) << c.mMix << c.mFollowPan;
        EXPECT_EQ(strip.GetPanValue(), now);
        EXPECT_EQ(ShownRotary(), now) << "the rotary shows what holds";
        // The held pan is informed either way, so the engine side snaps back too.
        EXPECT_EQ(DataOf(TakeParameters(*mRecorder), strip.SendMethod(c.mPan == &tStrip::GetAuxPan ? tStrip::AUX_PAN
                                                                                                   : tStrip::MATRIX_PAN,
                                                                       c.mMix)),
                  std::vector<QByteArray>{Word(now)});
        // Exactly one notice for a refused turn and none for an accepted one.
        EXPECT_EQ(TakeParameters(*notices).size(), c.mFollowPan ? 1u : 0u) << "the user is told";
    }
    // A mono strip has no pan on a mono group selection: nothing shows and nothing moves.
    mManager->SelectMixChannel({MONO_GROUP_CHANNEL, 0}, 0);
    EXPECT_FALSE(strip.GetRotaryState(0));
    // The main pan is read to make sure that a turn with no pan to act on does not fall through to
    // it.
    const UWORD main = strip.GetImageControl1();
    strip.SurfaceRotaryValue(0, UWORD(main + 3), nullptr);
    EXPECT_EQ(strip.GetImageControl1(), main);
}

TEST_F(cInputStripTest, TheSelectedMixsSendIsWhatTheSendControlsShowAndSet)
{
    tStrip& strip = Make(0);
    mManager->SelectMixChannel({STEREO_AUX_CHANNEL, 0}, kStereoAux);
    FromEngine(strip, strip.SendMethod(tStrip::AUX_LEVEL, kStereoAux), Word(0x7700));
    FromEngine(strip, strip.SendMethod(tStrip::AUX_ON, kStereoAux), Bytes({2}));
    EXPECT_TRUE(strip.GetAuxAssign(kStereoAux)) << "any non-zero byte is on";
    // The on icon shows the send of the selected mix and not a state of the channel itself.
    EXPECT_TRUE(strip.GetOnIcon());
    const tFaderState send = strip.GetFaderState(SENDS_ON_FADER);
    ASSERT_TRUE(send);
    EXPECT_EQ(send->mValue, 0x7700);
    // The sends-on fader sets the selected send and tells the engine.
    Listen(strip, strip.SendMethod(tStrip::AUX_LEVEL, kStereoAux));
    // The same fader call serves the channel level and the sends; the fader type given first
    // decides which one moves.
    strip.SurfaceFader(SENDS_ON_FADER, 0x7900, 0, nullptr);
    EXPECT_EQ(strip.GetAuxGain(kStereoAux), 0x7900);
    EXPECT_EQ(DataOf(TakeParameters(*mRecorder), strip.SendMethod(tStrip::AUX_LEVEL, kStereoAux)),
              std::vector<QByteArray>{Word(0x7900)});
    // The on and pre keys toggle the selected send, with CHANNEL_ASSIGNMENTS only.
    mPermissions.mRefused = {nPermissions::CHANNEL_ASSIGNMENTS};
    // Both keys are pressed without the permission. Neither may change the send, and each counts
    // one refusal, hence two.
    strip.SurfaceMixAssign(nullptr);
    strip.TogglePre();
    EXPECT_TRUE(strip.GetAuxAssign(kStereoAux));
    EXPECT_FALSE(strip.GetAuxPre(kStereoAux));
    EXPECT_EQ(mPermissions.mBlocked, 2);
    mPermissions.mRefused.clear();
    // The send was on and post, so the same two keys now leave it off and pre.
    strip.SurfaceMixAssign(nullptr);
    strip.TogglePre();
    EXPECT_FALSE(strip.GetAuxAssign(kStereoAux));
    EXPECT_TRUE(strip.GetAuxPre(kStereoAux));
    EXPECT_TRUE(strip.GetPreIcon());
    // With a group selected the send fader has no state and the channel level stays.
    mManager->SelectMixChannel({MONO_GROUP_CHANNEL, 1}, 1);
    EXPECT_FALSE(strip.GetFaderState(SENDS_ON_FADER));
    EXPECT_TRUE(strip.GetFaderState(CHANNEL_FADER));
    // The on key follows the selection: with a group selected it toggles the group assignment and
    // not the aux send.
    strip.SurfaceMixAssign(nullptr);
    EXPECT_TRUE(strip.GetGroupAssign(1));
    EXPECT_TRUE(strip.GetOnIcon());
    // A selection beyond the known strip types shows no fader at all.
    strip.SelectMixChannel({MIDI_CHANNEL, 0}, 0);
    EXPECT_FALSE(strip.GetFaderState(CHANNEL_FADER));
}

TEST_F(cInputStripTest, ACompressorWithoutAThresholdShowsNoneAndIgnoresTurns)
{
    tStrip& strip = Make(0);
    ShowRow(strip, 0, nRotaryMode::COMPRESSOR_THRESHOLD);
    // Type 6 has no threshold control, so the row that shows one loses its state.
    FromEngine(strip, cChannelStripControl::COMPRESSOR_TYPE, Bytes({6}));
    EXPECT_FALSE(strip.GetRotaryState(0));
    FromEngine(strip, cChannelStripControl::COMPRESSOR_THRESHOLD, Word(0x6000));
    EXPECT_EQ(strip.GetCompressorThreshold(), 0x6000) << "stored";
    EXPECT_NE(ShownRotary(), 0x6000) << "not shown";
    // The turn must not overwrite the stored threshold while no threshold is on show.
    strip.SurfaceRotaryValue(0, 0x7000, nullptr);
    EXPECT_EQ(strip.GetCompressorThreshold(), 0x6000);
    FromEngine(strip, cChannelStripControl::COMPRESSOR_TYPE, Bytes({1}));
    ASSERT_TRUE(strip.GetRotaryState(0));
    // The value that came while the threshold was hidden appears when type 1 brings the control
    // back, which is why it had to be stored.
    EXPECT_EQ(strip.GetRotaryState(0)->mValue, 0x6000);
}

TEST_F(cInputStripTest, ShortMessagesAreTracedAndChangeNothing)
{
    tStrip& strip = Make(0);
    mManager->SelectMixChannel({STEREO_AUX_CHANNEL, 0}, kStereoAux);
    // Mixes the strip's own methods with those of single sends. The last one uses mix 55, well
    // beyond the ten mixes configured, so the length check is tried there too.
    const UWORD methods[] = {
        cChannelStripControl::PREAMP_GAIN,        cChannelStripControl::PREAMP_PAD,
        cChannelStripControl::COMPRESSOR_THRESHOLD, tStrip::DIRECT_OUT_LEVEL,
        tStrip::TRIM_ON_SURFACE,                  tStrip::HPF_FREQUENCY,
        tStrip::METER_TYPE,                       tStrip::AMM_PRIORITY,
        tStrip::AMM_MODE,                         tStrip::AMM_INPUT_ACTIVE,
        strip.SendMethod(tStrip::GROUP_ASSIGN, 0), strip.SendMethod(tStrip::AUX_ON, kStereoAux),
        strip.SendMethod(tStrip::AUX_LEVEL, kStereoAux), strip.SendMethod(tStrip::AUX_PAN, kStereoAux),
        strip.SendMethod(tStrip::MATRIX_PRE, kStereoMatrix), strip.SendMethod(tStrip::MATRIX_PAN, 55),
    };
    for (UWORD method : methods)
    {
        // An empty message is too short for a word and for a single byte, so one loop covers both
        // kinds.
        const std::string none = CaptureErrors([&] { FromEngine(strip, method, QByteArray()); });
        EXPECT_TRUE(Contains(none, "needs")) << method << none;
    }
    // The values below are the ones a new strip starts with, including meter type 5, so a message
    // read despite its length would show up.
    EXPECT_EQ(strip.GetPreAmp(), 0);
    EXPECT_EQ(strip.GetDirectOut(), 0);
    EXPECT_EQ(strip.GetAMMPriority(), 0);
    EXPECT_EQ(strip.GetAuxGain(kStereoAux), 0);
    EXPECT_EQ(strip.GetMatrixPan(55), 0);
    EXPECT_EQ(strip.GetMeterType(), 5);
    EXPECT_FALSE(strip.GetTrimOnSurface());
    // One byte where a word is due is short too.
    for (UWORD method : {UWORD(cChannelStripControl::PREAMP_GAIN), UWORD(tStrip::AMM_PRIORITY),
                         strip.SendMethod(tStrip::MATRIX_LEVEL, kStereoMatrix)})
    {
        // The byte is not zero, so a strip that used it as half of a word would end up with a
        // value other than 0.
        const std::string errors = CaptureErrors([&] { FromEngine(strip, method, Bytes({0x7F})); });
        EXPECT_TRUE(Contains(errors, "needs 2 bytes, 1 came")) << method << errors;
    }
    EXPECT_EQ(strip.GetPreAmp(), 0);
    EXPECT_EQ(strip.GetAMMPriority(), 0);
    EXPECT_EQ(strip.GetMatrixGain(kStereoMatrix), 0);
}
} // namespace
