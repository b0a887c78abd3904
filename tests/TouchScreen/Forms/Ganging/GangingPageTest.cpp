// The ganging page's back end beside the in-process engine's "Channel Ganging" and the holder's
// channels: the marks each gang's stored members give the channel lists, rival gangs, adding up to a
// full gang and removing down to none, the dirty state, Apply and Cancel through the gang drivers,
// changes from the engine, members missing from the mixer configuration, the member pages, the
// permissions that guard it all, and a notification from something other than a driver.
#include "StageBox/Core/ChannelGangingBase.h"
#include "TouchScreen/Core/GangDriverQObject.h"
#include "TouchScreen/Forms/Ganging/GangingFormBackend.h"
#include "tests/Common/TouchScreen/UIManagers/HolderChannelsFixture.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
typedef cGangingFormBackend tBackend;

// Builds the settings message as bytes: the strip type, one byte for each member slot, then one
// for each attribute. Members {2, 5, 7} give 2, 5, 7 and then kEmptySlot up to the last slot.
QByteArray GangRecord(eChannelStripType type, const std::vector<UBYTE>& members, bool delay = false)
{
    QByteArray bytes(1, char(type));
    // Every slot is written, used or not, so the attributes start at the same offset however many
    // members there are. Members beyond the last slot would be dropped.
    for (UBYTE slot = 0; slot < sChannelGang::kNumberOfMembers; ++slot)
    {
        bytes.append(char(slot < members.size() ? members[slot] : sChannelGang::kEmptySlot));
    }
    // Fader and mute as the engine's default, the delay as asked.
    for (UBYTE attribute = 0; attribute < sChannelGang::kNumberOfAttributes; ++attribute)
    {
        // In the attribute order 8 is gangedDelay, 9 gangedMainGain and 10 gangedMainMute.
        bytes.append(char(attribute == 9 || attribute == 10 || (attribute == 8 && delay) ? 1 : 0));
    }
    return bytes;
}

