#include "StageBox/Core/CustomController/AssignmentHelper.h"

#include "JVNet/Core/Trace.h"

#include <cstdio>

namespace CustomController
{
namespace
{
// Where a type's count of channels comes from.
enum eChannelCount : UBYTE
{
    FIXED_COUNT,
    MONO_GROUPS,
    STEREO_GROUPS,
    MONO_AUXES,
    STEREO_AUXES,
    MONO_FX_SENDS,
    STEREO_FX_SENDS,
    MAINS,
    MONO_MATRICES,
    STEREO_MATRICES,
};

// One manager per strip type 1 to 12: name parameters 4096 + n, colour parameters mColour + n.
struct sNameColourManager
{
    const char* mName;
    eChannelCount mCount;
    int mFixedCount;
    int mColour;
};

constexpr int kNameParameter = 0x1000;
constexpr int kFirstType = INPUT_CHANNEL;
constexpr int kLastType = DCA_CHANNEL;

constexpr sNameColourManager kManagers[kLastType - kFirstType + 1] = {
    {"Input Channel Name Colour Manager", FIXED_COUNT, 64, 4192},
    {"Mono Group Channel Name Colour Manager", MONO_GROUPS, 0, 4152},
    {"Stereo Group Channel Name Colour Manager", STEREO_GROUPS, 0, 4124},
    {"Mono Aux Channel Name Colour Manager", MONO_AUXES, 0, 4152},
    {"Stereo Aux Channel Name Colour Manager", STEREO_AUXES, 0, 4124},
    {"Mono FX Send Channel Name Colour Manager", MONO_FX_SENDS, 0, 4112},
    {"Stereo FX Send Channel Name Colour Manager", STEREO_FX_SENDS, 0, 4112},
    {"Main Channel Name Colour Manager", MAINS, 0, 4102},
    {"Mono Matrix Channel Name Colour Manager", MONO_MATRICES, 0, 4152},
    {"Stereo Matrix Channel Name Colour Manager", STEREO_MATRICES, 0, 4124},
    {"FX Return Channel Name Colour Manager", FIXED_COUNT, 16, 4112},
    {"DCA Channel Name Colour Manager", FIXED_COUNT, 16, 4112},
};

const sNameColourManager* ManagerOf(eChannelStripType type)
{
    return type >= kFirstType && type <= kLastType ? &kManagers[type - kFirstType] : nullptr;
}

int CountOf(const sNameColourManager& manager, const sMixerConfigurationSettings& mixer)
{
    switch (manager.mCount)
    {
    case MONO_GROUPS:
        return mixer.mNumberOfMonoGroups;
    case STEREO_GROUPS:
        return mixer.mNumberOfStereoGroups;
    case MONO_AUXES:
        return mixer.mNumberOfMonoAuxes;
    case STEREO_AUXES:
        return mixer.mNumberOfStereoAuxes;
    case MONO_FX_SENDS:
        return mixer.mNumberOfMonoFXSends;
    case STEREO_FX_SENDS:
        return mixer.mNumberOfStereoFXSends;
    case MAINS:
        return mixer.GetNumberOfMainMixChannels();
    case MONO_MATRICES:
        return mixer.mNumberOfMonoMatrices;
    case STEREO_MATRICES:
        return mixer.mNumberOfStereoMatrices;
    case FIXED_COUNT:
        break;
    }
    return manager.mFixedCount;
}
} // namespace

cAssignmentHelper::cAssignmentHelper(const sMixerConfigurationSettings& mixerConfig,
                                     const sInputConfigurationSettings& inputConfig)
    : cSoftControlAssignmentHelpersBase(mixerConfig, inputConfig, "", "", true)
{
}

cAssignmentHelper::~cAssignmentHelper() = default;

UWORD cAssignmentHelper::GetOutputBalanceParameter(sChannelStripKey key) const
{
    switch (key.mChannelStripType)
    {
    case STEREO_GROUP_CHANNEL:
    case STEREO_AUX_CHANNEL:
    case MAIN_CHANNEL:
    case STEREO_MATRIX_CHANNEL:
        // A strip the configuration does not have would otherwise borrow mix 0's balance.
        return ChannelExists(key) ? UWORD(kOutputBalanceParameter + GetChannelParameterOffset(key)) : 0;
    default:
        return 0;
    }
}

void cAssignmentHelper::GetNameAndColourManagerName(char* name, eChannelStripType type) const
{
    const sNameColourManager* manager = ManagerOf(type);
    name[0] = '\0';
    if (manager == nullptr)
    {
        DEBUG_ERR_TRACE("Not supported channel type");
        return;
    }
    snprintf(name, kNameLength, "%s", manager->mName);
}

void cAssignmentHelper::GetNameAndColourManagerParameters(int& nameParameter, int& colourParameter,
                                                          eChannelStripType type, int number) const
{
    const sNameColourManager* manager = ManagerOf(type);
    if (manager == nullptr || number < 0 || number >= CountOf(*manager, GetMixerConfiguration()))
    {
        return;
    }
    nameParameter = kNameParameter + number;
    colourParameter = manager->mColour + number;
}
} // namespace CustomController
