// The soft-rotary setup page's back end and its six panels against the real east soft-rotary
// object and the surface's "Soft Rotaries Control Manager" in a registry delivered on the test's
// thread, with the real UI manager holder and its channels: the function tree, the blocks the
// surface sends, Apply over the next tick, Cancel, the channel-name connections, the permission,
// and bad blocks.
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/Widgets/UserPermissionSource.h"
#include "Surface/Core/SoftRotaries/SoftRotaryControlManager.h"
#include "Surface/Core/Surface.h"
#include "TouchScreen/Core/EastSoftRotaryControlNetObject.h"
#include "TouchScreen/Forms/Setup/Control/ControlFormBackend.h"
#include "TouchScreen/Forms/Setup/Control/SoftRotary/RotaryFunctionLists.h"
#include "TouchScreen/Forms/Setup/Control/SoftRotary/SoftRotarySetupBackend.h"
#include "TouchScreen/Forms/Setup/Control/SoftRotary/SoftRotarySetupPanelBackend.h"
#include "tests/Common/TouchScreen/UIManagers/HolderPhases.h"
#include "tests/Support/JVNetFixture.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/RecordedMessages.h"
#include "tests/Support/SyscallThreadFixture.h"
#include "tests/TouchScreen/Core/EastSoftRotaryFixture.h"
#include "tests/TouchScreen/Core/SoftControlBlockBytes.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <array>
#include <memory>
#include <string>
#include <vector>

using namespace nSoftRotary;

namespace
{
typedef cEastSoftRotaryFixture::tSoftControls tSoftControls;
typedef cSoftRotarySetupPanelBackend tPanel;

using nSoftControlBlockBytes::Block;
using nSoftControlBlockBytes::Blocks;
using nSoftControlBlockBytes::tBytes;

std::string Text(const QString& text)
{
    return text.toStdString();
}

using nSoftControlBlockBytes::kDefaults;
using nSoftControlBlockBytes::kGain;
using nSoftControlBlockBytes::kRatio;
using nSoftControlBlockBytes::kThreshold;

// Constructing one is enough to put it in force, and destroying it gives the permission back; the
// permission case relies on both. Everything except the one denied permission is granted.
class cDenyingPermissions : public cUserPermissionSource
{
public:
    // mDenied is set before the object registers itself, so a query arriving right after
    // registration reads a valid value.
    explicit cDenyingPermissions(nPermissions::eUserPermissions denied) : mDenied(denied) { RegisterAsCurrent(); }
    bool GetCurrentUserPermission(nPermissions::eUserPermissions permission) const override
    {
        return permission != mDenied;
    }

private:
    nPermissions::eUserPermissions mDenied;
};

class cSoftRotarySetupTest : public cEastSoftRotaryFixture
{
protected:
    cSoftRotarySetupTest() : cEastSoftRotaryFixture("SoftRotarySetupTest", "Soft Rotary Setup Peer") {}
    // The order matters: the base fixture provides mHolder, the channel manager is put into the
    // holder, and the page is built last, when the objects it works with are in place.
    void SetUp() override
    {
        cEastSoftRotaryFixture::SetUp();
        // A fatal failure in the base only returns from the base's own SetUp, so without this
        // check the lines below would go on with a half-built fixture.
        if (HasFatalFailure())
        {
            return;
        }
        // The channels alone: the login's other managers (the name manager among them) are not
        // what these cases look at.
        mGivenChannels = std::make_unique<nHolderPhases::cGivenChannelManager>(mHolder);
        mChannels = mHolder->GetChannelManager();
        ASSERT_NE(mChannels, nullptr);
        mBackend = std::make_unique<cSoftRotarySetupBackend>(nullptr);
    }
    // Takes things down in the reverse order of SetUp. Leaving it to the destructors would not do:
    // mGivenChannels is declared after mBackend and would go first, while the page still existed.
    // Settle runs the deletions the panels deferred before the channels go. GoogleTest calls this
    // even after a failed SetUp, when the pointers may still be null, and resetting a null pointer
    // does nothing.
    void TearDown() override
    {
        mBackend.reset();
        Settle();
        mGivenChannels.reset();
        cEastSoftRotaryFixture::TearDown();
    }
    // Blocks as the surface's manager hands them on, after a peer sent them to it.
    void FromSurface(const std::array<tBytes, 6>& blocks)
    {
        // Goes through the surface's manager, so manager and soft-control object both end up with
        // the blocks. The bad-block case uses FromManager instead and addresses the soft-control
        // object's own method.
        ToManager(cSoftRotaryControlManager::M_BLOCKS, Blocks(blocks));
    }
    tPanel* Panel(int index) const { return mBackend->GetPanel(index); }
    // A leaf of the tree: a root entry, or an entry of its list, or of one of its group's lists.
    cRotaryFunctionPairs* Leaf(const QString& root, const QString& second = QString(),
                               const QString& third = QString()) const
    {
        auto* const list = mBackend->GetRootFunctionsList();
        for (int row = 0; row < list->count(); ++row)
        {
            QObject* const entry = list->at(row);
            // Root entries are of several unrelated wrapper classes, so the name is read as a Qt
            // property, which works on a plain QObject.
            if (entry->property("description").toString() != root)
            {
                continue;
            }
            // A root leaf is the answer by itself; the second and third names are ignored.
            if (auto* const leaf = qobject_cast<cRotaryFunctionPairs*>(entry))
            {
                return leaf;
            }
            if (auto* const wrapper = qobject_cast<cRotaryFunctionListWrapper*>(entry))
            {
                return Find(wrapper->GetUnwrap(), second);
            }
            // Groups need all three names: Leaf("Compressor", "Opto", "Ratio") finds the model by
            // the second and the function in that model's list by the third.
            if (auto* const group = qobject_cast<cRotaryGroupFunctionListWrapper*>(entry))
            {
                for (int model = 0; model < group->GetUnwrap()->count(); ++model)
                {
                    if (group->GetUnwrap()->at(model)->GetDescription() == second)
                    {
                        return Find(group->GetUnwrap()->at(model)->GetUnwrap(), third);
                    }
                }
            }
        }
        // Reached when a name does not match, and also for "FX", whose map wrapper none of the
        // casts above accept. Callers that need an FX slot have to make their own pair.
        return nullptr;
    }
    // Returns the first entry with that description, or null; the entry still belongs to the list.
    static cRotaryFunctionPairs* Find(const RotaryFunctionList* list, const QString& description)
    {
        for (int row = 0; row < list->count(); ++row)
        {
            if (list->at(row)->GetDescription() == description)
            {
                return list->at(row);
            }
        }
        return nullptr;
    }
    // Numbers count from 0 while the panels' texts count from 1, so INPUT_CHANNEL 2 is shown as
    // "Ip 3".
    cChannel* Channel(eChannelStripType type, UBYTE number) const { return mChannels->GetChannel(type, number); }
    static sChannelStripKey Key(eChannelStripType type, UBYTE number)
    {
        sChannelStripKey key;
        key.mChannelStripType = type;
        key.mChannelStripTypeNumber = number;
        return key;
    }

