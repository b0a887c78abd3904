/*
 * Turns the listen of one PAFL bus into FPGA writes. Channel and dynamics points take two steps,
 * the channel codes and pick-off into the processor concerned and then the bus's pair of matrix
 * units switched to that processor; FX points 3 and 4 take a single coefficient instead. The
 * constructor makes the manager, which calls back here: it clears the old listen first and asks
 * for the new settings some ticks later, so NewMonitorSettings does not undo an earlier listen of
 * another kind.
 */
#include "StageBox/Core/MonitorManagerDriver.h"

#include "JVNet/Core/Trace.h"
#include "StageBox/Core/FPGADynProc.h"
#include "StageBox/Core/FPGAFxChannelProc.h"
#include "StageBox/Core/FPGAInputProc.h"
#include "StageBox/Core/FPGAMixProc.h"
#include "StageBox/Core/FPGAMixer.h"

namespace
{
using namespace nMonitor;

// Constant offsets of the input processor's listen selection, by PAFL bus.
constexpr UWORD kInputChannelCodeAddresses[cMonitorManager::kNumberOfPAFLBuses][2] = {{40, 42}, {56, 57}};
// Each bus has its left address first and its right one second, the order in which
// WriteProcessorListen uses them.
constexpr UWORD kInputPickOffAddresses[cMonitorManager::kNumberOfPAFLBuses][2] = {{4, 5}, {6, 7}};

// The pick-off of each channel point on the input and the mix processor; the
// insert return has none.
struct sChannelPickOff
{
    bool mKnown;
    ULONG mInput;
    ULONG mMix;
};
// The point itself is the index, so the rows must keep the order of eSourcePoint:
// SOURCE_POINT_PEQ, 8, finds 1040 for the input processor and 368 for the mix processor.
constexpr sChannelPickOff kChannelPickOffs[SOURCE_POINT_COMP + 1] = {
    {false, 0, 0},                                                   // none
    {true, 400, 0},      {true, 512, 0},     {true, 48, 32},   {true, 96, 48}, // HPF, LPF, preamp, trim
    {true, 672, 0},      {true, 992, 0},                                       // gate side chain, gate
    {false, 0, 0},                                                             // insert return
    {true, 1040, 368},   {true, 0, 1888},    {true, 1200, 2080}, {true, 1712, 2256}, // PEQ, NEQ, comp SCF, comp
};
static_assert(sizeof(kChannelPickOffs) / sizeof(kChannelPickOffs[0]) == SOURCE_POINT_COMP + 1, "one per point");

// The dynamics processor's listen point of each band, from the first multiband compressor band.
constexpr ULONG kDynamicsPickOffs[] = {1968, 2000, 2032, 2064, 2160, 2272, 2384, 2496};
// The array takes its length from its entries, so a band range that grows without a new entry
// stops the build here instead of reading past the end.
static_assert(sizeof(kDynamicsPickOffs) / sizeof(kDynamicsPickOffs[0]) ==
                  SOURCE_POINT_DYNEQ_BAND_4 - SOURCE_POINT_MBC_BAND_1 + 1,
              "one per band");

bool IsListenBusInRange(UBYTE paflBus, const char* text)
{
    if (paflBus < cMonitorManager::kNumberOfPAFLBuses)
    {
        return true;
    }
    DEBUG_ERR_TRACE("%s", text);
    return false;
}

// Beyond the 16 FX channels a listen address would land in other coefficients.
bool IsFXUnitInRange(UBYTE fxUnit)
{
    if (fxUnit < cMonitorManager::kNumberOfFXUnits)
    {
        return true;
    }
    DEBUG_ERR_TRACE("FX unit %d out of range for listen", int(fxUnit));
    return false;
}
} // namespace

