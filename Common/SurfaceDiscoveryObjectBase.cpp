/*
 * Runs the enquiry that identifies a surface, then keeps what the surface reports. Replies enter
 * through EntrypointMessage(), the FSM table turns each into an action, and RunAction() stores the
 * answer and asks the next question until the boot status ends the sequence. A boot status of 0
 * makes the links that bring in the host name and the connection state; a state of
 * SAS_CONNECTED_OK then makes those for the PAFL number and the surface lock. The setters keep a
 * value and inform the linked objects. Stage-box names and their local flags change together under
 * mHostNameLock.
 */
#include "Common/SurfaceDiscoveryObjectBase.h"

#include "AES-Standards/Convert.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/StringFunctions.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <cstring>

namespace
{
// The surface objects this object links to, and their parameters.
constexpr const char* kBankSwitcherManagerName = "Bank Switcher Manager";
constexpr UWORD kIdentificationStateParameter = 0x1002;
constexpr UWORD kIdentificationHostNameParameter = 0x1003;
constexpr UWORD kIdentificationLockParameter = 0x1005;
constexpr UWORD kBankSwitcherPAFLNumberParameter = 0x1012;

constexpr const char* kLocalStageBoxAddress = "127.0.0.1";

// Indexed by the state's value, so the names must stand in the order of the enumeration; the
// assertion below checks only their number.
constexpr const char* kStateNames[] = {
    "SAS_INITIALISING",     "SAS_CONNECTING_TO_STAGEBOX", "SAS_SURFACE_HARDWARE_FAILURE", "SAS_CONNECTED_OK",
    "SAS_CONNECTION_FAILED", "SAS_CONNECTION_CANCELED",   "SAS_LOST_COMMS",               "SAS_SAFE_SHUTDOWN",
};
static_assert(sizeof(kStateNames) / sizeof(kStateNames[0]) == SAS_SAFE_SHUTDOWN + 1, "one name for each state");
} // namespace

