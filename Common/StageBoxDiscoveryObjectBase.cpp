/*
 * Runs the enquiry of a stage box and then keeps a local copy of the engine settings the
 * application needs. A state table pairs each reply with an action that stores the answer and asks
 * the next question, up to the main board ID. After a normal boot a link to the audio-core
 * parameter is made, and once that reports non-zero the remaining links follow. Linked values
 * arrive through EntrypointMessage, and the first mixer configuration of full length completes the
 * enquiry. Configurations and assignments are shared with the callers of the getters and setters
 * under mConfigurationLock.
 */
#include "Common/StageBoxDiscoveryObjectBase.h"

#include "AES-Standards/Convert.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/StringFunctions.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <cstring>
#include <string>

namespace
{
// The engine objects this object links to, and their parameters.
constexpr const char* kChannelSelectorManagerName = "Channel Selector Manager";
constexpr const char* kChannelMapperName = "Channel Mapper";
constexpr const char* kMIDIManagerName = "MIDI Manager";
constexpr UWORD kEngineMixerConfigurationParameter = 0x1002;
constexpr UWORD kEngineInputConfigurationParameter = 0x1003;
constexpr UWORD kEngineAudioCoreCreatedParameter = 0x1004;
constexpr UWORD kChannelSelectorInstanceParameter = 0x1000;
// The signal-generator parameters start 0x3D, or 61, above the talkback ones, so
// kNumberOfAssignments may not exceed 61 or the two ranges would overlap.
constexpr UWORD kFirstChannelMapperTalkBackParameter = 0x107F;
constexpr UWORD kFirstChannelMapperSigGenParameter = 0x10BC;
constexpr UWORD kMIDIManagerChannelParameter = 0x1000;

} // namespace

// ---------------------------------------------------------------- table

#define T(next, action) {cStageBoxDiscoveryObjectBase::next, cStageBoxDiscoveryObjectBase::action}
// Rows must stay in the order of the state numbers and columns in the order of the events. For
// example, in STATE_JUMPERS_ASKED a reply stores the jumpers and moves to STATE_BOOT_STATUS_ASKED,
// while a refusal asks again in the same state. STATE_WAITING is the one state whose timer entry
// does more than report an error: it starts another find.
const cDiscoveryObjectBase::sTransition
    cStageBoxDiscoveryObjectBase::FSM[NUMBER_OF_STATES][kNumberOfEvents] = {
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
        {T(STATE_SOCKET_NETWORK_SETTINGS_ASKED, ACTION_STORE_NETWORK_SETTINGS_ASK_SOCKET),
         T(STATE_NETWORK_SETTINGS_ASKED, ACTION_NETWORK_SETTINGS_REFUSED),
         T(STATE_NETWORK_SETTINGS_ASKED, ACTION_ERROR)},
        /* 6 socket network settings */
        {T(STATE_DSP_VERSION_ASKED, ACTION_STORE_SOCKET_ASK_DSP_VERSION),
         T(STATE_SOCKET_NETWORK_SETTINGS_ASKED, ACTION_SOCKET_NETWORK_SETTINGS_REFUSED),
         T(STATE_SOCKET_NETWORK_SETTINGS_ASKED, ACTION_ERROR)},
        /* 7 DSP version */
        {T(STATE_JUMPERS_ASKED, ACTION_STORE_DSP_VERSION_ASK_JUMPERS),
         T(STATE_DSP_VERSION_ASKED, ACTION_DSP_VERSION_REFUSED), T(STATE_DSP_VERSION_ASKED, ACTION_ERROR)},
        /* 8 jumpers */
        {T(STATE_BOOT_STATUS_ASKED, ACTION_STORE_JUMPERS_ASK_BOOT_STATUS),
         T(STATE_JUMPERS_ASKED, ACTION_ASK_JUMPERS_AGAIN), T(STATE_JUMPERS_ASKED, ACTION_ERROR)},
        /* 9 boot status */
        {T(STATE_INPUT_AUDIO_BOARD_ID_ASKED, ACTION_STORE_BOOT_STATUS),
         T(STATE_BOOT_STATUS_ASKED, ACTION_BOOT_STATUS_REFUSED), T(STATE_BOOT_STATUS_ASKED, ACTION_ERROR)},
        /* 10 input audio board ID */
        {T(STATE_MAIN_BOARD_ID_ASKED, ACTION_STORE_INPUT_AUDIO_BOARD_ID_ASK_MAIN_BOARD_ID),
         T(STATE_INPUT_AUDIO_BOARD_ID_ASKED, ACTION_ASK_INPUT_AUDIO_BOARD_ID_AGAIN),
         T(STATE_INPUT_AUDIO_BOARD_ID_ASKED, ACTION_ERROR)},
        /* 11 main board ID */
        {T(STATE_DONE, ACTION_STORE_MAIN_BOARD_ID), T(STATE_MAIN_BOARD_ID_ASKED, ACTION_ASK_MAIN_BOARD_ID_AGAIN),
         T(STATE_MAIN_BOARD_ID_ASKED, ACTION_ERROR)},
        /* 12 done */
        {T(STATE_DONE, ACTION_ERROR), T(STATE_DONE, ACTION_ERROR), T(STATE_DONE, ACTION_ERROR)},
};
#undef T

