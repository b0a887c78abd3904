// The bank switcher manager as the UI manager holder builds it at login beside
// the in-process engine: its strips find their channels in the holder's
// channel manager, signal once or twice as the channel stays or changes, look
// the channel up again when a configuration changes, and the holder's unload
// takes the manager and its net object away.
#include "Common/TouchScreen/UIManagers/Bank.h"
#include "Common/TouchScreen/UIManagers/Strip.h"
#include "Common/TouchScreen/UIManagers/UIBankSwitcherManager.h"
#include "tests/Common/TouchScreen/UIManagers/HolderChannelsFixture.h"

#include <QSignalSpy>

namespace
{
sChannelStripKey Key(eChannelStripType type, int number)
{
    sChannelStripKey key;
    key.mChannelStripType = type;
    key.mChannelStripTypeNumber = UBYTE(number);
    return key;
}

class cUIBankSwitcherHolderTest : public cHolderChannelsFixture
{
};

TEST_F(cUIBankSwitcherHolderTest, StripsFindTheirChannelsInTheHoldersChannelManager)
{
    cUIBankSwitcherManager* const manager = mHolder->bankSwitcher();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(mHolder->property("bankSwitcher").value<QObject*>(), manager);
    EXPECT_EQ(manager->parent(), mHolder);
    cStrip* const strip = manager->GetBank(LEFT_BANK)->GetStrip(2, 3);
    ASSERT_NE(strip, nullptr);
    QSignalSpy changed(strip, &cStrip::channelChanged);

    // A channel of its own: the strip holds it, and signals for the channel and for the task.
    cChannel* const input = mChannels->GetChannel(Key(INPUT_CHANNEL, 3));
    ASSERT_NE(input, nullptr);
    strip->setChannel(input);
    EXPECT_EQ(strip->channel(), input);
    EXPECT_TRUE(IsSameStripKey(strip->key(), Key(INPUT_CHANNEL, 3)));
    EXPECT_EQ(changed.count(), 2);
    EXPECT_TRUE(IsSameStripKey(manager->GetAssignedChannelStripKey(LEFT_BANK, 2, 3), Key(INPUT_CHANNEL, 3)));

    // Keys the configuration has no channel for: the first change loses the channel, the second
    // keeps it null and signals once.
    strip->setChannelStripTypeAndNumber(INPUT_CHANNEL, 250);
    EXPECT_EQ(strip->channel(), nullptr);
    EXPECT_EQ(changed.count(), 4);
    strip->setChannelStripTypeAndNumber(INPUT_CHANNEL, 251);
    EXPECT_EQ(changed.count(), 5);

    // A configuration change makes the strip look again.
    strip->setChannelStripKey(Key(INPUT_CHANNEL, 5));
    strip->setProperty("channel", QVariant::fromValue<cChannel*>(nullptr));
    changed.clear();
    emit mHolder->inputConfigurationChanged();
    EXPECT_EQ(strip->channel(), mChannels->GetChannel(Key(INPUT_CHANNEL, 5)));
    EXPECT_NE(strip->channel(), nullptr);
    EXPECT_EQ(changed.count(), 1);

    // The holder's unload takes the manager and its net object.
    mHolder->UnloadAll();
    Settle();
    EXPECT_EQ(mHolder->bankSwitcher(), nullptr);
    cSyscallMessagesPollLocker pollLock;
    EXPECT_EQ(nVXBoxTest::FindLocal(cUIBankSwitcherManager::kName), nullptr);
}
} // namespace
