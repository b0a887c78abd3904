// The manager's command queue and the state machine that talks to one data
// object at a time. Syscall thread.
#include "Surface/Core/CopyPasteReset/CopyPasteResetManager.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "Surface/Core/CopyPasteReset/CopyPasteResetHelpers.h"

#include <cstring>

using namespace nCopyPasteReset;

using cCPR = cCopyPasteResetManager;

// Indexed by state, then event: the first column is success, the second failure. Only a get takes
// two steps, the find and then the reply. Set and reset return to idle once their message is sent,
// without waiting for an answer. Failures also lead to idle, so one missing object does not hold
// up the commands behind it.
const cCPR::sTransition cCPR::mFSM[cCPR::NUMBER_OF_STATES][cCPR::NUMBER_OF_EVENTS] = {
    /* IDLE_STATE */ {{IDLE_STATE, NO_ACTION}, {IDLE_STATE, NO_ACTION}},
    /* SEEK_FOR_GET_STATUS_STATE */ {{AWAIT_STATUS_STATE, SEND_GET_STATUS_ACTION}, {IDLE_STATE, FIND_FAILED_ACTION}},
    /* AWAIT_STATUS_STATE */ {{IDLE_STATE, STORE_STATUS_ACTION}, {IDLE_STATE, GET_STATUS_FAILED_ACTION}},
    /* SEEK_FOR_SET_STATUS_STATE */ {{IDLE_STATE, SEND_SET_STATUS_ACTION}, {IDLE_STATE, SET_STATUS_FAILED_ACTION}},
    /* SEEK_FOR_RESET_STATUS_STATE */
    {{IDLE_STATE, SEND_RESET_STATUS_ACTION}, {IDLE_STATE, RESET_STATUS_FAILED_ACTION}},
    /* CLEAR_COPY_STATE */ {{IDLE_STATE, CLEAR_COPY_STATE_ACTION}, {IDLE_STATE, FIND_FAILED_ACTION}},
};

// ---------------------------------------------------------------- the queue

void cCopyPasteResetManager::AddCommandsForTarget(UBYTE target, sChannelStripKey key, eCommandType type, bool stereo,
                                                  const tDataTypes& list)
{
    // Queues one command per data type, in list order. For a stereo channel whose list is preamp
    // and attenuator, this gives up to four: left preamp, right preamp, left attenuator, right
    // attenuator.
    cCopyPasteResetHelpers* const helpers = cCopyPasteResetHelpers::Instance();
    const bool isStereo = stereo && helpers->ChannelIsStereo(key);
    for (UBYTE dataType : list)
    {
        sCopyPasteResetCommand command;
        command.mType = type;
        command.mTarget = eTarget(target);
        command.mDataType = dataType;
        command.mKey = key;
        // A type without an object name is traced and skipped, and the rest of the list is still
        // queued.
        if (!helpers->GetDataNetObjectName(dataType, key, false, command.mName))
        {
            DEBUG_ERR_TRACE("Could not get object name for target");
            continue;
        }
        AddCommandToList(&command);
        if (!isStereo || (dataType != PREAMP_DATA_TYPE && dataType != DIGITAL_ATTENUATOR_DATA_TYPE))
        {
            continue;
        }
        // Both sides of a stereo channel take the left side's preamp and attenuator state.
        sCopyPasteResetCommand right = command;
        // Both sides may resolve to the same object, and the name comparison keeps that object
        // from being sent the same command twice. The second command differs in name alone; its
        // key is still the one passed in.
        if (helpers->GetDataNetObjectName(dataType, key, true, right.mName) && strcmp(right.mName, command.mName) != 0)
        {
            AddCommandToList(&right);
        }
    }
}

// Copies the command, so callers may pass a local one. Queuing does not start anything; that is
// left to StartProcessingCommands or to a sequence already under way.
void cCopyPasteResetManager::AddCommandToList(const sCopyPasteResetCommand* command)
{
    if (command == nullptr)
    {
        DEBUG_ERR_TRACE("Cannot add a NULL command");
        return;
    }
    mQueue.push_back(*command);
}

// For commands that address no data object, so name and data type keep their defaults. They wait
// their turn in the same queue, so a completion is reported after the commands queued ahead of it
// have been dealt with.
void cCopyPasteResetManager::AddInternalCommand(eCommandType type, UBYTE target, sChannelStripKey key)
{
    sCopyPasteResetCommand command;
    command.mType = type;
    command.mTarget = eTarget(target);
    command.mKey = key;
    AddCommandToList(&command);
}

void cCopyPasteResetManager::StartProcessingCommands()
{
    // While a command is in progress its own ending moves the queue on, and starting here as well
    // would begin the same head command again.
    if (mState == IDLE_STATE && !IsSeeking())
    {
        ProcessCommand();
    }
}