// ---------------------------------------------------------------- life

cStageBoxDiscoveryObjectBase::cStageBoxDiscoveryObjectBase(eEnableLocalObjects localObjects,
                                                           eForceLocalConnection forceLocal, const char* objectName,
                                                           const char* hostName, bool createChannelSelector,
                                                           unsigned maximumFinds, bool startAtOnce)
    : cConnectingDiscoveryObjectBase(localObjects, forceLocal, objectName, hostName, kIdentificationObjectName,
                                     kNumberOfParameters, maximumFinds),
      mCreateChannelSelector(createChannelSelector)
{
    // Called in the body, when the members are already initialised, because with startAtOnce the
    // enquiry may begin here.
    StartStateMachine(FSM, NUMBER_OF_STATES, LAST_ACTION, STATE_DONE, kRetryPeriodTicks, startAtOnce);
}

cStageBoxDiscoveryObjectBase::~cStageBoxDiscoveryObjectBase() = default;

// ---------------------------------------------------------------- state machine

bool cStageBoxDiscoveryObjectBase::IsRetryLimitReached() const
{
    // A cancelled connection counts as one that has used up its retries, so it ends the same way
    // and needs no state of its own.
    return cDiscoveryObjectBase::IsRetryLimitReached() || mCancelled.load();
}

bool cStageBoxDiscoveryObjectBase::IsUnitTypeSupported(eUnitType unitType) const
{
    // Adds the unknown type to those the base accepts, so a box that reports it can still be
    // enquired of.
    return cDiscoveryObjectBase::IsUnitTypeSupported(unitType) || unitType == TRELON_UNKNOWN;
}

