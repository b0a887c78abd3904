#pragma once

// The word clock BNC connector's direction (input or output), kept in
// non-volatile storage and written to one port pin of the board (input 0,
// output 1). Every status is applied and told, even an unchanged one, so that
// a show recall always sets the pin. Created and deleted by the engine box
// under the message-poll lock; syscall thread only; no lock. The storage and
// the USB manager must outlive it.
#include "Common/Qt/GuardedStorageBlock.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Types.h"
#include "StageBox/Core/ClockSettingObject.h"

class cNonVolatileStorageManager;
class cUSBManager;

class cWordClockBNCController : public cClockSettingObject
{
public:
    static constexpr const char* kStageBoxName = "StageBox Word Clock BNC controller";
    static constexpr UBYTE kStageBoxPin = 44;
    static constexpr UWORD kNumberOfParameters = 1;
    static constexpr UWORD BNC_IS_INPUT = PARAMETER_BASE + 0;
    static constexpr UBYTE kStatusVersion = 1;
    static constexpr UWORD SENTINEL_BEGINNING = 0xC52A;
    static constexpr UWORD SENTINEL_END = 0xC52B;

    cWordClockBNCController(cUSBManager* usb, const char* name, UBYTE pin, cNonVolatileStorageManager& storage);

    bool IsInput() const { return mStoredIsInput->Read(); }
    // Writes the pin again from the stored direction.
    void SetWordClockBNCDirection();

protected:
    void AppendStatus(cJVNetMessage& message) const override;
    void SetStatus(const cJVNetMessage& message) override;
    void SetParameter(UWORD method, UBYTE value) override;
    UBYTE GetParameter(UWORD method) const override;

private:
    cUSBManager* mUSB;
    UBYTE mPin;
    cGuardedStorageBlock<sUnalignedValue<bool>> mStoredIsInput;
};