// Drops the command just finished and moves on. Call it once per finished command, as a second
// call would discard one that has not run. The queue may already be empty here.
void cCopyPasteResetManager::ProcessNextCommand()
{
    if (!mQueue.empty())
    {
        mQueue.pop_front();
    }
    // Within the loop below the loop goes on by itself; a nested call would only deepen the stack.
    if (!mProcessing)
    {
        ProcessCommand();
    }
}

void cCopyPasteResetManager::ProcessCommand()
{
    mProcessing = true;
    // Stops for good reason while the answer to an abandoned find is outstanding: a new find
    // started now could be given that old answer. The commands stay queued meanwhile.
    while (!mQueue.empty() && !mStaleFindPending)
    {
        const sCopyPasteResetCommand& command = mQueue.front();
        switch (command.mType)
        {
        case GET_STATUS_COMMAND:
        case SET_STATUS_COMMAND:
        case RESET_STATUS_COMMAND:
            // The state must be set before the seek, because it decides how the find's outcome is
            // handled.
            mState = command.mType == GET_STATUS_COMMAND   ? SEEK_FOR_GET_STATUS_STATE
                     : command.mType == SET_STATUS_COMMAND ? SEEK_FOR_SET_STATUS_STATE
                                                           : SEEK_FOR_RESET_STATUS_STATE;
            // Cleared before the seek so that ProcessNextCommand can restart the loop when the
            // outcome arrives, even if that happens within the call. The loop ends here because
            // the rest depends on that outcome.
            mProcessing = false;
            SeekObject(command.mName);
            return;
        case CLEAR_COPY_STATE_COMMAND:
            mState = CLEAR_COPY_STATE;
            // This passes through the state machine, whose ProcessNextCommand removes the head.
            // Popping here too would lose the following command.
            ProcessEvent(SUCCESS_EVENT, nullptr);
            break;
        case COPY_COMPLETE_COMMAND:
        case PASTE_COMPLETE_COMMAND:
        case RESET_COMPLETE_COMMAND:
            // Turns a completion command into its task by offset, so COPY_COMPLETE_COMMAND gives
            // COPY_TASK. Both enums must keep copy, paste and reset in the same order without
            // gaps.
            SendStatusCompleteMessage(eTask(command.mType - COPY_COMPLETE_COMMAND + COPY_TASK), command.mTarget,
                                      command.mKey);
            // Popped after sending, because command refers to the head of the queue.
            mQueue.pop_front();
            break;
        default:
            DEBUG_ERR_TRACE("Unknown command type: %d", int(command.mType));
            // Without this the same unknown command would stay at the head and the loop would not
            // end.
            mQueue.pop_front();
            break;
        }
    }
    mState = IDLE_STATE;
    mProcessing = false;
}

// ---------------------------------------------------------------- the state machine

void cCopyPasteResetManager::ProcessEvent(eEvent event, const cJVNetMessage* message)
{
    // Both values index the transition table, so they are checked first.
    if (mState >= NUMBER_OF_STATES || event >= NUMBER_OF_EVENTS)
    {
        DEBUG_ERR_TRACE("%s: no transition for state %d and event %d", GetName(), int(mState), int(event));
        return;
    }
    const sTransition& transition = mFSM[mState][event];
    // Moved on before the action runs, so anything the action sets off sees the new state.
    mState = transition.mNextState;
    RunAction(transition.mAction, message);
    // These two actions leave the head in place. A sent get still needs it, since StoreStatus
    // reads the data type from it when the reply comes. NO_ACTION belongs to the idle row, where a
    // stray event must not remove a waiting command.
    if (transition.mAction != NO_ACTION && transition.mAction != SEND_GET_STATUS_ACTION)
    {
        ProcessNextCommand();
    }
}

void cCopyPasteResetManager::RunAction(eAction action, const cJVNetMessage* message)
{
    // Stands in for the head when the queue is empty, so the reference below is valid in either
    // case. ProcessEvent pops the head only after the action has returned.
    static const sCopyPasteResetCommand kNoCommand;
    const sCopyPasteResetCommand& head = mQueue.empty() ? kNoCommand : mQueue.front();
    switch (action)
    {
    case NO_ACTION: break;
    case FIND_FAILED_ACTION: DEBUG_ERR_TRACE("Failed to find object: %s", head.mName); break;
    case SEND_GET_STATUS_ACTION: SendGetStatus(head); break;
    case GET_STATUS_FAILED_ACTION: DEBUG_ERR_TRACE("Failed to find object for get status: %s", head.mName); break;
    case STORE_STATUS_ACTION: StoreStatus(message); break;
    case SEND_SET_STATUS_ACTION: SendSetStatus(head); break;
    case SET_STATUS_FAILED_ACTION: DEBUG_ERR_TRACE("Failed to find object for set status: %s", head.mName); break;
    case SEND_RESET_STATUS_ACTION: SendResetStatus(head); break;
    case RESET_STATUS_FAILED_ACTION: DEBUG_ERR_TRACE("Failed to find object for reset status: %s", head.mName); break;
    case CLEAR_COPY_STATE_ACTION: ClearCopyState(); break;
    default: DEBUG_ERR_TRACE("Unknown action: %d", int(action)); break;
    }
}

