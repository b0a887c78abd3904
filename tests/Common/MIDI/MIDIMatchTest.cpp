// The MIDI match tree: shared nodes and the order of wildcard and literal
// children, matches reported with their bytes, wildcards against literal 0,
// prefixes, overlapping and alternative matches followed in parallel, matches
// starting only at a byte boundary, removal with pruning while matches are
// under way, and the refusals of bad registrations.
#include "Common/MIDI/MIDIMatch.h"

#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
using tBytes = std::vector<UBYTE>;
using tReport = std::pair<SLONG, tBytes>;

// Keeps reports in arrival order, so comparing the whole vector checks order, count and bytes at
// once. The bytes are copied, which lets a report be read after the manager that made it is gone.
class cRecordingListener : public cMIDIMatchTriggerListener
{
public:
    void MIDIMatchTriggered(SLONG identifier, const std::vector<UBYTE>& bytes) override
    {
        mReports.emplace_back(identifier, bytes);
    }
    std::vector<tReport> mReports;
};

// Builds the text shown when a comparison fails: identifier, colon, then the bytes as hex. A
// report of 1 with B0 07 reads "1:B007 ".
std::string Describe(const std::vector<tReport>& reports)
{
    std::string text;
    for (const tReport& report : reports)
    {
        text += std::to_string(report.first) + ":";
        for (const UBYTE byte : report.second)
        {
            // Room for two digits and the terminator; a UBYTE never needs more than two.
            char hex[4];
            snprintf(hex, sizeof hex, "%02X", unsigned(byte));
            text += hex;
        }
        text += " ";
    }
    return text;
}

// Counts the nodes below node, node itself not included.
size_t NodesBelow(const cMIDIMatchBranchNode& node)
{
    size_t count = 0;
    for (size_t i = 0; i < node.GetNumberOfChildBranchNodes(); ++i)
    {
        // One for the child itself plus everything below it. The recursion goes as deep as the
        // tree, two levels per pattern byte, so this suits the short patterns only.
        count += 1 + NodesBelow(*node.GetChildBranchNode(i));
    }
    return count;
}

class cMIDIMatchTest : public cErrorRecorderFixture
{
protected:
    // Each byte becomes two nibbles, so a pattern of n bytes makes a path of 2n nodes. A pattern
    // byte of 0xFF stands for two wildcard nibbles, not for the literal value. The manager's
    // verdict is passed on, so tests can check refusals too.
    bool Add(SLONG identifier, const tBytes& pattern)
    {
        return mManager.AddMIDIMatchNibbleListIdentifierToTree({identifier, cMIDIMatchManager::NibblesForBytes(pattern)});
    }
    // Matches under way stay in the manager between calls, so a test can feed part of a message,
    // change the tree, then feed the rest.
    void Feed(const tBytes& bytes)
    {
        for (const UBYTE byte : bytes)
        {
            mManager.ProcessByte(byte);
        }
    }

    // Declared before the manager, which is given its address: members are built in this order and
    // destroyed in reverse, so the listener outlives the manager.
    cRecordingListener mListener;
    cMIDIMatchManager mManager{&mListener};
};

TEST_F(cMIDIMatchTest, AlternativeMatchesOfSharedNodesAreBothReported)
{
    ASSERT_TRUE(Add(1, {0x90, 0xFF, 0xFF}));
    ASSERT_TRUE(Add(2, {0x90, 0x3C, 0xFF}));
    // 9 - 0 shared; below 0 the wildcard child stands before the literal 3 added after it.
    const cMIDIMatchBranchNode& root = mManager.GetRootBranchNode();
    ASSERT_EQ(root.GetNumberOfChildBranchNodes(), 1u);
    // Down through 9 to 0, the last node that both patterns share.
    const cMIDIMatchBranchNode& zero = *root.GetChildBranchNode(0)->GetChildBranchNode(0);
    ASSERT_EQ(zero.GetDepth(), 2u);
    ASSERT_EQ(zero.GetNumberOfChildBranchNodes(), 2u);
    EXPECT_TRUE(zero.GetChildBranchNode(0)->GetMIDIMatchByte().mWildcard);
    EXPECT_EQ(zero.GetChildBranchNode(1)->GetMIDIMatchByte().mValue, 3);
    // Pattern 1 makes six nodes, 9-0-*-*-*-*. Pattern 2 reuses 9-0 and adds four, 3-C-*-*.
    EXPECT_EQ(NodesBelow(root), 6u + 4u);
    EXPECT_EQ(root.GetAllChildrensBranchNodeEndpoints().size(), 2u);

    Feed({0x90, 0x3C, 0x64});
    // The one input completes both patterns on its last nibble. The wildcard branch is followed
    // before the literal one, so 1 is reported ahead of 2.
    const std::vector<tReport> expected = {{1, {0x90, 0x3C, 0x64}}, {2, {0x90, 0x3C, 0x64}}};
    EXPECT_EQ(mListener.mReports, expected) << Describe(mListener.mReports);
    EXPECT_TRUE(mManager.GetCurrentProcessStates().empty()) << "both matches end on their last nodes";
}

