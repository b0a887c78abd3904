// The audio core's scene filters: the effective recall filter with and without
// a role, each flag reaching its object (stereo inputs and mixes, FX sends,
// FX returns, DCAs, the global objects), the update filters of the names and
// colours by strip, and the names and colours by strip type with numbers beyond
// a manager's strips refused.
#include "tests/StageBox/Core/AudioCoreDMFixture.h"

#include "StageBox/Core/FXChannel.h"
#include "StageBox/Core/FXGlobalTapTempo.h"
#include "StageBox/Core/InsertNetObject.h"
#include "StageBox/Core/ParametricEQDriver.h"
#include "StageBox/Core/ParametricEQUnit.h"
#include "StageBox/Core/RoleManager.h"
#include "StageBox/Core/SceneSafeManager.h"
#include "StageBox/Core/SendSourceSelect.h"
#include "StageBox/Core/SourceSelectorController.h"

namespace
{
// These constants are indexes into a record's mFlags array, not bit masks. The input index also
// serves the FX return records further down, which are flagged with kInputName.
constexpr UWORD kInputName = sInputSceneSafeRecallFilterBase::NAME_AND_COLOUR;
constexpr UWORD kMixName = sMixSceneSafeRecallFilter::NAME_AND_COLOUR;
constexpr UWORD kMixSource = sMixSceneSafeRecallFilter::SOURCE_POINT;
constexpr UWORD kFXSendName = sFXSendSceneSafeRecallFilter::NAME_AND_COLOUR;
constexpr UWORD kFXSendSource = sFXSendSceneSafeRecallFilter::SOURCE_POINT;

// The tests fill mFilter record by record, pass it to the audio core with SetRecallFilters() or
// SetUpdateFilters(), and read the result back from the objects that hold the flags. The objects
// are looked up through mAudioCore, so the tests call Build() before they pass the filter on.
class cAudioCoreSceneFilterTest : public cAudioCoreLayoutTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, as the helpers below rely on the mAudioCore it provides for.
        cAudioCoreLayoutTest::SetUp();
        mFilter = std::make_unique<cStageBoxSceneSafesOrRecallFilter>();
    }
    cNameColourManager& Names(cAudioCoreDM::eNameColourManager manager) const
    {
        return *mAudioCore->GetNameColourManager(manager);
    }
    // GetChannelNameFilter() takes the kind of filter first: false reads the recall filter, true
    // the update filter. The two helpers keep that bare bool out of the tests, where a swapped
    // value would be hard to notice.
    bool RecallFiltered(cAudioCoreDM::eNameColourManager manager, UBYTE channel) const
    {
        return Names(manager).GetChannelNameFilter(false, channel);
    }
    bool UpdateFiltered(cAudioCoreDM::eNameColourManager manager, UBYTE channel) const
    {
        return Names(manager).GetChannelNameFilter(true, channel);
    }
    // Reads the flag from the select object itself, so a true here means the record was matched to
    // the right bus and handed through its driver.
    bool SelectFiltered(UBYTE bus) const
    {
        return mAudioCore->GetSendSourceSelectDriver(bus)->GetSendSourceSelect()->GetRecallFilter();
    }

    // GoogleTest makes a new fixture object for each test, so no flag passes from one test to
    // another. Within a test the flags stay set until they are cleared or Reset() is called.
    std::unique_ptr<cStageBoxSceneSafesOrRecallFilter> mFilter;
};

// ---------------------------------------------------------------- the effective recall filter

