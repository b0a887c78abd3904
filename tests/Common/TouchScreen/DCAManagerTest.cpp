// The DCA member types: the strip types, counts and labels of each, the tabs of DCA and SIP
// assignment, and the assignment parameter of a member in an owner, worked out from the numbers and
// from the holder's channels beside the in-process engine, where a switch driver linked to it
// moves that member's assignment in the engine's mixer and no other.
#include "Common/TouchScreen/DCAManager.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "StageBox/Core/MixMixer.h"
#include "tests/Common/TouchScreen/UIManagers/HolderChannelsFixture.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/RecordingEventLogger.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using tType = cDCAManager::eMemberType;

// Counts the traces of the block it lives in.
class cTraceScope
{
public:
    // The body runs once both members exist, so the previous logger is saved before the recording
    // one goes in.
    cTraceScope() : mPrevious(cEventLoggerInterface::Instance()) { cEventLoggerInterface::SetInstance(&mLog); }
    // The previous logger goes back before mLog is destroyed, so the global pointer does not
    // outlive its target. Nested scopes would have to end in reverse order of their start.
    ~cTraceScope() { cEventLoggerInterface::SetInstance(mPrevious); }
    // The count runs from the start of the scope and is not reset by reading, so two failures in
    // one scope read as 1 and then 2.
    size_t Invalid() const { return mLog.Count(cDCAManager::kInvalidTrace); }

private:
    cEventLoggerInterface* mPrevious;
    cRecordingEventLogger mLog;
};

// One row of expected answers for a member type, covering its label, strip types, count and the
// traces that asking for them leaves.
struct sMemberTypeCase
{
    tType mType;
    const char* mDescription;
    // Compared in order, so a type with two widths must give its mono strip type before its stereo
    // one.
    std::vector<eChannelStripType> mStripTypes;
    int mCount;
    // The total over the three lookups of a row together, not for each. An invalid type leaves 1
    // in all.
    size_t mTraces;
};

// An empty label does not by itself mean an invalid type: MONO_MAIN_MEMBER has neither label nor
// strip types, yet it counts 1 member and leaves no trace. Only the rows with a count of 0 expect
// a trace.
const sMemberTypeCase kMemberTypeCases[] = {
    {cDCAManager::INPUT_MEMBERS, "Input", {INPUT_CHANNEL}, 96, 0},
    {cDCAManager::FX_RETURN_MEMBERS, "FX Return", {FX_RETURN_CHANNEL}, 32, 0},
    {cDCAManager::GROUP_MEMBERS, "Group", {MONO_GROUP_CHANNEL, STEREO_GROUP_CHANNEL}, 56, 0},
    {cDCAManager::AUX_MEMBERS, "Aux", {MONO_AUX_CHANNEL, STEREO_AUX_CHANNEL}, 56, 0},
    {cDCAManager::FX_SEND_MEMBERS, "FX Send", {MONO_FX_SEND_CHANNEL, STEREO_FX_SEND_CHANNEL}, 56, 0},
    {cDCAManager::STEREO_MAIN_MEMBER, "Main", {MAIN_CHANNEL}, 1, 0},
    {cDCAManager::MONO_MAIN_MEMBER, "", {}, 1, 0},
    {cDCAManager::MATRIX_MEMBERS, "Matrix", {MONO_MATRIX_CHANNEL, STEREO_MATRIX_CHANNEL}, 56, 0},
    {cDCAManager::INVALID_MEMBER_TYPE, "", {}, 0, 1},
    // Beyond the enumeration, as a stored or sent number may be.
    {tType(9), "", {}, 0, 1},
    {tType(15), "", {}, 0, 1},
};

TEST(cDCAManagerTest, EachMemberTypeHasItsStripTypesCountAndLabel)
{
    for (const sMemberTypeCase& c : kMemberTypeCases)
    {
        SCOPED_TRACE(int(c.mType));
        // A new scope for each row starts the count at zero, so a trace from one type cannot be
        // charged to the next.
        cTraceScope traces;
        EXPECT_EQ(cDCAManager::DescribeMemberType(c.mType).toStdString(), c.mDescription);
        const QVector<eChannelStripType> stripTypes = cDCAManager::ChannelTypeToStripType(c.mType);
        EXPECT_EQ(std::vector<eChannelStripType>(stripTypes.begin(), stripTypes.end()), c.mStripTypes);
        EXPECT_EQ(cDCAManager::GetChannelTypeCount(c.mType), c.mCount);
        EXPECT_EQ(traces.Invalid(), c.mTraces);
        // This lookup comes after the trace count has been read, so a trace it leaves does not
        // disturb the row's expected number.
        EXPECT_TRUE(cDCAManager::DescribeMemberType(c.mType).isEmpty() == (c.mDescription[0] == '\0'));
    }
}

