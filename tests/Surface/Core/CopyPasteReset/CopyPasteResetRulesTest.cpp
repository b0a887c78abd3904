// What each target holds for each kind of channel, which channels a request
// may name, what a copy pastes as, and the permission each block needs.
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Surface/Core/CopyPasteReset/CopyPasteResetTestSupport.h"

#include "Surface/Core/CopyPasteReset/CopyPasteResetManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace nCopyPasteReset;
using nCPRTest::Key;
using tList = cCopyPasteResetManager::tDataTypes;

namespace
{
// Checks the rules of cCopyPasteResetManager against tables of cases, one table per rule. Apart
// from the permission filter, which runs on a manager object, the rules are static calls that take
// no mapper. They see the patch through the helpers object that mScope points at mMapper, so SetUp
// must finish before a rule is asked. The sources and inserts set there decide several expected
// lists, and changing them changes the answers for inputs 0, 1 and 2.
class cCopyPasteResetRulesTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        mMapper = std::make_unique<nCPRTest::cCPRTestMapper>();
        // Only input 0 gets a local input as its source. Inputs 1 and up keep a default source,
        // which is why the paste cases below expect a preamp on input 0 and none on input 1.
        mMapper->SetInput(0, SOURCE_LOCAL_INPUT, 0);
        // The two dynamics units sit on different inputs, so each insert target has one channel
        // that yields its block and one that yields nothing.
        mMapper->SetInsertA(1, SOURCE_DYNAMICS_UNIT, 3);
        mMapper->SetInsertB(2, SOURCE_DYNAMICS_UNIT, 4);
        // The scope hands the helpers a plain pointer to the mapper, so the mapper has to exist
        // first.
        mScope = std::make_unique<nCPRTest::cHelpersScope>(mMapper.get());
    }
    void TearDown() override
    {
        // Order matters: ending the scope deletes the helpers object while the mapper it was given
        // is still alive. Resetting the mapper first would leave the helpers with a dangling
        // pointer.
        mScope.reset();
        mMapper.reset();
        cRegistryWithBuilderFixture::TearDown();
    }

    std::unique_ptr<nCPRTest::cCPRTestMapper> mMapper;
    std::unique_ptr<nCPRTest::cHelpersScope> mScope;
};

// Takes the list by value, so the caller's list keeps its order. Comparing two sorted lists
// ignores order but still notices a missing or doubled data type.
tList Sorted(tList list)
{
    std::sort(list.begin(), list.end());
    return list;
}

// One target asked of one channel. mDataTypes is the exact list expected, order included, and an
// empty list means the target does not apply to that channel.
struct sTargetCase
{
    UBYTE mTarget;
    sChannelStripKey mKey;
    tList mDataTypes;
};