    // Borrowed from mHolder and not owned here; mGivenChannels keeps the manager in place.
    cChannelManager* mChannels = nullptr;
    std::unique_ptr<cSoftRotarySetupBackend> mBackend;
    std::unique_ptr<nHolderPhases::cGivenChannelManager> mGivenChannels;
};

TEST_F(cSoftRotarySetupTest, TheTreeOffersTenRootEntriesTheCompressorModelsAndTheEffectsWithLists)
{
    auto* const root = mBackend->GetRootFunctionsList();
    // In Fatal mode the tester aborts the run as soon as the model breaks the item-model contract,
    // so no later line has to check it.
    QAbstractItemModelTester rootTester(root, QAbstractItemModelTester::FailureReportingMode::Fatal);
    std::string roots;
    for (int row = 0; row < root->count(); ++row)
    {
        QObject* const entry = root->at(row);
        // The entry's class decides how Leaf and the page descend into it. A class not known here
        // becomes "?" and fails the comparison below instead of being passed over.
        const char* const kind = qobject_cast<cRotaryFunctionPairs*>(entry)               ? "leaf"
                                 : qobject_cast<cRotaryFunctionListWrapper*>(entry)      ? "list"
                                 : qobject_cast<cRotaryGroupFunctionListWrapper*>(entry) ? "group"
                                 : qobject_cast<cRotaryMapFunctionListWrapper*>(entry)   ? "map"
                                                                                          : "?";
        roots += Text(entry->property("description").toString()) + ":" + kind + " ";
    }
    EXPECT_EQ(roots, "Unused:leaf Preamp:list Filter:list Gate:list Compressor:group FX:map Send Level:leaf "
                     "AMM Priority:leaf Monitor IEM:leaf Monitor Wedge:leaf ");

    // Rows 4 and 5 are the Compressor and FX entries of the string above. That check does not stop
    // the test when it fails, so each cast is asserted before use.
    auto* const compressor = qobject_cast<cRotaryGroupFunctionListWrapper*>(root->at(4));
    ASSERT_NE(compressor, nullptr);
    std::string models;
    for (int row = 0; row < compressor->GetUnwrap()->count(); ++row)
    {
        models += Text(compressor->GetUnwrap()->at(row)->GetDescription()) + " ";
    }
    EXPECT_EQ(models, "16T 16VU Ducker Man Peak Man RMS Mighty Opto Selvund PeakLimiter76 BUS ");
    // Both manual models offer the same five functions.
    for (const char* function : {"Threshold", "Ratio", "Gain", "Attack", "Release"})
    {
        cRotaryFunctionPairs* const peak = Leaf("Compressor", "Man Peak", function);
        cRotaryFunctionPairs* const rms = Leaf("Compressor", "Man RMS", function);
        ASSERT_NE(peak, nullptr) << function;
        ASSERT_NE(rms, nullptr) << function;
        // Each model has leaves of its own, so the two pointers differ while the control types
        // agree.
        EXPECT_NE(peak, rms);
        EXPECT_EQ(peak->GetControlType(), rms->GetControlType()) << function;
    }
    // The leaf is worded "Input" but carries the generic threshold type, as in the lookup table.
    EXPECT_EQ(Leaf("Compressor", "PeakLimiter76", "Input")->GetControlType(), SRCT_COMP_THRESHOLD);

    auto* const fx = qobject_cast<cRotaryMapFunctionListWrapper*>(root->at(5));
    ASSERT_NE(fx, nullptr);
    const struct
    {
        int mKey;
        const char* mName;
        int mEntries;
    } lists[] = {{0, "None", 1},         {1, "SMR", 6},      {2, "Flanger", 2},           {3, "Chorus", 4},
                 {4, "ADT", 4},          {5, "Symphonic", 2}, {6, "Sub Harmonics", 4},    {7, "Gated Verb", 6},
                 {8, "Phaser", 6},       {9, "De-Esser", 6},  {16, "Transient Controller", 4},
                 {17, "Bucket Brigade", 6}, {18, "Tap Delay", 6}, {19, "Echo", 6}};
    for (const auto& list : lists)
    {
        // The key is the effect type, not a row: key 16 fetches the eleventh list, because 10 to
        // 15 have none.
        cRotaryFunctionListWrapper* const wrapper = fx->getList(list.mKey);
        ASSERT_NE(wrapper, nullptr) << list.mKey;
        EXPECT_EQ(Text(wrapper->GetDescription()), list.mName);
        EXPECT_EQ(wrapper->GetUnwrap()->count(), list.mEntries) << list.mName;
    }
    // An effect without a list gives null and does not fall back to the "None" list of key 0.
    for (const int none : {10, 11, 12, 13, 14, 15, 20, 21, -1})
    {
        EXPECT_EQ(fx->getList(none), nullptr) << none;
    }
    // Ten lists for keys 0 to 9 and four for 16 to 19. The variant form must hold the same number.
    EXPECT_EQ(fx->GetUnwrap().size(), 14);
    EXPECT_EQ(fx->GetUnwrapVariant().size(), 14);
}

TEST_F(cSoftRotarySetupTest, EveryPanelShowsTheSurfacesBlockAndABlockChangeFromTheSurfaceReloadsThemAll)
{
    auto* const left = mBackend->GetLeftRotaryModel();
    auto* const right = mBackend->GetRightRotaryModel();
    QAbstractItemModelTester leftTester(left, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester rightTester(right, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(left->count(), 3);
    ASSERT_EQ(right->count(), 3);
    // The default blocks repeat these three functions on both sides, so panel 4 is "Threshold" by
    // 4 % 3 = 1. The ratio type reads "Compression" because the lookup by type finds that wording
    // first.
    const char* const wording[] = {"Compression", "Threshold", "Gain"};
    for (int index = 0; index < 6; ++index)
    {
        tPanel* const panel = Panel(index);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->GetControlIndex(), index);
        EXPECT_EQ(panel->parent(), mBackend.get());
        EXPECT_EQ(Text(panel->GetFunctionPair()->GetDescription()), wording[index % 3]) << index;
        EXPECT_EQ(panel->GetBehaviour(), SRBB_FOLLOW_SEL);
        EXPECT_EQ(Text(panel->GetTitle()), "Comp");
        EXPECT_EQ(Text(panel->GetBehaviourLabel()), "Follow Sel");
        // A rotary that follows the selection is tied to no channel, so there is nothing to show.
        EXPECT_TRUE(panel->getChannelInfo().isEmpty());
    }
    EXPECT_EQ(mBackend->GetPanel(6), nullptr);
    EXPECT_EQ(mBackend->GetPanel(-1), nullptr);

    // An edit not applied yet is overwritten by blocks the surface sends, as is every other panel.
    Panel(1)->setFunctionPair(Leaf("Gate", "Depth"));
    Panel(1)->setBehaviour(SRBB_LOCKED);
    // Set up after the edits to panel 1 and before the blocks arrive, so it counts this delivery
    // alone: one reload gives one signal.
    QSignalSpy reloaded(Panel(4), &tPanel::functionPairChanged);
    std::array<tBytes, 6> blocks = kDefaults;
    blocks[4] = {28, 0, 1, 2, 0, 0, 0, 1}; // preamp gain locked to input 3
    blocks[5] = {12, 2, 1, 0, 0, 4, 1, 4}; // send level following the mix to aux 2
    FromSurface(blocks);
    EXPECT_EQ(reloaded.count(), 1);
    EXPECT_EQ(Text(Panel(1)->GetFunctionPair()->GetDescription()), "Threshold");
    EXPECT_EQ(Panel(1)->GetBehaviour(), SRBB_FOLLOW_SEL);
    EXPECT_EQ(Text(Panel(4)->GetFunctionPair()->GetDescription()), "Gain");
    EXPECT_EQ(Text(Panel(4)->GetTitle()), "Preamp");
    EXPECT_EQ(Text(Panel(4)->GetBehaviourLabel()), "Channel Locked");
    // rfind with position 0 can match only at the start, so this is a "starts with" test. It
    // leaves out the rest of the text, where the channel's name goes.
    EXPECT_EQ(Text(Panel(4)->getChannelInfo()).rfind("Channel: Ip 3", 0), 0u) << Text(Panel(4)->getChannelInfo());
    EXPECT_EQ(Text(Panel(5)->GetBehaviourLabel()), "Follow Mix");
    EXPECT_EQ(Text(Panel(5)->getDestChannelInfo()).rfind("Send Channel: Aux 2", 0), 0u)
        << Text(Panel(5)->getDestChannelInfo());
    EXPECT_TRUE(Panel(5)->getChannelInfo().isEmpty());
}

// Each row makes the same five edits on one panel and differs in which of them reach the block.
// Fields the function has no use for are written as 0: the locked send level is given FX unit 5
// and writes 0, and the unused function drops source, destination and unit alike. The behaviour
// can be replaced too, since both monitor functions are given "follow the selection" and write 3,
// which has no label.
TEST_F(cSoftRotarySetupTest, ApplyWritesTheBlockAsEachFunctionWantsItAndTheSurfaceHasItAfterTheTick)
{
    const struct
    {
        const char* mName;
        QString mRoot, mSecond, mThird;
        eBlockBehaviour mBehaviour;
        sChannelStripKey mSource, mDestination;
        int mFXUnit;
        // Byte order as the rows show it: control type, behaviour, source type and number, FX
        // unit, destination type and number, and one last byte. For {12, 0, 1, 4, 0, 4, 1, 4} that
        // is a send level (12), locked (0), from input index 4, shown as "Ip 5", to aux index 1,
        // shown as "Aux 2".
        tBytes mWritten;
        const char* mLabel;
        const char* mChannel; // the start of channelInfo
        const char* mSend;    // the start of destChannelInfo
    } cases[] = {
        {"unused", "Unused", {}, {}, SRBB_LOCKED, Key(INPUT_CHANNEL, 4), Key(MONO_AUX_CHANNEL, 1), 3,
         {0, 3, 0, 0, 0, 0, 0, 0}, "", "", ""},
        {"monitor IEM", "Monitor IEM", {}, {}, SRBB_FOLLOW_SEL, Key(INPUT_CHANNEL, 4), {}, 0,
         {43, 3, 0, 0, 0, 0, 0, 1}, "", "", ""},
        {"monitor wedge", "Monitor Wedge", {}, {}, SRBB_FOLLOW_SEL, Key(INPUT_CHANNEL, 4), {}, 0,
         {44, 3, 0, 0, 0, 0, 0, 1}, "", "", ""},
        {"FX slot", "FX", "None", {}, SRBB_FOLLOW_SEL, Key(INPUT_CHANNEL, 4), Key(MONO_AUX_CHANNEL, 1), 2,
         {50, 0, 0, 0, 2, 0, 0, 1}, "", "Unit 3", ""},
        {"send level locked", "Send Level", {}, {}, SRBB_LOCKED, Key(INPUT_CHANNEL, 4), Key(MONO_AUX_CHANNEL, 1), 5,
         {12, 0, 1, 4, 0, 4, 1, 4}, "Channel Locked", "Channel: Ip 5", "Send Channel: Aux 2"},
        {"send level following the mix", "Send Level", {}, {}, SRBB_FOLLOW_MIX, Key(INPUT_CHANNEL, 4),
         Key(MONO_AUX_CHANNEL, 1), 0, {12, 2, 1, 4, 0, 4, 1, 4}, "Follow Mix", "", "Send Channel: Aux 2"},
        {"gate depth following the selection", "Gate", "Depth", {}, SRBB_FOLLOW_SEL, Key(INPUT_CHANNEL, 2), {}, 0,
         {5, 1, 1, 2, 0, 0, 0, 1}, "Follow Sel", "", ""},
        {"opto ratio locked", "Compressor", "Opto", "Ratio", SRBB_LOCKED, Key(INPUT_CHANNEL, 7), {}, 0,
         {8, 0, 1, 7, 0, 0, 0, 6}, "Channel Locked", "Channel: Ip 8", ""},
    };
    Subscribe(*mSoftControls, kLocalConnection, mPeer->GetHandle(), 0x1000, tSoftControls::kBlocksMethod);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mName);
        // The same panel serves every row, so each one starts from what the previous row wrote.
        // All the fields are therefore set again below, including those a row does not care about.
        tPanel* const panel = Panel(2);
        // Leaf finds nothing below the FX map, so those rows skip the search and the null check
        // that goes with it.
        cRotaryFunctionPairs* const leaf = c.mRoot == "FX" ? nullptr : Leaf(c.mRoot, c.mSecond, c.mThird);
        if (c.mRoot == "FX")
        {
            // The FX column of the empty rack's list: its one leaf, then the slot the popup would give.
            cRotaryFunctionPairs slot(QStringLiteral("Predelay"), SRCT_FX_PARAMETER_2, nullptr);
            // The pair lives on the stack and is gone after this block; that works because the
            // panel keeps a copy of its own.
            panel->setFunctionPair(&slot);
        }
        else
        {
            ASSERT_NE(leaf, nullptr);
            panel->setFunctionPair(leaf);
        }
        panel->setBehaviour(c.mBehaviour);
        panel->setSourceChannel(c.mSource.mChannelStripType, c.mSource.mChannelStripTypeNumber);
        panel->setDestinationChannel(c.mDestination.mChannelStripType, c.mDestination.mChannelStripTypeNumber);
        panel->setFxUnitNumber(c.mFXUnit);
        // Created after the edits, so the single signal expected below is the one from Apply.
        QSignalSpy changed(mSoftControls, &tSoftControls::SoftControlsChanged);
        ASSERT_TRUE(panel->applyButtonPressed());
        EXPECT_EQ(changed.count(), 1);
        // Apply changes the local object at once and only marks the send as pending. The surface's
        // manager has the block after the next tick, which also clears the mark.
        EXPECT_TRUE(mSoftControls->GetSoftControl(2) == Block(c.mWritten));
        EXPECT_TRUE(mSoftControls->IsSendPending());
        Ticks(1);
        EXPECT_TRUE(mManager->GetBlock(2) == Block(c.mWritten));
        EXPECT_FALSE(mSoftControls->IsSendPending());
        // The panel shows what was written, reloaded from the block.
        EXPECT_EQ(Text(panel->GetBehaviourLabel()), c.mLabel);
        // An empty expected text is a prefix of everything, so for those rows this check passes
        // whatever is shown. The two conditions below close that gap by demanding an empty text.
        EXPECT_EQ(Text(panel->getChannelInfo()).rfind(c.mChannel, 0), 0u) << Text(panel->getChannelInfo());
        EXPECT_EQ(Text(panel->getDestChannelInfo()).rfind(c.mSend, 0), 0u) << Text(panel->getDestChannelInfo());
        if (*c.mChannel == '\0')
        {
            EXPECT_TRUE(panel->getChannelInfo().isEmpty()) << Text(panel->getChannelInfo());
        }
        if (*c.mSend == '\0')
        {
            EXPECT_TRUE(panel->getDestChannelInfo().isEmpty());
        }
        // The other panels kept their blocks.
        EXPECT_TRUE(mManager->GetBlock(0) == Block(kRatio));
        EXPECT_TRUE(mManager->GetBlock(5) == Block(kGain));
    }
}

