// The routing cells on the in-process engine's mixers: the routing-type rule, the cells' names and
// flags, their links to the sends of the engine, the 5.1 and LCR+ image controls, and the
// assignment permission of their switches.
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "StageBox/Core/InputMixer.h"
#include "StageBox/Core/InputToMatrixProxy.h"
#include "StageBox/Core/MixMixer.h"
#include "TouchScreen/Forms/Routing/RoutingSendData.h"
#include "TouchScreen/Forms/Routing/RoutingSendData5P1.h"
#include "TouchScreen/Forms/Routing/RoutingSendDataLCRPlus.h"
#include "tests/TouchScreen/Forms/Routing/RoutingFixture.h"

#include <QSignalSpy>

#include <functional>
#include <memory>

namespace
{
using eType = cRoutingType::eRoutingType;

// The rule for every strip type of both ends, as the routing table reads: rows the cell's strip
// type (main and matrix by the flag), columns the linked channel's.
TEST(cRoutingTypeRuleTest, FollowsTheTableForEveryPairOfStripTypes)
{
    // The letters are not always initials: M stands for Matrix, so Main is A, Mix is X and Monitor
    // is W.
    constexpr eType N = cRoutingType::None, I = cRoutingType::Input, G = cRoutingType::Group,
                    A = cRoutingType::Main, X = cRoutingType::Mix, M = cRoutingType::Matrix,
                    D = cRoutingType::DCA, W = cRoutingType::Monitor;
    // Linked strip types 0 to 17: none, input, groups, auxes, FX sends, main, matrices, FX return,
    // DCA, wedge, IEM, MIDI, PAFLs.
    struct sRow
    {
        SLONG mCell;
        bool mFlag;
        eType mTypes[18];
    };
    // Read a row by the linked strip type as index: inputRow[4], an input beside a mono aux, is
    // Mix; inputRow[8], beside the main, is Main; inputRow[1], beside another input, is None
    // because two inputs have no send between them.
    const eType inputRow[18] = {N, N, G, G, X, X, X, X, A, M, M, N, D, W, W, N, N, N};
    const eType groupRow[18] = {N, I, N, N, X, X, X, X, A, M, M, I, D, W, W, N, N, N};
    // An aux or FX send cell has no send to another aux, FX send or the main, so columns 4 to 8
    // are None. Towards inputs, groups and FX returns, the type names the other end.
    const eType mixRow[18] = {N, I, G, G, N, N, N, N, N, M, M, I, D, W, W, N, N, N};
    const eType mainFlagRow[18] = {N, I, G, G, N, N, N, N, N, M, M, I, D, W, W, N, N, N};
    // Without the flag the main keeps just the matrix, DCA and monitor columns; the input, group
    // and FX return columns of the row above turn to None.
    const eType mainRow[18] = {N, N, N, N, N, N, N, N, N, M, M, N, D, W, W, N, N, N};
    // The auxes and the main give Matrix here, not a type of their own: matrixFlagRow[4] and
    // matrixFlagRow[8] are both M, while the FX sends in columns 6 and 7 stay None.
    const eType matrixFlagRow[18] = {N, I, G, G, M, M, N, N, M, N, N, I, D, W, W, N, N, N};
    const eType matrixRow[18] = {N, N, N, N, N, N, N, N, N, N, N, N, D, W, W, N, N, N};
    const eType noneRow[18] = {N, N, N, N, N, N, N, N, N, N, N, N, N, N, N, N, N, N};
    // The flag may change the answer for the main and the matrices, so those strip types appear
    // with both values. The other kinds that have sends come in pairs that share a row, one type
    // with the flag and one without. 99 is a cell type outside the table and must behave like a
    // type without sends.
    const struct
    {
        SLONG mCell;
        bool mFlag;
        const eType* mTypes;
    } rows[] = {
        {INPUT_CHANNEL, false, inputRow},       {FX_RETURN_CHANNEL, true, inputRow},
        {MONO_GROUP_CHANNEL, false, groupRow},  {STEREO_GROUP_CHANNEL, true, groupRow},
        {MONO_AUX_CHANNEL, false, mixRow},      {STEREO_AUX_CHANNEL, true, mixRow},
        {MONO_FX_SEND_CHANNEL, false, mixRow},  {STEREO_FX_SEND_CHANNEL, true, mixRow},
        {MAIN_CHANNEL, true, mainFlagRow},      {MAIN_CHANNEL, false, mainRow},
        {MONO_MATRIX_CHANNEL, true, matrixFlagRow}, {STEREO_MATRIX_CHANNEL, true, matrixFlagRow},
        {MONO_MATRIX_CHANNEL, false, matrixRow}, {STEREO_MATRIX_CHANNEL, false, matrixRow},
        {NO_CHANNEL, true, noneRow},            {DCA_CHANNEL, true, noneRow},
        {MONO_WEDGE_CHANNEL, true, noneRow},    {STEREO_IEM_CHANNEL, true, noneRow},
        {MIDI_CHANNEL, true, noneRow},          {STEREO_PAFL_CHANNEL, true, noneRow},
        {99, true, noneRow},
    };
    for (const auto& row : rows)
    {
        for (SLONG linked = 0; linked < 18; ++linked)
        {
            EXPECT_EQ(cRoutingSendData::RoutingTypeFromStripTypes(row.mCell, linked, row.mFlag), row.mTypes[linked])
                << "cell " << row.mCell << " flag " << row.mFlag << " linked " << linked;
        }
        // 99 and -1 lie past either end of the 18 columns. The rule has to answer None for them
        // whatever the cell type is.
        EXPECT_EQ(cRoutingSendData::RoutingTypeFromStripTypes(row.mCell, 99, row.mFlag), N) << row.mCell;
        EXPECT_EQ(cRoutingSendData::RoutingTypeFromStripTypes(row.mCell, -1, row.mFlag), N) << row.mCell;
    }
}

// Owns the cells that a test makes and takes them down before the engine fixture goes. Tests get
// plain pointers from Make() and must not delete them.
class cRoutingSendDataTest : public cRoutingFixture
{
protected:
    void SetUp() override
    {
        cRoutingFixture::SetUp();
        // One of each mix, so that every kind of send exists.
        ChannelsFollow(Configuration(1, 1, 1, 1, 1, 1, 1, 1, nMixerConfig::LR));
        // Links() follows a change of configuration or links throughout these tests, before
        // channels are looked up or subscribers are counted.
        Links();
    }
    void TearDown() override
    {
        // The drivers are destroyed by a call of their own before the cell is deleted. The base
        // teardown comes last, after Settle(), so that the cells are gone before the fixture
        // beneath them.
        for (cRoutingSendData* const cell : mCells)
        {
            cell->DestroyDrivers();
            delete cell;
        }
        mCells.clear();
        Settle();
        cRoutingFixture::TearDown();
    }
    // The list name becomes part of the names of the cell's controls. Two cells of one type on one
    // channel therefore need different list names, such as "Le Out" and "Ri Out", or their
    // controls would share a name.
    template <class tCell = cRoutingSendData>
    tCell* Make(cChannel* channel, eType type, const char* name = "Le Out")
    {
        auto* const cell = new tCell(name, channel, type, nullptr);
        mCells.push_back(cell);
        return cell;
    }

