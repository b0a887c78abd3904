// The object names of every piece of channel state, and the channel questions
// copy, paste and reset ask, on a local stage box (empty prefix).
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Surface/Core/CopyPasteReset/CopyPasteResetTestSupport.h"

#include "Surface/Core/CopyPasteReset/CopyPasteResetHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace nCopyPasteReset;
using nCPRTest::Key;

namespace
{
// Asks the helpers for object names and channel facts and compares them with literal text, because
// a name that is off by one character finds no object. SetUp gives the helpers' shared instance a
// test mapper that patches input 5 to a preamp and two dynamics units; tests change that mapper
// further as they need. Name wraps the lookup and checks on the way what a refusal leaves in the
// buffer.
class cCopyPasteResetNamesTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        mMapper = std::make_unique<nCPRTest::cCPRTestMapper>();
        // Numbers here count from 0 and names from 1: socket 4 becomes Number 05, unit 6 Dynamics
        // Unit 07 and unit 0 Dynamics Unit 01.
        mMapper->SetInput(4, SOURCE_LOCAL_INPUT, 4);
        mMapper->SetInsertA(4, SOURCE_DYNAMICS_UNIT, 6);
        mMapper->SetInsertB(4, SOURCE_DYNAMICS_UNIT, 0);
        // The tests reach the helpers through Instance() and never pass a mapper; this scope is
        // what supplies it.
        mScope = std::make_unique<nCPRTest::cHelpersScope>(mMapper.get());
    }
    void TearDown() override
    {
        // The scope was given a bare pointer to the mapper, so it goes first.
        mScope.reset();
        mMapper.reset();
        cRegistryWithBuilderFixture::TearDown();
    }
    // Returns the name, or "<refused>" when the lookup says no. As it also checks the buffer after
    // a refusal, a test that expects one gets that check for free.
    static std::string Name(UBYTE dataType, sChannelStripKey key, bool right = false)
    {
        // Filled beforehand so that a buffer left alone can be told from one that was emptied.
        char name[cCopyPasteResetHelpers::kNameLength] = "untouched";
        if (!cCopyPasteResetHelpers::Instance()->GetDataNetObjectName(dataType, key, right, name))
        {
            // An unknown data type leaves the buffer as it was; every other refusal empties it.
            const bool known = dataType != NO_DATA_TYPE && dataType < NUMBER_OF_DATA_TYPES;
            EXPECT_STREQ(name, known ? "" : "untouched");
            return "<refused>";
        }
        return name;
    }

    std::unique_ptr<nCPRTest::cCPRTestMapper> mMapper;
    std::unique_ptr<nCPRTest::cHelpersScope> mScope;
};

// One expected name. mRight asks for the right side of the channel in mKey, which matters for some
// data types and is ignored by others.
struct sNameCase
{
    UBYTE mDataType;
    sChannelStripKey mKey;
    bool mRight;
    std::string mName;
};

