/*
 * Holds two meter source types that other code can read at any time, and signals when one of them
 * changes. A type comes in either through a setter call or as a message on a linked parameter;
 * both ways check its range, then swap it in with one atomic exchange, and a signal follows when
 * the old value differed. The setter emits directly, while the message path queues the signal to
 * the object's own thread. Construction stores default types first and then asks for the links.
 */
#include "QtGUIComponents/MeteringSourcesSlaveQObject.h"

#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/ParameterLinkingCommand.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"

#include <QMetaObject>

#include <cstdio>
#include <string>

namespace
{
// The location becomes an index into the two-entry type array, so a caller's value has to pass
// here first.
bool KnownLocation(int location)
{
    return location == cMeteringSourcesSlaveQObject::METER_LOCATION_1 ||
           location == cMeteringSourcesSlaveQObject::METER_LOCATION_2;
}

bool KnownType(int type)
{
    return type >= 0 && type < kNumberOfMeterTypes;
}
} // namespace

// Does not register the object; that is left to the owner. A link that cannot be queued is traced,
// and the object then stays usable with its default types.
cMeteringSourcesSlaveQObject::cMeteringSourcesSlaveQObject(const char* name, QObject* parent)
    : QObject(parent), cNetObject(name, kNumberOfParameters)
{
    // The types need a value before the links are asked for, since a later message or setter call
    // compares against what is stored here.
    mTypes[METER_LOCATION_1].store(METER_INPUT_POST_DELAY);
    mTypes[METER_LOCATION_2].store(METER_MIX_POST_FADER);
    setObjectName(QString::fromLatin1(GetName()));
    LinkToMeteringSourcesGlobal(kFirstParameter, kFirstParameter, false);
    LinkToMeteringSourcesGlobal(kFirstParameter + 1, kFirstParameter + 1, false);
}

cMeteringSourcesSlaveQObject::~cMeteringSourcesSlaveQObject()
{
    // Unregistering in this body happens while the type array still exists; members and base
    // classes are destroyed after it.
    if (IsRegistered())
    {
        Unregister();
    }
}

eMeterType cMeteringSourcesSlaveQObject::GetMeteringSourceType(eMeterLocation location) const
{
    return KnownLocation(location) ? eMeterType(mTypes[size_t(location)].load()) : METER_TYPE_NONE;
}

// Compares and writes in one atomic step, so if two threads bring the same new type at once, one
// of them gets true and the change is announced once. The location is not checked here; callers
// must have done it.
bool cMeteringSourcesSlaveQObject::Store(eMeterType type, eMeterLocation location)
{
    return mTypes[size_t(location)].exchange(int(type)) != int(type);
}

void cMeteringSourcesSlaveQObject::SetMeteringSourceType(eMeterType type, eMeterLocation location)
{
    if (!KnownLocation(location) || !KnownType(type))
    {
        DEBUG_ERR_TRACE("%s: meter source type %d for location %d refused", GetName(), int(type), int(location));
        return;
    }
    if (Store(type, location))
    {
        emit MeteringSourceTypeChanged(type, location);
    }
}

bool cMeteringSourcesSlaveQObject::LinkToMeteringSourcesGlobal(UWORD sourceParameter, UWORD ownParameter,
                                                               UBYTE remove)
{
    if (gSystemBuilder == nullptr)
    {
        DEBUG_ERR_TRACE("No system builder to link %s", GetName());
        return false;
    }
    sParameterLinkingCommand command;
    // snprintf returns the length the whole path needs, without the terminator. A length equal to
    // the buffer size therefore already means a cut path, hence the >= below.
    const int length = snprintf(command.mSourcePath, sizeof(command.mSourcePath), "%s%s",
                                nDiscoveryPrefixes::StageBox().c_str(), kGlobalSources);
    if (length < 0 || length >= int(sizeof(command.mSourcePath)))
    {
        // A cut path would name some other object.
        DEBUG_ERR_TRACE("%s: metering sources path too long", GetName());
        return false;
    }
    snprintf(command.mDestinationPath, sizeof(command.mDestinationPath), "%s", GetName());
    command.mSourceParameter = sourceParameter;
    command.mDestinationParameter = ownParameter;
    command.mRemove = remove != 0;
    return gSystemBuilder->AddLinkCommandToList(command, false);
}

void cMeteringSourcesSlaveQObject::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod != kFirstParameter && message.mMethod != kFirstParameter + 1)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    // Parameter 4096 feeds location 1 and 4097 feeds location 2, the same pairing the constructor
    // links.
    const eMeterLocation location = message.mMethod == kFirstParameter ? METER_LOCATION_1 : METER_LOCATION_2;
    // The length must be tested before the data byte is read.
    if (message.GetLength() < 1)
    {
        DEBUG_ERR_TRACE("%s: empty meter source from handle %d dropped", GetName(), int(message.mSource));
        return;
    }
    const int type = message.GetDataBufferUBYTE(0);
    if (!KnownType(type))
    {
        DEBUG_ERR_TRACE("%s: meter source type %d from handle %d dropped", GetName(), type, int(message.mSource));
        return;
    }
    // The queued call carries its own copy of type and location, so two quick changes give two
    // signals in order, each with its own type. Qt drops calls still queued for this object when
    // it is destroyed.
    if (Store(eMeterType(type), location))
    {
        // Told on the GUI thread, outside the delivery lock.
        QMetaObject::invokeMethod(
            this, [this, type, location] { emit MeteringSourceTypeChanged(eMeterType(type), location); },
            Qt::QueuedConnection);
    }
}
