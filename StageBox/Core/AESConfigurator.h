#pragma once

// "AES Configurator": the sample rate of the AES digital I/O (with its
// sample-rate converter) and whether the input converter is bypassed, kept in
// non-volatile storage and handed to its driver. The digital input object's
// converter bypass switch drives parameter 0x1001 through a link queued at
// construction. Created and owned by its cAESConfiguratorDriver under the
// message-poll lock; syscall thread only; no lock. The storage must outlive it.
#include "Common/Qt/GuardedStorageBlock.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Types.h"
#include "StageBox/Core/ClockSettingObject.h"

class cAESConfiguratorDriver;
class cNonVolatileStorageManager;

// 32 bits wide where it is kept.
enum eAESSampleRate : SLONG
{
    AES_SAMPLE_RATE_44K1_SRC = 0,
    AES_SAMPLE_RATE_48K_SRC = 1,
    AES_SAMPLE_RATE_96K_BYPASS = 2,
};

class cAESConfigurator : public cClockSettingObject
{
public:
    static constexpr const char* kName = "AES Configurator";
    static constexpr const char* kDigitalInputName = "StageBox Digital Input";
    static constexpr UWORD kNumberOfParameters = 2;
    static constexpr UWORD SAMPLE_RATE = PARAMETER_BASE + 0;
    static constexpr UWORD INPUT_SRC_BYPASS = PARAMETER_BASE + 1;
    static constexpr UBYTE kStatusVersion = 2;
    static constexpr UWORD SENTINEL_BEGINNING = 0xC53A;
    static constexpr UWORD SENTINEL_END = 0xC53B;

    cAESConfigurator(cNonVolatileStorageManager& storage, cAESConfiguratorDriver* driver);

    eAESSampleRate GetSampleRate() const { return eAESSampleRate(mStored.Get<0>().Read()); }
    bool GetInputSRCBypass() const { return mStored.Get<1>().Read(); }

protected:
    void AppendStatus(cJVNetMessage& message) const override;
    void SetStatus(const cJVNetMessage& message) override;
    void SetParameter(UWORD method, UBYTE value) override;
    UBYTE GetParameter(UWORD method) const override;

private:
    void ApplyRate(eAESSampleRate rate);
    void ApplyBypass(bool bypass);

    cAESConfiguratorDriver* mDriver;
    cGuardedStorageBlock<sUnalignedValue<SLONG>, sUnalignedValue<bool>> mStored;
};