// One case (or more) for every data type 1 to 42, on input 5 unless the type lives elsewhere.
std::vector<sNameCase> NameCases()
{
    const sChannelStripKey input = Key(INPUT_CHANNEL, 4);
    // Names are compared exactly, trailing blanks included. In the long mix names a stereo mix
    // ends in Left or Right, and a mono one leaves the blank before the missing word. The right
    // attenuator of input 5 is Channel 06 even though no stereo pair is set here. The metering
    // repeater has one name whatever the key, hence the key with no channel and number 200.
    std::vector<sNameCase> cases = {
        {PREAMP_DATA_TYPE, input, false, "StageBox Analogue Input, Number 05"},
        {DIGITAL_ATTENUATOR_DATA_TYPE, input, false, "Digital Attenuator Input Channel 05"},
        {DIGITAL_ATTENUATOR_DATA_TYPE, input, true, "Digital Attenuator Input Channel 06"},
        {DIGITAL_ATTENUATOR_DATA_TYPE, Key(MONO_GROUP_CHANNEL, 2), false, "Digital Attenuator, Mono Group Channel 03 "},
        {STEREO_IMAGE_DATA_TYPE, input, false, "Stereo Image Input Channel 05"},
        {PREAMP_MODEL_DATA_TYPE, input, false, "Preamp Model Input Channel 05"},
        {HPF_DATA_TYPE, input, false, "Highpass Filter Input Channel 05"},
        {LPF_DATA_TYPE, input, false, "Lowpass Filter Input Channel 05"},
        {GATE_DATA_TYPE, input, false, "Gate, Input Channel 05"},
        {GATE_SC_DATA_TYPE, input, false, "SCF Gate, Input Channel 05"},
        {GATE_SC_SOURCE_DATA_TYPE, input, false, "Gate side chain source, Input Channel 05"},
        {CHANNEL_PEQ_DATA_TYPE, input, false, "Parametric EQ, Input Channel 05"},
        {CHANNEL_PEQ_DATA_TYPE, Key(MONO_AUX_CHANNEL, 2), false, "Parametric EQ, Mono Aux Channel 03 "},
        {GEQ_DATA_TYPE, Key(STEREO_MATRIX_CHANNEL, 0), true, "Graphic EQ, Stereo Matrix Channel 01 Right"},
        {COMPRESSOR_DATA_TYPE, input, false, "Compressor, Input Channel 05"},
        {COMPRESSOR_DATA_TYPE, Key(STEREO_GROUP_CHANNEL, 0), true, "Compressor, Stereo Group Channel 01 Right"},
        {COMPRESSOR_SC_SOURCE_DATA_TYPE, input, false, "Compressor side chain source, Input Channel 05"},
        {COMPRESSOR_SC_SOURCE_DATA_TYPE, Key(MAIN_CHANNEL, 0), false, "Compressor side chain source, Main Channel 01 Left"},
        {DELAY_DATA_TYPE, input, false, "Delay, Input Channel 05"},
        {DELAY_DATA_TYPE, Key(MONO_FX_SEND_CHANNEL, 1), false, "Mix Delay, Mono FX Channel 02 "},
        {DIRECT_OUT_DATA_TYPE, input, false, "Direct Output, Input Channel 05"},
        {MIX_ASSIGNMENTS_DATA_TYPE, Key(DCA_CHANNEL, 3), false, "Mix Assignments Copy Paste Reset Manager"},
        {MIDI_STRIP_DATA_TYPE, Key(MIDI_CHANNEL, 3), false, "Surface Strip, MIDI 04"},
        {FX_UNIT_PEQ_DATA_TYPE, Key(FX_RETURN_CHANNEL, 2), false, "Parametric EQ, FX Channel 03"},
        {METERING_BALLISTICS_DATA_TYPE, Key(NO_CHANNEL, 200), false, "Metering Repeater"},
        {DYNAMICS_INSERT_A_DATA_TYPE, input, false, "Dynamics Unit 07"},
        {DYNAMICS_INSERT_B_DATA_TYPE, input, false, "Dynamics Unit 01"},
        {AMM_PRIORITY_DATA_TYPE, input, false, "AutoMicMixer"},
        // A mono main has no side word; the name ends in a blank.
        {CHANNEL_PEQ_DATA_TYPE, Key(MAIN_CHANNEL, 2), false, "Parametric EQ, Main Channel 03 "},
    };
    // The four gain types follow one another, and the bands of a channel share one Intermediate
    // object. The bus number comes from the mixes before it: eight mono groups take buses 0 to 7,
    // the first stereo group 8 and 9, so the second starts at 10 and is named Mix Channel 11.
    for (UBYTE band = 0; band < 4; ++band)
    {
        cases.push_back({UBYTE(CHANNEL_PEQ_LF_GAIN_DATA_TYPE + band), input, false,
                         "Parametric EQ, Input Channel 05 - Intermediate"});
        // Mixes are named by bus: the second stereo group's left bus is bus 10.
        cases.push_back({UBYTE(CHANNEL_PEQ_LF_GAIN_DATA_TYPE + band), Key(STEREO_GROUP_CHANNEL, 1), false,
                         "Parametric EQ, Mix Channel 11 - Intermediate"});
        // The gain object says FX Return 03, while the whole equaliser of the same channel is FX
        // Channel 03 in the list above.
        cases.push_back({UBYTE(FX_UNIT_PEQ_LF_GAIN_DATA_TYPE + band), Key(FX_RETURN_CHANNEL, 2), false,
                         "Parametric EQ, FX Return 03 - Intermediate"});
    }
    // Twelve consecutive types again share one object; the band shows in the method sent to it,
    // not in the name.
    for (UBYTE band = 0; band < 12; ++band)
    {
        cases.push_back({UBYTE(NEQ12_BAND_1_GAIN_DATA_TYPE + band), Key(MONO_GROUP_CHANNEL, 2), false,
                         "Graphic EQ, Mix Channel 03 - Intermediate"});
    }
    return cases;
}

