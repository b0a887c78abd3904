/*
 * Links itself by name to a unit's identification object and receives the connection count as a
 * one-byte message. EntrypointMessage stores the byte and then announces it; other methods go to
 * the base class. The destructor repeats DestroyDrivers, which does nothing once the object is
 * unregistered.
 */
#include "Common/TouchScreen/UIManagers/NetworkConnectionCounter.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/DiscoveryObjectBase.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Drivers/DriverSignals.h"

#include <string>

cNetworkConnectionCounter::cNetworkConnectionCounter(cDiscoveryObjectBase* discovery, const char* name,
                                                     QObject* parent)
    : QObject(parent), cNetObject(name, 1, false, false)
{
    // A queued signal looks its argument types up by the name written in its declaration, so the
    // alias itself is registered.
    qRegisterMetaType<UBYTE>("UBYTE");
    if (discovery == nullptr)
    {
        DEBUG_ERR_TRACE("%s: no unit to count the connections of", GetName());
        return;
    }
    const std::string source = std::string(discovery->GetHostPrefix()) + discovery->GetIdentificationName();
    cAudioDriver::QueueLinkCommand(source.c_str(), kIdentificationParameter, GetName(), PARAMETER_BASE, false, true,
                                   false);
}

cNetworkConnectionCounter::~cNetworkConnectionCounter()
{
    DestroyDrivers();
}

void cNetworkConnectionCounter::DestroyDrivers()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cNetworkConnectionCounter::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod != PARAMETER_BASE)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    // Checked before byte 0 is read; an empty message leaves the previous count standing.
    if (message.GetLength() < 1)
    {
        DEBUG_ERR_TRACE("%s: connection count without its byte, dropped", GetName());
        return;
    }
    const UBYTE count = message.GetDataBufferUBYTE(0);
    // Stored before the announcement, so a listener reading the property finds this count or a
    // newer one. The lambda carries its own copy of the number.
    mNumberOfConnections = count;
    nDriverSignals::Emit(this, [this, count] { emit NumberOfConnectionsChanged(count); });
}
