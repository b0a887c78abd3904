// The overview's bank, layer and strip models as the holder makes them beside the in-process
// engine, fed by strip settings sent to the real bank switcher manager as the surface's would
// arrive: the layer lists of both spill states, strips following the visible and spill
// assignments of their own bank only, shared back ends, back ends kept across an update, the
// configuration changes and the assignment events, and a bank the surface does not have.
#include "Common/TouchScreen/UIManagers/BankModel.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelStripManager.h"
#include "Common/TouchScreen/UIManagers/LayerModel.h"
#include "Common/TouchScreen/UIManagers/UIBankSwitcherManager.h"
#include "TouchScreen/Forms/Processing/Overview/MultiChannelInputStripBackEnd.h"
#include "tests/Common/TouchScreen/UIManagers/HolderChannelsFixture.h"
#include "tests/Support/JVNetFixture.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using nMixerConfig::LR;
using tEvent = cUIBankSwitcherManager::sUIStripAssignmentEvent;

// Builds the key used both in the reports sent and in the lookups that check them. A default
// sChannelStripKey, by contrast, leaves a strip on the empty back end.
sChannelStripKey Key(eChannelStripType type, UBYTE number)
{
    sChannelStripKey key;
    key.mChannelStripType = type;
    key.mChannelStripTypeNumber = number;
    return key;
}

// The key of every strip of every layer, as the surface sends a bank's strip settings.
typedef std::function<sChannelStripKey(UBYTE layer, UBYTE strip)> tAssignment;

// Tests here send a report as bytes and then wait, since the switcher stores the keys first and
// the bank models take them up later through queued slots. A test that calls a model's slot itself
// can check the result at once. Strips are compared by the address of their back end or channel,
// which is how sharing and reuse are told from making again.
class cBankModelTest : public cHolderChannelsFixture
{
protected:
    void SetUp() override
    {
        cHolderChannelsFixture::SetUp();
        if (HasFatalFailure())
        {
            return;
        }
        mSwitcher = mHolder->bankSwitcher();
        mStrips = mHolder->channelStripManager();
        ASSERT_NE(mSwitcher, nullptr);
        ASSERT_NE(mStrips, nullptr);
        mLeft = mHolder->leftBankModel();
        mRight = mHolder->rightBankModel();
        ASSERT_NE(mLeft, nullptr);
        ASSERT_NE(mRight, nullptr);
        mNumberOfStrips = mSwitcher->GetNumberOfStrips(LEFT_BANK);
        // The left bank's count also sizes the reports and loops for the right bank. With zero
        // strips the loops would pass without checking anything.
        ASSERT_GT(mNumberOfStrips, 0);
    }

    // Strip settings of one bank for the method, from this process as the switcher's links deliver.
    bool Send(UWORD method, const tAssignment& assignment)
    {
        // Two bytes per strip, type then number, with the strip running fastest. With 10 strips,
        // for example, layer 2 strip 3 starts at byte (2 * 10 + 3) * 2 = 46. A true result says
        // nothing about the models yet, so callers follow up with WaitUntil.
        QByteArray data;
        for (UBYTE layer = 0; layer < cBankModel::kNumberOfLayers; ++layer)
        {
            for (UBYTE strip = 0; strip < mNumberOfStrips; ++strip)
            {
                const sChannelStripKey key = assignment(layer, strip);
                data.append(char(key.mChannelStripType));
                data.append(char(key.mChannelStripTypeNumber));
            }
        }
        return SendFromNowhere(cUIBankSwitcherManager::kName, method, data);
    }