// Every target once on a channel it applies to, and on one it does not.
std::vector<sTargetCase> TargetCases()
{
    const sChannelStripKey input = Key(INPUT_CHANNEL, 0);
    const sChannelStripKey group = Key(MONO_GROUP_CHANNEL, 0);
    const sChannelStripKey fxSend = Key(MONO_FX_SEND_CHANNEL, 0);
    const sChannelStripKey fxReturn = Key(FX_RETURN_CHANNEL, 0);
    const sChannelStripKey dca = Key(DCA_CHANNEL, 0);
    // Lists are compared as they stand, so {20, 19} for an input's assignments would fail as {19,
    // 20}. The same target gives an FX return only {20}, because the list depends on the strip
    // type as well as the target.
    std::vector<sTargetCase> cases = {
        {NO_TARGET, input, {}},
        {INPUT_CHANNEL_PROCESSING_TARGET, input, {2, 3, 4, 5, 6, 7, 8, 10, 16, 18}},
        {MIX_CHANNEL_PROCESSING_TARGET, group, {2, 10, 15, 16, 18}},
        {FX_RETURN_CHANNEL_PROCESSING_TARGET, fxReturn, {22}},
        {MIDI_STRIP_PROCESSING_TARGET, Key(MIDI_CHANNEL, 0), {21}},
        {INPUT_FX_RETURN_MIX_ASSIGNMENTS_TARGET, input, {20, 19}},
        {INPUT_FX_RETURN_MIX_ASSIGNMENTS_TARGET, fxReturn, {20}},
        {GROUP_MIX_ASSIGNMENTS_TARGET, group, {20}},
        {AUX_MIX_ASSIGNMENTS_TARGET, Key(MONO_AUX_CHANNEL, 0), {20}},
        {FX_SEND_MIX_ASSIGNMENTS_TARGET, fxSend, {20}},
        {MAIN_MIX_ASSIGNMENTS_TARGET, Key(MAIN_CHANNEL, 0), {20}},
        {MATRIX_MIX_ASSIGNMENTS_TARGET, Key(MONO_MATRIX_CHANNEL, 0), {20}},
        {DCA_MIX_ASSIGNMENTS_TARGET, dca, {20}},
        {INPUT_DIRECT_OUT_TARGET, input, {19}},
        {INPUT_DIRECT_OUT_TARGET, group, {}},
        {PREAMP_AND_DIGITAL_ATTENUATOR_TARGET, input, {1, 2}},
        {PREAMP_AND_DIGITAL_ATTENUATOR_TARGET, fxSend, {2}},
        {PREAMP_AND_DIGITAL_ATTENUATOR_TARGET, fxReturn, {}},
        {PREAMP_TARGET, group, {1}},
        {PREAMP_TARGET, fxSend, {}},
        {DIGITAL_ATTENUATOR_TARGET, fxSend, {2}},
        {DIGITAL_ATTENUATOR_TARGET, fxReturn, {}},
        {STEREO_IMAGE_TARGET, input, {3}},
        {PREAMP_MODEL_TARGET, input, {4}},
        {HPF_LPF_TARGET, input, {5, 6}},
        {HPF_TARGET, input, {5}},
        {LPF_TARGET, input, {6}},
        {LPF_TARGET, group, {}},
        {GATE_TARGET, input, {7, 8}},
        {GATE_SC_TARGET, input, {8}},
        {CHANNEL_PEQ_TARGET, Key(MAIN_CHANNEL, 0), {10}},
        {CHANNEL_PEQ_TARGET, fxSend, {}},
        {CHANNEL_PEQ_LF_GAIN_TARGET, input, {11}},
        {CHANNEL_PEQ_LM_GAIN_TARGET, input, {12}},
        {CHANNEL_PEQ_HM_GAIN_TARGET, group, {13}},
        {CHANNEL_PEQ_HF_GAIN_TARGET, group, {14}},
        {GEQ_TARGET, group, {15}},
        {GEQ_TARGET, input, {}},
        {COMPRESSOR_TARGET, input, {16}},
        {FX_UNIT_PEQ_TARGET, fxReturn, {22}},
        {FX_UNIT_PEQ_TARGET, input, {}},
        {FX_UNIT_PEQ_LF_GAIN_TARGET, fxReturn, {23}},
        {FX_UNIT_PEQ_LM_GAIN_TARGET, fxReturn, {24}},
        {FX_UNIT_PEQ_HM_GAIN_TARGET, fxReturn, {25}},
        {FX_UNIT_PEQ_HF_GAIN_TARGET, fxReturn, {26}},
        {METERING_BALLISTICS_TARGET, dca, {27}},
        // Inputs 2 and 3 have dynamics units in insert A and insert B respectively.
        {DYNAMICS_INSERT_A_TARGET, Key(INPUT_CHANNEL, 1), {28}},
        {DYNAMICS_INSERT_A_TARGET, Key(INPUT_CHANNEL, 2), {}},
        {DYNAMICS_INSERT_B_TARGET, Key(INPUT_CHANNEL, 2), {29}},
        {DYNAMICS_INSERT_B_TARGET, Key(INPUT_CHANNEL, 1), {}},
        {AMM_PRIORITY_TARGET, input, {30}},
        {AMM_PRIORITY_TARGET, group, {}},
        {NUMBER_OF_COPY_PASTE_RESET_TARGETS, input, {}},
        {0xFF, input, {}},
    };
    // Pairs the twelve band targets with the twelve band data types by offset: band 11 expects
    // NEQ12_BAND_1_GAIN_DATA_TYPE + 11 for NEQ12_BAND_1_GAIN_TARGET + 11. Both runs of enumerators
    // must therefore stay contiguous and in the same order. The UBYTE casts are required, since
    // the sums are ints and braces do not allow narrowing.
    for (UBYTE band = 0; band < 12; ++band)
    {
        cases.push_back({UBYTE(NEQ12_BAND_1_GAIN_TARGET + band), Key(STEREO_MATRIX_CHANNEL, 1),
                         {UBYTE(NEQ12_BAND_1_GAIN_DATA_TYPE + band)}});
    }
    cases.push_back({NEQ12_BAND_1_GAIN_TARGET, input, {}});
    return cases;
}