TEST_F(cAudioCoreSceneFilterTest, ARecallWithRoleZeroUsesTheSafesAndItsFilterAndARoleAddsItsSafes)
{
    Build();
    cSceneSafeManager& safes = *dynamic_cast<cSceneSafeManager*>(Find(cSceneSafeManager::kGlobalName));
    // Three sources get three different inputs: 3 in the global safes, 5 in the recall's own
    // filter and 7 in the safes of role 2. Each expectation below can thus be traced to a single
    // source.
    safes.GetSceneSafes().GetInputSceneSafeRecallFilter(3).mFlags[kInputName] = true;
    mFilter->GetInputSceneSafeRecallFilter(5).mFlags[kInputName] = true;
    mAudioCore->GetRoleManager()->GetRoleSceneSafeManager(2)->GetSceneSafes().GetInputSceneSafeRecallFilter(7).mFlags
        [kInputName] = true;

    // With role 0 the result is the global safes joined with the given filter, so 3 and 5 are
    // filtered. Input 7 must stay open although role 2 already has it marked.
    mAudioCore->SetRecallFilters(*mFilter, 0);
    EXPECT_TRUE(RecallFiltered(cAudioCoreDM::NAMES_INPUT, 3));
    EXPECT_TRUE(RecallFiltered(cAudioCoreDM::NAMES_INPUT, 5));
    EXPECT_FALSE(RecallFiltered(cAudioCoreDM::NAMES_INPUT, 7));

    mAudioCore->SetRecallFilters(*mFilter, 2);
    EXPECT_TRUE(RecallFiltered(cAudioCoreDM::NAMES_INPUT, 3));
    EXPECT_TRUE(RecallFiltered(cAudioCoreDM::NAMES_INPUT, 7));
    // The merged filter must carry the role's flag as well, not just the name manager that was set
    // from it.
    EXPECT_TRUE(mAudioCore->GetEffectiveRecallFilter().GetInputSceneSafeRecallFilter(7).IsSet(kInputName));
    // The given filter is left as it was.
    EXPECT_FALSE(mFilter->GetInputSceneSafeRecallFilter(3).IsSet(kInputName));

    // Going back to role 0 must release input 7. The effective filter is therefore worked out
    // afresh on each call; if it were added to the last result, the role's safes would stick after
    // the role had gone.
    mAudioCore->SetRecallFilters(*mFilter, 0);
    EXPECT_FALSE(RecallFiltered(cAudioCoreDM::NAMES_INPUT, 7));
}

TEST_F(cAudioCoreSceneFilterTest, AStereoPairTakesItsLeftRecordForRecallsAndOnlyItsLeftInputIsUpdateFiltered)
{
    // Pair 0 is inputs 0 and 1. Inputs 2 and 3 stay mono and act as the control: the flag set on 2
    // must not spread to 3.
    ConfigureStereoPairs({0});
    Build();
    mFilter->GetInputSceneSafeRecallFilter(0).mFlags[kInputName] = true;
    // Never visited: the pair's right record.
    mFilter->GetInputSceneSafeRecallFilter(1).mFlags[kInputName] = false;
    mFilter->GetInputSceneSafeRecallFilter(2).mFlags[kInputName] = true;
    mAudioCore->SetRecallFilters(*mFilter, 0);
    EXPECT_TRUE(RecallFiltered(cAudioCoreDM::NAMES_INPUT, 0));
    EXPECT_TRUE(RecallFiltered(cAudioCoreDM::NAMES_INPUT, 1));
    EXPECT_TRUE(RecallFiltered(cAudioCoreDM::NAMES_INPUT, 2));
    EXPECT_FALSE(RecallFiltered(cAudioCoreDM::NAMES_INPUT, 3));

    // Recall and update filters treat a pair differently. The recall above gave the left record's
    // flag to both sides. For updates the right side stays unfiltered, even with its own record
    // now set: neither the left record nor the right one reaches input 1.
    mFilter->GetInputSceneSafeRecallFilter(1).mFlags[kInputName] = true;
    mAudioCore->SetUpdateFilters(*mFilter);
    EXPECT_TRUE(UpdateFiltered(cAudioCoreDM::NAMES_INPUT, 0));
    EXPECT_FALSE(UpdateFiltered(cAudioCoreDM::NAMES_INPUT, 1));
    EXPECT_TRUE(UpdateFiltered(cAudioCoreDM::NAMES_INPUT, 2));
}

// ---------------------------------------------------------------- mixes and FX sends