// Qualifies both names with the class, as the table is defined at file scope, and keeps each entry
// to the next state and the action to run.
#define T(next, action) {cSurfaceDiscoveryObjectBase::next, cSurfaceDiscoveryObjectBase::action}
// The row is the current state and the column the event, so the rows must keep the order of the
// state values. A reply moves on: in state 5 it stores the network settings, asks for the
// processing board version and leads to state 6. From state 2 on a negative reply keeps the state,
// and the action decides whether the question is asked again. The retry timer is expected only in
// state 1, where it starts another find.
const cDiscoveryObjectBase::sTransition cSurfaceDiscoveryObjectBase::FSM[NUMBER_OF_STATES][kNumberOfEvents] = {
    // event: reply, negative reply, retry timer
    /* 0 finding */
    {T(STATE_UNIT_TYPE_ASKED, ACTION_STORE_ID_ASK_UNIT_TYPE), T(STATE_WAITING, ACTION_NOTHING),
     T(STATE_FINDING, ACTION_ERROR)},
    /* 1 waiting */
    {T(STATE_WAITING, ACTION_ERROR), T(STATE_WAITING, ACTION_ERROR), T(STATE_FINDING, ACTION_FIND_AGAIN)},
    /* 2 unit type */
    {T(STATE_VERSION_ASKED, ACTION_STORE_UNIT_TYPE_CHECK_FIRMWARE),
     T(STATE_UNIT_TYPE_ASKED, ACTION_ASK_UNIT_TYPE_AGAIN), T(STATE_UNIT_TYPE_ASKED, ACTION_ERROR)},
    /* 3 version text */
    {T(STATE_UNIT_NAME_ASKED, ACTION_STORE_VERSION_ASK_UNIT_NAME), T(STATE_VERSION_ASKED, ACTION_VERSION_REFUSED),
     T(STATE_VERSION_ASKED, ACTION_ERROR)},
    /* 4 unit name */
    {T(STATE_NETWORK_SETTINGS_ASKED, ACTION_STORE_UNIT_NAME_ASK_NETWORK_SETTINGS),
     T(STATE_UNIT_NAME_ASKED, ACTION_UNIT_NAME_REFUSED), T(STATE_UNIT_NAME_ASKED, ACTION_ERROR)},
    /* 5 network settings */
    {T(STATE_PROCESSING_BOARD_VERSION_ASKED, ACTION_STORE_NETWORK_SETTINGS_ASK_PROCESSING_BOARD_VERSION),
     T(STATE_NETWORK_SETTINGS_ASKED, ACTION_NETWORK_SETTINGS_REFUSED), T(STATE_NETWORK_SETTINGS_ASKED, ACTION_ERROR)},
    /* 6 processing board version */
    {T(STATE_LEFT_MOTOR_FADER_VERSION_ASKED, ACTION_STORE_PROCESSING_BOARD_VERSION_ASK_LEFT_MOTOR_FADER_VERSION),
     T(STATE_PROCESSING_BOARD_VERSION_ASKED, ACTION_ASK_PROCESSING_BOARD_VERSION_AGAIN),
     T(STATE_PROCESSING_BOARD_VERSION_ASKED, ACTION_ERROR)},
    /* 7 left motor-fader version */
    {T(STATE_RIGHT_MOTOR_FADER_VERSION_ASKED, ACTION_STORE_LEFT_MOTOR_FADER_VERSION_ASK_RIGHT),
     T(STATE_LEFT_MOTOR_FADER_VERSION_ASKED, ACTION_ASK_LEFT_MOTOR_FADER_VERSION_AGAIN),
     T(STATE_LEFT_MOTOR_FADER_VERSION_ASKED, ACTION_ERROR)},
    /* 8 right motor-fader version */
    {T(STATE_PROCESSING_BOARD_CONFIGURATION_ASKED,
       ACTION_STORE_RIGHT_MOTOR_FADER_VERSION_ASK_PROCESSING_BOARD_CONFIGURATION),
     T(STATE_RIGHT_MOTOR_FADER_VERSION_ASKED, ACTION_ASK_RIGHT_MOTOR_FADER_VERSION_AGAIN),
     T(STATE_RIGHT_MOTOR_FADER_VERSION_ASKED, ACTION_ERROR)},
    /* 9 processing board configuration */
    {T(STATE_LEFT_MOTOR_FADER_CONFIGURATION_ASKED, ACTION_STORE_PROCESSING_BOARD_CONFIGURATION_ASK_LEFT_MOTOR_FADER),
     T(STATE_PROCESSING_BOARD_CONFIGURATION_ASKED, ACTION_ASK_PROCESSING_BOARD_CONFIGURATION_AGAIN),
     T(STATE_PROCESSING_BOARD_CONFIGURATION_ASKED, ACTION_ERROR)},
    /* 10 left motor-fader configuration */
    {T(STATE_RIGHT_MOTOR_FADER_CONFIGURATION_ASKED, ACTION_STORE_LEFT_MOTOR_FADER_CONFIGURATION_ASK_RIGHT),
     T(STATE_LEFT_MOTOR_FADER_CONFIGURATION_ASKED, ACTION_ASK_LEFT_MOTOR_FADER_CONFIGURATION_AGAIN),
     T(STATE_LEFT_MOTOR_FADER_CONFIGURATION_ASKED, ACTION_ERROR)},
    /* 11 right motor-fader configuration */
    {T(STATE_BOOT_STATUS_ASKED, ACTION_STORE_RIGHT_MOTOR_FADER_CONFIGURATION_ASK_BOOT_STATUS),
     T(STATE_RIGHT_MOTOR_FADER_CONFIGURATION_ASKED, ACTION_ASK_RIGHT_MOTOR_FADER_CONFIGURATION_AGAIN),
     T(STATE_RIGHT_MOTOR_FADER_CONFIGURATION_ASKED, ACTION_ERROR)},
    /* 12 boot status */
    {T(STATE_DONE, ACTION_STORE_BOOT_STATUS), T(STATE_BOOT_STATUS_ASKED, ACTION_BOOT_STATUS_REFUSED),
     T(STATE_BOOT_STATUS_ASKED, ACTION_ERROR)},
    /* 13 done */
    {T(STATE_DONE, ACTION_ERROR), T(STATE_DONE, ACTION_ERROR), T(STATE_DONE, ACTION_ERROR)},
};
#undef T

