/*
 * Builds the ordered list of object names, with their merge and status flags, that a scene store
 * collects. StoreList appends three runs to one vector: names generated from the configuration's
 * counts, the names its caller supplies for the cards, and the expanded system table. The helpers
 * only append, so the order of the calls is the order of the result. Channel numbers count from 0
 * in the code and from 1 in the names.
 */
#include "StageBox/Core/StageBoxSceneContents.h"

#include <cstdio>

namespace nStageBoxSceneContents
{
namespace
{
// Every format must take a string, an int and a string in that order, because Format passes
// exactly those; their order here is the order within a mix.
constexpr const char* kMixFormats[] = {
    "Mix Delay, %s Channel %02d %s",         "Digital Attenuator, %s Channel %02d %s",
    "Parametric EQ, %s Channel %02d %s",     "Graphic EQ, %s Channel %02d %s",
    "Compressor, %s Channel %02d %s",        "Compressor side chain source, %s Channel %02d %s",
    "Insert, %s Channel %02d %s",
};
constexpr const char* kLeft = "Left";
constexpr const char* kRight = "Right";
constexpr const char* kMono = "";

// The longest mix name, "Compressor side chain source, Stereo Matrix Channel 01 Right", has 60
// characters; snprintf would cut a name at 95.
std::string Format(const char* format, const char* type, int number, const char* side)
{
    char name[96];
    std::snprintf(name, sizeof(name), format, type, number, side);
    return name;
}

// The processing of both sides comes before either send source: 7 + 7 + 2 = 16 entries, all with
// the same number.
void AddStereoMix(std::vector<sSceneContentsEntry>& list, const char* type, UBYTE number, bool sendSource)
{
    AddMix(list, type, kLeft, number);
    AddMix(list, type, kRight, number);
    if (sendSource)
    {
        AddSendSourceSelect(list, type, kLeft, number);
        AddSendSourceSelect(list, type, kRight, number);
    }
}

void AddMonoMix(std::vector<sSceneContentsEntry>& list, const char* type, UBYTE number, bool sendSource)
{
    AddMix(list, type, kMono, number);
    if (sendSource)
    {
        AddSendSourceSelect(list, type, kMono, number);
    }
}

// Stereo mains pair channels 0+1 and 4+5; channels 2 and 3 stay mono.
void AddMains(std::vector<sSceneContentsEntry>& list, const sMixerConfigurationSettings& configuration)
{
    const UBYTE count = configuration.GetNumberOfMainMixChannels();
    // With six stereo mains, k = 0 and 4 add 16 entries each and k = 2 and 3 add 8 each. Channels
    // 1 and 5 add nothing, being the right sides of their pairs: the second pair is named "Channel
    // 05 Left" and "Channel 05 Right".
    for (UBYTE k = 0; k < count && k <= 5; ++k)
    {
        if (!configuration.mStereoLRChannels)
        {
            AddMonoMix(list, "Main", k, true);
        }
        else if (k == 0 || k == 4)
        {
            AddStereoMix(list, "Main", k, true);
        }
        else if (k == 2 || k == 3)
        {
            AddMonoMix(list, "Main", k, true);
        }
    }
}
} // namespace

void AddMix(std::vector<sSceneContentsEntry>& list, const char* type, const char* side, UBYTE number)
{
    for (const char* format : kMixFormats)
    {
        // The sum is an int, so number 255 becomes 256 and does not wrap. Both flags keep their
        // false defaults.
        list.push_back({Format(format, type, number + 1, side)});
    }
}

void AddSendSourceSelect(std::vector<sSceneContentsEntry>& list, const char* type, const char* side, UBYTE number)
{
    list.push_back({Format("Send Source Select, %s %02d %s", type, number + 1, side)});
}

void AddDynamicObjects(std::vector<sSceneContentsEntry>& list, const sMixerConfigurationSettings& configuration)
{
    for (UBYTE n = 0; n < configuration.mNumberOfMonoGroups; ++n)
    {
        AddMonoMix(list, "Mono Group", n, true);
    }
    for (UBYTE n = 0; n < configuration.mNumberOfStereoGroups; ++n)
    {
        AddStereoMix(list, "Stereo Group", n, true);
    }
    // FX sends get a source select but none of the seven processing objects, unlike the groups and
    // auxes.
    for (UBYTE n = 0; n < configuration.mNumberOfMonoFXSends; ++n)
    {
        AddSendSourceSelect(list, "Mono FX", kMono, n);
    }
    for (UBYTE n = 0; n < configuration.mNumberOfMonoAuxes; ++n)
    {
        AddMonoMix(list, "Mono Aux", n, true);
    }
    for (UBYTE n = 0; n < configuration.mNumberOfStereoFXSends; ++n)
    {
        AddSendSourceSelect(list, "Stereo FX", kLeft, n);
        AddSendSourceSelect(list, "Stereo FX", kRight, n);
    }
    for (UBYTE n = 0; n < configuration.mNumberOfStereoAuxes; ++n)
    {
        AddStereoMix(list, "Stereo Aux", n, true);
    }
    AddMains(list, configuration);
    // Matrices are the reverse of FX sends: processing objects, but no send source select.
    for (UBYTE n = 0; n < configuration.mNumberOfMonoMatrices; ++n)
    {
        AddMonoMix(list, "Mono Matrix", n, false);
    }
    for (UBYTE n = 0; n < configuration.mNumberOfStereoMatrices; ++n)
    {
        AddMix(list, "Stereo Matrix", kLeft, n);
        AddMix(list, "Stereo Matrix", kRight, n);
    }
}

void AddSystemObjects(std::vector<sSceneContentsEntry>& list)
{
    for (const sSceneSystemObjectRow& row : kSystemObjects)
    {
        for (int instance = 1; instance <= row.mCount; ++instance)
        {
            char name[96];
            // A format without a conversion ignores the surplus argument, so single-instance rows
            // need no separate case.
            std::snprintf(name, sizeof(name), row.mFormat, instance);
            list.push_back({name, row.mMerge, row.mWithStatus});
        }
    }
}

std::vector<sSceneContentsEntry> StoreList(const sMixerConfigurationSettings& configuration,
                                           const std::vector<std::string>& cardObjects)
{
    std::vector<sSceneContentsEntry> list;
    // Room for 2332 + 512 = 2844 entries saves reallocations; it is not a limit.
    list.reserve(size_t(kNumberOfSystemObjects) + 512);
    AddDynamicObjects(list, configuration);
    for (const std::string& card : cardObjects)
    {
        list.push_back({card});
    }
    AddSystemObjects(list);
    return list;
}
} // namespace nStageBoxSceneContents