void cStageBoxDiscoveryObjectBase::RunAction(int action, cJVNetMessage& message)
{
    // The actions shared with other discovery objects are handled first; the switch below only
    // sees those that this returns false for.
    if (RunIdentityAction(action, message))
    {
        return;
    }
    switch (action)
    {
    case ACTION_STORE_NETWORK_SETTINGS_ASK_SOCKET:
        StoreNetworkSettings(message);
        FindSocketNetworkSettings();
        break;
    case ACTION_STORE_SOCKET_ASK_DSP_VERSION:
        StoreSocketNetworkSettings(message);
        SendQuery(QUERY_DSP_VERSION);
        break;
    case ACTION_STORE_DSP_VERSION_ASK_JUMPERS:
        // The result is not looked at, here or for the jumpers: an answer that cannot be stored
        // does not hold up the enquiry, and the next question goes out all the same.
        StoreDSPVersion(message);
        SendQuery(QUERY_JUMPERS);
        break;
    case ACTION_ASK_JUMPERS_AGAIN:
        SendQuery(QUERY_JUMPERS);
        break;
    case ACTION_STORE_JUMPERS_ASK_BOOT_STATUS:
        StoreJumpers(message);
        FindBootStatus();
        break;
    case ACTION_STORE_BOOT_STATUS:
        // A status that cannot be read stays at its unread value, which is not a normal boot.
        StoreBootStatus(message);
        // The table's next state for this reply is the board ID question. A box that did not boot
        // normally is not asked for it, so the state is set to done here and the application is
        // told at once.
        if (GetBootStatus() != 0)
        {
            SetState(STATE_DONE);
            SendInitialEnquiryCompleteMessage();
        }
        else
        {
            SendQuery(QUERY_INPUT_AUDIO_BOARD_ID);
        }
        break;
    case ACTION_ASK_INPUT_AUDIO_BOARD_ID_AGAIN:
        SendQuery(QUERY_INPUT_AUDIO_BOARD_ID);
        break;
    case ACTION_STORE_INPUT_AUDIO_BOARD_ID_ASK_MAIN_BOARD_ID:
        // The result only decides whether the value is traced; the main board is asked for in
        // either case.
        if (StoreBoardID(message, mInputAudioBoardID, "input audio board ID"))
        {
            DEBUG_DIAGNOSTIC_TRACE("Input Audio Board ID - %d", mInputAudioBoardID);
        }
        SendQuery(QUERY_MAIN_BOARD_ID);
        break;
    case ACTION_ASK_MAIN_BOARD_ID_AGAIN:
        SendQuery(QUERY_MAIN_BOARD_ID);
        break;
    case ACTION_STORE_MAIN_BOARD_ID:
        if (StoreBoardID(message, mMainBoardID, "main board ID"))
        {
            DEBUG_DIAGNOSTIC_TRACE("Main Board ID - %d", mMainBoardID);
        }
        // The table leads here only after a boot status of 0, so this goes on to make the first
        // engine link, and the enquiry is completed later by the mixer configuration.
        BootComplete();
        break;
    default:
        // The refusals that change nothing.
        break;
    }
}

// ---------------------------------------------------------------- answers

bool cStageBoxDiscoveryObjectBase::StoreDSPVersion(const cJVNetMessage& message)
{
    // There is no length test here, so the result is always true; the limit is handed to
    // CopyAnswerText.
    CopyAnswerText(message, 0, mDSPVersion, kDSPVersionLength);
    return true;
}

bool cStageBoxDiscoveryObjectBase::StoreJumpers(const cJVNetMessage& message)
{
    // A short answer is refused whole, so mJumpers never mixes old and new values. Bytes beyond
    // the last jumper are ignored.
    if (message.GetLength() < kNumberOfJumpers)
    {
        DEBUG_ERR_TRACE("%s: jumper answer of %d bytes, %d expected", GetName(), message.GetLength(),
                        kNumberOfJumpers);
        return false;
    }
    for (int jumper = 0; jumper < kNumberOfJumpers; ++jumper)
    {
        mJumpers[jumper] = message.GetDataBufferUBYTE(jumper);
    }
    return true;
}

// Serves both boards through the reference, which keeps its value when the answer is empty. what
// is used only in the trace.
bool cStageBoxDiscoveryObjectBase::StoreBoardID(const cJVNetMessage& message, UBYTE& boardID, const char* what)
{
    if (message.GetLength() < 1)
    {
        DEBUG_ERR_TRACE("%s: empty %s answer", GetName(), what);
        return false;
    }
    boardID = message.GetDataBufferUBYTE(0);
    return true;
}

// ---------------------------------------------------------------- messages