// Checks the names and also that the list is complete, so a data type added without a case fails
// here.
TEST_F(cCopyPasteResetNamesTest, EveryDataTypeNamesTheObjectTheEngineHoldsItUnder)
{
    // Indexed by data type. Entry 0, NO_DATA_TYPE, stays false and is not checked, since the loop
    // below starts at PREAMP_DATA_TYPE.
    std::vector<bool> covered(NUMBER_OF_DATA_TYPES, false);
    for (const sNameCase& c : NameCases())
    {
        EXPECT_EQ(Name(c.mDataType, c.mKey, c.mRight), c.mName)
            << "data type " << int(c.mDataType) << " on type " << int(c.mKey.mChannelStripType) << " number "
            << int(c.mKey.mChannelStripTypeNumber);
        covered[c.mDataType] = true;
    }
    for (UBYTE dataType = PREAMP_DATA_TYPE; dataType < NUMBER_OF_DATA_TYPES; ++dataType)
    {
        EXPECT_TRUE(covered[dataType]) << "no case for data type " << int(dataType);
    }
}

// Each refusal must say why in the error trace, with the channel or data type number that caused
// it.
TEST_F(cCopyPasteResetNamesTest, RefusalsTraceTheirTextAndLeaveTheNameEmpty)
{
    mMapper->SetInput(6, SOURCE_LOCAL_INPUT, 20);
    struct sRefusal
    {
        UBYTE mDataType;
        sChannelStripKey mKey;
        const char* mTrace;
    };
    // Most cases pair a data type with a channel type that has no such block. Input 9 is of the
    // right type but has no dynamics unit patched to its insert. The last two lie just outside the
    // valid data types, 1 to 42.
    const sRefusal refusals[] = {
        {STEREO_IMAGE_DATA_TYPE, Key(MONO_GROUP_CHANNEL, 0), "No Stereo Image for channel type 2"},
        {DIGITAL_ATTENUATOR_DATA_TYPE, Key(FX_RETURN_CHANNEL, 0), "No Digital Attenuator for channel type 11"},
        {GEQ_DATA_TYPE, Key(INPUT_CHANNEL, 0), "No GEQ for channel type 1"},
        {MIDI_STRIP_DATA_TYPE, Key(INPUT_CHANNEL, 0), "No MIDI strip for channel type 1"},
        {FX_UNIT_PEQ_DATA_TYPE, Key(INPUT_CHANNEL, 0), "No PEQ for channel type 1"},
        {CHANNEL_PEQ_LM_GAIN_DATA_TYPE, Key(FX_RETURN_CHANNEL, 0), "No PEQ Intermediate for channel type 11"},
        {NEQ12_BAND_1_GAIN_DATA_TYPE, Key(INPUT_CHANNEL, 0), "No GEQ PEQ Intermediate for channel type 1"},
        {DYNAMICS_INSERT_A_DATA_TYPE, Key(INPUT_CHANNEL, 9), "No Wistro for channel type 1, Num: 9"},
        {PREAMP_DATA_TYPE, Key(DCA_CHANNEL, 0), "Channel type 12 cannot have an audio source"},
        // Socket 21 is past the stage box's twelve.
        {PREAMP_DATA_TYPE, Key(INPUT_CHANNEL, 6), "Channel type 1 number 6 does not have a preamp"},
        {NO_DATA_TYPE, Key(INPUT_CHANNEL, 0), "Unknown target data type 0"},
        {NUMBER_OF_DATA_TYPES, Key(INPUT_CHANNEL, 0), "Unknown target data type 43"},
    };
    for (const sRefusal& r : refusals)
    {
        std::string name;
        // Name runs inside the capture, so its own check of the emptied or untouched buffer
        // applies to these cases too.
        const std::string errors = CaptureErrors([&] { name = Name(r.mDataType, r.mKey); });
        EXPECT_EQ(name, "<refused>") << r.mTrace;
        // Looks for the text anywhere in the captured errors, so anything traced around it does no
        // harm.
        EXPECT_TRUE(Contains(errors, r.mTrace)) << "wanted \"" << r.mTrace << "\", traced: " << errors;
    }
}

