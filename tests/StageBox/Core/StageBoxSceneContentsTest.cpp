// The objects an engine scene holds: the fixed system rows and the mixes of
// three mixer configurations, name by name and in store order.
#include "StageBox/Core/StageBoxSceneContents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace nStageBoxSceneContents;

// Order and duplicates are kept, so comparing two results checks the sequence of entries and not
// just which names occur.
std::vector<std::string> Names(const std::vector<sSceneContentsEntry>& list)
{
    std::vector<std::string> names;
    for (const sSceneContentsEntry& entry : list)
    {
        names.push_back(entry.mName);
    }
    return names;
}

// Builds the seven entries that one mix path contributes, in store order. The side is appended
// after a space even when it is empty, so Mix("Main", 1, "") ends in "Main Channel 01 " with a
// trailing blank, and the comparison needs that blank.
std::vector<std::string> Mix(const std::string& type, int number, const std::string& side)
{
    // Room for two digits and the terminator; a number of 100 or more would be cut to its first
    // two digits by snprintf.
    char n[3];
    std::snprintf(n, sizeof(n), "%02d", number);
    const std::string tail = " Channel " + std::string(n) + " " + side;
    return {"Mix Delay, " + type + tail,     "Digital Attenuator, " + type + tail,
            "Parametric EQ, " + type + tail, "Graphic EQ, " + type + tail,
            "Compressor, " + type + tail,    "Compressor side chain source, " + type + tail,
            "Insert, " + type + tail};
}