// Drops queued work, the found object's address and everything copied. Completion commands still
// in the queue go too, so their messages are not sent.
void cCopyPasteResetManager::ResetStateMachine()
{
    if (IsSeeking())
    {
        // Its answer is still to come and must not be taken for a later find's.
        ClearSeeking();
        mStaleFindPending = true;
    }
    mQueue.clear();
    mState = IDLE_STATE;
    mCopiedTarget = NO_TARGET;
    mCopiedDataTypes.clear();
    mConnectionId = kNoConnection;
    mHandle = kNoHandle;
    ClearCopyState();
}

// Empties the stored statuses but leaves the copied target and its type list alone;
// ResetStateMachine clears those itself.
void cCopyPasteResetManager::ClearCopyState()
{
    for (std::optional<sCopiedStatus>& status : mCopiedStatuses)
    {
        status.reset();
    }
}

// ---------------------------------------------------------------- talking to the data objects

void cCopyPasteResetManager::SendToFound(UWORD method, const std::vector<UBYTE>& payload)
{
    // The message length is 16 bits wide, so the payload must not exceed 65535 bytes.
    // SendSetStatus checks this before it gets here.
    cJVNetMessage message(UWORD(payload.size()));
    for (size_t i = 0; i < payload.size(); ++i)
    {
        message.SetDataBufferUBYTE(payload[i], int(i));
    }
    // Connection and handle are shared members, not arguments, so this may be called only once the
    // find for the current command has succeeded.
    message.mConnectionId = mConnectionId;
    message.mDestination = mHandle;
    message.mSource = GetHandle();
    message.mMethod = method;
    SyscallSendMessage(message);
}

void cCopyPasteResetManager::SendGetStatus(const sCopyPasteResetCommand& command)
{
    std::vector<UBYTE> payload;
    // Mix assignments are requested per channel, so the strip type and number go along. Other data
    // types send an empty request.
    if (command.mDataType == MIX_ASSIGNMENTS_DATA_TYPE)
    {
        payload = {UBYTE(command.mKey.mChannelStripType), command.mKey.mChannelStripTypeNumber};
    }
    SendToFound(M_ALL_GET_CURRENT_STORE, payload);
}

void cCopyPasteResetManager::StoreStatus(const cJVNetMessage* reply)
{
    // Without a reply or a waiting command there is nothing to file, and the slot keeps its
    // earlier content.
    if (mQueue.empty() || reply == nullptr)
    {
        return;
    }
    const UBYTE dataType = mQueue.front().mDataType;
    if (dataType >= mCopiedStatuses.size())
    {
        DEBUG_ERR_TRACE("Status of unknown data type %d dropped", int(dataType));
        return;
    }
    sCopiedStatus status;
    const UWORD length = reply->GetLength();
    // The first byte is the version and the rest is kept as it came: a 5-byte reply gives a
    // version and 4 bytes. The version is held apart because SendSetStatus may need to put the
    // channel key after it. A zero-length reply still replaces the slot's old content.
    if (length > 0)
    {
        const UBYTE* data = reply->GetDataBuffer();
        status.mVersion = data[0];
        status.mRest.assign(data + 1, data + length);
        status.mEmpty = false;
    }
    mCopiedStatuses[dataType] = std::move(status);
}

const cCopyPasteResetManager::sCopiedStatus* cCopyPasteResetManager::StatusToPaste(UBYTE dataType) const
{
    // Treats a slot that was never filled and one that holds an empty status alike: neither can be
    // pasted.
    const auto usable = [this](UBYTE type) -> const sCopiedStatus* {
        const std::optional<sCopiedStatus>& stored = GetCopiedStatus(type);
        return stored.has_value() && !stored->mEmpty ? &*stored : nullptr;
    };
    const sCopiedStatus* status = usable(dataType);
    if (status != nullptr)
    {
        return status;
    }
    // A dynamics unit copied from one insert pastes onto the other.
    if (dataType == DYNAMICS_INSERT_B_DATA_TYPE && mCopiedTarget == DYNAMICS_INSERT_A_TARGET)
    {
        return usable(DYNAMICS_INSERT_A_DATA_TYPE);
    }
    if (dataType == DYNAMICS_INSERT_A_DATA_TYPE && mCopiedTarget == DYNAMICS_INSERT_B_TARGET)
    {
        return usable(DYNAMICS_INSERT_B_DATA_TYPE);
    }
    return nullptr;
}