cMonitorManagerDriver::cMonitorManagerDriver(cInputMixer* inputMixer, cFXMixerDriver* fxReturnMixerDriver,
                                             cMixMixer* mixMixer, cFXSendMixerDriver* fxSendMixerDriver,
                                             cFPGAInputProc* inputProcessor, cFPGAMixProc* mixProcessor,
                                             cFPGADynProc* dynamicsProcessor, cFPGAFxChannelProc* fxChannelProcessor,
                                             cFPGAMixer* fpgaMixer)
    : mInputProcessor(inputProcessor), mMixProcessor(mixProcessor), mDynamicsProcessor(dynamicsProcessor),
      mFXChannelProcessor(fxChannelProcessor), mFPGAMixer(fpgaMixer)
{
    // Made in the body, once the initialiser list has set the processor pointers, because the
    // manager's constructor calls NewMonitorSettings on this object and that reaches mFPGAMixer.
    mMonitorManager =
        std::make_unique<cMonitorManager>(this, inputMixer, fxReturnMixerDriver, mixMixer, fxSendMixerDriver);
}

cMonitorManagerDriver::~cMonitorManagerDriver()
{
    // The manager keeps a bare pointer back to this driver, so it goes while the members are still
    // set.
    mMonitorManager.reset();
    mInputProcessor = nullptr;
    mMixProcessor = nullptr;
    mDynamicsProcessor = nullptr;
    mFXChannelProcessor = nullptr;
    mFPGAMixer = nullptr;
}

// Rotates the channel's eight bits left by five places and shifts the result up by four; the cast
// to UBYTE drops what the first shift pushes past bit 7. Channel 1 gives 32 and then 512; channel
// 9 gives 32 with 1 from the right shift, so 33, and then 528.
ULONG cMonitorManagerDriver::ChannelCode(UBYTE channel)
{
    return ULONG(UBYTE((channel << 5) | (channel >> 3))) << 4;
}

// A bus has two neighbouring matrix units, which are switched together. sourceType counts only
// when on is true.
void cMonitorManagerDriver::SetMatrixListen(UBYTE paflBus, bool on, UBYTE sourceType)
{
    for (UBYTE unit = FirstListenUnit(paflBus); unit < FirstListenUnit(paflBus) + 2; ++unit)
    {
        if (on)
        {
            mFPGAMixer->SetListenOn(unit, eListenSourceType(sourceType));
        }
        else
        {
            mFPGAMixer->SetListenOff(unit);
        }
    }
}

// Left and right may be different channels, but both are heard from the one pick-off.
void cMonitorManagerDriver::WriteProcessorListen(cFPGAAudioProc* processor, const UWORD (&units)[2],
                                                 const UWORD (&points)[2], UBYTE left, UBYTE right, ULONG pickOff)
{
    processor->WriteConstantsMemoryAsULONG(units[0], ChannelCode(left));
    processor->WriteConstantsMemoryAsULONG(units[1], ChannelCode(right));
    processor->WriteConstantsMemoryAsULONG(points[0], pickOff);
    processor->WriteConstantsMemoryAsULONG(points[1], pickOff);
}

