#pragma once

// Which engine objects an engine scene holds, in store order: the mixes of
// the current mixer configuration, the option cards' objects, then the fixed
// system objects. Names are the exact net-object names under which the engine
// creates its objects. Plain functions over values; no lock.
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "JVNet/Core/Types.h"

#include <string>
#include <vector>

struct sSceneSystemObjectRow
{
    UWORD mCount;        // instances, numbered from 1
    const char* mFormat; // takes the instance number, when it has a "%02d"
    bool mMerge;         // a relative update sends it the base and the stored status
    bool mWithStatus;    // an absolute update sends its stored status
};

struct sSceneContentsEntry
{
    std::string mName;
    bool mMerge = false;
    bool mWithStatus = false;

    bool operator==(const sSceneContentsEntry& other) const
    {
        return mName == other.mName && mMerge == other.mMerge && mWithStatus == other.mWithStatus;
    }
};

namespace nStageBoxSceneContents
{
constexpr int kNumberOfSystemObjectRows = 57;
constexpr int kNumberOfSystemObjects = 2332;

// The engine's fixed objects, in store order. The names' irregular capitals
// and commas are the engine's own ("port B", "Stagebox", "Slot 2 Number").
inline constexpr sSceneSystemObjectRow kSystemObjects[kNumberOfSystemObjectRows] = {
    {1, "FX Send Mixer", true, true},
    {1, "FX Return Mixer", true, true},
    {16, "FX Manager %02d", false, false},
    {16, "Parametric EQ, FX Channel %02d", false, false},
    {1, "Input Mixer", true, true},
    {1, "Global Direct Outputs", false, false},
    {1, "Input Channel Name Colour Manager", false, true},
    {1, "Mono Group Channel Name Colour Manager", false, true},
    {1, "Stereo Group Channel Name Colour Manager", false, true},
    {1, "Mono Aux Channel Name Colour Manager", false, true},
    {1, "Stereo Aux Channel Name Colour Manager", false, true},
    {1, "Mono FX Send Channel Name Colour Manager", false, true},
    {1, "Stereo FX Send Channel Name Colour Manager", false, true},
    {1, "Main Channel Name Colour Manager", false, true},
    {1, "Mono Matrix Channel Name Colour Manager", false, true},
    {1, "Stereo Matrix Channel Name Colour Manager", false, true},
    {1, "FX Return Channel Name Colour Manager", false, true},
    {1, "DCA Channel Name Colour Manager", false, true},
    {1, "Monitor Channel Name Colour Manager", false, true},
    {1, "Channel Mapper", false, true},
    {1, "Output Socket Polarity", false, true},
    {1, "Channel Ganging", false, false},
    {96, "Delay, Input Channel %02d", false, false},
    {96, "Stereo Image Input Channel %02d", false, false},
    {96, "Preamp Model Input Channel %02d", false, false},
    {96, "Digital Attenuator Input Channel %02d", false, false},
    {96, "Highpass Filter Input Channel %02d", false, false},
    {96, "Lowpass Filter Input Channel %02d", false, false},
    {96, "Direct Output, Input Channel %02d", false, false},
    {96, "Gate, Input Channel %02d", false, false},
    {96, "Gate side chain source, Input Channel %02d", false, false},
    {96, "SCF Gate, Input Channel %02d", false, false},
    {96, "Insert 1, Input Channel %02d", false, false},
    {96, "Insert 2, Input Channel %02d", false, false},
    {96, "Parametric EQ, Input Channel %02d", false, false},
    {96, "Compressor, Input Channel %02d", false, false},
    {96, "Compressor side chain source, Input Channel %02d", false, false},
    {1, "Mix Mixer", true, true},
    {1, "DCA Levels and Mutes", true, true},
    {12, "StageBox Analogue Input, Number %02d", true, false},
    {128, "StageBox PZ Analogue Input, Number %02d", true, false},
    {64, "StageBox PZ Digital Input, Number %02d", false, false},
    {64, "StageBox PZ Digital Output, Number %02d", false, false},
    {128, "StageBox Port B Analogue Input, Slot 1, Number %02d", false, false},
    {64, "StageBox Port B Digital Input, Slot 1, Number %02d", false, false},
    {64, "StageBox port B Digital Output, Slot 1, Number %02d", false, false},
    {128, "StageBox Port B Analogue Input, Slot 2 Number %02d", false, false},
    {64, "StageBox Port B Digital Input, Slot 2, Number %02d", false, false},
    {64, "StageBox port B Digital Output, Slot 2, Number %02d", false, false},
    {1, "Stagebox PZ NetObject", false, false},
    {1, "Talkback Highpass Filter", false, false},
    {1, "FX Global Tap Tempo", false, false},
    {32, "Dynamics Unit %02d", false, false},
    {20, "Source Select Controller %02d", false, false},
    {1, "AutoMicMixer", false, false},
    {1, "RTA Control Manager", false, false},
    {1, "StageBox Digital Input", false, false},
};

constexpr int CountSystemObjects()
{
    int count = 0;
    for (const sSceneSystemObjectRow& row : kSystemObjects)
    {
        count += row.mCount;
    }
    return count;
}
static_assert(CountSystemObjects() == kNumberOfSystemObjects, "the system table's instances");

// The seven processing objects of one mix side ("Left", "Right" or empty).
void AddMix(std::vector<sSceneContentsEntry>& list, const char* type, const char* side, UBYTE number);
void AddSendSourceSelect(std::vector<sSceneContentsEntry>& list, const char* type, const char* side, UBYTE number);
// Groups, FX sends, auxes, mains and matrices of the configuration.
void AddDynamicObjects(std::vector<sSceneContentsEntry>& list, const sMixerConfigurationSettings& configuration);
void AddSystemObjects(std::vector<sSceneContentsEntry>& list);
// The whole list a store collects; cardObjects are the option cards' net
// objects, slot 1 first.
std::vector<sSceneContentsEntry> StoreList(const sMixerConfigurationSettings& configuration,
                                           const std::vector<std::string>& cardObjects);
} // namespace nStageBoxSceneContents