void cCopyPasteResetManager::SendSetStatus(const sCopyPasteResetCommand& command)
{
    const UWORD method = command.mDataType == PREAMP_DATA_TYPE ? SET_PREAMP_STATUS_METHOD : UWORD(M_ALL_SET_CURRENT_STORE);
    const sCopiedStatus* status = StatusToPaste(command.mDataType);
    // Returning without sending still counts as finishing the command, so the queue goes on with
    // the next one.
    if (status == nullptr)
    {
        DEBUG_ERR_TRACE("Trying to set status with no data for %d", int(command.mDataType));
        return;
    }
    // The 3 allows for the version byte and the two key bytes. 65532 stored bytes just fit; one
    // more is refused. The same limit applies to types that send no key.
    if (status->mRest.size() + 3 > 0xFFFF)
    {
        DEBUG_ERR_TRACE("Stored status of data type %d is too long to send", int(command.mDataType));
        return;
    }
    std::vector<UBYTE> payload{status->mVersion};
    // The key goes between version and data. Version 3, strip type 1, number 7 and data 10, 20 are
    // sent as 3, 1, 7, 10, 20.
    if (command.mDataType == MIX_ASSIGNMENTS_DATA_TYPE)
    {
        payload.push_back(UBYTE(command.mKey.mChannelStripType));
        payload.push_back(command.mKey.mChannelStripTypeNumber);
    }
    payload.insert(payload.end(), status->mRest.begin(), status->mRest.end());
    SendToFound(method, payload);
}

void cCopyPasteResetManager::SendResetStatus(const sCopyPasteResetCommand& command)
{
    const UBYTE dataType = command.mDataType;
    // Holds the gain as two raw bytes for the branches that set a value. They are written through
    // a scratch message because SendToFound copies single bytes and would not convert a UWORD.
    std::vector<UBYTE> zerodB(sizeof(UWORD));
    {
        // In the message system's own byte order.
        cJVNetMessage gain(sizeof(UWORD));
        gain.SetDataBufferUWORD(kZerodBGain, 0);
        zerodB.assign(gain.GetDataBuffer(), gain.GetDataBuffer() + sizeof(UWORD));
    }
    // A band has no stored default to fall back on here, so its gain is set directly. The distance
    // from the LF type picks the method: LF uses the first one, and the later bands follow in enum
    // order.
    if (dataType >= CHANNEL_PEQ_LF_GAIN_DATA_TYPE && dataType <= CHANNEL_PEQ_HF_GAIN_DATA_TYPE)
    {
        SendToFound(UWORD(FIRST_PEQ_BAND_GAIN_METHOD + dataType - CHANNEL_PEQ_LF_GAIN_DATA_TYPE), zerodB);
    }
    else if (dataType >= FX_UNIT_PEQ_LF_GAIN_DATA_TYPE && dataType <= FX_UNIT_PEQ_HF_GAIN_DATA_TYPE)
    {
        // Uses the same methods as the channel PEQ; the object found by name is what makes the
        // difference.
        SendToFound(UWORD(FIRST_PEQ_BAND_GAIN_METHOD + dataType - FX_UNIT_PEQ_LF_GAIN_DATA_TYPE), zerodB);
    }
    else if (dataType == AMM_PRIORITY_DATA_TYPE)
    {
        // The method is chosen by channel number, so channel 4 uses the fifth method of the block.
        SendToFound(UWORD(FIRST_AMM_PRIORITY_METHOD + command.mKey.mChannelStripTypeNumber), zerodB);
    }
    else if (dataType >= NEQ12_BAND_1_GAIN_DATA_TYPE && dataType <= NEQ12_BAND_12_GAIN_DATA_TYPE)
    {
        SendToFound(UWORD(dataType + kNEQ12MethodOffset), zerodB);
    }
    else if (dataType == MIX_ASSIGNMENTS_DATA_TYPE)
    {
        // The key tells the object which channel's assignments to return to default.
        SendToFound(M_ALL_COPY_DEFAULT_TO_CURRENT_STORE,
                    {UBYTE(command.mKey.mChannelStripType), command.mKey.mChannelStripTypeNumber});
    }
    else
    {
        // The remaining types are reset as a whole, and the object needs no further data for it.
        SendToFound(M_ALL_COPY_DEFAULT_TO_CURRENT_STORE, {});
    }
}
