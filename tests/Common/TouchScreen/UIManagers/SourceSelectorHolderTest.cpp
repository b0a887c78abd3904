// The source selector manager as the UI manager holder builds it at login
// beside the in-process engine: its first client's requests go through the
// engine's first controller, and the holder's unload takes the twenty clients
// away.
#include "Common/TouchScreen/UIManagers/SourceSelectorClient.h"
#include "Common/TouchScreen/UIManagers/SourceSelectorManager.h"
#include "Common/TouchScreen/UIManagers/UINameColourManager.h"
#include <QSignalSpy>
#include <thread>
#include "tests/Common/TouchScreen/UIManagers/HolderChannelsFixture.h"

namespace
{
sChannelStripKey Key(eChannelStripType type, int number)
{
    sChannelStripKey key;
    key.mChannelStripType = type;
    key.mChannelStripTypeNumber = UBYTE(number);
    return key;
}

class cSourceSelectorHolderTest : public cHolderChannelsFixture
{
};

TEST_F(cSourceSelectorHolderTest, TheLoginMakesTheManagerOnTheHoldersChannels)
{
    cSourceSelectorManager* const manager = mHolder->GetSourceSelectorManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->parent(), mHolder);
    {
        cSyscallMessagesPollLocker pollLock;
        EXPECT_NE(nVXBoxTest::FindLocal("Source Selector Client 1"), nullptr);
        EXPECT_NE(nVXBoxTest::FindLocal("Source Selector Client 20"), nullptr);
    }
    // The engine's list, the links' current value, would overwrite a request made before it came.
    ASSERT_TRUE(BuilderSettled());
    QSignalSpy spy(manager, &cSourceSelectorManager::SourcesChanged);
    manager->SetSourceChannelStripKey(0, 0, Key(INPUT_CHANNEL, 0), false);
    EXPECT_TRUE(WaitUntil([&] {
        Settle();
        return IsSameStripKey(manager->GetSourceChannelStripKey(0, 0), Key(INPUT_CHANNEL, 0));
    }));
    EXPECT_TRUE(manager->GetSourceSelectorClient(0)->IsRegistered());
    // Signalled from the message thread, and re-signalled on the manager's.
    EXPECT_TRUE(WaitUntil([&] {
        Settle();
        return spy.count() >= 1;
    }));

    mHolder->UnloadAll();
    Settle();
    EXPECT_EQ(mHolder->GetSourceSelectorManager(), nullptr);
    cSyscallMessagesPollLocker pollLock;
    EXPECT_EQ(nVXBoxTest::FindLocal("Source Selector Client 1"), nullptr);
}
// The message thread reads the name manager the GUI thread published and never builds one: before
// the GUI thread makes it another thread sees none, then the one made, and none once the holder unloads.
TEST_F(cSourceSelectorHolderTest, OtherThreadsSeeTheNameManagerOnlyOnceTheGUIThreadPublishedIt)
{
    const auto seenElsewhere = [this] {
        cUINameColourManager* seen = nullptr;
        std::thread reader([&] { seen = mHolder->GetPublishedNameColourManager(); });
        reader.join();
        return seen;
    };
    cUINameColourManager* const names = mHolder->GetUINameColourManager();
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(seenElsewhere(), names);
    // A source the engine sets, handled on the syscall thread, takes the published manager's name.
    ASSERT_TRUE(BuilderSettled());
    cSourceSelectorManager* const manager = mHolder->GetSourceSelectorManager();
    ASSERT_NE(manager, nullptr);
    const QString expected = names->GetName(Key(INPUT_CHANNEL, 1));
    EXPECT_TRUE(WaitUntil([&] {
        // The engine's first list may still be on its way and overwrite a request made before it
        // came: the request is made again while the slot holds another source.
        if (!IsSameStripKey(manager->GetSourceChannelStripKey(0, 0), Key(INPUT_CHANNEL, 1)))
        {
            manager->SetSourceChannelStripKey(0, 0, Key(INPUT_CHANNEL, 1), true);
        }
        Settle();
        return manager->GetSourceChannelName(0, 0) == expected;
    })) << manager->GetSourceChannelName(0, 0).toStdString();

    mHolder->UnloadAll();
    Settle();
    EXPECT_EQ(seenElsewhere(), nullptr);
}
} // namespace