    // Owning pointers, deleted in TearDown(), also when an ASSERT ends a test early.
    std::vector<cRoutingSendData*> mCells;
};

TEST_F(cRoutingSendDataTest, NamesItsControlsAfterItsListTypeAndChannel)
{
    cChannel* const input = Channel(INPUT_CHANNEL, 0);
    ASSERT_NE(input, nullptr);
    cRoutingSendData* const cell = Make(input, cRoutingType::Main, "Le In");
    // The number shown counts from one: input index 0 is 1, and the FX return at index 1 below is
    // 2.
    EXPECT_EQ(cell->number(), 1);
    // After the list name come the routing type, the strip type and the channel's zero-based
    // index. "Le In 3 1.0" is type Main on strip type 1 (input), index 0; the FX return below,
    // with type Input, gives "Le Out 1 11.1".
    for (const char* name : {"Routing Send Level Le In 3 1.0", "Routing Send On Le In 3 1.0",
                             "Routing Pre Post Le In 3 1.0", "Routing Pan Le In 3 1.0"})
    {
        EXPECT_TRUE(Exists(name)) << name;
    }
    EXPECT_EQ(cell->name(), input->GetName());
    EXPECT_EQ(cell->shortName(), input->ShortName());
    // The four controls exist from construction, but the flags stay false until a link gives the
    // cell a send.
    EXPECT_FALSE(cell->hasLevel() || cell->hasAssign() || cell->hasPrePost() || cell->hasPan());
    EXPECT_FALSE(cell->isRoutingToSelf());
    // A later type does not rename the controls.
    cell->SetRoutingTypeFromChannel(Channel(MONO_AUX_CHANNEL, 0), false);
    EXPECT_EQ(cell->GetRoutingType(), cRoutingType::Mix);
    EXPECT_TRUE(Exists("Routing Send Level Le In 3 1.0"));

    cChannel* const fxReturn = Channel(FX_RETURN_CHANNEL, 1);
    ASSERT_NE(fxReturn, nullptr);
    cRoutingSendData* const returnCell = Make(fxReturn, cRoutingType::Input);
    EXPECT_EQ(returnCell->number(), 2);
    EXPECT_FALSE(returnCell->stereo());
    EXPECT_TRUE(Exists("Routing Pan Le Out 1 11.1"));

    // Destroyed drivers leave the registry.
    cell->DestroyDrivers();
    EXPECT_FALSE(Exists("Routing Send Level Le In 3 1.0"));
}

// One send of each kind: the cell channel, the linked one, the flag, the type the rule gives, and
// where the engine keeps the send's level, on, pre/post and pan (0: the send has none).
struct sLinkCase
{
    const char* mWhat;
    sChannelStripKey mCell;
    sChannelStripKey mLinked;
    bool mFlag;
    eType mType;
    const char* mObject;
    // Each function returns the parameter id for the pair of channels. A result of 0 demands that
    // the control is absent; an empty function leaves the control's flag unchecked.
    std::function<UWORD(const cChannel* cell, const cChannel* linked)> mLevel, mOn, mPrePost, mPan;
};

// Stands for a control that the send must not have. It differs from nullptr in the table, which
// makes the test skip the control.
UWORD None(const cChannel*, const cChannel*)
{
    return 0;
}

TEST_F(cRoutingSendDataTest, LinksEachKindOfSendToItsEngineParametersAndUnlinksThem)
{
    // Each input has a block of 56 parameters, one for each mix bus: input index 2 with bus number
    // b gives base + 112 + b. The input may be at either end of the pair, so it is picked out
    // first. The inner lambda copies base because it outlives the outer call.
    const auto inputToAux = [](UWORD base) {
        return [base](const cChannel* cell, const cChannel* linked) {
            const cChannel* const input = cell->isInput() ? cell : linked;
            const cChannel* const aux = cell->isInput() ? linked : cell;
            return UWORD(base + 56 * input->GetIndex() + aux->GetMixBusNumber());
        };
    };
    // The main takes one parameter for each input, so the linked channel does not enter: input
    // index 3 gives base + 3. The cell itself has to be the input.
    const auto inputToMain = [](UWORD base) {
        return [base](const cChannel* cell, const cChannel*) { return UWORD(base + cell->GetIndex()); };
    };
    // The stereo aux cases run from both ends and must arrive at the same kinds of parameters. A
    // mono aux has no pan, hence None; the pan of a send to the main is left to a test of its own,
    // hence nullptr. The last case checks that a pair without a send links nothing.
    const sLinkCase cases[] = {
        {"input beside the mono aux that the east block shows", {MONO_AUX_CHANNEL, 0}, {INPUT_CHANNEL, 0}, true,
         cRoutingType::Input, "Input Mixer", inputToAux(cInputMixer::AUX_GAIN), inputToAux(cInputMixer::AUX_ON),
         inputToAux(cInputMixer::AUX_PRE), None},
        {"stereo aux on an input's page, with its pan", {STEREO_AUX_CHANNEL, 0}, {INPUT_CHANNEL, 2}, true,
         cRoutingType::Input, "Input Mixer", inputToAux(cInputMixer::AUX_GAIN), inputToAux(cInputMixer::AUX_ON),
         inputToAux(cInputMixer::AUX_PRE), inputToAux(cInputMixer::AUX_PAN)},
        {"input on a stereo aux's page", {INPUT_CHANNEL, 1}, {STEREO_AUX_CHANNEL, 0}, false, cRoutingType::Mix,
         "Input Mixer", inputToAux(cInputMixer::AUX_GAIN), inputToAux(cInputMixer::AUX_ON),
         inputToAux(cInputMixer::AUX_PRE), inputToAux(cInputMixer::AUX_PAN)},
        {"input on the main's page", {INPUT_CHANNEL, 3}, {MAIN_CHANNEL, 0}, false, cRoutingType::Main,
         "Input Mixer", inputToMain(cInputMixer::MAIN_GAIN), inputToMain(cInputMixer::MAIN_ON), None, nullptr},
        {"main beside an input without the flag: no send", {MAIN_CHANNEL, 0}, {INPUT_CHANNEL, 0}, false,
         cRoutingType::None, "Input Mixer", None, None, None, None},
    };
    for (const sLinkCase& test : cases)
    {
        SCOPED_TRACE(test.mWhat);
        cChannel* const cell = Channel(test.mCell.mChannelStripType, test.mCell.mChannelStripTypeNumber);
        cChannel* const linked = Channel(test.mLinked.mChannelStripType, test.mLinked.mChannelStripTypeNumber);
        ASSERT_NE(cell, nullptr);
        ASSERT_NE(linked, nullptr);
        // The cell starts as None, so the type checked below can only come from the rule. It is
        // set before Link(), which needs it to find the send.
        cRoutingSendData* const send = Make(cell, cRoutingType::None);
        send->SetRoutingTypeFromChannel(linked, test.mFlag);
        EXPECT_EQ(send->GetRoutingType(), test.mType);
        // Ties each parameter function to the flag that reports its control. The order is the one
        // used for before[], so that a single index serves both.
        const std::pair<std::function<UWORD(const cChannel*, const cChannel*)>, bool (cRoutingSendData::*)() const>
            controls[] = {{test.mLevel, &cRoutingSendData::hasLevel},
                          {test.mOn, &cRoutingSendData::hasAssign},
                          {test.mPrePost, &cRoutingSendData::hasPrePost},
                          {test.mPan, &cRoutingSendData::hasPan}};
        UWORD before[4] = {};
        for (int i = 0; i < 4; ++i)
        {
            // Calling an empty std::function would throw, so emptiness is tested before the call.
            const UWORD parameter = controls[i].first ? controls[i].first(cell, linked) : 0;
            // Other parts of the engine's clients may already listen to the parameter. The counts
            // are therefore compared with this starting value and not with fixed numbers.
            before[i] = parameter != 0 ? Subscribers(test.mObject, parameter) : 0;
        }
        // The second argument tells linking from unlinking: 0 links here, while 1 below and 255 in
        // later tests unlink.
        send->Link(linked, 0);
        Links();
        for (int i = 0; i < 4; ++i)
        {
            if (!controls[i].first)
            {
                continue; // the send's own rule, checked elsewhere
            }
            const UWORD parameter = controls[i].first(cell, linked);
            // The outer parentheses are needed because a function call binds tighter than the
            // member pointer operator.
            EXPECT_EQ((send->*controls[i].second)(), parameter != 0) << "control " << i;
            if (parameter != 0)
            {
                // Exactly one more subscriber: a control linked twice would give two more and fail
                // as well.
                EXPECT_EQ(Subscribers(test.mObject, parameter), before[i] + 1) << "control " << i;
            }
        }
        // Unlinking has to bring each count back to its start; a subscription left behind would
        // show as one too many.
        send->Link(linked, 1);
        Links();
        for (int i = 0; i < 4; ++i)
        {
            const UWORD parameter = controls[i].first ? controls[i].first(cell, linked) : 0;
            if (parameter != 0)
            {
                EXPECT_EQ(Subscribers(test.mObject, parameter), before[i]) << "control " << i;
            }
        }
    }
}

TEST_F(cRoutingSendDataTest, LinksAnInputsMatrixSendThroughTheMatrixProxy)
{
    cChannel* const matrix = Channel(STEREO_MATRIX_CHANNEL, 0);
    cChannel* const input = Channel(INPUT_CHANNEL, 0);
    ASSERT_NE(matrix, nullptr);
    ASSERT_NE(input, nullptr);
    cRoutingSendData* const cell = Make(matrix, cRoutingType::None);
    // With the flag, a matrix beside an input gets type Input (matrixFlagRow[1]); without it the
    // type would be None and the link below would have nothing to connect.
    cell->SetRoutingTypeFromChannel(input, true);
    ASSERT_EQ(cell->GetRoutingType(), cRoutingType::Input);
    cell->Link(input, 0);
    Links();
    // The input's matrix send is reached through the proxy object, not through the "Input Mixer"
    // that serves its aux and main sends. The names are C strings, so their characters are
    // compared.
    EXPECT_STREQ(cell->GetLinkedObjectName(), "Input to Matrix Proxy");
    EXPECT_TRUE(cell->hasLevel());
    EXPECT_TRUE(cell->hasAssign());
    EXPECT_TRUE(cell->hasPan());
}

TEST_F(cRoutingSendDataTest, AssignsToADCAWithTheOnSwitchOnly)
{
    cChannel* const input = Channel(INPUT_CHANNEL, 4);
    cChannel* const dca = Channel(DCA_CHANNEL, 2);
    ASSERT_NE(input, nullptr);
    ASSERT_NE(dca, nullptr);
    cRoutingSendData* const cell = Make(input, cRoutingType::DCA, "Le DCA");
    // The assignments lie in blocks of 24 for each input, indexed by the DCA: input index 4 and
    // DCA index 2 give an offset of 24 * 4 + 2 = 98.
    const UWORD parameter = UWORD(cInputMixer::DCA_ASSIGN + 24 * 4 + 2);
    const UWORD before = Subscribers("Input Mixer", parameter);
    cell->Link(dca, 0);
    Links();
    EXPECT_TRUE(cell->hasAssign());
    EXPECT_FALSE(cell->hasLevel() || cell->hasPrePost() || cell->hasPan());
    EXPECT_EQ(Subscribers("Input Mixer", parameter), before + 1);
    // The switch writes the assignment: a second cell on the same assignment hears it.
    cRoutingSendData* const other = Make(input, cRoutingType::DCA, "Ri DCA");
    other->Link(dca, 0);
    Links();
    // The spy sits on the second cell, not on the one being switched, so the signal proves that
    // the value went through the engine and came back.
    QSignalSpy heard(other, &cRoutingSendData::sendOnChanged);
    cell->setSendOn(true);
    // The condition runs the event loop itself, because the answer reaches the cell through queued
    // events.
    ASSERT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        return heard.count() == 1;
    }));
    EXPECT_TRUE(other->sendOn());
    // The same value again does nothing.
    QSignalSpy again(cell, &cRoutingSendData::sendOnChanged);
    cell->setSendOn(true);
    // Gives a late signal time to arrive; without the wait, a count of zero would prove little.
    Settle();
    EXPECT_EQ(again.count(), 0);
    // Each cell holds a subscription of its own, so both have to unlink before the count returns
    // to its start.
    cell->Link(dca, 1);
    other->Link(dca, 1);
    Links();
    EXPECT_EQ(Subscribers("Input Mixer", parameter), before);
}

