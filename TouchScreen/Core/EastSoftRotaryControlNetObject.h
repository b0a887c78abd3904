#pragma once

// The touch screen's mirror of the six east soft-rotary blocks (three per
// screen) that the surface's "Soft Rotaries Control Manager" keeps, with the
// popout's time-out and the three scene-list switches, each a driver linked
// to that manager. The blocks arrive on the syscall thread in one 48-byte
// message and go back, after a change on the GUI thread, in one message at the
// next tick, however many changes came between; SoftControlsChanged goes out
// on this object's thread outside the delivery. Owned by the UI manager
// holder, made and torn down under the message-poll lock. One lock, mLock
// (not recursive), guards the blocks and the send flag; it is never held
// across a send or a signal.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"
#include "Surface/Core/SoftRotaries/SoftRotaryTypes.h"
// Whole types: the properties hand the drivers to QML.
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"

#include <QMutex>
#include <QObject>

class cJVNetMessage;

class cEastSoftRotaryControlNetObject : public QObject, public cNetObject
{
    Q_OBJECT
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* timerSelectionDriver READ GetTimerSelectionDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* leftSceneList READ GetLeftSceneList CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* rightSceneList READ GetRightSceneList CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* editorPopoutSceneList READ GetEditorPopoutSceneList CONSTANT)
public:
    static constexpr const char* kName = "East Touch Screen Control Object Name";
    static constexpr const char* kTimerName = "East Touch Screen Control Timer Selection Object Name";
    static constexpr const char* kLeftSceneName = "East Touch Screen Control Left Scene Object Name";
    static constexpr const char* kRightSceneName = "East Touch Screen Control Right Scene Object Name";
    static constexpr const char* kEditorSceneName = "East Touch Screen Control Editor Scene Object Name";
    static constexpr const char* kManagerName = "Soft Rotaries Control Manager";
    static constexpr UWORD kNumberOfParameters = 5;
    static constexpr UWORD kBlocksMethod = 0x1000;
    static constexpr UWORD kTimerMethod = 0x1001;
    static constexpr UWORD kLeftSceneMethod = 0x1002;
    static constexpr UWORD kRightSceneMethod = 0x1003;
    static constexpr UWORD kEditorSceneMethod = 0x1004;
    // The time-out counts 1/256 s, up to 20 s.
    static constexpr UWORD kTimerMaximum = 0x1400;
    static constexpr UBYTE kReadDivider = 50;
    static constexpr int kBlocksPerScreen = 3;

    explicit cEastSoftRotaryControlNetObject(QObject* parent);
    ~cEastSoftRotaryControlNetObject() override;

    // Queues the links to the surface's manager (its prefix in front).
    void CreateAssignments();
    // Caller holds the message-poll lock.
    void DestroyDrivers();

    void EntrypointMessage(cJVNetMessage& message) override;
    void ActionTick() override;

    // Any thread. A slot outside 0..5 is refused with a trace (a blank block, false).
    sSoftControlBlock GetSoftControl(int index) const;
    bool SetSoftControl(int index, const sSoftControlBlock& block);
    void SendSoftControl();
    bool IsSendPending() const;

    // For writers that change several blocks at once: they hold this lock, change the blocks
    // through Blocks(), set the send flag with MarkSendPendingLocked, release it and then emit
    // SoftControlsChanged.
    QMutex& GetLock() const { return mLock; }
    tSoftControlBlocks& BlocksLocked() { return mBlocks; }
    void MarkSendPendingLocked() { mSendPending = true; }

    cQtSignalSlotContinuousControllerDriver* GetTimerSelectionDriver() const { return mTimerSelectionDriver; }
    cQtBooleanSwitchDriver* GetLeftSceneList() const { return mLeftSceneList; }
    cQtBooleanSwitchDriver* GetRightSceneList() const { return mRightSceneList; }
    cQtBooleanSwitchDriver* GetEditorPopoutSceneList() const { return mEditorPopoutSceneList; }

    // A blank block: unused, no behaviour.
    static sSoftControlBlock BlankBlock();

signals:
    void SoftControlsChanged();

private:
    void ReceivedSoftControl(const cJVNetMessage& message);
    static bool IsValidIndex(int index);

    mutable QMutex mLock;
    tSoftControlBlocks mBlocks;
    bool mSendPending = false;
    cQtSignalSlotContinuousControllerDriver* mTimerSelectionDriver = nullptr;
    cQtBooleanSwitchDriver* mLeftSceneList = nullptr;
    cQtBooleanSwitchDriver* mRightSceneList = nullptr;
    cQtBooleanSwitchDriver* mEditorPopoutSceneList = nullptr;
};