// Mixes 0-1 mono groups, 2-3 mono FX sends, 4-5 mono auxes, 6-7 the stereo main, 8-9 the PAFL bus.
TEST_F(cAudioCoreSceneFilterTest, MixAndFXSendRecordsReachTheSendSourceSelectsOfTheirOwnBuses)
{
    Configure(kFXBeforeAuxes);
    Build();
    // One row sets one record and lists the complete set of buses it may reach. mSet is a plain
    // function pointer, so the lambdas in the table must not capture anything.
    struct sCase
    {
        const char* mName;
        void (*mSet)(cStageBoxSceneSafesOrRecallFilter&);
        std::vector<UBYTE> mFilteredBuses;
    };
    // Mix records are numbered by mix, FX send records by send. With two mono groups in front, FX
    // send record 1 belongs to bus 2 + 1 = 3, whereas mix record 1 belongs to bus 1, a mono group.
    const sCase cases[] = {
        {"mono group",
         [](cStageBoxSceneSafesOrRecallFilter& f) { f.GetMixSceneSafeRecallFilter(1).mFlags[kMixSource] = true; }, {1}},
        {"stereo main, both sides",
         [](cStageBoxSceneSafesOrRecallFilter& f) { f.GetMixSceneSafeRecallFilter(6).mFlags[kMixSource] = true; },
         {6, 7}},
        // An FX send's mix record is skipped; its FX send record counts.
        {"FX send mix record",
         [](cStageBoxSceneSafesOrRecallFilter& f) { f.GetMixSceneSafeRecallFilter(2).mFlags[kMixSource] = true; }, {}},
        {"mono FX send record",
         [](cStageBoxSceneSafesOrRecallFilter& f) { f.GetFXSendSceneSafeRecallFilter(1).mFlags[kFXSendSource] = true; },
         {3}},
        {"PAFL has no select of its own",
         [](cStageBoxSceneSafesOrRecallFilter& f) { f.GetMixSceneSafeRecallFilter(8).mFlags[kMixSource] = true; }, {}},
    };
    for (const sCase& test : cases)
    {
        SCOPED_TRACE(test.mName);
        // The cases share one filter, so without the reset the flags of earlier rows would still
        // be set. The call to SetRecallFilters() must also release selects filtered by the row
        // before: bus 1 has to read false again in the stereo main case.
        mFilter->Reset();
        test.mSet(*mFilter);
        mAudioCore->SetRecallFilters(*mFilter, 0);
        // The loop covers all buses, not just the expected ones, so a flag that lands on a wrong
        // bus fails too. For the two rows with an empty list no select at all may be filtered.
        for (UBYTE bus = 0; bus < cAudioCoreDM::kNumberOfMixes; ++bus)
        {
            const bool expected =
                std::find(test.mFilteredBuses.begin(), test.mFilteredBuses.end(), bus) != test.mFilteredBuses.end();
            EXPECT_EQ(SelectFiltered(bus), expected) << int(bus);
        }
    }
}

TEST_F(cAudioCoreSceneFilterTest, StereoFXSendRecordsFollowTheMonoOnesAndReachBothBusesAndTheirOwnNames)
{
    Configure(kEveryKind);
    Build();
    const sMixerConfigurationSettings& configuration = Configuration();
    // FX send records run through the mono sends first and then the stereo ones, so the first
    // stereo send's record number equals the count of mono sends. With 2 mono sends, for example,
    // record 2 would be stereo send 0 and record 3 stereo send 1.
    const UBYTE firstStereo = configuration.mNumberOfMonoFXSends;
    mFilter->GetFXSendSceneSafeRecallFilter(UBYTE(firstStereo + 1)).mFlags[kFXSendSource] = true;
    mFilter->GetFXSendSceneSafeRecallFilter(UBYTE(firstStereo + 1)).mFlags[kFXSendName] = true;
    mFilter->GetFXSendSceneSafeRecallFilter(0).mFlags[kFXSendName] = true;
    // Beyond both kinds: only the mono manager's name filter.
    mFilter->GetFXSendSceneSafeRecallFilter(15).mFlags[kFXSendName] = true;
    mAudioCore->SetRecallFilters(*mFilter, 0);
    // This is the left bus of the second stereo FX send; its right bus is the next number. One
    // record must filter both, while the first stereo send stays open.
    const UBYTE bus = configuration.GetNumberOfMixChannel(STEREO_FX_SEND_CHANNEL, 1);
    EXPECT_TRUE(SelectFiltered(bus));
    EXPECT_TRUE(SelectFiltered(UBYTE(bus + 1)));
    EXPECT_FALSE(SelectFiltered(configuration.GetNumberOfMixChannel(STEREO_FX_SEND_CHANNEL, 0)));
    EXPECT_TRUE(RecallFiltered(cAudioCoreDM::NAMES_STEREO_FX_SEND, 1));
    EXPECT_FALSE(RecallFiltered(cAudioCoreDM::NAMES_STEREO_FX_SEND, 0));
    EXPECT_TRUE(RecallFiltered(cAudioCoreDM::NAMES_MONO_FX_SEND, 0));
    EXPECT_TRUE(RecallFiltered(cAudioCoreDM::NAMES_MONO_FX_SEND, 15));
    // Number 1 is filtered among the stereo names but not among the mono ones, which shows that
    // the stereo record is not also written to the mono manager under the same number.
    EXPECT_FALSE(RecallFiltered(cAudioCoreDM::NAMES_MONO_FX_SEND, 1));
}

