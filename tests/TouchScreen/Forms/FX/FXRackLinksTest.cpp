// The FX rack's parameter links: the commands for each kind of source and target and for the
// current mix and inserts, as tables, and what each event re-issues, in order, removals first.
// One case hands them to a real system builder over a real registry and checks that the links are
// made at the named engine objects and taken away again.
#include "TouchScreen/Forms/FX/FXRackLinks.h"

#include "JVNet/Core/SystemBuilder.h"
#include "tests/Support/JVNetFixture.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/StripKeys.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
typedef cFXRackLinks::eDriver eDriver;

// One command as the builder is handed it.
struct sIssued
{
    // The fields are copied out of sParameterLinkingCommand so that whole lists can be compared
    // with ==. A failed comparison prints each entry through operator<<, for example "link Box:Mix
    // Mixer 0x1C40 -> 0x1000 FXSend 1 Control Fader sync two-way".
    std::string mSource;
    UWORD mSourceParameter;
    std::string mDestination;
    UWORD mDestinationParameter;
    bool mSync;
    bool mBidirectional;
    bool mRemove;

    // Compares all seven fields, so a link that differs only in sync, direction or the remove flag
    // counts as a different command. A new field has to be added here and in both recording
    // issuers, or the tests will not notice it.
    bool operator==(const sIssued& o) const
    {
        return mSource == o.mSource && mSourceParameter == o.mSourceParameter && mDestination == o.mDestination &&
               mDestinationParameter == o.mDestinationParameter && mSync == o.mSync &&
               mBidirectional == o.mBidirectional && mRemove == o.mRemove;
    }
};

std::ostream& operator<<(std::ostream& out, const sIssued& c)
{
    char parameters[32];
    std::snprintf(parameters, sizeof(parameters), "0x%04X -> 0x%04X", c.mSourceParameter, c.mDestinationParameter);
    return out << (c.mRemove ? "remove " : "link ") << c.mSource << " " << parameters << " " << c.mDestination
               << (c.mSync ? " sync" : "") << (c.mBidirectional ? " two-way" : "");
}

// Stands in the world as mDriverName and also builds the expected names. The driver value indexes
// the table directly, so the entries must keep the order of eDriver. Units count from 0 and names
// from 1: unit 6 with FIRST_INSERT_IN gives "FXInsert 7 Control Insert In". Some tests pick
// commands out by the leading "FXSend", "FXReturn" or "FXInsert", so those beginnings matter too.
std::string DriverName(UBYTE unit, eDriver driver)
{
    static const char* const kNames[] = {"FXSend %d Control Fader",  "FXSend %d Control PAFL",
                                         "FXSend %d Control Mute",   "FXReturn %d Control Fader",
                                         "FXReturn %d Control PAFL", "FXReturn %d Control Mute",
                                         "FXCurrent Mix %d Control Current Mix Send Level",
                                         "FXInsert %d Control Insert In", "FXInsert %d Control Second Insert In"};
    char name[96];
    std::snprintf(name, sizeof(name), kNames[driver], unit + 1);
    return name;
}

// The usual form of a link: from the engine object, with the world's "Box:" prefix, to parameter
// 0x1000 of the unit's driver, synchronised and two-way. The driver's name carries no prefix. The
// one exception in the tables, secondDirect, runs from the driver to the engine and is written out
// in full.
sIssued Link(const std::string& source, UWORD parameter, UBYTE unit, eDriver driver)
{
    return sIssued{"Box:" + source, parameter, DriverName(unit, driver), 0x1000, true, true, false};
}

// Takes the command by value, so the expected link it is made from stays unchanged and can be used
// again. A removal must repeat the fields of the link it takes away; only the flag differs.
sIssued Removed(sIssued command)
{
    command.mRemove = true;
    return command;
}

sAudioSource Source(UBYTE kind, UWORD number)
{
    sAudioSource source;
    source.mSourceType = kind;
    source.mSourceNumber = number;
    return source;
}

sAudioTarget Target(UBYTE kind, UWORD number)
{
    sAudioTarget target;
    target.mTargetType = kind;
    target.mTargetNumber = number;
    return target;
}

// Four mono and two stereo groups, four and four FX sends, eight mono and two stereo auxes, LR
// mains, two mono and one stereo matrix.
sMixerConfigurationSettings Configuration()
{
    // UpdateCache() comes after the last count is set, and the tests that lower a count call it
    // again before they report the change. Keep that order when adding a count.
    sMixerConfigurationSettings c;
    c.mNumberOfMonoGroups = 4;
    c.mNumberOfStereoGroups = 2;
    c.mNumberOfMonoFXSends = 4;
    c.mNumberOfStereoFXSends = 4;
    c.mNumberOfMonoAuxes = 8;
    c.mNumberOfStereoAuxes = 2;
    c.mNumberOfMonoMatrices = 2;
    c.mNumberOfStereoMatrices = 1;
    c.mNumberOfPAFLs = 2;
    c.mMainMixMode = nMixerConfig::LR;
    c.mStereoLRChannels = true;
    c.UpdateCache();
    return c;
}

// Turns a strip type and its number within that type into the mix channel number that the
// parameter sums use. It asks a fresh Configuration(), not mMixer, so after a test has lowered the
// counts in mMixer it still answers for the full set.
UBYTE Mix(eChannelStripType type, UBYTE number)
{
    return Configuration().GetNumberOfMixChannel(type, number);
}

using nTestStripKeys::Key;