TEST(cDCAManagerTest, StripTypesTranslateToMemberTypesAndAMainByItsStereoFlag)
{
    struct sCase
    {
        eChannelStripType mStripType;
        // Only the two MAIN_CHANNEL rows turn on this flag: the same strip type gives
        // STEREO_MAIN_MEMBER with true and MONO_MAIN_MEMBER with false. The mono and stereo strip
        // types of groups, auxes, FX sends and matrices fold into one member type.
        bool mStereo;
        tType mType;
    };
    // Strip types that cannot be assigned, such as DCAs, monitors, MIDI and PAFL, must give
    // INVALID_MEMBER_TYPE, and so must numbers below and above the enumeration (-3 and 1000).
    const sCase cases[] = {
        {NO_CHANNEL, false, cDCAManager::INVALID_MEMBER_TYPE},
        {INPUT_CHANNEL, true, cDCAManager::INPUT_MEMBERS},
        {MONO_GROUP_CHANNEL, false, cDCAManager::GROUP_MEMBERS},
        {STEREO_GROUP_CHANNEL, true, cDCAManager::GROUP_MEMBERS},
        {MONO_AUX_CHANNEL, false, cDCAManager::AUX_MEMBERS},
        {STEREO_AUX_CHANNEL, true, cDCAManager::AUX_MEMBERS},
        {MONO_FX_SEND_CHANNEL, false, cDCAManager::FX_SEND_MEMBERS},
        {STEREO_FX_SEND_CHANNEL, true, cDCAManager::FX_SEND_MEMBERS},
        {MAIN_CHANNEL, true, cDCAManager::STEREO_MAIN_MEMBER},
        {MAIN_CHANNEL, false, cDCAManager::MONO_MAIN_MEMBER},
        {MONO_MATRIX_CHANNEL, false, cDCAManager::MATRIX_MEMBERS},
        {STEREO_MATRIX_CHANNEL, true, cDCAManager::MATRIX_MEMBERS},
        {FX_RETURN_CHANNEL, true, cDCAManager::FX_RETURN_MEMBERS},
        {DCA_CHANNEL, false, cDCAManager::INVALID_MEMBER_TYPE},
        {MONO_WEDGE_CHANNEL, false, cDCAManager::INVALID_MEMBER_TYPE},
        {STEREO_IEM_CHANNEL, true, cDCAManager::INVALID_MEMBER_TYPE},
        {MIDI_CHANNEL, false, cDCAManager::INVALID_MEMBER_TYPE},
        {STEREO_PAFL_CHANNEL, true, cDCAManager::INVALID_MEMBER_TYPE},
        {eChannelStripType(-3), false, cDCAManager::INVALID_MEMBER_TYPE},
        {eChannelStripType(1000), false, cDCAManager::INVALID_MEMBER_TYPE},
    };
    for (const sCase& c : cases)
    {
        EXPECT_EQ(cDCAManager::Translate(c.mStripType, c.mStereo), c.mType) << int(c.mStripType) << " " << c.mStereo;
    }
    // The overload that takes a channel accepts null and answers with the invalid type.
    EXPECT_EQ(cDCAManager::Translate(nullptr), cDCAManager::INVALID_MEMBER_TYPE);
}