TEST_F(cAudioCoreSceneFilterTest, MixNameFiltersReachTheirStripTypesManagersAndSpareMixesAreSkippedSilently)
{
    Configure(kEveryKind);
    Build();
    const sMixerConfigurationSettings& configuration = Configuration();
    struct sStrip
    {
        eChannelStripType mType;
        UBYTE mNumber;
        cAudioCoreDM::eNameColourManager mManager;
    };
    // mNumber counts within the strip type and is the number the name manager uses. The filter's
    // records are indexed by mix, so GetNumberOfMixChannel() translates from one to the other
    // below.
    const sStrip strips[] = {
        {MONO_GROUP_CHANNEL, 1, cAudioCoreDM::NAMES_MONO_GROUP},
        {STEREO_GROUP_CHANNEL, 1, cAudioCoreDM::NAMES_STEREO_GROUP},
        {MONO_AUX_CHANNEL, 0, cAudioCoreDM::NAMES_MONO_AUX},
        {STEREO_AUX_CHANNEL, 1, cAudioCoreDM::NAMES_STEREO_AUX},
        {MAIN_CHANNEL, 2, cAudioCoreDM::NAMES_MAIN},
        {MONO_MATRIX_CHANNEL, 1, cAudioCoreDM::NAMES_MONO_MATRIX},
        {STEREO_MATRIX_CHANNEL, 0, cAudioCoreDM::NAMES_STEREO_MATRIX},
    };
    for (const sStrip& strip : strips)
    {
        mFilter->GetMixSceneSafeRecallFilter(configuration.GetNumberOfMixChannel(strip.mType, strip.mNumber))
            .mFlags[kMixName] = true;
    }
    // Every PAFL and spare mix record set: none of them has a name.
    for (UBYTE mix = 0; mix < cAudioCoreDM::kNumberOfMixes; ++mix)
    {
        if (configuration.GetChannelStripTypeFromMixNumber(mix) == NO_CHANNEL)
        {
            mFilter->GetMixSceneSafeRecallFilter(mix).mFlags[kMixName] = true;
        }
    }
    // The record just past the mono sends is stereo send 0. It must show up in the stereo manager
    // and leave mono send 0 unfiltered.
    mFilter->GetFXSendSceneSafeRecallFilter(UBYTE(configuration.mNumberOfMonoFXSends)).mFlags[kFXSendName] = true;
    // Clears what building the layout logged, so the error count at the end covers the two filter
    // calls alone.
    mLog.Clear();
    mAudioCore->SetUpdateFilters(*mFilter);
    mAudioCore->SetRecallFilters(*mFilter, 0);
    for (const sStrip& strip : strips)
    {
        SCOPED_TRACE(int(strip.mType));
        EXPECT_TRUE(UpdateFiltered(strip.mManager, strip.mNumber));
        // Picks another strip of the same type that must stay open: an even number gives 1 and an
        // odd one gives 0. Strip 0 is checked against 1, strip 1 against 0, and main 2 against 1.
        EXPECT_FALSE(UpdateFiltered(strip.mManager, UBYTE(1 - strip.mNumber % 2)));
        EXPECT_TRUE(RecallFiltered(strip.mManager, strip.mNumber));
    }
    EXPECT_TRUE(UpdateFiltered(cAudioCoreDM::NAMES_STEREO_FX_SEND, 0));
    EXPECT_FALSE(UpdateFiltered(cAudioCoreDM::NAMES_MONO_FX_SEND, 0));
    EXPECT_EQ(mLog.ErrorCount(), 0u) << (mLog.Errors().empty() ? "" : mLog.Errors().front());
}

// ---------------------------------------------------------------- FX returns, DCAs and the global objects

