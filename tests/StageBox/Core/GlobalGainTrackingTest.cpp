// "Global Gain Tracking Manager" widening a command's range to whole stereo
// pairs and informing each input's gain-tracking switch in order, its links
// to the digital attenuators, and the commands it refuses.
#include "StageBox/Core/GlobalGainTrackingManager.h"

#include "Common/StageBox/InputStereoConfiguration.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/RecordedMessages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using tManager = cGlobalGainTrackingManager;

// One recorder stands in as the attenuator of input 7, a second listens to the switch of every
// input and a third sends the commands, so a test can compare what was sent with what came out.
class GlobalGainTrackingTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        // Inputs 2 and 3 and inputs 94 and 95 are pairs.
        mConfiguration.mIsStereo[1] = true;
        mConfiguration.mIsStereo[47] = true;
        // The attenuators the links do not find are given up on at once; input 7's is there.
        gSystemBuilder->SetRetryTimeLimit(1);
        // The manager is built after this recorder and the delivery below, so its link finds the
        // attenuator already there. Channel 07 in the name is input 6 when counted from 0.
        mAttenuator = MakeRecorder("Digital Attenuator Input Channel 07", 4);
        DeliverAll();
        mManager = std::make_unique<tManager>(&mConfiguration);
        // At least three deliveries run even if the builder is not busy at the start, then it goes
        // on until the builder is idle. The cap of 5000 turns a builder that never finishes into a
        // failed expectation instead of an endless loop.
        for (int i = 0; i < 5000 && (gSystemBuilder->IsBusy() || i < 3); ++i)
        {
            DeliverAll();
        }
        EXPECT_FALSE(gSystemBuilder->IsBusy());
        mAttenuators = MakeRecorder("Attenuators");
        DeliverAll();
        // Source and target method carry the same number, so the received method minus
        // INPUT_GAIN_TRACKING gives back the input in Told.
        for (UWORD input = 0; input < tManager::kNumberOfInputs; ++input)
        {
            mManager->AddObjectToInformList(kLocalConnection, mAttenuators->GetHandle(),
                                            UWORD(tManager::INPUT_GAIN_TRACKING + input),
                                            UWORD(tManager::INPUT_GAIN_TRACKING + input), 0, 0, false);
        }
        mSender = MakeRecorder("Global Preamp");
        DeliverAll();
        mErrors.Take();
    }
    // The objects go first, and a last delivery runs while the base fixture is still up.
    void TearDown() override
    {
        mSender.reset();
        mAttenuators.reset();
        mManager.reset();
        mAttenuator.reset();
        DeliverAll();
        cRegistryWithBuilderFixture::TearDown();
    }

    // The payload is four bytes: strip type, first input, last input and the switch, with inputs
    // counted from 0. {1, 3, 3, 1} switches input 3 on.
    void Command(const QByteArray& payload)
    {
        Deliver(kLocalConnection, mSender->GetHandle(), mManager->GetHandle(), tManager::SET_GAIN_TRACKING, payload);
    }

    // The inputs (0-based) whose switch was told, in order, and the values told.
    std::vector<int> Told(std::vector<QByteArray>* values = nullptr)
    {
        // The messages are taken out of the recorder, so a second call returns just what arrived
        // since the first.
        std::vector<int> inputs;
        for (const sReceivedMessage& message : TakeParameters(*mAttenuators))
        {
            inputs.push_back(message.mMethod - tManager::INPUT_GAIN_TRACKING);
            if (values != nullptr)
            {
                values->push_back(message.mData);
            }
        }
        return inputs;
    }

    // Both ends are included; a first above the last gives an empty list.
    static std::vector<int> Range(int first, int last)
    {
        std::vector<int> inputs;
        for (int input = first; input <= last; ++input)
        {
            inputs.push_back(input);
        }
        return inputs;
    }

    // The manager is given the address of this, so it must live as long as the manager does.
    sInputConfigurationSettings mConfiguration;
    std::unique_ptr<tManager> mManager;
    std::unique_ptr<cRecordingObject> mAttenuator;
    std::unique_ptr<cRecordingObject> mAttenuators;
    std::unique_ptr<cRecordingObject> mSender;
};

