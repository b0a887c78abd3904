#include "StageBox/Core/MonitorMixerDriver.h"

#include "AES-Standards/GainConvert.h"
#include "Common/Misc/CoeffLookup.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/FPGAMonitorProc.h"
#include "StageBox/Core/MonitorMixer.h"

namespace
{
constexpr UWORD kWedgeAddress = 0x66;
constexpr UWORD kIEMAddress = 0x67;
constexpr UWORD kPFLTrimAddress = 0x65;
constexpr UBYTE kOutputPAFLBus = 0;
} // namespace

cMonitorMixerDriver::cMonitorMixerDriver(cFPGAMonitorProc* monitorProcessor, cNonVolatileStorageManager& storage,
                                         cDCALevelsAndMutes* dca)
    : mMonitorProcessor(monitorProcessor), mWedgeAddress(kWedgeAddress), mIEMAddress(kIEMAddress),
      mPFLTrimAddress(kPFLTrimAddress)
{
    mMonitorMixer = std::make_unique<cMonitorMixer>(this, storage, dca);
}

cMonitorMixerDriver::~cMonitorMixerDriver()
{
    mMonitorMixer.reset();
    mMonitorProcessor = nullptr;
}

ULONG cMonitorMixerDriver::OutputCoefficient(SWORD gain)
{
    if (gain <= kLowestOutputGain)
    {
        return 0;
    }
    return ULONG(COEFF_LOOKUP.GetCoeffS1d23(SWORD(gain - kOutputOffset), 0, 0));
}

void cMonitorMixerDriver::SetWedgeGain(SWORD gain)
{
    mMonitorProcessor->SetMonitorPFLUtilityCoef(kOutputPAFLBus, mWedgeAddress, OutputCoefficient(gain));
}

void cMonitorMixerDriver::SetIEMGain(SWORD gain)
{
    mMonitorProcessor->SetMonitorPFLUtilityCoef(kOutputPAFLBus, mIEMAddress, OutputCoefficient(gain));
}

void cMonitorMixerDriver::SetPFLTrimAtten(UBYTE paflBus, SWORD gain)
{
    // Another bus's block holds other coefficients of the monitor processor.
    if (paflBus >= cMonitorMixer::kNumberOfPAFLBuses)
    {
        DEBUG_ERR_TRACE("PAFLNumber Out of Range");
        return;
    }
    mMonitorProcessor->SetMonitorPFLUtilityCoef(paflBus, mPFLTrimAddress,
                                                ULONG(COEFF_LOOKUP.GetCoeffS1d23(gain, 0, 0)));
}
