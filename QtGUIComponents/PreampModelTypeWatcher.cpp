/*
 * Keeps the latest type received on one linked parameter and signals when it changes. Link asks
 * the system builder to connect a named object's parameter to this one, after which messages bring
 * the type in. A valid type is exchanged atomically and the signal is queued to the object's own
 * thread, where listeners read the value back through the property.
 */
#include "QtGUIComponents/PreampModelTypeWatcher.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/ParameterLinkingCommand.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"

#include <QMetaObject>

#include <cstdio>

// Makes no link by itself; until Link is called and a message arrives, the type stays at its
// initial PMM_OFF.
cPreampModelTypeWatcher::cPreampModelTypeWatcher(const char* name, QObject* parent)
    : QObject(parent), cNetObject(name, kNumberOfParameters)
{
}

cPreampModelTypeWatcher::~cPreampModelTypeWatcher()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

bool cPreampModelTypeWatcher::Link(const char* objectName, UWORD parameter, UBYTE remove, UBYTE sendCurrentValue)
{
    if (objectName == nullptr || objectName[0] == '\0' || gSystemBuilder == nullptr)
    {
        DEBUG_ERR_TRACE("%s: no preamp model object or builder to link", GetName());
        return false;
    }
    sParameterLinkingCommand command;
    // The name goes in through "%s", so a percent sign in it is copied as text. A returned length
    // equal to the buffer size means the last character was lost.
    const int length = snprintf(command.mSourcePath, sizeof(command.mSourcePath), "%s", objectName);
    if (length < 0 || length >= int(sizeof(command.mSourcePath)))
    {
        // A cut path would name some other object.
        DEBUG_ERR_TRACE("%s: preamp model path too long", GetName());
        return false;
    }
    snprintf(command.mDestinationPath, sizeof(command.mDestinationPath), "%s", GetName());
    command.mSourceParameter = parameter;
    command.mDestinationParameter = kTypeParameter;
    command.mSync = sendCurrentValue != 0;
    command.mRemove = remove != 0;
    return gSystemBuilder->AddLinkCommandToList(command, false);
}

void cPreampModelTypeWatcher::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod != kTypeParameter)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    if (message.GetLength() < 1)
    {
        DEBUG_ERR_TRACE("%s: empty preamp model type from handle %d dropped", GetName(), int(message.mSource));
        return;
    }
    const int type = message.GetDataBufferUBYTE(0);
    // The type is read as an unsigned byte, so it cannot be negative and the upper bound is
    // enough.
    if (type > nPreampModel::PMM_TUBE_STAGE_VALVE)
    {
        DEBUG_ERR_TRACE("%s: preamp model type %d from handle %d dropped", GetName(), type, int(message.mSource));
        return;
    }
    // The signal carries no value. If types 1 and 2 arrive before the GUI thread runs, two signals
    // follow and both readers see 2.
    if (mType.exchange(type) != type)
    {
        // Told on the GUI thread, outside the delivery lock.
        QMetaObject::invokeMethod(this, [this] { emit preampModelTypeChanged(); }, Qt::QueuedConnection);
    }
}
