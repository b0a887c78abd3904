/*
 * Turns the manager's requests into words for the FX DSP and for the FX return channel: code
 * images, coefficients, mutes and wet and dry gains. Parameters and constants are passed on to the
 * active program's driver, found in the driver table. Nearly every method reaches the manager
 * through mFXDriverData, so SetFXDriverData has to come first; until then most calls do nothing.
 * Two helpers let a driver spread a change over several ticks by switching the manager between
 * idle and waiting.
 */
#include "JVFXSystem/CPPHostCode/Manager/FXManagerDriverBase.h"

#include "Common/Misc/CoeffLookup.h"
#include "JVFXSystem/CPPHostCode/Manager/FXDriverTable.h"
#include "JVFXSystem/CPPHostCode/Manager/FXDriverClearing.h"
#include "JVFXSystem/CPPHostCode/Manager/FXManager.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/FPGAFxChannelProc.h"
#include "StageBox/Core/FXProgramImages.h"
#include "StageBox/Core/TrelonFDSPFx.h"

#include <algorithm>
#include <cmath>

namespace
{
// This is 2^28, so 1.0 becomes 0x10000000 and a signed 32-bit word spans -8 to just under 8.
constexpr double kWordScale = 268435456.0;
constexpr SWORD kGainOffFloor = -32766;
constexpr UBYTE kCore0 = 0;
constexpr UBYTE kCore1 = 1;
constexpr UBYTE kBiquadWords = 5;
} // namespace

cFXManagerDriverBase::cFXManagerDriverBase(cFPGAFxChannelProc* fxChannels)
    : mFrequencyRamp{1000, 1000, 0}, mFXChannels(fxChannels)
{
}

cFXManagerDriverBase::~cFXManagerDriverBase()
{
    // The driver data is owned here; the manager it points to is not, and is left alone.
    delete mFXDriverData;
}

void cFXManagerDriverBase::SetFXDriverData(cFXManager* manager)
{
    // The first manager stays: a second call is traced and ignored, so driver data already in use
    // is neither leaked nor replaced.
    if (mFXDriverData != nullptr)
    {
        DEBUG_ERR_TRACE("mFXDriverData already set!");
        return;
    }
    mFXDriverData = new sFXDriverData{this, manager};
}

// ---------------------------------------------------------------- coefficient words

ULONG cFXManagerDriverBase::BiquadWord(double coefficient)
{
    // Far outside the word's range a coefficient is a fault upstream; it is held at the word's limits.
    const double scaled = std::trunc(coefficient * kWordScale);
    // The upper limit is 8 below the largest signed word, so adding 8 in the next line cannot
    // overflow. As an example, 0.5 becomes 134217728 and is returned as 134217736.
    const double limited = std::min(std::max(scaled, -2147483648.0), 2147483639.0);
    return ULONG(SLONG(limited) + 8);
}

ULONG cFXManagerDriverBase::GainWord(SWORD gain)
{
    return ULONG(COEFF_LOOKUP.GetCoeffS3d24(gain, 0, 0));
}

void cFXManagerDriverBase::WriteCoef(UBYTE core, ULONG address, ULONG value, bool first, bool second) const
{
    // Without driver data, manager or DSP the write is dropped silently, so callers need no check
    // of their own.
    cFXManager* manager = mFXDriverData != nullptr ? mFXDriverData->mFXManager : nullptr;
    if (manager != nullptr && manager->GetFXDSP() != nullptr)
    {
        manager->GetFXDSP()->WriteFxCoef(manager->GetFXNumber(), core, address, value, first, second);
    }
}

void cFXManagerDriverBase::WriteCoefs(UBYTE core, const sFXCoefWord* words, size_t count, bool first) const
{
    for (size_t i = 0; i < count; ++i)
    {
        WriteCoef(core, words[i].mAddress, words[i].mValue, first, false);
    }
}

void cFXManagerDriverBase::WriteBiquad(UBYTE core, ULONG address, const sFXBiquad& biquad) const
{
    cFXManager* manager = mFXDriverData != nullptr ? mFXDriverData->mFXManager : nullptr;
    if (manager == nullptr || manager->GetFXDSP() == nullptr)
    {
        return;
    }
    // The order is fixed: the feed-forward words from the oldest sample to the newest, then the
    // feedback words likewise. Swapping any two gives another filter without any error.
    const ULONG words[kBiquadWords] = {BiquadWord(biquad.mB2), BiquadWord(biquad.mB1), BiquadWord(biquad.mB0),
                                       BiquadWord(biquad.mA2), BiquadWord(biquad.mA1)};
    manager->GetFXDSP()->WriteMultipleFxBiquadCoefs(manager->GetFXNumber(), core, address, 1, words);
}

