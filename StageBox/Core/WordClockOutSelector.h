#pragma once

// "Word Clock Out": the frequency that leaves on the word clock output, kept
// in non-volatile storage and handed to its driver. Off is not offered from a
// status or at start: it becomes 96 kHz. Created and owned by its
// cWordClockOutSelectorDriver under the message-poll lock; syscall thread
// only; no lock. The storage must outlive it.
#include "Common/Qt/GuardedStorageBlock.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Types.h"
#include "StageBox/Core/ClockSettingObject.h"

class cNonVolatileStorageManager;
class cWordClockOutSelectorDriver;

// 32 bits wide where it is kept.
enum eWordClockOut : SLONG
{
    WORD_CLOCK_OUT_OFF = 0,
    WORD_CLOCK_OUT_44K1 = 1,
    WORD_CLOCK_OUT_48K = 2,
    WORD_CLOCK_OUT_96K = 3,
};

class cWordClockOutSelector : public cClockSettingObject
{
public:
    static constexpr const char* kName = "Word Clock Out";
    static constexpr UWORD kNumberOfParameters = 1;
    static constexpr UWORD WORD_CLOCK_OUT = PARAMETER_BASE + 0;
    static constexpr UBYTE kStatusVersion = 1;
    static constexpr UWORD SENTINEL_BEGINNING = 0xC51A;
    static constexpr UWORD SENTINEL_END = 0xC51B;

    cWordClockOutSelector(cNonVolatileStorageManager& storage, cWordClockOutSelectorDriver* driver);

    eWordClockOut GetWordClockOut() const { return eWordClockOut(mStoredValue->Read()); }

protected:
    void AppendStatus(cJVNetMessage& message) const override;
    void SetStatus(const cJVNetMessage& message) override;
    void SetParameter(UWORD method, UBYTE value) override;
    UBYTE GetParameter(UWORD method) const override;

private:
    void Apply(eWordClockOut value);

    cWordClockOutSelectorDriver* mDriver;
    cGuardedStorageBlock<sUnalignedValue<SLONG>> mStoredValue;
};