// Unlike the mix names, this one has no "Channel" before the number: Select("Main", 3, "Left")
// gives "Send Source Select, Main 03 Left". An empty side leaves a trailing blank here too.
std::string Select(const std::string& type, int number, const std::string& side)
{
    char n[3];
    std::snprintf(n, sizeof(n), "%02d", number);
    return "Send Source Select, " + type + " " + n + " " + side;
}

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> all;
    for (const auto& part : parts)
    {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// The fields are assigned before UpdateCache, so that what it derives reflects this configuration;
// a field changed later would need another call.
sMixerConfigurationSettings OneGroup(nMixerConfig::eMainMixMode mode, bool stereoMains)
{
    sMixerConfigurationSettings configuration;
    configuration.mNumberOfMonoGroups = 1;
    configuration.mMainMixMode = mode;
    configuration.mStereoLRChannels = stereoMains;
    configuration.UpdateCache();
    return configuration;
}

TEST(StageBoxSceneContentsTest, TheMixesFollowTheConfigurationAndItsMainLayout)
{
    const std::vector<std::string> group = Join({Mix("Mono Group", 1, ""), {Select("Mono Group", 1, "")}});
    auto mono = [](int k) { return Join({Mix("Main", k, ""), {Select("Main", k, "")}}); };
    // A stereo main lists all seven Left entries, then all seven Right ones, and only then the two
    // source selects, 16 names against 8 for a mono main.
    auto stereo = [](int k) {
        return Join({Mix("Main", k, "Left"), Mix("Main", k, "Right"), {Select("Main", k, "Left")},
                     {Select("Main", k, "Right")}});
    };
    struct sCase
    {
        const char* mWhat;
        sMixerConfigurationSettings mConfiguration;
        std::vector<std::string> mNames;
    };
    // A stereo main is named by the first of the two numbers it covers, so numbering jumps after
    // it. In the six-main case, 1 stands for 1 and 2, 3 and 4 stay mono, and 5 stands for 5 and 6,
    // which gives 8 + 16 + 8 + 8 + 16 = 56 names with the group.
    const sCase cases[] = {
        {"two mono mains", OneGroup(nMixerConfig::LR, false), Join({group, mono(1), mono(2)})},
        {"one stereo main", OneGroup(nMixerConfig::LR, true), Join({group, stereo(1)})},
        {"six mains, stereo", OneGroup(nMixerConfig::SURR_5P1, true),
         Join({group, stereo(1), mono(3), mono(4), stereo(5)})},
    };
    for (const sCase& c : cases)
    {
        std::vector<sSceneContentsEntry> list;
        AddDynamicObjects(list, c.mConfiguration);
        EXPECT_EQ(c.mNames, Names(list)) << c.mWhat;
        // Mix entries carry neither flag, in contrast to some of the system rows checked below.
        for (const sSceneContentsEntry& entry : list)
        {
            EXPECT_FALSE(entry.mMerge || entry.mWithStatus) << entry.mName;
        }
    }
}

TEST(StageBoxSceneContentsTest, EveryKindOfMixTakesItsPlaceInTheStoreList)
{
    sMixerConfigurationSettings configuration;
    configuration.mNumberOfStereoGroups = 1;
    configuration.mNumberOfMonoFXSends = 2;
    configuration.mNumberOfMonoAuxes = 1;
    configuration.mNumberOfStereoFXSends = 1;
    configuration.mNumberOfStereoAuxes = 1;
    configuration.mNumberOfMonoMatrices = 1;
    configuration.mNumberOfStereoMatrices = 1;
    // With no main mix the expected list has no "Main" entries at all.
    configuration.mMainMixMode = nMixerConfig::NONE;
    configuration.UpdateCache();

    const std::vector<sSceneContentsEntry> list = StoreList(configuration, {"Port B Card 1"});
    // FX sends contribute only source selects and matrices only mix entries, while groups and
    // auxes contribute both. The expected names add up to 16 + 2 + 8 + 2 + 16 + 7 + 14 + 1 = 66,
    // so the first system row is expected at index 66.
    const std::vector<std::string> mixes = Join({
        Mix("Stereo Group", 1, "Left"), Mix("Stereo Group", 1, "Right"),
        {Select("Stereo Group", 1, "Left"), Select("Stereo Group", 1, "Right")},
        {Select("Mono FX", 1, ""), Select("Mono FX", 2, "")},
        Mix("Mono Aux", 1, ""), {Select("Mono Aux", 1, "")},
        {Select("Stereo FX", 1, "Left"), Select("Stereo FX", 1, "Right")},
        Mix("Stereo Aux", 1, "Left"), Mix("Stereo Aux", 1, "Right"),
        {Select("Stereo Aux", 1, "Left"), Select("Stereo Aux", 1, "Right")},
        Mix("Mono Matrix", 1, ""), Mix("Stereo Matrix", 1, "Left"), Mix("Stereo Matrix", 1, "Right"),
        {"Port B Card 1"},
    });
    // Must be fatal: the iterator range and the index below rely on the list being at least this
    // long.
    ASSERT_EQ(mixes.size() + size_t(kNumberOfSystemObjects), list.size());
    const std::vector<std::string> names = Names(list);
    EXPECT_EQ(mixes, std::vector<std::string>(names.begin(), names.begin() + long(mixes.size())));
    EXPECT_EQ("FX Send Mixer", names[mixes.size()]) << "the system objects follow the cards";
    EXPECT_EQ("StageBox Digital Input", names.back());
}

TEST(StageBoxSceneContentsTest, TheSystemRowsGiveTheEngineNamesAndTheirUpdateFlags)
{
    std::vector<sSceneContentsEntry> list;
    AddSystemObjects(list);
    ASSERT_EQ(size_t(kNumberOfSystemObjects), list.size());

    struct sCase
    {
        size_t mIndex;
        sSceneContentsEntry mEntry;
    };
    // Indexes are positions in the system rows alone, and the pairs pin whole runs: 2 to 17 spans
    // 16 FX managers, 52 to 147 spans 96 input delays. A row inserted or dropped early shifts the
    // later ones and fails here.
    const sCase cases[] = {
        {0, {"FX Send Mixer", true, true}},
        {2, {"FX Manager 01", false, false}},
        {17, {"FX Manager 16", false, false}},
        {34, {"Input Mixer", true, true}},
        {36, {"Input Channel Name Colour Manager", false, true}},
        {51, {"Channel Ganging", false, false}},
        {52, {"Delay, Input Channel 01", false, false}},
        {147, {"Delay, Input Channel 96", false, false}},
        {1492, {"Mix Mixer", true, true}},
        {1494, {"StageBox Analogue Input, Number 01", true, false}},
        {1506, {"StageBox PZ Analogue Input, Number 01", true, false}},
    };
    for (const sCase& c : cases)
    {
        EXPECT_EQ(c.mEntry, list.at(c.mIndex)) << c.mIndex << " " << list.at(c.mIndex).mName;
    }
    // The match is exact and case-sensitive, so "port B" and "Port B" count as different names.
    auto has = [&list](const std::string& name) {
        for (const sSceneContentsEntry& entry : list)
        {
            if (entry.mName == name)
            {
                return true;
            }
        }
        return false;
    };
    // The engine's irregular spellings, and formats without a number left as they are.
    for (const char* name :
         {"StageBox port B Digital Output, Slot 1, Number 64", "StageBox Port B Analogue Input, Slot 2 Number 128",
          "StageBox port B Digital Output, Slot 2, Number 01", "Stagebox PZ NetObject", "Dynamics Unit 32",
          "Source Select Controller 20", "AutoMicMixer", "RTA Control Manager", "Channel Ganging"})
    {
        EXPECT_TRUE(has(name)) << name;
    }
}
} // namespace