// ---------------------------------------------------------------- life

cSurfaceDiscoveryObjectBase::cSurfaceDiscoveryObjectBase(const char* objectName, const char* hostName,
                                                         eEnableLocalObjects localObjects, unsigned maximumFinds,
                                                         bool startAtOnce)
    : cConnectingDiscoveryObjectBase(localObjects, DONT_FORCE_LOCAL_CONNECTION, objectName, hostName,
                                     kIdentificationObjectName, kNumberOfParameters, maximumFinds),
      mSurfaceHardware(std::make_unique<cSurfaceHardwareDiscoveryBase>())
{
    // Holds the not-found text until the surface reports a host name.
    strlcpy(mStageBoxHostName, kHostNameNotFound, sizeof(mStageBoxHostName));
    // Comes last, because with startAtOnce the enquiry begins here and its actions use the members
    // set up above, mSurfaceHardware among them.
    StartStateMachine(FSM, NUMBER_OF_STATES, LAST_ACTION, STATE_DONE, kRetryPeriodTicks, startAtOnce);
}

cSurfaceDiscoveryObjectBase::~cSurfaceDiscoveryObjectBase() = default;

// Does nothing unless a derived class overrides it, which cSurfaceDiscoveryObject does not.
void cSurfaceDiscoveryObjectBase::SendChangeBusyMessageMessage(char*) {}

// ---------------------------------------------------------------- state machine

void cSurfaceDiscoveryObjectBase::RunAction(int action, cJVNetMessage& message)
{
    // The base gets each action first; the switch sees only those it does not take, which are the
    // steps particular to a surface.
    if (RunIdentityAction(action, message))
    {
        return;
    }
    switch (action)
    {
    case ACTION_STORE_NETWORK_SETTINGS_ASK_PROCESSING_BOARD_VERSION:
        StoreNetworkSettings(message);
        // The table has already named the state that waits for this answer, so the query sent here
        // must match the next state of the same entry.
        SendQuery(QUERY_PROCESSING_BOARD_VERSION);
        break;
    case ACTION_ASK_PROCESSING_BOARD_VERSION_AGAIN:
        // A negative reply leaves the state as it is, so the same query goes out again and nothing
        // is stored.
        SendQuery(QUERY_PROCESSING_BOARD_VERSION);
        break;
    case ACTION_STORE_PROCESSING_BOARD_VERSION_ASK_LEFT_MOTOR_FADER_VERSION:
        StoreBoardVersion(message, mProcessingBoardVersion);
        SendQuery(QUERY_LEFT_MOTOR_FADER_VERSION);
        break;
    case ACTION_ASK_LEFT_MOTOR_FADER_VERSION_AGAIN:
        SendQuery(QUERY_LEFT_MOTOR_FADER_VERSION);
        break;
    case ACTION_STORE_LEFT_MOTOR_FADER_VERSION_ASK_RIGHT:
        StoreBoardVersion(message, mLeftMotorFaderBoardVersion);
        SendQuery(QUERY_RIGHT_MOTOR_FADER_VERSION);
        break;
    case ACTION_ASK_RIGHT_MOTOR_FADER_VERSION_AGAIN:
        SendQuery(QUERY_RIGHT_MOTOR_FADER_VERSION);
        break;
    case ACTION_STORE_RIGHT_MOTOR_FADER_VERSION_ASK_PROCESSING_BOARD_CONFIGURATION:
        StoreBoardVersion(message, mRightMotorFaderBoardVersion);
        SendQuery(QUERY_PROCESSING_BOARD_CONFIGURATION);
        break;
    case ACTION_ASK_PROCESSING_BOARD_CONFIGURATION_AGAIN:
        SendQuery(QUERY_PROCESSING_BOARD_CONFIGURATION);
        break;
    case ACTION_STORE_PROCESSING_BOARD_CONFIGURATION_ASK_LEFT_MOTOR_FADER:
        // The result is not looked at: a short answer is traced, the old values stay and the
        // enquiry still goes on to the next question.
        StoreConfiguration(message, &mProcessingBoardConfiguration, 1, "processing board configuration");
        SendQuery(QUERY_LEFT_MOTOR_FADER_CONFIGURATION);
        break;
    case ACTION_ASK_LEFT_MOTOR_FADER_CONFIGURATION_AGAIN:
        SendQuery(QUERY_LEFT_MOTOR_FADER_CONFIGURATION);
        break;
    case ACTION_STORE_LEFT_MOTOR_FADER_CONFIGURATION_ASK_RIGHT:
        // A motor-fader answer carries two flags, one byte each, where the processing board's
        // carries one.
        StoreConfiguration(message, mLeftMotorFaderConfiguration, 2, "left motor-fader configuration");
        SendQuery(QUERY_RIGHT_MOTOR_FADER_CONFIGURATION);
        break;
    case ACTION_ASK_RIGHT_MOTOR_FADER_CONFIGURATION_AGAIN:
        SendQuery(QUERY_RIGHT_MOTOR_FADER_CONFIGURATION);
        break;
    case ACTION_STORE_RIGHT_MOTOR_FADER_CONFIGURATION_ASK_BOOT_STATUS:
        StoreConfiguration(message, mRightMotorFaderConfiguration, 2, "right motor-fader configuration");
        // The boot status has its own request in place of a SendQuery(); its answer comes back as
        // the reply event of state 12.
        FindBootStatus();
        break;
    case ACTION_STORE_BOOT_STATUS:
        // A status that cannot be read stays at its unread value, which is not a normal boot.
        StoreBootStatus(message);
        // Only a normal boot gets the links. After any other status no host name or connection
        // state is linked in, and so the later links, which wait for SAS_CONNECTED_OK, are not
        // prompted either.
        if (GetBootStatus() == 0)
        {
            CreateAssignments();
        }
        // Sent for every boot status, so the application learns that the enquiry has ended even
        // when no links were made; the status itself is not part of the report.
        SendInitialEnquiryCompleteMessage();
        break;
    default:
        // The refusals that change nothing.
        break;
    }
}

