/*
 * Mirrors the holder's slot statuses into four lists and sends unit assignments back to it. A
 * status message is decoded from its method number, checked in StoreStatus, then either kept in
 * mWaiting until the holder is found or queued for ApplyStatus, which changes the list item.
 * FoundObject releases the kept statuses that came from the holder, and ConnectionTerminated
 * forgets the holder so that the next valid status starts a new search. The peer's connection and
 * handle, shared by both threads under mMutex, decide which statuses count and where an assignment
 * goes.
 */
#include "Common/TouchScreen/UIManagers/IPCtlrStatusManager.h"

#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/ParameterLinkingCommand.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"
#include "TouchScreen/Forms/Setup/IPController/IPCtlrPermission.h"

#include <QMetaObject>
#include <QMutexLocker>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// The holder cuts host names to this; the unit names are shorter.
constexpr size_t kMaximumTextLength = 255;
} // namespace

cIPCtlrStatusManager::cIPCtlrStatusManager(const char* name, QObject* parent)
    : QObject(parent), cSeekObject(name, kNumberOfParameters, false, 0),
      mHolderName(nDiscoveryPrefixes::Surface() + "Surface IP Ctlr Manager Holder")
{
    setObjectName(QStringLiteral("IPCtlrStatusManager"));
    // Each slot gets its item now, so a status only updates an existing item and a slot number is
    // also its index in the list.
    for (int type = 0; type < NUMBER_OF_MANAGER_TYPES; ++type)
    {
        mLists[type] = new QQmlObjectListModel<cIPStatus>(this);
        for (int slot = 0; slot < kSlots[type]; ++slot)
        {
            mLists[type]->append(new cIPStatus(this));
        }
    }
    // The search starts before the links are made: a status arriving ahead of the answer then
    // waits, and StoreStatus starts no second search while one is running.
    SeekObject(mHolderName.c_str());
    CreateAssignments();
}

cIPCtlrStatusManager::~cIPCtlrStatusManager()
{
    // Has to happen here: the members, mMutex among them, are destroyed before the cSeekObject
    // base, and a message delivered in between would use them.
    DestroyDrivers();
}

void cIPCtlrStatusManager::DestroyDrivers()
{
    if (!IsRegistered())
    {
        return;
    }
    cSyscallMessagesPollLocker pollLock;
    Unregister();
}

void cIPCtlrStatusManager::CreateAssignments()
{
    if (gSystemBuilder == nullptr)
    {
        return;
    }
    sParameterLinkingCommand command;
    std::snprintf(command.mSourcePath, sizeof(command.mSourcePath), "%s", mHolderName.c_str());
    std::snprintf(command.mDestinationPath, sizeof(command.mDestinationPath), "%s", GetName());
    command.mSync = true;
    for (UWORD i = 0; i < kNumberOfParameters; ++i)
    {
        // The same number on both sides, running through the four types without a gap: i = 20
        // gives 0x1014, which is CY8 slot 4, and i = 48 gives 0x1030, the first GPIO unit.
        command.mSourceParameter = UWORD(0x1000 + i);
        command.mDestinationParameter = UWORD(0x1000 + i);
        gSystemBuilder->AddLinkCommandToList(command, false);
    }
}

// The high bits of the method choose the type and the low bits the slot: 0x1025 is CY1 slot 5.
// GPIO units have 8 slots, so their mask is one bit wider and 0x1038 goes to the base class.
void cIPCtlrStatusManager::EntrypointMessage(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    if ((method & 0xFFF0) == 0x1020)
    {
        StoreStatus(CY1_CONTROLLER, UWORD(method - 0x1020), message);
    }
    else if ((method & 0xFFF0) == 0x1010)
    {
        StoreStatus(CY8_CONTROLLER, UWORD(method - 0x1010), message);
    }
    else if ((method & 0xFFF0) == 0x1000)
    {
        StoreStatus(CY6_CONTROLLER, UWORD(method - 0x1000), message);
    }
    else if ((method & 0xFFF8) == 0x1030)
    {
        StoreStatus(GPIO_UNIT, UWORD(method - 0x1030), message);
    }
    else
    {
        cSeekObject::EntrypointMessage(message);
    }
}

bool cIPCtlrStatusManager::IsPeerFound() const
{
    QMutexLocker lock(&mMutex);
    return mPeerFound;
}