void cMonitorManagerDriver::NewMonitorSettings(eAudioChannelType type, UBYTE left, UBYTE right, UBYTE fxUnit,
                                               nMonitor::eSourcePoint point, UBYTE paflBus)
{
    if (!IsListenBusInRange(paflBus, "PAFL Number out of range for listen"))
    {
        return;
    }
    const UBYTE first = FirstListenUnit(paflBus);
    if (point == SOURCE_POINT_NONE)
    {
        SetMatrixListen(paflBus, false, 0);
    }
    else if (IsChannelPoint(point))
    {
        const sChannelPickOff& pickOff = kChannelPickOffs[point];
        if (!pickOff.mKnown)
        {
            DEBUG_ERR_TRACE("Unknown Monitor Select Type");
        }
        if (type == AUDIO_CHANNEL_TYPE_INPUT)
        {
            WriteProcessorListen(mInputProcessor, kInputChannelCodeAddresses[paflBus], kInputPickOffAddresses[paflBus],
                                 left, right, pickOff.mInput);
            // The matrix is switched on last, when the processor already holds the new channels
            // and pick-off, so the bus does not open on the previous selection.
            SetMatrixListen(paflBus, true, LISTEN_SOURCE_INPUT);
        }
        else if (type == AUDIO_CHANNEL_TYPE_MIX)
        {
            const UWORD units[2] = {cFPGAMixProc::GetListenUnitPtr(first), cFPGAMixProc::GetListenUnitPtr(first + 1)};
            const UWORD points[2] = {cFPGAMixProc::GetListenPointPtr(first),
                                     cFPGAMixProc::GetListenPointPtr(first + 1)};
            WriteProcessorListen(mMixProcessor, units, points, left, right, pickOff.mMix);
            SetMatrixListen(paflBus, true, LISTEN_SOURCE_MIX);
        }
    }
    else if (IsFXPoint(point))
    {
        // FX points 1 and 2 have no listen of their own.
        if ((point == SOURCE_POINT_PT_3 || point == SOURCE_POINT_PT_4) && IsFXUnitInRange(fxUnit))
        {
            // Point 3 selects listen A and point 4 listen B, each with its own coefficient per
            // bus: SOURCE_POINT_PT_4 on bus 1 writes the B address of Pafl2. The matrix units are
            // not touched on this path.
            const bool listenA = point == SOURCE_POINT_PT_3;
            const UWORD address =
                paflBus == 0 ? (listenA ? cFPGAFxChannelProc::GetFxChannelFXListenAPafl1CoefAddress(fxUnit)
                                        : cFPGAFxChannelProc::GetFxChannelFXListenBPafl1CoefAddress(fxUnit))
                             : (listenA ? cFPGAFxChannelProc::GetFxChannelFXListenAPafl2CoefAddress(fxUnit)
                                        : cFPGAFxChannelProc::GetFxChannelFXListenBPafl2CoefAddress(fxUnit));
            mFXChannelProcessor->WriteCoefficientMemory(address, kFXListenOnCoefficient);
        }
    }
    else if (IsDynamicsPoint(point))
    {
        const UWORD units[2] = {cFPGADynProc::GetListenUnitPtr(first), cFPGADynProc::GetListenUnitPtr(first + 1)};
        const UWORD points[2] = {cFPGADynProc::GetListenPointPtr(first), cFPGADynProc::GetListenPointPtr(first + 1)};
        // Entries count from the first band, so SOURCE_POINT_DYNEQ_BAND_1, 20, takes entry 4,
        // which is 2160.
        WriteProcessorListen(mDynamicsProcessor, units, points, left, right,
                             kDynamicsPickOffs[point - SOURCE_POINT_MBC_BAND_1]);
        SetMatrixListen(paflBus, true, LISTEN_SOURCE_DYNAMICS);
    }
    else
    {
        DEBUG_ERR_TRACE("Unknown Monitor Select Type");
    }
}

// Switches off the matrix units only; the channel codes and pick-offs stay in the processor until
// another listen writes over them.
void cMonitorManagerDriver::ClearFPGAProcessorListenPoints(UBYTE paflBus)
{
    if (IsListenBusInRange(paflBus, "PAFLNumber Out of Range"))
    {
        SetMatrixListen(paflBus, false, 0);
    }
}

void cMonitorManagerDriver::ClearFXMonitorSettings(UBYTE fxUnit, nMonitor::eSourcePoint, UBYTE)
{
    if (!IsFXUnitInRange(fxUnit))
    {
        return;
    }
    // Zeroes all four listen coefficients of the unit, A and B on both buses, whichever point and
    // bus the caller passes.
    for (UWORD address : {cFPGAFxChannelProc::GetFxChannelFXListenAPafl1CoefAddress(fxUnit),
                          cFPGAFxChannelProc::GetFxChannelFXListenBPafl1CoefAddress(fxUnit),
                          cFPGAFxChannelProc::GetFxChannelFXListenAPafl2CoefAddress(fxUnit),
                          cFPGAFxChannelProc::GetFxChannelFXListenBPafl2CoefAddress(fxUnit)})
    {
        mFXChannelProcessor->WriteCoefficientMemory(address, 0);
    }
}