void cSurfaceDiscoveryObjectBase::FirmwareAccepted()
{
    // Takes the unit type from the base, so the type must have been stored before this is called.
    mSurfaceHardware->SetUnitType(GetUnitType());
}

// ---------------------------------------------------------------- answers

bool cSurfaceDiscoveryObjectBase::StoreBoardVersion(const cJVNetMessage& message, char* destination)
{
    // The text starts at byte 0 of the answer. The result is true whatever the answer holds, and
    // RunAction() does not use it.
    CopyAnswerText(message, 0, destination, kBoardVersionLength);
    return true;
}

// Reads one flag per byte, all or nothing: with count 2, an answer of one byte is traced and
// leaves both flags as they were, while an answer of three bytes sets both and ignores the third.
// The caller's array must have room for count flags; what is used only in the trace.
bool cSurfaceDiscoveryObjectBase::StoreConfiguration(const cJVNetMessage& message, bool* destination, int count,
                                                     const char* what)
{
    if (message.GetLength() < count)
    {
        DEBUG_ERR_TRACE("%s: %s answer of %d bytes, %d expected", GetName(), what, message.GetLength(), count);
        return false;
    }
    for (int index = 0; index < count; ++index)
    {
        destination[index] = UBYTEToBool(message.GetDataBufferUBYTE(index));
    }
    return true;
}

// ---------------------------------------------------------------- messages

void cSurfaceDiscoveryObjectBase::EntrypointMessage(cJVNetMessage& message)
{
    // Two kinds of message arrive here: replies to the enquiry, which drive the state machine, and
    // parameter values, which are handled the same way in whatever state the enquiry is.
    switch (message.mMethod)
    {
    case M_REPLY_OK:
        ProcessEvent(EVENT_REPLY, message);
        break;
    case M_REPLY_FAIL:
        ProcessEvent(EVENT_NEGATIVE_REPLY, message);
        break;
    case SURFACE_APPLICATION_STATE_PARAMETER:
        SurfacesConnectionState(message);
        break;
    case STAGEBOX_HOST_NAME_PARAMETER:
        SetStageboxHostName(message);
        break;
    case PAFL_NUMBER_PARAMETER:
        StorePAFLNumber(message);
        break;
    case SURFACE_LOCK_PARAMETER:
        // Byte 0 is read below, so an empty message is dropped and the lock keeps its last value.
        if (message.GetLength() < 1)
        {
            DEBUG_ERR_TRACE("%s: empty surface lock from handle %d on connection %d", GetName(), message.mSource,
                            message.mConnectionId);
            break;
        }
        // Kept without a report to the application, unlike the PAFL number.
        mSurfaceLock = UBYTEToBool(message.GetDataBufferUBYTE(0));
        break;
    default:
        // The MIDI channel and the base methods.
        cDiscoveryObjectBase::EntrypointMessage(message);
        break;
    }
}

