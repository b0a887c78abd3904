#pragma once

// The net object of a continuous controller: on every action tick it asks its
// driver for the value and touched state and sends only what changed; the
// values it receives it writes to the driver without sending them back.
// Syscall thread only, apart from the Post operations, which any thread may
// call; created and deleted by its driver under the message-poll lock.
// Unregisters itself on destruction.
//
// Links its driver makes (source -> destination, sync, both ways):
//   Link              given       -> own 0x1000   sync   as asked
//   ReverseLink       own 0x1000  -> given        sync   as asked
//   LinkRange         given       -> own 0x1002   sync   no
//   ReverseLinkRange  own 0x1002  -> given        sync   no
//   ReverseLinkDelta  own 0x1004  -> given        none   as asked
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

class cContinuousControllerDriver;

// Parameters of a continuous controller; every word big-endian.
enum eContinuousControllerMethod : UWORD
{
    M_CONTINUOUS_CONTROLLER_VALUE = 0x1000,      // UWORD value
    M_CONTINUOUS_CONTROLLER_TOUCHED = 0x1001,    // UBYTE touched, sent; taken only where the driver has no sensor
    M_CONTINUOUS_CONTROLLER_RANGE = 0x1002,      // UWORD min, UWORD max, level-type byte, optional UWORD value
    M_CONTINUOUS_CONTROLLER_FADER_NULL = 0x1003, // boolean byte
    M_CONTINUOUS_CONTROLLER_DELTA = 0x1004,      // SWORD delta (delta variant only)
};

class cContinuousController : public cNetObject
{
public:
    static constexpr UWORD kNumberOfParameters = 4;
    static constexpr UWORD kValueLength = 2;
    static constexpr UWORD kTouchedLength = 1;
    // The range without, and with, the value that may follow it.
    static constexpr UWORD kRangeLength = 5;
    static constexpr UWORD kRangeAndValueLength = 7;
    static constexpr UWORD kFaderNullLength = 1;
    // The level-type byte as it is sent; any non-zero byte reads as true.
    static constexpr UBYTE kLevelTypeTrue = 0xFF;

    cContinuousController(const char* name, cContinuousControllerDriver* driver,
                          UWORD numberOfParameters = kNumberOfParameters);
    ~cContinuousController() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void ActionTick() override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // Any thread: queue the value (and range) to this object itself.
    void PostContinuousControllerValue(int value);
    void PostContinuousControllerRangeAndValue(UWORD minimum, UWORD maximum, int value);

    void InformObjectsOfNewControllerValue();
    void InformObjectsOfNewControllerTouched();

    void ContinuousControllerValue(cJVNetMessage& message);
    void ContinuousControllerRange(cJVNetMessage& message);
    void ContinuousControllerFaderNULL(cJVNetMessage& message);
    void ContinuousControllerTouched(cJVNetMessage& message);

    UWORD GetValue() const { return mValue; }
    UBYTE GetTouched() const { return mTouched; }

protected:
    // Takes the driver's position without telling anybody: where the control
    // stands when it appears is not a change.
    void FirstRead();
    // Sends the reply message, already filled, to the subscribers of its method.
    void InformWithReplyMessage();

    UWORD mValue = 0;
    UBYTE mTouched = 0;
    bool mFirstTick = true;
    cContinuousControllerDriver* mDriver;
};
