#pragma once

// "Copy Paste Reset Manager": copies one part of a channel (its processing,
// its mix assignments, one block, ...) into a clipboard, pastes it onto
// another channel or resets that part. It never reads the settings: each
// part is held by net objects that report (11), take (10, 256 for a preamp)
// and reset (12) their whole state; a request becomes a queue of commands,
// each finds its object by name and talks to it through a small state
// machine, one object at a time. Requests come from the switch interpreter
// and the touch screen on parameters 0 to 2; outcomes go out on 3 and 4.
// Created and deleted by the surface under the message-poll lock; everything
// else runs on the syscall thread. No lock of its own.
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/SeekObject.h"
#include "JVNet/Core/Types.h"
#include "JVNet/Core/UserPermissions.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Surface/Core/CopyPasteReset/CopyPasteResetTypes.h"

#include <array>
#include <deque>
#include <optional>
#include <vector>

class cCopyPasteResetHelpers;
class cSurfacePermissionSource;

class cCopyPasteResetManager : public cSeekObject
{
public:
    static constexpr const char* kName = "Copy Paste Reset Manager";
    static constexpr UWORD kNumberOfParameters = 11;
    static constexpr UWORD COPY_PARAMETER = 0x1000;
    static constexpr UWORD PASTE_PARAMETER = 0x1001;
    static constexpr UWORD RESET_PARAMETER = 0x1002;
    static constexpr UWORD TASK_FINISHED_PARAMETER = 0x1003;
    static constexpr UWORD REFUSAL_PARAMETER = 0x1004;
    static constexpr UWORD kRequestLength = 3;
    static constexpr UWORD kTaskFinishedLength = 4;
    static constexpr UWORD SET_PREAMP_STATUS_METHOD = 256;
    static constexpr UWORD FIRST_PEQ_BAND_GAIN_METHOD = 0x1006;
    static constexpr UWORD FIRST_AMM_PRIORITY_METHOD = 0x1066;
    // The graphic EQ intermediate's band 1 gain is 0x104D: data type 31 plus this.
    static constexpr UWORD kNEQ12MethodOffset = 4142;
    static constexpr UWORD kZerodBGain = 0x8000;
    static constexpr size_t kMaximumDataTypes = 10;

    using eCopyPasteResetDataType = nCopyPasteReset::eCopyPasteResetDataType;
    using tDataTypes = std::vector<UBYTE>;

    enum eCommandType : UBYTE
    {
        GET_STATUS_COMMAND,
        SET_STATUS_COMMAND,
        RESET_STATUS_COMMAND,
        CLEAR_COPY_STATE_COMMAND,
        COPY_COMPLETE_COMMAND,
        PASTE_COMPLETE_COMMAND,
        RESET_COMPLETE_COMMAND,
    };
    enum eEvent : UBYTE
    {
        SUCCESS_EVENT = 0,
        FAILURE_EVENT = 1,
        NUMBER_OF_EVENTS = 2,
    };
    enum eState : UBYTE
    {
        IDLE_STATE,
        SEEK_FOR_GET_STATUS_STATE,
        AWAIT_STATUS_STATE,
        SEEK_FOR_SET_STATUS_STATE,
        SEEK_FOR_RESET_STATUS_STATE,
        CLEAR_COPY_STATE,
        NUMBER_OF_STATES,
    };
    enum eAction : UBYTE
    {
        NO_ACTION,
        FIND_FAILED_ACTION,
        SEND_GET_STATUS_ACTION,
        GET_STATUS_FAILED_ACTION,
        STORE_STATUS_ACTION,
        SEND_SET_STATUS_ACTION,
        SET_STATUS_FAILED_ACTION,
        SEND_RESET_STATUS_ACTION,
        RESET_STATUS_FAILED_ACTION,
        CLEAR_COPY_STATE_ACTION,
    };
    struct sTransition
    {
        eState mNextState;
        eAction mAction;
    };
    static const sTransition mFSM[NUMBER_OF_STATES][NUMBER_OF_EVENTS];

    struct sCopyPasteResetCommand
    {
        eCommandType mType = GET_STATUS_COMMAND;
        nCopyPasteReset::eTarget mTarget = nCopyPasteReset::NO_TARGET;
        UBYTE mDataType = nCopyPasteReset::NO_DATA_TYPE;
        sChannelStripKey mKey;
        // Empty for the internal commands.
        char mName[132] = "";
    };
    // One object's reply: its status version, then the rest as it came.
    struct sCopiedStatus
    {
        UBYTE mVersion = 0;
        std::vector<UBYTE> mRest;
        // The reply had no bytes at all: nothing to paste.
        bool mEmpty = true;
    };

    // permissions: who answers for the current user; null lets every paste and reset through.
    explicit cCopyPasteResetManager(cSurfacePermissionSource* permissions = nullptr);
    ~cCopyPasteResetManager() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void FoundObject(const char* path, UWORD connectionId, UWORD handle) override;
    void ConnectionTerminated(UWORD connectionId, bool lostComms) override;

