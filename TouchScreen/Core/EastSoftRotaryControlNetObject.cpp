/*
 * Keeps mBlocks in step with the surface's soft-rotary manager in both directions. The constructor
 * blanks the blocks, makes the drivers and queues the links; after that EntrypointMessage replaces
 * the whole set from a message, while SetSoftControl changes one block and raises mSendPending for
 * ActionTick to send. Both directions carry the full set, so a block never travels alone. mLock
 * covers the blocks and the flag, and is released before a signal or a send.
 */
#include "TouchScreen/Core/EastSoftRotaryControlNetObject.h"

#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Drivers/DriverSignals.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "TouchScreen/Core/NetObjectLinks.h"

#include <string>

// The drivers have to exist before CreateAssignments, which links through their pointers. Until
// the first blocks message arrives, readers get blank blocks.
cEastSoftRotaryControlNetObject::cEastSoftRotaryControlNetObject(QObject* parent)
    : QObject(parent), cNetObject(kName, kNumberOfParameters, true, false)
{
    for (sSoftControlBlock& block : mBlocks)
    {
        block = BlankBlock();
    }
    mTimerSelectionDriver = new cQtSignalSlotContinuousControllerDriver(kTimerName, 0, kTimerMaximum, false,
                                                                        kReadDivider, this);
    mLeftSceneList = new cQtBooleanSwitchDriver(kLeftSceneName, kReadDivider, true, this);
    mRightSceneList = new cQtBooleanSwitchDriver(kRightSceneName, kReadDivider, true, this);
    mEditorPopoutSceneList = new cQtBooleanSwitchDriver(kEditorSceneName, kReadDivider, true, this);
    CreateAssignments();
}

cEastSoftRotaryControlNetObject::~cEastSoftRotaryControlNetObject()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

sSoftControlBlock cEastSoftRotaryControlNetObject::BlankBlock()
{
    sSoftControlBlock block;
    block.mControlType = nSoftRotary::SRCT_UNUSED;
    block.mBehaviour = nSoftRotary::SRBB_NO_BEHAVIOUR;
    return block;
}

void cEastSoftRotaryControlNetObject::CreateAssignments()
{
    // The drivers take one full path, whereas QueueLink is handed the prefix and the bare name
    // apart.
    const std::string manager = nDiscoveryPrefixes::Surface() + kManagerName;
    // The manager sends its blocks at once; ours go back to it on the same parameter.
    const nTouchScreenLinks::sLink blocks = {kManagerName, kBlocksMethod, kBlocksMethod, true, true};
    nTouchScreenLinks::QueueLink(nDiscoveryPrefixes::Surface().c_str(), blocks, GetName());
    mTimerSelectionDriver->Link(manager.c_str(), kTimerMethod, 0, true);
    mLeftSceneList->Link(manager.c_str(), kLeftSceneMethod, 0, 1, true);
    mRightSceneList->Link(manager.c_str(), kRightSceneMethod, 0, 1, true);
    mEditorPopoutSceneList->Link(manager.c_str(), kEditorSceneMethod, 0, 1, true);
}

void cEastSoftRotaryControlNetObject::DestroyDrivers()
{
    // The QObjects stay until this object goes: QML may still hold them.
    mTimerSelectionDriver->DestroyDriver();
    mLeftSceneList->DestroyDriver();
    mRightSceneList->DestroyDriver();
    mEditorPopoutSceneList->DestroyDriver();
    // A second call, or the destructor later, finds the object already unregistered and skips
    // this.
    if (IsRegistered())
    {
        Unregister();
    }
}

void cEastSoftRotaryControlNetObject::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod == kBlocksMethod)
    {
        ReceivedSoftControl(message);
        return;
    }
    cNetObject::EntrypointMessage(message);
}

void cEastSoftRotaryControlNetObject::ReceivedSoftControl(const cJVNetMessage& message)
{
    // Checked before anything is unpacked, so a short message leaves the old blocks whole rather
    // than half replaced. A longer one is accepted.
    if (message.GetLength() < nSoftRotary::kBlocksMessageLength)
    {
        DEBUG_ERR_TRACE("Soft controls of %d bytes from handle %d refused, %d needed", int(message.GetLength()),
                        int(message.mSource), int(nSoftRotary::kBlocksMessageLength));
        return;
    }
    {
        QMutexLocker guard(&mLock);
        // Carried from one block to the next: 48 bytes over six blocks is 8 each, so the third
        // block is read from byte 16.
        UWORD position = 0;
        for (sSoftControlBlock& block : mBlocks)
        {
            block = UnpackSoftControlBlock(message, position);
        }
    }
    // Raised after the guard's scope has ended, because a slot that calls GetSoftControl takes
    // mLock again and would deadlock on a lock that is not recursive.
    nDriverSignals::Emit(this, [this] { emit SoftControlsChanged(); });
}

void cEastSoftRotaryControlNetObject::ActionTick()
{
    cJVNetMessage message;
    {
        QMutexLocker guard(&mLock);
        if (!mSendPending)
        {
            return;
        }
        // Cleared under the same lock that covers the packing, so a change made after it sets the
        // flag again and goes out at the next tick. Three changes between two ticks make one
        // message holding all three.
        mSendPending = false;
        message.mConnectionId = 0xFFFF;
        message.mDestination = 0xFFFF;
        message.mSource = GetHandle();
        message.mMethod = kBlocksMethod;
        message.SetLength(0);
        for (const sSoftControlBlock& block : mBlocks)
        {
            PackSoftControlBlock(message, block);
        }
    }
    // Sent with no lock held: it may reach the network.
    InformOtherObjects(message);
}

bool cEastSoftRotaryControlNetObject::IsValidIndex(int index)
{
    if (index < 0 || index >= nSoftRotary::kNumberOfRotaries)
    {
        DEBUG_ERR_TRACE("Soft control %d refused, 0..%d", index, nSoftRotary::kNumberOfRotaries - 1);
        return false;
    }
    return true;
}

sSoftControlBlock cEastSoftRotaryControlNetObject::GetSoftControl(int index) const
{
    if (!IsValidIndex(index))
    {
        return BlankBlock();
    }
    QMutexLocker guard(&mLock);
    return mBlocks[index];
}

// The new block is not compared with the old one: storing an equal block still sends and signals.
bool cEastSoftRotaryControlNetObject::SetSoftControl(int index, const sSoftControlBlock& block)
{
    if (!IsValidIndex(index))
    {
        return false;
    }
    {
        QMutexLocker guard(&mLock);
        mBlocks[index] = block;
        mSendPending = true;
    }
    emit SoftControlsChanged();
    return true;
}

// Sends the present blocks again at the next tick; nothing has changed here, so no signal is
// raised.
void cEastSoftRotaryControlNetObject::SendSoftControl()
{
    QMutexLocker guard(&mLock);
    mSendPending = true;
}

bool cEastSoftRotaryControlNetObject::IsSendPending() const
{
    QMutexLocker guard(&mLock);
    return mSendPending;
}