TEST(cDCAManagerTest, TheTabsOfDCAAndSIPAssignment)
{
    // The comparison is by order as well as content, so a reordering of the tabs fails here.
    // MONO_MAIN_MEMBER is not among them; mains appear through STEREO_MAIN_MEMBER alone.
    const QVector<tType> dca = {cDCAManager::INPUT_MEMBERS,   cDCAManager::FX_RETURN_MEMBERS,
                                cDCAManager::GROUP_MEMBERS,   cDCAManager::AUX_MEMBERS,
                                cDCAManager::FX_SEND_MEMBERS, cDCAManager::STEREO_MAIN_MEMBER,
                                cDCAManager::MATRIX_MEMBERS};
    EXPECT_EQ(cDCAManager::GetRelevantChannelTypesDCA(), dca);
    const QVector<tType> sip = {cDCAManager::INPUT_MEMBERS, cDCAManager::FX_RETURN_MEMBERS,
                                cDCAManager::GROUP_MEMBERS};
    EXPECT_EQ(cDCAManager::GetRelevantChannelTypesSIP(), sip);
}

// For owner kind 0 the layout depends on the member type. Inputs and FX returns have 24 owners to
// a member: base + 24 * member + owner, so input 3 in owner 5 is 0x9340 + 72 + 5 = 0x938D. The
// others have a run of members to an owner: FX sends use base + member + 16 * owner, and groups,
// auxes, mains and matrices share base 0x8150 with member + 56 * owner.
TEST(cDCAManagerTest, AssignmentParametersByMemberTypeAndOwnerKind)
{
    struct sCase
    {
        tType mType;
        // Zero-based: input 95 is the last of the 96 that GetChannelTypeCount gives. With owner 23
        // it lands on 0x9340 + 2280 + 23 = 0x9C3F.
        UBYTE mMember;
        // Kinds 1 and 2 have one parameter to a member, at base + member. The base for kind 2 lies
        // one run of members above that for kind 1: 96 on for inputs (0x9CA0 to 0x9D00), 32 for FX
        // returns, 16 for FX sends and 56 for the mixes.
        UBYTE mKind;
        // Counts only for kind 0. The rows of kinds 1 and 2 pass owners such as 1, 7 and 9 and
        // expect sums without them.
        UBYTE mOwner;
        UWORD mParameter;
    };
    const sCase cases[] = {
        {cDCAManager::INPUT_MEMBERS, 3, 0, 5, 0x938D},
        {cDCAManager::INPUT_MEMBERS, 95, 0, 23, UWORD(0x9340 + 24 * 95 + 23)},
        {cDCAManager::INPUT_MEMBERS, 7, 1, 0, UWORD(0x9CA0 + 7)},
        {cDCAManager::INPUT_MEMBERS, 7, 2, 1, UWORD(0x9D00 + 7)},
        {cDCAManager::FX_RETURN_MEMBERS, 2, 0, 4, UWORD(0x3BC0 + 48 + 4)},
        {cDCAManager::FX_RETURN_MEMBERS, 2, 1, 0, UWORD(0x3EE0 + 2)},
        {cDCAManager::FX_RETURN_MEMBERS, 2, 2, 7, UWORD(0x3F00 + 2)},
        {cDCAManager::FX_SEND_MEMBERS, 3, 0, 2, UWORD(0x1060 + 3 + 32)},
        {cDCAManager::FX_SEND_MEMBERS, 3, 1, 0, UWORD(0x11F0 + 3)},
        {cDCAManager::FX_SEND_MEMBERS, 3, 2, 9, UWORD(0x1200 + 3)},
        {cDCAManager::GROUP_MEMBERS, 4, 0, 3, UWORD(0x8150 + 4 + 168)},
        {cDCAManager::AUX_MEMBERS, 10, 1, 0, UWORD(0x86E2 + 10)},
        {cDCAManager::STEREO_MAIN_MEMBER, 20, 2, 1, UWORD(0x871A + 20)},
        {cDCAManager::MONO_MAIN_MEMBER, 20, 0, 6, UWORD(0x8150 + 20 + 336)},
        {cDCAManager::MATRIX_MEMBERS, 41, 0, 23, UWORD(0x8150 + 41 + 56 * 23)},
        // The low 16 bits where the sum passes them.
        {cDCAManager::INPUT_MEMBERS, 255, 0, 255, UWORD(0x9340 + 24 * 255 + 255)},
    };
    for (const sCase& c : cases)
    {
        // The byte fields are cast to int because a stream would print them as characters.
        SCOPED_TRACE(::testing::Message() << int(c.mType) << " m " << int(c.mMember) << " o " << int(c.mKind)
                                          << " n " << int(c.mOwner));
        cTraceScope traces;
        EXPECT_EQ(cDCAManager::RoutingParameter(c.mType, c.mMember, c.mKind, c.mOwner), c.mParameter);
        EXPECT_EQ(traces.Invalid(), 0u);
    }
    // One scope spans both failing calls, an invalid member type and then the unknown owner kind
    // 3. Each gives 0 and adds exactly one trace.
    cTraceScope traces;
    EXPECT_EQ(cDCAManager::RoutingParameter(cDCAManager::INVALID_MEMBER_TYPE, 3, 0, 5), 0);
    EXPECT_EQ(traces.Invalid(), 1u);
    EXPECT_EQ(cDCAManager::RoutingParameter(cDCAManager::INPUT_MEMBERS, 3, 3, 5), 0);
    EXPECT_EQ(traces.Invalid(), 2u);
}

