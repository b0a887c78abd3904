#pragma once

// The net object of a graphic-EQ graph driver: three parameters that an
// engine object informs one way, 0x1000 the bypass byte, 0x1001 a band's
// coefficients (band byte and five 32-bit words, 21 bytes) and 0x1002 a redraw
// request. Each message goes to the driver, which stores and announces it.
// Message thread; made and deleted by its driver under the message-poll lock;
// links are queued from the GUI thread. Outside bytes: every handler checks
// the length, and the band against the driver's count, before reading.
#include "JVNet/Core/Message.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

class cGEQDriver;

class cGEQNetObject : public cNetObject
{
public:
    static constexpr UWORD kBypassParameter = 0x1000;
    static constexpr UWORD kBandDataParameter = 0x1001;
    static constexpr UWORD kRedrawParameter = 0x1002;
    static constexpr UWORD kNumberOfParameters = 3;
    // Band byte, then a0, a1, a2, b1 and b2 at these offsets.
    static constexpr UWORD kBandDataLength = 21;
    static constexpr UWORD kCoefficientOffsets[5] = {1, 5, 9, 13, 17};

    cGEQNetObject(const char* name, cGEQDriver* driver, UBYTE bands);
    ~cGEQNetObject() override;

    // Queues the three links from the named object, one way, each asking for the current value at
    // once: p0 to 0x1000, p1 to 0x1001, p2 to 0x1002. False, with a trace, when one was not queued.
    bool Link(const char* object, UWORD p0, UWORD p1, UWORD p2, UBYTE remove);

    void EntrypointMessage(cJVNetMessage& message) override;

private:
    void ReceiveBandData(const cJVNetMessage& message);

    cGEQDriver* const mDriver;
    const UBYTE mBands;
};