TEST_F(cSoftRotarySetupTest, TheDescriptionChangesAtOnceTheTitleAfterApplyAndCancelRestoresEveryField)
{
    tPanel* const panel = Panel(3);
    // Stays in place for the whole test, so the final count of 1 also shows that neither the edits
    // nor Cancel announced a new title.
    QSignalSpy titles(panel, &tPanel::titleChanged);
    panel->setFunctionPair(Leaf("Filter", "HPF Frequency"));
    EXPECT_EQ(Text(panel->GetFunctionPair()->GetDescription()), "HPF Frequency");
    // The title follows the applied block while the description follows the edit, so until Apply
    // the two may name different functions.
    EXPECT_EQ(Text(panel->GetTitle()), "Comp");
    EXPECT_EQ(titles.count(), 0);

    // Edits of every field, then Cancel: the block comes back, FX unit and keys included.
    panel->setBehaviour(SRBB_LOCKED);
    panel->setSourceChannel(INPUT_CHANNEL, 9);
    panel->setDestinationChannel(MONO_AUX_CHANNEL, 3);
    panel->setFxUnitNumber(5);
    panel->cancelButtonPressed();
    EXPECT_EQ(Text(panel->GetFunctionPair()->GetDescription()), "Compression");
    EXPECT_EQ(panel->GetBehaviour(), SRBB_FOLLOW_SEL);
    // The default block names no channel, so both keys return to NO_CHANNEL, number 0.
    EXPECT_TRUE(IsSameStripKey(panel->GetSourceChannelStripKey(), Key(NO_CHANNEL, 0)));
    EXPECT_TRUE(IsSameStripKey(panel->GetDestinationChannelStripKey(), Key(NO_CHANNEL, 0)));
    EXPECT_EQ(panel->fxUnitNumber(), 0);
    // Cancel reads from the soft-control object and never writes to it, so the block is as before
    // and no send is waiting.
    EXPECT_TRUE(mSoftControls->GetSoftControl(3) == Block(kRatio));
    EXPECT_FALSE(mSoftControls->IsSendPending());

    panel->setFunctionPair(Leaf("Filter", "HPF Frequency"));
    ASSERT_TRUE(panel->applyButtonPressed());
    EXPECT_EQ(Text(panel->GetTitle()), "Filter");
    EXPECT_EQ(titles.count(), 1);
}

