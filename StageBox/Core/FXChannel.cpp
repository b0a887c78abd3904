/*
 * Builds the parametric EQ of one FX channel and passes resets, inform settings and recall-filter
 * changes on to it. The constructor creates the EQ and nothing replaces it later, so the other
 * methods use it without a null check.
 */
#include "StageBox/Core/FXChannel.h"

#include "Common/StageBox/EngineSceneSafeRecallFilters.h"

#include "StageBox/Core/FPGAFxChannelProc.h"
#include "StageBox/Core/ParametricEQDriver.h"
#include "StageBox/Core/ParametricEQUnit.h"

#include <cstdio>

namespace
{
// The EQ runs at the processor's 96 kHz, its words in S3.28.
constexpr UBYTE kBands = 4;
constexpr double kDivisor = 1.0;
constexpr double kSamplePeriod = 1.0 / 96000.0;
constexpr double kSampleRate = 96000.0;
// This is 2 to the power 28, the value of 1.0 in S3.28; 0.5 would be 0x08000000.
constexpr unsigned kCoefficientScale = 0x10000000;
} // namespace

cFXChannel::cFXChannel(UBYTE channel, cNonVolatileStorageManager& storage, cFPGAFxChannelProc* processor)
{
    CreateParametricEQ(channel, storage, processor);
    // Comes after the EQ is built, and runs again for each channel constructed with a processor.
    if (processor != nullptr)
    {
        processor->USBStart();
    }
}

// Defined here, where cParametricEQDriver is a complete type, because the unique_ptr must be able
// to delete it.
cFXChannel::~cFXChannel() = default;

void cFXChannel::CreateParametricEQ(UBYTE channel, cNonVolatileStorageManager& storage,
                                    cFPGAFxChannelProc* processor)
{
    char name[64];
    // Channels count from 0 but names from 1: channel 0 becomes "Parametric EQ, FX Channel 01".
    snprintf(name, sizeof(name), kParametricEQNameFormat, int(channel) + 1);
    mParametricEQ = std::make_unique<cParametricEQDriver>(
        name, kBands, storage, kDivisor, kSamplePeriod, kSampleRate, kCoefficientScale,
        cFPGAFxChannelProc::GetPEQCoeffBase(channel), processor, false, false, kParametricEQAttributesName, nullptr, 0,
        false, true);
}

void cFXChannel::Reset()
{
    mParametricEQ->Reset();
}

void cFXChannel::SetAudioObjectsAllowInformOtherObjects(bool allow)
{
    mParametricEQ->GetParametricEQUnit()->mInformOthersEnabled = allow;
}

void cFXChannel::RecallFilterChanged(const sFXSceneSafeRecallFilter& filter)
{
    mParametricEQ->SetRecallFilter(filter.mFlags[sFXSceneSafeRecallFilter::FX_PEQ]);
}