TEST_F(cAudioCoreSceneFilterTest, FXReturnsTakeTheirLeftRecordAndDCAsBeyondSixteenAreIgnored)
{
    Build();
    // FX returns have two records each, left then right, but one name. Record 6 is the left side
    // of return 6 / 2 = 3 and filters it. Record 9 is the right side of return 4 and must have no
    // effect.
    mFilter->GetFXReturnSceneSafeRecallFilter(6).mFlags[kInputName] = true;
    mFilter->GetFXReturnSceneSafeRecallFilter(9).mFlags[kInputName] = true;
    mFilter->GetDCASceneSafeRecallFilter(15).mFlags[sDCASceneSafeRecallFilter::NAME_AND_COLOUR] = true;
    // The filter has more DCA records than there are DCAs with names. Records 16 to 23 must be
    // dropped without an error; if the number wrapped instead, record 16 would filter DCA 0, which
    // is why DCA 0 is checked below.
    for (UBYTE dca = 16; dca < 24; ++dca)
    {
        mFilter->GetDCASceneSafeRecallFilter(dca).mFlags[sDCASceneSafeRecallFilter::NAME_AND_COLOUR] = true;
    }
    mLog.Clear();
    mAudioCore->SetRecallFilters(*mFilter, 0);
    mAudioCore->SetUpdateFilters(*mFilter);
    for (const bool update : {false, true})
    {
        SCOPED_TRACE(update);
        EXPECT_TRUE(Names(cAudioCoreDM::NAMES_FX_RETURN).GetChannelNameFilter(update, 3));
        EXPECT_FALSE(Names(cAudioCoreDM::NAMES_FX_RETURN).GetChannelNameFilter(update, 4));
        EXPECT_TRUE(Names(cAudioCoreDM::NAMES_DCA).GetChannelNameFilter(update, 15));
        EXPECT_FALSE(Names(cAudioCoreDM::NAMES_DCA).GetChannelNameFilter(update, 0));
    }
    EXPECT_EQ(mLog.ErrorCount(), 0u) << (mLog.Errors().empty() ? "" : mLog.Errors().front());
}

TEST_F(cAudioCoreSceneFilterTest, AnFXRecordsPEQFlagReachesTheEQOfItsOwnFXChannelOnly)
{
    Build();
    mFilter->GetFXSceneSafeRecallFilter(3).mFlags[sFXSceneSafeRecallFilter::FX_PEQ] = true;
    // A different flag on another FX record: it must not reach the EQ of channel 5, so the loop
    // expects channel 3 and no other.
    mFilter->GetFXSceneSafeRecallFilter(5).mFlags[sFXSceneSafeRecallFilter::FX_UNIT] = true;
    mAudioCore->SetRecallFilters(*mFilter, 0);
    for (UBYTE fx = 0; fx < 16; ++fx)
    {
        const cParametricEQUnit* eq = mAudioCore->GetFXChannel(fx)->GetParametricEQDriver()->GetParametricEQUnit();
        EXPECT_EQ(eq->mRecallFilter, fx == 3) << int(fx);
    }
    // The next recall without the flag lets the EQ be recalled again.
    mFilter->GetFXSceneSafeRecallFilter(3).mFlags[sFXSceneSafeRecallFilter::FX_PEQ] = false;
    mAudioCore->SetRecallFilters(*mFilter, 0);
    EXPECT_FALSE(mAudioCore->GetFXChannel(3)->GetParametricEQDriver()->GetParametricEQUnit()->mRecallFilter);
}

TEST_F(cAudioCoreSceneFilterTest, TheOtherRecordsBytesReachTheirGlobalObjects)
{
    Build();
    using sOther = sStageBoxOtherSceneSafeRecallFilter;
    // A reference into mFilter, so the flags set through it are part of the filter passed on
    // below.
    sOther& other = mFilter->GetOtherSceneSafeRecallFilter();
    other.mFlags[sOther::TALKBACK_HIGH_PASS_FILTER] = true;
    other.mFlags[sOther::FX_TAP_TEMPO] = true;
    // SOURCE_SELECT_CONTROLLERS is the first index of a run with one flag for each of the 20
    // controllers. Setting the two ends, 0 and 19, catches a run that starts or stops one place
    // off.
    other.mFlags[sOther::SOURCE_SELECT_CONTROLLERS + 0] = true;
    other.mFlags[sOther::SOURCE_SELECT_CONTROLLERS + 19] = true;
    mAudioCore->SetRecallFilters(*mFilter, 0);
    EXPECT_TRUE(mAudioCore->GetTalkbackHPF()->GetParametricEQUnit()->mRecallFilter);
    EXPECT_TRUE(dynamic_cast<cFXGlobalTapTempo*>(Find(cFXGlobalTapTempo::kName))->GetRecallFilter());
    for (UBYTE controller = 0; controller < 20; ++controller)
    {
        EXPECT_EQ(mAudioCore->GetSourceSelectorController(controller)->GetRecallFilter(),
                  controller == 0 || controller == 19)
            << int(controller);
    }
    // The objects keep their flags until they are told otherwise, so an empty filter has to write
    // false to them as well. If only set flags were passed on, a filter once applied would never
    // be released.
    mFilter->Reset();
    mAudioCore->SetRecallFilters(*mFilter, 0);
    EXPECT_FALSE(mAudioCore->GetTalkbackHPF()->GetParametricEQUnit()->mRecallFilter);
    EXPECT_FALSE(mAudioCore->GetSourceSelectorController(19)->GetRecallFilter());
}