TEST_F(cSoftRotarySetupTest, AFunctionIsCopiedBeforeItsOldCopyGoesAndItsOwnCopyChangesNothing)
{
    tPanel* const panel = Panel(0);
    QSignalSpy changed(panel, &tPanel::functionPairChanged);
    // A QPointer turns null when its object is deleted, which lets the test see when the old copy
    // really goes.
    QPointer<cRotaryFunctionPairs> own = panel->GetFunctionPair();
    // Passing the panel its own pair must be a no-op. Treating it as a new function would replace
    // the very object the caller passed in. Null is ignored in the same way.
    panel->setFunctionPair(own);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(panel->GetFunctionPair(), own.data());
    panel->setFunctionPair(nullptr);
    EXPECT_EQ(changed.count(), 0);

    // A copy handed back after the panel replaced it: still readable until the event loop runs.
    cRotaryFunctionPairs* const leaf = Leaf("Preamp", "Trim");
    panel->setFunctionPair(leaf);
    EXPECT_EQ(changed.count(), 1);
    // The panel holds a copy, so the tree's leaf can serve several panels and is never deleted by
    // one of them.
    EXPECT_NE(panel->GetFunctionPair(), leaf);
    EXPECT_EQ(panel->GetFunctionPair()->GetControlType(), SRCT_PRE_TRIM);
    ASSERT_FALSE(own.isNull());
    // This pair has already been replaced and is waiting for deletion. The panel has to copy it
    // while it can still be read, and gets back the ratio type it started with.
    panel->setFunctionPair(own);
    EXPECT_EQ(panel->GetFunctionPair()->GetControlType(), SRCT_COMP_RATIO);
    EXPECT_FALSE(own.isNull()) << "not deleted while a caller may still hold it";
    // Runs the event loop, which carries out the deferred deletion.
    Settle();
    EXPECT_TRUE(own.isNull());
    EXPECT_FALSE(QPointer<cRotaryFunctionPairs>(leaf).isNull()) << "the tree's leaf stays";
}

