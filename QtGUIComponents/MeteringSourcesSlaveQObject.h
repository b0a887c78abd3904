#pragma once

// A follower of the engine's two global meter sources ("Global Metering
// Sources" behind the stage box's prefix): its own two parameters are linked
// one way from the engine's, and each change of a source type is announced on
// the GUI thread. Made and destroyed on the GUI thread under the message-poll
// lock by its owner; messages arrive on the syscall thread, which stores the
// type atomically and hands the announcement over by queued call. No lock.
#include "Common/MeteringUtility.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <QObject>

#include <array>
#include <atomic>

class cJVNetMessage;

class cMeteringSourcesSlaveQObject : public QObject, public cNetObject
{
    Q_OBJECT
public:
    enum eMeterLocation
    {
        METER_LOCATION_1 = 0,
        METER_LOCATION_2 = 1,
    };
    Q_ENUM(eMeterLocation)

    static constexpr UWORD kNumberOfParameters = 2;
    static constexpr UWORD kFirstParameter = 4096;
    static constexpr const char* kGlobalSources = "Global Metering Sources";

    cMeteringSourcesSlaveQObject(const char* name, QObject* parent);
    ~cMeteringSourcesSlaveQObject() override;

    // Any thread.
    eMeterType GetMeteringSourceType(eMeterLocation location) const;
    // GUI thread: stores and announces a changed type; an unknown location or type is traced.
    void SetMeteringSourceType(eMeterType type, eMeterLocation location);
    // GUI thread: queues (or removes) the one-way link from the engine's parameter to one of ours.
    bool LinkToMeteringSourcesGlobal(UWORD sourceParameter, UWORD ownParameter, UBYTE remove);

    // Syscall thread.
    void EntrypointMessage(cJVNetMessage& message) override;

signals:
    void MeteringSourceTypeChanged(eMeterType NewSourceType, cMeteringSourcesSlaveQObject::eMeterLocation MeterLocation);

private:
    // True when the type differs from the one stored, which it now is.
    bool Store(eMeterType type, eMeterLocation location);

    std::array<std::atomic<int>, 2> mTypes;
};
