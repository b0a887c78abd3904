#pragma once

// The send of some channel to one mix, as a soft rotary or a routing cell
// needs it: a send-level driver that is linked, for whichever channel is
// handed to Link, to the level of that channel's send to the mix in the
// mixer object that holds the channel's sends. The routing type says how a
// send to the mix is laid out; only the plain (None) layout is built yet.
// GUI thread; the driver makes and releases its net object under the
// message-poll lock itself.
#include "JVNet/Core/Types.h"

#include <QObject>

class cChannel;
class cQtSignalSlotContinuousControllerDriver;

class cRoutingSendData : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool hasLevel READ hasLevel NOTIFY hasLevelChanged)
public:
    enum eRoutingType : UBYTE
    {
        ROUTING_NONE = 0,
    };
    // A send level word: 0 is off, 0x8000 unity, 0x8A00 the most a send gives (+10 dB).
    static constexpr UWORD kMaximumLevel = 0x8A00;

    // mix: the channel the send goes to. name: the level driver's net-object name.
    cRoutingSendData(const char* name, cChannel* mix, eRoutingType routingType, QObject* parent);
    ~cRoutingSendData() override;
    cRoutingSendData(const cRoutingSendData&) = delete;
    cRoutingSendData& operator=(const cRoutingSendData&) = delete;

    // The layout a send from source to the mix needs; every send is the plain one yet.
    void SetRoutingTypeFromChannel(cChannel* source, bool update);
    // Links (remove 0) or unlinks (255) the level driver with the send of source to the mix, two-way.
    // A source that cannot send to the mix links nothing, traced, and has no level.
    void Link(cChannel* source, UBYTE remove);
    void DestroyDrivers();

    bool hasLevel() const { return mHasLevel; }
    cQtSignalSlotContinuousControllerDriver* GetLevelDriver() const { return mLevelDriver; }
    cChannel* GetMix() const { return mMix; }
    eRoutingType GetRoutingType() const { return mRoutingType; }

signals:
    void hasLevelChanged();

private:
    void SetHasLevel(bool hasLevel);

    cChannel* const mMix;
    eRoutingType mRoutingType;
    bool mHasLevel = false;
    // Child of this object.
    cQtSignalSlotContinuousControllerDriver* mLevelDriver = nullptr;
};