// Preamp and attenuator exist once per side, the other blocks once per pair, so a paste must write
// the first two twice.
TEST_F(cCopyPasteResetNamesTest, TheRightSideOfAStereoInputPairIsItsOwnPreampAndAttenuator)
{
    // Inputs 5 and 6 form pair 2; input 5 is fed by local socket 5.
    mMapper->SetStereoPair(2, true);
    // The key stays that of the left input and the flag moves on to the other side: Number 05
    // becomes Number 06.
    EXPECT_EQ(Name(PREAMP_DATA_TYPE, Key(INPUT_CHANNEL, 4), true), "StageBox Analogue Input, Number 06");
    EXPECT_EQ(Name(DIGITAL_ATTENUATOR_DATA_TYPE, Key(INPUT_CHANNEL, 4), true), "Digital Attenuator Input Channel 06");
    // Every other block is the pair's, whichever side is asked.
    EXPECT_EQ(Name(GATE_DATA_TYPE, Key(INPUT_CHANNEL, 4), true), "Gate, Input Channel 05");
}

// Checks the name and the yes-or-no question together, from a bare audio source and then from a
// channel.
TEST_F(cCopyPasteResetNamesTest, PreampsAreNamedByTheirSourceWhereTheSourceHasOne)
{
    cCopyPasteResetHelpers* helpers = cCopyPasteResetHelpers::Instance();
    struct sSourceCase
    {
        UBYTE mType;
        UWORD mNumber;
        const char* mName; // null: no preamp
    };
    // No expander reports an analogue card here, so only the stage box's own sockets count.
    const sSourceCase cases[] = {
        {SOURCE_LOCAL_INPUT, 0, "StageBox Analogue Input, Number 01"},
        {SOURCE_LOCAL_INPUT, 11, "StageBox Analogue Input, Number 12"},
        {SOURCE_LOCAL_INPUT, 12, nullptr},
        {SOURCE_IO_MODULE_1_INPUT, 0, nullptr},
        {SOURCE_IO_MODULE_2_INPUT, 0, nullptr},
        {SOURCE_PZ_INPUT, 0, nullptr},
        {SOURCE_MONO_GROUP, 0, nullptr},
        {SOURCE_MUTED_CHANNEL, 0, nullptr},
    };
    for (const sSourceCase& c : cases)
    {
        const sAudioSource source = MakeAudioSource(c.mType, c.mNumber);
        char name[cCopyPasteResetHelpers::kNameLength] = "untouched";
        EXPECT_EQ(helpers->GetPreampNetObjectNameFromAudioSource(source, name), c.mName != nullptr)
            << int(c.mType) << "/" << c.mNumber;
        // A source without a preamp empties the buffer; the word put in beforehand must not
        // survive.
        EXPECT_STREQ(name, c.mName != nullptr ? c.mName : "");
        // Both calls must agree, or a caller could be told of a preamp that it then can't name.
        EXPECT_EQ(helpers->AudioSourceHasPreamp(source), c.mName != nullptr);
    }
    // A mix's preamp is its external input's.
    mMapper->SetExternal(1, SOURCE_LOCAL_INPUT, 7);
    EXPECT_EQ(Name(PREAMP_DATA_TYPE, Key(MONO_GROUP_CHANNEL, 1)), "StageBox Analogue Input, Number 08");
    EXPECT_TRUE(helpers->ChannelHasPreamp(Key(MONO_GROUP_CHANNEL, 1)));
    EXPECT_FALSE(helpers->ChannelHasPreamp(Key(FX_RETURN_CHANNEL, 1)));
}

