// The surface channel list on a real registry and system builder: which strips
// a mixer and input configuration gives, their names, keys and list order, the
// lookups, and the rebuilds on configuration changes and show recalls.
#include "Surface/Core/SurfaceChannels.h"

#include "Surface/Core/BankSwitcherManager.h"
#include "Surface/Core/Strips/MixStrip.h"
#include "Surface/Core/Strips/StripListeners.h"
#include "tests/Surface/Core/MixerCountsTestSupport.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace nMixerCountsTest;

// Lists all 48 pair indexes, so the 96 inputs become 48 strips.
sInputConfigurationSettings AllStereo()
{
    std::vector<int> pairs;
    for (int p = 0; p < 48; ++p)
    {
        pairs.push_back(p);
    }
    return Inputs(pairs);
}

// Pads to two digits as the strip names do: 5 gives "05" and 96 gives "96". snprintf limits the
// text to the eight-byte buffer.
std::string Two(int n)
{
    char text[8];
    std::snprintf(text, sizeof(text), "%02d", n);
    return text;
}

// One expected strip: its name and key.
struct sStrip
{
    std::string mName;
    eChannelStripType mType;
    // Counted from 0, while the number that ends the name counts from 1.
    int mNumber;
};

// Name and key differ by one: the first mix is named 01 and has key number 0. A count of 0 adds
// nothing, which is how the configurations without buses are covered.
void AddMixes(std::vector<sStrip>& out, const char* kind, eChannelStripType type, int count)
{
    for (int n = 0; n < count; ++n)
    {
        out.push_back({std::string("Surface Strip, Mix Channel ") + kind + " " + Two(n + 1), type, n});
    }
}

// The list the configuration gives, written out from the strip order the surface shows.
std::vector<sStrip> Expected(const sCounts& c, const std::vector<int>& mains, const sInputConfigurationSettings& in)
{
    std::vector<sStrip> out;
    // i / 2 is the pair an input belongs to. A stereo pair gives one strip, under its first input,
    // and the loop steps over the second: with pair 1 stereo, i = 2 gives "Input Channel 03" and
    // the next strip is i = 4. Pairs are entered at their even input, so the loop never lands on
    // the second half of a stereo pair.
    for (int i = 0; i < 96; i += in.mIsStereo[i / 2] ? 2 : 1)
    {
        out.push_back({"Surface Strip, Input Channel " + Two(i + 1), INPUT_CHANNEL, i});
    }
    // The 16 FX returns and 16 DCAs do not depend on the configuration, unlike the FX sends and
    // buses that follow them.
    for (int n = 0; n < 16; ++n)
    {
        out.push_back({"Surface Strip, FX Return Channel " + Two(n + 1), FX_RETURN_CHANNEL, n});
    }
    for (int n = 0; n < 16; ++n)
    {
        out.push_back({"Surface Strip, DCA Group " + Two(n + 1), DCA_CHANNEL, n});
    }
    for (int n = 0; n < c.mMonoFX; ++n)
    {
        out.push_back({"Surface Strip, FX Send Mono Channel " + Two(n + 1), MONO_FX_SEND_CHANNEL, n});
    }
    for (int n = 0; n < c.mStereoFX; ++n)
    {
        out.push_back({"Surface Strip, FX Send Stereo Channel " + Two(n + 1), STEREO_FX_SEND_CHANNEL, n});
    }
    AddMixes(out, "Mono Group", MONO_GROUP_CHANNEL, c.mMonoGroups);
    AddMixes(out, "Stereo Group", STEREO_GROUP_CHANNEL, c.mStereoGroups);
    AddMixes(out, "Mono Aux", MONO_AUX_CHANNEL, c.mMonoAuxes);
    AddMixes(out, "Stereo Aux", STEREO_AUX_CHANNEL, c.mStereoAuxes);
    // The mains come as a list and not a count, because the LR flag leaves gaps. {1, 3} gives the
    // names Main 01 and Main 03 with key numbers 0 and 2.
    for (int main : mains)
    {
        out.push_back({"Surface Strip, Mix Channel Main " + Two(main), MAIN_CHANNEL, main - 1});
    }
    AddMixes(out, "Mono Matrix", MONO_MATRIX_CHANNEL, c.mMonoMatrices);
    AddMixes(out, "Stereo Matrix", STEREO_MATRIX_CHANNEL, c.mStereoMatrices);
    out.push_back({"Surface Strip, Mix Channel Mono Wedge 01", MONO_WEDGE_CHANNEL, 0});
    out.push_back({"Surface Strip, Mix Channel Stereo IEM 01", STEREO_IEM_CHANNEL, 0});
    return out;
}