class cGangingPageTest : public cHolderChannelsFixture
{
protected:
    void SetUp() override
    {
        cHolderChannelsFixture::SetUp();
        mScreen = std::make_unique<cControlData>(
            new cControlData::cControlDataInternal(nullptr, {}, nTouchScreen::Left, nullptr, nullptr));
    }
    // The drivers go first and under the lock, then the back end, then the screen's control data
    // it was built from, and the base fixture last. The back end is null if a test ends before
    // calling Make.
    void TearDown() override
    {
        if (mBackend != nullptr)
        {
            {
                cSyscallMessagesPollLocker pollLock;
                mBackend->DestroyDrivers();
            }
            mBackend.reset();
        }
        mScreen->DestroyControlData();
        cHolderChannelsFixture::TearDown();
    }
    tBackend& Make()
    {
        {
            cSyscallMessagesPollLocker pollLock;
            mBackend = std::make_unique<tBackend>(*mScreen, nullptr);
        }
        // EXPECT and not ASSERT, because a function that returns a reference cannot leave early
        // without a value.
        EXPECT_TRUE(BuilderSettled());
        Settle();
        return *mBackend;
    }
    // The engine takes a gang as another screen would send it, and the page hears of it.
    bool EngineGang(UBYTE gang, eChannelStripType type, const std::vector<UBYTE>& members, bool delay = false)
    {
        if (!SendFromNowhere(cChannelGangingBase::kName, UWORD(0x1000 + gang), GangRecord(type, members, delay)))
        {
            return false;
        }
        // Waits for three things: the members the driver holds, its strip type and the tab's
        // highlight. Members alone would not do, because a gang can change its type and keep its
        // numbers, and the tab may follow later than the driver.
        const bool heard = WaitUntil([&] {
            QCoreApplication::processEvents();
            QList<UBYTE> stored = mBackend->GetMemberChannelNumbers(gang);
            // Both lists are sorted, so a different slot order does not count as a difference.
            std::sort(stored.begin(), stored.end());
            QList<UBYTE> wanted;
            for (UBYTE m : members)
            {
                wanted.append(m);
            }
            std::sort(wanted.begin(), wanted.end());
            // Until the page has heard of it too.
            return stored == wanted && mBackend->GetGangDriver(gang)->GetStripType() == type &&
                   mBackend->GetGangTab(gang)->GetHighlight() == (type != NO_CHANNEL);
        });
        // The engine may tell the drivers more than once: the page takes every notice before the test goes on.
        return heard && BuilderSettled();
    }
    // What the engine holds for a gang.
    std::pair<int, QList<UBYTE>> Engine(UBYTE gang)
    {
        // Held while the engine's record is read. The result is a copy, so callers can use it
        // after the lock is gone.
        cSyscallMessagesPollLocker pollLock;
        // Null when nothing is found under that name or when the object is of another class; both
        // end in the -1 below.
        auto* const master = dynamic_cast<cChannelGangingBase*>(nVXBoxTest::FindLocal(cChannelGangingBase::kName));
        const sChannelGang* const record = master != nullptr ? master->GetGang(gang) : nullptr;
        if (record == nullptr)
        {
            // -1 is no strip type, so a missing engine or gang cannot pass for an unused one,
            // which is NO_CHANNEL.
            return {-1, {}};
        }
        QList<UBYTE> members;
        for (UBYTE m : record->mMembers)
        {
            if (m != sChannelGang::kEmptySlot)
            {
                members.append(m);
            }
        }
        // Sorted so that tests can compare with an ascending list whatever slots the members are
        // in.
        std::sort(members.begin(), members.end());
        return {int(record->mChannelStripType), members};
    }
    // The numbers of the marked rows of a gang's list of that kind.
    static QList<UBYTE> Marked(const cDecorateProxyModelWrapper& members)
    {
        QList<UBYTE> numbers;
        for (int row = 0; row < members.RowCount(); ++row)
        {
            // Rows are taken in list order and not sorted, so what the tests expect must be in the
            // list's own order.
            if (members.IsMarked(row))
            {
                numbers.append(members.ChannelAt(row)->GetIndex());
            }
        }
        return numbers;
    }
    cChannel* Strip(eChannelStripType type, UBYTE number) const { return mChannels->GetChannel(type, number); }
    // Searches everything logged since the last mLog.Clear(), so a test that counts the matches
    // clears the log first.
    std::vector<std::string> ErrorsWith(const std::string& part) const
    {
        std::vector<std::string> found;
        for (const std::string& e : mLog.Errors())
        {
            if (e.find(part) != std::string::npos)
            {
                found.push_back(e);
            }
        }
        return found;
    }

    std::unique_ptr<cControlData> mScreen;
    std::unique_ptr<tBackend> mBackend;
};