// Needs byte 0 for the state and byte 1 for the failure subtype; a shorter message changes nothing
// and is not reported.
void cSurfaceDiscoveryObjectBase::SurfacesConnectionState(const cJVNetMessage& message)
{
    if (message.GetLength() < 2)
    {
        DEBUG_ERR_TRACE("%s: surface state of %d bytes, 2 expected", GetName(), message.GetLength());
        return;
    }
    // The bytes are cast without a range check, so a value outside the enumeration is kept and
    // passed on; GetSurfaceApplicationStateDescription() has a text for it.
    const eSurfaceApplicationState state = eSurfaceApplicationState(message.GetDataBufferUBYTE(0));
    const eSurfaceConnectionFailedSubTypes subType = eSurfaceConnectionFailedSubTypes(message.GetDataBufferUBYTE(1));
    // State and subtype are stored before the report, so an application that asks for the state's
    // description while handling it gets the new one.
    mReportedState = state;
    mReportedFailedSubType = subType;
    // The PAFL and lock links are made before the application hears that the surface is connected.
    if (state == SAS_CONNECTED_OK)
    {
        SurfaceIEQCreateAssignemnts();
    }
    SurfacesConnectionState(state, subType);
}

// The layout is the one SetTargetStageBoxHostName() sends: a flag in byte 0, which is not used
// here, the local flag in byte 1 and the name from byte 2.
void cSurfaceDiscoveryObjectBase::SetStageboxHostName(const cJVNetMessage& message)
{
    if (message.GetLength() < 2)
    {
        DEBUG_ERR_TRACE("%s: stage-box host name of %d bytes holds no flags", GetName(), message.GetLength());
        return;
    }
    const bool local = UBYTEToBool(message.GetDataBufferUBYTE(1));
    char name[kHostNameLength + 1];
    // Copied to a local buffer first, so that the lock below is held only for the assignments.
    CopyAnswerText(message, 2, name, kHostNameLength);
    {
        // One lock for all four members, so that no reader pairs a new name with an old local
        // flag. The target follows the report too, which replaces any target set earlier.
        std::lock_guard<std::mutex> guard(mHostNameLock);
        mStageBoxLocal = local;
        mTargetLocal = local;
        strlcpy(mStageBoxHostName, name, sizeof(mStageBoxHostName));
        strlcpy(mTargetStageBoxHostName, name, sizeof(mTargetStageBoxHostName));
    }
    // Set only once the names are in place.
    mStageBoxHostKnown = true;
}

void cSurfaceDiscoveryObjectBase::StorePAFLNumber(const cJVNetMessage& message)
{
    if (message.GetLength() < 1)
    {
        DEBUG_ERR_TRACE("%s: empty PAFL number from handle %d on connection %d", GetName(), message.mSource,
                        message.mConnectionId);
        return;
    }
    // Stored before the report, so the member already holds the new number when the application
    // hears of it.
    mPAFLNumber = message.GetDataBufferUBYTE(0);
    SendPAFLNumberChangedMessage(mPAFLNumber.load());
}

// Gives the same report as the action that stores the boot status, so the application may hear it
// by either way.
void cSurfaceDiscoveryObjectBase::InitialEnquiryComplete()
{
    SendInitialEnquiryCompleteMessage();
}

// ---------------------------------------------------------------- links

