// The channel selectors as the engine builds them: every link made through the
// real system builder to the engine's own objects, and the selector's message
// handling against surfaces and a probe registered beside them.
#include "StageBox/Core/ChannelMapper.h"
#include "StageBox/Core/ChannelSelectorManager.h"
#include "tests/StageBox/Core/AudioCoreDMFixture.h"

#include "JVNet/Core/ParameterLinkingCommand.h"
#include "JVNet/Core/StringFunctions.h"

namespace
{
using namespace nChannelSelectorMap;

QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int value : values)
    {
        bytes.append(char(value));
    }
    return bytes;
}

QByteArray Word(UWORD value) { return Bytes({value >> 8, value & 0xFF}); }

std::string Named(const char* format, int number)
{
    char text[128];
    snprintf(text, sizeof(text), format, number);
    return text;
}

class cChannelSelectorEngineTest : public cAudioCoreLayoutTest
{
protected:
    void TearDown() override
    {
        mSurface.reset();
        mOtherSurface.reset();
        mProbe.reset();
        cAudioCoreLayoutTest::TearDown();
    }
    cChannelSelectorManager& Manager() { return *mAudioCore->GetChannelSelectorManager(); }
    cChannelSelector& Selector(UBYTE slot = 0) { return *Manager().GetSelector(slot); }
    static void Drain()
    {
        for (int round = 0; round < 100000 && gSystemBuilder->IsBusy(); ++round)
        {
            DeliverAll();
        }
        DeliverAll();
    }
    // Two surfaces subscribed to every control of selector 01, and a probe for per-channel parameters.
    void AttachSurfaces()
    {
        mSurface = std::make_unique<cRecordingObject>("Test Surface");
        mOtherSurface = std::make_unique<cRecordingObject>("Test Other Surface");
        mProbe = std::make_unique<cRecordingObject>("Test Probe");
        for (cRecordingObject* object : {mSurface.get(), mOtherSurface.get(), mProbe.get()})
        {
            object->mPassToBase = false;
        }
        DeliverAll();
        for (UWORD control = kFirstControl; control < kFirstControl + kNumberOfControls; ++control)
        {
            for (cRecordingObject* surface : {mSurface.get(), mOtherSurface.get()})
            {
                Selector().AddObjectToInformList(kLocalConnection, surface->GetHandle(), control, control, 0, 0,
                                                 false);
            }
        }
    }
    void Probe(UWORD parameter)
    {
        Selector().AddObjectToInformList(kLocalConnection, mProbe->GetHandle(), parameter, parameter, 0, 0, false);
    }
    void FromSurface(UWORD method, const QByteArray& data)
    {
        mSurface->Send(kLocalConnection, Selector().GetHandle(), method, data);
        DeliverAll();
    }
    void Select(int strip, int byte1, int byte2) { FromSurface(0x10DA, Bytes({strip, byte1, byte2})); }
    // A value from a processing object on a per-channel parameter.
    void FromObject(UWORD parameter, const QByteArray& data)
    {
        mProbe->Send(kLocalConnection, Selector().GetHandle(), parameter, data);
        DeliverAll();
    }
    static size_t CountOf(const cRecordingObject& object, UWORD method)
    {
        return size_t(std::count_if(object.mReceived.begin(), object.mReceived.end(),
                                    [&](const sReceivedMessage& message) { return message.mMethod == method; }));
    }
    static const sReceivedMessage* Last(const cRecordingObject& object, UWORD method)
    {
        for (auto it = object.mReceived.rbegin(); it != object.mReceived.rend(); ++it)
        {
            if (it->mMethod == method)
            {
                return &*it;
            }
        }
        return nullptr;
    }
    void Clear()
    {
        mSurface->mReceived.clear();
        mOtherSurface->mReceived.clear();
        mProbe->mReceived.clear();
    }
    // Patches one input channel to a source through the channel mapper's input patch message.
    void PatchInput(UBYTE input, UBYTE type, UWORD number)
    {
        cChannelMapper* mapper = mAudioCore->GetChannelMapper();
        QByteArray data;
        for (UBYTE i = 0; i < 96; ++i)
        {
            const sAudioSource source = i == input ? MakeAudioSource(type, number) : mapper->GetInputChannelSource(i);
            data.append(char(source.mSourceType));
            data.append(Word(source.mSourceNumber));
        }
        cRecordingObject sender("Test Patcher");
        DeliverAll();
        sender.Send(kLocalConnection, mapper->GetHandle(), 0x1000, data);
        DeliverAll();
        Drain();
    }

    std::unique_ptr<cRecordingObject> mSurface;
    std::unique_ptr<cRecordingObject> mOtherSurface;
    std::unique_ptr<cRecordingObject> mProbe;
};

// ---------------------------------------------------------------- building

TEST_F(cChannelSelectorEngineTest, TheEngineBuildsTheManagerWithTwoSelectorsAndTheBuilderMakesEveryLink)
{
    Configure(kEveryKind);
    const ULONG requested = gSystemBuilder->GetRequested();
    const ULONG made = gSystemBuilder->GetMade();
    Build();
    EXPECT_FALSE(gSystemBuilder->IsBusy());
    EXPECT_EQ(gSystemBuilder->GetQueued(), 0);
    // Every request found both its ends: none was given up.
    EXPECT_EQ(gSystemBuilder->GetRequested() - requested, gSystemBuilder->GetMade() - made);
    EXPECT_EQ(mLog.Count("Giving up"), 0u);
    // No link is refused and every send-now is answered: the engine's start stays quiet.
    EXPECT_EQ(mLog.Count("Parameter out of range"), 0u);
    EXPECT_EQ(mLog.Count("needs overloading"), 0u);
    EXPECT_NE(Find("Channel Selector Manager"), nullptr);
    EXPECT_NE(Find("Control Surface Channel Selector 01"), nullptr);
    EXPECT_NE(Find("Control Surface Channel Selector 02"), nullptr);
    EXPECT_EQ(Find("Control Surface Channel Selector 03"), nullptr);
    EXPECT_EQ(Selector().GetSelectedChannelType(), AUDIO_CHANNEL_TYPE_NONE);
    EXPECT_EQ(Selector().GetNumberOfParameters(), 21857);
}

