// A screen's channel-select listener against the holder's real channel model
// beside the in-process engine: a selection made on the screen reaches the
// selector's subscribers as strip type, strip number and the number within
// the channel's kind, which for a mix behind groups differs from its strip
// number.
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/UIChannelSelectListener.h"
#include "tests/Common/TouchScreen/UIManagers/HolderChannelsFixture.h"
#include "tests/Support/JVNetFixture.h"

#include <memory>

namespace
{
class cUIChannelSelectListenerTest : public cHolderChannelsFixture
{
};

TEST_F(cUIChannelSelectListenerTest, AMixGoesWithItsMixNumber)
{
    ChannelsFollow(Configuration(2, 0, 0, 2, 0, 0, 0, 0, nMixerConfig::eMainMixMode(0)));
    cChannel* const aux = mChannels->GetChannel(STEREO_AUX_CHANNEL, 1);
    ASSERT_NE(aux, nullptr);
    ASSERT_NE(aux->GetIndex(), aux->GetChannelNumber());
    std::unique_ptr<cRecordingObject> selector;
    std::unique_ptr<cUIChannelSelectListener> listener;
    {
        cSyscallMessagesPollLocker pollLock;
        selector = std::make_unique<cRecordingObject>("Selector Witness", 1);
        selector->mPassToBase = false;
        listener = std::make_unique<cUIChannelSelectListener>("UI Channel Select Listener 9", "No Selector", nullptr);
        ASSERT_TRUE(
            listener->AddObjectToInformList(kLocalConnection, selector->GetHandle(), 0x10DA, 0x1000, 0, 0, false));
    }
    listener->SelectChannel(aux);
    ASSERT_TRUE(WaitUnderLock([&] { return selector->mReceived.size() == 1; }));
    const char expected[] = {char(STEREO_AUX_CHANNEL), 1, char(aux->GetChannelNumber())};
    {
        cSyscallMessagesPollLocker pollLock;
        EXPECT_EQ(selector->mReceived[0].mData, QByteArray(expected, 3));
        listener.reset();
        selector.reset();
    }
}

// A selection made before the link to the selector exists is not lost: the selector's first value,
// its old selection, is answered with the screen's one instead of being taken.
TEST_F(cUIChannelSelectListenerTest, ASelectionMadeBeforeTheLinkIsSentWhenTheSelectorsOldValueArrives)
{
    ChannelsFollow(Configuration(2, 0, 0, 2, 0, 0, 0, 0, nMixerConfig::eMainMixMode(0)));
    cChannel* const aux = mChannels->GetChannel(STEREO_AUX_CHANNEL, 1);
    ASSERT_NE(aux, nullptr);
    std::unique_ptr<cRecordingObject> selector;
    std::unique_ptr<cUIChannelSelectListener> listener;
    {
        cSyscallMessagesPollLocker pollLock;
        selector = std::make_unique<cRecordingObject>("Selector Witness", 1);
        selector->mPassToBase = false;
        listener = std::make_unique<cUIChannelSelectListener>("UI Channel Select Listener 9", "No Selector", nullptr);
    }
    listener->SelectChannel(aux);
    {
        cSyscallMessagesPollLocker pollLock;
        ASSERT_TRUE(
            listener->AddObjectToInformList(kLocalConnection, selector->GetHandle(), 0x10DA, 0x1000, 0, 0, false));
    }
    // The selector's value when the link was made: nothing selected.
    selector->Send(kLocalConnection, listener->GetHandle(), 0x1000, QByteArray(2, '\0'));
    ASSERT_TRUE(WaitUnderLock([&] { return selector->mReceived.size() == 1; }));
    const char expected[] = {char(STEREO_AUX_CHANNEL), 1, char(aux->GetChannelNumber())};
    {
        cSyscallMessagesPollLocker pollLock;
        EXPECT_EQ(selector->mReceived[0].mMethod, 0x10DA);
        EXPECT_EQ(selector->mReceived[0].mData, QByteArray(expected, 3));
    }
    // Later values are the selector's own again: nothing goes back.
    selector->Send(kLocalConnection, listener->GetHandle(), 0x1000, QByteArray(2, '\0'));
    Settle();
    {
        cSyscallMessagesPollLocker pollLock;
        EXPECT_EQ(selector->mReceived.size(), 1u);
        listener.reset();
        selector.reset();
    }
}
} // namespace