    // Gives null for a layer that does not exist. The strip index is not checked here, so callers
    // must keep it below the number of strips.
    static cChannelStrip* Strip(cBankModel* bank, cBankModel::eSpillState state, UBYTE layer, int strip)
    {
        cLayerModel* const model = bank->GetLayer(state, layer);
        return model != nullptr ? model->GetStrips()->at(strip) : nullptr;
    }
    // Tests wait for this to turn from null to a channel as the sign that an assignment has
    // reached the strip.
    static cChannel* ChannelOf(cBankModel* bank, cBankModel::eSpillState state, UBYTE layer, int strip)
    {
        cChannelStrip* const shown = Strip(bank, state, layer, strip);
        return shown != nullptr ? shown->GetChannelBackend()->GetChannel() : nullptr;
    }
    // Every strip of the bank's state shows nothing.
    bool ShowsNothing(cBankModel* bank, cBankModel::eSpillState state) const
    {
        for (UBYTE layer = 0; layer < cBankModel::kNumberOfLayers; ++layer)
        {
            for (int strip = 0; strip < mNumberOfStrips; ++strip)
            {
                // Compared by address: all empty strips must share the manager's one empty back
                // end, not merely have one without a channel.
                if (Strip(bank, state, layer, strip)->GetChannelBackend() != mStrips->GetEmptyBackEnd())
                {
                    return false;
                }
            }
        }
        return true;
    }

    // This and the pointers below are borrowed from the holder. They must not be used once it has
    // unloaded.
    cUIBankSwitcherManager* mSwitcher = nullptr;
    cChannelStripManager* mStrips = nullptr;
    cBankModel* mLeft = nullptr;
    cBankModel* mRight = nullptr;
    UBYTE mNumberOfStrips = 0;
};

TEST_F(cBankModelTest, EachBankHasSixLayersPerSpillStateOfItsStripsInOrder)
{
    // Read by property name, as QML does, and it must be the very object the C++ getter gives.
    EXPECT_EQ(mHolder->property("leftBankModel").value<cBankModel*>(), mLeft);
    EXPECT_EQ(mHolder->property("rightBankModel").value<cBankModel*>(), mRight);
    for (cBankModel* bank : {mLeft, mRight})
    {
        // The bankModel property stands for the unspilt layers only; the spill layers are reached
        // through GetLayers.
        EXPECT_EQ(bank->property("bankModel").value<QObject*>(), bank->GetLayers(cBankModel::Unspilt));
        for (cBankModel::eSpillState state : {cBankModel::Unspilt, cBankModel::DCA1})
        {
            QQmlObjectListModel<cLayerModel>* const layers = bank->GetLayers(state);
            ASSERT_NE(layers, nullptr);
            // Fatal, because the loop below indexes the six layers.
            ASSERT_EQ(layers->count(), 6);
            // The two states need lists of their own, or a spill would overwrite the visible
            // assignments.
            EXPECT_NE(layers, bank->GetLayers(state == cBankModel::Unspilt ? cBankModel::DCA1 : cBankModel::Unspilt));
            for (UBYTE layer = 0; layer < 6; ++layer)
            {
                cLayerModel* const model = layers->at(layer);
                EXPECT_EQ(model->GetLayer(), layer);
                EXPECT_EQ(model->GetBank(), bank->GetBank());
                ASSERT_EQ(model->GetStrips()->count(), mNumberOfStrips);
                for (int strip = 0; strip < mNumberOfStrips; ++strip)
                {
                    EXPECT_EQ(model->GetStrips()->at(strip)->GetStripIndex(), strip);
                    EXPECT_EQ(model->GetStrips()->at(strip)->property("stripIndex").toInt(), strip);
                }
            }
        }
        EXPECT_TRUE(ShowsNothing(bank, cBankModel::Unspilt));
        EXPECT_TRUE(ShowsNothing(bank, cBankModel::DCA1));
    }
    // The enumerator past the last state gives null instead of reading beyond the lists.
    EXPECT_EQ(mLeft->GetLayers(cBankModel::NumberOfSpillStates), nullptr);
}