// Every processing row of the map, for channels of each kind, is linked: the object informs each
// selector, and for a two-way row the selector informs the object.
TEST_F(cChannelSelectorEngineTest, EveryProcessingRowIsLinkedToItsObjectInBothSelectors)
{
    Configure(kEveryKind);
    ConfigureStereoPairs({1});
    Build();
    const struct
    {
        eObject mObject;
        const char* mFormat[3];
    } names[] = {
        {OBJECT_VSC, {"Virtual Sound Check Input Channel %02d - Intermediate", "", ""}},
        {OBJECT_SI, {"Stereo Image Input Channel %02d - Intermediate", "", ""}},
        {OBJECT_HPF, {"Highpass Filter Input Channel %02d - Intermediate", "", ""}},
        {OBJECT_LPF, {"Lowpass Filter Input Channel %02d - Intermediate", "", ""}},
        {OBJECT_PM, {"Preamp Model Input Channel %02d - Intermediate", "", ""}},
        {OBJECT_SCF, {"SCF Gate, Input Channel %02d - Intermediate", "", ""}},
        {OBJECT_G, {"Gate, Input Channel %02d - Intermediate", "", ""}},
        {OBJECT_SCSG, {"SC Select Gate, Input Channel %02d - Intermediate", "", ""}},
        {OBJECT_INS1, {"Insert 1, Input Channel %02d - Intermediate", "", ""}},
        {OBJECT_INS2, {"Insert 2, Input Channel %02d - Intermediate", "", ""}},
        {OBJECT_MINS, {"", "", "Insert, Mix Channel %02d - Intermediate"}},
        {OBJECT_PEQ,
         {"Parametric EQ, Input Channel %02d - Intermediate", "Parametric EQ, FX Return %02d - Intermediate",
          "Parametric EQ, Mix Channel %02d - Intermediate"}},
        {OBJECT_COMP,
         {"Compressor, Input Channel %02d - Intermediate", "", "Compressor, Mix Channel %02d - Intermediate"}},
        {OBJECT_SCSC,
         {"SC Select Compressor, Input Channel %02d - Intermediate", "",
          "SC Select Compressor, Mix Channel %02d - Intermediate"}},
        {OBJECT_GEQ, {"", "", "Graphic EQ, Mix Channel %02d - Intermediate"}},
    };
    // Input 1 (mono), pair 3/4 by its first, FX return 16, mono group 1 (mix 0) and the first side
    // of stereo group 1 (mix 2).
    const std::pair<UBYTE, UBYTE> channels[] = {{0, 0}, {0, 2}, {1, 15}, {2, 0}, {2, 2}};
    size_t checked = 0;
    for (const auto& channel : channels)
    {
        for (const sControl& control : kControls)
        {
            const eObject object = ObjectOf(control, channel.first);
            const UWORD parameter = PerChannelParameter(control, channel.first, channel.second);
            const auto row = std::find_if(std::begin(names), std::end(names),
                                          [&](const auto& name) { return name.mObject == object; });
            if (parameter == kNoBase || row == std::end(names) || (object == OBJECT_SI && channel.second != 2))
            {
                continue;
            }
            const std::string name = Named(row->mFormat[channel.first], channel.second + 1);
            SCOPED_TRACE(name + " parameter " + std::to_string(control.mObjectParameter) + " control " +
                         std::to_string(control.mControl));
            EXPECT_GE(Subscribers(name, control.mObjectParameter), 2u);
            const bool twoWay = (control.mLinkFlags & LINK_TO_SELECTOR) == 0;
            for (UBYTE slot = 0; slot < 2; ++slot)
            {
                EXPECT_EQ(Selector(slot).GetNumberOfInformListItems(parameter), twoWay ? 1u : 0u);
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 500u);
}

// A few rows written out from the parameter map, beside the table the selector reads.
TEST_F(cChannelSelectorEngineTest, NamedRowsReachTheirParameters)
{
    Configure(kDefault);
    Build();
    const struct
    {
        const char* mObject;
        UWORD mObjectParameter;
        UWORD mSelectorParameter;
        UWORD mSelectorSubscribers;
    } rows[] = {
        {"Highpass Filter Input Channel 05 - Intermediate", 0x1001, 0x1204, 1},
        {"Virtual Sound Check Input Channel 96 - Intermediate", 0x1000, 0x113F, 1},
        {"Parametric EQ, FX Return 16 - Intermediate", 0x101D, 0x2DDF, 1},
        {"Parametric EQ, Input Channel 01 - Intermediate", 0x101E, 0x24C3, 0},
        {"Gate, Input Channel 02 - Intermediate", 0x100D, 0x1C81, 0},
        {"Compressor, Mix Channel 01 - Intermediate", 0x1005, 0x46F8, 0},
        {"Graphic EQ, Mix Channel 02 - Intermediate", 0x103D, 0x4DF8 + 28 + 27, 1},
        {"Graphic EQ, Mix Channel 01 - Intermediate", 0x1005, 0x54F8, 1},
        {"Graphic EQ, Mix Channel 01 - Intermediate", 0x1095, 0x5533, 0},
        {"Digital Attenuator Input Channel 07", 0x1000, 0x14A6, 1},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.mObject);
        ASSERT_NE(Find(row.mObject), nullptr);
        EXPECT_GE(Subscribers(row.mObject, row.mObjectParameter), 2u);
        EXPECT_EQ(Selector().GetNumberOfInformListItems(row.mSelectorParameter), row.mSelectorSubscribers);
    }
    // The PAFL clear goes one way, to the DCA object.
    EXPECT_EQ(Selector().GetNumberOfInformListItems(kPAFLClearParameter), 1u);
}

struct sMainCase
{
    const char* mName;
    sLayoutCase mLayout;
    std::vector<int> mLinkedMains;
};

class cChannelSelectorMainsTest : public cChannelSelectorEngineTest, public ::testing::WithParamInterface<sMainCase>
{
};

TEST_P(cChannelSelectorMainsTest, MainsGetProcessingLinksByTheirMode)
{
    Configure(GetParam().mLayout);
    Build();
    const sMixerConfigurationSettings& configuration = Configuration();
    UBYTE first = 0;
    while (first < 56 && configuration.GetChannelStripTypeFromMixNumber(first) != MAIN_CHANNEL)
    {
        ++first;
    }
    ASSERT_LT(first, 56);
    for (int main = 0; main < 6 && configuration.GetChannelStripTypeFromMixNumber(UBYTE(first + main)) == MAIN_CHANNEL;
         ++main)
    {
        const std::vector<int>& linked = GetParam().mLinkedMains;
        const bool expected = std::find(linked.begin(), linked.end(), main) != linked.end();
        const UWORD bypass = PerChannelParameter(ControlOf(0x104A), 2, UBYTE(first + main));
        EXPECT_EQ(Selector().GetNumberOfInformListItems(bypass), expected ? 1u : 0u) << "main " << main;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, cChannelSelectorMainsTest,
    ::testing::Values(sMainCase{"StereoLR", kDefault, {0}}, sMainCase{"MonoLRM", kMonoMains, {0, 1, 2}},
                      sMainCase{"StereoLCRPlus", kEveryKind, {0, 2}},
                      sMainCase{"SurroundMono", kSurroundMono, {0, 1, 2, 3, 4, 5}},
                      sMainCase{"SurroundStereo", kSurroundStereo, {0, 2, 3, 4}}),
    [](const ::testing::TestParamInfo<sMainCase>& info) { return std::string(info.param.mName); });

// ---------------------------------------------------------------- preamps

TEST_F(cChannelSelectorEngineTest, AnInputPatchedToALocalPreampLinksItAndItsCompensation)
{
    Configure(kDefault);
    Build();
    const std::string preamp = "StageBox Analogue Input, Number 06";
    const UWORD gainBefore = Subscribers(preamp, 0x1001);
    const UWORD phantomBefore = Subscribers(preamp, 0x1003);
    const UWORD compensationBefore = Subscribers(preamp, 0x1005);
    const UWORD oldBefore = Subscribers("StageBox Analogue Input, Number 03", 0x1001);
    PatchInput(2, SOURCE_LOCAL_INPUT, 5);
    EXPECT_EQ(Subscribers(preamp, 0x1001), gainBefore + 2);
    EXPECT_EQ(Subscribers(preamp, 0x1003), phantomBefore + 2);
    // Both selectors ask for the same compensation link; the inform list keeps one entry.
    EXPECT_EQ(Subscribers(preamp, 0x1005), compensationBefore + 1);
    for (UWORD parameter : {0x13E2, 0x1442, 0x1562})
    {
        EXPECT_EQ(Selector().GetNumberOfInformListItems(parameter), 1u) << parameter;
    }
    // The old preamp (local 03) lost its links to input 3.
    EXPECT_EQ(Subscribers("StageBox Analogue Input, Number 03", 0x1001), oldBefore - 2);
    EXPECT_EQ(mLog.Count("Giving up"), 0u);
}

TEST_F(cChannelSelectorEngineTest, AnOddMonoInputKeepsTwoWayPreampLinksAcrossAPatch)
{
    Configure(kDefault);
    Build();
    // Input 4 (number 3) is mono on local input 3 (preamp 04) by default.
    const std::string oldPreamp = "StageBox Analogue Input, Number 04";
    const std::string newPreamp = "StageBox Analogue Input, Number 08";
    const UWORD oldBefore = Subscribers(oldPreamp, 0x1001);
    const UWORD newBefore = Subscribers(newPreamp, 0x1001);
    const UWORD compensationBefore = Subscribers(newPreamp, 0x1005);
    PatchInput(3, SOURCE_LOCAL_INPUT, 7);
    EXPECT_EQ(Subscribers(oldPreamp, 0x1001), oldBefore - 2);
    EXPECT_EQ(Subscribers(newPreamp, 0x1001), newBefore + 2);
    EXPECT_EQ(Subscribers(newPreamp, 0x1005), compensationBefore + 1);
    // Two-way: the selector hears the preamp too.
    EXPECT_EQ(Selector().GetNumberOfInformListItems(0x13E3), 1u);
}

TEST_F(cChannelSelectorEngineTest, TheLocalDigitalPairLinksOnlyItsSRCBypass)
{
    Configure(kDefault);
    Build();
    // Input 13 (number 12) is patched to local source 12 by default.
    EXPECT_EQ(mAudioCore->GetChannelMapper()->GetInputChannelSource(12).mSourceNumber, 12);
    EXPECT_EQ(Selector().GetNumberOfInformListItems(0x15C0 + 12), 1u);
    EXPECT_EQ(Selector().GetNumberOfInformListItems(0x13E0 + 12), 0u);
    EXPECT_GE(Subscribers("StageBox Digital Input", 0x1000), 2u);
}

TEST_F(cChannelSelectorEngineTest, TheSecondPreampOfAStereoPairFollowsTheFirstSide)
{
    Configure(kDefault);
    ConfigureStereoPairs({0});
    Build();
    // The selector's gain of pair 1/2 informs preamp 01 (two-way) and preamp 02 (one-way).
    EXPECT_EQ(Selector().GetNumberOfInformListItems(0x13E0), 2u);
    EXPECT_EQ(Selector().GetNumberOfInformListItems(0x1440), 2u);
    EXPECT_EQ(Selector().GetNumberOfInformListItems(0x13E1), 0u);
    // Only preamp 01 reaches the attenuator with its compensation.
    EXPECT_EQ(Subscribers("StageBox Analogue Input, Number 01", 0x1005),
              Subscribers("StageBox Analogue Input, Number 02", 0x1005) + 1);
}

TEST_F(cChannelSelectorEngineTest, AnInputStereoChangeMovesThePreampLinks)
{
    Configure(kDefault);
    Build();
    EXPECT_EQ(Selector().GetNumberOfInformListItems(0x13E1), 1u);
    ConfigureStereoPairs({0});
    Drain();
    EXPECT_EQ(Selector().GetNumberOfInformListItems(0x13E0), 2u);
    EXPECT_EQ(Selector().GetNumberOfInformListItems(0x13E1), 0u);
    // The stereo image of the new pair is linked.
    EXPECT_EQ(Selector().GetNumberOfInformListItems(0x1140), 1u);
    EXPECT_EQ(mLog.Count("Giving up"), 0u);
}

TEST_F(cChannelSelectorEngineTest, AStereoRuleThatClearsAPatchTakesThePreampLinksAway)
{
    Configure(kDefault);
    Build();
    const std::string left = "StageBox Analogue Input, Number 04";
    const std::string right = "StageBox Analogue Input, Number 05";
    // Channels 5 and 6 on local inputs 3 and 4: an odd left leg breaks the rule once they pair.
    PatchInput(4, SOURCE_LOCAL_INPUT, 3);
    PatchInput(5, SOURCE_LOCAL_INPUT, 4);
    const UWORD leftLinked = Subscribers(left, 0x1001);
    const UWORD rightLinked = Subscribers(right, 0x1001);
    const UWORD leftPhantom = Subscribers(left, 0x1003);
    EXPECT_EQ(Selector().GetNumberOfInformListItems(0x13E0 + 4), 1u);

    ConfigureStereoPairs({2});
    Drain();

    cChannelMapper* mapper = mAudioCore->GetChannelMapper();
    EXPECT_EQ(mapper->GetInputChannelSource(4), MakeAudioSource(SOURCE_MUTED_CHANNEL, 0));
    EXPECT_EQ(mapper->GetInputChannelSource(5), MakeAudioSource(SOURCE_MUTED_CHANNEL, 0));
    // Both selectors dropped their gain and phantom links to the preamps the pair left.
    EXPECT_EQ(Subscribers(left, 0x1001), leftLinked - 2);
    EXPECT_EQ(Subscribers(left, 0x1003), leftPhantom - 2);
    EXPECT_EQ(Subscribers(right, 0x1001), rightLinked - 2);
    for (UWORD parameter : {0x13E4, 0x13E5, 0x1444, 0x1445})
    {
        EXPECT_EQ(Selector().GetNumberOfInformListItems(parameter), 0u) << parameter;
    }
    EXPECT_EQ(mLog.Count("Giving up"), 0u);

    // A patch that keeps the rule links the pair's first preamp again.
    PatchInput(4, SOURCE_LOCAL_INPUT, 6);
    PatchInput(5, SOURCE_LOCAL_INPUT, 7);
    EXPECT_EQ(Selector().GetNumberOfInformListItems(0x13E4), 2u);
}

TEST_F(cChannelSelectorEngineTest, AMixerConfigurationChangeLinksTheMixesOfTheNewLayout)
{
    Configure(kDefault);
    Build();
    Configure(kEveryKind);
    Drain();
    // The mix blocks were built again and both selectors link them.
    for (UBYTE slot = 0; slot < 2; ++slot)
    {
        EXPECT_EQ(Selector(slot).GetNumberOfInformListItems(PerChannelParameter(ControlOf(0x104A), 2, 0)), 1u);
        EXPECT_EQ(Selector(slot).GetNumberOfInformListItems(PerChannelParameter(ControlOf(0x104A), 2, 2)), 1u);
    }
    EXPECT_EQ(mLog.Count("Giving up"), 0u);
}

// Stereo blocks that start on odd buses: each stereo strip is linked by its first bus, with the
// attenuator of its own side, and nothing is left unfound, from a start and after a change alike.
constexpr sLayoutCase kThreeMonoMatricesBeforeAStereoMatrix = {
    "ThreeMonoMatricesBeforeAStereoMatrix", 2, 0, 0, 0, 2, 0, 3, 1, 1, nMixerConfig::LR, true};
constexpr sLayoutCase kMonoFXSendBeforeStereoAuxes = {
    "MonoFXSendBeforeStereoAuxes", 2, 0, 1, 0, 2, 2, 0, 0, 1, nMixerConfig::LR, true};
constexpr sLayoutCase kOddMonoGroupBeforeStereoGroups = {
    "OddMonoGroupBeforeStereoGroups", 1, 2, 0, 1, 1, 0, 0, 0, 1, nMixerConfig::SURR_5P1, true};

struct sStereoSidesCase
{
    sLayoutCase mLayout;
    bool mAfterAChange;
};

void PrintTo(const sStereoSidesCase& item, std::ostream* out)
{
    *out << item.mLayout.mName << (item.mAfterAChange ? " after a change" : "");
}

class cChannelSelectorStereoSidesTest : public cChannelSelectorEngineTest,
                                        public ::testing::WithParamInterface<sStereoSidesCase>
{
};

TEST_P(cChannelSelectorStereoSidesTest, EachStereoStripIsLinkedByItsFirstBusWithItsOwnSideNames)
{
    if (GetParam().mAfterAChange)
    {
        Configure(kDefault);
        Build();
        Configure(GetParam().mLayout);
        Drain();
    }
    else
    {
        Configure(GetParam().mLayout);
        Build();
    }
    EXPECT_FALSE(gSystemBuilder->IsBusy());
    EXPECT_EQ(gSystemBuilder->GetNumberOfWaitingRetries(), 0u);
    EXPECT_EQ(gSystemBuilder->GetQueued(), 0);
    EXPECT_EQ(mLog.Count("Can't find"), 0u) << mLog.Count("Can't find");
    EXPECT_EQ(mLog.Count("Giving up"), 0u);
    ExpectMixChannelsNamedAsTheConfigurationNamesTheirMixes();

    const sMixerConfigurationSettings& configuration = Configuration();
    int stereoStrips = 0;
    for (UBYTE mix = 0; mix + 1 < configuration.GetNumberOfMixes(); ++mix)
    {
        const eChannelStripType type = configuration.GetChannelStripTypeFromMixNumber(mix);
        if (type != STEREO_GROUP_CHANNEL && type != STEREO_AUX_CHANNEL && type != STEREO_MATRIX_CHANNEL)
        {
            continue;
        }
        SCOPED_TRACE("mix " + std::to_string(mix));
        const bool left = configuration.IsMixChannelStereoLHS(mix);
        const UWORD bypass = PerChannelParameter(ControlOf(0x104A), 2, mix);
        const int number = configuration.GetChannelStripKeyFromMixNumber(mix).mChannelStripTypeNumber + 1;
        const std::string attenuator =
            MixBlock(cMixChannel::BLOCK_DIGITAL_ATTENUATOR, configuration.GetChannelStripTypeNameFromMixNumber(mix),
                     number, left ? "Left" : "Right");
        ASSERT_NE(Find(attenuator), nullptr) << attenuator;
        for (UBYTE slot = 0; slot < 2; ++slot)
        {
            EXPECT_EQ(Selector(slot).GetNumberOfInformListItems(bypass), left ? 1u : 0u);
            // The selector informs the attenuator of the strip's own first side, never the other.
            EXPECT_EQ(Find(attenuator)->GetDeleteListRefCount(kLocalConnection, Selector(slot).GetHandle()) > 0, left)
                << attenuator;
        }
        stereoStrips += left ? 1 : 0;
    }
    EXPECT_GT(stereoStrips, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, cChannelSelectorStereoSidesTest,
    ::testing::Values(sStereoSidesCase{kEveryKind, false}, sStereoSidesCase{kThreeMonoMatricesBeforeAStereoMatrix, false},
                      sStereoSidesCase{kMonoFXSendBeforeStereoAuxes, false},
                      sStereoSidesCase{kOddMonoGroupBeforeStereoGroups, false},
                      sStereoSidesCase{kMonoFXSendBeforeStereoAuxes, true},
                      sStereoSidesCase{kThreeMonoMatricesBeforeAStereoMatrix, true}),
    [](const ::testing::TestParamInfo<sStereoSidesCase>& info) {
        return std::string(info.param.mLayout.mName) + (info.param.mAfterAChange ? "AfterAChange" : "");
    });

// ---------------------------------------------------------------- the manager's slots

TEST_F(cChannelSelectorEngineTest, EachRequestTakesTheFirstFreeSlotAndANinthGetsEight)
{
    Configure(kDefault);
    Build();
    std::vector<std::unique_ptr<cRecordingObject>> units;
    for (int unit = 0; unit < 9; ++unit)
    {
        units.push_back(std::make_unique<cRecordingObject>(Named("Test Unit %d", unit).c_str(), 0x75));
        units.back()->mPassToBase = false;
    }
    DeliverAll();
    // As a surface asks: a send-now link from the manager's 0x1000, made by the builder.
    const auto request = [&](cRecordingObject& unit) {
        unit.mReceived.clear();
        sParameterLinkingCommand command;
        strlcpy(command.mSourcePath, "Channel Selector Manager", sizeof(command.mSourcePath));
        strlcpy(command.mDestinationPath, unit.GetName(), sizeof(command.mDestinationPath));
        command.mSourceParameter = 0x1000;
        command.mDestinationParameter = 0x1074;
        command.mSync = true;
        gSystemBuilder->AddLinkCommandToList(command, false);
        Drain();
        return unit.mReceived.empty() ? -1 : int(UBYTE(unit.mReceived.back().mData.at(0)));
    };
    // The console's own units share connection 0, and each takes a new slot.
    for (int unit = 0; unit < 8; ++unit)
    {
        EXPECT_EQ(request(*units[unit]), unit);
    }
    EXPECT_NE(Find("Control Surface Channel Selector 05"), nullptr);
    EXPECT_EQ(Manager().GetSelector(4)->GetNamePrefix(), "");
    const size_t traced = mLog.Count("channel selectors are held");
    EXPECT_EQ(request(*units[8]), 8);
    EXPECT_EQ(mLog.Count("channel selectors are held"), traced + 1);
    EXPECT_EQ(mLog.Count("Giving up"), 0u);
}

TEST_F(cChannelSelectorEngineTest, AnEndedConnectionFreesItsSlotsAndTheSelectorKeepsItsState)
{
    Configure(kDefault);
    Build();
    AttachSurfaces();
    Select(INPUT_CHANNEL, 0, 7);
    cChannelSelector* second = Manager().GetSelector(1);
    Manager().UpdateNewObject(7, 1, 0x1074, 0x1000);
    Manager().UpdateNewObject(7, 2, 0x1074, 0x1000);
    Manager().UpdateNewObject(kLocalConnection, 3, 0x1074, 0x1000);
    EXPECT_EQ(Manager().GetSlotConnection(0), 7);
    EXPECT_EQ(Manager().GetSlotConnection(1), 7);
    EXPECT_EQ(Manager().GetSlotConnection(2), kLocalConnection);
    Manager().ConnectionTerminated(7, false);
    EXPECT_EQ(Manager().GetSlotConnection(0), cChannelSelectorManager::kFreeSlot);
    EXPECT_EQ(Manager().GetSlotConnection(1), cChannelSelectorManager::kFreeSlot);
    EXPECT_EQ(Manager().GetSlotConnection(2), kLocalConnection);
    Manager().UpdateNewObject(8, 1, 0x1074, 0x1000);
    Manager().UpdateNewObject(8, 2, 0x1074, 0x1000);
    EXPECT_EQ(Manager().GetSlotConnection(0), 8);
    EXPECT_EQ(Manager().GetSlotConnection(1), 8);
    // Selectors 01 and 02 stay, with their selection.
    EXPECT_EQ(Selector().GetSelectedNumber(), 7);
    EXPECT_EQ(Selector().GetSelectedChannelType(), AUDIO_CHANNEL_TYPE_INPUT);
    EXPECT_EQ(Manager().GetSelector(1), second);
    DeliverAll();
}

// ---------------------------------------------------------------- selection

struct sSelectCase
{
    const char* mName;
    int mStrip;
    int mByte1;
    int mByte2;
    UBYTE mNumber;
    eAudioChannelType mType;
    bool mStereo;
};

class cChannelSelectorSelectTest : public cChannelSelectorEngineTest, public ::testing::WithParamInterface<sSelectCase>
{
};

TEST_P(cChannelSelectorSelectTest, ASelectMessageChoosesTheChannel)
{
    Configure(kEveryKind);
    ConfigureStereoPairs({2});
    Build();
    AttachSurfaces();
    const sSelectCase& c = GetParam();
    Select(c.mStrip, c.mByte1, c.mByte2);
    EXPECT_EQ(Selector().GetSelectedChannelType(), c.mType);
    if (c.mType != AUDIO_CHANNEL_TYPE_NONE)
    {
        EXPECT_EQ(Selector().GetSelectedNumber(), c.mNumber);
        EXPECT_EQ(Selector().IsSelectedStereo(), c.mStereo);
    }
    else
    {
        // Nothing selected: no refresh beyond the message passed on.
        EXPECT_EQ(mSurface->mReceived.size(), 0u);
    }
    EXPECT_EQ(CountOf(*mOtherSurface, 0x10DA), 1u);
    mSurface->mReceived.clear();
    Selector().UpdateNewObject(kLocalConnection, mSurface->GetHandle(), 0x10DA, 0x10DA);
    DeliverAll();
    ASSERT_NE(Last(*mSurface, 0x10DA), nullptr);
    EXPECT_EQ(Last(*mSurface, 0x10DA)->mData, Bytes({c.mStrip, c.mByte1, c.mByte2}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, cChannelSelectorSelectTest,
    ::testing::Values(
        sSelectCase{"MonoInput", INPUT_CHANNEL, 0, 9, 9, AUDIO_CHANNEL_TYPE_INPUT, false},
        sSelectCase{"StereoPairByItsFirst", INPUT_CHANNEL, 0, 4, 4, AUDIO_CHANNEL_TYPE_INPUT, true},
        sSelectCase{"FXReturnByByte1", FX_RETURN_CHANNEL, 2, 0, 2, AUDIO_CHANNEL_TYPE_FX_RETURN, true},
        sSelectCase{"MonoGroup", MONO_GROUP_CHANNEL, 0, 1, 1, AUDIO_CHANNEL_TYPE_MIX, false},
        sSelectCase{"StereoAux", STEREO_AUX_CHANNEL, 0, 10, 10, AUDIO_CHANNEL_TYPE_MIX, true},
        sSelectCase{"StereoMains", MAIN_CHANNEL, 0, 20, 20, AUDIO_CHANNEL_TYPE_MIX, true},
        sSelectCase{"Wedge", MONO_WEDGE_CHANNEL, 0, 3, 3, AUDIO_CHANNEL_TYPE_MIX, false},
        sSelectCase{"WedgeNone", MONO_WEDGE_CHANNEL, 0, 255, 0, AUDIO_CHANNEL_TYPE_NONE, false},
        sSelectCase{"IEMNone", STEREO_IEM_CHANNEL, 0, 255, 0, AUDIO_CHANNEL_TYPE_NONE, false},
        sSelectCase{"DCAIsNothing", DCA_CHANNEL, 0, 1, 1, AUDIO_CHANNEL_TYPE_NONE, false},
        // A number beyond its type's channels selects nothing.
        sSelectCase{"Input96", INPUT_CHANNEL, 0, 96, 0, AUDIO_CHANNEL_TYPE_NONE, false},
        sSelectCase{"Mix56", MONO_GROUP_CHANNEL, 0, 56, 0, AUDIO_CHANNEL_TYPE_NONE, false},
        sSelectCase{"FXReturn16", FX_RETURN_CHANNEL, 16, 0, 0, AUDIO_CHANNEL_TYPE_NONE, false},
        sSelectCase{"Wedge200", MONO_WEDGE_CHANNEL, 0, 200, 0, AUDIO_CHANNEL_TYPE_NONE, false}),
    [](const ::testing::TestParamInfo<sSelectCase>& info) { return std::string(info.param.mName); });

TEST_F(cChannelSelectorEngineTest, SelectingRefreshesTheSurfaceWithTheBlocksOfTheType)
{
    Configure(kDefault);
    Build();
    AttachSurfaces();
    Select(FX_RETURN_CHANNEL, 2, 0);
    // The FX return's 23 PEQ controls, and nothing else, reach the surface that selected too.
    for (const sReceivedMessage& message : mSurface->mReceived)
    {
        EXPECT_TRUE(message.mMethod >= 0x1036 && message.mMethod <= 0x104C) << message.mMethod;
    }
    EXPECT_EQ(mSurface->mReceived.size(), 23u);
    // A range goes out as two words and a zero byte, from the initial mirrors.
    ASSERT_NE(Last(*mSurface, 0x1039), nullptr);
    EXPECT_EQ(Last(*mSurface, 0x1039)->mData, Word(10699) + Word(26007) + Bytes({0}));

    Clear();
    Select(MONO_GROUP_CHANNEL, 0, 0);
    EXPECT_EQ(CountOf(*mSurface, 0x1098), 28u);
    EXPECT_EQ(CountOf(*mSurface, 0x1099), 1u);
    EXPECT_EQ(CountOf(*mSurface, 0x1003), 0u);
    EXPECT_EQ(CountOf(*mSurface, 0x1030), 1u);
    EXPECT_EQ(CountOf(*mSurface, 0x1033), 0u);
    EXPECT_EQ(CountOf(*mSurface, 0x10BE), 1u);
    ASSERT_NE(Last(*mSurface, 0x1098), nullptr);
    EXPECT_EQ(Last(*mSurface, 0x1098)->mData.size(), 21);
    EXPECT_EQ(Last(*mSurface, 0x1098)->mData.at(0), char(27));
    ASSERT_NE(Last(*mSurface, 0x10BE), nullptr);
    EXPECT_EQ(Last(*mSurface, 0x10BE)->mData, Word(10699) + Word(56622) + Bytes({0}));
}

TEST_F(cChannelSelectorEngineTest, AShortMessageIsTracedAndChangesNothing)
{
    Configure(kDefault);
    Build();
    AttachSurfaces();
    Select(INPUT_CHANNEL, 0, 5);
    size_t errors = mLog.ErrorCount();
    FromSurface(0x10DA, Bytes({MONO_GROUP_CHANNEL, 0}));
    EXPECT_EQ(Selector().GetSelectedChannelType(), AUDIO_CHANNEL_TYPE_INPUT);
    EXPECT_EQ(Selector().GetSelectedNumber(), 5);
    EXPECT_GT(mLog.ErrorCount(), errors);
    Clear();
    errors = mLog.ErrorCount();
    // The filter sent its frequency when linked; a short value leaves it.
    const UWORD frequency = Selector().GetMirror(0x1200 + 5).mFirst;
    const UWORD range = Selector().GetMirror(0x24C0 + 3).mFirst;
    FromSurface(0x1003, Bytes({7}));
    EXPECT_EQ(Selector().GetMirror(0x1200 + 5).mFirst, frequency);
    EXPECT_EQ(CountOf(*mOtherSurface, 0x1003), 0u);
    FromObject(0x1200 + 5, QByteArray());
    EXPECT_EQ(Selector().GetMirror(0x1200 + 5).mFirst, frequency);
    FromObject(0x24C0 + 3, Word(1));
    EXPECT_EQ(Selector().GetMirror(0x24C0 + 3).mFirst, range);
    EXPECT_EQ(mLog.ErrorCount(), errors + 3);
}

// ---------------------------------------------------------------- surface to object

struct sRouteCase
{
    const char* mName;
    int mStrip; // 0: nothing selected
    int mNumber;
    UWORD mControl;
    QByteArray mValue;
    UWORD mParameter; // the per-channel parameter it is sent on, 0 for none
    bool mPassedOn;
};

class cChannelSelectorRouteTest : public cChannelSelectorEngineTest, public ::testing::WithParamInterface<sRouteCase>
{
};

TEST_P(cChannelSelectorRouteTest, ASurfaceValueReachesTheSelectedChannelOnly)
{
    Configure(kDefault);
    Build();
    AttachSurfaces();
    const sRouteCase& c = GetParam();
    if (c.mStrip != 0)
    {
        Select(c.mStrip, c.mStrip == FX_RETURN_CHANNEL ? c.mNumber : 0, c.mNumber);
    }
    if (c.mParameter != 0)
    {
        Probe(c.mParameter);
    }
    Clear();
    FromSurface(c.mControl, c.mValue);
    EXPECT_EQ(CountOf(*mOtherSurface, c.mControl), c.mPassedOn ? 1u : 0u);
    // The surface that sent it is left out.
    EXPECT_EQ(CountOf(*mSurface, c.mControl), 0u);
    if (c.mParameter != 0)
    {
        ASSERT_EQ(CountOf(*mProbe, c.mParameter), 1u);
        EXPECT_EQ(Last(*mProbe, c.mParameter)->mData, c.mValue);
    }
    EXPECT_TRUE(c.mParameter != 0 || mProbe->mReceived.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, cChannelSelectorRouteTest,
    ::testing::Values(
        sRouteCase{"HPFFrequencyOfAnInput", INPUT_CHANNEL, 5, 0x1003, Word(21398), 0x1205, true},
        sRouteCase{"HPFFrequencyWithAnFXReturnIsDropped", FX_RETURN_CHANNEL, 2, 0x1003, Word(21398), 0, false},
        sRouteCase{"HPFFrequencyWithNothingIsDropped", 0, 0, 0x1003, Word(21398), 0, false},
        sRouteCase{"AttenuationOfAMix", MONO_GROUP_CHANNEL, 3, 0x1009, Word(0x8000), 0x63A3, true},
        sRouteCase{"PEQBand2GainOfAnFXReturn", FX_RETURN_CHANNEL, 2, 0x1038 + 5, Word(0x8100),
                   0x2CA0 + 40 + 5 + 2, true},
        sRouteCase{"PEQGainWithNothingIsPassedOnOnly", 0, 0, 0x1038, Word(0x8100), 0, true},
        sRouteCase{"PEQRangeIsReadOnly", INPUT_CHANNEL, 0, 0x1039, Word(1) + Word(2) + Bytes({0}), 0, false},
        sRouteCase{"PEQBand1TypeWithNothingIsDropped", 0, 0, 0x104B, Bytes({1}), 0, false},
        sRouteCase{"GEQGainWithAnInputIsDropped", INPUT_CHANNEL, 0, 0x1079, Word(0x8000), 0, false},
        sRouteCase{"GEQGainOfAMix", MONO_GROUP_CHANNEL, 1, 0x1079 + 27, Word(0x8000), 0x4DF8 + 28 + 27, true},
        sRouteCase{"MixPEQBand12BypassOfAMix", MONO_GROUP_CHANNEL, 1, 0x10CA + 11, Bytes({1}),
                   0x5530 + 60 + 55 + 4, true},
        sRouteCase{"CompressorSourceOfAnInput", INPUT_CHANNEL, 3, 0x1078, Bytes({1, 4}), 0x43F8 + 3, true},
        sRouteCase{"MixInsertBypassBySecondControl", MONO_GROUP_CHANNEL, 0, 0x1034, Bytes({1}), 0x64F0, true},
        sRouteCase{"InsertAssignedIsReadOnly", INPUT_CHANNEL, 0, 0x1030, Bytes({1}), 0, false},
        sRouteCase{"GateTypeIsNeverSet", INPUT_CHANNEL, 0, 0x1020, Bytes({1}), 0, false},
        sRouteCase{"SurfaceFlagIsKeptOnly", INPUT_CHANNEL, 0, 0x100D, Bytes({1}), 0, false},
        sRouteCase{"PreampGainWithNothingIsPassedOn", 0, 0, 0x1008, Word(0x8000), 0, true},
        sRouteCase{"PolarityOfAMix", MONO_GROUP_CHANNEL, 2, 0x100C, Bytes({1}), 0x63DA, true}),
    [](const ::testing::TestParamInfo<sRouteCase>& info) { return std::string(info.param.mName); });

TEST_F(cChannelSelectorEngineTest, AGateTypeFromTheSurfaceIsTracedAndTheSurfaceFlagKept)
{
    Configure(kDefault);
    Build();
    AttachSurfaces();
    Select(INPUT_CHANNEL, 0, 0);
    FromSurface(0x1020, Bytes({2}));
    EXPECT_EQ(mLog.Count("Invalid to call M_HV5000_GATE_TYPE_LISTEN"), 1u);
    FromSurface(0x100D, Bytes({1}));
    EXPECT_TRUE(Selector().GetSurfaceFlag());
}

TEST_F(cChannelSelectorEngineTest, ABandWidthIsOnlyPassedOnWhileItsBandIsAShelf)
{
    Configure(kDefault);
    Build();
    AttachSurfaces();
    Select(INPUT_CHANNEL, 0, 1);
    Probe(0x24C0 + 20);
    FromSurface(0x104B, Bytes({1}));
    Clear();
    FromSurface(0x1036, Word(12));
    EXPECT_EQ(CountOf(*mProbe, 0x24C0 + 20), 0u);
    EXPECT_EQ(CountOf(*mOtherSurface, 0x1036), 1u);
    FromSurface(0x104B, Bytes({0}));
    FromSurface(0x1036, Word(12));
    EXPECT_EQ(CountOf(*mProbe, 0x24C0 + 20), 1u);
}

TEST_F(cChannelSelectorEngineTest, APreampSwitchReachesEveryChannelOnTheSamePreamp)
{
    Configure(kDefault);
    ConfigureStereoPairs({2});
    Build();
    AttachSurfaces();
    // By default input n is patched to local source n % 14: inputs 1 and 15 share preamp 01.
    Select(INPUT_CHANNEL, 0, 0);
    const UWORD otherGain = Selector().GetMirror(0x13E0 + 1).mFirst;
    FromSurface(0x1008, Word(0x9000));
    EXPECT_EQ(Selector().GetMirror(0x13E0 + 14).mFirst, 0x9000);
    EXPECT_EQ(Selector().GetMirror(0x13E0 + 1).mFirst, otherGain);
    // Selecting input 15 shows that gain without a word from the preamp.
    Clear();
    Select(INPUT_CHANNEL, 0, 14);
    ASSERT_NE(Last(*mSurface, 0x1008), nullptr);
    EXPECT_EQ(Last(*mSurface, 0x1008)->mData, Word(0x9000));

    // Pair 5/6 (sources 4 and 5) is stereo: phantom power reaches the channels on source 5 too.
    Select(INPUT_CHANNEL, 0, 4);
    FromSurface(0x100A, Bytes({1}));
    for (UBYTE input : {4, 5, 18, 19})
    {
        EXPECT_EQ(Selector().GetMirror(0x1440 + input).mFirst, 1) << int(input);
    }
    EXPECT_EQ(Selector().GetMirror(0x1440 + 17).mFirst, 0);
    // A mono channel's SRC bypass works on its source pair: source 7 also reaches source 6.
    Select(INPUT_CHANNEL, 0, 7);
    FromSurface(0x100E, Bytes({1}));
    for (UBYTE input : {6, 7, 20, 21})
    {
        EXPECT_EQ(Selector().GetMirror(0x15C0 + input).mFirst, 1) << int(input);
    }
    EXPECT_EQ(Selector().GetMirror(0x15C0 + 8).mFirst, 0);
    // Polarity is the selected channel's own.
    Select(INPUT_CHANNEL, 0, 0);
    FromSurface(0x100C, Bytes({1}));
    EXPECT_EQ(Selector().GetMirror(0x1500).mFirst, 1);
    EXPECT_EQ(Selector().GetMirror(0x1500 + 14).mFirst, 0);
}

// ---------------------------------------------------------------- object to surface

TEST_F(cChannelSelectorEngineTest, AnObjectValueReachesTheSurfaceOnlyForTheSelectedChannel)
{
    Configure(kDefault);
    Build();
    AttachSurfaces();
    Select(INPUT_CHANNEL, 0, 3);
    Clear();
    FromObject(0x1200 + 4, Word(1234));
    EXPECT_EQ(Selector().GetMirror(0x1204).mFirst, 1234);
    EXPECT_EQ(CountOf(*mSurface, 0x1003), 0u);
    FromObject(0x1200 + 3, Word(4321));
    ASSERT_NE(Last(*mSurface, 0x1003), nullptr);
    EXPECT_EQ(Last(*mSurface, 0x1003)->mData, Word(4321));
    // A range arrives as two words.
    FromObject(0x24C0 + 60 + 3, Word(100) + Word(200) + Bytes({0}));
    ASSERT_NE(Last(*mSurface, 0x1039), nullptr);
    EXPECT_EQ(Last(*mSurface, 0x1039)->mData, Word(100) + Word(200) + Bytes({0}));

    // The mix insert reaches the surface only as 0x1030 to 0x1032.
    Select(MONO_GROUP_CHANNEL, 0, 1);
    Clear();
    FromObject(0x64F0 + 1, Bytes({1}));
    EXPECT_EQ(CountOf(*mSurface, 0x1031), 1u);
    EXPECT_EQ(CountOf(*mSurface, 0x1034), 0u);
    // A graph band is stored and, for the selected mix, sent on.
    QByteArray graph = Bytes({5});
    for (int word = 0; word < 5; ++word)
    {
        graph += Bytes({0, 0, 0, word + 1});
    }
    FromObject(0x54C0 + 1, graph);
    EXPECT_EQ(Selector().GetGraphEntry(1, 5).mWords[4], 5);
    ASSERT_NE(Last(*mSurface, 0x1098), nullptr);
    EXPECT_EQ(Last(*mSurface, 0x1098)->mData, graph);
    FromObject(0x54F8 + 1, Bytes({0}));
    EXPECT_EQ(CountOf(*mSurface, 0x1099), 1u);
    // A band beyond the 28 is traced and stored nowhere.
    graph[0] = char(28);
    const size_t errors = mLog.ErrorCount();
    FromObject(0x54C0 + 1, graph);
    EXPECT_EQ(mLog.ErrorCount(), errors + 1);
}

TEST_F(cChannelSelectorEngineTest, AGainAfterTheSelectedPreampIsLinkedAgainBringsTheWholeBlockFirst)
{
    Configure(kDefault);
    Build();
    AttachSurfaces();
    Select(INPUT_CHANNEL, 0, 2);
    // Patched elsewhere: the new preamp sends its gain when linked, which clears the flag at once.
    PatchInput(2, SOURCE_LOCAL_INPUT, 5);
    EXPECT_FALSE(Selector().IsPreAmpRelinkPending());
    // Made again without a send-now answer, a gain that arrives later brings the block first.
    Selector().LinkInputMicPre(2, 0);
    EXPECT_TRUE(Selector().IsPreAmpRelinkPending());
    gSystemBuilder->AbortAllLinksAndExitbusy();
    Clear();
    FromObject(0x13E2, Word(0x8800));
    EXPECT_FALSE(Selector().IsPreAmpRelinkPending());
    // The block (24 controls, the held gain first), then the new gain.
    ASSERT_EQ(mSurface->mReceived.size(), 25u);
    EXPECT_EQ(mSurface->mReceived.front().mMethod, 0x1008);
    EXPECT_NE(mSurface->mReceived.front().mData, Word(0x8800));
    EXPECT_EQ(mSurface->mReceived.back().mMethod, 0x1008);
    EXPECT_EQ(mSurface->mReceived.back().mData, Word(0x8800));
}

// ---------------------------------------------------------------- new subscribers and PAFL

TEST_F(cChannelSelectorEngineTest, ANewSubscriberGetsTheSelectedValueOrWhatItsRowSays)
{
    Configure(kDefault);
    Build();
    AttachSurfaces();
    Select(FX_RETURN_CHANNEL, 2, 0);
    const auto answer = [&](UWORD control) {
        mSurface->mReceived.clear();
        Selector().UpdateNewObject(kLocalConnection, mSurface->GetHandle(), control, control);
        DeliverAll();
        return mSurface->mReceived;
    };
    ASSERT_EQ(answer(0x1001).size(), 1u);
    EXPECT_EQ(answer(0x1001).front().mData, Word(0));
    EXPECT_TRUE(answer(0x1003).empty());
    ASSERT_EQ(answer(0x1043).size(), 1u);
    EXPECT_EQ(answer(0x1043).front().mData, Word(32098) + Word(54709) + Bytes({0}));
    EXPECT_TRUE(answer(0x1098).empty());
    Select(MONO_GROUP_CHANNEL, 0, 0);
    EXPECT_EQ(answer(0x1098).size(), 28u);
    EXPECT_EQ(answer(0x1033).size(), 1u);
    // The make-up range as the compressor sent it when linked.
    const cChannelSelector::sMirror makeUp = Selector().GetMirror(0x46F8);
    ASSERT_EQ(answer(0x1059).size(), 1u);
    EXPECT_EQ(answer(0x1059).front().mData, Word(makeUp.mFirst) + Word(makeUp.mSecond) + Bytes({0}));
    ASSERT_EQ(answer(0x101B).size(), 1u);
    EXPECT_EQ(answer(0x101B).front().mData.size(), 1);
    EXPECT_TRUE(answer(0x100D).empty());
}

TEST_F(cChannelSelectorEngineTest, APAFLClearIsSentOnlyForANonzeroByteAndTheBusMovesItsLink)
{
    Configure(kDefault);
    Build();
    AttachSurfaces();
    Probe(kPAFLClearParameter);
    FromSurface(0x10DF, Bytes({0}));
    EXPECT_EQ(CountOf(*mProbe, kPAFLClearParameter), 0u);
    FromSurface(0x10DF, Bytes({1}));
    ASSERT_EQ(CountOf(*mProbe, kPAFLClearParameter), 1u);
    EXPECT_TRUE(Last(*mProbe, kPAFLClearParameter)->mData.isEmpty());
    EXPECT_EQ(CountOf(*mOtherSurface, 0x10DF), 0u);

    FromSurface(0x10DE, Bytes({1}));
    Drain();
    EXPECT_EQ(Selector().GetPAFLNumber(), 1);
    // The old link went and the new one came: the DCA object and the probe.
    EXPECT_EQ(Selector().GetNumberOfInformListItems(kPAFLClearParameter), 2u);
    const size_t errors = mLog.ErrorCount();
    FromSurface(0x10DE, Bytes({2}));
    EXPECT_EQ(Selector().GetPAFLNumber(), 1);
    EXPECT_EQ(mLog.ErrorCount(), errors + 1);
}
} // namespace