TEST_F(cCopyPasteResetRulesTest, EveryTargetYieldsItsDataTypesForTheChannelsOfItsColumn)
{
    // One flag per real target, indexed by the target's value.
    std::vector<bool> covered(NUMBER_OF_COPY_PASTE_RESET_TARGETS, false);
    for (const sTargetCase& c : TargetCases())
    {
        EXPECT_EQ(cCopyPasteResetManager::GetDataTypesForTarget(c.mTarget, c.mKey), c.mDataTypes)
            << "target " << int(c.mTarget) << " on type " << int(c.mKey.mChannelStripType);
        // The table also holds NUMBER_OF_COPY_PASTE_RESET_TARGETS and 0xFF, which lie past the end
        // of the flags. They are checked for an empty list but must not be used as an index.
        if (c.mTarget < covered.size())
        {
            covered[c.mTarget] = true;
        }
    }
    // A target added to the enumeration before NUMBER_OF_COPY_PASTE_RESET_TARGETS fails here until
    // it gets a row in TargetCases. One row is enough to pass, so a row for a channel it does not
    // apply to has to be remembered by hand.
    EXPECT_EQ(std::count(covered.begin(), covered.end(), false), 0) << "a target has no case";
}

TEST_F(cCopyPasteResetRulesTest, ACopiedDynamicsInsertExpandsToTheOtherInsert)
{
    // The insert copied from comes first and the other is appended. Input 1 has a unit in insert A
    // only, yet 29 is still listed: the expansion does not ask whether the source channel has the
    // second insert.
    EXPECT_EQ(cCopyPasteResetManager::GetExpandedCopiedDataTypeList(DYNAMICS_INSERT_A_TARGET, Key(INPUT_CHANNEL, 1)),
              (tList{28, 29}));
    EXPECT_EQ(cCopyPasteResetManager::GetExpandedCopiedDataTypeList(DYNAMICS_INSERT_B_TARGET, Key(INPUT_CHANNEL, 2)),
              (tList{29, 28}));
    // A target other than the inserts keeps its plain list, even on a channel that has a dynamics
    // insert.
    EXPECT_EQ(cCopyPasteResetManager::GetExpandedCopiedDataTypeList(GATE_TARGET, Key(INPUT_CHANNEL, 1)), (tList{7, 8}));
}

