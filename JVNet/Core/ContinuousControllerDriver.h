#pragma once

// Base of the continuous-controller drivers (faders, rotaries, encoders of
// the touch screen, the surface and remote controllers): a derived driver
// reads and writes the real or virtual control; this base holds its range,
// converts between the control's values and their wire form, makes its links
// by name and owns the cContinuousController that carries it over the
// message system. Created, linked and deleted on the syscall thread or under
// the message-poll lock. The range is atomic because posting reads it from
// the control's own thread while the syscall thread may set it.
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Types.h"

#include <atomic>

class cContinuousController;

class cContinuousControllerDriver : public cAudioDriver
{
public:
    // Creates the net object only when a name is given and createNetObject is set.
    cContinuousControllerDriver(const char* name, UWORD minimum, UWORD maximum, bool levelType,
                                bool createNetObject = true);
    ~cContinuousControllerDriver() override;

    // Link commands for the own net object (see the table of operations in
    // the header of cContinuousController); remove non-zero removes the link.
    virtual void LinkRange(const char* name, UWORD parameter, UBYTE remove);
    virtual void Link(const char* name, UWORD parameter, UBYTE remove, bool bothWays);
    virtual void ReverseLinkRange(const char* name, UWORD parameter, UBYTE remove);
    virtual void ReverseLink(const char* name, UWORD parameter, UBYTE remove, bool bothWays);
    virtual UBYTE ReadControllerTouched() = 0;
    // Level-type encoded (EncodeLevelTypeValue).
    virtual UWORD ReadControllerValue() = 0;
    // Takes the wire form; a derived driver decodes it (DecodeLevelTypeValue).
    virtual void WriteControllerValue(UWORD value) = 0;
    // Writes a received value and gives what a read gives for it. A driver whose control moves on
    // another thread answers from the value, not a second read: a move made between the write and
    // the read would otherwise pass for the received value and never be sent.
    virtual UWORD WriteAndReadBackControllerValue(UWORD value);
    virtual void WriteControllerRange(UWORD minimum, UWORD maximum, bool levelType);
    virtual void WriteControllerFaderNULL(bool faderNull);
    // A touched state received by message. A control whose touch only its own sensor knows refuses
    // it (false, the default); one with no sensor behind it may take the touch from the peer that
    // stands in for the finger, and its net object then reports it as if sensed.
    virtual bool WriteControllerTouched(UBYTE touched);

    // Any thread: queue the value (and range) to the own net object, which
    // applies them on the syscall thread. Out-of-range values are limited
    // with a trace.
    void PostContinuousControllerValue(int value);
    void PostContinuousControllerRangeAndValue(UWORD minimum, UWORD maximum, int value);

    UWORD ClampValue(int value) const;
    // A level-type control's minimum means off and travels as 0.
    UWORD EncodeLevelTypeValue(UWORD value) const;
    UWORD DecodeLevelTypeValue(UWORD value) const;
    float GetFloatForUWORD(UWORD value) const;
    UWORD GetUWORDForFloat(float fraction) const;

    UWORD GetMinimum() const { return mMinimum.load(std::memory_order_relaxed); }
    UWORD GetMaximum() const { return mMaximum.load(std::memory_order_relaxed); }
    UWORD GetRange() const { return mRange.load(std::memory_order_relaxed); }
    bool GetLevelType() const { return mLevelType.load(std::memory_order_relaxed); }
    bool GetFaderNULL() const { return mFaderNull; }
    cContinuousController* GetController() const;

protected:
    void StoreRange(UWORD minimum, UWORD maximum, bool levelType);

    std::atomic<UWORD> mMinimum;
    std::atomic<UWORD> mMaximum;
    // Maximum minus minimum, 0 when the maximum is not above the minimum.
    std::atomic<UWORD> mRange;
    std::atomic<bool> mLevelType;
    bool mFaderNull = false;
};