// A test writes the patch, the mixer or the input settings into the members, tells mLinks which of
// them changed, and reads the commands back with Take(). The world's functions read the members
// when they are called, so a changed member has no effect on the links until the matching event is
// sent.
class cFXRackLinksTest : public ::testing::Test
{
protected:
    cFXRackLinksTest()
    {
        // The recorder is installed before mLinks is built, so errors from its construction are
        // counted as well. The destructor takes it out again while mErrors still exists; otherwise
        // the logger would keep a pointer to a destroyed member.
        cEventLoggerInterface::SetInstance(&mErrors);
        mMixer = Configuration();
        mLinks = std::make_unique<cFXRackLinks>(World());
        mLinks->SetIssuer([this](const sParameterLinkingCommand& c, bool bidirectional) {
            // The direction reaches the issuer twice, as an argument and inside the command, and
            // the two have to agree. Returning true reports the command as issued.
            EXPECT_EQ(bidirectional, c.mBidirectional);
            mIssued.push_back(sIssued{c.mSourcePath, c.mSourceParameter, c.mDestinationPath, c.mDestinationParameter,
                                      c.mSync, c.mBidirectional, c.mRemove});
            EXPECT_FALSE(c.mDatagram);
            return true;
        });
    }

    ~cFXRackLinksTest() override { cEventLoggerInterface::SetInstance(nullptr); }

    cFXRackLinks::sWorld World()
    {
        cFXRackLinks::sWorld world;
        world.mEnginePrefix = [] { return std::string("Box:"); };
        world.mMixerConfiguration = [this] { return mMixer; };
        world.mInputConfiguration = [this] { return mInputs; };
        // at() throws for a unit past the end of the array. The range check in cFXRackLinks
        // therefore has to come before the patch is read, which the test with units 12 and 200
        // depends on.
        world.mUnitPatch = [this](UBYTE unit) { return mPatches.at(unit); };
        world.mDriverName = &DriverName;
        return world;
    }

    void Feed(UBYTE unit, sAudioSource source)
    {
        mPatches[unit].mHasSource = true;
        mPatches[unit].mSource = source;
    }
    void Return(UBYTE unit, sAudioTarget target)
    {
        mPatches[unit].mHasTarget = true;
        mPatches[unit].mTarget = target;
    }
    // Swaps the record out and leaves it empty, so each call gives just the commands issued since
    // the one before. Tests also call it without using the result, to drop the commands of their
    // preparation.
    std::vector<sIssued> Take()
    {
        std::vector<sIssued> issued;
        issued.swap(mIssued);
        return issued;
    }

    cErrorRecorder mErrors;
    sMixerConfigurationSettings mMixer;
    sInputConfigurationSettings mInputs;
    std::array<cFXRackLinks::sUnitPatch, cFXRackLinks::kNumberOfUnits> mPatches{};
    std::unique_ptr<cFXRackLinks> mLinks;
    std::vector<sIssued> mIssued;
};

struct sSendCase
{
    const char* mWhat;
    UBYTE mUnit;
    sAudioSource mSource;
    // Makes inputs 5 and 6 a stereo pair for this case.
    bool mStereoPairOfSix;
    std::vector<sIssued> mExpected;
};

