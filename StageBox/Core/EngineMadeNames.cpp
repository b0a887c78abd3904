#include "StageBox/Core/EngineMadeNames.h"

#include "JVNet/Core/SystemBuilder.h"
#include "StageBox/Core/AudioCoreDM.h"

#include <iterator>

namespace
{
constexpr int kInputs = cAudioCoreDM::kNumberOfInputs;
constexpr int kFXChannels = cAudioCoreDM::kNumberOfFXChannels;
constexpr int kFXReturns = cAudioCoreDM::kNumberOfFXReturns;

// Made by the engine's build for every channel of the count, and again with the same numbers
// when an input configuration rebuilds the intermediates.
constexpr sNumberedNameFamily kFamilies[] = {
    {"Input Channel ", "", kInputs},
    {"Compressor, Input Channel ", "", kInputs},
    {"Compressor, Input Channel ", " - Intermediate", kInputs},
    {"Compressor side chain source, Input Channel ", "", kInputs},
    {"Delay, Input Channel ", "", kInputs},
    {"Delay, Input Channel ", " - Intermediate", kInputs},
    {"Digital Attenuator Input Channel ", "", kInputs},
    {"Direct Output, Input Channel ", "", kInputs},
    {"Gate, Input Channel ", "", kInputs},
    {"Gate, Input Channel ", " - Intermediate", kInputs},
    {"Gate side chain source, Input Channel ", "", kInputs},
    {"Highpass Filter Input Channel ", "", kInputs},
    {"Highpass Filter Input Channel ", " - Intermediate", kInputs},
    {"Insert 1, Input Channel ", "", kInputs},
    {"Insert 1, Input Channel ", " - Intermediate", kInputs},
    {"Insert 2, Input Channel ", "", kInputs},
    {"Insert 2, Input Channel ", " - Intermediate", kInputs},
    {"Lowpass Filter Input Channel ", "", kInputs},
    {"Lowpass Filter Input Channel ", " - Intermediate", kInputs},
    {"Parametric EQ, Input Channel ", "", kInputs},
    {"Parametric EQ, Input Channel ", " - Intermediate", kInputs},
    {"Preamp Model Input Channel ", "", kInputs},
    {"Preamp Model Input Channel ", " - Intermediate", kInputs},
    {"Processing Ordering Select, Input Channel ", "", kInputs},
    {"SC Select Compressor, Input Channel ", " - Intermediate", kInputs},
    {"SC Select Gate, Input Channel ", " - Intermediate", kInputs},
    {"SCF Gate, Input Channel ", "", kInputs},
    {"SCF Gate, Input Channel ", " - Intermediate", kInputs},
    {"Stereo Image Input Channel ", "", kInputs},
    {"Stereo Image Input Channel ", " - Intermediate", kInputs},
    {"Virtual Sound Check Input Channel ", " - Intermediate", kInputs},
    {"FX Channel ", "", kFXChannels},
    {"Parametric EQ, FX Channel ", "", kFXChannels},
    {"Parametric EQ, FX Return ", " - Intermediate", kFXReturns},
};
} // namespace

bool nEngineMadeNames::MayBeMade(const char* path)
{
    return cSystemBuilder::FamiliesMayMake(kFamilies, std::size(kFamilies), path);
}

void nEngineMadeNames::Install(const void* owner)
{
    if (gSystemBuilder != nullptr)
    {
        gSystemBuilder->SetMadeByConfiguration(owner, &MayBeMade);
    }
}

void nEngineMadeNames::Withdraw(const void* owner)
{
    if (gSystemBuilder != nullptr)
    {
        gSystemBuilder->SetMadeByConfiguration(owner, nullptr);
    }
}