void cStageBoxDiscoveryObjectBase::EntrypointMessage(cJVNetMessage& message)
{
    // Replies belong to the state table and are taken out first. The two configurations follow, as
    // they check their own lengths, then the one-byte parameters, and the rest goes to the base.
    const UWORD method = message.mMethod;
    if (method == M_REPLY_OK || method == M_REPLY_FAIL)
    {
        ProcessEvent(method == M_REPLY_OK ? EVENT_REPLY : EVENT_NEGATIVE_REPLY, message);
        return;
    }
    if (method == MIXER_CONFIGURATION_PARAMETER)
    {
        StoreMixerConfiguration(message);
        return;
    }
    if (method == INPUT_CONFIGURATION_PARAMETER)
    {
        StoreInputConfiguration(message);
        return;
    }
    // Relies on the talkback, signal-generator and channel selector parameters following one
    // another in that order with nothing else between them. Another parameter placed in this range
    // would be taken for an assignment and used as an array index below.
    const bool byteParameter = method == AUDIO_CORE_CREATED_PARAMETER ||
                               (method >= FIRST_TALKBACK_ASSIGN_PARAMETER &&
                                method <= CHANNEL_SELECTOR_INSTANCE_PARAMETER);
    // Has to come before the length test, so that base methods without data are not turned away as
    // empty parameters.
    if (!byteParameter)
    {
        // The MIDI channel and the base methods.
        cDiscoveryObjectBase::EntrypointMessage(message);
        return;
    }
    if (message.GetLength() < 1)
    {
        DEBUG_ERR_TRACE("%s: empty parameter 0x%X from handle %d on connection %d", GetName(), method,
                        message.mSource, message.mConnectionId);
        return;
    }
    const UBYTE value = message.GetDataBufferUBYTE(0);
    if (method == AUDIO_CORE_CREATED_PARAMETER)
    {
        // Zero means that the audio core does not exist yet; the links then wait for a later
        // non-zero value.
        if (value != 0)
        {
            CreateAssignmentsAfterAudioCoreCreated();
        }
        return;
    }
    if (method == CHANNEL_SELECTOR_INSTANCE_PARAMETER)
    {
        mChannelSelectorInstance = value;
        return;
    }
    std::lock_guard<std::mutex> guard(mConfigurationLock);
    // The offset from the family's first parameter is the index: FIRST_TALKBACK_ASSIGN_PARAMETER +
    // 3 sets mTalkBackAssignments[3]. The channel selector has already returned above, so what is
    // left is a signal-generator assignment.
    if (method < FIRST_SIGGEN_ASSIGN_PARAMETER)
    {
        mTalkBackAssignments[method - FIRST_TALKBACK_ASSIGN_PARAMETER] = UBYTEToBool(value);
    }
    else
    {
        mSigGenAssignments[method - FIRST_SIGGEN_ASSIGN_PARAMETER] = UBYTEToBool(value);
    }
}

void cStageBoxDiscoveryObjectBase::StoreMixerConfiguration(const cJVNetMessage& message)
{
    // The required length includes the show-recall byte that follows the configuration, which is
    // read below without another test.
    if (message.GetLength() < kMixerConfigurationMessageLength)
    {
        DEBUG_ERR_TRACE("%s: mixer configuration of %d bytes, %d expected", GetName(), message.GetLength(),
                        kMixerConfigurationMessageLength);
        return;
    }
    sMixerConfigurationSettings received;
    received.UnpackJVNetMessage(message, 0);
    // The engine sends 255 to a new subscriber: any non-zero byte is a show recall.
    mShowRecall = message.GetDataBufferUBYTE(sMixerConfigurationSettings::kJVNetMessageLength) != 0;
    bool changed = false;
    // An invalid configuration is not stored, but the steps after it still run, so the enquiry
    // completes or the application is told with changed false.
    if (!received.IsValid())
    {
        DEBUG_ERR_TRACE("%s: invalid mixer configuration not stored", GetName());
    }
    else
    {
        // The lock ends with this block, before the application is called. The mutex is not
        // recursive, so a callback that used GetMixerConfiguration would otherwise block for ever.
        std::lock_guard<std::mutex> guard(mConfigurationLock);
        if (received != mMixerConfiguration)
        {
            mMixerConfiguration = received;
            changed = true;
        }
    }
    // Reads and clears the flag in one step, so just one message completes the enquiry and those
    // after it are reported as new configurations.
    if (mInitialEnquiryPending.exchange(false))
    {
        SendInitialEnquiryCompleteMessage();
    }
    else
    {
        SendNewMixerConfigurationMessage(changed);
    }
}

