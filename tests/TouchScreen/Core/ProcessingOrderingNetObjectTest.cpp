/*
 * Drives one ordering object over its two links, a channel link and a global link, with a
 * recording object at the far end of each. The tests change the order through a setter or a
 * property, or send it in as a message, and let the messages settle before they look. What left
 * the object is read from the recorders, what it announced from mNotified. The order travels as
 * one byte, 0 for false and 1 for true.
 */
#include "TouchScreen/Core/ProcessingOrderingNetObject.h"

#include "tests/TouchScreen/Core/ClientFixture.h"

#include <gtest/gtest.h>

#include <QVariant>

#include <string>
#include <vector>

namespace
{
typedef cProcessingOrderingNetObject tOrdering;

class ProcessingOrderingNetObjectTest : public cClientFixture
{
protected:
    void SetUp() override
    {
        cClientFixture::SetUp();
        mOrdering = std::make_unique<tOrdering>("Processing Ordering NetObject", nullptr);
        mChannel = std::make_unique<cRecordingObject>("Channel Ordering", 1);
        mChannel->mPassToBase = false;
        mInputs = std::make_unique<cRecordingObject>("Input Orderings", 1);
        mInputs->mPassToBase = false;
        // Both recorders are linked on their own method 0x1000, so which recorder received a
        // message tells which of the object's two methods sent it.
        Link(*mOrdering, tOrdering::kChannelMethod, *mChannel, 0x1000, false, false);
        Link(*mOrdering, tOrdering::kGlobalMethod, *mInputs, 0x1000, false, false);
        QObject::connect(mOrdering.get(), &tOrdering::PEQCompOrderingChanged,
                         [this](bool peqFirst) { mNotified.push_back(peqFirst); });
    }
    void TearDown() override
    {
        mInputs.reset();
        mChannel.reset();
        mOrdering.reset();
        cClientFixture::TearDown();
    }
    // Turns each received message into its bytes, in order of arrival, so one comparison checks
    // the number of messages and their content.
    static std::vector<std::vector<UBYTE>> Values(const cRecordingObject& object)
    {
        std::vector<std::vector<UBYTE>> values;
        for (const sReceivedMessage& message : object.mReceived)
        {
            values.emplace_back(message.mData.begin(), message.mData.end());
        }
        return values;
    }

    std::unique_ptr<tOrdering> mOrdering;
    std::unique_ptr<cRecordingObject> mChannel;
    std::unique_ptr<cRecordingObject> mInputs;
    std::vector<bool> mNotified;
};

TEST_F(ProcessingOrderingNetObjectTest, AGlobalChangeReachesEveryInputAndBecomesTheChannelsOrder)
{
    EXPECT_TRUE(mOrdering->GetChannelPEQComp());
    mOrdering->setGlobalPEQComp(false);
    Settle();
    EXPECT_FALSE(mOrdering->GetChannelPEQComp());
    EXPECT_EQ(mNotified, std::vector<bool>({false}));
    EXPECT_EQ(Values(*mInputs), std::vector<std::vector<UBYTE>>({{0}}));
    // The channel's value has changed, yet its own link carries nothing: a global change goes out
    // to the inputs alone.
    EXPECT_TRUE(mChannel->mReceived.empty());

    // The same order again goes out but notifies nothing.
    mOrdering->setGlobalPEQComp(false);
    Settle();
    EXPECT_EQ(mNotified.size(), 1u);
    EXPECT_EQ(mInputs->mReceived.size(), 2u);
}

TEST_F(ProcessingOrderingNetObjectTest, TheChannelsOrderFromTheEngineNotifiesThePage)
{
    // The length is given because a QByteArray made from "\x00" alone would stop at the zero and
    // be empty.
    mChannel->Send(kLocalConnection, mOrdering->GetHandle(), tOrdering::kChannelMethod, QByteArray("\x00", 1));
    Settle();
    EXPECT_FALSE(mOrdering->property("channelPEQComp").toBool());
    EXPECT_EQ(mNotified, std::vector<bool>({false}));
    // Not back to its sender.
    EXPECT_TRUE(mChannel->mReceived.empty());
    // A write through the property does go out on the channel link, as the single byte 1 checked
    // below.
    mOrdering->setProperty("channelPEQComp", true);
    Settle();
    EXPECT_EQ(mNotified, std::vector<bool>({false, true}));
    EXPECT_EQ(Values(*mChannel), std::vector<std::vector<UBYTE>>({{1}}));
}

TEST_F(ProcessingOrderingNetObjectTest, AnEmptyOrderIsTracedAndChangesNothing)
{
    const std::string traces = CaptureJVNetTraces(
        [this] { Arrive(*mOrdering, kLocalConnection, tOrdering::kGlobalMethod, {}); });
    EXPECT_NE(traces.find("Empty processing order"), std::string::npos) << traces;
    // The order keeps its starting value, true, and the empty message is not passed on to the
    // inputs.
    EXPECT_TRUE(mOrdering->GetChannelPEQComp());
    EXPECT_TRUE(mNotified.empty());
    EXPECT_TRUE(mInputs->mReceived.empty());
}
} // namespace