// For a source on the Mix Mixer with mix channel n, the fader is 0x1C40 + n, the PAFL 0x8070 + 2n
// plus the surface's PAFL number, here 0, and the mute 0x1C78 + n. A source that the configuration
// lacks, or a kind with no fader of its own such as a local input, gives an empty list.
TEST_F(cFXRackLinksTest, SendLinksFollowTheSourceKind)
{
    const UBYTE stereoGroup1 = Mix(STEREO_GROUP_CHANNEL, 1);
    const UBYTE main = Mix(MAIN_CHANNEL, 0);
    // The second half of a stereo direct output. Here the unit's fader is the source and the
    // engine object the destination, one-way and without sync, so channel 06 follows the fader but
    // sends nothing back. The two-way link stays with channel 05.
    const sIssued secondDirect{"FXSend 3 Control Fader", 0x1000, "Box:Direct Output, Input Channel 06", 0x1001,
                               false, false, false};
    // In the FX send case the source number is 5 but the parameters come from unit 7: fader 0x1000
    // + 7, PAFL 0x1020 + 2 * 7 = 0x102E, mute 0x1010 + 7. Direct outputs have a fader link only,
    // and their names count from 1, so source number 5 is "Input Channel 06".
    const std::vector<sSendCase> cases = {
        {"mono group 0", 0, Source(SOURCE_MONO_GROUP, 0), false,
         {Link("Mix Mixer", 0x1C40, 0, eDriver::SEND_FADER), Link("Mix Mixer", 0x8070, 0, eDriver::SEND_PAFL),
          Link("Mix Mixer", 0x1C78, 0, eDriver::SEND_MUTE)}},
        {"stereo group 1", 1, Source(SOURCE_STEREO_GROUP, 1), false,
         {Link("Mix Mixer", UWORD(0x1C40 + stereoGroup1), 1, eDriver::SEND_FADER),
          Link("Mix Mixer", UWORD(0x8070 + 2 * stereoGroup1), 1, eDriver::SEND_PAFL),
          Link("Mix Mixer", UWORD(0x1C78 + stereoGroup1), 1, eDriver::SEND_MUTE)}},
        {"main", 2, Source(SOURCE_MAIN, 0), false,
         {Link("Mix Mixer", UWORD(0x1C40 + main), 2, eDriver::SEND_FADER),
          Link("Mix Mixer", UWORD(0x8070 + 2 * main), 2, eDriver::SEND_PAFL),
          Link("Mix Mixer", UWORD(0x1C78 + main), 2, eDriver::SEND_MUTE)}},
        {"a group the configuration does not have", 0, Source(SOURCE_MONO_GROUP, 9), false, {}},
        {"a stereo FX send uses the unit's number", 7, Source(SOURCE_FX_SEND, 5), false,
         {Link("FX Send Mixer", 0x1007, 7, eDriver::SEND_FADER), Link("FX Send Mixer", 0x102E, 7, eDriver::SEND_PAFL),
          Link("FX Send Mixer", 0x1017, 7, eDriver::SEND_MUTE)}},
        {"direct output of mono input 6", 2, Source(SOURCE_INPUT_DIRECT_OUT, 5), false,
         {Link("Direct Output, Input Channel 06", 0x1001, 2, eDriver::SEND_FADER)}},
        {"direct output of input 6 of stereo pair 5+6", 2, Source(SOURCE_INPUT_DIRECT_OUT, 5), true,
         {Link("Direct Output, Input Channel 05", 0x1001, 2, eDriver::SEND_FADER), secondDirect}},
        {"local input", 0, Source(SOURCE_LOCAL_INPUT, 0), false, {}},
        {"FX unit output", 0, Source(SOURCE_FX_RETURN, 3), false, {}},
        {"input insert send", 0, Source(SOURCE_INPUT_INSERT_SEND_1, 3), false, {}},
    };
    for (const sSendCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        mPatches = {};
        mInputs = sInputConfigurationSettings();
        // One flag stands for two neighbouring inputs: index 2 covers the numbers 4 and 5, which
        // the object names show as 05 and 06.
        mInputs.mIsStereo[2] = c.mStereoPairOfSix;
        Feed(c.mUnit, c.mSource);
        // Each case gets a new object because CreateDynamicSendAssignments() appends to the unit's
        // list and removes nothing. With a kept object, the three cases on unit 2 would add up and
        // the size check would fail. The new object also needs its own issuer.
        mLinks = std::make_unique<cFXRackLinks>(World());
        mLinks->SetIssuer([this](const sParameterLinkingCommand& k, bool) {
            mIssued.push_back(sIssued{k.mSourcePath, k.mSourceParameter, k.mDestinationPath, k.mDestinationParameter,
                                      k.mSync, k.mBidirectional, k.mRemove});
            return true;
        });
        mLinks->CreateDynamicSendAssignments(c.mUnit);
        EXPECT_EQ(Take(), c.mExpected);
        EXPECT_EQ(mLinks->GetSendLinks(c.mUnit).size(), int(c.mExpected.size()));
    }
}

struct sReturnCase
{
    const char* mWhat;
    UBYTE mUnit;
    sAudioTarget mTarget;
    std::vector<sIssued> mExpected;
};

// With surface PAFL 1 the PAFL parameters are one higher than for PAFL 0. For FX return 3 the
// fader is 0x1700 + 2 * 3 = 0x1706, the mute 0x1760 + 6 and the PAFL 0x1840 + 4 * 3 + 1 = 0x184D.
// For input number 9 the PAFL is 0x28C0 + 2 * 9 + 1 = 0x28D3.
TEST_F(cFXRackLinksTest, ReturnLinksFollowTheTargetKindAndThePAFLNumber)
{
    // The number is changed before anything is patched, so there are no links to rebuild and the
    // cases start from an empty record.
    mLinks->SurfacePAFLChanged(1);
    Take();
    const UBYTE aux3 = Mix(MONO_AUX_CHANNEL, 3);
    const UBYTE stereoMatrix = Mix(STEREO_MATRIX_CHANNEL, 0);
    const std::vector<sReturnCase> cases = {
        {"mono aux 3", 4, Target(23, 3),
         {Link("Mix Mixer", UWORD(0x1C40 + aux3), 4, eDriver::RETURN_FADER),
          Link("Mix Mixer", UWORD(0x8071 + 2 * aux3), 4, eDriver::RETURN_PAFL),
          Link("Mix Mixer", UWORD(0x1C78 + aux3), 4, eDriver::RETURN_MUTE)}},
        {"stereo matrix left", 4, Target(28, 0),
         {Link("Mix Mixer", UWORD(0x1C40 + stereoMatrix), 4, eDriver::RETURN_FADER),
          Link("Mix Mixer", UWORD(0x8071 + 2 * stereoMatrix), 4, eDriver::RETURN_PAFL),
          Link("Mix Mixer", UWORD(0x1C78 + stereoMatrix), 4, eDriver::RETURN_MUTE)}},
        {"stereo group right side", 4, Target(22, 0), {}},
        {"a matrix the configuration does not have", 4, Target(27, 5), {}},
        {"FX return", 3, Target(9, 3),
         {Link("FX Return Mixer", 0x1706, 3, eDriver::RETURN_FADER),
          Link("FX Return Mixer", 0x184D, 3, eDriver::RETURN_PAFL),
          Link("FX Return Mixer", 0x1766, 3, eDriver::RETURN_MUTE)}},
        {"input channel 10", 0, Target(5, 9),
         {Link("Input Mixer", 0x2509, 0, eDriver::RETURN_FADER), Link("Input Mixer", 0x28D3, 0, eDriver::RETURN_PAFL),
          Link("Input Mixer", 0x2629, 0, eDriver::RETURN_MUTE)}},
        {"insert return", 0, Target(7, 1), {}},
    };
    for (const sReturnCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        Return(c.mUnit, c.mTarget);
        mLinks->SendPointUpdated(c.mUnit);
        std::vector<sIssued> issued = Take();
        // The old ones go first.
        std::vector<sIssued> removals;
        // Strips removals from the front only. One that came after a new link would stay in issued
        // and fail the comparison below.
        while (!issued.empty() && issued.front().mRemove)
        {
            removals.push_back(issued.front());
            issued.erase(issued.begin());
        }
        EXPECT_EQ(issued, c.mExpected);
        EXPECT_EQ(mLinks->GetReturnLinks(c.mUnit).size(), int(c.mExpected.size()));
        // Taking the target away must give one removal for each link just made, in the order they
        // were made. It also leaves the unit without return links, which the next case on the same
        // unit relies on.
        mPatches[c.mUnit].mHasTarget = false;
        mLinks->SendPointUpdated(c.mUnit);
        std::vector<sIssued> expectedRemovals;
        for (const sIssued& link : c.mExpected)
            expectedRemovals.push_back(Removed(link));
        EXPECT_EQ(Take(), expectedRemovals);
    }
}

