#pragma once

// The two connection state machines of a run as data: the touch screen's
// states and failure sub types beside the surface's (which the surface
// reports in the same numbers), the guard tables that say which request is
// accepted from which state, and their texts. Pure functions over constant
// tables; any thread.
#include "Common/ApplicationSurfaceInterface.h"
#include "JVNet/Core/Types.h"

#include <QString>

#include <array>
#include <initializer_list>

// The touch screen's own connection, which drives what the user sees.
enum eTouchScreenApplicationState : int
{
    TSAS_INITIALISING = 0,
    TSAS_CONNECTING_TO_SURFACE = 1,
    TSAS_CONNECTED_TO_SURFACE_WAITING_FOR_STAGEBOX = 2,
    TSAS_CONNECTED_TO_SURFACE_CONNECTING_TO_STAGEBOX = 3,
    TSAS_CONNECTED_OK = 4,
    TSAS_CONNECTION_FAILED = 5,
    TSAS_LOST_COMMS = 6,
    TSAS_SAFE_SHUTDOWN = 7,
};

// Why the touch screen's connection failed (with TSAS_CONNECTION_FAILED).
enum eTouchScreenConnectionFailedSubTypes : int
{
    TSCFST_INVALID_STATE = 0,
    TSCFST_SURFACE_CONNECTION_TIMEOUT = 1,
    TSCFST_SURFACE_HARDWARE_FAILURE = 2,
    TSCFST_SURFACE_FIRMWARE_VERSION_MISMATCH = 3,
    TSCFST_SURFACE_UNIT_TYPE_INVALID = 4,
    TSCFST_STAGEBOX_CONNECTION_TIMEOUT_OR_CANCELLED = 5,
    TSCFST_STAGEBOX_HARDWARE_FAILURE = 6,
    TSCFST_STAGEBOX_FIRMWARE_VERSION_MISMATCH = 7,
    TSCFST_STAGEBOX_UNIT_TYPE_INVALID = 8,
    TSCFST_SURFACE_REPORTS_CONNECTION_TIMEOUT_OR_CANCELLED = 9,
    TSCFST_SURFACE_REPORTS_STAGEBOX_HARDWARE_FAILURE = 10,
    TSCFST_SURFACE_REPORTS_STAGEBOX_FIRMWARE_VERSION_MISMATCH = 11,
    TSCFST_SURFACE_REPORTS_STAGEBOX_UNIT_TYPE_INVALID = 12,
};

namespace nApplicationStates
{
constexpr int kNumberOfStates = 8;
constexpr int kNumberOfTouchScreenFailedSubTypes = 13;
constexpr int kNumberOfSurfaceFailedSubTypes = 5;

// What a guard makes of a request.
enum eGuardResult : int
{
    REQUEST_ACCEPTED,
    REQUEST_IGNORED,
    // The requested state is above the last one: "Unhandled ApplicationState: %d".
    REQUESTED_STATE_UNHANDLED,
    // The current state is above the last one: "Unhandled m...ApplicationState: %d".
    CURRENT_STATE_UNHANDLED,
};

// One row per current state: bit n set when a request for state n is accepted.
using tGuardTable = std::array<UBYTE, kNumberOfStates>;

constexpr UBYTE States(std::initializer_list<int> states)
{
    UBYTE mask = 0;
    for (int state : states)
    {
        mask = UBYTE(mask | (1u << state));
    }
    return mask;
}

constexpr tGuardTable kSurfaceGuard = {
    States({1, 2, 3, 7}),    // 0
    States({3, 4, 5, 6, 7}), // 1
    States({6, 7}),          // 2
    States({6, 7}),          // 3
    States({6, 7}),          // 4
    States({6, 7}),          // 5
    States({6, 7}),          // 6
    States({}),              // 7: a safe shut-down is final
};

constexpr tGuardTable kTouchScreenGuard = {
    States({1, 2, 4, 7}),    // 0
    States({2, 5, 6, 7}),    // 1
    States({3, 4, 5, 6, 7}), // 2
    States({4, 5, 6, 7}),    // 3
    States({6, 7}),          // 4
    States({6, 7}),          // 5
    States({6, 7}),          // 6
    States({}),              // 7
};

// Out-of-range values (negative ones too) are unhandled, never looked up.
eGuardResult Guard(const tGuardTable& table, int current, int requested);
inline eGuardResult SurfaceGuard(int current, int requested)
{
    return Guard(kSurfaceGuard, current, requested);
}
inline eGuardResult TouchScreenGuard(int current, int requested)
{
    return Guard(kTouchScreenGuard, current, requested);
}

// The touch-screen sub type that stands for a failure the surface reports of its own
// stage-box connection; false for a sub type that has none.
bool MapSurfaceReportedFailure(int surfaceSubType, eTouchScreenConnectionFailedSubTypes& mapped);

// "TSCFST_..." for 0..12; null beyond.
const char* FailedSubTypeName(int subType);
} // namespace nApplicationStates

// The texts of the states, the enumerators' names for traces; "Invalid" for any other value.
QString SAS_ToString(eSurfaceApplicationState state);
QString TSAS_ToString(eTouchScreenApplicationState state);
// What the status line tells the user of a touch-screen state: "Connecting...", "Connected",
// "Connection Lost" and the like; "Not Connected" for any other value. A failure's own words are
// its title, which only the application knows.
QString TSAS_ToUserText(eTouchScreenApplicationState state);
