/*
 * Carries one strip key as two bytes, type then number, between the page and the linked channel
 * selector. SetChannel does not address the selector: it posts the key to this object's own
 * handle, and EntrypointMessage treats it like a key from outside, checking it, announcing it to
 * the GUI thread and passing it on to the linked objects. Linking and sending both need the object
 * to be registered, so after DestroyDrivers they only leave a trace.
 */
#include "TouchScreen/Core/SideChainSelectQObject.h"

#include "Common/Discovery.h"
#include "JVNet/Core/DiscoveryObjectBase.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "TouchScreen/Core/NetObjectLinks.h"

#include <QMetaObject>

#include <string>

namespace
{
// Empty when the engine's objects live in this process.
std::string StageBoxPrefix()
{
    cDiscovery* const discovery = cDiscovery::Instance();
    cDiscoveryObjectBase* const engine = discovery != nullptr ? discovery->GetStageBoxDiscoveryObject() : nullptr;
    // An engine not yet known is treated like a local one and gets no prefix.
    if (engine == nullptr || engine->GetEnableLocalObjects() == ENABLE_LOCAL_OBJECTS)
    {
        return std::string();
    }
    return engine->GetHostPrefix();
}
} // namespace

cSideChainSelectQObject::cSideChainSelectQObject(QObject* parent, const char* name)
    : QObject(parent), cNetObject(name, kNumberOfParameters, false, false)
{
}

cSideChainSelectQObject::~cSideChainSelectQObject()
{
    // Already unregistered when DestroyDrivers ran first, so the check keeps it from happening
    // twice.
    if (IsRegistered())
    {
        Unregister();
    }
}

bool cSideChainSelectQObject::LinkToChannelSelector(bool compressor, const char* selectorName)
{
    if (selectorName == nullptr || selectorName[0] == '\0' || !IsRegistered())
    {
        DEBUG_ERR_TRACE("%s: no channel selector to link to", GetName());
        return false;
    }
    // For a compressor 0x1078 is tied to 0x1000 here, for a gate 0x102F; the rest of the link is
    // the same.
    const nTouchScreenLinks::sLink link{selectorName, compressor ? kCompressorSourceParameter : kGateSourceParameter,
                                        kSourceParameter, true, true};
    return nTouchScreenLinks::QueueLink(StageBoxPrefix().c_str(), link, GetName());
}

void cSideChainSelectQObject::SetChannel(sChannelStripKey key)
{
    if (!IsRegistered())
    {
        // No handle to queue it to: it would reach no one, or another object.
        DEBUG_ERR_TRACE("%s: side-chain source set after its drivers were destroyed, dropped", GetName());
        return;
    }
    cJVNetMessage message(kSourceLength);
    message.SetDataBufferUBYTE(UBYTE(key.mChannelStripType), 0);
    message.SetDataBufferUBYTE(key.mChannelStripTypeNumber, 1);
    message.mConnectionId = kLocalConnection;
    message.mDestination = GetHandle();
    message.mSource = GetHandle();
    message.mMethod = kSourceParameter;
    SyscallSendMessage(message);
}

void cSideChainSelectQObject::DestroyDrivers()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cSideChainSelectQObject::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod != kSourceParameter)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    // Checked before either byte is read. A longer message passes, and only its first two bytes
    // are used.
    if (message.GetLength() < kSourceLength)
    {
        DEBUG_ERR_TRACE("%s: side-chain source of %d bytes from handle %d dropped", GetName(), int(message.GetLength()),
                        int(message.mSource));
        return;
    }
    // The byte is compared before it is cast to the enum; STEREO_PAFL_CHANNEL itself still passes.
    if (message.GetDataBufferUBYTE(0) > STEREO_PAFL_CHANNEL)
    {
        DEBUG_ERR_TRACE("%s: side-chain source of strip type %d from handle %d dropped", GetName(),
                        int(message.GetDataBufferUBYTE(0)), int(message.mSource));
        return;
    }
    // Captured by value below, because the queued call runs after this message has been handled.
    // Qt drops the call if this object is deleted first.
    sChannelStripKey key;
    key.mChannelStripType = eChannelStripType(message.GetDataBufferUBYTE(0));
    key.mChannelStripTypeNumber = message.GetDataBufferUBYTE(1);
    // Told on the GUI thread, outside the delivery lock.
    QMetaObject::invokeMethod(this, [this, key] { emit NetworkSelectedSource(key); }, Qt::QueuedConnection);
    // Reached only by keys that passed both checks, so a dropped key is not passed on either.
    InformOtherObjects(message);
}