TEST_F(cSoftRotarySetupTest, ARenamedChannelRefreshesTheTextsOfPanelsAppliedWithItUntilTheirNextApply)
{
    cChannel* const third = Channel(INPUT_CHANNEL, 2);
    cChannel* const fourth = Channel(INPUT_CHANNEL, 3);
    cChannel* const aux = Channel(MONO_AUX_CHANNEL, 0);
    ASSERT_NE(third, nullptr);
    ASSERT_NE(fourth, nullptr);
    tPanel* const panel = Panel(1);
    panel->setFunctionPair(Leaf("Send Level"));
    panel->setBehaviour(SRBB_LOCKED);
    panel->setSourceChannel(INPUT_CHANNEL, 2);
    panel->setDestinationChannel(MONO_AUX_CHANNEL, 0);
    ASSERT_TRUE(panel->applyButtonPressed());
    // One connection for the source and one for the destination. The aux channel may not exist in
    // this setup, and then only the source is connected; that is why aux is not asserted above.
    EXPECT_EQ(panel->GetNameConnectionCount(), aux != nullptr ? 2 : 1);
    QSignalSpy info(panel, &tPanel::channelInfoChanged);
    // As the name manager reports a new name (no name manager runs here, so the text has none).
    third->UpdateName(Key(INPUT_CHANNEL, 2), QStringLiteral("Kick"));
    EXPECT_EQ(info.count(), 1);
    // The blanks after the number are part of the format and stay when the name is empty, so the
    // comparison covers the whole text.
    EXPECT_EQ(Text(panel->getChannelInfo()), "Channel: Ip 3    ");

    // The surface moves the rotary to another channel; the next Apply drops the old connections by
    // their handles, whatever the block names by then.
    std::array<tBytes, 6> blocks = kDefaults;
    // Preamp gain locked to input index 3. This function has no destination, so the next Apply
    // leaves one connection where there could be two.
    blocks[1] = {28, 0, 1, 3, 0, 0, 0, 1};
    FromSurface(blocks);
    // Nothing was edited since the blocks came in. This Apply is what swaps the connections,
    // because loading a block does not touch them.
    ASSERT_TRUE(panel->applyButtonPressed());
    EXPECT_EQ(panel->GetNameConnectionCount(), 1);
    // Forgets the signals from the reload and the Apply, so the counts below belong to the
    // renames.
    info.clear();
    third->UpdateName(Key(INPUT_CHANNEL, 2), QStringLiteral("Snare"));
    EXPECT_EQ(info.count(), 0) << "the old channel is no longer heard";
    fourth->UpdateName(Key(INPUT_CHANNEL, 3), QStringLiteral("Tom"));
    EXPECT_EQ(info.count(), 1);
    EXPECT_EQ(Text(panel->getChannelInfo()), "Channel: Ip 4    ");
    // Loading alone listens for nothing.
    EXPECT_EQ(Panel(4)->GetNameConnectionCount(), 0);
}