TEST_F(cGangingPageTest, StoredMembersMarkTheirChannelsHighlightTheirTabsAndAnswerRivals)
{
    tBackend& backend = Make();
    ASSERT_EQ(backend.GetTabs()->tabs()->count(), 16);
    EXPECT_EQ(backend.GetTabs()->tabs()->at(0)->name(), QStringLiteral("1"));
    EXPECT_EQ(backend.GetTabs()->tabs()->at(15)->name(), QStringLiteral("16"));
    // One gang of inputs and one of mixes, so each kind of member list has a gang that marks it
    // and one that must leave it alone.
    ASSERT_TRUE(EngineGang(3, INPUT_CHANNEL, {2, 5, 7}));
    ASSERT_TRUE(EngineGang(6, MONO_AUX_CHANNEL, {1}));
    const struct
    {
        UBYTE mGang;
        bool mInput;
        QList<UBYTE> mMarked;
        bool mHighlight;
    } cases[] = {
        {3, true, {2, 5, 7}, true},
        {6, false, {1}, true},
        {0, true, {}, false},
        {0, false, {}, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(int(c.mGang));
        // Every gang has both lists, one of inputs and one of mixes; mInput picks the one to look
        // at.
        const cDecorateProxyModelWrapper& members =
            c.mInput ? *backend.GetInputMembers(c.mGang) : *backend.GetMixMembers(c.mGang);
        EXPECT_EQ(Marked(members), c.mMarked);
        EXPECT_EQ(backend.GetGangTab(c.mGang)->GetHighlight(), c.mHighlight);
    }
    // A gang's marks are its own.
    EXPECT_TRUE(Marked(*backend.GetMixMembers(3)).isEmpty());
    EXPECT_TRUE(Marked(*backend.GetInputMembers(6)).isEmpty());

    // Rivals are the stored gangs other than the current one.
    const struct
    {
        int mCurrent;
        cChannel* mChannel;
        // 16 means no rival. Input 5 is stored in gang 3, so it has rival 3 while gang 0 is
        // current and none while gang 3 is. Input 4 is in no gang, and a null channel is answered
        // like a free one.
        int mRival;
    } rivals[] = {
        {0, Strip(INPUT_CHANNEL, 5), 3},
        {3, Strip(INPUT_CHANNEL, 5), 16},
        {0, Strip(INPUT_CHANNEL, 4), 16},
        {0, Strip(MONO_AUX_CHANNEL, 1), 6},
        {6, Strip(MONO_AUX_CHANNEL, 1), 16},
        {0, nullptr, 16},
    };
    for (const auto& r : rivals)
    {
        backend.setCurrentGangIndex(r.mCurrent);
        EXPECT_EQ(backend.channelIsNotInRivalGang(r.mChannel), r.mRival) << r.mCurrent;
    }
    // Choosing a gang loads it: its type, count and channel-type tabs.
    backend.setCurrentGangIndex(3);
    EXPECT_EQ(backend.GetCurrentGangSettings()->GetGangChannelType(), int(INPUT_CHANNEL));
    EXPECT_EQ(backend.GetNumberOfChannelsInCurrentGang(), 3);
    // The type of the loaded gang decides which tabs are offered: inputs alone for gang 3, mixes
    // alone for gang 6.
    EXPECT_TRUE(backend.GetShowInputTabs());
    EXPECT_FALSE(backend.GetShowMixTabs());
    EXPECT_FALSE(backend.GetFormIsDirty());
    backend.setCurrentGangIndex(6);
    EXPECT_FALSE(backend.GetShowInputTabs());
    EXPECT_TRUE(backend.GetShowMixTabs());
    // Loading changes the type and the attributes of the edited copy, but that is not an edit and
    // must leave the form clean.
    EXPECT_FALSE(backend.GetFormIsDirty());
}

TEST_F(cGangingPageTest, AddingFillsTheGangAndRemovingEmptiesItWithoutFallingBelowNone)
{
    tBackend& backend = Make();
    backend.setCurrentGangIndex(2);
    // The tab checks that follow depend on this: a gang without a type may still become either
    // kind, so both sets of tabs are shown.
    ASSERT_TRUE(backend.GetCurrentGangSettings()->IsTypeUnused());
    EXPECT_TRUE(backend.GetShowInputTabs());
    EXPECT_TRUE(backend.GetShowMixTabs());
    QSignalSpy full(&backend, &tBackend::gangIsFullChanged);
    // Fills the gang with inputs 0 to 15, and the count is one more than the input just added.
    for (UBYTE input = 0; input < 16; ++input)
    {
        backend.channelAddedtoGang(Strip(INPUT_CHANNEL, input));
        EXPECT_EQ(backend.GetNumberOfChannelsInCurrentGang(), input + 1);
    }
    EXPECT_EQ(backend.GetCurrentGangSettings()->GetGangChannelType(), int(INPUT_CHANNEL));
    // Once the gang holds inputs it has a type, and the tabs of the other kind go.
    EXPECT_FALSE(backend.GetShowMixTabs());
    EXPECT_TRUE(backend.GetGangIsFull());
    // Sixteen additions but one signal: it goes when the gang becomes full, not on each addition.
    EXPECT_EQ(full.count(), 1);
    EXPECT_TRUE(backend.GetFormIsDirty());
    EXPECT_TRUE(backend.GetApplyEnabled());
    // A seventeenth is refused and left unmarked.
    backend.channelAddedtoGang(Strip(INPUT_CHANNEL, 20));
    EXPECT_EQ(backend.GetNumberOfChannelsInCurrentGang(), 16);
    // The count could be right while a stray mark remains, so the marks are counted as well.
    EXPECT_EQ(Marked(*backend.GetInputMembers(2)).size(), 16);
    // Removing down to none returns the gang to unused, with both tabs again.
    for (UBYTE input = 0; input < 16; ++input)
    {
        backend.channelRemovedFromGang(Strip(INPUT_CHANNEL, input));
    }
    EXPECT_EQ(backend.GetNumberOfChannelsInCurrentGang(), 0);
    EXPECT_FALSE(backend.GetGangIsFull());
    EXPECT_TRUE(backend.GetCurrentGangSettings()->IsTypeUnused());
    EXPECT_TRUE(backend.GetShowInputTabs());
    EXPECT_TRUE(backend.GetShowMixTabs());
    // Nothing was applied, so the stored gang is still empty. Being back at no members equals it,
    // and the form is clean again.
    EXPECT_FALSE(backend.GetFormIsDirty());
    // One removal more than there were additions: the count stays at none, it does not wrap.
    backend.channelRemovedFromGang();
    // The two extra calls take both routes: one without a channel, and one with a channel that was
    // not marked.
    backend.channelRemovedFromGang(Strip(INPUT_CHANNEL, 3));
    EXPECT_EQ(backend.GetNumberOfChannelsInCurrentGang(), 0);
    EXPECT_FALSE(backend.GetGangIsFull());
    EXPECT_FALSE(backend.GetFormIsDirty());
}

TEST_F(cGangingPageTest, DirtyStateApplyAndCancelGoThroughTheDrivers)
{
    tBackend& backend = Make();
    ASSERT_TRUE(EngineGang(1, INPUT_CHANNEL, {4, 9}));
    backend.setCurrentGangIndex(1);
    cChannelGangQObjectWrapper& edited = *backend.GetCurrentGangSettings();
    // An attribute toggled and back leaves the form clean.
    const struct
    {
        const char* mLabel;
        // The steps run in order on the same gang, and each starts from what the one before left
        // behind. Moving or dropping one changes what the later ones should see.
        std::function<void()> mEdit;
        bool mDirty;
    } steps[] = {
        {"delay on", [&] { edited.SetGangedDelay(true); }, true},
        {"delay off", [&] { edited.SetGangedDelay(false); }, false},
        {"polarity on", [&] { edited.SetGangedPolarity(true); }, true},
        {"polarity off", [&] { edited.SetGangedPolarity(false); }, false},
        {"add input 11", [&] { backend.channelAddedtoGang(Strip(INPUT_CHANNEL, 11)); }, true},
        {"remove input 11", [&] { backend.channelRemovedFromGang(Strip(INPUT_CHANNEL, 11)); }, false},
        {"remove input 4", [&] { backend.channelRemovedFromGang(Strip(INPUT_CHANNEL, 4)); }, true},
        {"add input 4", [&] { backend.channelAddedtoGang(Strip(INPUT_CHANNEL, 4)); }, false},
        {"swap 9 for 10", [&] {
             // The gang has two members before and after, so this step is dirty only if the
             // members themselves are compared and not just their number.
             backend.channelRemovedFromGang(Strip(INPUT_CHANNEL, 9));
             backend.channelAddedtoGang(Strip(INPUT_CHANNEL, 10));
         }, true},
    };
    for (const auto& s : steps)
    {
        s.mEdit();
        // Dirty means different from the stored gang, not touched since loading: removing input 4
        // makes the form dirty and adding it back makes it clean.
        EXPECT_EQ(backend.GetFormIsDirty(), s.mDirty) << s.mLabel;
        EXPECT_EQ(backend.GetApplyEnabled(), s.mDirty) << s.mLabel;
    }
    // Cancel: the stored gang again.
    backend.resetButtonPressed();
    EXPECT_FALSE(backend.GetFormIsDirty());
    EXPECT_EQ(Marked(*backend.GetInputMembers(1)), QList<UBYTE>({4, 9}));
    // The swap is undone completely: 10 has lost its mark and 9 has it again.
    EXPECT_EQ(backend.GetNumberOfChannelsInCurrentGang(), 2);

    // Apply: the engine takes the marks and the attributes.
    backend.channelAddedtoGang(Strip(INPUT_CHANNEL, 12));
    edited.SetGangedGate(true);
    backend.applyButtonPressed();
    // The form is clean straight after the apply, before the engine has answered, which is why the
    // engine's record is waited for below and not read at once.
    EXPECT_FALSE(backend.GetFormIsDirty());
    EXPECT_FALSE(backend.GetApplyEnabled());
    EXPECT_TRUE(WaitUntil([&] { return Engine(1).second == QList<UBYTE>({4, 9, 12}); }));
    EXPECT_TRUE(backend.GetGangTab(1)->GetHighlight());

    // Applying a gang with nothing marked leaves it unused, unhighlighted.
    for (UBYTE input : {4, 9, 12})
    {
        // Removes exactly the three members just applied, so the next apply has nothing marked.
        backend.channelRemovedFromGang(Strip(INPUT_CHANNEL, input));
    }
    backend.applyButtonPressed();
    // The page turns unused and drops the highlight at once; only the engine's own record needs
    // waiting for.
    EXPECT_TRUE(edited.IsTypeUnused());
    EXPECT_FALSE(backend.GetGangTab(1)->GetHighlight());
    EXPECT_TRUE(WaitUntil([&] { return Engine(1).first == int(NO_CHANNEL); })) << Engine(1).first;
}

TEST_F(cGangingPageTest, AnEngineChangeOfTheEditedGangReplacesTheEditsAndAnOtherSenderIsTraced)
{
    tBackend& backend = Make();
    ASSERT_TRUE(EngineGang(4, INPUT_CHANNEL, {1, 2}));
    backend.setCurrentGangIndex(4);
    // This member and the PEQ below are edits not yet applied, there to be overwritten by the
    // engine's change.
    backend.channelAddedtoGang(Strip(INPUT_CHANNEL, 3));
    backend.GetCurrentGangSettings()->SetGangedPEQ(true);
    ASSERT_TRUE(backend.GetFormIsDirty());
    // The new settings have the delay on and PEQ off, the opposite of the edited copy, so both
    // checks below can tell whether it was replaced.
    ASSERT_TRUE(EngineGang(4, INPUT_CHANNEL, {6, 7, 8}, true));
    EXPECT_TRUE(WaitUntil([&] { return Marked(*backend.GetInputMembers(4)) == QList<UBYTE>({6, 7, 8}); }));
    EXPECT_FALSE(backend.GetCurrentGangSettings()->GetGangedPEQ());
    EXPECT_TRUE(backend.GetCurrentGangSettings()->GetGangedDelay());
    EXPECT_EQ(backend.GetNumberOfChannelsInCurrentGang(), 3);
    // The edited copy and the stored gang are the same again, so nothing of the lost edits counts
    // as a change.
    EXPECT_FALSE(backend.GetFormIsDirty());
    // Another gang's change leaves the edits of this one.
    backend.GetCurrentGangSettings()->SetGangedPEQ(true);
    // Gang 5 is not the current one: its tab must light up while the PEQ edit on gang 4 stays.
    ASSERT_TRUE(EngineGang(5, MAIN_CHANNEL, {0}));
    EXPECT_TRUE(backend.GetCurrentGangSettings()->GetGangedPEQ());
    EXPECT_TRUE(backend.GetGangTab(5)->GetHighlight());

    // Cleared so that the exact count of one below covers this call only.
    mLog.Clear();
    // Called by name and not through a driver's signal, so the slot finds no driver as its sender.
    // On the same thread the call is direct, and the trace is there when it returns.
    ASSERT_TRUE(QMetaObject::invokeMethod(&backend, "ExternalStateChange"));
    EXPECT_EQ(ErrorsWith("Received gang change from non-cGangDriverQObject. This should not happen.").size(), 1u);
    // Without a driver the slot cannot tell which gang changed, so it must not reload the current
    // one: the edit and the dirty state both remain.
    EXPECT_TRUE(backend.GetCurrentGangSettings()->GetGangedPEQ());
    EXPECT_TRUE(backend.GetFormIsDirty());
}

TEST_F(cGangingPageTest, MembersMissingFromTheMixConfigurationAreOfferedForApplyAndRecounted)
{
    // The third figure is the number of auxes: 4 here, so all members of the gang exist at first,
    // and 2 further down.
    ChannelsFollow(Configuration(0, 0, 4, 0, 0, 0, 0, 0, nMixerConfig::LR));
    tBackend& backend = Make();
    ASSERT_TRUE(EngineGang(7, MONO_AUX_CHANNEL, {0, 1, 2, 3}));
    backend.setCurrentGangIndex(7);
    EXPECT_EQ(backend.GetNumberOfChannelsInCurrentGang(), 4);
    EXPECT_FALSE(backend.GetGangHasMissingMembers());
    // With every member present and nothing edited there is nothing to apply.
    EXPECT_FALSE(backend.GetApplyEnabled());
    // Two auxes go: their marks go with them, the count follows, the gang shows its missing members.
    ChannelsFollow(Configuration(0, 0, 2, 0, 0, 0, 0, 0, nMixerConfig::LR));
    ASSERT_TRUE(BuilderSettled());
    Settle();
    // The page learns of the new configuration through the event loop, so the events are processed
    // on each try.
    EXPECT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        return backend.GetGangHasMissingMembers();
    }));
    EXPECT_EQ(Marked(*backend.GetMixMembers(7)), QList<UBYTE>({0, 1}));
    EXPECT_EQ(backend.GetNumberOfChannelsInCurrentGang(), 2);
    // Losing channels is not an edit by the user, so the form stays clean. Apply is enabled all
    // the same, because missing members are a reason of their own.
    EXPECT_FALSE(backend.GetFormIsDirty());
    EXPECT_TRUE(backend.GetApplyEnabled());
    // Apply stores only the channels still marked and clears the flag.
    backend.applyButtonPressed();
    // Cleared by the apply itself. The drivers and the engine, checked next, may take longer to
    // show the two remaining members.
    EXPECT_FALSE(backend.GetGangHasMissingMembers());
    EXPECT_TRUE(WaitUntil([&] { return backend.GetMemberChannelNumbers(7) == QList<UBYTE>({0, 1}); }));
    EXPECT_TRUE(WaitUntil([&] { return Engine(7).second == QList<UBYTE>({0, 1}); })) << Engine(7).second.size();
}