void cIPCtlrStatusManager::StoreStatus(eIPControllerManagerType type, UWORD slot, cJVNetMessage& message)
{
    // State, error, then two texts each with its NUL, all within the message.
    const char* const data = reinterpret_cast<const char*>(message.GetDataBuffer());
    const size_t length = message.GetLength();
    // The search starts after the state and error bytes and stays within the length. For the bytes
    // state, error, "ab", NUL, "c", NUL the length is 7, the host ends at 4 and the unit starts at
    // 5.
    const char* const hostEnd =
        data != nullptr && length > 2 ? static_cast<const char*>(std::memchr(data + 2, '\0', length - 2)) : nullptr;
    const size_t unitStart = hostEnd != nullptr ? size_t(hostEnd - data) + 1 : length;
    // Both NULs must be found before the texts are read below, because QByteArray reads up to a
    // NUL and would otherwise run past the message. Two empty names, 4 bytes in all, are accepted.
    if (hostEnd == nullptr || unitStart >= length || std::memchr(data + unitStart, '\0', length - unitStart) == nullptr)
    {
        DEBUG_ERR_TRACE("Slot status %d of type %d refused: %d bytes without both names", int(slot), int(type),
                        int(length));
        return;
    }
    // The type is tested first, as it indexes kSlots.
    if (type >= NUMBER_OF_MANAGER_TYPES || slot >= UWORD(kSlots[type]))
    {
        DEBUG_ERR_TRACE("Unhandled eIPControllerManagerType %d", int(type));
        return;
    }
    sStatus status;
    status.mConnection = message.mConnectionId;
    status.mSource = message.mSource;
    status.mType = type;
    status.mSlot = slot;
    status.mState = int(message.GetDataBufferUBYTE(0));
    status.mError = message.GetDataBufferUBYTE(1) != 0;
    status.mHost = QString::fromLocal8Bit(QByteArray(data + 2).left(int(kMaximumTextLength)));
    status.mUnit = QString::fromLocal8Bit(QByteArray(data + unitStart).left(int(kMaximumTextLength)));
    bool seek = false;
    {
        QMutexLocker lock(&mMutex);
        if (!mPeerFound)
        {
            // Kept until the holder is known; a holder not found yet is looked for again.
            status.mWaiting = true;
            // The index is the method's distance from 0x1000: CY8 slot 3 goes to 19 and GPIO slot
            // 7 to 55, the last entry. A newer status for the same slot overwrites the older one.
            mWaiting[size_t(kFirstMethod[type] - kFirstMethod[0] + slot)] = status;
            seek = !IsSeeking();
        }
        else if (status.mConnection != mPeerConnection || status.mSource != mPeerHandle)
        {
            DEBUG_ERR_TRACE("Slot status %d of type %d from connection %d handle %d dropped: not the holder",
                            int(slot), int(type), int(status.mConnection), int(status.mSource));
            return;
        }
    }
    // Done after the lock is released, since FoundObject, which receives the answer, locks mMutex
    // itself.
    if (seek)
    {
        SeekObject(mHolderName.c_str());
    }
    // A status marked as waiting is already kept in mWaiting, and FoundObject will queue it.
    if (!status.mWaiting)
    {
        QueueStatus(status);
    }
}

void cIPCtlrStatusManager::FoundObject(const char* path, UWORD connectionId, UWORD handle)
{
    (void)path;
    // A failed search leaves the waiting statuses in place; the next status to arrive starts
    // another.
    if (connectionId == kNoConnection || handle == kNoHandle)
    {
        DEBUG_TRACE("%s: %s not found", GetName(), mHolderName.c_str());
        return;
    }
    std::vector<sStatus> heard;
    {
        QMutexLocker lock(&mMutex);
        mPeerConnection = connectionId;
        mPeerHandle = handle;
        mPeerFound = true;
        for (sStatus& status : mWaiting)
        {
            if (!status.mWaiting)
            {
                continue;
            }
            // Cleared whether or not the sender matches, so that a later search does not bring
            // back an old status.
            status.mWaiting = false;
            if (status.mConnection == connectionId && status.mSource == handle)
            {
                heard.push_back(status);
            }
            else
            {
                DEBUG_ERR_TRACE("Slot status %d of type %d from connection %d handle %d dropped: not the holder",
                                int(status.mSlot), int(status.mType), int(status.mConnection), int(status.mSource));
            }
        }
    }
    for (const sStatus& status : heard)
    {
        QueueStatus(status);
    }
}