void cStageBoxDiscoveryObjectBase::StoreInputConfiguration(const cJVNetMessage& message)
{
    if (message.GetLength() < sInputConfigurationSettings::kJVNetMessageLength)
    {
        DEBUG_ERR_TRACE("%s: input stereo configuration of %d bytes, %d expected", GetName(), message.GetLength(),
                        sInputConfigurationSettings::kJVNetMessageLength);
        return;
    }
    sInputConfigurationSettings received;
    received.UnpackJVNetMessage(message, 0);
    {
        std::lock_guard<std::mutex> guard(mConfigurationLock);
        mInputConfiguration = received;
    }
    // While the enquiry is pending the settings are stored silently, as the completion message
    // will tell the application. The flag is only read, because it is the mixer configuration that
    // clears it.
    if (!mInitialEnquiryPending.load())
    {
        SendNewInputConfigurationMessage();
    }
}

// ---------------------------------------------------------------- links

void cStageBoxDiscoveryObjectBase::LinkFromEngine(const char* objectName, UWORD objectParameter,
                                                  UWORD ownParameter, bool bidirectional)
{
    // The host prefix makes the name refer to the object on the box this connection belongs to.
    // The string is kept in a local so that its characters remain valid during AddLink.
    const std::string sourcePath = std::string(GetHostPrefix()) + objectName;
    AddLink(sourcePath.c_str(), objectParameter, GetName(), ownParameter, bidirectional, true);
}

// Only this one link is made after the boot; the other objects are linked when its value says that
// the audio core exists.
void cStageBoxDiscoveryObjectBase::CreateAssignmentsAfterStoreBootStatus()
{
    LinkFromEngine(kIdentificationObjectName, kEngineAudioCoreCreatedParameter, AUDIO_CORE_CREATED_PARAMETER, false);
}

void cStageBoxDiscoveryObjectBase::CreateAssignmentsAfterAudioCoreCreated()
{
    if (mCreateChannelSelector)
    {
        LinkFromEngine(kChannelSelectorManagerName, kChannelSelectorInstanceParameter,
                       CHANNEL_SELECTOR_INSTANCE_PARAMETER, false);
    }
    // The input stereo configuration first, so that it is in place when the mixer configuration completes the enquiry.
    LinkFromEngine(kIdentificationObjectName, kEngineInputConfigurationParameter, INPUT_CONFIGURATION_PARAMETER,
                   false);
    LinkFromEngine(kIdentificationObjectName, kEngineMixerConfigurationParameter, MIXER_CONFIGURATION_PARAMETER,
                   false);
    // With n = 2, parameter 0x1081 of the mapper is tied to FIRST_TALKBACK_ASSIGN_PARAMETER + 2.
    // These links go both ways because SetAssign changes the values from this side as well.
    for (UBYTE n = 0; n < kNumberOfAssignments; ++n)
    {
        LinkFromEngine(kChannelMapperName, UWORD(kFirstChannelMapperTalkBackParameter + n),
                       UWORD(FIRST_TALKBACK_ASSIGN_PARAMETER + n), true);
    }
    for (UBYTE n = 0; n < kNumberOfAssignments; ++n)
    {
        LinkFromEngine(kChannelMapperName, UWORD(kFirstChannelMapperSigGenParameter + n),
                       UWORD(FIRST_SIGGEN_ASSIGN_PARAMETER + n), true);
    }
    LinkFromEngine(kMIDIManagerName, kMIDIManagerChannelParameter, MIDI_CHANNEL_PARAMETER, true);
}

