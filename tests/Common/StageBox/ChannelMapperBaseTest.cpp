// The patch-bay queries over lists a small derived mapper owns, as the engine's
// mapper and the surface's mirror own theirs. Every list entry names its list
// and index, so a query that reads the wrong list or entry shows.
#include "Common/StageBox/ChannelMapperBase.h"
#include "tests/Support/JVNetFixture.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace
{
// Owns the storage behind the raw pointers in mLists. The arrays and vectors must keep their place
// after construction: a later resize of a vector could move its entries and leave the base class
// reading freed memory.
class cListMapper : public cChannelMapperBase
{
public:
    // The source type that marks each list's entries.
    enum eMark : UBYTE
    {
        // The bases are spaced so that no two lists share a mark: external list 6 is 46 and mix
        // insert list 0 is 50. None of them comes to 17, which the tests read as "no source".
        MARK_INPUT = 0,
        MARK_INSERT_A = 1,
        MARK_INSERT_B = 2,
        MARK_EXTERNAL = 40, // + mix list
        MARK_MIX_INSERT = 50, // + mix list
    };

    // The name is a parameter so that a second mapper can exist beside the fixture's one under a
    // name of its own.
    explicit cListMapper(const char* name = "Test Channel Mapper") : cChannelMapperBase(name, 1, false)
    {
        // Only the input, insert and mix lists are marked. The virtual lists stay
        // value-initialised, and a test that needs them fills them itself.
        Fill(mInputs, MARK_INPUT);
        Fill(mInsertA, MARK_INSERT_A);
        Fill(mInsertB, MARK_INSERT_B);
        mLists.mInputChannels = mInputs.data();
        mLists.mVirtualInputs = mVirtualInputs.data();
        mLists.mVirtualOutputs = mVirtualOutputs.data();
        mLists.mVirtualInputActive = mVirtualInputFlags.data();
        mLists.mInsertReturn1 = mInsertA.data();
        mLists.mInsertReturn2 = mInsertB.data();
        // Each vector is resized before its data() is taken, because resizing may move the
        // storage. The sizes are the full list sizes and not the configured counts, so an entry
        // can exist for a strip that the configuration lacks.
        for (size_t list = 0; list < kNumberOfMixLists; ++list)
        {
            mExternal[list].resize(kMixListSizes[list]);
            mMixInserts[list].resize(kMixListSizes[list]);
            Fill(mExternal[list], UBYTE(MARK_EXTERNAL + list));
            Fill(mMixInserts[list], UBYTE(MARK_MIX_INSERT + list));
            mLists.mExternalInputs[list] = mExternal[list].data();
            mLists.mMixInsertReturns[list] = mMixInserts[list].data();
        }
    }
    // Called here rather than left to the base destructor, which runs only after the lists of this
    // class are gone.
    ~cListMapper() override { Unregister(); }

    void SetChannelSelectorManager(cChannelSelectorManager*) override {}
    // The bus queries read the mix number cache, and setting counts does not refresh it. The copy
    // is therefore rebuilt here, whether or not the caller has done so.
    void Configure(const sMixerConfigurationSettings& configuration)
    {
        mMixerConfiguration = configuration;
        mMixerConfiguration.UpdateCache();
    }

    // Takes arrays and vectors alike. The source number is the entry's index, so entry 95 of the
    // inputs is type 0, number 95.
    template <typename tList>
    static void Fill(tList& list, UBYTE mark)
    {
        for (size_t i = 0; i < list.size(); ++i)
        {
            list[i] = MakeAudioSource(mark, UWORD(i));
        }
    }

    // The sizes set the limits that the tests probe: 95 is the last input and 96 the first
    // refused. Virtual outputs have a longer list of 128.
    std::array<sAudioSource, 96> mInputs{};
    std::array<sAudioSource, 96> mInsertA{};
    std::array<sAudioSource, 96> mInsertB{};
    std::array<sAudioSource, 96> mVirtualInputs{};
    std::array<sAudioSource, 128> mVirtualOutputs{};
    std::array<bool, 96> mVirtualInputFlags{};
    std::vector<sAudioSource> mExternal[kNumberOfMixLists];
    std::vector<sAudioSource> mMixInserts[kNumberOfMixLists];
    // Public so that a test can switch mode and range between two queries. The range is half open:
    // with start 4 and end 8, numbers 4 to 7 are inside it.
    UBYTE mMode = VSC_OFF;
    UBYTE mStart = 0;
    UBYTE mEnd = 0;

protected:
    // The base class learns mode and range through these three overrides, so a changed field
    // counts from the next query on, with no further call.
    UBYTE GetVirtualSoundCheckMode() const override { return mMode; }
    UBYTE GetVirtualSoundCheckRangeStart() const override { return mStart; }
    UBYTE GetVirtualSoundCheckRangeEnd() const override { return mEnd; }
};

// 4 mono groups, 2 stereo groups, 2 mono and 1 stereo FX sends, 8 mono and 2 stereo auxes, two mains, one PAFL,
// 3 mono and 2 stereo matrices.
sMixerConfigurationSettings ExampleConfiguration()
{
    // The resulting buses are mono groups 0-3, stereo groups 4-7, mono FX 8-9, mono auxes 10-17,
    // stereo FX 18-19, stereo auxes 20-23, mains 24-25, PAFL 26-27, mono matrices 28-30 and stereo
    // matrices 31-34, 35 in all. The numbers expected in the tests below rest on this layout.
    sMixerConfigurationSettings configuration;
    configuration.mNumberOfMonoGroups = 4;
    configuration.mNumberOfStereoGroups = 2;
    configuration.mNumberOfMonoFXSends = 2;
    configuration.mNumberOfStereoFXSends = 1;
    configuration.mNumberOfMonoAuxes = 8;
    configuration.mNumberOfStereoAuxes = 2;
    configuration.mMainMixMode = nMixerConfig::LR;
    configuration.mNumberOfPAFLs = 1;
    configuration.mNumberOfMonoMatrices = 3;
    configuration.mNumberOfStereoMatrices = 2;
    configuration.UpdateCache();
    return configuration;
}

class cChannelMapperBaseTest : public cRegistryFixture
{
protected:
    void SetUp() override
    {
        // The base fixture is set up before the mapper is made, and TearDown runs in the opposite
        // order, so the mapper unregisters while the registry fixture is still in place.
        cRegistryFixture::SetUp();
        mMapper = std::make_unique<cListMapper>();
        mMapper->Configure(ExampleConfiguration());
    }
    void TearDown() override
    {
        mMapper.reset();
        cRegistryFixture::TearDown();
    }
    std::unique_ptr<cListMapper> mMapper;
};

// Shared by two tests: mExpected is a bus number in one and a truth value held as an int in the
// other.
struct sSourceCase
{
    UBYTE mType;
    UWORD mNumber;
    int mExpected;
};

TEST_F(cChannelMapperBaseTest, BusNumbersFollowTheConfigurationsLayout)
{
    // Numbers of stereo types count sides, so a pair takes two of them, while FX sends are
    // numbered by strip across mono and stereo. With two mono sends, send 2 is the first stereo
    // one, and each later send moves on by two buses.
    const sSourceCase kCases[] = {
        {SOURCE_STEREO_AUX, 3, 23},   // right side of stereo aux 1
        {SOURCE_FX_SEND, 2, 18},      // the first stereo FX send
        {SOURCE_MAIN, 1, 25},
        {SOURCE_MONO_GROUP, 3, 3},    {SOURCE_MONO_GROUP_INSERT_SEND, 3, 3},
        {SOURCE_STEREO_GROUP, 1, 5},  {SOURCE_STEREO_GROUP_INSERT_SEND, 0, 4},
        {SOURCE_FX_SEND, 0, 8},       {SOURCE_FX_SEND, 1, 9},
        {SOURCE_MONO_AUX, 0, 10},     {SOURCE_MONO_AUX_INSERT_SEND, 7, 17},
        {SOURCE_STEREO_AUX_INSERT_SEND, 0, 20}, {SOURCE_MAIN_INSERT_SEND, 0, 24},
        {SOURCE_PAFL, 1, 27},         {SOURCE_PAFL_BUS, 0, 26},
        {SOURCE_MONO_MATRIX, 0, 28},  {SOURCE_MONO_MATRIX_INSERT_SEND, 2, 30},
        {SOURCE_STEREO_MATRIX, 3, 34}, {SOURCE_STEREO_MATRIX_INSERT_SEND, 0, 31},
        // Sums are one byte: 4 + 4 + 2 + 8 + 2 * 198 = 414.
        {SOURCE_FX_SEND, 200, 414 - 256},
    };
    for (const sSourceCase& test : kCases)
    {
        EXPECT_EQ(mMapper->GetNumberOfMixChannel(MakeAudioSource(test.mType, test.mNumber)), test.mExpected)
            << int(test.mType) << " " << test.mNumber;
    }
    // These types own no bus and give 0. Since 0 is also the bus of the first mono group, only the
    // trace tells a refusal from an answer.
    for (UBYTE type : {UBYTE(SOURCE_LOCAL_INPUT), UBYTE(SOURCE_WEDGE), UBYTE(SOURCE_MUTED_CHANNEL)})
    {
        // Starts at a value that is not expected, so the 0 below must have come from the call.
        UBYTE bus = 99;
        const std::string traces =
            CaptureJVNetTraces([&] { bus = mMapper->GetNumberOfMixChannel(MakeAudioSource(type, 1)); });
        EXPECT_EQ(bus, 0) << int(type);
        EXPECT_TRUE(Contains(traces, "Not Valid Function for this type of channel")) << int(type);
    }
}

// The same numbers computed the configuration's own way, bus by bus.
TEST_F(cChannelMapperBaseTest, BusNumbersAgreeWithTheConfigurationForEveryBus)
{
    const sMixerConfigurationSettings configuration = ExampleConfiguration();
    for (UBYTE mix = 0; mix < configuration.GetNumberOfMixes(); ++mix)
    {
        // The configuration gives strip type and strip number. The branches below turn these into
        // the source numbering, which differs for FX sends, stereo strips and mains.
        const sChannelStripKey key = configuration.GetChannelStripKeyFromMixNumber(mix);
        UBYTE type = cChannelMapperBase::TranslateChannelStripTypeToAudioSourceType(key.mChannelStripType);
        UWORD number = key.mChannelStripTypeNumber;
        // Both FX strip types translate to "no source", so the type is set by hand. The number
        // runs on from the mono sends: stereo FX strip 0 is send 2. Its right bus, 19, leads back
        // to 18 and is skipped.
        if (key.mChannelStripType == MONO_FX_SEND_CHANNEL || key.mChannelStripType == STEREO_FX_SEND_CHANNEL)
        {
            type = SOURCE_FX_SEND;
            number = configuration.GetFXNumberFromChannelStripKey(key);
            if (configuration.GetNumberOfMixChannel(key) != mix)
            {
                continue; // an FX send is numbered by strip: its left bus
            }
        }
        else if (configuration.IsMixChannelStereo(mix) && key.mChannelStripType != MAIN_CHANNEL)
        {
            // Turns a strip number into a side number. Bus 23 belongs to stereo aux 1, whose left
            // bus is 22, so the number is 2 * 1 + (23 - 22) = 3.
            number = UWORD(2 * number + (mix - configuration.GetNumberOfMixChannel(key)));
        }
        else if (key.mChannelStripType == MAIN_CHANNEL)
        {
            // Mains are numbered by bus from the first main, so bus 25 gives 25 - 24 = 1 whether
            // or not the pair is linked.
            number = UWORD(mix - configuration.GetNumberOfMixChannel(MAIN_CHANNEL, 0));
        }
        // Buses whose strip has no source type leave here. The PAFL pair on 26 and 27 does,
        // because the key query does not name PAFL strips.
        if (type == SOURCE_MUTED_CHANNEL)
        {
            continue;
        }
        const sAudioSource source = MakeAudioSource(type, number);
        EXPECT_TRUE(mMapper->ValidateMixTypeAndNumber(source)) << int(mix);
        EXPECT_EQ(mMapper->GetNumberOfMixChannel(source), mix) << int(type) << " " << number;
    }
}

TEST_F(cChannelMapperBaseTest, ValidationComparesEachNumberWithTheCountOfItsType)
{
    // The limit for a stereo type is twice its strip count: two stereo groups allow 0 to 3. FX
    // sends are limited by strips, 2 mono + 1 stereo, so 2 is the last valid number.
    const sSourceCase kCases[] = {
        {SOURCE_MONO_GROUP, 3, true},       {SOURCE_MONO_GROUP, 4, false},
        {SOURCE_MONO_GROUP, 0x0101, true},  // only the low byte counts
        {SOURCE_STEREO_GROUP, 3, true},     {SOURCE_STEREO_GROUP, 4, false},
        {SOURCE_MONO_AUX_INSERT_SEND, 7, true}, {SOURCE_MONO_AUX, 8, false},
        {SOURCE_STEREO_AUX_INSERT_SEND, 3, true}, {SOURCE_STEREO_AUX, 4, false},
        {SOURCE_MAIN, 1, true},             {SOURCE_MAIN_INSERT_SEND, 2, false},
        {SOURCE_MONO_MATRIX, 2, true},      {SOURCE_MONO_MATRIX_INSERT_SEND, 3, false},
        {SOURCE_STEREO_MATRIX, 3, true},    {SOURCE_STEREO_MATRIX_INSERT_SEND, 4, false},
        {SOURCE_PAFL, 1, true},             {SOURCE_PAFL_BUS, 2, false},
        {SOURCE_FX_SEND, 2, true},          {SOURCE_FX_SEND, 3, false},
    };
    for (const sSourceCase& test : kCases)
    {
        EXPECT_EQ(mMapper->ValidateMixTypeAndNumber(MakeAudioSource(test.mType, test.mNumber)), bool(test.mExpected))
            << int(test.mType) << " " << test.mNumber;
    }
    // Stereo group 5 exists with three stereo groups and not with two.
    sMixerConfigurationSettings three = ExampleConfiguration();
    // Three stereo groups have six sides, so number 5 becomes the last valid one.
    three.mNumberOfStereoGroups = 3;
    mMapper->Configure(three);
    EXPECT_TRUE(mMapper->ValidateMixTypeAndNumber(MakeAudioSource(SOURCE_STEREO_GROUP, 5)));

    // These types are refused silently. The input tap further down is refused as well, but with a
    // trace that gives its type and number.
    for (UBYTE type : {UBYTE(27), UBYTE(28), UBYTE(29), UBYTE(30)})
    {
        // Starts true, so that a false result must come from the call.
        bool valid = true;
        const std::string traces =
            CaptureJVNetTraces([&] { valid = mMapper->ValidateMixTypeAndNumber(MakeAudioSource(type, 0)); });
        EXPECT_FALSE(valid) << int(type);
        EXPECT_TRUE(traces.empty()) << int(type) << ": " << traces;
    }
    bool valid = true;
    const std::string traces = CaptureJVNetTraces(
        [&] { valid = mMapper->ValidateMixTypeAndNumber(MakeAudioSource(SOURCE_INPUT_TAP, 9)); });
    EXPECT_FALSE(valid);
    EXPECT_TRUE(Contains(traces, "Not Valid Function for this type of channel: 7 - 9")) << traces;
}

TEST_F(cChannelMapperBaseTest, InsertSourcesComeFromTheStripsOwnListOrAreRefusedWithTheirTrace)
{
    struct sCase
    {
        bool mInsertB;
        eChannelStripType mType;
        UBYTE mNumber;
        UBYTE mMark;        // the list expected, or 17 for no source
        const char* mTrace; // expected in the traces, or empty for none
    };
    // The limits are those of the lists, not of the example configuration: mono group 55 is
    // accepted although only four groups are configured. Insert B exists for input channels alone,
    // so a mono group that has an insert A is refused there as a type.
    const sCase kCases[] = {
        {false, INPUT_CHANNEL, 95, cListMapper::MARK_INSERT_A, ""},
        {false, INPUT_CHANNEL, 96, 17, "Input ChannelNumber out-of-range: 96"},
        {false, MONO_GROUP_CHANNEL, 55, cListMapper::MARK_MIX_INSERT + 0, ""},
        {false, MONO_GROUP_CHANNEL, 56, 17, "Mono Group ChannelNumber out-of-range: 56"},
        {false, STEREO_GROUP_CHANNEL, 28, 17, "Stereo Group ChannelNumber out-of-range: 28"},
        {false, MONO_AUX_CHANNEL, 9, cListMapper::MARK_MIX_INSERT + 2, ""},
        {false, STEREO_AUX_CHANNEL, 30, 17, "Stereo Aux ChannelNumber out-of-range: 30"},
        {false, MAIN_CHANNEL, 5, cListMapper::MARK_MIX_INSERT + 4, ""},
        {false, MAIN_CHANNEL, 6, 17, "Main ChannelNumber out-of-range: 6"},
        {false, MONO_MATRIX_CHANNEL, 56, 17, "Mono Matrix ChannelNumber out-of-range: 56"},
        {false, STEREO_MATRIX_CHANNEL, 27, cListMapper::MARK_MIX_INSERT + 6, ""},
        {false, DCA_CHANNEL, 3, 17, "Channel type 12: 3 cannot have an audio source"},
        {false, MONO_FX_SEND_CHANNEL, 0, 17, "Channel type 6: 0 cannot have an audio source"},
        {true, INPUT_CHANNEL, 0, cListMapper::MARK_INSERT_B, ""},
        {true, INPUT_CHANNEL, 96, 17, "Input ChannelNumber out-of-range: 96"},
        {true, MONO_GROUP_CHANNEL, 0, 17, "Channel type 2: 0 cannot have an audio source"},
    };
    for (const sCase& test : kCases)
    {
        sChannelStripKey key;
        key.mChannelStripType = test.mType;
        key.mChannelStripTypeNumber = test.mNumber;
        sAudioSource source;
        const std::string traces = CaptureJVNetTraces([&] {
            source = test.mInsertB ? mMapper->GetChannelInsertBSource(key) : mMapper->GetChannelInsertASource(key);
        });
        EXPECT_EQ(source.mSourceType, test.mMark) << test.mType << " " << int(test.mNumber);
        // A refused strip gives number 0, not the number that was asked for.
        EXPECT_EQ(source.mSourceNumber, test.mMark == 17 ? 0 : test.mNumber) << test.mType;
        // An accepted strip must stay silent, so a stray trace fails the case too.
        if (*test.mTrace == '\0')
        {
            EXPECT_TRUE(traces.empty()) << traces;
        }
        else
        {
            EXPECT_TRUE(Contains(traces, test.mTrace)) << test.mTrace << ": " << traces;
        }
    }
    // The plain input query has the same limit as the inserts: 96 is refused with a trace, and 95
    // is the last entry.
    sAudioSource input;
    const std::string traces = CaptureJVNetTraces([&] { input = mMapper->GetInputChannelSource(96); });
    EXPECT_EQ(input.mSourceType, SOURCE_MUTED_CHANNEL);
    EXPECT_TRUE(Contains(traces, "ChannelNumber out-of-range")) << traces;
    EXPECT_EQ(mMapper->GetInputChannelSource(95), MakeAudioSource(cListMapper::MARK_INPUT, 95));
}

TEST_F(cChannelMapperBaseTest, EachBusGivesItsStripsExternalSourceAndFXSendsAndPAFLsNone)
{
    const sMixerConfigurationSettings configuration = ExampleConfiguration();
    mMapper->mExternal[3][1].mSpare = 0x5A; // the trailing bytes are not handed on
    const UWORD buses = configuration.GetNumberOfMixes();
    // Runs five buses past the end, to 39, so that buses without a strip are covered. The wide
    // counter is narrowed only at the calls.
    for (UWORD mix = 0; mix < buses + 2 + 3; ++mix)
    {
        const sAudioSource source = mMapper->GetExternalAudioSourceFromMixNumber(UBYTE(mix));
        const eChannelStripType kind = configuration.GetChannelStripTypeFromMixNumber(UBYTE(mix));
        size_t list = 0;
        // Finds the mix list that holds this kind of strip. FX sends and PAFLs are in none, so the
        // search runs to the end and the muted source is expected.
        while (list < cChannelMapperBase::kNumberOfMixLists && cChannelMapperBase::kMixListKinds[list] != kind)
        {
            ++list;
        }
        if (mix >= buses || list == cChannelMapperBase::kNumberOfMixLists)
        {
            EXPECT_EQ(source, MakeAudioSource(SOURCE_MUTED_CHANNEL, 0)) << mix;
            continue;
        }
        EXPECT_EQ(source.mSourceType, cListMapper::MARK_EXTERNAL + list) << mix;
        // The entry is chosen by the strip number in the cache, so both sides of a stereo strip
        // give the same entry: buses 22 and 23 both read entry 1.
        EXPECT_EQ(source.mSourceNumber, configuration.mMixNumberCache[mix]) << mix;
        EXPECT_EQ(source.mSpare, 0) << mix;
    }
    // Stereo aux 1 owns buses 22 and 23; the PAFL is 26 and 27, beyond them nothing.
    EXPECT_EQ(mMapper->GetExternalAudioSourceFromMixNumber(23), MakeAudioSource(cListMapper::MARK_EXTERNAL + 3, 1));
    EXPECT_EQ(mMapper->GetExternalAudioSourceFromMixNumber(26).mSourceType, SOURCE_MUTED_CHANNEL);
    EXPECT_EQ(mMapper->GetExternalAudioSourceFromMixNumber(35).mSourceType, SOURCE_MUTED_CHANNEL);
    EXPECT_EQ(mMapper->GetExternalAudioSourceFromMixNumber(255).mSourceType, SOURCE_MUTED_CHANNEL);
}

TEST_F(cChannelMapperBaseTest, VirtualSoundCheckOwnsInputsOnlyInInputModeAndOutputsOnlyInOutputMode)
{
    mMapper->mStart = 4;
    mMapper->mEnd = 8;
    // Makes the first 16 numbers active in both lists, so that only the mode, the range and the
    // three exceptions below can switch one off.
    for (UBYTE i = 0; i < 16; ++i)
    {
        mMapper->mVirtualInputs[i] = MakeAudioSource(SOURCE_VIRTUAL_SOUND_CHECK, i);
        mMapper->mVirtualInputFlags[i] = true;
        mMapper->mVirtualOutputs[i] = MakeAudioSource(SOURCE_INPUT_DIRECT_OUT, UWORD(20 + i));
    }
    // One exception for each condition: input 5 has its flag cleared, input 6 has a source of
    // another type, and output 7 is muted. Input 7 and output 4 stay active.
    mMapper->mVirtualInputFlags[5] = false;
    mMapper->mVirtualInputs[6] = MakeAudioSource(SOURCE_LOCAL_INPUT, 6);
    mMapper->mVirtualOutputs[7] = MakeAudioSource(SOURCE_MUTED_CHANNEL, 0);
    struct sCase
    {
        UBYTE mMode;
        UBYTE mNumber;
        bool mInput;
        bool mOutput;
    };
    // Mode 2 opens the inputs and mode 1 the outputs; 0 and 3 open neither. Number 7 is true in
    // mode 2 and false in mode 1, because only its output is muted. Numbers 3 and 8 lie just
    // outside the range.
    const sCase kCases[] = {
        {2, 3, false, false}, {2, 4, true, false},  {2, 5, false, false}, {2, 6, false, false},
        {2, 7, true, false},  {2, 8, false, false}, {1, 4, false, true},  {1, 3, false, false},
        {1, 7, false, false}, {1, 8, false, false}, {0, 4, false, false}, {3, 4, false, false},
    };
    for (const sCase& test : kCases)
    {
        mMapper->mMode = test.mMode;
        EXPECT_EQ(mMapper->VirtualInputActive(test.mNumber), test.mInput) << int(test.mMode) << int(test.mNumber);
        EXPECT_EQ(mMapper->VirtualOutputActive(test.mNumber), test.mOutput) << int(test.mMode) << int(test.mNumber);
    }
    EXPECT_FALSE(mMapper->VirtualInputActive(96));
    EXPECT_FALSE(mMapper->VirtualOutputActive(128));
    // A virtual output carries the source of the input channel it names.
    EXPECT_EQ(mMapper->VirtualOutputSource(4), MakeAudioSource(cListMapper::MARK_INPUT, 24));
    // A stored number beyond the inputs is refused by the input query, with its trace.
    for (UWORD number : {96, 200, 0x1234})
    {
        // 0x1234 has 0x34 = 52 as its low byte, a valid input, so a number cut to one byte would
        // wrongly be accepted here.
        mMapper->mVirtualOutputs[9] = MakeAudioSource(SOURCE_INPUT_DIRECT_OUT, number);
        const std::string traces = CaptureJVNetTraces([&] {
            EXPECT_EQ(mMapper->VirtualOutputSource(9).mSourceType, SOURCE_MUTED_CHANNEL) << number;
        });
        EXPECT_NE(traces.find("ChannelNumber out-of-range"), std::string::npos) << number << traces;
    }
}

TEST_F(cChannelMapperBaseTest, AFreshMapperHasNoBusesAndEveryInputPairMono)
{
    // Never configured, so it shows the state left by the constructors alone, although its lists
    // are filled and connected.
    cListMapper fresh("Fresh Channel Mapper");
    for (UBYTE mix = 0; mix < 56; ++mix)
    {
        EXPECT_EQ(fresh.GetExternalAudioSourceFromMixNumber(mix).mSourceType, SOURCE_MUTED_CHANNEL) << int(mix);
    }
    EXPECT_EQ(fresh.GetMixerConfiguration().GetNumberOfMixes(), 0);
    EXPECT_FALSE(fresh.ValidateMixTypeAndNumber(MakeAudioSource(SOURCE_MONO_GROUP, 0)));
    for (bool stereo : fresh.GetInputStereoConfiguration().mIsStereo)
    {
        EXPECT_FALSE(stereo);
    }
}

TEST(ChannelMapperBaseTranslation, StripTypesTranslateToTheirSourceTypes)
{
    // Indexed by the number of the strip type, with 17 for types that have no source. Type 2, the
    // mono group, gives 9. Type 6, the mono FX send, gives 17, which is why the bus-by-bus test
    // sets the FX type itself.
    const int kExpected[] = {17, 17, 9, 10, 11, 12, 17, 17, 13, 14, 15, 17, 17, 27, 30, 17, 17, 17};
    for (int strip = 0; strip < int(sizeof(kExpected) / sizeof(kExpected[0])); ++strip)
    {
        EXPECT_EQ(cChannelMapperBase::TranslateChannelStripTypeToAudioSourceType(eChannelStripType(strip)),
                  kExpected[strip])
            << strip;
    }
}
} // namespace