TEST_F(cRoutingSendDataTest, SwitchesChangeNothingWithoutTheirAssignmentPermission)
{
    cChannel* const input = Channel(INPUT_CHANNEL, 0);
    cChannel* const aux = Channel(MONO_AUX_CHANNEL, 0);
    cRoutingSendData* const cell = Make(aux, cRoutingType::None);
    cell->SetRoutingTypeFromChannel(input, true);
    cell->Link(input, 0);
    // A second cell on the same send, under another list name. It shows what the engine holds,
    // independent of what the first cell displays.
    cRoutingSendData* const watcher = Make(aux, cRoutingType::None, "Ri Out");
    watcher->SetRoutingTypeFromChannel(input, true);
    watcher->Link(input, 0);
    Links();
    ASSERT_TRUE(cell->hasAssign());
    ASSERT_TRUE(cell->hasPrePost());
    // The starting values are read, not assumed, so that the negated writes below are real changes
    // in either state.
    const bool on = cell->sendOn();
    const bool pre = cell->prePost();
    cUIUserProfileManager* const profiles = mHolder->GetUserProfileManager();
    ASSERT_NE(profiles, nullptr);
    profiles->SetCurrentUserPermission(nPermissions::CHANNEL_ASSIGNMENTS, false);
    cell->setSendOn(!on);
    cell->setPrePost(!pre);
    Links();
    Settle();
    EXPECT_EQ(cell->sendOn(), on);
    EXPECT_EQ(cell->prePost(), pre);
    // The cell's own values show that it did not switch locally; the watcher's show that no write
    // reached the engine.
    EXPECT_EQ(watcher->sendOn(), on);
    EXPECT_EQ(watcher->prePost(), pre);
    profiles->SetCurrentUserPermission(nPermissions::CHANNEL_ASSIGNMENTS, true);
    // The same write as before, now permitted. Its success shows that the permission was what held
    // it back.
    cell->setPrePost(!pre);
    ASSERT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        return watcher->prePost() == !pre;
    }));
    EXPECT_EQ(cell->prePost(), !pre);
}