void cStageBoxDiscoveryObjectBase::CreateAssignmentsAfterInitialEnquiryComplete() {}

void cStageBoxDiscoveryObjectBase::BootComplete()
{
    if (GetBootStatus() != 0)
    {
        SendInitialEnquiryCompleteMessage();
    }
    else
    {
        CreateAssignmentsAfterStoreBootStatus();
    }
}

void cStageBoxDiscoveryObjectBase::NewInputConfiguration()
{
    SendNewInputConfigurationMessage();
}

void cStageBoxDiscoveryObjectBase::InitialEnquiryComplete()
{
    SendInitialEnquiryCompleteMessage();
}

// ---------------------------------------------------------------- operations for the application

void cStageBoxDiscoveryObjectBase::ConnectionCanceled()
{
    // Only sets a flag. The enquiry stops when the state machine next asks whether the retry limit
    // is reached.
    mCancelled = true;
}

bool cStageBoxDiscoveryObjectBase::GetJumperValue(int jumper) const
{
    // Out of range gives false, the same as a jumper that is off, so only the trace tells them
    // apart.
    if (jumper < 0 || jumper >= kNumberOfJumpers)
    {
        DEBUG_ERR_TRACE("Jumper: %d,  Out of range", jumper);
        return false;
    }
    return UBYTEToBool(mJumpers[jumper]);
}

UBYTE cStageBoxDiscoveryObjectBase::GetChannelSelectorInstanceNumber() const
{
    // Only a trace: the stored number is returned even when no selector was asked for.
    if (!mCreateChannelSelector && GetEnableLocalObjects() != ENABLE_LOCAL_OBJECTS)
    {
        DEBUG_ERR_TRACE("Getting instance nummber without asking for a channel selector to be created");
    }
    return mChannelSelectorInstance.load();
}

UBYTE cStageBoxDiscoveryObjectBase::GetNumberOfAnalogueInputSockets() const
{
    // Every type other than the half-size one, the unknown type included, counts as having 12
    // sockets.
    return GetUnitType() == TRELON_HALF ? 6 : 12;
}

UBYTE cStageBoxDiscoveryObjectBase::GetNumberOfAnalogueOutputSockets() const
{
    return GetUnitType() == TRELON_HALF ? 6 : 12;
}

UBYTE cStageBoxDiscoveryObjectBase::GetNumberOfDigitalInputSockets() const
{
    return 2;
}

UBYTE cStageBoxDiscoveryObjectBase::GetNumberOfDigitalOutputSockets() const
{
    return GetUnitType() == TRELON_HALF ? 2 : 4;
}

// The array and firstParameter must belong to the same family, since n is applied to both: n = 3
// sets assignments[3] and informs firstParameter + 3, the numbering EntrypointMessage decodes.
bool cStageBoxDiscoveryObjectBase::SetAssign(bool* assignments, UWORD firstParameter, UBYTE n, bool assigned,
                                             const char* what)
{
    if (n >= kNumberOfAssignments)
    {
        DEBUG_ERR_TRACE("%s: %s assignment %d out of range", GetName(), what, n);
        return false;
    }
    {
        // Held only for the store. It is released before InformUnderPollLock, so this method never
        // holds the configuration lock and the poll lock together.
        std::lock_guard<std::mutex> guard(mConfigurationLock);
        assignments[n] = assigned;
    }
    cJVNetMessage message(1);
    message.SetDataBufferUBYTE(BoolToUBYTE(assigned), 0);
    message.mMethod = UWORD(firstParameter + n);
    InformUnderPollLock(message);
    return true;
}

bool cStageBoxDiscoveryObjectBase::SetTalkBackAssign(UBYTE n, bool assigned)
{
    return SetAssign(mTalkBackAssignments, FIRST_TALKBACK_ASSIGN_PARAMETER, n, assigned, "talkback");
}

