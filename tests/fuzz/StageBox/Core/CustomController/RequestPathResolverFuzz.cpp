// Arbitrary control paths, as runners send them, into the engine's request-path resolver under an
// arbitrary valid state: it must read no word past the path's end, fail with the single empty
// target at the end of what it appended, resolve only to named parameters, and answer a path the
// same way twice.
//
// Input: 11 bytes of mixer configuration as the engine receives it (an invalid one is replaced by
// the default, as the engine refuses it), 6 bytes of stereo-pair flags (bit p of byte p / 8), the
// number of automatic mic mixers, 2 bytes of tap-delay flags for FX units 0 to 15, then the path.
#include "Common/StageBox/InputStereoConfiguration.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "StageBox/Core/CustomController/AssignmentHelper.h"
#include "StageBox/Core/CustomController/ConfigManagerQRM.h"
#include "StageBox/Core/CustomController/SceneNames.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace
{
using CustomController::cAssignmentHelper;
using CustomController::cConfigManagerQRM;
using CustomController::cSceneNames;
using CustomController::tParamTargets;

constexpr const char* kTarget = "StageBoxCustomControllerPathFuzz";
constexpr size_t kMixerBytes = sMixerConfigurationSettings::kJVNetMessageLength;
constexpr size_t kPairBytes = 6;
constexpr size_t kHeaderBytes = kMixerBytes + kPairBytes + 1 + 2;

cSceneNames* gSceneNames = nullptr;

void Check(const std::string& path, const sMixerConfigurationSettings& mixer, const sInputConfigurationSettings& input,
           const std::vector<bool>& taps, UBYTE amms)
{
    const cAssignmentHelper helper(mixer, input);
    UWORD result = 0xFFFF;
    tParamTargets targets{{"left over", 1}};
    cConfigManagerQRM::GetNetObjectNameAndParameter(path, mixer, input, taps, helper, *gSceneNames, result, targets,
                                                    amms);
    if (targets.empty() || (result != 0 && result != 1))
    {
        nFuzz::Fail(kTarget, "an answer without targets or with an unknown result");
    }
    if (result == 1 && (!targets.back().first.empty() || targets.back().second != 0))
    {
        nFuzz::Fail(kTarget, "a failure that does not end with the empty target");
    }
    for (const auto& target : targets)
    {
        if (result == 0 && (target.first.empty() || target.second < 0x1000))
        {
            nFuzz::Fail(kTarget, "a resolved target without a name or a parameter method");
        }
    }
    UWORD again = 0xFFFF;
    tParamTargets second;
    cConfigManagerQRM::GetNetObjectNameAndParameter(path, mixer, input, taps, helper, *gSceneNames, again, second,
                                                    amms);
    if (again != result || second != targets)
    {
        nFuzz::Fail(kTarget, "the same path answered two ways");
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, false);
    gSceneNames = new cSceneNames([](UWORD) { return QString(); }, "StageBox Scene Manager");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < kHeaderBytes)
    {
        return 0;
    }
    cJVNetMessage wire{UWORD(kMixerBytes)};
    for (size_t i = 0; i < kMixerBytes; ++i)
    {
        wire.SetDataBufferUBYTE(data[i], UWORD(i));
    }
    sMixerConfigurationSettings mixer;
    mixer.UnpackJVNetMessage(wire, 0);
    if (!mixer.IsValid())
    {
        mixer = sMixerConfigurationSettings();
    }
    sInputConfigurationSettings input;
    for (int pair = 0; pair < sIPStereoConfigurationData::kNumberOfInputPairs; ++pair)
    {
        input.mIsStereo[pair] = (data[kMixerBytes + size_t(pair / 8)] >> (pair % 8)) & 1;
    }
    const UBYTE amms = data[kMixerBytes + kPairBytes];
    const unsigned tapBits = unsigned(data[kHeaderBytes - 2]) << 8 | data[kHeaderBytes - 1];
    std::vector<bool> taps(cConfigManagerQRM::kNumberOfFXUnits);
    for (size_t unit = 0; unit < taps.size(); ++unit)
    {
        taps[unit] = (tapBits >> unit) & 1;
    }
    Check(std::string(reinterpret_cast<const char*>(data) + kHeaderBytes, size - kHeaderBytes), mixer, input, taps,
          amms);
    return 0;
}