TEST_F(cCopyPasteResetRulesTest, PastesTakeTheIntersectionAndAPreampOnlyWhereTheChannelHasOne)
{
    // Taken from the manager instead of written out, so the first case pastes what a real copy of
    // input 0 would hold.
    const tList inputProcessing =
        cCopyPasteResetManager::GetExpandedCopiedDataTypeList(INPUT_CHANNEL_PROCESSING_TARGET, Key(INPUT_CHANNEL, 0));
    // A paste is judged by the copied target as well as the copied data types, because equal data
    // types can come from targets that do not match.
    struct sPasteCase
    {
        UBYTE mPasteTarget;
        sChannelStripKey mPasteKey;
        UBYTE mCopiedTarget;
        tList mCopied;
        tList mPasteable;
    };
    // The first case is the overlap of the input list with the group's {2, 10, 15, 16, 18}: 15 was
    // never copied, and 3 to 8 have no place on a group. An overlap alone does not explain the
    // rest. Input processing does not list 1, yet a preamp copy pastes as {1} on input 0. Aux and
    // group assignments share data type 20 but do not mix, and a copied NO_TARGET pastes nothing
    // although 7 and 8 would match.
    const sPasteCase cases[] = {
        // Input processing onto a group's processing: attenuator, PEQ, compressor and delay.
        {MIX_CHANNEL_PROCESSING_TARGET, Key(MONO_GROUP_CHANNEL, 0), INPUT_CHANNEL_PROCESSING_TARGET, inputProcessing,
         {2, 10, 16, 18}},
        // A preamp copy onto a channel's processing sets only the preamp, where it has one.
        {INPUT_CHANNEL_PROCESSING_TARGET, Key(INPUT_CHANNEL, 0), PREAMP_TARGET, {1}, {1}},
        {INPUT_CHANNEL_PROCESSING_TARGET, Key(INPUT_CHANNEL, 1), PREAMP_TARGET, {1}, {}},
        {INPUT_CHANNEL_PROCESSING_TARGET, Key(INPUT_CHANNEL, 0), PREAMP_AND_DIGITAL_ATTENUATOR_TARGET, {1, 2}, {1, 2}},
        // Mix assignments only onto the same kind of mix.
        {AUX_MIX_ASSIGNMENTS_TARGET, Key(MONO_AUX_CHANNEL, 0), GROUP_MIX_ASSIGNMENTS_TARGET, {20}, {}},
        {GROUP_MIX_ASSIGNMENTS_TARGET, Key(MONO_GROUP_CHANNEL, 1), GROUP_MIX_ASSIGNMENTS_TARGET, {20}, {20}},
        {GATE_TARGET, Key(INPUT_CHANNEL, 3), NO_TARGET, {7, 8}, {}},
        // Insert A's copy pastes onto insert B.
        {DYNAMICS_INSERT_B_TARGET, Key(INPUT_CHANNEL, 2), DYNAMICS_INSERT_A_TARGET, {28, 29}, {29}},
    };
    for (const sPasteCase& c : cases)
    {
        const tList pasteable =
            cCopyPasteResetManager::GetPasteableDataTypes(c.mPasteTarget, c.mPasteKey, c.mCopiedTarget, c.mCopied);
        EXPECT_EQ(Sorted(pasteable), Sorted(c.mPasteable)) << "paste " << int(c.mPasteTarget) << " of "
                                                          << int(c.mCopiedTarget);
        // CanPasteTo has to agree with the list: true exactly when at least one data type could be
        // pasted.
        EXPECT_EQ(cCopyPasteResetManager::CanPasteTo(c.mPasteTarget, c.mPasteKey, c.mCopiedTarget, c.mCopied),
                  !c.mPasteable.empty());
    }
}