TEST_F(cRoutingSendDataTest, AMuteGroupCellIsNamedByItsNumberAndAssignsTheMember)
{
    cChannel* muteGroup = nullptr;
    // Entries of the list may be null, so the first one that holds a channel is taken.
    for (cChannel* const channel : mChannels->GetMuteGroupChannels())
    {
        if (channel != nullptr && muteGroup == nullptr)
        {
            muteGroup = channel;
        }
    }
    ASSERT_NE(muteGroup, nullptr);
    cRoutingSendData* const cell = Make(muteGroup, cRoutingType::None, "Le MuteG");
    // The name is the channel number less 15, so a mute group with channel number 16 is called
    // "1".
    EXPECT_EQ(cell->name(), QString::number(muteGroup->GetChannelNumberInt() - 15));
    EXPECT_EQ(cell->reallyShortName(), QStringLiteral("MuteG"));
    cell->SetRoutingTypeFromChannel(Channel(INPUT_CHANNEL, 0), false);
    // No kind of send between an input and a mute group: the type stays None, nothing is linked,
    // and the assignment flag still follows the parameter.
    EXPECT_EQ(cell->GetRoutingType(), cRoutingType::None);
    // The counter is read directly before and after Link(), so a request queued by the call would
    // show as a difference.
    const unsigned queuedBefore = gSystemBuilder->GetQueued();
    cell->Link(Channel(INPUT_CHANNEL, 0), 0);
    EXPECT_EQ(gSystemBuilder->GetQueued(), queuedBefore);
    EXPECT_FALSE(cell->hasLevel() || cell->hasPrePost() || cell->hasPan());
}