TEST_F(cMIDIMatchTest, AnEndpointFiredByOneMatchIsNotFiredAgainByAnOverlappingOne)
{
    ASSERT_TRUE(Add(3, {0xC0, 0xFF}));
    // The second C0 completes the first match and also starts another. The 05 would complete that
    // one as C0 05, but it was already under way when the endpoint fired, so it gives no report.
    Feed({0xC0, 0xC0, 0x05});
    const std::vector<tReport> expected = {{3, {0xC0, 0xC0}}};
    EXPECT_EQ(mListener.mReports, expected) << Describe(mListener.mReports);
    // A match that starts after the firing may fire it again.
    Feed({0xC0, 0x06});
    EXPECT_EQ(mListener.mReports.back(), tReport(3, {0xC0, 0x06}));
    EXPECT_TRUE(mManager.GetCurrentProcessStates().empty());
}

// One stream: the patterns are added in the order listed, then the input is fed and the reports
// compared in order.
struct sStreamCase
{
    const char* mLabel;
    std::vector<std::pair<SLONG, tBytes>> mPatterns;
    tBytes mInput;
    std::vector<tReport> mExpected;
};

// In the two "distinct" cases the wildcard's report comes before the literal's whichever was added
// first. In the byte boundary case A0 B5 holds the nibbles 0-B across two bytes, which must not
// fire pattern 0B. Inputs have to end with no match half done, since the test also checks that no
// state is left.
const sStreamCase kStreamCases[] = {
    {"a wildcard byte takes any value", {{1, {0xB0, 0x07, 0xFF}}}, {0xB0, 0x07, 0x00, 0xB0, 0x07, 0x7F},
     {{1, {0xB0, 0x07, 0x00}}, {1, {0xB0, 0x07, 0x7F}}}},
    {"literal 0 and the wildcard are distinct, literal first", {{1, {0xB0, 0x07, 0x00}}, {2, {0xB0, 0x07, 0xFF}}},
     {0xB0, 0x07, 0x00, 0xB0, 0x07, 0x05},
     {{2, {0xB0, 0x07, 0x00}}, {1, {0xB0, 0x07, 0x00}}, {2, {0xB0, 0x07, 0x05}}}},
    {"literal 0 and the wildcard are distinct, wildcard first", {{2, {0xB0, 0x07, 0xFF}}, {1, {0xB0, 0x07, 0x00}}},
     {0xB0, 0x07, 0x00, 0xB0, 0x07, 0x05},
     {{2, {0xB0, 0x07, 0x00}}, {1, {0xB0, 0x07, 0x00}}, {2, {0xB0, 0x07, 0x05}}}},
    {"a prefix fires at its end, the longer pattern later", {{1, {0xB0, 0x07}}, {2, {0xB0, 0x07, 0xFF}}},
     {0xB0, 0x07, 0x40}, {{1, {0xB0, 0x07}}, {2, {0xB0, 0x07, 0x40}}}},
    {"a match starts only at a byte boundary", {{1, {0x0B}}, {2, {0x0B, 0x05}}}, {0xA0, 0xB5, 0x0B, 0x05},
     {{1, {0x0B}}, {2, {0x0B, 0x05}}}},
    {"a broken match leaves the next one free", {{1, {0x90, 0x3C, 0xFF}}}, {0x90, 0x3D, 0x90, 0x3C, 0x01},
     {{1, {0x90, 0x3C, 0x01}}}},
    {"an empty pattern never fires", {{1, {}}, {2, {0xF8}}}, {0xF8, 0x00}, {{2, {0xF8}}}},
    {"nothing matches", {{1, {0xB0, 0x07, 0xFF}}}, {0xB1, 0x07, 0x10, 0x07, 0xB0, 0x08, 0x10}, {}},
};

// The fixture already derives from the test base class, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class cMIDIMatchStreamTest : public cMIDIMatchTest, public ::testing::WithParamInterface<sStreamCase>
{
};

TEST_P(cMIDIMatchStreamTest, ReportsEveryMatchInOrderWithItsBytes)
{
    for (const auto& pattern : GetParam().mPatterns)
    {
        ASSERT_TRUE(Add(pattern.first, pattern.second));
    }
    Feed(GetParam().mInput);
    EXPECT_EQ(mListener.mReports, GetParam().mExpected) << Describe(mListener.mReports);
    EXPECT_TRUE(mManager.GetCurrentProcessStates().empty()) << "input that matches nothing leaves no state";
    // Also covers the empty pattern: it is accepted and raises no error, though it never fires.
    EXPECT_EQ(mRecorder.Total(), 0);
}