// ---------------------------------------------------------------- the holder's channels

class cDCAManagerChannelsTest : public cHolderChannelsFixture
{
protected:
    void SetUp() override
    {
        cHolderChannelsFixture::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this check the
        // code below would run on a half-built fixture.
        if (HasFatalFailure())
        {
            return;
        }
        // Two mono groups and a stereo one, a mono aux, two mono FX sends and a stereo one, a mono
        // matrix and stereo mains.
        ChannelsFollow(Configuration(2, 1, 1, 0, 2, 1, 1, 0, nMixerConfig::LR, true));
        ASSERT_TRUE(BuilderSettled());
    }
    void TearDown() override
    {
        // The drivers go before the base tears down what they are linked to. Left to the fixture's
        // destructor, they would outlive it, since that runs after TearDown.
        mDrivers.clear();
        cHolderChannelsFixture::TearDown();
    }
    cChannel* Row(int row) const { return mChannels->allChannels()->at(row); }
    // The rows run inputs, mixes, FX returns, DCAs, mute groups, monitors, and each helper here
    // adds its offset to the one before. Nothing checks n, so an n past the last DCA lands among
    // the mute groups.
    cChannel* DCA(int n) const { return Row(cChannelManager::kNumberOfInputs + cChannelManager::kNumberOfMixes +
                                            cChannelManager::kNumberOfFXReturns + n); }
    cChannel* MuteGroup(int n) const { return DCA(cChannelManager::kNumberOfDCAs + n); }
    // Monitor 0 is the wedge and monitor 1 the IEM in the cases below.
    cChannel* Monitor(int n) const { return MuteGroup(cChannelManager::kNumberOfMuteGroups + n); }
    // Here the number counts within one strip type, unlike a row: stereo FX send 0 is the third FX
    // send, after the two mono ones.
    cChannel* Strip(eChannelStripType type, UBYTE number) const { return mChannels->GetChannel(type, number); }

    // A switch driver on the member's parameter, linked both ways and told the engine's value.
    cQtBooleanSwitchDriver* Switch(const cChannel* member, UWORD parameter)
    {
        // The list only grows during a test, so its size gives each driver a name of its own, even
        // for two on the same parameter.
        const std::string name = "DCA Member Test Switch " + std::to_string(mDrivers.size());
        mDrivers.push_back(std::make_unique<cQtBooleanSwitchDriver>(name.c_str(), 1, true, nullptr));
        mDrivers.back()->Link(member->GetMixerName(), parameter, 0, 1, true);
        // Waiting here lets callers read GetValue straight away. It is an EXPECT because an ASSERT
        // cannot be used in a function that returns a value.
        EXPECT_TRUE(BuilderSettled());
        return mDrivers.back().get();
    }

    // Owns the drivers until TearDown. The raw pointers Switch hands out stay valid as the vector
    // grows, because only the unique_ptrs move.
    std::vector<std::unique_ptr<cQtBooleanSwitchDriver>> mDrivers;
};