TEST_F(cRoutingSendDataTest, ASendToAMonoMainStillHasItsPan)
{
    // Replaces the LR main of SetUp() by an LCR one. The channels are looked up after the change,
    // not before it.
    ChannelsFollow(Configuration(1, 1, 1, 1, 1, 1, 1, 1, nMixerConfig::LCR));
    Links();
    cChannel* const main = Channel(MAIN_CHANNEL, 0);
    cChannel* const input = Channel(INPUT_CHANNEL, 0);
    ASSERT_NE(main, nullptr);
    cRoutingSendData* const cell = Make(input, cRoutingType::Main, "Le In");
    cell->Link(main, 0);
    Links();
    EXPECT_TRUE(cell->hasLevel());
    EXPECT_FALSE(main->IsStereo());
    // The pan of a main send does not depend on the target being stereo. A rule that asked
    // IsStereo(), as would suit the auxes, would lose it here.
    EXPECT_TRUE(cell->hasPan());
}

TEST_F(cRoutingSendDataTest, AnUnlinkWithoutALinkChangesNothingAndQueuesNothing)
{
    cChannel* const input = Channel(INPUT_CHANNEL, 0);
    cChannel* const aux = Channel(STEREO_AUX_CHANNEL, 0);
    cRoutingSendData* const cell = Make(input, cRoutingType::Mix);
    // Both spies start before the unlink, so that a flag set to the value it already has would be
    // noticed if it still sent a signal.
    QSignalSpy level(cell, &cRoutingSendData::hasLevelChanged);
    QSignalSpy self(cell, &cRoutingSendData::isRoutingToSelfChanged);
    const unsigned queuedBefore = gSystemBuilder->GetQueued();
    cell->Link(aux, 255);
    EXPECT_EQ(gSystemBuilder->GetQueued(), queuedBefore);
    EXPECT_EQ(level.count(), 0);
    EXPECT_EQ(self.count(), 0);
    EXPECT_FALSE(cell->hasLevel());
    // A cell beside its own channel is routing to itself.
    cell->Link(input, 0);
    // The flag comes from Link() comparing the two channels; the cell's type, Mix, plays no part
    // in it.
    EXPECT_TRUE(cell->isRoutingToSelf());
    EXPECT_EQ(self.count(), 1);
}