// Where a type has two cases, they are mostly the last number that exists and the first that does
// not.
TEST_F(cCopyPasteResetNamesTest, ChannelsExistByTheirTypesLimitsAndTheMixerConfiguration)
{
    struct sExists
    {
        sChannelStripKey mKey;
        bool mExists;
    };
    // The mix limits come from the mapper's configuration: eight mono groups make 7 valid and 8
    // not. Inputs end at 95, MIDI strips at 31 and DCAs at 23. The types without channels of their
    // own are refused even for number 0.
    const sExists cases[] = {
        {Key(INPUT_CHANNEL, 95), true},       {Key(INPUT_CHANNEL, 96), false},
        {Key(MONO_GROUP_CHANNEL, 7), true},   {Key(MONO_GROUP_CHANNEL, 8), false},
        {Key(STEREO_AUX_CHANNEL, 1), true},   {Key(STEREO_AUX_CHANNEL, 2), false},
        {Key(MONO_FX_SEND_CHANNEL, 1), true}, {Key(STEREO_MATRIX_CHANNEL, 2), false},
        {Key(FX_RETURN_CHANNEL, 20), true},   {Key(FX_RETURN_CHANNEL, 32), false},
        {Key(MIDI_CHANNEL, 31), true},        {Key(MIDI_CHANNEL, 32), false},
        {Key(DCA_CHANNEL, 23), true},         {Key(DCA_CHANNEL, 24), false},
        {Key(MONO_WEDGE_CHANNEL, 0), true},   {Key(STEREO_IEM_CHANNEL, 1), false},
        {Key(NO_CHANNEL, 0), false},          {Key(MONO_PAFL_CHANNEL, 0), false},
    };
    for (const sExists& c : cases)
    {
        EXPECT_EQ(cCopyPasteResetHelpers::Instance()->ChannelExists(c.mKey), c.mExists)
            << int(c.mKey.mChannelStripType) << "/" << int(c.mKey.mChannelStripTypeNumber);
    }
    // An unhandled type is not just refused but traced with its number, 0 here.
    EXPECT_TRUE(Contains(CaptureErrors([] { cCopyPasteResetHelpers::Instance()->ChannelExists(Key(NO_CHANNEL, 0)); }),
                         "Unhandled ChannelStripType:0"));
}