void cFXManagerDriverBase::WriteBiquads(UBYTE core, const ULONG* addresses, size_t count,
                                        const sFXBiquad& biquad) const
{
    for (size_t i = 0; i < count; ++i)
    {
        WriteBiquad(core, addresses[i], biquad);
    }
}

// ---------------------------------------------------------------- code images

void cFXManagerDriverBase::LoadPair(const void* core0, const void* core1) const
{
    cFXManager* manager = mFXDriverData != nullptr ? mFXDriverData->mFXManager : nullptr;
    if (manager == nullptr || manager->GetFXDSP() == nullptr)
    {
        return;
    }
    cTrelonFDSPFx* dsp = manager->GetFXDSP();
    dsp->LoadFxProgramCode(manager->GetFXNumber(), kCore0, static_cast<const FPGAControlBus::sDataWord*>(core0));
    dsp->LoadFxProgramCode(manager->GetFXNumber(), kCore1, static_cast<const FPGAControlBus::sDataWord*>(core1));
}

void cFXManagerDriverBase::LoadActiveProgramFXCode()
{
    cFXManager* manager = mFXDriverData != nullptr ? mFXDriverData->mFXManager : nullptr;
    if (manager == nullptr)
    {
        return;
    }
    const eJVFXProgramType program = manager->GetProgType();
    // The empty rack's images are the fallback, so a program number out of range still replaces
    // the scrub code with a defined pair. JVFX_MUTE itself counts as out of range here.
    nFXProgramImages::sImagePair pair = nFXProgramImages::GetImagePair(JVFX_EMPTY_RACK, true);
    if (program < 0 || program >= JVFX_MUTE)
    {
        DEBUG_ERR_TRACE("mFXNum: %d  eJVFXProgramType: %d out of range)", int(manager->GetFXNumber()), int(program));
    }
    else if (program == JVFX_BYPASS)
    {
        // "Bypass" runs the first empty image on both cores.
        pair.mSubChannel1 = pair.mSubChannel0;
    }
    else
    {
        pair = nFXProgramImages::GetImagePair(UBYTE(program), true);
    }
    LoadPair(pair.mSubChannel0, pair.mSubChannel1);
}

void cFXManagerDriverBase::LoadIntermediateScrub()
{
    const nFXProgramImages::sImagePair pair = nFXProgramImages::GetIntermediateScrubPair();
    LoadPair(pair.mSubChannel0, pair.mSubChannel1);
    if (mFXDriverData != nullptr)
    {
        // The constants follow the images they belong to, and are skipped when there is no driver
        // data.
        sFXDriverIntermediateScrub::IntermediateScrubConstIni(*mFXDriverData);
    }
}

void cFXManagerDriverBase::LoadAndInitialiseMemoryScrub()
{
    const nFXProgramImages::sImagePair pair = nFXProgramImages::GetMemoryScrubPair();
    LoadPair(pair.mSubChannel0, pair.mSubChannel1);
    if (mFXDriverData != nullptr)
    {
        sFXDriverMemoryScrub::MemoryScrubConstIni(*mFXDriverData);
    }
}

void cFXManagerDriverBase::EraseAllCoefsAndFlags()
{
    // Both cores are zeroed over their whole range, so a coefficient that the next program's
    // driver does not write reads as zero and not as a leftover of the previous program.
    for (UWORD address = 0; address < kCoefficientsPerCore; ++address)
    {
        WriteCoef(kCore0, address, 0, true, false);
        WriteCoef(kCore1, address, 0, true, false);
    }
    cFXManager* manager = mFXDriverData != nullptr ? mFXDriverData->mFXManager : nullptr;
    if (manager != nullptr && manager->GetFXDSP() != nullptr)
    {
        manager->GetFXDSP()->ClearFxFlags(manager->GetFXNumber(), kCore0);
        manager->GetFXDSP()->ClearFxFlags(manager->GetFXNumber(), kCore1);
    }
}

bool cFXManagerDriverBase::IsComandQueueEmpty() const
{
    cFXManager* manager = mFXDriverData != nullptr ? mFXDriverData->mFXManager : nullptr;
    // With no manager or DSP the queue counts as empty; otherwise the load sequence would stay in
    // its queue wait for good, with the slot muted.
    return manager == nullptr || manager->GetFXDSP() == nullptr || manager->GetFXDSP()->IsCommandQueueEmpty();
}

// ---------------------------------------------------------------- the program's driver