// Keeps the order of the list, so a strip in the wrong place shows up as a difference. The unused
// strip is not in that list and does not appear here.
std::vector<sStrip> Actual(const cSurfaceChannels& channels)
{
    std::vector<sStrip> out;
    for (cChannelStripControl* strip : channels.GetAllChannelStrips())
    {
        const sChannelStripKey key = strip->GetChannelStrip();
        out.push_back({strip->GetName(), key.mChannelStripType, key.mChannelStripTypeNumber});
    }
    return out;
}

// Puts each strip on its own line, so two lists are compared as one string covering names, types,
// numbers and order, and a failure shows which strips differ.
std::string Describe(const std::vector<sStrip>& strips)
{
    std::string text;
    for (const sStrip& s : strips)
    {
        text += s.mName + " (" + std::to_string(int(s.mType)) + "," + std::to_string(s.mNumber) + ")\n";
    }
    return text;
}

class cSurfaceChannelsTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        // The builder's retry limit is set after the base SetUp and before any test creates a
        // strip, so it holds for every link the strips ask for.
        gSystemBuilder->SetRetryTimeLimit(0);
        mManager = std::make_unique<cBankSwitcherManager>();
    }
    void TearDown() override
    {
        // The list was given a raw pointer to the manager, so it is destroyed first, and both go
        // before the base fixture is taken down.
        mChannels.reset();
        mManager.reset();
        cRegistryWithBuilderFixture::TearDown();
    }
    // Replaces the list of an earlier call, so a reference returned before is no longer valid. The
    // new object is constructed before the assignment destroys the old one, but the configuration
    // strips are built only in InitialEnquiryComplete, after the old list has gone. UseEngine must
    // come before that call, since it supplies the settings.
    cSurfaceChannels& Build(const sMixerConfigurationSettings& mixer, const sInputConfigurationSettings& input)
    {
        mChannels = std::make_unique<cSurfaceChannels>(mManager.get(), nullptr, 0, nullptr, nullptr);
        mChannels->UseEngine(sStripEngine("", mixer, input));
        mChannels->InitialEnquiryComplete(nullptr);
        return *mChannels;
    }
    // The strips the manager knows: the list's strips and the unused strip, no more.
    void ExpectManagerHoldsOnly(const cSurfaceChannels& channels)
    {
        // The extra one is the unused strip, which the manager counts and GetAllChannelStrips
        // leaves out. With an empty list the manager must therefore hold exactly one.
        EXPECT_EQ(mManager->GetNumberOfStrips(), channels.GetAllChannelStrips().size() + 1);
    }

    std::unique_ptr<cBankSwitcherManager> mManager;
    std::unique_ptr<cSurfaceChannels> mChannels;
};

// mMains is the expected result, while the other fields after the label are what the strips are
// built from. Stereo pairs count from 0, so pair 47 covers the last two inputs.
struct sConfigurationCase
{
    const char* mWhat;
    sCounts mCounts;
    nMixerConfig::eMainMixMode mMode;
    bool mStereoLR;
    std::vector<int> mStereoPairs;
    std::vector<int> mMains; // counted from 1
};

// These counts add up to ten mixes, the figure behind the strip total in the all-stereo test.
const sCounts kSmall{2, 1, 2, 1, 1, 1, 1, 1};
const sCounts kNone{0, 0, 0, 0, 0, 0, 0, 0};
// 38 mixes before any mains.
const sCounts kLarge{8, 4, 4, 4, 8, 4, 4, 2};