struct sCurrentMixCase
{
    const char* mWhat;
    sAudioTarget mTarget;
    std::vector<sIssued> mExpected;
};

// The send level sits in a table with one row of 56 mixes for each channel: base + 56 * channel +
// mix. FX returns are 112 apart, so return 5 starts at 0x2DC0 + 560 = 0x2FF0, and input number 2
// starts at 0x6940 + 112 = 0x69B0. Returns to an aux, the main or a matrix have no such level and
// get no link.
TEST_F(cFXRackLinksTest, TheCurrentMixSendLevelFollowsTheReturnTarget)
{
    const UBYTE aux2 = Mix(MONO_AUX_CHANNEL, 2);
    const UBYTE group1 = Mix(MONO_GROUP_CHANNEL, 1);
    const UBYTE stereoGroup0 = Mix(STEREO_GROUP_CHANNEL, 0);
    const std::vector<sCurrentMixCase> cases = {
        {"mono group 1", Target(20, 1),
         {Link("Mix Mixer", UWORD(0x36F0 + 56 * group1 + aux2), 5, eDriver::CURRENT_MIX_SEND_LEVEL)}},
        {"stereo group 0", Target(21, 0),
         {Link("Mix Mixer", UWORD(0x36F0 + 56 * stereoGroup0 + aux2), 5, eDriver::CURRENT_MIX_SEND_LEVEL)}},
        {"a group the configuration does not have", Target(20, 7), {}},
        {"FX return", Target(9, 5),
         {Link("FX Return Mixer", UWORD(0x2DC0 + 112 * 5 + aux2), 5, eDriver::CURRENT_MIX_SEND_LEVEL)}},
        {"input 3", Target(5, 2),
         {Link("Input Mixer", UWORD(0x6940 + 56 * 2 + aux2), 5, eDriver::CURRENT_MIX_SEND_LEVEL)}},
        {"an aux input", Target(23, 0), {}},
        {"the main", Target(26, 0), {}},
        {"a matrix input", Target(27, 0), {}},
    };
    cFXRackLinks::sCurrentMix mix;
    mix.mSet = true;
    mix.mKey = Key(MONO_AUX_CHANNEL, 2);
    EXPECT_TRUE(mLinks->MixChannelChanged(mix));
    EXPECT_TRUE(mLinks->IsCurrentMixChannelTypeRelivantForFXSendLevel());
    EXPECT_TRUE(Take().empty()) << "nothing is returned anywhere yet";
    for (const sCurrentMixCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        Return(5, c.mTarget);
        mLinks->SendPointUpdated(5);
        std::vector<sIssued> issued;
        // SendPointUpdated() also rebuilds the unit's return links and removes the level link of
        // the case before. Only new links to the send level driver are kept for the comparison.
        for (const sIssued& command : Take())
        {
            if (command.mDestination == DriverName(5, eDriver::CURRENT_MIX_SEND_LEVEL) && !command.mRemove)
                issued.push_back(command);
        }
        EXPECT_EQ(issued, c.mExpected);
        EXPECT_EQ(mLinks->GetCurrentMixLinks(5).size(), int(c.mExpected.size()));
    }
}