TEST_F(cGangingPageTest, MemberPagesAreNamedByTheirChannels)
{
    ChannelsFollow(Configuration(2, 0, 4, 0, 0, 0, 2, 0, nMixerConfig::LR));
    tBackend& backend = Make();
    const int inputs = backend.GetInputMembers(0)->RowCount();
    // More than one page of 32 is needed, or the second page and its name could not be tested.
    ASSERT_GT(inputs, 32);
    ASSERT_EQ(backend.GetInputStrips()->count(), 2);
    EXPECT_EQ(backend.GetInputStrips()->at(0)->GetCount(), 32);
    // Pages hold 32 channels and there are two, so at most 64 are shown. With 48 inputs the second
    // page has 16 and is named "33-48"; with 72 it has 32 and is named "33-64".
    EXPECT_EQ(backend.GetInputStrips()->at(1)->GetCount(), std::min(inputs, 64) - 32);
    QStringList inputNames = {QStringLiteral("1-32"), QStringLiteral("33-%1").arg(std::min(inputs, 64))};
    EXPECT_EQ(backend.GetInputMemberSelectionTabs()->tabNames(), inputNames);
    // The second page's first item is the 33rd channel.
    EXPECT_EQ(backend.GetInputStrips()->at(1)->getItem(0, Qt::UserRole).value<QObject*>(),
              backend.GetInputMembers(0)->ChannelAt(32));
    // Row 40 lies beyond any page of 32, and an invalid value is the answer, not a channel from
    // elsewhere in the list.
    EXPECT_FALSE(backend.GetInputStrips()->at(1)->getItem(40, Qt::UserRole).isValid());
    const int mixes = backend.GetMixMembers(0)->RowCount();
    ASSERT_GT(mixes, 0);
    // Keeps the mixes to one page, which the single tab name below depends on.
    ASSERT_LE(mixes, 32);
    EXPECT_EQ(backend.GetMixMemberSelectionTabs()->tabNames(), QStringList({QStringLiteral("1-%1").arg(mixes)}));
    // The second mix page exists even when no channel falls on it; it is just empty.
    EXPECT_EQ(backend.GetMixStrips()->at(1)->GetCount(), 0);
    // A new mix configuration names the page again.
    ChannelsFollow(Configuration(4, 0, 6, 0, 0, 0, 2, 0, nMixerConfig::LR));
    EXPECT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        return backend.GetMixMemberSelectionTabs()->tabNames() ==
               QStringList({QStringLiteral("1-%1").arg(backend.GetMixMembers(0)->RowCount())});
    }));
    // Makes sure the list really grew, since the name checked above is worked out from the row
    // count and would also match an unchanged list.
    EXPECT_GT(backend.GetMixMembers(0)->RowCount(), mixes);
}