// ---------------------------------------------------------------- names and colours by strip type

TEST_F(cAudioCoreSceneFilterTest, NamesAndColoursGoToTheManagerOfTheirStripType)
{
    Build();
    struct sType
    {
        eChannelStripType mType;
        cAudioCoreDM::eNameColourManager mManager;
        UBYTE mNumber;
    };
    // Mostly high strip numbers, to show that a manager's range is usable up to its end: input 95,
    // FX send 15 and DCA 15 are accepted here, and the next number of each is refused in the test
    // below.
    const sType types[] = {
        {INPUT_CHANNEL, cAudioCoreDM::NAMES_INPUT, 95},
        {MONO_GROUP_CHANNEL, cAudioCoreDM::NAMES_MONO_GROUP, 3},
        {STEREO_GROUP_CHANNEL, cAudioCoreDM::NAMES_STEREO_GROUP, 3},
        {MONO_AUX_CHANNEL, cAudioCoreDM::NAMES_MONO_AUX, 3},
        {STEREO_AUX_CHANNEL, cAudioCoreDM::NAMES_STEREO_AUX, 3},
        {MONO_FX_SEND_CHANNEL, cAudioCoreDM::NAMES_MONO_FX_SEND, 15},
        {STEREO_FX_SEND_CHANNEL, cAudioCoreDM::NAMES_STEREO_FX_SEND, 3},
        {MAIN_CHANNEL, cAudioCoreDM::NAMES_MAIN, 2},
        {MONO_MATRIX_CHANNEL, cAudioCoreDM::NAMES_MONO_MATRIX, 3},
        {STEREO_MATRIX_CHANNEL, cAudioCoreDM::NAMES_STEREO_MATRIX, 3},
        {FX_RETURN_CHANNEL, cAudioCoreDM::NAMES_FX_RETURN, 15},
        {DCA_CHANNEL, cAudioCoreDM::NAMES_DCA, 15},
    };
    for (const sType& type : types)
    {
        SCOPED_TRACE(int(type.mType));
        // Names hold eight characters. The nine of "Vox 12345" are cut to "Vox 1234" rather than
        // refused, and the manager and the core must return the same text.
        mAudioCore->SetChannelName(type.mType, type.mNumber, "Vox 12345");
        mAudioCore->SetChannelColour(type.mType, type.mNumber, RGB_LED_WHITE);
        EXPECT_STREQ(Names(type.mManager).GetChannelName(type.mNumber), "Vox 1234");
        EXPECT_STREQ(mAudioCore->GetChannelName(type.mType, type.mNumber), "Vox 1234");
        EXPECT_EQ(mAudioCore->GetChannelColour(type.mType, type.mNumber), RGB_LED_WHITE);
        // Colours stop at 7.
        mAudioCore->SetChannelColour(type.mType, type.mNumber, 8);
        EXPECT_EQ(mAudioCore->GetChannelColour(type.mType, type.mNumber), RGB_LED_WHITE);
    }
}