TEST_F(cSurfaceChannelsTest, ConfigurationsGiveTheirStripsNamesKeysAndOrder)
{
    // Each mode runs with the LR flag off and on. With the flag, Main 1 stands for the left and
    // right pair and Main 2 has no strip: LCR goes from {1, 2, 3} to {1, 3}. In 5.1 Main 6 goes
    // too, leaving {1, 3, 4, 5}. Without mains the flag changes nothing. The last two rows show
    // that mains do not depend on there being buses.
    const std::vector<sConfigurationCase> cases = {
        {"no mains", kSmall, nMixerConfig::NONE, false, {}, {}},
        {"no mains, LR flag", kSmall, nMixerConfig::NONE, true, {}, {}},
        {"LR", kSmall, nMixerConfig::LR, false, {}, {1, 2}},
        {"LR, LR flag", kSmall, nMixerConfig::LR, true, {}, {1}},
        {"LRM sum", kSmall, nMixerConfig::LRM_SUM, false, {0}, {1, 2, 3}},
        {"LRM sum, LR flag", kSmall, nMixerConfig::LRM_SUM, true, {0}, {1, 3}},
        {"LRM", kSmall, nMixerConfig::LRM, false, {1, 47}, {1, 2, 3}},
        {"LRM, LR flag", kSmall, nMixerConfig::LRM, true, {1, 47}, {1, 3}},
        {"LCR", kLarge, nMixerConfig::LCR, false, {}, {1, 2, 3}},
        {"LCR, LR flag", kLarge, nMixerConfig::LCR, true, {}, {1, 3}},
        {"5.1", kLarge, nMixerConfig::SURR_5P1, false, {3, 4}, {1, 2, 3, 4, 5, 6}},
        {"5.1, LR flag", kLarge, nMixerConfig::SURR_5P1, true, {3, 4}, {1, 3, 4, 5}},
        {"LCR+", kSmall, nMixerConfig::LCR_PLUS, false, {}, {1, 2, 3}},
        {"LCR+, LR flag", kSmall, nMixerConfig::LCR_PLUS, true, {}, {1, 3}},
        {"zero buses", kNone, nMixerConfig::NONE, false, {}, {}},
        {"zero buses but mains", kNone, nMixerConfig::LR, true, {}, {1}},
    };
    for (const sConfigurationCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        const sInputConfigurationSettings input = Inputs(c.mStereoPairs);
        cSurfaceChannels& channels = Build(Mixer(c.mCounts, c.mMode, c.mStereoLR), input);
        EXPECT_EQ(Describe(Actual(channels)), Describe(Expected(c.mCounts, c.mMains, input)));
        ExpectManagerHoldsOnly(channels);
        // Every strip is found by its key, and the mix-strip list holds just the mixes.
        for (cChannelStripControl* strip : channels.GetAllChannelStrips())
        {
            // Getting the same pointer back also proves that no two strips in the list share a
            // key.
            EXPECT_EQ(channels.GetChannel(strip->GetChannelStrip()), strip) << strip->GetName();
        }
        // Inputs, FX returns, DCAs, the wedge and the IEM are left out of the sum. kSmall in mode
        // LR without the flag gives 10 + 2 = 12, and kLarge in LCR gives 38 + 3 = 41.
        const size_t mixes = c.mCounts.mMonoFX + c.mCounts.mStereoFX + c.mCounts.mMonoGroups +
                             c.mCounts.mStereoGroups + c.mCounts.mMonoAuxes + c.mCounts.mStereoAuxes +
                             c.mMains.size() + c.mCounts.mMonoMatrices + c.mCounts.mStereoMatrices;
        EXPECT_EQ(channels.GetMixStrips().size(), mixes);
    }
}