TEST_F(cCopyPasteResetRulesTest, RequestsNameOnlyTheChannelsTheirTargetAllows)
{
    // The key's number is 0 in every case, so the target, the strip type and the task decide the
    // answer.
    struct sAllowedCase
    {
        UBYTE mTarget;
        eChannelStripType mType;
        eTask mTask;
        bool mAllowed;
    };
    // Mix assignment targets are not tied to one strip type: the group target accepts a DCA strip
    // but not a main or a wedge, and the DCA target accepts an IEM strip but not a MIDI one. The
    // task matters too, as a band gain is refused for copy and paste while band 12 of the NEQ12 is
    // allowed for reset.
    const sAllowedCase cases[] = {
        {INPUT_CHANNEL_PROCESSING_TARGET, INPUT_CHANNEL, COPY_TASK, true},
        {INPUT_CHANNEL_PROCESSING_TARGET, MONO_GROUP_CHANNEL, COPY_TASK, false},
        {MIX_CHANNEL_PROCESSING_TARGET, MAIN_CHANNEL, PASTE_TASK, true},
        {MIX_CHANNEL_PROCESSING_TARGET, MONO_FX_SEND_CHANNEL, PASTE_TASK, false},
        {FX_RETURN_CHANNEL_PROCESSING_TARGET, FX_RETURN_CHANNEL, RESET_TASK, true},
        {MIDI_STRIP_PROCESSING_TARGET, MIDI_CHANNEL, COPY_TASK, true},
        {MIDI_STRIP_PROCESSING_TARGET, INPUT_CHANNEL, COPY_TASK, false},
        {GROUP_MIX_ASSIGNMENTS_TARGET, MAIN_CHANNEL, COPY_TASK, false},
        {GROUP_MIX_ASSIGNMENTS_TARGET, DCA_CHANNEL, PASTE_TASK, true},
        {GROUP_MIX_ASSIGNMENTS_TARGET, MONO_WEDGE_CHANNEL, COPY_TASK, false},
        {MAIN_MIX_ASSIGNMENTS_TARGET, MAIN_CHANNEL, RESET_TASK, true},
        {DCA_MIX_ASSIGNMENTS_TARGET, STEREO_IEM_CHANNEL, RESET_TASK, true},
        {DCA_MIX_ASSIGNMENTS_TARGET, MIDI_CHANNEL, RESET_TASK, false},
        {GATE_TARGET, DCA_CHANNEL, COPY_TASK, true},
        {GATE_TARGET, STEREO_FX_SEND_CHANNEL, COPY_TASK, false},
        {NO_TARGET, MONO_FX_SEND_CHANNEL, RESET_TASK, false},
        // Band gains can only be reset.
        {CHANNEL_PEQ_LF_GAIN_TARGET, INPUT_CHANNEL, COPY_TASK, false},
        {FX_UNIT_PEQ_HF_GAIN_TARGET, FX_RETURN_CHANNEL, PASTE_TASK, false},
        {NEQ12_BAND_12_GAIN_TARGET, MONO_GROUP_CHANNEL, RESET_TASK, true},
        {NUMBER_OF_COPY_PASTE_RESET_TARGETS, INPUT_CHANNEL, RESET_TASK, false},
    };
    for (const sAllowedCase& c : cases)
    {
        EXPECT_EQ(cCopyPasteResetManager::IsCPRChannelCommandAllowed(c.mTarget, Key(c.mType, 0), c.mTask), c.mAllowed)
            << "target " << int(c.mTarget) << " type " << int(c.mType) << " task " << int(c.mTask);
    }
}

TEST_F(cCopyPasteResetRulesTest, AStereoPairIsAddressedByItsLeftMember)
{
    // Pair 1 covers inputs 2 and 3, counted from 0. The other pairs stay mono.
    mMapper->SetStereoPair(1, true);
    struct sAdjustCase
    {
        sChannelStripKey mKey;
        UBYTE mNumber;
    };
    // Inputs 3 and 2 both become 2, while 5 belongs to pair 2 and stays. Main 1 becomes 0 because
    // the test configuration joins L and R into one strip. Stereo aux 1 keeps its number, since
    // that strip is already a whole pair, and FX return 3 shows that the input pairing is not
    // applied to other strip types.
    const sAdjustCase cases[] = {
        {Key(INPUT_CHANNEL, 3), 2}, {Key(INPUT_CHANNEL, 2), 2}, {Key(INPUT_CHANNEL, 5), 5},
        {Key(MAIN_CHANNEL, 1), 0},  {Key(STEREO_AUX_CHANNEL, 1), 1}, {Key(FX_RETURN_CHANNEL, 3), 3},
    };
    for (const sAdjustCase& c : cases)
    {
        EXPECT_EQ(cCopyPasteResetManager::AdjustChannel(c.mKey).mChannelStripTypeNumber, c.mNumber)
            << int(c.mKey.mChannelStripType) << "/" << int(c.mKey.mChannelStripTypeNumber);
    }
}