TEST_F(cGangingPageTest, WithoutThePermissionNothingIsMarkedAppliedOrCancelled)
{
    tBackend& backend = Make();
    ASSERT_TRUE(EngineGang(0, INPUT_CHANNEL, {1}));
    ASSERT_TRUE(EngineGang(1, MONO_AUX_CHANNEL, {0}));
    const struct
    {
        const char* mLabel;
        nPermissions::eUserPermissions mPermission;
        // Gang 0 is the input gang and gang 1 the mix gang; the checks for gang 0 below pick the
        // list and the channels by this.
        UBYTE mGang;
        cChannel* mChannel;
    } cases[] = {
        {"input gang", nPermissions::INPUT_GANGING, 0, Strip(INPUT_CHANNEL, 2)},
        {"mix gang", nPermissions::MIX_GANGING, 1, Strip(MONO_AUX_CHANNEL, 1)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mLabel);
        backend.setCurrentGangIndex(c.mGang);
        // What the drivers hold before the edit, to show later that the refused Apply sent
        // nothing.
        const QList<UBYTE> before = backend.GetMemberChannelNumbers(c.mGang);
        cDecorateProxyModelWrapper& members =
            c.mGang == 0 ? *backend.GetInputMembers(c.mGang) : *backend.GetMixMembers(c.mGang);
        // Makes the form dirty, so that Apply is enabled and the loss of the permission has
        // something to disable.
        backend.channelAddedtoGang(c.mChannel);
        ASSERT_TRUE(backend.GetApplyEnabled());
        QSignalSpy told(&backend, &tBackend::applyEnabledChanged);
        backend.PermissionChanged(false, c.mPermission);
        EXPECT_FALSE(backend.GetApplyEnabled());
        // One signal for one change, although the edit itself is still there.
        EXPECT_EQ(told.count(), 1);
        // Apply and Cancel do nothing; a mark made by the page is taken back.
        backend.applyButtonPressed();
        backend.resetButtonPressed();
        // A Cancel that worked would have made the form clean, and so would an Apply. Still dirty
        // means neither did anything.
        EXPECT_TRUE(backend.GetFormIsDirty());
        EXPECT_EQ(backend.GetMemberChannelNumbers(c.mGang), before);
        const int row = members.RowOf(c.mChannel);
        // The list changes the mark first and the back end is told after, so both steps are made
        // by hand here. The refusal then has to set the mark again.
        members.SetMarked(row, false);
        backend.channelRemovedFromGang(c.mChannel);
        EXPECT_TRUE(members.IsMarked(row));
        cChannel* const another = c.mGang == 0 ? Strip(INPUT_CHANNEL, 3) : Strip(MONO_AUX_CHANNEL, 2);
        const int other = members.RowOf(another);
        // The same the other way round: a channel newly marked without the permission must lose
        // its mark.
        members.SetMarked(other, true);
        backend.channelAddedtoGang(another);
        EXPECT_FALSE(members.IsMarked(other));
        // Given back, the edit can be applied.
        backend.PermissionChanged(true, c.mPermission);
        EXPECT_TRUE(backend.GetApplyEnabled());
        backend.applyButtonPressed();
        // Two members: the one stored at the start and the one added before the permission went. A
        // third would mean that a refused addition had got through.
        EXPECT_TRUE(WaitUntil([&] { return Engine(c.mGang).second.size() == 2; }));
    }
    // Other permissions change nothing here.
    QSignalSpy input(&backend, &tBackend::inputPermissionChanged);
    // Both ganging permissions were given back in the loop, so the input permission is held here,
    // and one for something else must neither take it away nor send the signal.
    backend.PermissionChanged(false, nPermissions::INPUT_DELAY);
    EXPECT_EQ(input.count(), 0);
    EXPECT_TRUE(backend.GetInputPermission());
}
} // namespace