TEST_F(cDCAManagerChannelsTest, ChannelsGiveTheirMemberTypeAndParameterInEachOwner)
{
    struct sCase
    {
        const char* mName;
        cChannel* mMember;
        cChannel* mOwner;
        tType mType;
        UWORD mParameter;
    };
    cChannel* const input3 = mChannels->allChannels()->at(3);
    cChannel* const fxSend1 = Strip(MONO_FX_SEND_CHANNEL, 1);
    cChannel* const stereoFXSend = Strip(STEREO_FX_SEND_CHANNEL, 0);
    cChannel* const group1 = Strip(MONO_GROUP_CHANNEL, 1);
    cChannel* const main = Strip(MAIN_CHANNEL, 0);
    cChannel* const matrix = Strip(MONO_MATRIX_CHANNEL, 0);
    cChannel* const fxReturn = Strip(FX_RETURN_CHANNEL, 2);
    // Checked before the table is built, because its expected values already call GetChannelNumber
    // on several of these.
    for (cChannel* channel : {fxSend1, stereoFXSend, group1, main, matrix, fxReturn})
    {
        ASSERT_NE(channel, nullptr);
    }
    // The expected parameter of the stereo send rests on this: sends are placed by FX unit number,
    // 0x1060 + 2, and not by their number within the strip type, which is 0.
    ASSERT_EQ(stereoFXSend->GetFXUnitNumber(), 2);
    // Expected sums follow the layouts above, with the numbers taken from the channels. Group 1 in
    // DCA 3 adds 56 * 3 = 168 to its mix number, and a mute group enters as an owner by its own
    // channel number.
    const sCase cases[] = {
        {"input 3 in DCA 5", input3, DCA(5), cDCAManager::INPUT_MEMBERS, 0x938D},
        {"input 3 in mute group 2", input3, MuteGroup(2), cDCAManager::INPUT_MEMBERS,
         UWORD(0x9340 + 72 + MuteGroup(2)->GetChannelNumber())},
        {"input 3 in the wedge", input3, Monitor(0), cDCAManager::INPUT_MEMBERS, UWORD(0x9CA0 + 3)},
        {"input 3 in the IEM", input3, Monitor(1), cDCAManager::INPUT_MEMBERS, UWORD(0x9D00 + 3)},
        {"FX send 1 by its unit in DCA 2", fxSend1, DCA(2), cDCAManager::FX_SEND_MEMBERS, UWORD(0x1060 + 1 + 32)},
        {"a stereo FX send after the mono ones", stereoFXSend, DCA(0), cDCAManager::FX_SEND_MEMBERS,
         UWORD(0x1060 + 2)},
        {"group 1 by its mix number", group1, DCA(3), cDCAManager::GROUP_MEMBERS,
         UWORD(0x8150 + group1->GetChannelNumber() + 168)},
        {"the stereo main", main, DCA(1), cDCAManager::STEREO_MAIN_MEMBER,
         UWORD(0x8150 + main->GetChannelNumber() + 56)},
        {"a matrix in the IEM", matrix, Monitor(1), cDCAManager::MATRIX_MEMBERS,
         UWORD(0x871A + matrix->GetChannelNumber())},
        {"an FX return in DCA 15", fxReturn, DCA(15), cDCAManager::FX_RETURN_MEMBERS,
         UWORD(0x3BC0 + 24 * fxReturn->GetChannelNumber() + 15)},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        cTraceScope traces;
        EXPECT_EQ(cDCAManager::Translate(c.mMember), c.mType);
        EXPECT_EQ(cDCAManager::GetRoutingInfo(c.mMember, c.mOwner), c.mParameter);
        EXPECT_EQ(traces.Invalid(), 0u);
    }

    // Mono mains are member type 6, on the mixes' row.
    ChannelsFollow(Configuration(2, 1, 1, 0, 2, 1, 1, 0, nMixerConfig::LRM, false));
    // Looked up again after the change of configuration, and under number 2, where the stereo main
    // was number 0.
    cChannel* const monoMain = Strip(MAIN_CHANNEL, 2);
    ASSERT_NE(monoMain, nullptr);
    EXPECT_EQ(cDCAManager::Translate(monoMain), cDCAManager::MONO_MAIN_MEMBER);
    EXPECT_EQ(cDCAManager::GetRoutingInfo(monoMain, DCA(4)), UWORD(0x8150 + monoMain->GetChannelNumber() + 224));
}