// Units 0 and 11 each hold one link, made in unit order. A mono group as the mix removes both, and
// the main after it finds nothing left to remove. MixChannelChanged() still returns true for the
// main: its result says that the mix is a different one, not that commands were issued.
TEST_F(cFXRackLinksTest, AGroupOrMainAsCurrentMixRemovesEveryCurrentMixLinkAndMakesNone)
{
    Return(0, Target(9, 0));
    Return(11, Target(5, 4));
    cFXRackLinks::sCurrentMix aux;
    aux.mSet = true;
    aux.mKey = Key(STEREO_FX_SEND_CHANNEL, 1);
    ASSERT_TRUE(mLinks->MixChannelChanged(aux));
    const UBYTE b = Mix(STEREO_FX_SEND_CHANNEL, 1);
    const std::vector<sIssued> made = {
        Link("FX Return Mixer", UWORD(0x2DC0 + b), 0, eDriver::CURRENT_MIX_SEND_LEVEL),
        Link("Input Mixer", UWORD(0x6940 + 56 * 4 + b), 11, eDriver::CURRENT_MIX_SEND_LEVEL)};
    EXPECT_EQ(Take(), made);
    EXPECT_FALSE(mLinks->MixChannelChanged(aux)) << "the same mix again";
    EXPECT_TRUE(Take().empty());

    for (const sChannelStripKey key : {Key(MONO_GROUP_CHANNEL, 0), Key(MAIN_CHANNEL, 0)})
    {
        cFXRackLinks::sCurrentMix other;
        other.mSet = true;
        other.mKey = key;
        ASSERT_TRUE(mLinks->MixChannelChanged(other));
        EXPECT_FALSE(mLinks->IsCurrentMixChannelTypeRelivantForFXSendLevel());
        std::vector<sIssued> expected;
        // Just the first key of the loop finds links to remove; for the main the expected list
        // stays empty.
        if (key.mChannelStripType == MONO_GROUP_CHANNEL)
            expected = {Removed(made[0]), Removed(made[1])};
        EXPECT_EQ(Take(), expected);
        for (UBYTE unit = 0; unit < cFXRackLinks::kNumberOfUnits; ++unit)
            EXPECT_TRUE(mLinks->GetCurrentMixLinks(unit).isEmpty());
    }
    // Same key as the first mix, but the other side. This must count as a change and yet make no
    // links, so the side has to be part of both the comparison and the relevance test.
    cFXRackLinks::sCurrentMix rightSide = aux;
    rightSide.mRightHandSide = true;
    ASSERT_TRUE(mLinks->MixChannelChanged(rightSide));
    EXPECT_TRUE(Take().empty()) << "the right-hand side of a stereo send is not relevant";
    ASSERT_TRUE(mLinks->MixChannelChanged(cFXRackLinks::sCurrentMix()));
    EXPECT_TRUE(Take().empty());
}

struct sInsertCase
{
    const char* mWhat;
    sAudioSource mFirst;
    bool mDualMono;
    sAudioSource mSecond;
    std::vector<sIssued> mExpected;
};

// The first input gets a link unless it is the right side of a stereo pair, and the second is used
// only for a dual-mono insert. Source(17, 0) fills the second place in cases that are not dual
// mono. One such case has a real insert send there, to show that the flag decides and not the kind
// of source.
TEST_F(cFXRackLinksTest, InsertInLinksFollowTheInsertSends)
{
    mInputs.mIsStereo[1] = true; // inputs 3 and 4
    const UBYTE aux1 = Mix(MONO_AUX_CHANNEL, 1);
    const UBYTE main = Mix(MAIN_CHANNEL, 0);
    char auxName[64];
    // The intermediate objects are named by mix channel, counted from 1 with two digits, whatever
    // the strip's type. The aux and the main therefore go through Mix() first and then add 1.
    std::snprintf(auxName, sizeof(auxName), "Insert, Mix Channel %02d - Intermediate", aux1 + 1);
    char mainName[64];
    std::snprintf(mainName, sizeof(mainName), "Insert, Mix Channel %02d - Intermediate", main + 1);
    const std::vector<sInsertCase> cases = {
        {"insert A of input 3, left of a stereo pair", Source(SOURCE_INPUT_INSERT_SEND_1, 2), false, Source(17, 0),
         {Link("Insert 1, Input Channel 03 - Intermediate", 0x1001, 6, eDriver::FIRST_INSERT_IN)}},
        {"insert B of input 4, right of a stereo pair", Source(SOURCE_INPUT_INSERT_SEND_2, 3), false, Source(17, 0), {}},
        {"insert B of mono input 6", Source(SOURCE_INPUT_INSERT_SEND_2, 5), false, Source(17, 0),
         {Link("Insert 2, Input Channel 06 - Intermediate", 0x1001, 6, eDriver::FIRST_INSERT_IN)}},
        {"mono aux 1", Source(SOURCE_MONO_AUX_INSERT_SEND, 1), false, Source(17, 0),
         {Link(auxName, 0x1001, 6, eDriver::FIRST_INSERT_IN)}},
        {"the main", Source(SOURCE_MAIN_INSERT_SEND, 0), false, Source(17, 0),
         {Link(mainName, 0x1001, 6, eDriver::FIRST_INSERT_IN)}},
        {"a missing aux", Source(SOURCE_MONO_AUX_INSERT_SEND, 8), false, Source(17, 0), {}},
        {"a second input that is no dual-mono insert", Source(SOURCE_INPUT_INSERT_SEND_1, 2), false,
         Source(SOURCE_INPUT_INSERT_SEND_1, 3),
         {Link("Insert 1, Input Channel 03 - Intermediate", 0x1001, 6, eDriver::FIRST_INSERT_IN)}},
        {"dual mono on the stereo pair: the second input is taken without the stereo test",
         Source(SOURCE_INPUT_INSERT_SEND_1, 2), true, Source(SOURCE_INPUT_INSERT_SEND_1, 3),
         {Link("Insert 1, Input Channel 03 - Intermediate", 0x1001, 6, eDriver::FIRST_INSERT_IN),
          Link("Insert 1, Input Channel 04 - Intermediate", 0x1001, 6, eDriver::SECOND_INSERT_IN)}},
        {"a direct output", Source(SOURCE_INPUT_DIRECT_OUT, 2), false, Source(17, 0), {}},
    };
    for (const sInsertCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        Feed(6, c.mFirst);
        mPatches[6].mDualMonoInsert = c.mDualMono;
        mPatches[6].mHasSecondSource = true;
        mPatches[6].mSecondSource = c.mSecond;
        // The list is copied before the update, because the update replaces it. Its size is the
        // number of removals the event has to issue.
        const QList<sParameterLinkingCommand> old = mLinks->GetInsertInLinks(6);
        mLinks->ReceivePointUpdated(6);
        std::vector<sIssued> issued;
        int removed = 0;
        for (const sIssued& command : Take())
        {
            // ReceivePointUpdated() rebuilds the unit's send links too, and the direct output case
            // makes one. Commands to other drivers are passed over here.
            if (command.mDestination.rfind("FXInsert", 0) != 0)
                continue;
            if (command.mRemove)
            {
                EXPECT_TRUE(issued.empty()) << "removals come first";
                ++removed;
            }
            else
                issued.push_back(command);
        }
        EXPECT_EQ(removed, old.size());
        EXPECT_EQ(issued, c.mExpected);
    }
}

