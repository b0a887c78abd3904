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
} // namespace