void cSurfaceDiscoveryObjectBase::CreateAssignments()
{
    // Object names carry the host's prefix, so that the links lead to the surface of this host.
    // Both bring parameters of the identification object in as methods of this one, where
    // EntrypointMessage() handles them.
    const std::string identification = std::string(GetHostPrefix()) + kIdentificationObjectName;
    AddLink(identification.c_str(), kIdentificationHostNameParameter, GetName(), STAGEBOX_HOST_NAME_PARAMETER, true,
         true);
    AddLink(identification.c_str(), kIdentificationStateParameter, GetName(), SURFACE_APPLICATION_STATE_PARAMETER,
         false, true);
}

// Called for each report of SAS_CONNECTED_OK; that report itself comes in over the state link of
// CreateAssignments(), so these links follow those.
void cSurfaceDiscoveryObjectBase::SurfaceIEQCreateAssignemnts()
{
    const std::string bankSwitcher = std::string(GetHostPrefix()) + kBankSwitcherManagerName;
    const std::string identification = std::string(GetHostPrefix()) + kIdentificationObjectName;
    AddLink(bankSwitcher.c_str(), kBankSwitcherPAFLNumberParameter, GetName(), PAFL_NUMBER_PARAMETER, true, true);
    // Runs the other way from the rest: this object is the source, and a lock set with
    // SetSurfaceLock() travels to the identification object.
    AddLink(GetName(), SURFACE_LOCK_PARAMETER, identification.c_str(), kIdentificationLockParameter, true, false);
}

// ---------------------------------------------------------------- operations for the application

const char* cSurfaceDiscoveryObjectBase::GetSurfaceApplicationStateDescription(eSurfaceApplicationState state)
{
    // Guards the table index, as the state may be a raw byte from a message. The assertion on
    // kStateNames fixes the last state at 7, so 7 still gives a name and 8 gives the text for an
    // unknown state.
    if (state < SAS_INITIALISING || state > SAS_SAFE_SHUTDOWN)
    {
        return "Unknown or Invalid State";
    }
    return kStateNames[state];
}

const char* cSurfaceDiscoveryObjectBase::GetReportedSurfaceApplicationStateDescription() const
{
    return GetSurfaceApplicationStateDescription(mReportedState.load());
}

QString cSurfaceDiscoveryObjectBase::GetUnitTypeString() const
{
    switch (GetUnitType())
    {
    case UNIT_TYPE_UNKNOWN:
        return QStringLiteral("UNKNOWN");
    case TRELON_EDITOR:
        return QStringLiteral("TRELON_EDITOR");
    case TRELON_HALF:
        return QStringLiteral("TRELON_HALF");
    case TRELON_UNKNOWN:
        return QStringLiteral("TRELON_UNKNOWN");
    // Every type without a case of its own reads as TRELON_FULL, so a new unit type needs a case
    // here.
    default:
        return QStringLiteral("TRELON_FULL");
    }
}

std::string cSurfaceDiscoveryObjectBase::GetStageBoxHostName() const
{
    std::lock_guard<std::mutex> guard(mHostNameLock);
    // A local stage box is given as the loopback address, whatever name was reported. The string
    // is built while the lock is still held, so the caller has a copy that later reports cannot
    // change.
    return mStageBoxLocal ? kLocalStageBoxAddress : mStageBoxHostName;
}

bool cSurfaceDiscoveryObjectBase::IsStageBoxLocal() const
{
    std::lock_guard<std::mutex> guard(mHostNameLock);
    return mStageBoxLocal;
}

std::string cSurfaceDiscoveryObjectBase::GetTargetStageBoxHostName() const
{
    std::lock_guard<std::mutex> guard(mHostNameLock);
    // Returned as stored, without the loopback address for a local target; callers tell that case
    // by IsTargetLocal().
    return mTargetStageBoxHostName;
}

bool cSurfaceDiscoveryObjectBase::IsTargetLocal() const
{
    std::lock_guard<std::mutex> guard(mHostNameLock);
    return mTargetLocal;
}

bool cSurfaceDiscoveryObjectBase::GetLeftMotorFaderHardwareConfiguration(int index) const
{
    // The range is tested before the array is read. An index other than 0 or 1 gives false, the
    // same as a flag that is clear.
    return index >= 0 && index < 2 && mLeftMotorFaderConfiguration[index];
}