void cFXManagerDriverBase::InitialiseActiveProgramFXCode()
{
    cFXManager* manager = mFXDriverData != nullptr ? mFXDriverData->mFXManager : nullptr;
    if (manager == nullptr)
    {
        return;
    }
    const sFXProgramDriver* driver = GetFXProgramDriver(manager->GetProgType());
    if (driver == nullptr)
    {
        DEBUG_ERR_TRACE("mFXNum: %d  eJVFXProgramType: %d out of range)", int(manager->GetFXNumber()),
                        int(manager->GetProgType()));
        return;
    }
    // A driver entry without a constant function is legal and simply has nothing to set up.
    if (driver->mConstIni != nullptr)
    {
        driver->mConstIni(*mFXDriverData);
    }
}

bool cFXManagerDriverBase::ProcessFXParameter(UBYTE slot, const sJVFXCCParameter& parameter)
{
    cFXManager* manager = mFXDriverData != nullptr ? mFXDriverData->mFXManager : nullptr;
    if (manager == nullptr)
    {
        return false;
    }
    const sFXProgramDriver* driver = GetFXProgramDriver(manager->GetProgType());
    // A program without a table entry is treated as one that refuses parameters.
    const eFXParameterHandling handling = driver != nullptr ? driver->mHandling : FX_PARAMETERS_REFUSED;
    if (handling == FX_PARAMETERS_DRIVER && driver->mProcessParameter != nullptr)
    {
        driver->mProcessParameter(*mFXDriverData, parameter);
        return true;
    }
    // No driver will run for this slot, so its pending flag is cleared here; left set, the manager
    // would offer the slot again on each tick. Only a refusal is traced, other handlings pass
    // quietly.
    manager->ClearParameterPending(slot);
    if (handling == FX_PARAMETERS_REFUSED)
    {
        DEBUG_ERR_TRACE("FX %d, mActiveProgramTypeIndex %d not handled", int(manager->GetFXNumber()),
                        int(manager->GetProgType()));
    }
    return false;
}

// ---------------------------------------------------------------- the FX return channel

void cFXManagerDriverBase::WriteChannelGain(UWORD address, SWORD gain) const
{
    if (mFXChannels != nullptr)
    {
        mFXChannels->WriteCoefficientMemory(address, ULONG(COEFF_LOOKUP.GetCoeffS3d24(gain, 0, 0)));
    }
}

void cFXManagerDriverBase::MuteFXOutputs(bool mute)
{
    cFXManager* manager = mFXDriverData != nullptr ? mFXDriverData->mFXManager : nullptr;
    // Unmuting takes the way through the manager, which calls WetDry with the stored gains. That
    // also keeps an active bypass in force after a program load.
    if (!mute)
    {
        if (manager != nullptr)
        {
            manager->RestoreWetDry();
        }
        return;
    }
    if (mFXChannels != nullptr && manager != nullptr)
    {
        // Only the wet gain is set to zero; the dry gain is left as it was.
        mFXChannels->WriteCoefficientMemory(
            cFPGAFxChannelProc::GetFxChanelWetCoefAddress(manager->GetAbsoluteFXNumber()), 0);
    }
}

void cFXManagerDriverBase::MuteFXInputs(bool mute)
{
    cFXManager* manager = mFXDriverData != nullptr ? mFXDriverData->mFXManager : nullptr;
    if (mFXChannels == nullptr || manager == nullptr)
    {
        return;
    }
    const UBYTE channel = manager->GetAbsoluteFXNumber();
    const ULONG value = mute ? 0 : kUnity;
    mFXChannels->WriteCoefficientMemory(cFPGAFxChannelProc::GetFxChannelFXSendLeftMuteCoefAddress(channel), value);
    mFXChannels->WriteCoefficientMemory(cFPGAFxChannelProc::GetFxChannelFXSendRightMuteCoefAddress(channel), value);
}

void cFXManagerDriverBase::WetDry(SWORD dry, SWORD wet)
{
    cFXManager* manager = mFXDriverData != nullptr ? mFXDriverData->mFXManager : nullptr;
    if (manager == nullptr)
    {
        return;
    }
    const UBYTE channel = manager->GetAbsoluteFXNumber();
    const UWORD wetAddress = cFPGAFxChannelProc::GetFxChanelWetCoefAddress(channel);
    const UWORD dryAddress = cFPGAFxChannelProc::GetFxChanelDryCoefAddress(channel);
    // In bypass both arguments are ignored, so a gain change made meanwhile takes effect only when
    // bypass ends and the stored gains are written again.
    if (mBypass)
    {
        WriteChannelGain(wetAddress, kBypassWetGain);
        WriteChannelGain(dryAddress, kGainOff);
        return;
    }
    // The offset is added in int and held at the top gain: a loud setting never wraps to near silence.
    auto offset = [](SWORD gain) { return SWORD(std::min(int(gain) + kBypassWetGain, 32767)); };
    // Gains of -32767 and -32768 count as off and skip the offset, which would otherwise lift
    // them; -32766 is the lowest gain that gets it.
    WriteChannelGain(wetAddress, wet < kGainOffFloor ? kGainOff : offset(wet));
    WriteChannelGain(dryAddress, dry < kGainOffFloor ? kGainOff : offset(dry));
}