// Cases are named by index because test names allow only letters, digits and underscores, and the
// labels contain spaces and commas.
INSTANTIATE_TEST_SUITE_P(Streams, cMIDIMatchStreamTest, ::testing::ValuesIn(kStreamCases),
                         [](const ::testing::TestParamInfo<sStreamCase>& info) { return std::to_string(info.index); });

TEST_F(cMIDIMatchTest, RemovalPrunesOnlyTheNodesNoOtherPatternUses)
{
    ASSERT_TRUE(Add(1, {0xB0, 0x07, 0xFF}));
    ASSERT_TRUE(Add(2, {0xB0, 0x0A, 0xFF}));
    ASSERT_TRUE(Add(3, {}));
    // Held across every removal below, so the root must remain the same object even when the tree
    // empties.
    const cMIDIMatchBranchNode& root = mManager.GetRootBranchNode();
    // Three nodes B-0-0 are shared, then 7-*-* and A-*-* add three each. The empty pattern adds
    // none.
    EXPECT_EQ(NodesBelow(root), 3u + 3u + 3u);

    mManager.RemoveMIDIMatchIdentifierFromTree(3);
    mManager.RemoveMIDIMatchIdentifierFromTree(99);
    EXPECT_EQ(NodesBelow(root), 9u) << "an empty pattern and an unknown one leave the tree";

    mManager.RemoveMIDIMatchIdentifierFromTree(1);
    EXPECT_FALSE(mManager.EndpointIdentifierExists(1));
    EXPECT_TRUE(mManager.EndpointIdentifierExists(2));
    EXPECT_EQ(NodesBelow(root), 3u + 3u) << "B - 0 - 0 shared, 7 - * - * pruned";
    EXPECT_EQ(root.GetAllChildrensBranchNodeEndpoints().size(), 1u);
    // The first three bytes would have fired the removed pattern 1; only the second message may
    // report.
    Feed({0xB0, 0x07, 0x01, 0xB0, 0x0A, 0x02});
    EXPECT_EQ(mListener.mReports, std::vector<tReport>({{2, {0xB0, 0x0A, 0x02}}}));

    mManager.RemoveMIDIMatchIdentifierFromTree(2);
    EXPECT_EQ(NodesBelow(root), 0u) << "the root stays";
    EXPECT_TRUE(root.GetAllChildrensBranchNodeEndpoints().empty());
    ASSERT_TRUE(Add(1, {0xB0, 0x07, 0xFF})) << "an identifier may be registered again once removed";
}

TEST_F(cMIDIMatchTest, RemovalEndsTheMatchesOnPrunedNodesAndKeepsThoseOnSharedOnes)
{
    ASSERT_TRUE(Add(1, {0x90, 0x3C, 0xFF, 0xFF}));
    ASSERT_TRUE(Add(2, {0x90, 0x3D, 0xFF}));
    // One match stands on pattern 1's own wildcards, a later one on 9 - 0, shared by both.
    Feed({0x90, 0x3C, 0x90});
    ASSERT_EQ(mManager.GetCurrentProcessStates().size(), 2u);

    // Pattern 1 is 9-0-3-C-*-*-*-* and shares 9-0-3 with pattern 2, so C and its wildcards go. The
    // older match stands six nodes deep among them and ends; the newer one, at depth 2, survives
    // and can still complete pattern 2.
    mManager.RemoveMIDIMatchIdentifierFromTree(1);
    ASSERT_EQ(mManager.GetCurrentProcessStates().size(), 1u);
    EXPECT_EQ(mManager.GetCurrentProcessStates()[0].GetCurrentMatchBranchNode()->GetDepth(), 2u);
    Feed({0x3D, 0x64});
    EXPECT_EQ(mListener.mReports, std::vector<tReport>({{2, {0x90, 0x3D, 0x64}}}));
}

TEST_F(cMIDIMatchTest, AMatchUnderWayFollowsAPatternAddedBelowIt)
{
    ASSERT_TRUE(Add(1, {0x90, 0x3C, 0x01}));
    Feed({0x90, 0x3C});
    // The match already stands on C, four nodes down, and this adds a wildcard child there. The
    // next nibble, 6, fails the literal 0 but takes the wildcard, so children must be looked up as
    // nibbles arrive. The report includes the bytes fed before the pattern existed.
    ASSERT_TRUE(Add(2, {0x90, 0x3C, 0xFF}));
    Feed({0x64});
    EXPECT_EQ(mListener.mReports, std::vector<tReport>({{2, {0x90, 0x3C, 0x64}}}));
}

