#pragma once

// The engine end of the metering chain: a rack driver that, in a cycle of
// six steps (inputs, mixes, dynamics, monitor, FX channels, FX units), asks
// the mix FPGA and the four FX DSPs for their meter blocks and collects the
// 24-bit linear levels in one value table, then has its "Metering Sources"
// object post each bank as a frame. The USB manager's start cycle calls
// USBSetup and USBReturn on its own thread under the manager's lock; without
// a device stream (the editor) they are never reached. Owned by the audio
// core; it owns its sources object.
#include "Common/USBDriverBase.h"
#include "JVNet/Core/Types.h"

#include <array>
#include <memory>

class cMeteringSources;
class cUSBManager;

class cMeteringDriver : public cUSBDriverBase
{
public:
    static constexpr const char* kSourcesName = "Metering Sources";
    static constexpr UBYTE kPriority = 17;
    static constexpr UBYTE kKickPeriod = 1;
    static constexpr UWORD kNumberOfValues = 2512;

    // Where each bank's values sit in the value table.
    static constexpr UWORD kInputValues = 0;
    static constexpr UWORD kMixValues = 864;
    static constexpr UWORD kFXUnitValues = 1368;
    static constexpr UWORD kDynamicsValues = 1624;
    static constexpr UWORD kMonitorValues = 2200;
    static constexpr UWORD kFXChannelValues = 2400;

    static constexpr UBYTE kMixFPGATarget = 0x3E;
    static constexpr UBYTE kFXDSPTarget = 0x11;
    static constexpr UBYTE kNumberOfFXDSPs = 4;
    static constexpr UBYTE kValuesPerFXDSP = 64;
    static constexpr UWORD kToggleLength = 18;
    static constexpr UWORD kFXToggleLength = 22;
    static constexpr UWORD kFXReadLength = 401;
    static constexpr UWORD kFXResponseLength = 391;

    // The steps run 0, 1, 3, 2, 4, 5 and back to 0.
    enum eBankStep : ULONG
    {
        STEP_INPUTS = 0,
        STEP_MIXES = 1,
        STEP_MONITOR = 2,
        STEP_DYNAMICS = 3,
        STEP_FX_CHANNELS = 4,
        STEP_FX_UNITS = 5,
    };

    cMeteringDriver(const char* sourcesName, cUSBManager* usb, UWORD rtaMeterDataProcessor);
    ~cMeteringDriver() override;

    bool USBSetup() override;
    void USBReturn() override;

    // Request builders: each writes one frame to the device stream.
    void ToggleProcessingBank(UBYTE bank, bool fx);
    void GetInputProcessingMeters();
    void GetMixProcessingMeters();
    void GetDynamicsProcessingMeters();
    void GetMonitorProcessingMeters();
    void GetFXChannelProcessingMeters();
    void ToggleFXProcessingBank(UBYTE fxDSP);
    void GetFXMeters(UBYTE fxDSP);
    void GetDSPMeters();

    // Copy count values out of a response: the mix FPGA's form (2 bytes, then 6-byte records) or an
    // FX DSP's (7 bytes, then 6-byte records); each value is the record's last three bytes.
    static void ExtractFDSPMeterData(const UBYTE* response, ULONG* values, UBYTE count);
    static void ExtractFXFDSPMeterData(const UBYTE* response, ULONG* values, UBYTE count);

    eBankStep GetStep() const { return mStep; }
    ULONG GetValue(UWORD index) const { return index < kNumberOfValues ? mValues[index] : 0; }
    const std::array<ULONG, kNumberOfValues>& GetValues() const { return mValues; }
    cMeteringSources* GetSources() const { return mSources.get(); }

    struct sBank;

private:
    void WriteRequest(const UBYTE* bytes, UWORD length, bool withErrno);
    void WriteBankReads(const sBank& bank);
    void ReadBank(const sBank& bank);
    void ReadFXUnits();
    void PostBank(eBankStep step);

    eBankStep mStep = STEP_INPUTS;
    std::array<ULONG, kNumberOfValues> mValues{};
    std::unique_ptr<cMeteringSources> mSources;
};