void cFXManagerDriverBase::BypassWetDry(bool bypass)
{
    // The flag is set before anything is written because WetDry reads it on both paths below, and
    // it is kept even when there is no manager yet.
    mBypass = bypass;
    cFXManager* manager = mFXDriverData != nullptr ? mFXDriverData->mFXManager : nullptr;
    if (manager == nullptr)
    {
        return;
    }
    if (bypass)
    {
        WetDry(kGainOff, kGainOff);
    }
    else
    {
        manager->RestoreWetDry();
    }
}

// ---------------------------------------------------------------- spreading a change over ticks

eRampState cFXManagerDriverBase::NewOffsetRampState()
{
    cFXManager* manager = mFXDriverData != nullptr ? mFXDriverData->mFXManager : nullptr;
    if (manager == nullptr)
    {
        return RAMP_NOT_RAMPING;
    }
    switch (manager->GetJVFXProgramState())
    {
    case cFXManager::PROGRAM_IDLE:
        // The first call for a change puts the manager into waiting, so that its tick comes back
        // to this slot alone until the ramp has finished.
        manager->EnableParameterLoadingIfIdle();
        mRampState = RAMP_COUNTING_IN;
        return RAMP_COUNTING_IN;
    case cFXManager::PROGRAM_LOADING:
        // No ramp during a load: the caller is told so at once and the change is not spread.
        return RAMP_NOT_RAMPING;
    case cFXManager::PROGRAM_WAITING:
        break;
    default:
        DEBUG_ERR_TRACE("Unknown State");
        return RAMP_NOT_RAMPING;
    }
    // Counting in 20 calls, then one start, six ramping and six settling.
    switch (mRampState)
    {
    // Counted with the idle call that starts it, a ramp takes 35 calls: 21 counting in, one start,
    // six ramping, six settling and one finished. At one call per 20 ms tick that is 680 ms from
    // the first call to the last.
    case RAMP_COUNTING_IN:
        return CountTo(20, RAMP_COUNTING_IN, RAMP_START);
    case RAMP_START:
        mRampState = RAMP_RAMPING;
        return RAMP_RAMPING;
    case RAMP_RAMPING:
        return CountTo(5, RAMP_RAMPING, RAMP_SETTLING);
    case RAMP_SETTLING:
        if (CountTo(5, RAMP_SETTLING, RAMP_FINISHED) == RAMP_FINISHED)
        {
            // Setting the manager idle belongs to the last call: without it the manager would keep
            // returning to this slot, and neither other values nor a new program would be served.
            manager->ConditionalIdle();
            return RAMP_FINISHED;
        }
        return RAMP_SETTLING;
    default:
        DEBUG_ERR_TRACE("Invalid RampState %d", int(mRampState));
        return RAMP_NOT_RAMPING;
    }
}

eRampState cFXManagerDriverBase::CountTo(UBYTE count, eRampState current, eRampState next)
{
    // Returns current for count calls and next on the one after, with the counter back at 0 for
    // the following phase. With a count of 5, calls one to five give current and the sixth gives
    // next.
    if (mRampCounter == count)
    {
        mRampCounter = 0;
        mRampState = next;
        return next;
    }
    ++mRampCounter;
    return current;
}

bool cFXManagerDriverBase::IfIdleThenMuteReturnAndWaitToProcessParameters(UWORD waitMs)
{
    cFXManager* manager = mFXDriverData != nullptr ? mFXDriverData->mFXManager : nullptr;
    if (manager == nullptr)
    {
        return false;
    }
    const ULONGLONG now = manager->NowMs();
    switch (manager->GetJVFXProgramState())
    {
    case cFXManager::PROGRAM_WAITING:
        // A clock that went back counts as time passed: the wait never stalls.
        return now >= mWaitStartMs && now - mWaitStartMs < waitMs;
    case cFXManager::PROGRAM_LOADING:
        // During a load there is no wait, and the driver may write straight away.
        return false;
    case cFXManager::PROGRAM_IDLE:
        manager->EnableParameterLoadingIfIdle();
        // The start time is taken only on leaving idle, so repeated calls in the same wait do not
        // prolong it.
        mWaitStartMs = now;
        return true;
    default:
        DEBUG_ERR_TRACE("Unknown State");
        return false;
    }
}

void cFXManagerDriverBase::ReinstateFX()
{
    if (mFXDriverData != nullptr && mFXDriverData->mFXManager != nullptr)
    {
        // Ends a wait begun above; in idle or during a load this changes nothing.
        mFXDriverData->mFXManager->ConditionalUnmuteAndIdle();
    }
}