TEST_F(cMIDIMatchTest, AnIdentifierInUseIsRefusedAndTheFirstPatternKept)
{
    ASSERT_TRUE(Add(5, {0xB0, 0x07, 0xFF}));
    EXPECT_FALSE(Add(5, {0xB0, 0x08, 0xFF}));
    EXPECT_TRUE(Contains(mRecorder.Take(), "Identifier 5 is alread in use"));
    // Still the six nodes of the first pattern; had the refused one been inserted, 8-*-* would
    // make nine.
    EXPECT_EQ(NodesBelow(mManager.GetRootBranchNode()), 6u);
    Feed({0xB0, 0x08, 0x01, 0xB0, 0x07, 0x02});
    EXPECT_EQ(mListener.mReports, std::vector<tReport>({{5, {0xB0, 0x07, 0x02}}}));
    mManager.RemoveMIDIMatchIdentifierFromTree(5);
    EXPECT_EQ(NodesBelow(mManager.GetRootBranchNode()), 0u) << "nothing is left behind that could still fire";
}

TEST_F(cMIDIMatchTest, ALiteralNibbleAbove15IsRefused)
{
    // Nibbles are given directly, since splitting a byte can only yield 0 to 15. The valid B comes
    // first to show that a refusal leaves no partial path behind.
    EXPECT_FALSE(mManager.AddMIDIMatchNibbleListIdentifierToTree({7, {{0xB, false}, {0x10, false}}}));
    EXPECT_TRUE(Contains(mRecorder.Take(), "identifier 7 has a nibble of value 16"));
    EXPECT_FALSE(mManager.EndpointIdentifierExists(7));
    EXPECT_EQ(NodesBelow(mManager.GetRootBranchNode()), 0u);
}

TEST(cMIDIMatchEndpointTest, ReadsAsHexDigitsAndStars)
{
    const cMIDIMatchBranchNodeEndpoint endpoint(nullptr, 1, cMIDIMatchManager::NibblesForBytes({0xB0, 0x07, 0xFF}));
    EXPECT_EQ(endpoint.GetStringToMatch(), "B007**");
    endpoint.TriggerAction({0xB, 0x0}); // no listener: nothing to call
}

// Changes from inside a report would pull the tree from under the matches that are being followed.
class cMeddlingListener : public cMIDIMatchTriggerListener
{
public:
    // Tries all three calls that would disturb the matching. The identifier added is one higher
    // and therefore free, so the add can't fail merely for being in use.
    void MIDIMatchTriggered(SLONG identifier, const std::vector<UBYTE>&) override
    {
        ++mReports;
        mManager->RemoveMIDIMatchIdentifierFromTree(identifier);
        mAdded = mManager->AddMIDIMatchNibbleListIdentifierToTree({identifier + 1, {}});
        mManager->ProcessByte(0xB0);
    }
    // Listener and manager refer to each other, so this is set once the manager exists and must be
    // set before a byte can complete a match.
    cMIDIMatchManager* mManager = nullptr;
    int mReports = 0;
    // Starts true, so false afterwards proves that the add ran and was refused.
    bool mAdded = true;
};

TEST_F(cMIDIMatchTest, ChangesFromInsideAReportAreRefused)
{
    cMeddlingListener listener;
    cMIDIMatchManager manager(&listener);
    listener.mManager = &manager;
    ASSERT_TRUE(manager.AddMIDIMatchNibbleListIdentifierToTree({1, cMIDIMatchManager::NibblesForBytes({0xB0, 0xFF})}));
    for (const UBYTE byte : {0xB0, 0x01, 0xB0, 0x02})
    {
        manager.ProcessByte(byte);
    }
    // The second report shows that the pattern survived the removal tried during the first.
    EXPECT_EQ(listener.mReports, 2);
    EXPECT_FALSE(listener.mAdded);
    EXPECT_TRUE(manager.EndpointIdentifierExists(1));
    // Three refused calls in each of two reports.
    EXPECT_EQ(mRecorder.Count("refused from inside a match report"), 6);
}

TEST_F(cMIDIMatchTest, AVeryLongPatternMatchesAndIsTakenApart)
{
    tBytes pattern(20000, 0xFF);
    pattern[0] = 0xF0;
    {
        cMIDIMatchManager manager(&mListener);
        ASSERT_TRUE(manager.AddMIDIMatchNibbleListIdentifierToTree({1, cMIDIMatchManager::NibblesForBytes(pattern)}));
        for (size_t i = 0; i < pattern.size(); ++i)
        {
            // Masking keeps later bytes below 0x80, so F0 occurs once and a single match runs.
            // Unmasked, i = 240 would be F0 and start another.
            manager.ProcessByte(i == 0 ? 0xF0 : UBYTE(i & 0x7F));
        }
    }
    ASSERT_EQ(mListener.mReports.size(), 1u);
    EXPECT_EQ(mListener.mReports[0].second.size(), pattern.size());
}
} // namespace