TEST_F(cSurfaceChannelsTest, AllStereoInputsGiveOneStripAPair)
{
    cSurfaceChannels& channels = Build(Mixer(kSmall, nMixerConfig::LR, true), AllStereo());
    for (UBYTE input = 0; input < 96; ++input)
    {
        cChannelStripControl* strip = channels.GetChannel(INPUT_CHANNEL, input);
        // Input keys count from 0, so the odd numbers are the second halves of the pairs. Input 0
        // has the strip named 01, and input 1 must give null, not its partner's strip.
        if (input % 2 == 1)
        {
            EXPECT_EQ(strip, nullptr) << int(input);
            continue;
        }
        // A fatal check, because the next line dereferences the strip.
        ASSERT_NE(strip, nullptr) << int(input);
        EXPECT_EQ(std::string(strip->GetName()), "Surface Strip, Input Channel " + Two(input + 1));
    }
    // 48 inputs, 16 FX returns, 16 DCAs, ten buses and Main 1, the wedge and the IEM.
    EXPECT_EQ(channels.GetAllChannelStrips().size(), 48U + 16 + 16 + 11 + 2);
}

TEST_F(cSurfaceChannelsTest, LookupsOutOfRangeOrMissingGiveNone)
{
    // Two mono and one stereo FX send; mode LR with the LR flag: Main 1 only.
    cSurfaceChannels& channels = Build(Mixer(kSmall, nMixerConfig::LR, true), Inputs({}));
    // The rows sit on both sides of each limit: mono group 1 is the last that exists and 2 is the
    // first that does not. MAIN_CHANNEL 1 is within the range of mains but has no strip under the
    // LR flag, while 6 is past the range. NO_CHANNEL counts as found, since it gives the unused
    // strip. 99 matches no channel type.
    struct sLookup
    {
        eChannelStripType mType;
        UBYTE mNumber;
        bool mFound;
    } const lookups[] = {
        {NO_CHANNEL, 0, true},          {INPUT_CHANNEL, 95, true},   {INPUT_CHANNEL, 96, false},
        {MONO_GROUP_CHANNEL, 1, true},  {MONO_GROUP_CHANNEL, 2, false}, {MONO_GROUP_CHANNEL, 200, false},
        {STEREO_GROUP_CHANNEL, 28, false}, {MAIN_CHANNEL, 0, true},  {MAIN_CHANNEL, 1, false},
        {MAIN_CHANNEL, 6, false},       {FX_RETURN_CHANNEL, 15, true}, {FX_RETURN_CHANNEL, 16, false},
        {DCA_CHANNEL, 15, true},        {DCA_CHANNEL, 16, false},    {MONO_WEDGE_CHANNEL, 0, true},
        {STEREO_IEM_CHANNEL, 0, true},  {MONO_PAFL_CHANNEL, 0, false}, {eChannelStripType(99), 0, false},
    };
    for (const sLookup& l : lookups)
    {
        EXPECT_EQ(channels.GetChannel(l.mType, l.mNumber) != nullptr, l.mFound)
            << int(l.mType) << "," << int(l.mNumber);
    }
    EXPECT_EQ(channels.GetChannel(NO_CHANNEL, 0), channels.GetUnusedChannel());
    // 99 is 0x63, and the table looks it up once, so the error is expected exactly once.
    EXPECT_EQ(mErrors.Count("Unknown eChannelStripType 0x63"), 1);

    EXPECT_EQ(channels.GetFXSendChannelForFXReturn(0), channels.GetChannel(MONO_FX_SEND_CHANNEL, 0));
    EXPECT_EQ(channels.GetFXSendChannelForFXReturn(1), channels.GetChannel(MONO_FX_SEND_CHANNEL, 1));
    // FX returns are matched to the FX sends with the mono sends first and the stereo sends after
    // them. With two mono sends, return 2 gets stereo send 2 - 2 = 0. Return 3 has a strip of its
    // own but no send left, so the answer is null.
    EXPECT_EQ(channels.GetFXSendChannelForFXReturn(2), channels.GetChannel(STEREO_FX_SEND_CHANNEL, 0));
    EXPECT_EQ(channels.GetFXSendChannelForFXReturn(3), nullptr);
}

TEST_F(cSurfaceChannelsTest, OnlyTheUnusedStripExistsBeforeTheInitialEnquiry)
{
    // Built directly and not through Build, so that InitialEnquiryComplete is never called. Being
    // a local, the list is destroyed before TearDown resets the manager.
    cSurfaceChannels channels(mManager.get(), nullptr, 0, nullptr, nullptr);
    EXPECT_TRUE(channels.GetAllChannelStrips().empty());
    EXPECT_EQ(mManager->GetNumberOfStrips(), 1U);
    EXPECT_STREQ(channels.GetUnusedChannel()->GetName(), "Surface Strip, Unused Channel");
    EXPECT_EQ(channels.GetChannel(INPUT_CHANNEL, 0), nullptr);
}
} // namespace