// Removals come first within one kind of link, not across the whole event. When unit 2 goes from
// an insert send back to an FX send, the three new send links are issued before the old insert-in
// link is removed.
TEST_F(cFXRackLinksTest, APatchChangeReissuesTheUnitsSendAndInsertLinksRemovalsFirst)
{
    Feed(2, Source(SOURCE_MONO_GROUP, 0));
    Return(2, Target(9, 2));
    mLinks->CreateAll();
    const std::vector<sIssued> all = Take();
    // Three send links followed by three return links. The indexes 0 to 2 used below are the send
    // ones.
    ASSERT_EQ(all.size(), 6u);

    Feed(2, Source(SOURCE_INPUT_INSERT_SEND_1, 0));
    mLinks->ReceivePointUpdated(2);
    const std::vector<sIssued> expected = {
        Removed(all[0]), Removed(all[1]), Removed(all[2]),
        Link("Insert 1, Input Channel 01 - Intermediate", 0x1001, 2, eDriver::FIRST_INSERT_IN)};
    EXPECT_EQ(Take(), expected);

    Feed(2, Source(SOURCE_FX_SEND, 2));
    mLinks->ReceivePointUpdated(2);
    const std::vector<sIssued> back = {
        Removed(expected[3]), Link("FX Send Mixer", 0x1002, 2, eDriver::SEND_FADER),
        Link("FX Send Mixer", 0x1024, 2, eDriver::SEND_PAFL), Link("FX Send Mixer", 0x1012, 2, eDriver::SEND_MUTE)};
    // Send links are rebuilt before the insert-in ones.
    const std::vector<sIssued> ordered = {back[1], back[2], back[3], back[0]};
    EXPECT_EQ(Take(), ordered);
    EXPECT_EQ(mLinks->GetReturnLinks(2).size(), 3) << "the return side stays";
}

// Unit 0 has three send and three return links. Unit 1 is fed by an insert send, which gives no
// send links, and adds three return links: nine removals and nine new links in all. Fader and mute
// links are issued again along with the PAFL ones, although their parameters stay the same.
TEST_F(cFXRackLinksTest, ThePAFLNumberReissuesOnlySendAndReturnLinks)
{
    Feed(0, Source(SOURCE_FX_SEND, 0));
    Return(0, Target(9, 0));
    Feed(1, Source(SOURCE_INPUT_INSERT_SEND_1, 0));
    Return(1, Target(5, 0));
    cFXRackLinks::sCurrentMix aux;
    aux.mSet = true;
    aux.mKey = Key(MONO_AUX_CHANNEL, 0);
    // Gives both units a current-mix link. These and unit 1's insert-in link must come through the
    // PAFL change untouched, which the list sizes show further down.
    mLinks->MixChannelChanged(aux);
    mLinks->CreateAll();
    Take();

    mLinks->SurfacePAFLChanged(0);
    EXPECT_TRUE(Take().empty()) << "the same number";

    mLinks->SurfacePAFLChanged(1);
    const std::vector<sIssued> issued = Take();
    std::vector<sIssued> removals;
    std::vector<sIssued> links;
    for (const sIssued& command : issued)
    {
        EXPECT_TRUE(command.mDestination.rfind("FXSend", 0) == 0 || command.mDestination.rfind("FXReturn", 0) == 0)
            << command;
        (command.mRemove ? removals : links).push_back(command);
    }
    EXPECT_EQ(removals.size(), 9u);
    EXPECT_EQ(links.size(), 9u);
    ASSERT_EQ(std::vector<sIssued>(issued.begin() + 9, issued.end()), links) << "all removals go first";
    // The new links run by unit, send before return, and fader, PAFL, mute within each side. The
    // PAFL links are therefore at 1, 4 and 7, and each parameter is one above its value for PAFL
    // 0, such as 0x1021 after 0x1020.
    EXPECT_EQ(links[1], Link("FX Send Mixer", 0x1021, 0, eDriver::SEND_PAFL));
    EXPECT_EQ(links[4], Link("FX Return Mixer", 0x1841, 0, eDriver::RETURN_PAFL));
    EXPECT_EQ(links[7], Link("Input Mixer", 0x28C1, 1, eDriver::RETURN_PAFL));
    EXPECT_EQ(mLinks->GetCurrentMixLinks(0).size(), 1);
    EXPECT_EQ(mLinks->GetInsertInLinks(1).size(), 1);

    // The configuration has two PAFLs, numbered 0 and 1. A number past them is logged and dropped,
    // and both the links and the stored number stay as they were.
    mLinks->SurfacePAFLChanged(2);
    EXPECT_TRUE(Take().empty()) << "no such PAFL";
    EXPECT_EQ(mErrors.Count("Unhandled surface PAFL number: 2"), 1);
    EXPECT_EQ(mLinks->GetSurfacePAFL(), 1);
}

