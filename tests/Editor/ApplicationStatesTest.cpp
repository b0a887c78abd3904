// The guard tables of the two connection state machines, one case per pair
// of current and requested state, and their texts.
#include "Editor/ApplicationStates.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>

using namespace nApplicationStates;

namespace
{
// One row of the parameterised guard test. The states are plain ints rather than enumerators, so
// that a row can also carry values outside both enumerations, such as 8 or -5.
struct sGuardCase
{
    // "SAS" picks the surface's guard and other text the touch screen's; it also names the machine
    // in a failure's print.
    const char* mMachine;
    int mCurrent;
    int mRequested;
    eGuardResult mExpected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// sGuardCase. A failing row then reads "SAS 0 -> 3" instead of a dump of its bytes.
void PrintTo(const sGuardCase& c, std::ostream* out)
{
    *out << c.mMachine << " " << c.mCurrent << " -> " << c.mRequested;
}

// The accepted requests from each state, as the connection's design gives them.
const std::set<int> kSurfaceAccepts[kNumberOfStates] = {
    {1, 2, 3, 7}, {3, 4, 5, 6, 7}, {6, 7}, {6, 7}, {6, 7}, {6, 7}, {6, 7}, {},
};
// The row is the current state and the set holds the requests it accepts. Row 1 is {2, 5, 6, 7},
// so 1 -> 2 is accepted and 1 -> 3 ignored; the last row is empty, so nothing leads out of that
// state.
const std::set<int> kTouchScreenAccepts[kNumberOfStates] = {
    {1, 2, 4, 7}, {2, 5, 6, 7}, {3, 4, 5, 6, 7}, {4, 5, 6, 7}, {6, 7}, {6, 7}, {6, 7}, {},
};

// Builds the full square of in-range pairs for both machines and five out-of-range rows for each:
// with eight states 2 * 64 + 2 * 5 = 138 rows.
std::vector<sGuardCase> Cases()
{
    std::vector<sGuardCase> cases;
    for (int current = 0; current < kNumberOfStates; ++current)
    {
        for (int requested = 0; requested < kNumberOfStates; ++requested)
        {
            cases.push_back({"SAS", current, requested,
                             kSurfaceAccepts[current].count(requested) ? REQUEST_ACCEPTED : REQUEST_IGNORED});
            cases.push_back({"TSAS", current, requested,
                             kTouchScreenAccepts[current].count(requested) ? REQUEST_ACCEPTED : REQUEST_IGNORED});
        }
    }
    // Out of range: the request is looked at first, and nothing is looked up.
    for (const char* machine : {"SAS", "TSAS"})
    {
        cases.push_back({machine, 0, 8, REQUESTED_STATE_UNHANDLED});
        cases.push_back({machine, 3, -1, REQUESTED_STATE_UNHANDLED});
        cases.push_back({machine, 8, 1, CURRENT_STATE_UNHANDLED});
        cases.push_back({machine, -5, 7, CURRENT_STATE_UNHANDLED});
        // Both values are out of range here, which pins the order of the two checks: the answer
        // names the request, not the current state.
        cases.push_back({machine, 9, 9, REQUESTED_STATE_UNHANDLED});
    }
    return cases;
}

class cGuardTest : public ::testing::TestWithParam<sGuardCase>
{
};

TEST_P(cGuardTest, RequestIsAcceptedExactlyWhereTheTableSays)
{
    const sGuardCase& c = GetParam();
    // Compared as a std::string because mMachine is a char pointer, where == would compare
    // addresses.
    const eGuardResult result = std::string(c.mMachine) == "SAS" ? SurfaceGuard(c.mCurrent, c.mRequested)
                                                                 : TouchScreenGuard(c.mCurrent, c.mRequested);
    EXPECT_EQ(result, c.mExpected);
}

INSTANTIATE_TEST_SUITE_P(EveryPair, cGuardTest, ::testing::ValuesIn(Cases()));
} // namespace

TEST(ApplicationStateTexts, NamesEachStateAndInvalidBeyond)
{
    EXPECT_EQ(SAS_ToString(SAS_CONNECTED_OK), "SAS_CONNECTED_OK");
    EXPECT_EQ(SAS_ToString(SAS_SAFE_SHUTDOWN), "SAS_SAFE_SHUTDOWN");
    EXPECT_EQ(TSAS_ToString(TSAS_CONNECTED_TO_SURFACE_WAITING_FOR_STAGEBOX),
              "TSAS_CONNECTED_TO_SURFACE_WAITING_FOR_STAGEBOX");
    EXPECT_EQ(SAS_ToString(eSurfaceApplicationState(9)), "Invalid");
    EXPECT_EQ(TSAS_ToString(eTouchScreenApplicationState(9)), "Invalid");
    EXPECT_EQ(TSAS_ToString(eTouchScreenApplicationState(-1)), "Invalid");
}

TEST(ApplicationStateTexts, TheUserIsToldEachStateInWordsNotEnumeratorNames)
{
    // The state is an int so that 8 and -1 can stand beside the enumerators; both must fall back
    // to the text of an unconnected editor.
    const struct
    {
        int mState;
        const char* mText;
    } cases[] = {
        {TSAS_INITIALISING, "Not Connected"},
        {TSAS_CONNECTING_TO_SURFACE, "Connecting..."},
        {TSAS_CONNECTED_TO_SURFACE_WAITING_FOR_STAGEBOX, "Connecting..."},
        {TSAS_CONNECTED_TO_SURFACE_CONNECTING_TO_STAGEBOX, "Connecting..."},
        {TSAS_CONNECTED_OK, "Connected"},
        {TSAS_CONNECTION_FAILED, "Connection failed"},
        {TSAS_LOST_COMMS, "Connection Lost"},
        {TSAS_SAFE_SHUTDOWN, "Not Connected"},
        {8, "Not Connected"},
        {-1, "Not Connected"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(TSAS_ToUserText(eTouchScreenApplicationState(c.mState)), c.mText) << c.mState;
    }
}

TEST(ApplicationStateTexts, SurfaceReportedFailuresMapToTheirOwnSubTypes)
{
    // Indexed by the surface's sub type: 0 stays 0, and 1 to 4 move up by eight to 9 to 12.
    const int expected[] = {0, 9, 10, 11, 12};
    for (int subType = 0; subType < 5; ++subType)
    {
        eTouchScreenConnectionFailedSubTypes mapped = TSCFST_INVALID_STATE;
        ASSERT_TRUE(MapSurfaceReportedFailure(subType, mapped)) << subType;
        EXPECT_EQ(mapped, expected[subType]);
    }
    // Starts from a real failure, so that a refused mapping that still wrote to its output would
    // show.
    eTouchScreenConnectionFailedSubTypes untouched = TSCFST_STAGEBOX_HARDWARE_FAILURE;
    EXPECT_FALSE(MapSurfaceReportedFailure(5, untouched));
    EXPECT_FALSE(MapSurfaceReportedFailure(-1, untouched));
    EXPECT_EQ(untouched, TSCFST_STAGEBOX_HARDWARE_FAILURE);
    EXPECT_STREQ(FailedSubTypeName(12), "TSCFST_SURFACE_REPORTS_STAGEBOX_UNIT_TYPE_INVALID");
    EXPECT_EQ(FailedSubTypeName(13), nullptr);
}