TEST_F(cBankModelTest, StripsFollowTheAssignmentsOfTheirOwnBankAndState)
{
    // The spill lists follow only while the holder has a spill.
    mHolder->SetCurrentSpillChannel(mChannels->GetChannel(DCA_CHANNEL, 0));
    ASSERT_NE(mHolder->GetCurrentSpill(), nullptr);
    struct sCase
    {
        const char* mWhat;
        UWORD mMethod;
        bool mLeftBank;
        cBankModel::eSpillState mState;
    };
    // For both kinds of report the right bank's method number is the left bank's plus one.
    const sCase cases[] = {
        {"the left bank's visible strips", cUIBankSwitcherManager::STRIP_SETTINGS_WITH_FREEZE_PARAMETER, true,
         cBankModel::Unspilt},
        {"the right bank's visible strips", cUIBankSwitcherManager::STRIP_SETTINGS_WITH_FREEZE_PARAMETER + 1, false,
         cBankModel::Unspilt},
        {"the left bank's spill", cUIBankSwitcherManager::STRIP_SPILL_SETTINGS_PARAMETER, true, cBankModel::DCA1},
        {"the right bank's spill", cUIBankSwitcherManager::STRIP_SPILL_SETTINGS_PARAMETER + 1, false,
         cBankModel::DCA1},
    };
    // Moves on by one bank's strips per case, so no case can pass on what an earlier one left.
    // With 8 strips the cases would use inputs 0 to 7, 8 to 15, 16 to 23 and 24 to 31.
    UBYTE input = 0;
    for (const sCase& c : cases)
    {
        cBankModel* const bank = c.mLeftBank ? mLeft : mRight;
        cBankModel* const other = c.mLeftBank ? mRight : mLeft;
        const cBankModel::eSpillState otherState = c.mState == cBankModel::Unspilt ? cBankModel::DCA1 : cBankModel::Unspilt;
        // Noted before sending, because earlier cases have filled some lists. In the third case
        // the left bank's unspilt layers already hold the first case's strips, so they must stay
        // filled, not become empty.
        const bool otherStateWasEmpty = ShowsNothing(bank, otherState);
        const bool otherBankWasEmpty = ShowsNothing(other, c.mState);
        // The testers are attached before the report so that they follow the changes as they
        // happen. In Fatal mode a model breaking Qt's rules ends the program.
        QAbstractItemModelTester layers(bank->GetLayers(c.mState), QAbstractItemModelTester::FailureReportingMode::Fatal);
        QAbstractItemModelTester strips(bank->GetLayer(c.mState, 2)->GetStrips(),
                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
        QSignalSpy changed(bank->GetLayer(c.mState, 2)->GetStrips(), &QAbstractItemModel::dataChanged);
        // Input n + strip on layer 2, a DCA on strip 1 of layer 5.
        const UBYTE first = input;
        ASSERT_TRUE(Send(c.mMethod, [first](UBYTE layer, UBYTE strip) {
            if (layer == 2)
            {
                return Key(INPUT_CHANNEL, UBYTE(first + strip));
            }
            return layer == 5 && strip == 1 ? Key(DCA_CHANNEL, 3) : sChannelStripKey();
        }));
        // Layer 5 is the last in the report, so once its DCA shows, layers 2 and 0 can be checked
        // below without waiting again.
        ASSERT_TRUE(WaitUntil([&] { return ChannelOf(bank, c.mState, 5, 1) == mChannels->GetChannel(DCA_CHANNEL, 3); }))
            << c.mWhat;
        for (int strip = 0; strip < mNumberOfStrips; ++strip)
        {
            EXPECT_EQ(ChannelOf(bank, c.mState, 2, strip), mChannels->GetChannel(INPUT_CHANNEL, UBYTE(first + strip)))
                << c.mWhat << ", strip " << strip;
            EXPECT_EQ(Strip(bank, c.mState, 2, strip)->GetChannelBackend()->GetStripType(),
                      cMultiChannelStripBackEnd::Input);
            // Layer 0 was sent with default keys, so nothing from layer 2 may have slipped into
            // it.
            EXPECT_EQ(Strip(bank, c.mState, 0, strip)->GetChannelBackend(), mStrips->GetEmptyBackEnd()) << c.mWhat;
        }
        // Each strip of layer 2 gets a new input, so at least one change per strip is due. More
        // are allowed, as a strip may be announced more than once.
        EXPECT_GE(changed.count(), mNumberOfStrips) << c.mWhat;
        EXPECT_EQ(ShowsNothing(bank, otherState), otherStateWasEmpty) << c.mWhat << ": the other state stays";
        EXPECT_EQ(ShowsNothing(other, c.mState), otherBankWasEmpty) << c.mWhat << ": the other bank stays";
        input = UBYTE(input + mNumberOfStrips);
    }
    // The DCA is on four lists and has one back end.
    cMultiChannelStripBackEnd* const dca = Strip(mLeft, cBankModel::Unspilt, 5, 1)->GetChannelBackend();
    EXPECT_EQ(Strip(mRight, cBankModel::DCA1, 5, 1)->GetChannelBackend(), dca);
    // One connection for each strip showing DCA 3: two banks times two spill states.
    EXPECT_EQ(dca->GetConnectionCount(), 4);
}

TEST_F(cBankModelTest, ASpillReportWithoutASpillChannelLeavesTheSpillLayers)
{
    ASSERT_EQ(mHolder->GetCurrentSpill(), nullptr);
    // Told on the message thread, after the bank models' queued slot has been posted.
    std::atomic<int> reports{0};
    // Qt calls the receivers of a signal in the order they were connected, and the bank models
    // were there first. The direct connection counts on the emitting thread, hence the atomic
    // counter.
    QObject::connect(mSwitcher, &cUIBankSwitcherManager::BankSpillConfigurationChanged, mSwitcher,
            [&reports](eBank) { ++reports; }, Qt::DirectConnection);
    ASSERT_TRUE(Send(cUIBankSwitcherManager::STRIP_SPILL_SETTINGS_PARAMETER,
                     [](UBYTE, UBYTE strip) { return Key(INPUT_CHANNEL, strip); }));
    ASSERT_TRUE(WaitUntil([&] { return reports.load() == 1; }));
    // Runs the slot calls already posted. Without this the spill layers would look untouched just
    // because nothing had been delivered yet.
    QCoreApplication::processEvents();
    // The switcher keeps the keys even though no layer shows them, which the second half of the
    // test relies on.
    EXPECT_EQ(mSwitcher->GetSpillChannelStripKeys(LEFT_BANK, 0).value(0).mChannelStripType, INPUT_CHANNEL);
    EXPECT_TRUE(ShowsNothing(mLeft, cBankModel::DCA1));
    // A visible report re-runs the spill layers too, from what the switcher has stored.
    ASSERT_TRUE(Send(cUIBankSwitcherManager::STRIP_SETTINGS_WITH_FREEZE_PARAMETER + 1,
                     [](UBYTE, UBYTE) { return Key(DCA_CHANNEL, 0); }));
    ASSERT_TRUE(WaitUntil([&] { return ChannelOf(mRight, cBankModel::Unspilt, 0, 0) != nullptr; }));
    // The report was for the right bank and named DCA 0, yet the left bank's spill now shows input
    // 0. That key can only come from the earlier spill report.
    EXPECT_EQ(ChannelOf(mLeft, cBankModel::DCA1, 0, 0), mChannels->GetChannel(INPUT_CHANNEL, 0));
}

TEST_F(cBankModelTest, AnUpdateWithTheSameKeysChangesNothingAndKeepsMovedBackEnds)
{
    ASSERT_TRUE(Send(cUIBankSwitcherManager::STRIP_SETTINGS_WITH_FREEZE_PARAMETER,
                     [](UBYTE layer, UBYTE strip) { return layer == 0 ? Key(INPUT_CHANNEL, strip) : sChannelStripKey(); }));
    ASSERT_TRUE(WaitUntil([&] { return ChannelOf(mLeft, cBankModel::Unspilt, 0, 0) != nullptr; }));
    cChannelStrip* const strip0 = Strip(mLeft, cBankModel::Unspilt, 0, 0);
    cChannelStrip* const strip1 = Strip(mLeft, cBankModel::Unspilt, 0, 1);
    // A QPointer turns null when its object is deleted, so it can tell a kept back end from a new
    // one made at the same address.
    QPointer<cMultiChannelStripBackEnd> moved = strip0->GetChannelBackend();
    QSignalSpy changed0(strip0, &cChannelStrip::channelBackendChanged);
    QSignalSpy changed1(strip1, &cChannelStrip::channelBackendChanged);

    // The same keys again: nothing is emitted.
    mLeft->VisibleStripsChanged();
    // The slot was called directly on this thread, so the counts are final without waiting.
    EXPECT_EQ(changed0.count(), 0);
    EXPECT_EQ(changed1.count(), 0);
    // The same rule for the single-strip path that assignment events would use: an equal key is no
    // change.
    mLeft->GetLayer(cBankModel::Unspilt, 0)->UpdateStrip(0, Key(INPUT_CHANNEL, 0));
    EXPECT_EQ(changed0.count(), 0);

    // Input 0 moves from strip 0 to strip 1 in one report: its back end is kept, not made again.
    ASSERT_TRUE(Send(cUIBankSwitcherManager::STRIP_SETTINGS_WITH_FREEZE_PARAMETER, [](UBYTE layer, UBYTE strip) {
        if (layer != 0)
        {
            return sChannelStripKey();
        }
        // Strip 0 lets go of input 0 and strip 1 takes it up in the same report. A back end
        // dropped the moment its last strip left would have to be made again. Input 1 is no longer
        // on any strip.
        return strip == 0 ? Key(INPUT_CHANNEL, 40) : strip == 1 ? Key(INPUT_CHANNEL, 0) : Key(INPUT_CHANNEL, strip);
    }));
    ASSERT_TRUE(WaitUntil([&] { return ChannelOf(mLeft, cBankModel::Unspilt, 0, 1) == mChannels->GetChannel(INPUT_CHANNEL, 0); }));
    // Lets outstanding work finish first, so that a back end deleted late is noticed too.
    Settle();
    ASSERT_FALSE(moved.isNull());
    EXPECT_EQ(strip1->GetChannelBackend(), moved.data());
    // A second round of assignments would mean the back end was kept but its links were built
    // again.
    EXPECT_EQ(dynamic_cast<cMultiChannelInputStripBackEnd*>(moved.data())->GetTimesAssignmentsMade(), 1);
    // Fatal, because the next line reads the first recorded signal.
    ASSERT_EQ(changed1.count(), 1);
    // The signal carries the new back end as its argument, so a receiver need not ask the strip
    // for it.
    EXPECT_EQ(changed1.at(0).at(0).value<cMultiChannelStripBackEndPtr>().Get(), moved.data());
    // Counted since before the repeated keys, so this is the one change from input 0 to input 40.
    EXPECT_EQ(changed0.count(), 1);
    // Strip 2 keeps input 2.
    EXPECT_EQ(Strip(mLeft, cBankModel::Unspilt, 0, 2)->GetChannelBackend()->GetChannel(),
              mChannels->GetChannel(INPUT_CHANNEL, 2));
    // Once no strip shows input 1, its back end goes.
    EXPECT_EQ(mStrips->GetCachedBackEnd(Key(INPUT_CHANNEL, 1)), nullptr);
}

TEST_F(cBankModelTest, AConfigurationChangeGivesTheStripsTheKeysNewChannels)
{
    // Starts with four auxes and no groups; the second configuration below adds two groups.
    ChannelsFollow(Configuration(0, 0, 4, 0, 0, 0, 0, 0, LR));
    ASSERT_TRUE(Send(cUIBankSwitcherManager::STRIP_SETTINGS_WITH_FREEZE_PARAMETER,
                     [](UBYTE layer, UBYTE strip) { return layer == 1 && strip == 3 ? Key(MONO_AUX_CHANNEL, 0) : sChannelStripKey(); }));
    ASSERT_TRUE(WaitUntil([&] { return ChannelOf(mLeft, cBankModel::Unspilt, 1, 3) != nullptr; }));
    // Keeps watch on the old back end without keeping it alive.
    QPointer<cMultiChannelStripBackEnd> before = Strip(mLeft, cBankModel::Unspilt, 1, 3)->GetChannelBackend();
    cChannel* const first = before->GetChannel();
    ASSERT_EQ(first, mChannels->GetChannel(MONO_AUX_CHANNEL, 0));

    // Two groups come first: aux 0 is another mix channel, which the strip shows once the holder
    // has told the bank models.
    ChannelsFollow(Configuration(2, 0, 4, 0, 0, 0, 0, 0, LR));
    cChannel* const second = mChannels->GetChannel(MONO_AUX_CHANNEL, 0);
    // If the aux kept its channel, the wait below would succeed at once and prove nothing.
    ASSERT_NE(second, first);
    // No strip settings are sent again. The key is the same as before, so the strip must be looked
    // up anew because of the configuration change alone.
    ASSERT_TRUE(WaitUntil([&] { return ChannelOf(mLeft, cBankModel::Unspilt, 1, 3) == second; }));
    // The old back end may outlast the strip's change, so its end gets a wait of its own.
    EXPECT_TRUE(WaitUntil([&] { return before.isNull(); }));
    // The cache holds one back end per key, and the entry for this unchanged key must now be the
    // new one.
    EXPECT_EQ(mStrips->GetCachedBackEnd(Key(MONO_AUX_CHANNEL, 0))->GetChannel(), second);
}

// Setup's mixer configuration with four mono FX sends, which the engine lays out before the auxes:
// the aux strips move to other mix channels, each made once, with no link to an empty name.
TEST_F(cBankModelTest, FXSendsLaidOutBeforeTheAuxesMoveTheAuxStripsWithoutMakingADriverTwice)
{
    ChannelsFollow(Configuration(0, 0, 4, 0, 0, 0, 0, 0, LR));
    ASSERT_TRUE(Send(cUIBankSwitcherManager::STRIP_SETTINGS_WITH_FREEZE_PARAMETER, [](UBYTE layer, UBYTE strip) {
        return layer == 1 && strip < 4 ? Key(MONO_AUX_CHANNEL, strip) : sChannelStripKey();
    }));
    // Asks for the aux channels each time it runs, so the same check serves before and after the
    // configuration moves them.
    const auto showsTheAuxes = [&] {
        for (UBYTE aux = 0; aux < 4; ++aux)
        {
            if (ChannelOf(mLeft, cBankModel::Unspilt, 1, aux) != mChannels->GetChannel(MONO_AUX_CHANNEL, aux))
            {
                return false;
            }
        }
        return true;
    };
    ASSERT_TRUE(WaitUntil(showsTheAuxes));
    // The builder has to finish the first configuration before the log is cleared, or its late
    // messages would be taken for those of the second.
    ASSERT_TRUE(BuilderSettled());
    cChannel* const first = mChannels->GetChannel(MONO_AUX_CHANNEL, 0);
    mLog.Clear();

    ChannelsFollow(Configuration(0, 0, 4, 0, 4, 0, 0, 0, LR));
    // Shows that the FX sends really moved the auxes; otherwise the checks of the log would cover
    // nothing.
    ASSERT_NE(mChannels->GetChannel(MONO_AUX_CHANNEL, 0), first);
    ASSERT_TRUE(WaitUntil(showsTheAuxes));
    // Strips can show their new channels while drivers are still being built, so the log is read
    // only after the builder is done.
    ASSERT_TRUE(BuilderSettled());
    std::string errors;
    // Joined into one text so that a failing check prints all that was logged.
    for (const std::string& error : mLog.Errors())
    {
        errors += error + "\n";
    }
    // This would be logged if a strip's new drivers were made under a name that its old ones still
    // hold.
    EXPECT_FALSE(mLog.HasErrorContaining("not unique")) << errors;
    EXPECT_FALSE(mLog.HasErrorContaining("Link refused")) << errors;
    EXPECT_FALSE(mLog.HasErrorContaining("Can't find = \"\"")) << errors;
    // The strips of the channels that became FX sends ask for none of their old mixes' processing.
    EXPECT_FALSE(mLog.HasErrorContaining("Mix Channel")) << errors;
}

// A strip whose key's old back end waits for a busy builder shows nothing until that one's drivers
// have gone, then the key's new channel.
TEST_F(cBankModelTest, AStripWaitingForItsKeysOldBackEndShowsTheNewChannelOnceThatHasGone)
{
    ChannelsTake(Configuration(0, 0, 4, 0, 0, 0, 0, 0, LR));
    ASSERT_TRUE(Send(cUIBankSwitcherManager::STRIP_SETTINGS_WITH_FREEZE_PARAMETER,
                     [](UBYTE layer, UBYTE strip) { return layer == 1 && strip == 3 ? Key(MONO_AUX_CHANNEL, 0) : sChannelStripKey(); }));
    cChannel* const first = mChannels->GetChannel(MONO_AUX_CHANNEL, 0);
    ASSERT_TRUE(WaitUntil([&] { return ChannelOf(mLeft, cBankModel::Unspilt, 1, 3) == first; }));

    ChannelsTake(Configuration(2, 0, 4, 0, 0, 0, 0, 0, LR));
    cChannel* const second = mChannels->GetChannel(MONO_AUX_CHANNEL, 0);
    // The key must lead to another channel for there to be an old back end to wait for.
    ASSERT_NE(second, first);
    // Settled before the builder is held, so that what stays pending afterwards comes only from
    // the strip's change.
    ASSERT_TRUE(BuilderSettled());
    mLog.Clear();
    // Holds the builder so that the old back end's drivers cannot go yet. Every path from here
    // must reach ExitBusy, so the check in between is not a fatal one that would return early.
    gSystemBuilder->EnterBusy();
    // Called by hand while the builder is held, so the strip asks for its key's back end at
    // exactly the awkward moment.
    mLeft->VisibleStripsChanged();
    // Read before any event is handled. Keeping the old back end would show the wrong channel, and
    // making the new one now would clash with the old drivers.
    EXPECT_EQ(Strip(mLeft, cBankModel::Unspilt, 1, 3)->GetChannelBackend(), mStrips->GetEmptyBackEnd());
    gSystemBuilder->ExitBusy();
    // Nothing is sent or called again after the builder is released: the waiting strip has to take
    // up the new channel by itself.
    EXPECT_TRUE(WaitUntil([&] { return ChannelOf(mLeft, cBankModel::Unspilt, 1, 3) == second; }));
    EXPECT_FALSE(mLog.HasErrorContaining("not unique"));
}

TEST_F(cBankModelTest, AssignmentEventsReachOnlyTheirBanksLayersAndStrips)
{
    struct sCase
    {
        const char* mWhat;
        tEvent mEvent;
        // Where the key shows afterwards, or none.
        bool mShownOnLeft;
        // Part of the trace expected for a place the bank does not have, or null where none is
        // checked.
        const char* mTrace;
    };
    // Besides the two valid places, one event names layer 6, just past the last layer 5, and one
    // names strip 200.
    const sCase cases[] = {
        {"an assignment of the left bank", tEvent{LEFT_BANK, 3, 4, Key(INPUT_CHANNEL, 10)}, true, nullptr},
        {"one of the right bank", tEvent{RIGHT_BANK, 3, 5, Key(INPUT_CHANNEL, 11)}, false, nullptr},
        {"a layer beyond the six", tEvent{LEFT_BANK, 6, 0, Key(INPUT_CHANNEL, 12)}, false, "has no layer 6"},
        {"a strip beyond the layer", tEvent{LEFT_BANK, 0, 200, Key(INPUT_CHANNEL, 13)}, false, "has no strip 200"},
    };
    for (const sCase& c : cases)
    {
        // The slot gets the event directly, without the switcher, so the left model itself has to
        // sort out the right bank's event. Only the traces of this one call are captured.
        const std::string traces = CaptureJVNetTraces([&] { mLeft->BankConfigurationChangedSlot({c.mEvent}); });
        // The range checks come first because Strip does not check its index: looking up strip 200
        // would read past the list. Such an event counts as not shown.
        const bool shown = c.mEvent.mLayer < 6 && c.mEvent.mStrip < mNumberOfStrips &&
                           ChannelOf(mLeft, cBankModel::Unspilt, c.mEvent.mLayer, c.mEvent.mStrip) ==
                               mChannels->GetChannel(c.mEvent.mKey);
        EXPECT_EQ(shown, c.mShownOnLeft) << c.mWhat;
        // Events that fit the model are not checked for traces.
        if (c.mTrace != nullptr)
        {
            EXPECT_NE(traces.find(c.mTrace), std::string::npos) << c.mWhat << ": " << traces;
        }
    }
    EXPECT_TRUE(ShowsNothing(mRight, cBankModel::Unspilt)) << "the left bank's model changes nothing of the right";
    // The foreign event must not even have a back end made for its key, which the strips alone
    // would not reveal.
    EXPECT_EQ(mStrips->GetCachedBackEnd(Key(INPUT_CHANNEL, 11)), nullptr);
}

TEST_F(cBankModelTest, ABankTheSurfaceDoesNotHaveHasLayersWithoutStrips)
{
    // A bank value for which the switcher reports no strips, as the next line makes sure.
    const eBank missing = eBank(2);
    ASSERT_EQ(mSwitcher->GetNumberOfStrips(missing), 0);
    // Made here instead of by the holder, and gone at the end of the test, before the switcher and
    // the strip manager it refers to.
    cBankModel bank(missing, *mSwitcher, *mStrips, nullptr);
    for (cBankModel::eSpillState state : {cBankModel::Unspilt, cBankModel::DCA1})
    {
        // The layers exist even without strips, so code walking a bank finds six empty lists and
        // no null.
        ASSERT_EQ(bank.GetLayers(state)->count(), 6);
        for (UBYTE layer = 0; layer < 6; ++layer)
        {
            EXPECT_EQ(bank.GetLayer(state, layer)->GetStrips()->count(), 0);
        }
    }
    // Reports of the real banks pass it by.
    bank.VisibleStripsChanged();
    // Given its own bank, so the slot does not turn away early for a foreign one. With no strips
    // there is still nothing to update.
    bank.SpillConfigurationChangedSlot(missing);
    EXPECT_EQ(bank.GetLayer(cBankModel::Unspilt, 0)->GetStrips()->count(), 0);
}

TEST_F(cBankModelTest, TheHolderReleasesTheBankModelsWithTheConnection)
{
    // The holder deletes the model, so the plain pointer could not be tested afterwards.
    QPointer<cBankModel> left = mLeft;
    ASSERT_TRUE(Send(cUIBankSwitcherManager::STRIP_SETTINGS_WITH_FREEZE_PARAMETER,
                     [](UBYTE, UBYTE strip) { return Key(INPUT_CHANNEL, strip); }));
    // The last layer showing its first strip means the whole report has been taken up, so layer 0
    // can be read next.
    ASSERT_TRUE(WaitUntil([&] { return ChannelOf(mLeft, cBankModel::Unspilt, 5, 0) != nullptr; }));
    QPointer<cMultiChannelStripBackEnd> shown = Strip(mLeft, cBankModel::Unspilt, 0, 0)->GetChannelBackend();
    // A report still on its way when the connection goes reaches nothing.
    ASSERT_TRUE(Send(cUIBankSwitcherManager::STRIP_SETTINGS_WITH_FREEZE_PARAMETER,
                     [](UBYTE, UBYTE strip) { return Key(INPUT_CHANNEL, UBYTE(strip + 20)); }));
    // Called without handling events after the second report, so that report can still be under
    // way when the models go.
    mHolder->UnloadAll();
    // The getters give null at once, before the objects themselves need to be gone.
    EXPECT_EQ(mHolder->leftBankModel(), nullptr);
    EXPECT_EQ(mHolder->rightBankModel(), nullptr);
    // Gives the late report its chance to arrive; a slot call to a deleted model would show up
    // here.
    Settle();
    // Model and back end may be deleted later than the unload itself, so both are waited for. From
    // here on mLeft and mRight must not be used.
    EXPECT_TRUE(WaitUntil([&] { return left.isNull() && shown.isNull(); }));
}
} // namespace