// Unit 3 hangs on mono aux 7 and unit 4 on input number 3, so each configuration change hits one
// of them: the lower aux count ends unit 3's link, the new stereo pair ends unit 4's.
TEST_F(cFXRackLinksTest, AConfigurationChangeRemovesTheInsertInLinksBeforeMakingNewOnes)
{
    Feed(3, Source(SOURCE_MONO_AUX_INSERT_SEND, 7));
    Feed(4, Source(SOURCE_INPUT_INSERT_SEND_1, 3));
    mLinks->CreateAll();
    ASSERT_EQ(mLinks->GetInsertInLinks(3).size(), 1);
    ASSERT_EQ(mLinks->GetInsertInLinks(4).size(), 1);
    const std::vector<sIssued> made = Take();

    // Fewer auxes: aux 7 is gone, its intermediate's link with it.
    mMixer.mNumberOfMonoAuxes = 4;
    mMixer.UpdateCache();
    mLinks->MixerConfigurationChanged();
    std::vector<sIssued> insertIn;
    for (const sIssued& command : Take())
    {
        if (command.mDestination.rfind("FXInsert", 0) == 0)
            insertIn.push_back(command);
    }
    // Unit 4's link is removed and made again although its input did not change, because the event
    // rebuilds rather than compares. Unit 3 only loses its link.
    const std::vector<sIssued> expected = {Removed(made[0]), Removed(made[1]), made[1]};
    EXPECT_EQ(insertIn, expected);
    EXPECT_TRUE(mLinks->GetInsertInLinks(3).isEmpty());

    // Inputs 3 and 4 become a pair: unit 4 is on the right input and loses its link.
    mInputs.mIsStereo[1] = true;
    mLinks->InputConfigurationChanged();
    // The whole record is compared here, so the input configuration event may issue nothing
    // besides this one removal.
    EXPECT_EQ(Take(), std::vector<sIssued>{Removed(made[1])});
    EXPECT_TRUE(mLinks->GetInsertInLinks(4).isEmpty());
}

// The source, aux 7, and the return target, group 3, both vanish when the counts drop to four
// auxes and two groups. The current mix, aux 0, still exists, but its link goes as well because it
// belonged to the return to group 3.
TEST_F(cFXRackLinksTest, AMixerConfigurationChangeRelinksEverySideOfEveryUnitInOrder)
{
    Feed(0, Source(SOURCE_MONO_AUX, 7));
    Return(0, Target(20, 3));
    cFXRackLinks::sCurrentMix aux;
    aux.mSet = true;
    aux.mKey = Key(MONO_AUX_CHANNEL, 0);
    mLinks->MixChannelChanged(aux);
    mLinks->CreateAll();
    const std::vector<sIssued> made = Take();
    // One current-mix link from MixChannelChanged(), then three send and three return links from
    // CreateAll(). A total of seven also shows that CreateAll() does not make the current-mix link
    // a second time.
    ASSERT_EQ(made.size(), 7u) << ::testing::PrintToString(made);

    // No aux 7 and no group 3 any more: everything goes, nothing comes back.
    mMixer.mNumberOfMonoAuxes = 4;
    mMixer.mNumberOfMonoGroups = 2;
    mMixer.UpdateCache();
    mLinks->MixerConfigurationChanged();
    const std::vector<sIssued> removed = Take();
    ASSERT_EQ(removed.size(), 7u);
    // Send, return, then the current mix, as they were made per unit (the current-mix link first,
    // before the unit's other links, at the mix change).
    const std::vector<sIssued> expected = {Removed(made[1]), Removed(made[2]), Removed(made[3]), Removed(made[4]),
                                           Removed(made[5]), Removed(made[6]), Removed(made[0])};
    EXPECT_EQ(removed, expected);
}

// The first call finds an empty list and logs nothing. The second logs once and still adds its
// three links, which gives six. The message shows the unit counted from 0, unlike the driver
// names.
TEST_F(cFXRackLinksTest, ANonEmptyListAtCreationIsTracedAndAppendedTo)
{
    Feed(9, Source(SOURCE_FX_SEND, 9));
    mLinks->CreateDynamicSendAssignments(9);
    mLinks->CreateDynamicSendAssignments(9);
    EXPECT_EQ(mErrors.Count("CreateDynamicSendAssignments called for FXUnit:9 but the QList was not empty"), 1);
    EXPECT_EQ(mLinks->GetSendLinks(9).size(), 6);
}

TEST_F(cFXRackLinksTest, AnIncompleteWorldOrAMissingUnitGivesNoLinks)
{
    Feed(0, Source(SOURCE_FX_SEND, 0));
    cFXRackLinks::sWorld world = World();
    // One missing function is enough to make the world incomplete. CreateAll() must then stop
    // before it calls any of them, since calling an empty std::function throws. A single error
    // covers the whole object, not one for each unit.
    world.mDriverName = nullptr;
    cFXRackLinks incomplete(world);
    incomplete.SetIssuer([](const sParameterLinkingCommand&, bool) {
        ADD_FAILURE() << "nothing is issued";
        return true;
    });
    incomplete.CreateAll();
    EXPECT_TRUE(incomplete.GetSendLinks(0).isEmpty());
    EXPECT_EQ(mErrors.Count("without all of their sources"), 1);

    // Units run from 0 to 11, so 12 is the first number out of range. Both the event and the
    // direct call have to check it, and each logs its own number.
    mLinks->ReceivePointUpdated(12);
    mLinks->CreateDynamicReturnAssignments(200);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(mErrors.Count("No FX unit 12"), 1);
    EXPECT_EQ(mErrors.Count("No FX unit 200"), 1);
}