TEST_F(cSoftRotarySetupTest, ApplyWithoutTheRotaryFunctionPermissionIsRefusedWithATraceAndWritesNothing)
{
    // Takes effect on construction and has to outlive the refused Apply.
    auto denied = std::make_unique<cDenyingPermissions>(nPermissions::ROTARY_FUNCTION);
    tPanel* const panel = Panel(0);
    panel->setFunctionPair(Leaf("Gate", "Hold"));
    QSignalSpy changed(mSoftControls, &tSoftControls::SoftControlsChanged);
    // The Apply runs inside the capture so that its trace can be read; the refusal itself is
    // checked in there too.
    const std::string traces = CaptureErrors([&] { EXPECT_FALSE(panel->applyButtonPressed()); });
    EXPECT_NE(traces.find("apply refused, the current user has no rotary function permission"), std::string::npos)
        << traces;
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(mSoftControls->GetSoftControl(0) == Block(kRatio));
    EXPECT_FALSE(mSoftControls->IsSendPending());
    // The edit stays for an Apply once the permission is back.
    EXPECT_EQ(Text(panel->GetFunctionPair()->GetDescription()), "Hold");
    // Destroying the source lifts the refusal. The same edit then goes through without being made
    // again.
    denied.reset();
    ASSERT_TRUE(panel->applyButtonPressed());
    EXPECT_EQ(int(mSoftControls->GetSoftControl(0).mControlType), int(SRCT_GATE_HOLD));
}

