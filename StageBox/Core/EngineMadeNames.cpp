#include "StageBox/Core/EngineMadeNames.h"

#include "JVNet/Core/SystemBuilder.h"
#include "StageBox/Core/AudioCoreDM.h"

#include <cctype>
#include <cstring>

namespace
{
// A family: its name around the channel number, which is printed "%02d" from 1 up to the count.
struct sFamily
{
    const char* mBefore;
    const char* mAfter;
    int mCount;
};

constexpr int kInputs = cAudioCoreDM::kNumberOfInputs;
constexpr int kFXChannels = cAudioCoreDM::kNumberOfFXChannels;
constexpr int kFXReturns = cAudioCoreDM::kNumberOfFXReturns;

// Made by the engine's build for every channel of the count, and again with the same numbers
// when an input configuration rebuilds the intermediates.
constexpr sFamily kFamilies[] = {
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

// The number a family's name holds where "%02d" printed it (two digits at least), or -1 when the
// path is not of the family.
int NumberIn(const sFamily& family, const char* path)
{
    const size_t before = std::strlen(family.mBefore);
    if (std::strncmp(path, family.mBefore, before) != 0)
    {
        return -1;
    }
    const char* digits = path + before;
    const char* end = digits;
    int number = 0;
    // More digits than any count has are no number of this family, only a name no one spells.
    while (std::isdigit((unsigned char)*end) && end - digits < 4)
    {
        number = number * 10 + (*end - '0');
        ++end;
    }
    if (end - digits < 2 || std::strcmp(end, family.mAfter) != 0)
    {
        return -1;
    }
    return number;
}
} // namespace

bool nEngineMadeNames::MayBeMade(const char* path)
{
    // Another unit's names are its own engine's to judge.
    if (path == nullptr || std::strchr(path, '/') != nullptr)
    {
        return true;
    }
    for (const sFamily& family : kFamilies)
    {
        const int number = NumberIn(family, path);
        if (number >= 0)
        {
            return number >= 1 && number <= family.mCount;
        }
    }
    return true;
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