struct sRangeCase
{
    const char* mName;
    UBYTE mType;
    UBYTE mFirst;
    UBYTE mLast;
    // Expected inputs in the order they are told; empty where the command is refused.
    std::vector<int> mTold;
    const char* mError; // nullptr: none
};

TEST_F(GlobalGainTrackingTest, ACommandSwitchesItsRangeWidenedToWholePairsOrIsRefused)
{
    // A pair flag at index i covers inputs 2i and 2i + 1. Input 3 falls under index 1 and widens
    // to 2 to 3, input 95 under index 47 and widens to 94 to 95, while 5 to 7 touch no pair and
    // stay as they are.
    const sRangeCase cases[] = {
        {"right of a pair", 1, 3, 3, {2, 3}, nullptr},
        {"left of a pair", 1, 2, 2, {2, 3}, nullptr},
        {"mono inputs", 1, 5, 7, {5, 6, 7}, nullptr},
        {"every input", 1, 0, 95, Range(0, 95), nullptr},
        {"last input of a pair", 1, 95, 95, {94, 95}, nullptr},
        {"inverted", 1, 9, 4, {}, "Invalid range!: 9 - 4,  for: "},
        {"inverted, other type", 2, 9, 4, {}, "Invalid range!: 9 - 4,  for: "},
        {"a mono group", 2, 0, 3, {}, "SetGainTrackingState ChannelStripType: 2, NYI!"},
        {"start beyond the inputs", 1, 96, 97, {}, "Invalid start!: 96 - 97,  for: "},
        {"end beyond the inputs", 1, 90, 96, {}, "Invalid end!: 90 - 96,  for: "},
    };
    for (const sRangeCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        std::vector<QByteArray> values;
        const std::string errors = CaptureErrors([&] { Command(Bytes({c.mType, c.mFirst, c.mLast, 1})); });
        EXPECT_EQ(c.mTold, Told(&values));
        // Ranges that contain input 6, such as 5 to 7, reach this recorder too; its messages are
        // dropped so they do not pile up over the cases.
        mAttenuator->mReceived.clear();
        for (const QByteArray& value : values)
        {
            EXPECT_EQ(QByteArray(1, 1), value);
        }
        if (c.mError == nullptr)
        {
            EXPECT_TRUE(errors.empty()) << errors;
        }
        else
        {
            EXPECT_NE(std::string::npos, errors.find(c.mError)) << errors;
        }
    }
}

TEST_F(GlobalGainTrackingTest, TheSwitchIsPassedOnAsReceivedAndAShortCommandSendsNothing)
{
    std::vector<QByteArray> values;
    Command(Bytes({1, 10, 11, 0}));
    EXPECT_EQ((std::vector<int>{10, 11}), Told(&values));
    EXPECT_EQ((std::vector<QByteArray>{QByteArray(1, 0), QByteArray(1, 0)}), values);
    mAttenuator->mReceived.clear();

    // The switch byte is missing here, so an error must be reported and no input told, not even
    // with a default value.
    const std::string errors = CaptureErrors([&] { Command(Bytes({1, 10, 11})); });
    EXPECT_FALSE(errors.empty());
    EXPECT_TRUE(Told().empty());
}

TEST_F(GlobalGainTrackingTest, EachInputIsLinkedToItsAttenuatorsGainTrackingSwitch)
{
    EXPECT_STREQ("Global Gain Tracking Manager", mManager->GetName());
    EXPECT_EQ(97, mManager->GetNumberOfParameters());
    // Two listeners hang on input 6: the attenuator linked by the manager and the recorder
    // subscribed by the fixture.
    ASSERT_EQ(2, mManager->GetNumberOfInformListItems(tManager::INPUT_GAIN_TRACKING + 6));
    Command(Bytes({1, 6, 6, 1}));
    const std::vector<sReceivedMessage> told = TakeParameters(*mAttenuator);
    ASSERT_EQ(1u, told.size());
    EXPECT_EQ(tManager::kAttenuatorGainTracking, told[0].mMethod);
    EXPECT_EQ(QByteArray(1, 1), told[0].mData);
}
} // namespace
