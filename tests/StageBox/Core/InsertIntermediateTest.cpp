// The insert's intermediate over the two inserts of a stereo pair.
#include "StageBox/Core/InsertDriver.h"
#include "StageBox/Core/InsertIntermediate.h"
#include "StageBox/Core/InsertNetObject.h"
#include "tests/StageBox/Core/ProcessingBlockFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
constexpr UWORD kAssigned = 0x1000;
constexpr UWORD kBypass = 0x1001;
constexpr UWORD kLevelMode = 0x1002;

// Tests the object that stands between the controls and one or two inserts. It is given the
// inserts by name, keeps a copy of the first one's settings, passes what it is sent to both and
// relays changes to its own subscribers. The second insert follows the first in bypass and level
// mode, but not in its assignment.
class cInsertIntermediateTest : public cProcessingBlockFixture
{
protected:
    // The addresses all come from the same input, so inserts made for different inputs write to
    // paths of their own.
    cInsertDriver& MakeInsert(UBYTE input)
    {
        return Make<cInsertDriver>(Numbered("Insert 1, Input Channel %02d", input).c_str(), *mStorage,
                                   mInputProcessor.get(), mInputProcessor->GetInsertSend1ParameterAddress(input),
                                   mInputProcessor->GetInsertReturn1ParameterAddress(input),
                                   mInputProcessor->GetInsertBypass1ParameterAddress(input), false);
    }
};

TEST_F(cInsertIntermediateTest, SecondInsertFollowsTheFirstOnesSettingsButNotItsAssignment)
{
    cInsertDriver& left = MakeInsert(0);
    cInsertDriver& right = MakeInsert(1);
    // Set on the first insert only, and before the intermediate exists. The second one can then be
    // bypassed only because the intermediate has carried the setting over.
    Send(*left.GetInsert(), kBypass, Bytes({1}));
    auto& intermediate = Make<cInsertIntermediate>("Insert 1, Input Channel 01 - Intermediate",
                                                   left.GetInsert()->GetName(), right.GetInsert()->GetName());
    // The intermediate needs messages to learn the first insert's settings and to hand them on, so
    // they have to be delivered before its state is read.
    DeliverAll();
    // Both start from the first insert's settings.
    EXPECT_TRUE(intermediate.IsBypassed());
    EXPECT_TRUE(right.GetInsert()->IsBypassed());

    std::unique_ptr<cRecordingObject> display = MakeRecorder("Insert Display", 0x10);
    for (UWORD method : {kAssigned, kBypass, kLevelMode})
    {
        Subscribe(intermediate, kLocalConnection, display->GetHandle(), method, method);
    }
    // Makes the sender a subscriber as well; otherwise finding nothing received would say nothing
    // about the relay leaving it out.
    Watch(intermediate, kLevelMode);
    Send(intermediate, kLevelMode, Bytes({2}));
    EXPECT_EQ(left.GetInsert()->GetLevelMode(), INSERT_LEVEL_MODE_MINUS_10_DBV);
    EXPECT_EQ(right.GetInsert()->GetLevelMode(), INSERT_LEVEL_MODE_MINUS_10_DBV);
    EXPECT_TRUE(Received().empty()) << "the sender is not told its own value";
    // Relayed even when it is what the copy holds.
    Send(intermediate, kLevelMode, Bytes({2}));
    // Two entries for two sends: the second one changed nothing and was relayed all the same.
    EXPECT_EQ(DataOf(TakeParameters(*display), kLevelMode), (std::vector<QByteArray>{Bytes({2}), Bytes({2})}));

    // The first insert's assignment reaches the displays; the second keeps its own.
    left.AssignInsert(true, false);
    DeliverAll();
    EXPECT_TRUE(intermediate.IsAssigned());
    EXPECT_FALSE(right.GetInsert()->IsAssigned());
    EXPECT_EQ(DataOf(TakeParameters(*display), kAssigned), std::vector<QByteArray>{Bytes({1})});

    // The first insert's own bypass change follows through to the second.
    Send(*left.GetInsert(), kBypass, Bytes({0}));
    EXPECT_FALSE(intermediate.IsBypassed());
    EXPECT_FALSE(right.GetInsert()->IsBypassed());
    EXPECT_EQ(DataOf(TakeParameters(*display), kBypass), std::vector<QByteArray>{Bytes({0})});
}

TEST_F(cInsertIntermediateTest, AssignmentFromAControlIsRefusedByTheInsert)
{
    cInsertDriver& insert = MakeInsert(3);
    // Null for the second name makes an intermediate with a single insert.
    auto& intermediate =
        Make<cInsertIntermediate>("Insert 1, Input Channel 04 - Intermediate", insert.GetInsert()->GetName(), nullptr);
    DeliverAll();
    // The intermediate does not refuse the assignment itself but passes it on: the error is the
    // text that the insert traces when it is asked directly.
    const std::string errors = CaptureErrors([&] { Send(intermediate, kAssigned, Bytes({1})); });
    EXPECT_TRUE(Contains(errors, "Insert needs to be assigned via the channel mapper")) << errors;
    EXPECT_FALSE(insert.GetInsert()->IsAssigned());
}

TEST_F(cInsertIntermediateTest, ShortMessageIsTracedAndNotRelayed)
{
    cInsertDriver& insert = MakeInsert(3);
    auto& intermediate =
        Make<cInsertIntermediate>("Insert 1, Input Channel 04 - Intermediate", insert.GetInsert()->GetName(), nullptr);
    DeliverAll();
    // With true, the current value is sent at once. Receiving it shows that the intermediate
    // answers for this parameter before the short message is tried.
    Watch(intermediate, kBypass, true);
    EXPECT_EQ(DataOf(Received(), kBypass), std::vector<QByteArray>{Bytes({0})});
    std::unique_ptr<cRecordingObject> display = MakeRecorder("Insert Display", 0x10);
    Subscribe(intermediate, kLocalConnection, display->GetHandle(), kBypass, kBypass);
    // Sent without its data byte. The message has to stop at the intermediate, reaching neither
    // the display nor the insert.
    const std::string errors = CaptureErrors([&] { Send(intermediate, kBypass); });
    EXPECT_FALSE(errors.empty());
    EXPECT_TRUE(TakeParameters(*display).empty());
    EXPECT_FALSE(insert.GetInsert()->IsBypassed());
}
} // namespace