bool cSurfaceDiscoveryObjectBase::GetRightMotorFaderHardwareConfiguration(int index) const
{
    return index >= 0 && index < 2 && mRightMotorFaderConfiguration[index];
}

// Changes the target only; the current stage-box name stays until the surface reports one. For the
// name "foh1" with flag true and local false the message holds 1, 0, the four characters, then
// zeros to its end.
void cSurfaceDiscoveryObjectBase::SetTargetStageBoxHostName(const char* name, bool flag, bool local)
{
    // A null name counts as empty, since strnlen() and std::string below need a real pointer.
    if (name == nullptr)
    {
        name = "";
    }
    cJVNetMessage message(kTargetHostNameMessageLength);
    // Clears the whole buffer, so that the bytes after a short name go out as zeros.
    memset(message.GetDataBuffer(), 0, kTargetHostNameMessageLength);
    message.SetDataBufferUBYTE(BoolToUBYTE(flag), 0);
    message.SetDataBufferUBYTE(BoolToUBYTE(local), 1);
    // The name goes in from byte 2, so the sent length must stay at least two below the message
    // length.
    const size_t length = strnlen(name, kTargetHostNameSentLength);
    memcpy(message.GetDataBuffer() + 2, name, length);
    message.mMethod = STAGEBOX_HOST_NAME_PARAMETER;
    {
        std::lock_guard<std::mutex> guard(mHostNameLock);
        // strlcpy() reads its source up to the terminator even when it cuts the copy, so it gets a
        // string already limited to kHostNameLength characters.
        strlcpy(mTargetStageBoxHostName, std::string(name, strnlen(name, kHostNameLength)).c_str(),
                sizeof(mTargetStageBoxHostName));
        mTargetLocal = local;
    }
    // Sent after mHostNameLock is released. Incoming host names take that lock during message
    // handling, so waiting for the poll lock while holding it could deadlock.
    InformUnderPollLock(message);
}

// Stores, informs the linked objects and reports to the application, in that order. There is no
// test for an unchanged number, so setting the same one again repeats both messages.
void cSurfaceDiscoveryObjectBase::SetPAFLNumber(UBYTE paflNumber)
{
    mPAFLNumber = paflNumber;
    cJVNetMessage message(1);
    message.SetDataBufferUBYTE(paflNumber, 0);
    message.mMethod = PAFL_NUMBER_PARAMETER;
    InformUnderPollLock(message);
    SendPAFLNumberChangedMessage(paflNumber);
}

// Stores the lock, then informs over the link made in SurfaceIEQCreateAssignemnts(); the
// application gets no report.
void cSurfaceDiscoveryObjectBase::SetSurfaceLock(bool locked)
{
    mSurfaceLock = locked;
    cJVNetMessage message(1);
    message.SetDataBufferUBYTE(BoolToUBYTE(locked), 0);
    message.mMethod = SURFACE_LOCK_PARAMETER;
    InformUnderPollLock(message);
}

// False means that nothing was sent, because the surface has not been found. True means only that
// the command was handed on, not that the surface has acted on it.
bool cSurfaceDiscoveryObjectBase::SendCommand(UWORD method, const UBYTE* data, UWORD length)
{
    if (!IsFound())
    {
        DEBUG_ERR_TRACE("%s: method 0x%X not sent, the surface has not been found", GetName(), method);
        return false;
    }
    SendCommandToIdentification(method, data, length);
    return true;
}

bool cSurfaceDiscoveryObjectBase::RequestCanceledConnection()
{
    return SendCommand(CANCEL_CONNECTION_PARAMETER, nullptr, 0);
}

// Sends one byte, 1 or 0 for the flag. The trace is written before the check in SendCommand(), so
// it appears even when the result is false.
bool cSurfaceDiscoveryObjectBase::StartSurfaceSafeShutdown(bool flag)
{
    DEBUG_DIAGNOSTIC_TRACE("Start Surface Shutdown");
    const UBYTE data = BoolToUBYTE(flag);
    return SendCommand(COMMAND_SAFE_SHUTDOWN, &data, 1);
}