bool cStageBoxDiscoveryObjectBase::SetSigGenAssign(UBYTE n, bool assigned)
{
    return SetAssign(mSigGenAssignments, FIRST_SIGGEN_ASSIGN_PARAMETER, n, assigned, "signal-generator");
}

bool cStageBoxDiscoveryObjectBase::GetTalkBackAssign(UBYTE n) const
{
    std::lock_guard<std::mutex> guard(mConfigurationLock);
    // The range is tested before the array is touched. An index out of range reads as not
    // assigned, without a trace.
    return n < kNumberOfAssignments && mTalkBackAssignments[n];
}

bool cStageBoxDiscoveryObjectBase::GetSigGenAssign(UBYTE n) const
{
    std::lock_guard<std::mutex> guard(mConfigurationLock);
    return n < kNumberOfAssignments && mSigGenAssignments[n];
}

sMixerConfigurationSettings cStageBoxDiscoveryObjectBase::GetMixerConfiguration() const
{
    // The return value is copied while the lock is held, so the caller gets a whole configuration
    // and never one half replaced by a message arriving meanwhile.
    std::lock_guard<std::mutex> guard(mConfigurationLock);
    return mMixerConfiguration;
}

sInputConfigurationSettings cStageBoxDiscoveryObjectBase::GetInputConfiguration() const
{
    std::lock_guard<std::mutex> guard(mConfigurationLock);
    return mInputConfiguration;
}

// ---------------------------------------------------------------- commands

void cStageBoxDiscoveryObjectBase::SendCommand(UWORD method, const UBYTE* data, UWORD length)
{
    SendCommandToIdentification(method, data, length);
}

void cStageBoxDiscoveryObjectBase::SendMixerConfigurationSetMessage(const sMixerConfigurationSettings* settings,
                                                                    bool showRecall)
{
    if (settings == nullptr)
    {
        DEBUG_ERR_TRACE("%s: no mixer configuration to send", GetName());
        return;
    }
    cJVNetMessage wire(kMixerConfigurationSetMessageLength);
    // A fresh buffer holds whatever was in memory: the unread tail goes as zeros.
    memset(wire.GetDataBuffer(), 0, wire.GetLength());
    // Packing returns the offset just past the configuration, which is where the show-recall byte
    // belongs.
    const UWORD flagOffset = settings->PackJVNetMessage(wire, 0);
    wire.SetDataBufferUBYTE(BoolToUBYTE(showRecall), flagOffset);
    SendCommand(COMMAND_SET_MIXER_CONFIGURATION, wire.GetDataBuffer(), wire.GetLength());
}

void cStageBoxDiscoveryObjectBase::SendInputConfigurationSetMessage(const sInputConfigurationSettings* settings,
                                                                    bool showRecall)
{
    // Refused before the message is built, so with a null pointer nothing is sent.
    if (settings == nullptr)
    {
        DEBUG_ERR_TRACE("%s: no input stereo configuration to send", GetName());
        return;
    }
    cJVNetMessage wire(kInputConfigurationMessageLength);
    const UWORD flagOffset = settings->PackJVNetMessage(wire, 0);
    wire.SetDataBufferUBYTE(BoolToUBYTE(showRecall), flagOffset);
    SendCommand(COMMAND_SET_INPUT_CONFIGURATION, wire.GetDataBuffer(), wire.GetLength());
}

void cStageBoxDiscoveryObjectBase::SendSyncFSMessage()
{
    // Without a found box the request is dropped without a trace; it is not kept for later.
    if (IsFound())
    {
        SendCommand(COMMAND_SYNC_FS, nullptr, 0);
    }
}

void cStageBoxDiscoveryObjectBase::LoadVirtualKessrinDevice(UBYTE device)
{
    if (IsFound())
    {
        // The data is the address of the parameter itself, one byte long, which is valid only
        // until this call returns.
        SendCommand(COMMAND_LOAD_VIRTUAL_KESSRIN_DEVICE, &device, 1);
    }
}