TEST_F(cCopyPasteResetRulesTest, ThePermissionFilterRemovesEachBlockByItsOwnPermission)
{
    using namespace nPermissions;
    // Each case refuses a single permission, so whatever disappears from mList is governed by that
    // permission for that strip type. mLeft also fixes the order of what remains.
    struct sFilterCase
    {
        eUserPermissions mRefused;
        sChannelStripKey mKey;
        tList mList;
        tList mLeft;
    };
    const sChannelStripKey input = Key(INPUT_CHANNEL, 0);
    const sChannelStripKey aux = Key(MONO_AUX_CHANNEL, 0);
    // The same data type can answer to different permissions: 1 falls under INPUT_PREAMP on an
    // input but under MIX_EXT_IN on an aux, and 20 under CHANNEL_ASSIGNMENTS on an input but under
    // DCA_ASSIGNMENTS on a DCA. The cases that remove nothing prove the other half, that a
    // permission for one kind of strip leaves the other kind alone.
    const sFilterCase cases[] = {
        {INPUT_FILTERING, input, {2, 3, 4, 5, 6, 7, 8, 10, 16, 18}, {2, 3, 4, 7, 8, 16, 18}},
        {INPUT_DYNAMICS, input, {7, 8, 16, 28, 29}, {}},
        {INPUT_PREAMP, input, {1, 2}, {2}},
        {MIX_EXT_IN, aux, {1, 2}, {2}},
        {INPUT_PREAMP, aux, {1, 2}, {1, 2}},
        {MIX_PEQ, aux, {10, 11, 12, 13, 14}, {}},
        {MIX_PEQ, input, {10, 11}, {10, 11}},
        {MIX_GEQ, aux, {15, 31, 42}, {}},
        {MIX_COMPRESSOR, aux, {16, 28}, {}},
        {MIX_DELAY, aux, {18}, {}},
        {INPUT_DELAY, Key(MONO_GROUP_CHANNEL, 0), {18}, {}},
        {RACK_FX_PARAMETERS, Key(FX_RETURN_CHANNEL, 0), {22, 23, 26}, {}},
        {MIDISTRIP_MIDI, Key(MIDI_CHANNEL, 0), {21}, {}},
        {AMM_CONTROLS, input, {30}, {}},
        {CHANNEL_ASSIGNMENTS, input, {20, 19}, {19}},
        {DCA_ASSIGNMENTS, Key(DCA_CHANNEL, 0), {20}, {}},
        {CHANNEL_ASSIGNMENTS, Key(DCA_CHANNEL, 0), {20}, {20}},
        // Metering, stereo image, preamp model and direct out are never filtered.
        {INPUT_FILTERING, input, {3, 4, 19, 27}, {3, 4, 19, 27}},
    };
    for (const sFilterCase& c : cases)
    {
        // Made anew for each case, so refusals do not add up. It is declared before the manager
        // that receives its address, and so outlives it.
        nCPRTest::cFakePermissions permissions;
        permissions.mRefused = {c.mRefused};
        cCopyPasteResetManager manager(&permissions);
        // The filter edits the list in place, so it works on a copy and the case keeps the
        // original for the size comparison.
        tList list = c.mList;
        const bool removed = manager.RemoveUnpermittedDataTypesFromList(list, c.mKey);
        // The return value tells whether anything was removed: {1, 2} cut to {2} must give true,
        // and an untouched list false.
        EXPECT_EQ(removed, c.mLeft.size() != c.mList.size());
        EXPECT_EQ(list, c.mLeft) << "refused " << int(c.mRefused) << " on type " << int(c.mKey.mChannelStripType);
    }
}
} // namespace