TEST_F(cSoftRotarySetupTest, BadBlocksFromTheSurfaceAreTracedAndShownAsNothingWithoutBeingWrittenBack)
{
    Subscribe(*mSoftControls, kLocalConnection, mPeer->GetHandle(), 0x1000, tSoftControls::kBlocksMethod);
    std::array<tBytes, 6> blocks = kDefaults;
    blocks[0] = {77, 1, 1, 0, 0, 0, 0, 1};  // no such control type
    blocks[1] = {9, 9, 1, 0, 0, 0, 0, 2};   // no such behaviour
    blocks[2] = {10, 0, 40, 3, 0, 0, 0, 1}; // no such channel type
    blocks[3] = {49, 0, 0, 0, 200, 0, 0, 3}; // an FX unit beyond any rack
    // Hands the blocks straight to the soft-control object as if its manager had sent them, and
    // keeps the traces written while the panels load.
    const std::string traces = CaptureErrors([&] { FromManager(tSoftControls::kBlocksMethod, Blocks(blocks)); });
    for (const char* trace : {"Soft rotary 0: unknown control type 77 shown as unused",
                              "Soft rotary 1: unknown behaviour 9 shown as none",
                              "Soft rotary 2: unknown channel type 40 shown as none",
                              "Soft rotary 3: FX unit 200 is not in the rack"})
    {
        EXPECT_NE(traces.find(trace), std::string::npos) << trace << "\n" << traces;
    }
    // An unknown type falls back to unused in the panel only; the block checked further down still
    // holds 77.
    EXPECT_EQ(Panel(0)->GetControlType(), SRCT_UNUSED);
    EXPECT_EQ(Text(Panel(0)->GetFunctionPair()->GetDescription()), "Unused");
    EXPECT_EQ(Panel(1)->GetBehaviour(), SRBB_NO_BEHAVIOUR);
    EXPECT_TRUE(Panel(1)->GetBehaviourLabel().isEmpty());
    EXPECT_TRUE(IsSameStripKey(Panel(2)->GetSourceChannelStripKey(), Key(NO_CHANNEL, 0)));
    // The block is locked (0), so the channel line is shown with its prefix even though no channel
    // could be matched.
    EXPECT_TRUE(Panel(2)->getChannelInfo().startsWith(QStringLiteral("Channel: ")));
    // No unit: effect type 0 and no names, the signals all the same.
    EXPECT_EQ(Panel(3)->fxUnitNumber(), 200);
    EXPECT_EQ(Panel(3)->GetFxUnitType(), 0);
    EXPECT_TRUE(Panel(3)->GetSendPoint().isEmpty());
    EXPECT_TRUE(Panel(3)->GetRecievePoint().isEmpty());
    EXPECT_TRUE(Panel(3)->GetFunctionPair()->GetDescription().isEmpty());
    EXPECT_EQ(Text(Panel(3)->getChannelInfo()), "Unit 201");
    QSignalSpy number(Panel(3), &tPanel::fxUnitNumberChanged);
    QSignalSpy type(Panel(3), &tPanel::fxUnitTypeChanged);
    QSignalSpy routing(Panel(3), &tPanel::fxRoutingChanged);
    // Effect type and routing both depend on the unit, so one change of the number has to announce
    // all three.
    Panel(3)->setFxUnitNumber(11);
    EXPECT_EQ(number.count(), 1);
    EXPECT_EQ(type.count(), 1);
    EXPECT_EQ(routing.count(), 1);

    // The blocks stay as they came: nothing is written back or sent.
    for (int slot = 0; slot < 4; ++slot)
    {
        EXPECT_TRUE(mSoftControls->GetSoftControl(slot) == Block(blocks[size_t(slot)])) << slot;
    }
    EXPECT_FALSE(mSoftControls->IsSendPending());
    // Gives a send that should not exist the chance to go out. The peer subscribed under 0x1000
    // would receive it, so finding no data there shows that nothing was written back.
    Ticks(2);
    EXPECT_TRUE(DataOf(TakeParameters(*mPeer), 0x1000).empty());
}

