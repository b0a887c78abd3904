/*
 * Looks up constant tables to decide whether a state request is accepted and to turn states and
 * failure sub types into text. Each lookup first passes through InRange, so a number from outside,
 * negative ones included, never indexes a table. The tables are indexed by the enumerators'
 * values, so their order has to follow the enumerations in the header. Nothing here is modified
 * after start, which lets any thread call these functions without a lock.
 */
#include "Editor/ApplicationStates.h"

namespace
{
// A new state needs an entry at its own position and a larger kNumberOfStates. Too many entries
// fail to compile, but too few leave null pointers at the end without an error.
constexpr const char* kSurfaceStateTexts[nApplicationStates::kNumberOfStates] = {
    "SAS_INITIALISING",      "SAS_CONNECTING_TO_STAGEBOX", "SAS_SURFACE_HARDWARE_FAILURE", "SAS_CONNECTED_OK",
    "SAS_CONNECTION_FAILED", "SAS_CONNECTION_CANCELED",    "SAS_LOST_COMMS",               "SAS_SAFE_SHUTDOWN",
};

constexpr const char* kTouchScreenStateTexts[nApplicationStates::kNumberOfStates] = {
    "TSAS_INITIALISING",
    "TSAS_CONNECTING_TO_SURFACE",
    "TSAS_CONNECTED_TO_SURFACE_WAITING_FOR_STAGEBOX",
    "TSAS_CONNECTED_TO_SURFACE_CONNECTING_TO_STAGEBOX",
    "TSAS_CONNECTED_OK",
    "TSAS_CONNECTION_FAILED",
    "TSAS_LOST_COMMS",
    "TSAS_SAFE_SHUTDOWN",
};

// What the user is told of each state, in the words the connection page and the unconnected form
// use; a failure is told by its title, which the application adds from the failure's sub type.
constexpr const char* kTouchScreenStateUserTexts[nApplicationStates::kNumberOfStates] = {
    "Not Connected", // initialising
    "Connecting...", // to the surface
    "Connecting...", // the surface answered, its stage box not yet
    "Connecting...", // to the stage box
    "Connected",
    "Connection failed",
    "Connection Lost",
    "Not Connected", // safe shut-down
};

constexpr const char* kFailedSubTypeNames[nApplicationStates::kNumberOfTouchScreenFailedSubTypes] = {
    "TSCFST_INVALID_STATE",
    "TSCFST_SURFACE_CONNECTION_TIMEOUT",
    "TSCFST_SURFACE_HARDWARE_FAILURE",
    "TSCFST_SURFACE_FIRMWARE_VERSION_MISMATCH",
    "TSCFST_SURFACE_UNIT_TYPE_INVALID",
    "TSCFST_STAGEBOX_CONNECTION_TIMEOUT_OR_CANCELLED",
    "TSCFST_STAGEBOX_HARDWARE_FAILURE",
    "TSCFST_STAGEBOX_FIRMWARE_VERSION_MISMATCH",
    "TSCFST_STAGEBOX_UNIT_TYPE_INVALID",
    "TSCFST_SURFACE_REPORTS_CONNECTION_TIMEOUT_OR_CANCELLED",
    "TSCFST_SURFACE_REPORTS_STAGEBOX_HARDWARE_FAILURE",
    "TSCFST_SURFACE_REPORTS_STAGEBOX_FIRMWARE_VERSION_MISMATCH",
    "TSCFST_SURFACE_REPORTS_STAGEBOX_UNIT_TYPE_INVALID",
};

// The surface's sub types 0..4 as the touch screen records them.
constexpr eTouchScreenConnectionFailedSubTypes kSurfaceReportedFailures[nApplicationStates::kNumberOfSurfaceFailedSubTypes] =
    {
        TSCFST_INVALID_STATE,
        TSCFST_SURFACE_REPORTS_CONNECTION_TIMEOUT_OR_CANCELLED,
        TSCFST_SURFACE_REPORTS_STAGEBOX_HARDWARE_FAILURE,
        TSCFST_SURFACE_REPORTS_STAGEBOX_FIRMWARE_VERSION_MISMATCH,
        TSCFST_SURFACE_REPORTS_STAGEBOX_UNIT_TYPE_INVALID,
};

bool InRange(int value, int count)
{
    return value >= 0 && value < count;
}
} // namespace

namespace nApplicationStates
{
// The requested state is tested first, so if both are out of range the request is the one
// reported. The test must also come before the shift, which is undefined for a negative or too
// large count.
eGuardResult Guard(const tGuardTable& table, int current, int requested)
{
    if (!InRange(requested, kNumberOfStates))
    {
        return REQUESTED_STATE_UNHANDLED;
    }
    if (!InRange(current, kNumberOfStates))
    {
        return CURRENT_STATE_UNHANDLED;
    }
    // From state 2 of the touch screen the row {3, 4, 5, 6, 7} is 0xF8; a request for 5 tests 0x20
    // and is accepted. From state 4 the row {6, 7} is 0xC0, so the same request is ignored.
    return (table[size_t(current)] & (1u << requested)) != 0 ? REQUEST_ACCEPTED : REQUEST_IGNORED;
}

// On false, mapped is left untouched. Sub type 0 counts as known: it gives TSCFST_INVALID_STATE
// and true.
bool MapSurfaceReportedFailure(int surfaceSubType, eTouchScreenConnectionFailedSubTypes& mapped)
{
    if (!InRange(surfaceSubType, kNumberOfSurfaceFailedSubTypes))
    {
        return false;
    }
    mapped = kSurfaceReportedFailures[surfaceSubType];
    return true;
}

// Callers must test for null before printing the name; ConnectionFailed uses the null to detect an
// unknown sub type.
const char* FailedSubTypeName(int subType)
{
    return InRange(subType, kNumberOfTouchScreenFailedSubTypes) ? kFailedSubTypeNames[subType] : nullptr;
}
} // namespace nApplicationStates

QString SAS_ToString(eSurfaceApplicationState state)
{
    return InRange(state, nApplicationStates::kNumberOfStates) ? QString(kSurfaceStateTexts[state])
                                                                : QStringLiteral("Invalid");
}

QString TSAS_ToString(eTouchScreenApplicationState state)
{
    return InRange(state, nApplicationStates::kNumberOfStates) ? QString(kTouchScreenStateTexts[state])
                                                                : QStringLiteral("Invalid");
}

// Several states share a text, so it cannot be turned back into a state: 1, 2 and 3 all give
// "Connecting...".
QString TSAS_ToUserText(eTouchScreenApplicationState state)
{
    return QString::fromLatin1(InRange(state, nApplicationStates::kNumberOfStates) ? kTouchScreenStateUserTexts[state]
                                                                                  : "Not Connected");
}