void cIPCtlrStatusManager::ConnectionTerminated(UWORD connectionId, bool lostComms)
{
    {
        QMutexLocker lock(&mMutex);
        // Waiting statuses are left alone: FoundObject compares their sender with the holder it
        // finds next and drops those that do not match.
        if (mPeerFound && connectionId == mPeerConnection)
        {
            // The holder went with its connection: the next status looks for it again.
            mPeerFound = false;
            mPeerConnection = 0xFFFF;
            mPeerHandle = 0xFFFF;
        }
    }
    cSeekObject::ConnectionTerminated(connectionId, lostComms);
}

// The lambda carries its own copy of the status, so nothing refers to the message or to mWaiting
// by the time it runs. Queued calls run in the order they were posted, so the latest status of a
// slot wins.
void cIPCtlrStatusManager::QueueStatus(const sStatus& status)
{
    QMetaObject::invokeMethod(
        this,
        [this, status] { ApplyStatus(status.mType, status.mSlot, status.mState, status.mError, status.mHost, status.mUnit); },
        Qt::QueuedConnection);
}

void cIPCtlrStatusManager::ApplyStatus(eIPControllerManagerType type, UWORD slot, int state, bool error,
                                       const QString& host, const QString& unit)
{
    QQmlObjectListModel<cIPStatus>* const list = GetList(type);
    if (list == nullptr)
    {
        DEBUG_ERR_TRACE("Unhandled eIPControllerManagerType %d", int(type));
    }
    else if (cIPStatus* const item = list->at(slot))
    {
        item->Set(state, error, host, unit);
    }
    // Emitted after the item has been set, so a listener that reads the lists sees the new values.
    emit IPCtlrStatusChanged(type, slot);
}

int cIPCtlrStatusManager::getIndexOfIPControllerName(eIPControllerManagerType IPControllerManagerType, QString Name)
{
    const QQmlObjectListModel<cIPStatus>* const list = GetList(IPControllerManagerType);
    if (list == nullptr)
    {
        DEBUG_ERR_TRACE("Unhandled eIPControllerManagerType %d", int(IPControllerManagerType));
        return -1;
    }
    for (int slot = 0; slot < list->count(); ++slot)
    {
        const cIPStatus* const item = list->at(slot);
        // The comparison is case-sensitive, and an empty Name matches the first slot whose host or
        // unit name is empty.
        if (item->GetTargetHostName() == Name || item->GetUnitName() == Name)
        {
            return slot;
        }
    }
    return -1;
}

bool cIPCtlrStatusManager::isIPControllerNameCurrentlyInUse(QString Name)
{
    for (const eIPControllerManagerType type : {CY6_CONTROLLER, CY8_CONTROLLER, CY1_CONTROLLER, GPIO_UNIT})
    {
        if (getIndexOfIPControllerName(type, Name) >= 0)
        {
            return true;
        }
    }
    return false;
}

void cIPCtlrStatusManager::assignUnitToSlot(eIPControllerManagerType Type, UBYTE ManagerSlotIndex,
                                            QString TargetString)
{
    // The peer is copied under the lock and used after it, so the mutex is not held during the
    // permission check or the send.
    UWORD connection = 0xFFFF;
    UWORD handle = 0xFFFF;
    {
        QMutexLocker lock(&mMutex);
        if (mPeerFound)
        {
            connection = mPeerConnection;
            handle = mPeerHandle;
        }
    }
    if (handle == 0xFFFF)
    {
        DEBUG_ERR_TRACE("AssignUnitToSlot Called Before Target IPCtlrManager Found");
        return;
    }
    if (!nIPCtlrPermission::AllowedOrTraced(nPermissions::IP_CONTROLLER_SETUP, "IP controller status",
                                            "a unit's assignment"))
    {
        return;
    }
    // The limit counts bytes after conversion, not characters, to match what is sent.
    QByteArray target = TargetString.toLocal8Bit().left(int(kMaximumTextLength));
    // A name ends at its first NUL: the length sent must be the length written.
    if (const int end = target.indexOf('\0'); end >= 0)
    {
        target.truncate(end);
    }
    // Two bytes for type and slot, the text, and its NUL: a name of 5 bytes makes a message of 8,
    // and an empty one a message of 3.
    cJVNetMessage message(UWORD(target.size() + 3));
    message.SetDataBufferUBYTE(UBYTE(Type), 0);
    message.SetDataBufferUBYTE(ManagerSlotIndex, 1);
    message.SetDataBufferString(target.constData(), 2);
    message.mConnectionId = connection;
    message.mDestination = handle;
    message.mSource = GetHandle();
    message.mMethod = M_ASSIGN;
    SyscallSendMessage(message);
}
