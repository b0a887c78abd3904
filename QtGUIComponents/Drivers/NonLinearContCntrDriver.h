#pragma once

// A controller whose control works on a position (an index into a table of
// rising 16-bit values) while its parameter carries the table's value at that
// position. Keeps both and translates between them; owns its six-parameter net
// object when given a name, and deletes it under the message-poll lock.
// Created, linked and deleted on the GUI thread; the translating operations run on the syscall thread
// (net object messages and ticks), so the position and value are atomic for
// readers on the GUI thread. The table belongs to the caller.
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Types.h"

#include <atomic>

class cNonLinearLookup;
class cNonLinearContCntrNetObject;

class cNonLinearContCntrDriver : public cAudioDriver
{
public:
    cNonLinearContCntrDriver(const char* name, const cNonLinearLookup* lookup);
    ~cNonLinearContCntrDriver() override;

    // The named object's parameter drives (Link) or is driven by (ReverseLink) own 0x1000.
    virtual void Link(const char* name, UWORD parameter, UBYTE remove, bool twoWay);
    virtual void ReverseLink(const char* name, UWORD parameter, UBYTE remove, bool twoWay);
    // After every change of position or value by the translating operations.
    virtual void InternalValueChanged() {}
    // At the start of every tick of the net object.
    virtual void SyncControl() {}

    UWORD SetAndFlushLinearValueToNonLinearValue(UWORD position);
    void SyncLinearValue(UWORD position) { SetAndFlushLinearValueToNonLinearValue(position); }
    UWORD SetAndFlushNonLinearValueToLinearValue(UWORD value);

    UWORD GetControllerRangeLower() const;
    UWORD GetControllerRangeUpper() const;
    UWORD RangeLimitLinearValue(UWORD position) const;
    void SetLinearValue(UWORD position);
    void FlushLinearValueTodBValue(UWORD position);
    void WritedBControllerValue(UWORD value);
    void FlushdBValueToLinearValue();

    UWORD GetNonLinearValue() const { return mNonLinearValue.load(std::memory_order_relaxed); }
    UWORD GetLinearValue() const { return mLinearValue.load(std::memory_order_relaxed); }
    UWORD GetLinearRangeLower() const { return mLinearRangeLower; }
    UWORD GetLinearRangeUpper() const { return mLinearRangeUpper; }
    cNonLinearContCntrNetObject* GetNetObject() const;

private:
    UWORD LimitValue(UWORD value) const;
    UWORD EntryAt(UWORD position) const;

    const cNonLinearLookup* mLookup;
    std::atomic<UWORD> mNonLinearValue;
    std::atomic<UWORD> mLinearValue{0};
    UWORD mLinearRangeLower = 0;
    UWORD mLinearRangeUpper;
};
