#include "Common/TouchScreen/UIManagers/IPCtlrStatusManager.h"

#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "JVNet/Core/ParameterLinkingCommand.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"

#include <QMetaObject>

#include <cstdio>
#include <string>

namespace
{
// The holder cuts host names to this; the unit names are shorter.
constexpr size_t kMaximumTextLength = 255;
} // namespace

cIPCtlrStatusManager::cIPCtlrStatusManager(const char* name, QObject* parent)
    : QObject(parent), cNetObject(name, kNumberOfParameters)
{
    setObjectName(QStringLiteral("IPCtlrStatusManager"));
    for (int type = 0; type < NUMBER_OF_MANAGER_TYPES; ++type)
    {
        mLists[type] = new QQmlObjectListModel<cIPStatus>(this);
        for (int slot = 0; slot < kSlots[type]; ++slot)
        {
            mLists[type]->append(new cIPStatus(this));
        }
    }
    CreateAssignments();
}

cIPCtlrStatusManager::~cIPCtlrStatusManager()
{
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
    const std::string holder = nDiscoveryPrefixes::Surface() + "Surface IP Ctlr Manager Holder";
    sParameterLinkingCommand command;
    std::snprintf(command.mSourcePath, sizeof(command.mSourcePath), "%s", holder.c_str());
    std::snprintf(command.mDestinationPath, sizeof(command.mDestinationPath), "%s", GetName());
    command.mSync = true;
    for (UWORD i = 0; i < kNumberOfParameters; ++i)
    {
        command.mSourceParameter = UWORD(0x1000 + i);
        command.mDestinationParameter = UWORD(0x1000 + i);
        gSystemBuilder->AddLinkCommandToList(command, false);
    }
}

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
        cNetObject::EntrypointMessage(message);
    }
}

void cIPCtlrStatusManager::StoreStatus(eIPControllerManagerType type, UWORD slot, cJVNetMessage& message)
{
    if (!mPeerFound.load())
    {
        mPeerConnection.store(message.mConnectionId);
        mPeerHandle.store(message.mSource);
        mPeerFound.store(true);
    }
    // Read within the message only: a short record gives empty texts and state 0.
    const int state = message.CanRead(1) ? int(message.GetDataBufferUBYTE(0)) : 0;
    const bool error = message.CanRead(2) && message.GetDataBufferUBYTE(1) != 0;
    const QByteArray host = nIPCtlrMessages::ReadText(message, 2, kMaximumTextLength);
    const QByteArray unit = nIPCtlrMessages::ReadText(message, UWORD(2 + host.size() + 1), kMaximumTextLength);
    const QString hostText = QString::fromLocal8Bit(host);
    const QString unitText = QString::fromLocal8Bit(unit);
    QMetaObject::invokeMethod(
        this, [this, type, slot, state, error, hostText, unitText] { ApplyStatus(type, slot, state, error, hostText, unitText); },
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
    if (!mPeerFound.load())
    {
        DEBUG_ERR_TRACE("AssignUnitToSlot Called Before Target IPCtlrManager Found");
        return;
    }
    QByteArray target = TargetString.toLocal8Bit().left(int(kMaximumTextLength));
    // A name ends at its first NUL: the length sent must be the length written.
    if (const int end = target.indexOf('\0'); end >= 0)
    {
        target.truncate(end);
    }
    cJVNetMessage message(UWORD(target.size() + 3));
    message.SetDataBufferUBYTE(UBYTE(Type), 0);
    message.SetDataBufferUBYTE(ManagerSlotIndex, 1);
    message.SetDataBufferString(target.constData(), 2);
    message.mConnectionId = mPeerConnection.load();
    message.mDestination = mPeerHandle.load();
    message.mSource = GetHandle();
    message.mMethod = M_ASSIGN;
    SyscallSendMessage(message);
}