TEST_F(cDCAManagerChannelsTest, ChannelsOfNoMemberTypeGiveZeroAndOneTrace)
{
    struct sCase
    {
        const char* mName;
        const cChannel* mMember;
        const cChannel* mOwner;
    };
    // Owners are not members themselves, so DCAs, mute groups and monitors fail in the member's
    // place. The last row has a valid member and fails on the owner alone.
    const sCase cases[] = {
        {"a DCA", DCA(0), DCA(1)},
        {"a mute group", MuteGroup(0), DCA(1)},
        {"the wedge", Monitor(0), DCA(1)},
        {"the IEM", Monitor(1), DCA(1)},
        {"an unused mix", mChannels->allChannels()->at(cChannelManager::kNumberOfInputs + 41), DCA(1)},
        {"no member", nullptr, DCA(1)},
        {"no owner", mChannels->allChannels()->at(0), nullptr},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        cTraceScope traces;
        EXPECT_EQ(cDCAManager::GetRoutingInfo(c.mMember, c.mOwner), 0);
        // Exactly one, so a failed lookup is not reported twice on its way through.
        EXPECT_EQ(traces.Invalid(), 1u);
    }
}

TEST_F(cDCAManagerChannelsTest, ASwitchOnTheParameterMovesThatAssignmentInTheEngineAndNoOther)
{
    struct sCase
    {
        const char* mName;
        cChannel* mMember;
        cChannel* mOwner;
        // A neighbouring owner of the same member, whose assignment must stay off. For input 3 it
        // is the very next parameter; for group 1 it is 56 away.
        cChannel* mOtherOwner;
    };
    const sCase cases[] = {
        {"input 3 in DCA 5", mChannels->allChannels()->at(3), DCA(5), DCA(6)},
        {"group 1 in DCA 2", Strip(MONO_GROUP_CHANNEL, 1), DCA(2), DCA(1)},
        {"FX send 1 in DCA 3", Strip(MONO_FX_SEND_CHANNEL, 1), DCA(3), DCA(4)},
        {"FX return 2 in mute group 1", Strip(FX_RETURN_CHANNEL, 2), MuteGroup(1), MuteGroup(2)},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        ASSERT_NE(c.mMember, nullptr);
        const UWORD parameter = cDCAManager::GetRoutingInfo(c.mMember, c.mOwner);
        const UWORD other = cDCAManager::GetRoutingInfo(c.mMember, c.mOtherOwner);
        // 0 is what GetRoutingInfo gives on failure, so a switch must not be linked to it.
        ASSERT_NE(parameter, 0);
        cQtBooleanSwitchDriver* const assign = Switch(c.mMember, parameter);
        EXPECT_FALSE(assign->GetValue());
        assign->setValue(true);
        // A second page's switch on the same parameter hears the engine's stored value.
        cQtBooleanSwitchDriver* const observer = Switch(c.mMember, parameter);
        // The observer is polled, not assign, which was just given the value itself. Only a value
        // that went by way of the engine can reach the observer, and it may arrive late.
        ASSERT_TRUE(WaitUntil([&] { return observer->GetValue(); }));
        // Linked after the change was seen to arrive, so an off here is the engine's present value
        // and not one read too early.
        EXPECT_FALSE(Switch(c.mMember, other)->GetValue());
        assign->setValue(false);
        // Waiting for the off to arrive leaves the engine as the case found it, which the check of
        // group 1 in DCA 2 below also needs.
        ASSERT_TRUE(WaitUntil([&] { return !observer->GetValue(); }));
    }
    // Group 1 in DCA 2, as the engine's mix mixer has it.
    cQtBooleanSwitchDriver* const assign =
        Switch(Strip(MONO_GROUP_CHANNEL, 1), cDCAManager::GetRoutingInfo(Strip(MONO_GROUP_CHANNEL, 1), DCA(2)));
    assign->setValue(true);
    auto* const mixer = dynamic_cast<cMixMixer*>(nVXBoxTest::FindLocal("Mix Mixer"));
    ASSERT_NE(mixer, nullptr);
    // The lock is taken anew on each poll and released in between, so the wait does not hold it
    // while the assignment is still on its way.
    EXPECT_TRUE(WaitUntil([&] {
        cSyscallMessagesPollLocker pollLock;
        return mixer->AreAnyGroupsInDCAGroup(2);
    }));
    cSyscallMessagesPollLocker pollLock;
    // Asked only after DCA 2 has been polled for the group, so a false for DCA 1 is not just a
    // message still to come.
    EXPECT_FALSE(mixer->AreAnyGroupsInDCAGroup(1));
}
} // namespace