namespace
{
// The router answers kNoHandle for a name that no object holds, so this tells whether a strip with
// that name exists at the moment.
bool Registered(const std::string& name)
{
    return gRegistryRouter->GetHandle(name.c_str()) != kNoHandle;
}

// A rebuild replaces every configuration strip: the bindings that showed a deleted strip show
// nothing, the registry and the manager hold only the new strips, and the unused strip survives.
TEST_F(cSurfaceChannelsTest, RebuildsLeaveNoBindingOnADeletedStrip)
{
    // The LR flag is off here so that Main 2, key number 1, exists and can be bound. The first
    // step then sets the flag and removes it for good.
    cSurfaceChannels& channels = Build(Mixer(kSmall, nMixerConfig::LR, false), Inputs({}));
    cChannelStripControl* unused = channels.GetUnusedChannel();
    // Both listeners are locals of the test, so they are gone before TearDown deletes the strips
    // they were last bound to.
    cStripListenerFader fader(0, nullptr, nullptr, nullptr);
    cStripListenerRotary rotary(0, nullptr, nullptr, nullptr);
    fader.SetController(channels.GetChannel(MAIN_CHANNEL, 1));
    rotary.SetController(channels.GetChannel(INPUT_CHANNEL, 1));
    ASSERT_NE(fader.GetController(), nullptr);
    ASSERT_NE(rotary.GetController(), nullptr);

    struct sStep
    {
        const char* mWhat;
        sCounts mCounts;
        nMixerConfig::eMainMixMode mMode;
        std::vector<int> mStereoPairs;
        bool mMixerChange;
        std::vector<int> mMains;
    } const steps[] = {
        {"mixer: LR flag set", kSmall, nMixerConfig::LR, {}, true, {1}},
        {"input: first pair stereo", kSmall, nMixerConfig::LR, {0}, false, {1}},
        {"mixer: no buses", kNone, nMixerConfig::NONE, {0}, true, {}},
    };
    for (const sStep& step : steps)
    {
        SCOPED_TRACE(step.mWhat);
        const sInputConfigurationSettings input = Inputs(step.mStereoPairs);
        // The two calls below carry no settings, so the new ones must be in place first. A rebuild
        // started before this line would use the old configuration.
        mChannels->UseEngine(sStripEngine("", Mixer(step.mCounts, step.mMode, true), input));
        if (step.mMixerChange)
        {
            // With false the strips are rebuilt within the call, as the checks right after it
            // need. With true, as in a show recall, they would only be removed.
            mChannels->NewMixerConfiguration(false);
        }
        else
        {
            mChannels->NewInputConfiguration();
        }
        EXPECT_EQ(fader.GetController(), nullptr);
        EXPECT_EQ(rotary.GetController(), nullptr);
        // The pointer itself is compared, so an unused strip that had been deleted and made again
        // would normally be noticed.
        EXPECT_EQ(channels.GetUnusedChannel(), unused);
        ExpectManagerHoldsOnly(channels);
        EXPECT_EQ(Describe(Actual(channels)), Describe(Expected(step.mCounts, step.mMains, input)));
        // Bind again for the next step.
        fader.SetController(channels.GetChannel(FX_RETURN_CHANNEL, 0));
        // FX return 0 and DCA 3 exist in every configuration, even the one without buses, so each
        // further step starts with both listeners bound to a strip that the rebuild will delete.
        rotary.SetController(channels.GetChannel(DCA_CHANNEL, 3));
    }
    // Each of the three missing names was taken away by one step: Main 02 by the LR flag, Input 02
    // by the stereo pair and Mono Group 01 by the mixer without buses. Input 03 belongs to the
    // second pair, which stays mono.
    EXPECT_FALSE(Registered("Surface Strip, Mix Channel Main 02"));
    EXPECT_FALSE(Registered("Surface Strip, Input Channel 02"));
    EXPECT_FALSE(Registered("Surface Strip, Mix Channel Mono Group 01"));
    EXPECT_TRUE(Registered("Surface Strip, Input Channel 03"));
    EXPECT_TRUE(Registered("Surface Strip, Unused Channel"));
}

// A recall's mixer configuration removes the strips and builds nothing until its input
// configuration arrives; a PAFL change meanwhile is only stored.
TEST_F(cSurfaceChannelsTest, AShowRecallWaitsForTheInputConfiguration)
{
    cSurfaceChannels& channels = Build(Mixer(kSmall, nMixerConfig::LR, true), Inputs({}));
    cStripListenerFader fader(0, nullptr, nullptr, nullptr);
    fader.SetController(channels.GetChannel(MONO_AUX_CHANNEL, 0));

    // Both new configurations are already set here, yet nothing may be built from them until
    // NewInputConfiguration is called.
    mChannels->UseEngine(sStripEngine("", Mixer(kLarge, nMixerConfig::LCR, false), Inputs({5})));
    channels.NewMixerConfiguration(true);
    EXPECT_TRUE(channels.IsConfigurationPending());
    EXPECT_TRUE(channels.GetAllChannelStrips().empty());
    EXPECT_TRUE(channels.GetMixStrips().empty());
    EXPECT_EQ(channels.GetChannel(INPUT_CHANNEL, 0), nullptr);
    EXPECT_EQ(fader.GetController(), nullptr);
    ExpectManagerHoldsOnly(channels);
    // There are no configuration strips at this point, so the call has no links to move and only
    // the stored number can be checked.
    channels.PAFLNumberChanged(1);
    EXPECT_EQ(channels.GetPAFLNumber(), 1);

    // This call ends the pending state and builds from both settings given to UseEngine above.
    // Pair 5 is stereo, so input keys 10 and 11 share the strip named Input Channel 11.
    channels.NewInputConfiguration();
    EXPECT_FALSE(channels.IsConfigurationPending());
    EXPECT_EQ(Describe(Actual(channels)), Describe(Expected(kLarge, {1, 2, 3}, Inputs({5}))));
    ExpectManagerHoldsOnly(channels);

    // ShowRecalling keeps the strips until the next configuration.
    channels.ShowRecalling();
    // Pending is set here as with NewMixerConfiguration(true), but the list is still full, so a
    // pending configuration does not mean that the strips are gone.
    EXPECT_TRUE(channels.IsConfigurationPending());
    EXPECT_FALSE(channels.GetAllChannelStrips().empty());
}
} // namespace

