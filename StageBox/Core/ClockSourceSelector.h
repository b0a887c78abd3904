#pragma once

// "Audio Clock Source": which clock the audio runs from, kept in non-volatile
// storage and handed to its driver, which sets the board's clock select lines.
// Created and owned by its cClockSourceSelectorDriver under the message-poll
// lock; syscall thread only; no lock. The storage must outlive it.
#include "Common/Qt/GuardedStorageBlock.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Types.h"
#include "StageBox/Core/ClockSettingObject.h"

class cClockSourceSelectorDriver;
class cNonVolatileStorageManager;

// 32 bits wide where it is kept.
enum eClockSource : SLONG
{
    CLOCK_SOURCE_INTERNAL = 0, // 96 kHz
    CLOCK_SOURCE_IO_PORT_1 = 1,
    CLOCK_SOURCE_IO_PORT_2 = 2,
    CLOCK_SOURCE_BNC = 3, // external word clock, 96 kHz only
    CLOCK_SOURCE_ULVRIN_PORT = 4,
};

class cClockSourceSelector : public cClockSettingObject
{
public:
    static constexpr const char* kName = "Audio Clock Source";
    static constexpr UWORD kNumberOfParameters = 1;
    static constexpr UWORD CLOCK_SOURCE = PARAMETER_BASE + 0;
    static constexpr UBYTE kStatusVersion = 1;
    static constexpr UWORD SENTINEL_BEGINNING = 0xC50A;
    static constexpr UWORD SENTINEL_END = 0xC50B;

    // Hands the stored source to the driver.
    cClockSourceSelector(cNonVolatileStorageManager& storage, cClockSourceSelectorDriver* driver);

    eClockSource GetClockSource() const { return eClockSource(mStoredSource->Read()); }

protected:
    void AppendStatus(cJVNetMessage& message) const override;
    void SetStatus(const cJVNetMessage& message) override;
    void SetParameter(UWORD method, UBYTE value) override;
    UBYTE GetParameter(UWORD method) const override;

private:
    void Apply(eClockSource source);

    cClockSourceSelectorDriver* mDriver;
    cGuardedStorageBlock<sUnalignedValue<SLONG>> mStoredSource;
};