// The image channel is the linked one on an Input cell, the cell's own otherwise; the 5.1 cell has
// no pan of its own (its pad stands for it), the LCR+ cell links only divergence and LCR mode
// beside the plain cell's controls.
TEST_F(cRoutingSendDataTest, MainCellsLinkTheImageOfTheirImageChannel)
{
    ChannelsFollow(Configuration(1, 1, 1, 1, 1, 1, 1, 1, nMixerConfig::SURR_5P1));
    Links();
    cChannel* const main = Channel(MAIN_CHANNEL, 0);
    cChannel* const input = Channel(INPUT_CHANNEL, 5);
    cChannel* const group = Channel(MONO_GROUP_CHANNEL, 0);
    ASSERT_NE(main, nullptr);
    ASSERT_NE(input, nullptr);
    ASSERT_NE(group, nullptr);
    struct sImage
    {
        const char* mWhat;
        cChannel* mCell;
        cChannel* mLinked;
        eType mType;
        const char* mObject;
        // Parameter ids for the image channel of the case. Inputs are found by their index, so
        // input 5 gives LCR_MODE + 5; a group is found by its mix bus number in the "Mix Mixer".
        UWORD mLCRMode;
        UWORD mSurroundX;
    };
    const sImage cases[] = {
        // The routing screen's output list: the current channel is the source.
        {"main cell on an input's page", main, input, cRoutingType::Input, "Input Mixer",
         UWORD(cInputMixer::LCR_MODE + 5), UWORD(cInputMixer::IMAGE_CONTROL_1 + 5)},
        // The main's input list: each cell's own channel is the source.
        {"group cell on the main's page", group, main, cRoutingType::Main, "Mix Mixer",
         UWORD(cMixMixer::LCR_MODE + group->GetMixBusNumber()),
         UWORD(cMixMixer::IMAGE_CONTROL_1 + group->GetMixBusNumber())},
        // A None cell still links its own channel's image.
        {"input cell of type None", input, main, cRoutingType::None, "Input Mixer", UWORD(cInputMixer::LCR_MODE + 5),
         UWORD(cInputMixer::IMAGE_CONTROL_1 + 5)},
    };
    for (const sImage& test : cases)
    {
        SCOPED_TRACE(test.mWhat);
        for (bool surround : {true, false})
        {
            // The two cell types share just their base, so one branch is cast to it to give the
            // conditional expression a type. The different list names keep the controls of the two
            // cells apart.
            cRoutingSendData* const cell = surround ? static_cast<cRoutingSendData*>(Make<cRoutingSendData5P1>(
                                                          test.mCell, test.mType, "Le Out"))
                                                    : Make<cRoutingSendDataLCRPlus>(test.mCell, test.mType, "Ri Out");
            EXPECT_EQ(cell->is5P1(), surround);
            EXPECT_EQ(cell->isLCRPlus(), !surround);
            const UWORD modeBefore = Subscribers(test.mObject, test.mLCRMode);
            const UWORD xBefore = Subscribers(test.mObject, test.mSurroundX);
            cell->Link(test.mLinked, 0);
            Links();
            EXPECT_EQ(Subscribers(test.mObject, test.mLCRMode), modeBefore + 1);
            // The plain cell's pan of a main send is the first image control too: the LCR+ cell
            // shows it, the 5.1 cell links it but never shows it.
            const bool routed = test.mType != cRoutingType::None;
            // The image link of the 5.1 cell and the pan link of a routed cell add up on one
            // parameter: a routed 5.1 cell adds 2, a 5.1 cell of type None adds 1, a routed LCR+
            // cell adds 1, and an LCR+ cell of type None adds 0.
            EXPECT_EQ(Subscribers(test.mObject, test.mSurroundX), xBefore + (surround ? 1 : 0) + (routed ? 1 : 0));
            EXPECT_EQ(cell->hasPan(), !surround && routed);
            cell->Link(test.mLinked, 255);
            Links();
            EXPECT_EQ(Subscribers(test.mObject, test.mLCRMode), modeBefore);
            EXPECT_EQ(Subscribers(test.mObject, test.mSurroundX), xBefore);
        }
    }
}