namespace
{
// The last mix selection reaches every strip, and the strips of a rebuild too.
TEST_F(cSurfaceChannelsTest, TheSelectedMixIsReplayedToRebuiltStrips)
{
    cSurfaceChannels& channels = Build(Mixer(kSmall, nMixerConfig::LR, true), Inputs({}));
    const sChannelStripKey aux{MONO_AUX_CHANNEL, 0};
    channels.SelectMixChannel(aux, 5);
    // The list is read afresh on each call, so the second call looks at the rebuilt strips and not
    // at deleted ones. The key is captured by value and the list by reference.
    auto expectSelected = [&channels, aux](const char* when) {
        for (cChannelStripControl* strip : channels.GetAllChannelStrips())
        {
            if (strip->GetChannelStrip().mChannelStripType == INPUT_CHANNEL)
            {
                EXPECT_EQ(strip->GetMixChannelStrip().mChannelStripType, aux.mChannelStripType) << when;
                EXPECT_EQ(strip->GetMixChannelStrip().mChannelStripTypeNumber, aux.mChannelStripTypeNumber) << when;
            }
        }
    };
    expectSelected("selected");
    // Only the input pairs change, so the selected aux still exists after the rebuild.
    // SelectMixChannel is not called again, which means the new input strips can have the
    // selection only from what the list remembered.
    mChannels->UseEngine(sStripEngine("", Mixer(kSmall, nMixerConfig::LR, true), Inputs({2, 3})));
    channels.NewInputConfiguration();
    expectSelected("rebuilt");
}
} // namespace
