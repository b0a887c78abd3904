/*
 * Joins a row of the status tree to the engine's message system: the node registers a net object,
 * asks the system builder to link engine values to it, and drops payloads that are too short.
 * Registration ends in DestroyDrivers or, failing that, in the destructor, both under the
 * message-poll lock. The error row exists from construction but counts only while it is in the
 * status list.
 */
#include "TouchScreen/Forms/Setup/Status/NonKQSystemNode.h"

#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/ParameterLinkingCommand.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"

#include <cstdio>

cNonKQSystemNode::cNonKQSystemNode(QString name, QString subtitle, const char* netObjectName, QObject* parent)
    : cSystemNode(std::move(name), std::move(subtitle), parent), cNetObject(netObjectName, 0),
      mErrorStatus(new cStatus(QStringLiteral("Internal Error"), cStatus::DEVICE_ERROR, cScreen::EVENT_LOG_STATE, this))
{
    // Queued calls carry their arguments by type name, so both types must be known to Qt before
    // the first one is posted.
    qRegisterMetaType<cStatus*>("cStatus*");
    qRegisterMetaType<cStatus::eDeviceStatus>("cStatus::eDeviceStatus");
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cUserInterfaceDialog* const first = holder != nullptr ? holder->userInterfaceDialog(0) : nullptr;
    if (first != nullptr)
    {
        connect(first, &cUserInterfaceDialog::RemoteConnectionStateChanging, this, &cSystemNode::clearMessages);
    }
}

cNonKQSystemNode::~cNonKQSystemNode()
{
    // Skipped when DestroyDrivers has already run. Done in the body, while the members and both
    // bases still stand.
    if (IsRegistered())
    {
        cSyscallMessagesPollLocker pollLock;
        Unregister();
    }
}

void cNonKQSystemNode::AddErrorNotification(cScreen::eScreenState screenState)
{
    // The screen is set first, so the row enters the list with its target. A second call changes
    // only the screen, as AddStatus ignores a row already listed.
    mErrorStatus->setDesiredScreenState(screenState);
    AddStatus(mErrorStatus);
}

void cNonKQSystemNode::clearError()
{
    RemoveStatus(mErrorStatus);
}

namespace
{
// Every node of this kind in the subtree, also below nodes of other kinds (the I/O ports sit under
// a plain subsystem node): a net object left registered would clash with the next back end's.
void DestroyDriversBelow(cSystemNode* node)
{
    for (cSystemNode* child : *node->GetChildren())
    {
        if (auto* const feeder = qobject_cast<cNonKQSystemNode*>(child))
        {
            // The node found here covers its own subtree, so the walk does not go below it.
            feeder->DestroyDrivers();
        }
        else
        {
            DestroyDriversBelow(child);
        }
    }
}
} // namespace

void cNonKQSystemNode::DestroyDrivers()
{
    {
        // The inner block lets the lock go before the descent, since each node below takes it for
        // itself.
        cSyscallMessagesPollLocker pollLock;
        if (IsRegistered())
        {
            Unregister();
        }
    }
    DestroyDriversBelow(this);
}

bool cNonKQSystemNode::HasPayload(const cJVNetMessage& message, UWORD length) const
{
    if (message.GetLength() < length)
    {
        DEBUG_ERR_TRACE("%s: method 0x%04x with %d bytes, %d needed: dropped", GetNetObjectName(), message.mMethod,
                        message.GetLength(), length);
        return false;
    }
    return true;
}

bool cNonKQSystemNode::QueueStatusLink(const char* source, UWORD sourceParameter, UWORD ownParameter, bool remove)
{
    if (gSystemBuilder == nullptr)
    {
        DEBUG_ERR_TRACE("No system builder to link %s", GetNetObjectName());
        return false;
    }
    sParameterLinkingCommand command;
    const std::string prefix = nDiscoveryPrefixes::StageBox();
    const int length = snprintf(command.mSourcePath, sizeof(command.mSourcePath), "%s%s", prefix.c_str(), source);
    // snprintf returns the length it wanted, without the terminator, so a result equal to the
    // buffer size is already cut: 64 bytes hold 63 characters.
    if (length < 0 || length >= int(sizeof(command.mSourcePath)))
    {
        // A cut path would name some other object.
        DEBUG_ERR_TRACE("Path of %s too long for prefix \"%s\"", source, prefix.c_str());
        return false;
    }
    snprintf(command.mDestinationPath, sizeof(command.mDestinationPath), "%s", GetNetObjectName());
    command.mSourceParameter = sourceParameter;
    command.mDestinationParameter = ownParameter;
    command.mSync = true;
    command.mRemove = remove;
    return gSystemBuilder->AddLinkCommandToList(command, false);
}