TEST_F(cAudioCoreSceneFilterTest, TypesWithoutNamesAndNumbersBeyondAManagersStripsAreRefused)
{
    Build();
    // Copied into a string so that the last check compares the text from before the refused
    // writes, not one buffer with itself.
    const std::string firstInput = mAudioCore->GetChannelName(INPUT_CHANNEL, 0);
    struct sRefused
    {
        eChannelStripType mType;
        UBYTE mNumber;
        // True for a type that has names but a number past its manager's last strip, which is
        // logged. A type without names is refused silently.
        bool mTraced;
    };
    // DCA 16, input 96, main 6 and mono FX send 16 test the first number past the end; 255 is the
    // largest a UBYTE can hold.
    const sRefused refused[] = {
        {NO_CHANNEL, 0, false},          {MONO_WEDGE_CHANNEL, 0, false}, {MIDI_CHANNEL, 0, false},
        {STEREO_PAFL_CHANNEL, 0, false}, {DCA_CHANNEL, 16, true},        {INPUT_CHANNEL, 96, true},
        {MAIN_CHANNEL, 6, true},         {MONO_FX_SEND_CHANNEL, 16, true}, {STEREO_GROUP_CHANNEL, 255, true},
    };
    for (const sRefused& test : refused)
    {
        SCOPED_TRACE(testing::Message() << int(test.mType) << " " << int(test.mNumber));
        mLog.Clear();
        EXPECT_EQ(mAudioCore->GetChannelName(test.mType, test.mNumber), nullptr);
        EXPECT_EQ(mAudioCore->GetChannelColour(test.mType, test.mNumber), 0);
        mAudioCore->SetChannelName(test.mType, test.mNumber, "Nope");
        mAudioCore->SetChannelColour(test.mType, test.mNumber, RGB_LED_RED);
        // Two reads and two writes are made per row, and each logs once when the number is too
        // high: 4 in all.
        EXPECT_EQ(mLog.Count("beyond the"), test.mTraced ? 4u : 0u);
    }
    // The refused writes must not have landed on a neighbouring or wrapped strip, such as input 0.
    EXPECT_EQ(mAudioCore->GetChannelName(INPUT_CHANNEL, 0), firstInput);
}

TEST_F(cAudioCoreSceneFilterTest, TheRightSideOfAStereoMainReadsItsLeftSidesName)
{
    Configure(kSurroundStereo);
    Build();
    for (UBYTE main = 0; main < 6; ++main)
    {
        // Written straight to the manager, so that all six mains store different names and a read
        // through the core shows which one it picked.
        Names(cAudioCoreDM::NAMES_MAIN).SetChannelName(main, std::string("Main " + std::to_string(main)).c_str());
    }
    // The core's read moves from a right side to its left one: 1 gives 0 and 5 gives 4. Main 3 is
    // odd too but no right side in this layout, so the rule follows the configuration and not the
    // parity of the number.
    EXPECT_STREQ(mAudioCore->GetChannelName(MAIN_CHANNEL, 1), "Main 0");
    EXPECT_STREQ(mAudioCore->GetChannelName(MAIN_CHANNEL, 5), "Main 4");
    EXPECT_STREQ(mAudioCore->GetChannelName(MAIN_CHANNEL, 3), "Main 3");
    // Only the read is adjusted.
    mAudioCore->SetChannelName(MAIN_CHANNEL, 1, "Right");
    EXPECT_STREQ(Names(cAudioCoreDM::NAMES_MAIN).GetChannelName(1), "Right");
    // With mono mains, number 1 is a strip of its own and its stored name shows again. The left
    // side is looked up at each read, and the name kept under number 1 was never overwritten.
    Configure(kSurroundMono);
    EXPECT_STREQ(mAudioCore->GetChannelName(MAIN_CHANNEL, 1), "Right");
}
} // namespace

namespace
{
// ---------------------------------------------------------------- forwarding

TEST_F(cAudioCoreSceneFilterTest, InsertAssignmentsReachTheirChannelAndNumbersBeyondAreTraced)
{
    Configure(kDefault);
    Build();
    // Mix numbers start at 0 and object names at 01, so mix 1 is "Channel 02". The trailing space
    // is part of the name, in the place where a stereo strip has Left or Right; the lookup needs
    // it.
    const auto* insert = dynamic_cast<const cInsertNetObject*>(Find("Insert, Mono Group Channel 02 "));
    ASSERT_NE(insert, nullptr);
    mAudioCore->AssignMixInsert(1, true, false);
    EXPECT_TRUE(insert->IsAssigned());
    mAudioCore->AssignMixInsert(1, false, false);
    EXPECT_FALSE(insert->IsAssigned());
    mLog.Clear();
    // Five calls with a number past the end and one trace expected from each, so a call that
    // ignored its bad number silently would make the count fall short. Inputs end at 95, which
    // makes 96 the first one refused.
    mAudioCore->AssignMixInsert(56, true, false);
    mAudioCore->MuteExternalInput(200, 0);
    mAudioCore->UnMuteExternalInput(56);
    mAudioCore->AssignInputInsert1(96, true, false);
    mAudioCore->AssignInputInsert2(255, true, false);
    EXPECT_EQ(mLog.Count("out of range"), 5u);
}
} // namespace