    void NewMixerConfiguration() { ResetStateMachine(); }
    void NewInputConfiguration() { ResetStateMachine(); }

    // The rules, for any caller; they read the helpers' channel answers.
    static tDataTypes GetDataTypesForTarget(UBYTE target, sChannelStripKey key);
    static tDataTypes GetExpandedCopiedDataTypeList(UBYTE target, sChannelStripKey key);
    static tDataTypes GetPasteableDataTypes(UBYTE pasteTarget, sChannelStripKey pasteKey, UBYTE copiedTarget,
                                            const tDataTypes& copied);
    static bool CanPasteTo(UBYTE pasteTarget, sChannelStripKey pasteKey, UBYTE copiedTarget, const tDataTypes& copied)
    {
        return !GetPasteableDataTypes(pasteTarget, pasteKey, copiedTarget, copied).empty();
    }
    static sChannelStripKey AdjustChannel(sChannelStripKey key);
    static bool IsCPRChannelCommandAllowed(UBYTE target, sChannelStripKey key, nCopyPasteReset::eTask task);
    static bool IsMixAssignmentTarget(UBYTE target) { return nCopyPasteReset::IsMixAssignmentTarget(target); }
    // The permission a data type needs on a strip type, or NUMBER_OF_PERMISSIONS for none.
    static nPermissions::eUserPermissions PermissionFor(UBYTE dataType, eChannelStripType type);
    // Removes what the current user may not paste or reset; true when something was removed.
    bool RemoveUnpermittedDataTypesFromList(tDataTypes& list, sChannelStripKey key) const;

    // For tests and the touch screen's view.
    eState GetState() const { return mState; }
    nCopyPasteReset::eTarget GetCopiedTarget() const { return mCopiedTarget; }
    const tDataTypes& GetCopiedDataTypes() const { return mCopiedDataTypes; }
    const std::optional<sCopiedStatus>& GetCopiedStatus(UBYTE dataType) const;
    size_t GetNumberOfQueuedCommands() const { return mQueue.size(); }

private:
    void CopyMessage(const cJVNetMessage& message);
    void PasteMessage(const cJVNetMessage& message);
    void ResetMessage(const cJVNetMessage& message);
    bool GetCPRMessageDetails(const cJVNetMessage& message, UBYTE& target, sChannelStripKey& key) const;
    // Reads a request, refuses it with that status where it may not run, and checks that its channel
    // exists; the key comes back adjusted.
    bool AcceptRequest(const cJVNetMessage& message, nCopyPasteReset::eTask task, nCopyPasteReset::eStatus refusal,
                       UBYTE& target, sChannelStripKey& key);
    // Drops what the user may not change from the list; false, refused with that status, when nothing is left.
    bool KeepPermitted(tDataTypes& list, sChannelStripKey key, nCopyPasteReset::eStatus refusal);
    void StatusReply(cJVNetMessage& message);
    bool IsFindReply(const cJVNetMessage& message) const;

    void AddCommandsForTarget(UBYTE target, sChannelStripKey key, eCommandType type, bool stereo,
                              const tDataTypes& list);
    void AddCommandToList(const sCopyPasteResetCommand* command);
    void AddInternalCommand(eCommandType type, UBYTE target, sChannelStripKey key);
    void StartProcessingCommands();
    void ProcessCommand();
    void ProcessNextCommand();
    void ProcessEvent(eEvent event, const cJVNetMessage* message);
    void RunAction(eAction action, const cJVNetMessage* message);
    void SendGetStatus(const sCopyPasteResetCommand& command);
    void StoreStatus(const cJVNetMessage* reply);
    void SendSetStatus(const sCopyPasteResetCommand& command);
    void SendResetStatus(const sCopyPasteResetCommand& command);
    void ClearCopyState();
    void ResetStateMachine();
    void SendToFound(UWORD method, const std::vector<UBYTE>& payload);
    void SendStatusMessage(nCopyPasteReset::eStatus status);
    void SendStatusCompleteMessage(nCopyPasteReset::eTask task, UBYTE target, sChannelStripKey key);
    const sCopiedStatus* StatusToPaste(UBYTE dataType) const;

    cSurfacePermissionSource* const mPermissions;
    eState mState = IDLE_STATE;
    std::deque<sCopyPasteResetCommand> mQueue;
    nCopyPasteReset::eTarget mCopiedTarget = nCopyPasteReset::NO_TARGET;
    tDataTypes mCopiedDataTypes;
    UWORD mConnectionId = kNoConnection;
    UWORD mHandle = kNoHandle;
    std::array<std::optional<sCopiedStatus>, nCopyPasteReset::NUMBER_OF_DATA_TYPES> mCopiedStatuses;
    // A find that a reset cut short is still owed its answer; the next find waits for it, so
    // that the answer is not taken for the new one's.
    bool mStaleFindPending = false;
    bool mProcessing = false;
};