TEST_F(cSoftRotarySetupTest, TheControlTabBuildsThePageOnceAndItsDestroyDriversLeavesIt)
{
    // Drops the fixture's page so that the one built by the control tab is the only one.
    mBackend.reset();
    // As the touch screen's QML registration makes it known.
    qRegisterMetaType<cSoftRotarySetupBackend*>();
    cControlData data(new cControlData::cControlDataInternal(nullptr, {}, nTouchScreen::Left, nullptr, nullptr));
    {
        // The inner scope destroys the backend, and its page with it, while the control data it
        // was given still exists.
        cControlFormBackend control(data, nullptr);
        // The page is built on first request, not by the constructor; the second request below
        // must return the same object.
        EXPECT_FALSE(control.IsSoftRotarySetupBuilt());
        cSoftRotarySetupBackend* const page = control.GetSoftRotarySetupBackend();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(control.GetSoftRotarySetupBackend(), page);
        EXPECT_EQ(page->parent(), &control);
        // The property is read as a QObject pointer, so the pointer type has to be registered with
        // Qt first, as done above.
        EXPECT_EQ(control.property("softRotarySetupBackend").value<QObject*>(), static_cast<QObject*>(page));
        control.DestroyDrivers();
        // DestroyDrivers must leave the page both present and usable, so a panel's function is
        // read as well.
        EXPECT_TRUE(control.IsSoftRotarySetupBuilt());
        EXPECT_EQ(Text(page->GetPanel(5)->GetFunctionPair()->GetDescription()), "Gain");
    }
    // Lets deletions deferred by the page finish before the control data is released.
    Settle();
    data.DestroyControlData();
}
} // namespace