// An engine object or driver of the builder case: it keeps its subscribers and answers a
// synchronised link with nothing, as a parameter that has no value yet.
class cLinkEnd : public cRecordingObject
{
public:
    cLinkEnd(const char* name, UWORD numberOfParameters) : cRecordingObject(name, numberOfParameters) {}
    void UpdateNewObject(UWORD, UWORD, UWORD, UWORD) override {}
};

// The commands at a real builder: the links are made at the named objects and removed again.
class cFXRackLinksAtTheBuilderTest : public cRegistryWithBuilderFixture
{
protected:
    // Ticks and deliveries on this thread until done, a bounded number of rounds.
    static bool Settle(const std::function<bool()>& done)
    {
        for (int round = 0; round < 100 && !done(); ++round)
        {
            Tick();
            DeliverAll();
        }
        return done();
    }
};

// No issuer is set here, so the commands go to gSystemBuilder. The test waits for the builder's
// own counters first and then counts subscribers at both ends, which shows that the parameters
// match the objects and not only the tables above.
TEST_F(cFXRackLinksAtTheBuilderTest, LinksAreMadeAndRemovedAtTheEngineObjects)
{
    cLinkEnd sendMixer("FX Send Mixer", 0x40);
    // The sizes have to reach the highest parameter linked. Counted from 0x1000, the PAFL of input
    // number 7 is 0x28CE - 0x1000 = 0x18CE, just under 0x1900.
    cLinkEnd inputMixer("Input Mixer", 0x1900);
    std::vector<std::unique_ptr<cLinkEnd>> drivers;
    for (eDriver driver : {eDriver::SEND_FADER, eDriver::SEND_PAFL, eDriver::SEND_MUTE, eDriver::RETURN_FADER,
                           eDriver::RETURN_PAFL, eDriver::RETURN_MUTE})
        drivers.push_back(std::make_unique<cLinkEnd>(DriverName(1, driver).c_str(), 1));

    cFXRackLinks::sUnitPatch patch;
    patch.mHasSource = true;
    patch.mSource = Source(SOURCE_FX_SEND, 1);
    patch.mHasTarget = true;
    patch.mTarget = Target(5, 7);
    cFXRackLinks::sWorld world;
    // The objects of this test are registered under their plain names, so a prefix such as "Box:"
    // would keep the links from finding them.
    world.mEnginePrefix = [] { return std::string(); };
    world.mMixerConfiguration = &Configuration;
    world.mInputConfiguration = [] { return sInputConfigurationSettings(); };
    // patch is captured by reference, so clearing mHasTarget further down is seen at the next
    // update. Units other than 1 get an empty patch, which leaves exactly six links to wait for.
    world.mUnitPatch = [&patch](UBYTE unit) { return unit == 1 ? patch : cFXRackLinks::sUnitPatch(); };
    world.mDriverName = &DriverName;
    cFXRackLinks links(world);
    links.CreateAll();
    ASSERT_TRUE(Settle([&] { return !gSystemBuilder->IsBusy() && gSystemBuilder->GetMade() >= 6; }));
    EXPECT_EQ(sendMixer.GetNumberOfInformListItems(0x1001), 1);
    EXPECT_EQ(sendMixer.GetNumberOfInformListItems(0x1022), 1);
    EXPECT_EQ(sendMixer.GetNumberOfInformListItems(0x1011), 1);
    EXPECT_EQ(inputMixer.GetNumberOfInformListItems(0x2507), 1);
    EXPECT_EQ(inputMixer.GetNumberOfInformListItems(0x28CE), 1);
    EXPECT_EQ(inputMixer.GetNumberOfInformListItems(0x2627), 1);
    // The send fader's driver has a subscriber as well, so the link was also made in the direction
    // from the driver to the mixer.
    EXPECT_EQ(drivers[0]->GetNumberOfInformListItems(0x1000), 1) << "two-way";

    // The unit now returns nowhere: the return links go, the send ones stay.
    patch.mHasTarget = false;
    links.SendPointUpdated(1);
    // SendPointUpdated() only hands the removals over; they take effect during later ticks and
    // deliveries. The counts are therefore part of the condition and are not checked straight
    // after the call.
    ASSERT_TRUE(Settle([&] {
        return !gSystemBuilder->IsBusy() && inputMixer.GetNumberOfInformListItems(0x2507) == 0 &&
               inputMixer.GetNumberOfInformListItems(0x28CE) == 0 && inputMixer.GetNumberOfInformListItems(0x2627) == 0;
    }));
    // The return fader's driver has lost its subscriber too, so one removal command undoes both
    // directions of a two-way link.
    EXPECT_EQ(drivers[3]->GetNumberOfInformListItems(0x1000), 0);
    EXPECT_EQ(sendMixer.GetNumberOfInformListItems(0x1001), 1);
    EXPECT_EQ(mErrors.Take(), "");
}
} // namespace