TEST_F(cRoutingSendDataTest, TheLCRModeListShowsTheEnginesModeAndSetsIt)
{
    cChannel* const main = Channel(MAIN_CHANNEL, 0);
    cChannel* const input = Channel(INPUT_CHANNEL, 0);
    auto* const cell = Make<cRoutingSendDataLCRPlus>(main, cRoutingType::Input);
    // The texts are there before the cell is linked; the link supplies the current index.
    QStringList texts = cell->GetLCRModeList()->GetDescriptions();
    EXPECT_EQ(texts, QStringList({"L R", "L C R", "L C R +"}));
    cell->Link(input, 0);
    Links();
    // The watcher is of the other cell class but has the same image channel, the input, so both
    // lists stand for one engine parameter.
    auto* const watcher = Make<cRoutingSendData5P1>(main, cRoutingType::Input, "Ri Out");
    watcher->Link(input, 0);
    Links();
    // Indices count from zero, so 2 is the third text, "L C R +". The change is awaited on the
    // watcher, which can only learn of it from the engine.
    cell->GetLCRModeList()->setCurrentIndex(2);
    ASSERT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        return watcher->GetLCRModeList()->GetCurrentIndex() == 2;
    }));
    EXPECT_EQ(watcher->GetLCRModeList()->GetCurrentDescription(), QStringLiteral("L C R +"));
}
} // namespace