// For inputs the answer depends on the pairing set in the mapper; for the other types tested it
// follows from the type, and for mains from the number as well.
TEST_F(cCopyPasteResetNamesTest, StereoChannelsFollowTheInputPairsAndTheMixes)
{
    // Pair 1 is inputs 2 and 3, counted from 0. Input 4 is the left of pair 2, which is not set,
    // so it must stay mono.
    mMapper->SetStereoPair(1, true);
    cCopyPasteResetHelpers* helpers = cCopyPasteResetHelpers::Instance();
    EXPECT_TRUE(helpers->ChannelIsStereo(Key(INPUT_CHANNEL, 2)));
    EXPECT_TRUE(helpers->ChannelIsStereo(Key(INPUT_CHANNEL, 3)));
    EXPECT_FALSE(helpers->ChannelIsStereo(Key(INPUT_CHANNEL, 4)));
    EXPECT_TRUE(helpers->ChannelIsStereo(Key(STEREO_AUX_CHANNEL, 0)));
    EXPECT_FALSE(helpers->ChannelIsStereo(Key(MONO_AUX_CHANNEL, 0)));
    // Main 0 is one side of a stereo main and main 2 is mono, which agrees with the names above:
    // Main Channel 01 Left, but no side word for Main Channel 03.
    EXPECT_TRUE(helpers->ChannelIsStereo(Key(MAIN_CHANNEL, 0)));
    EXPECT_FALSE(helpers->ChannelIsStereo(Key(MAIN_CHANNEL, 2)));
    EXPECT_TRUE(helpers->ChannelIsStereo(Key(FX_RETURN_CHANNEL, 5)));
    EXPECT_FALSE(helpers->ChannelIsStereo(Key(DCA_CHANNEL, 0)));
    // There is no input 200, so the answer must be no, without a pair being looked up for it.
    EXPECT_FALSE(helpers->ChannelIsStereo(Key(INPUT_CHANNEL, 200)));
}

// These words go into the object names, as in "Mix Delay, Mono FX Channel 02 ", so a changed
// spelling would make finds fail.
TEST_F(cCopyPasteResetNamesTest, MixTypeNamesCoverTheMixesWedgeAndIEM)
{
    const std::pair<eChannelStripType, const char*> names[] = {
        {MONO_GROUP_CHANNEL, "Mono Group"},   {STEREO_GROUP_CHANNEL, "Stereo Group"},
        {MONO_AUX_CHANNEL, "Mono Aux"},       {STEREO_AUX_CHANNEL, "Stereo Aux"},
        {MONO_FX_SEND_CHANNEL, "Mono FX"},    {STEREO_FX_SEND_CHANNEL, "Stereo FX"},
        {MAIN_CHANNEL, "Main"},               {MONO_MATRIX_CHANNEL, "Mono Matrix"},
        {STEREO_MATRIX_CHANNEL, "Stereo Matrix"}, {MONO_WEDGE_CHANNEL, "Mono Wedge"},
        {STEREO_IEM_CHANNEL, "Stereo IEM"},
    };
    for (const auto& name : names)
    {
        EXPECT_STREQ(cCopyPasteResetHelpers::GetMixTypeName(name.first), name.second);
    }
    // A channel that is no mix gets an empty string, not null, along with a trace, so a caller can
    // still format the result.
    const std::string errors = CaptureErrors([] { EXPECT_STREQ(cCopyPasteResetHelpers::GetMixTypeName(INPUT_CHANNEL), ""); });
    EXPECT_TRUE(Contains(errors, "Fool, this ain't no mix channel type 1"));
}

// The instance is made on demand, kept until it is deleted, and then made again without its old
// state.
TEST_F(cCopyPasteResetNamesTest, TheInstanceIsMadeOnceAndAfreshAfterItsDeletion)
{
    cCopyPasteResetHelpers* first = cCopyPasteResetHelpers::Instance();
    EXPECT_EQ(cCopyPasteResetHelpers::Instance(), first);
    cCopyPasteResetHelpers::DeleteInstance();
    // The second call finds no instance and must simply return.
    cCopyPasteResetHelpers::DeleteInstance();
    // A fresh one has no mapper: no source, so no preamp and no dynamics insert.
    cCopyPasteResetHelpers* fresh = cCopyPasteResetHelpers::Instance();
    // SetUp patched this input to a preamp and a dynamics unit, so both answers would be yes if
    // the old mapper had been carried over. The pointers are not compared, since new memory may
    // have the old address.
    EXPECT_FALSE(fresh->ChannelHasPreamp(Key(INPUT_CHANNEL, 4)));
    EXPECT_FALSE(fresh->ChannelHasDynamicsInsertATarget(Key(INPUT_CHANNEL, 4)));
}
} // namespace
