#pragma once

// The unit's "Show Recall Activation Manager": lets one show recall at a time
// begin once the requester is accepted, every subscribed touch screen has said
// it is ready and the system is idle, and tells them all when it is over.
// Messages and ticks arrive on the syscall thread; the application launcher
// creates it under the message-poll lock after the busy-status manager it
// reads, and deletes it before that manager.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <array>

class cJVNetMessage;
class cSystemBusyStatusManager;

class cShowRecallActivationManager : public cNetObject
{
public:
    static constexpr const char* kName = "Show Recall Activation Manager";
    static constexpr UWORD kNumberOfParameters = 9;
    static constexpr UWORD kRequestMethod = 0x1000;
    static constexpr UWORD kGrantedMethod = 0x1001;
    static constexpr UWORD kPendingMethod = 0x1002;
    static constexpr UWORD kReportsCompletedMethod = 0x1003;
    static constexpr UWORD kFinishedMethod = 0x1004;
    static constexpr UWORD kPendingCheckMethod = 0x1005;
    static constexpr UWORD kCompleteCheckMethod = 0x1006;
    static constexpr UWORD kPendingRecallRequestMethod = 0x1007;
    static constexpr UWORD kPendingRecallDoneMethod = 0x1008;
    static constexpr UWORD kNoRequestingConnection = 0xFFFF;
    static constexpr int kNumberOfConnections = 71;

    // busyStatus may be null: the system then counts as idle.
    explicit cShowRecallActivationManager(cSystemBusyStatusManager* busyStatus);
    ~cShowRecallActivationManager() override;

    bool IsSystemFullyIdle() const;
    bool IsShowRecallActive() const { return mShowRecallActive; }
    bool IsShowRecallPending() const { return mShowRecallPending; }
    UWORD GetRequestingConnection() const { return mRequestingConnection; }

    void CheckShowRecallActivationRequest(const cJVNetMessage& message);
    void ShowRecallRequestAccepted(UWORD connectionId);
    void CheckBusyStateAndNotifyShowRecallPending();
    void CheckBusyStateAndNotifyShowRecallComplete();
    void CheckBusyStateAndNotifyShowRecallPendingAgain();
    void CheckBusyStateAndNotifyShowRecallCompleteAgain();
    void UpdateShowRecallPendingAndNotify();
    void ShowRecallActivationGranted(const cJVNetMessage& message);
    void ShowRecallReportsCompleted();
    void ShowRecallActivationCompleted(const cJVNetMessage& message);
    void RequestPendingShowRecall();
    void UnsetConnectionId(UWORD connectionId);

    void EntrypointMessage(cJVNetMessage& message) override;
    void ActionTick() override;
    void ConnectionTerminated(UWORD connectionId, bool lostComms) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

private:
    // The table index of a message's connection: its low byte, or -1 (traced) beyond the table.
    static int ConnectionIndex(UWORD connectionId);
    bool AnyParticipantAwaited() const;
    void InformGranted();
    void PostToSelf(UWORD method);
    void PendingRecallAnswered(const cJVNetMessage& message);
    void PendingRecallDone();
    void EndRequest();

    cSystemBusyStatusManager* const mBusyStatus;
    std::array<bool, kNumberOfConnections> mPendingSubscriber{};
    std::array<bool, kNumberOfConnections> mAwaitingReady{};
    UWORD mRequestingConnection = kNoRequestingConnection;
    bool mShowRecallPending = false;
    bool mShowRecallActive = false;
    bool mCheckPendingOnTick = false;
    bool mPendingCheckQueued = false;
    bool mCheckCompleteOnTick = false;
    bool mCompleteCheckQueued = false;
    // Nothing in this system arms the pending-recall request; its two parameters wait for that.
    bool mPendingRecallArmed = false;
    bool mRepeatPendingRecallRequest = false;
    bool mPendingRecallAccepted = false;
};
