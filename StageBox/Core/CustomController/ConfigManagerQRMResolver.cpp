// The request-path resolver of the engine's configuration manager: one table of path families,
// each with the words it needs and the rule that turns the rest of the path into targets. Every
// rule reads only the path and the state it is handed, so the same path can be answered under an
// old and a new configuration. Syscall thread, where that state changes; no lock.
#include "StageBox/Core/CustomController/ConfigManagerQRM.h"

#include "Common/MeteringUtility.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/CustomController/AssignmentHelper.h"
#include "StageBox/Core/CustomController/SceneNames.h"

#include <cstdio>

namespace CustomController
{
namespace
{
using tWords = std::vector<std::string>;
using cHelperBase = cSoftControlAssignmentHelpersBase;

// What the direct families accept; the helper's keys reach further (inputs to 95).
constexpr int kNumberOfPathInputs = 64;
// The bound for mute/dca/n and for fader-type DCA paths. Raising it would let those families reach
// the keys that mutegrp/n addresses, since kFirstMuteGroupKey starts at the same number.
constexpr int kNumberOfPathDCAs = 16; // DCA keys 16 to 23 are the mute groups
constexpr int kFirstMuteGroupKey = 16;
constexpr int kNumberOfMuteGroups = 8;
constexpr int kNumberOfPathFXReturns = 16;
constexpr int kNumberOfFXUnits = cConfigManagerQRM::kNumberOfFXUnits;
// Stands for any number that does not fit the one-byte key field. Plain narrowing would turn 300
// into 44 and address a real channel.
constexpr UBYTE kNoChannelNumber = 255;
// GetMixCompressorName passes this size to snprintf without being told the size of its buffer, so
// each caller must supply at least this many characters.
constexpr int kCompressorNameLength = 64;

constexpr const char* kMeteringRepeater = "Metering Repeater";
constexpr const char* kTapTempoInterface = cConfigManagerQRM::kTapTempoInterfaceName;
// Used for input compressors and mix compressors alike; the object name alone tells them apart.
constexpr UWORD kCompressorGainReductionParameter = 4103;
constexpr UWORD kGateGainReductionParameter = 4105;

// The tap tempo interface's methods: taps, then meters, each left and right per FX unit.
constexpr UWORD kLeftTap = 4096;
// The left and right blocks lie 16 methods apart, for taps and for meters. A unit number above 15
// would therefore run into the next block: left tap 4096 + 16 is already the first right tap.
constexpr UWORD kRightTap = 4112;
constexpr UWORD kGlobalTap = 4128;
constexpr UWORD kLeftTapMeter = 4129;
constexpr UWORD kRightTapMeter = 4145;
constexpr UWORD kGlobalTapMeter = 4161;

// The side words are compared exactly as spelled here, the same spelling that the published
// taptempo patterns use.
const char kRightSideWord[] = "righths";
const char kLeftSideWord[] = "lefths";

// One path being resolved, with the state the rules may read.
struct sPath
{
    // Held by reference, like the configurations and the helper, so an sPath must not outlive the
    // call that built it. The members are filled by position in GetNetObjectNameAndParameter, so
    // reordering them means reordering that initialiser.
    const tWords& mWords;
    const sMixerConfigurationSettings& mMixer;
    const sInputConfigurationSettings& mInput;
    const std::vector<bool>& mFXUnitHasTapTempo;
    const cAssignmentHelper& mHelper;
    const cSceneNames& mSceneNames;
    UBYTE mNumberOfAMMs;

    // Counts the family word too: Has(5) means that index 4 exists.
    bool Has(size_t count) const { return mWords.size() >= count; }
    // The family's minimum count guarantees the words its rule reads; past the end reads as an
    // empty (malformed) word all the same, so a rule can never read outside the path.
    const std::string& Word(size_t index) const
    {
        // Static because the function returns a reference; a local string would be gone by the
        // time the caller read it.
        static const std::string kNoWord;
        return index < mWords.size() ? mWords[index] : kNoWord;
    }
    // Gives -1 for a missing, non-numeric or overlong word, so a rule has to range-check the
    // result before narrowing it or using it as an index.
    int Number(size_t index) const { return cConfigManagerQRM::ToPositiveInt(Word(index)); }
    eChannelStripType Strip(size_t index) const
    {
        return cConfigManagerQRM::ToChannelStripType(Word(index), cConfigManagerQRM::kNoMonitorKind);
    }
    // The stereo side word, when the path has one: right only for "righths".
    bool RightSide() const { return Has(5) && mWords[4] == kRightSideWord; }
    bool InputIsRightOfStereoPair(int input) const
    {
        // Pairs are (0,1), (2,3) and so on, so input 5 looks up pair 2. A malformed number, -1,
        // gives a remainder of -1 in C++ and stops at the first test, before it could index the
        // stereo flags.
        return input % 2 == 1 && input / 2 < sIPStereoConfigurationData::kNumberOfInputPairs &&
               mInput.mIsStereo[input / 2];
    }
    // The key of a strip word and a number word; a number the key cannot hold names no channel.
    sChannelStripKey Key(size_t stripIndex, size_t numberIndex) const
    {
        const int number = Number(numberIndex);
        sChannelStripKey key;
        key.mChannelStripType = Strip(stripIndex);
        // Covers both ends: -1 from a malformed word and anything above 255 become 255. The key is
        // still handed to the helper, and the rules then judge the name or parameter that comes
        // back.
        key.mChannelStripTypeNumber = number < 0 || number > 255 ? kNoChannelNumber : UBYTE(number);
        return key;
    }
    sChannelStripKey AdjustedKey(size_t stripIndex, size_t numberIndex) const
    {
        // The helper may map the key to another one. Rules use this form where the strip is the
        // source or the sole subject, and Key where the path must be taken literally, as for send
        // destinations.
        return mHelper.AdjustChannelStripKey(Key(stripIndex, numberIndex));
    }
};

bool InRange(int number, int count)
{
    // The lower bound matters as much as the upper, because ToPositiveInt reports failure as -1. A
    // count of 0 refuses every number.
    return number >= 0 && number < count;
}

bool IsStereoMix(eChannelStripType type)
{
    // These are the strips with a left and a right meter and a "Left" in their compressor name.
    // Mains are left out, because each main bus has a number of its own.
    return type == STEREO_GROUP_CHANNEL || type == STEREO_AUX_CHANNEL || type == STEREO_MATRIX_CHANNEL;
}

bool IsMixStrip(eChannelStripType type)
{
    // Relies on the order of the enumeration, which the mute table's rows follow: the two ranges
    // leave out the FX sends that sit between the stereo auxes and the mains. Inserting a strip
    // type means checking both ranges.
    return (type >= MONO_GROUP_CHANNEL && type <= STEREO_AUX_CHANNEL) ||
           (type >= MAIN_CHANNEL && type <= STEREO_MATRIX_CHANNEL);
}

// How many strips of a type a direct family accepts.
int StripCount(eChannelStripType type, const sMixerConfigurationSettings& mixer)
{
    // Inputs, FX returns and DCAs have fixed limits, while the mix strips and FX sends follow the
    // mixer configuration handed in. The same path can thus be valid under one configuration and
    // refused under another.
    switch (type)
    {
    case INPUT_CHANNEL:
        return kNumberOfPathInputs;
    case MONO_GROUP_CHANNEL:
        return mixer.mNumberOfMonoGroups;
    case STEREO_GROUP_CHANNEL:
        return mixer.mNumberOfStereoGroups;
    case MONO_AUX_CHANNEL:
        return mixer.mNumberOfMonoAuxes;
    case STEREO_AUX_CHANNEL:
        return mixer.mNumberOfStereoAuxes;
    case MONO_FX_SEND_CHANNEL:
        return mixer.mNumberOfMonoFXSends;
    case STEREO_FX_SEND_CHANNEL:
        return mixer.mNumberOfStereoFXSends;
    case MAIN_CHANNEL:
        return mixer.GetNumberOfMainMixChannels();
    case MONO_MATRIX_CHANNEL:
        return mixer.mNumberOfMonoMatrices;
    case STEREO_MATRIX_CHANNEL:
        return mixer.mNumberOfStereoMatrices;
    case FX_RETURN_CHANNEL:
        return kNumberOfPathFXReturns;
    case DCA_CHANNEL:
        return kNumberOfPathDCAs;
    default:
        // Zero makes InRange fail for whatever number follows, so an unknown strip word needs no
        // separate test in the callers.
        return 0;
    }
}

// ---------------------------------------------------------------- mute

// The object and first mute method of each strip type, indexed by type; the offset is the
// channel's place in that object.
struct sMuteRow
{
    // Null marks a type without a mute, which the Mute rule refuses before it computes an offset.
    const char* mObject;
    UWORD mBase;
};

// The array is indexed directly by strip type, so the rows must stay in enumeration order. It ends
// at the DCA row, which is why Mute checks the upper bound before it looks a type up.
constexpr sMuteRow kMuteRows[DCA_CHANNEL + 1] = {
    {nullptr, 0},                       // none
    {"Input Mixer", 9760},              // input
    {"Mix Mixer", 7288},                // mono group
    {"Mix Mixer", 7288},                // stereo group
    {"Mix Mixer", 7288},                // mono aux
    {"Mix Mixer", 7288},                // stereo aux
    {"FX Send Mixer", 4112},            // mono FX send
    {"FX Send Mixer", 4112},            // stereo FX send
    {"Mix Mixer", 7288},                // main
    {"Mix Mixer", 7288},                // mono matrix
    {"Mix Mixer", 7288},                // stereo matrix
    {"FX Return Mixer", 5984},          // FX return
    {"DCA Levels and Mutes", 4120},     // DCA
};

UWORD MuteOffset(const sPath& path, eChannelStripType type, int number)
{
    // Expects a number already checked against StripCount; the narrowing casts below depend on
    // that.
    switch (type)
    {
    case INPUT_CHANNEL:
        // Both members of a linked pair share the mute of the left one: with inputs 4 and 5
        // linked, each gives offset 4 and method 9764. Unlinked, input 5 gives 9765.
        return UWORD(path.InputIsRightOfStereoPair(number) ? number - 1 : number);
    case STEREO_FX_SEND_CHANNEL:
        // Stereo sends follow the mono ones in the same object. With 4 mono sends configured,
        // stereo send 1 has offset 5 and method 4117.
        return UWORD(path.mMixer.mNumberOfMonoFXSends + number);
    case FX_RETURN_CHANNEL:
        // Each return takes two places in its object, and the path mutes through the first: return
        // 3 gives 5984 + 6 = 5990.
        return UWORD(2 * number);
    case MONO_FX_SEND_CHANNEL:
    case DCA_CHANNEL:
        return UWORD(number);
    default:
        // Groups, auxes, mains and matrices share one object, so the place of a strip depends on
        // how many of each kind the mixer is configured for. The configuration does that count.
        return path.mMixer.GetNumberOfMixChannel(type, UBYTE(number));
    }
}

// mute/s/n: fixed objects, the helper is not asked.
bool Mute(const sPath& path, int, tParamTargets& targets)
{
    const eChannelStripType type = path.Strip(1);
    const int number = path.Number(2);
    // The order of the tests matters: the type must be within the table before its row is read,
    // and the number must be in range before MuteOffset narrows it.
    if (type > DCA_CHANNEL || kMuteRows[type].mObject == nullptr || !InRange(number, StripCount(type, path.mMixer)))
    {
        return false;
    }
    targets.emplace_back(kMuteRows[type].mObject, UWORD(kMuteRows[type].mBase + MuteOffset(path, type, number)));
    return true;
}

// ---------------------------------------------------------------- families of one key

using tKeyName = void (cHelperBase::*)(char*, sChannelStripKey) const;
using tKeyParameter = UWORD (cHelperBase::*)(sChannelStripKey) const;

// A pair of helper methods, one writing the object name and one giving the method number. Both are
// called with the same adjusted key, so the two halves of a target cannot refer to different
// strips.
struct sKeyFamily
{
    tKeyName mName;
    tKeyParameter mParameter;
    // Only DCAs 0 to 15 are faders; keys 16 and up are mute groups.
    bool mDCAFadersOnly;
};

// The values index kKeyFamilies and are stored as variants in kFamilies, so a new entry needs its
// row at the same position.
enum eKeyFamily
{
    KEY_GAIN,
    KEY_FADER_INDICATOR,
    KEY_TALKBACK_ASSIGN,
};

constexpr sKeyFamily kKeyFamilies[] = {
    {&cHelperBase::GetGainNetObjectName, &cHelperBase::GetGainParameter, true},
    {&cHelperBase::GetFaderIndicatorNetObjectName, &cHelperBase::GetGainParameter, true},
    {&cHelperBase::GetTalkbackAssignNetObjectName, &cHelperBase::GetTalkbackAssignParameter, false},
};

bool IsMuteGroupKey(sChannelStripKey key)
{
    // The strip word "dca" reaches both DCAs and mute groups, as they share one key space; dca/15
    // is a fader and dca/16 the first mute group.
    return key.mChannelStripType == DCA_CHANNEL && key.mChannelStripTypeNumber >= kNumberOfPathDCAs;
}

// levelup, leveldown, mainlevel, faderonoff, faderstart and talkbackassign: /s/n.
bool KeyFamily(const sPath& path, int variant, tParamTargets& targets)
{
    // The level up, level down and main level paths all resolve to the same gain target; the
    // direction is not part of the result. The two fader paths share one row as well.
    const sKeyFamily& family = kKeyFamilies[variant];
    const sChannelStripKey key = path.AdjustedKey(1, 2);
    char name[cHelperBase::kNameLength];
    (path.mHelper.*family.mName)(name, key);
    // An empty name is how the helper says that the key has no such object. It is tested before
    // the parameter is asked for.
    if (name[0] == '\0' || (family.mDCAFadersOnly && IsMuteGroupKey(key)))
    {
        return false;
    }
    targets.emplace_back(name, (path.mHelper.*family.mParameter)(key));
    return true;
}

// mutegrp/n: mute group n is DCA key n + 16.
bool MuteGroup(const sPath& path, int, tParamTargets& targets)
{
    const int group = path.Number(1);
    // Without this test mutegrp/8 would form key 24, past the last mute group, and a malformed
    // number would form key 15, which is a DCA fader.
    if (!InRange(group, kNumberOfMuteGroups))
    {
        return false;
    }
    sChannelStripKey key;
    key.mChannelStripType = DCA_CHANNEL;
    // mutegrp/3 becomes DCA key 19.
    key.mChannelStripTypeNumber = UBYTE(kFirstMuteGroupKey + group);
    char name[cHelperBase::kNameLength];
    path.mHelper.GetMuteNetObjectName(name, key);
    if (name[0] == '\0')
    {
        return false;
    }
    targets.emplace_back(name, path.mHelper.GetMuteParameter(key));
    return true;
}

// pafl/s/n/p: p is the PAFL bus.
bool PAFL(const sPath& path, int, tParamTargets& targets)
{
    const sChannelStripKey key = path.AdjustedKey(1, 2);
    // Kept as an int until the range test has passed. Narrowed first, a malformed bus of -1 would
    // become 255 and lose its meaning as an error.
    const int bus = path.Number(3);
    char name[cHelperBase::kNameLength];
    path.mHelper.GetPAFLNetObjectName(name, key);
    // The number of buses comes from the mixer configuration, so a path to the second bus is
    // refused while only one is configured.
    if (name[0] == '\0' || !InRange(bus, path.mMixer.mNumberOfPAFLs))
    {
        return false;
    }
    targets.emplace_back(name, path.mHelper.GetPAFLParameter(key, UBYTE(bus)));
    return true;
}

// ---------------------------------------------------------------- sends

using tSendName = void (cHelperBase::*)(char*, sChannelStripKey, sChannelStripKey) const;
using tSendParameter = UWORD (cHelperBase::*)(sChannelStripKey, sChannelStripKey) const;

// The two-key counterpart of sKeyFamily: source first, destination second, in both helper methods.
struct sSendFamily
{
    tSendName mName;
    tSendParameter mParameter;
    // The assigns: a refused assign has parameter 0, and a mute group is no assign target.
    bool mAssign;
};

// The values index kSendFamilies, so both lists must keep the same order.
enum eSendFamily
{
    SEND_GAIN,
    SEND_ON,
};

constexpr sSendFamily kSendFamilies[] = {
    {&cHelperBase::GetSendGainNetObjectName, &cHelperBase::GetSendGainParameter, false},
    {&cHelperBase::GetSendOnNetObjectName, &cHelperBase::GetSendOnParameter, true},
};

// sendlevel, sendlevelup, sendleveldown and sendonoff: /s/n/t/m, the destination as written.
bool SendFamily(const sPath& path, int variant, tParamTargets& targets)
{
    const sSendFamily& family = kSendFamilies[variant];
    const sChannelStripKey source = path.AdjustedKey(1, 2);
    // The source goes through the helper's adjustment and the destination does not. Both keys are
    // then used unchanged for name and parameter, so the two stay consistent.
    const sChannelStripKey destination = path.Key(3, 4);
    char name[cHelperBase::kNameLength];
    (path.mHelper.*family.mName)(name, source, destination);
    if (name[0] == '\0')
    {
        return false;
    }
    const UWORD parameter = (path.mHelper.*family.mParameter)(source, destination);
    // A name alone does not prove that an assign exists, so the parameter is checked too. Levels
    // skip this test: sendonoff/ip/3/dca/16 is refused here, whereas sendlevel with the same keys
    // is judged by its object name alone.
    if (family.mAssign && (parameter == 0 || IsMuteGroupKey(destination)))
    {
        return false;
    }
    targets.emplace_back(name, parameter);
    return true;
}

// pan/mainlevel/s/n, pan/outputBal/s/n and pan/sendlevel/s/n/t/m.
bool Pan(const sPath& path, int, tParamTargets& targets)
{
    const std::string& kind = path.Word(1);
    const cAssignmentHelper& helper = path.mHelper;
    // Starts empty so that an unknown kind, or a send path that is too short, falls through the
    // branches below and is refused by the common test at the end.
    char name[cHelperBase::kNameLength] = "";
    UWORD parameter = 0;
    if (kind == "mainlevel")
    {
        // The pan of the key as written: the right member of a stereo input pair has none.
        helper.GetPanNetObjectName(name, path.AdjustedKey(2, 3));
        parameter = helper.GetPanParameter(path.Key(2, 3));
    }
    else if (kind == "outputBal")
    {
        // Unlike the main pan, the balance takes its name from the key as written as well.
        helper.GetPanNetObjectName(name, path.Key(2, 3));
        parameter = helper.GetOutputBalanceParameter(path.Key(2, 3));
    }
    else if (kind == "sendlevel" && path.Has(6))
    {
        helper.GetSendPanNetObjectName(name, path.AdjustedKey(2, 3), path.Key(4, 5));
        parameter = helper.GetSendPanParameter(path.AdjustedKey(2, 3), path.Key(4, 5));
    }
    // Both halves must exist. For the main pan the name comes from the adjusted key and the
    // parameter from the written one, so a name may be found while the parameter is 0.
    if (name[0] == '\0' || parameter == 0)
    {
        return false;
    }
    targets.emplace_back(name, parameter);
    return true;
}

// ---------------------------------------------------------------- single objects

enum eNumberLimit : UBYTE
{
    NO_NUMBER,
    FIXED_LIMIT,
    AMM_LIMIT,
    PAFL_LIMIT,
};

// When mPlusNumber is set, the path's number is added to the method; otherwise the method is the
// same for every number in the path.
struct sSingleTarget
{
    UWORD mParameter;
    bool mPlusNumber;
};

struct sSingleFamily
{
    // Null: the scene-names object. mNumbered: followed by the number + 1 as two digits.
    const char* mObject;
    // The suffix makes one object per number: sourcesel/4 addresses "Source Select Controller 05".
    bool mNumbered;
    eNumberLimit mLimit;
    int mFixedLimit;
    // Must match the entries given in mTargets. The remaining ones are zero-filled, so a larger
    // count would publish method 0 as a target.
    int mNumberOfTargets;
    sSingleTarget mTargets[4];
};

// The values index kSingleFamilies; both lists must keep the same order.
enum eSingleFamily
{
    SINGLE_AMM_CHANNEL_ACTIVE,
    SINGLE_AMM_IN_OUT,
    SINGLE_SCENE_RECALL,
    SINGLE_SCENE_NAME,
    SINGLE_PAFL_CLEAR,
    SINGLE_CUSTOM_MIDI,
    SINGLE_SOURCE_SELECT,
};

// Worked rows: ammchactive/63 gives method 4160, and paflclear/1 gives 4245 and then 4243, in the
// order listed. scenerecall/12 gives plain 4096.
constexpr sSingleFamily kSingleFamilies[] = {
    {"AutoMicMixer", false, FIXED_LIMIT, 64, 1, {{4097, true}}},
    {"AutoMicMixer", false, AMM_LIMIT, 0, 1, {{4591, true}}},
    // The scene number is not part of the target: the runner sends it as the value.
    {"StageBox Scene Manager", false, FIXED_LIMIT, 500, 1, {{4096, false}}},
    {nullptr, false, FIXED_LIMIT, 500, 1, {{4097, true}}},
    {"DCA Levels and Mutes", false, PAFL_LIMIT, 0, 2, {{4244, true}, {4242, true}}},
    {"MIDI Manager", false, NO_NUMBER, 0, 1, {{4097, false}}},
    {"Source Select Controller ", true, FIXED_LIMIT, 20, 4,
     {{4160, false}, {4161, false}, {4118, false}, {4138, false}}},
};

int LimitOf(const sSingleFamily& family, const sPath& path)
{
    // AMM and PAFL limits come from the state passed in, so they follow whichever configuration is
    // being asked about; the rest are constants of the table.
    switch (family.mLimit)
    {
    case AMM_LIMIT:
        return path.mNumberOfAMMs;
    case PAFL_LIMIT:
        return path.mMixer.mNumberOfPAFLs;
    default:
        return family.mFixedLimit;
    }
}

// ammchactive/n, amminout/n, scenerecall/n, scenename/n, paflclear/p, custmidi and sourcesel/n.
bool SingleObject(const sPath& path, int variant, tParamTargets& targets)
{
    const sSingleFamily& family = kSingleFamilies[variant];
    // custmidi has no number word to read. Taking 0 keeps the code below uniform, and the range
    // test is skipped because its limit of 0 would refuse it.
    const int number = family.mLimit == NO_NUMBER ? 0 : path.Number(1);
    if (family.mLimit != NO_NUMBER && !InRange(number, LimitOf(family, path)))
    {
        return false;
    }
    char name[cHelperBase::kNameLength];
    if (family.mObject == nullptr)
    {
        snprintf(name, sizeof(name), "%s", path.mSceneNames.GetName());
    }
    else if (family.mNumbered)
    {
        snprintf(name, sizeof(name), "%s%02d", family.mObject, number + 1);
    }
    else
    {
        snprintf(name, sizeof(name), "%s", family.mObject);
    }
    // The targets share one object name, and callers receive them in table order.
    for (int i = 0; i < family.mNumberOfTargets; ++i)
    {
        const sSingleTarget& target = family.mTargets[i];
        targets.emplace_back(name, UWORD(target.mParameter + (target.mPlusNumber ? number : 0)));
    }
    return true;
}

// taptempo/n/scope/side: any scope but "global" is local.
bool TapTempo(const sPath& path, int, tParamTargets& targets)
{
    // A global path succeeds whatever its unit word says, since the global tap belongs to no unit;
    // the unit is not even parsed.
    if (path.Word(2) == "global")
    {
        targets.emplace_back(kTapTempoInterface, kGlobalTap);
        targets.emplace_back(kTapTempoInterface, kGlobalTapMeter);
        return true;
    }
    const int unit = path.Number(1);
    // The flags may be fewer than the number of units, so the size is checked before indexing. A
    // unit whose flag is not set has no tap to address and is refused.
    if (!InRange(unit, kNumberOfFXUnits) || size_t(unit) >= path.mFXUnitHasTapTempo.size() ||
        !path.mFXUnitHasTapTempo[size_t(unit)])
    {
        return false;
    }
    // Here every word other than "lefths" means right, the reverse of RightSide(), where every
    // word other than "righths" means left.
    const bool left = path.Word(3) == kLeftSideWord;
    // Unit 2 on the left gives tap 4098 and meter 4131; on the right 4114 and 4147. The tap comes
    // first, as in the global case.
    targets.emplace_back(kTapTempoInterface, UWORD((left ? kLeftTap : kRightTap) + unit));
    targets.emplace_back(kTapTempoInterface, UWORD((left ? kLeftTapMeter : kRightTapMeter) + unit));
    return true;
}

// ---------------------------------------------------------------- meters

struct sMeterPointWord
{
    const char* mWord;
    eMeterType mType;
};

// Inputs and mixes have separate tables because the same word names a different meter type in
// each, and some points exist on one side alone: "postdelay" for inputs, "postgeq" for mixes.
constexpr sMeterPointWord kInputMeterPoints[] = {
    {"postpre", METER_INPUT_POST_PREAMP},
    {"postpeq", METER_INPUT_POST_GATE_PEQ},
    {"postcomp", METER_INPUT_POST_COMPRESSOR},
    {"postdelay", METER_INPUT_POST_DELAY},
};

// "comp" is listed so that GainReductionMeter can use the same lookup for paths that start with
// "grmeter".
constexpr sMeterPointWord kMixMeterPoints[] = {
    {"postpre", METER_MIX_POST_DIGITAL_ATTENUATION}, {"postpeq", METER_MIX_POST_PEQ},
    {"postgeq", METER_MIX_POST_GEQ},                 {"postcomp", METER_MIX_POST_COMPRESSOR},
    {"postfad", METER_MIX_POST_FADER},               {"postins", METER_MIX_POST_INSERT_RETURN},
    {"comp", METER_MIX_COMPRESSOR_GAIN_REDUCTION},
};

template <size_t N>
eMeterType FindMeterPoint(const sMeterPointWord (&points)[N], const std::string& word)
{
    // The comparison is exact. A word that is not found gives METER_TYPE_NONE, which the callers
    // turn into a refusal.
    for (const sMeterPointWord& point : points)
    {
        if (word == point.mWord)
        {
            return point.mType;
        }
    }
    return METER_TYPE_NONE;
}

// Each meter rule gives the repeater's method or 0 for a path it refuses.
UWORD InputMeter(const sPath& path)
{
    const eMeterType type = FindMeterPoint(kInputMeterPoints, path.Word(1));
    if (type == METER_TYPE_NONE)
    {
        // This is the one refusal among the meter rules that leaves a trace; a bad input number
        // below gives 0 silently.
        DEBUG_ERR_TRACE("Invalid Metering Source Point for input channel type %s", path.Word(1).c_str());
        return 0;
    }
    const int input = path.Number(3);
    // The meter follows the input as written, even for the right member of a linked pair, because
    // each side keeps its own meter.
    return InRange(input, kNumberOfPathInputs) ? cMeteringUtility::GetParamPoint(type, UBYTE(input)) : 0;
}

UWORD FXReturnMeter(const sPath& path)
{
    // The repeater meters as many returns as its type has; past them it would give return 0's.
    const int fxReturn = path.Number(3);
    // A return has a left and a right meter, so the fifth word is compulsory; once present,
    // anything but "righths" reads as left. The point word is not looked at.
    if (!path.Has(5) || !InRange(fxReturn, cMeteringUtility::GetMaxNumberWithinType(METER_FX_RETURN_POST_EQ_LEFT)))
    {
        return 0;
    }
    return cMeteringUtility::GetParamPoint(
        path.RightSide() ? METER_FX_RETURN_POST_EQ_RIGHT : METER_FX_RETURN_POST_EQ_LEFT, UBYTE(fxReturn));
}

// mon/1 is the wedge; mon/0 the IEM, which needs a side.
UWORD MonitorMeter(const sPath& path)
{
    const int number = path.Number(3);
    // The wedge has one meter and ignores a side word, so this test comes before the one that asks
    // for a side. Any number other than 0 and 1 is refused.
    if (number == 1)
    {
        return cMeteringUtility::GetParamPoint(METER_WEDGE, 0);
    }
    if (number == 0 && path.Has(5))
    {
        return cMeteringUtility::GetParamPoint(path.RightSide() ? METER_IN_EAR_RIGHT : METER_IN_EAR_LEFT, 0);
    }
    return 0;
}

UWORD MonoFXSendMeter(const sPath& path)
{
    // The published pattern has a blank as the point word for this strip. The rule reads just the
    // number, so the content of that word has no effect.
    const int send = path.Number(3);
    return InRange(send, path.mMixer.mNumberOfMonoFXSends) ? cMeteringUtility::GetParamPoint(METER_FX_SEND_MONO,
                                                                                              UBYTE(send))
                                                            : 0;
}

UWORD StereoFXSendMeter(const sPath& path)
{
    const int send = path.Number(3);
    if (!path.Has(5) || !InRange(send, path.mMixer.mNumberOfStereoFXSends))
    {
        return 0;
    }
    // Stereo sends are metered after the mono ones, the same layout that MuteOffset uses: with 4
    // mono sends, stereo send 1 is meter place 5.
    return cMeteringUtility::GetParamPoint(path.RightSide() ? METER_FX_SEND_RIGHT : METER_FX_SEND_LEFT,
                                           UBYTE(path.mMixer.mNumberOfMonoFXSends + send));
}

UWORD MixMeter(const sPath& path)
{
    // Must start as a failure: GetMixMeteringParameter leaves result untouched when the strip
    // number is out of range. Starting at 0 would turn that case into a success.
    UWORD result = 1;
    UWORD parameter = 0;
    cConfigManagerQRM::GetMixMeteringParameter(path.mWords, result, parameter, path.mMixer);
    return result == 0 ? parameter : 0;
}

// All rules share one signature, with 0 as the refusal, so Meter can select one and test the
// outcome in a single place.
struct sMeterStrip
{
    const char* mWord;
    UWORD (*mMeter)(const sPath&);
};

constexpr sMeterStrip kMeterStrips[] = {
    {"ip", &InputMeter},  {"fxret", &FXReturnMeter},     {"mon", &MonitorMeter},
    {"fx", &MonoFXSendMeter}, {"stfx", &StereoFXSendMeter},
};

// meter/point/s/n with an optional side.
bool Meter(const sPath& path, int, tParamTargets& targets)
{
    // Mix strips have no row in the table, so they are the default. An unknown strip word also
    // lands there and is refused when it proves not to be a mix strip.
    UWORD (*meter)(const sPath&) = &MixMeter;
    for (const sMeterStrip& strip : kMeterStrips)
    {
        if (path.Word(2) == strip.mWord)
        {
            meter = strip.mMeter;
        }
    }
    const UWORD parameter = meter(path);
    if (parameter == 0)
    {
        return false;
    }
    targets.emplace_back(kMeteringRepeater, parameter);
    return true;
}

// An input's gain reduction meter and the dynamics unit that it shows.
struct sInputDynamics
{
    const char* mKind;
    eMeterType mMeter;
    const char* mObject;
    UWORD mParameter;
};

constexpr sInputDynamics kInputDynamics[] = {
    {"comp", METER_INPUT_COMPRESSOR_GAIN_REDUCTION, "Compressor, Input Channel ", kCompressorGainReductionParameter},
    {"gate", METER_INPUT_GATE_GAIN_REDUCTION, "Gate, Input Channel ", kGateGainReductionParameter},
};

// Gives two targets, the repeater's meter first and then the dynamics unit itself.
bool InputGainReductionMeter(const sPath& path, tParamTargets& targets)
{
    const int input = path.Number(3);
    if (!InRange(input, kNumberOfPathInputs))
    {
        return false;
    }
    for (const sInputDynamics& dynamics : kInputDynamics)
    {
        if (path.Word(1) == dynamics.mKind)
        {
            // A stereo pair's dynamics are its left member's.
            const int channel = path.InputIsRightOfStereoPair(input) ? input : input + 1;
            char name[cHelperBase::kNameLength];
            snprintf(name, sizeof(name), "%s%02d", dynamics.mObject, channel);
            // The meter uses the written input, not the shared channel, so both members of a pair
            // keep distinct meter methods while pointing to one dynamics unit.
            targets.emplace_back(kMeteringRepeater, cMeteringUtility::GetParamPoint(dynamics.mMeter, UBYTE(input)));
            targets.emplace_back(name, dynamics.mParameter);
            return true;
        }
    }
    return false;
}

// grmeter/kind/s/n: inputs have compressor and gate meters, mix strips a compressor meter.
bool GainReductionMeter(const sPath& path, int, tParamTargets& targets)
{
    if (path.Word(2) == "ip")
    {
        return InputGainReductionMeter(path, targets);
    }
    // GetMixMeteringParameter would accept a level point such as "postpeq" as well. Without this
    // test grmeter/postpeq/grp/0 would resolve to a level meter paired with a compressor.
    if (path.Word(1) != "comp")
    {
        return false;
    }
    // Preset to failure for the same reason as in MixMeter. The second call below sets it on every
    // route, so it can be reused there without a reset.
    UWORD result = 1;
    UWORD parameter = 0;
    cConfigManagerQRM::GetMixMeteringParameter(path.mWords, result, parameter, path.mMixer);
    if (result != 0)
    {
        return false;
    }
    char name[kCompressorNameLength];
    cConfigManagerQRM::GetMixCompressorName(path.Word(2), name, path.Number(3), result, path.mMixer);
    if (result != 0)
    {
        return false;
    }
    // Nothing is added before both lookups have succeeded, so a refused path leaves no partial
    // result.
    targets.emplace_back(kMeteringRepeater, parameter);
    targets.emplace_back(name, kCompressorGainReductionParameter);
    return true;
}

// ---------------------------------------------------------------- names and colours

struct sNameAndColour
{
    std::string mManager;
    UWORD mName = 0;
    UWORD mColour = 0;
};

// The channel's name-and-colour manager and its two methods there; false when it has none.
bool FindNameAndColour(const sPath& path, size_t stripIndex, size_t numberIndex, sNameAndColour& found)
{
    char manager[cHelperBase::kNameLength];
    // Type and number are taken as written, without the helper's adjustment, so each member of a
    // stereo pair can be looked up under its own name and colour.
    const eChannelStripType type = path.Strip(stripIndex);
    path.mHelper.GetNameAndColourManagerName(manager, type);
    const int number = path.Number(numberIndex);
    // Zero means that no method was given. Starting both at 0 keeps that meaning even if the
    // helper leaves them alone.
    int nameParameter = 0;
    int colourParameter = 0;
    path.mHelper.GetNameAndColourManagerParameters(nameParameter, colourParameter, type, number);
    // The name method decides whether the channel counts as found; the colour method is passed on
    // without a test of its own.
    if (manager[0] == '\0' || number < 0 || nameParameter == 0)
    {
        return false;
    }
    found.mManager = manager;
    found.mName = UWORD(nameParameter);
    found.mColour = UWORD(colourParameter);
    return true;
}

// channelname/s/n: the colour, then the name.
bool ChannelName(const sPath& path, int, tParamTargets& targets)
{
    sNameAndColour found;
    if (!FindNameAndColour(path, 1, 2, found))
    {
        return false;
    }
    targets.emplace_back(found.mManager, found.mColour);
    targets.emplace_back(found.mManager, found.mName);
    return true;
}

// channellevel/mainlevel/s/n or channellevel/k/s/n/t/m: the colour, then the level or send level.
// A level that fails leaves the colour before the failure's empty target.
bool ChannelLevel(const sPath& path, int, tParamTargets& targets)
{
    sNameAndColour found;
    if (!FindNameAndColour(path, 2, 3, found))
    {
        return false;
    }
    targets.emplace_back(found.mManager, found.mColour);
    // From here on the adjusted key is used, whereas the colour above came from the strip as
    // written.
    const sChannelStripKey key = path.AdjustedKey(2, 3);
    char name[cHelperBase::kNameLength];
    if (path.Word(1) == "mainlevel")
    {
        path.mHelper.GetGainNetObjectName(name, key);
        // The same refusals as in KeyFamily: no object, or a DCA key that is really a mute group.
        if (name[0] == '\0' || IsMuteGroupKey(key))
        {
            return false;
        }
        targets.emplace_back(name, path.mHelper.GetGainParameter(key));
        return true;
    }
    // Every second word other than "mainlevel" is treated as a send, and a send needs the
    // destination's two words as well.
    if (!path.Has(6))
    {
        return false;
    }
    const sChannelStripKey destination = path.Key(4, 5);
    path.mHelper.GetSendGainNetObjectName(name, key, destination);
    if (name[0] == '\0')
    {
        return false;
    }
    targets.emplace_back(name, path.mHelper.GetSendGainParameter(key, destination));
    return true;
}

// ---------------------------------------------------------------- the families

using tRule = bool (*)(const sPath& path, int variant, tParamTargets& targets);

// The dispatch entry. Several words may share a rule, and mVariant then selects the row in that
// rule's own table; rules without variants ignore it.
struct sFamily
{
    const char* mWord;
    // The first word included; a shorter path fails before its rule runs.
    size_t mMinimumWords;
    tRule mRule;
    int mVariant;
};

// The minimum is that of the shortest form a rule accepts. Rules with longer forms, such as Pan,
// Meter and ChannelLevel, check for the extra words themselves. Words beyond those a rule reads
// are ignored.
constexpr sFamily kFamilies[] = {
    {"mute", 3, &Mute, 0},
    {"levelup", 3, &KeyFamily, KEY_GAIN},
    {"leveldown", 3, &KeyFamily, KEY_GAIN},
    {"mainlevel", 3, &KeyFamily, KEY_GAIN},
    {"faderonoff", 3, &KeyFamily, KEY_FADER_INDICATOR},
    {"faderstart", 3, &KeyFamily, KEY_FADER_INDICATOR},
    {"talkbackassign", 3, &KeyFamily, KEY_TALKBACK_ASSIGN},
    {"mutegrp", 2, &MuteGroup, 0},
    {"pafl", 4, &PAFL, 0},
    {"sendlevel", 5, &SendFamily, SEND_GAIN},
    {"sendlevelup", 5, &SendFamily, SEND_GAIN},
    {"sendleveldown", 5, &SendFamily, SEND_GAIN},
    {"sendonoff", 5, &SendFamily, SEND_ON},
    {"pan", 4, &Pan, 0},
    {"ammchactive", 2, &SingleObject, SINGLE_AMM_CHANNEL_ACTIVE},
    {"amminout", 2, &SingleObject, SINGLE_AMM_IN_OUT},
    {"scenerecall", 2, &SingleObject, SINGLE_SCENE_RECALL},
    {"scenename", 2, &SingleObject, SINGLE_SCENE_NAME},
    {"paflclear", 2, &SingleObject, SINGLE_PAFL_CLEAR},
    {"custmidi", 1, &SingleObject, SINGLE_CUSTOM_MIDI},
    {"sourcesel", 2, &SingleObject, SINGLE_SOURCE_SELECT},
    {"taptempo", 4, &TapTempo, 0},
    {"meter", 4, &Meter, 0},
    {"grmeter", 4, &GainReductionMeter, 0},
    {"channelname", 3, &ChannelName, 0},
    {"channellevel", 4, &ChannelLevel, 0},
};

// Cut at every "/": an empty word between two, none after a final one.
tWords SplitPath(const std::string& path)
{
    tWords words;
    size_t start = 0;
    // "mute//3" gives "mute", an empty word and "3", so the later words keep their index and the
    // empty one fails as a strip. An empty path gives no words at all, which the caller has to
    // test before reading the first.
    while (start < path.size())
    {
        const size_t slash = path.find('/', start);
        if (slash == std::string::npos)
        {
            words.push_back(path.substr(start));
            break;
        }
        words.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return words;
}

const sFamily* FindFamily(const std::string& word)
{
    // An exact match on the whole word, so the order of the table does not matter although
    // "sendlevel" is a prefix of "sendlevelup".
    for (const sFamily& family : kFamilies)
    {
        if (word == family.mWord)
        {
            return &family;
        }
    }
    return nullptr;
}

struct sStripWord
{
    const char* mWord;
    eChannelStripType mType;
};

// The single mapping from path words to strip types. "mon" is absent because its type also depends
// on the monitor kind passed to ToChannelStripType.
constexpr sStripWord kStripWords[] = {
    {"ip", INPUT_CHANNEL},          {"grp", MONO_GROUP_CHANNEL},
    {"stgrp", STEREO_GROUP_CHANNEL}, {"aux", MONO_AUX_CHANNEL},
    {"staux", STEREO_AUX_CHANNEL},   {"fx", MONO_FX_SEND_CHANNEL},
    {"stfx", STEREO_FX_SEND_CHANNEL}, {"main", MAIN_CHANNEL},
    {"mtx", MONO_MATRIX_CHANNEL},    {"stmtx", STEREO_MATRIX_CHANNEL},
    {"fxret", FX_RETURN_CHANNEL},    {"dca", DCA_CHANNEL},
};

// The mix strips whose compressor a gain reduction path names.
struct sMixCompressor
{
    const char* mWord;
    eChannelStripType mType;
    const char* mStripName;
};

// The displayed strip names become part of the compressor's object name, so their wording and
// spacing have to match the objects exactly.
constexpr sMixCompressor kMixCompressors[] = {
    {"grp", MONO_GROUP_CHANNEL, "Mono Group"},     {"stgrp", STEREO_GROUP_CHANNEL, "Stereo Group"},
    {"aux", MONO_AUX_CHANNEL, "Mono Aux"},         {"staux", STEREO_AUX_CHANNEL, "Stereo Aux"},
    {"main", MAIN_CHANNEL, "Main"},                {"mtx", MONO_MATRIX_CHANNEL, "Mono Matrix"},
    {"stmtx", STEREO_MATRIX_CHANNEL, "Stereo Matrix"},
};
} // namespace

void cConfigManagerQRM::GetNetObjectNameAndParameter(const std::string& path,
                                                     const sMixerConfigurationSettings& mixerConfig,
                                                     const sInputConfigurationSettings& inputConfig,
                                                     const std::vector<bool>& fxUnitHasTapTempo,
                                                     const cAssignmentHelper& assignmentHelper,
                                                     const cSceneNames& sceneNames, UWORD& result,
                                                     tParamTargets& targets, UBYTE numberOfAMMs)
{
    // Result is 1 for failure and 0 for success. Both outputs are reset first, so nothing from an
    // earlier call remains in a reused vector.
    result = 1;
    targets.clear();
    const tWords words = SplitPath(path);
    const sFamily* family = words.empty() ? nullptr : FindFamily(words[0]);
    const sPath resolving{words, mixerConfig, inputConfig, fxUnitHasTapTempo, assignmentHelper, sceneNames,
                          numberOfAMMs};
    // The word count is tested before the rule runs, and the rule's own return value decides last.
    // Each rule appends to targets directly.
    if (family != nullptr && words.size() >= family->mMinimumWords &&
        family->mRule(resolving, family->mVariant, targets))
    {
        result = 0;
        return;
    }
    // A failure also delivers an entry, with an empty name and method 0, so targets holds at least
    // one element after every call. Callers should go by result, since ChannelLevel may have left
    // a colour target in front of it.
    targets.emplace_back(std::string(), 0);
}

int cConfigManagerQRM::ToPositiveInt(const std::string& word)
{
    // Five digits give at most 99999, which fits an int of 32 bits, so the loop needs no overflow
    // check. Leading zeros count towards the length: "00007" is 7, but "000007" is refused.
    if (word.empty() || word.size() > 5)
    {
        return -1;
    }
    int value = 0;
    for (const char c : word)
    {
        // Signs and blanks are refused too, so -1 can only mean failure.
        if (c < '0' || c > '9')
        {
            return -1;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

eChannelStripType cConfigManagerQRM::ToChannelStripType(const std::string& word, UBYTE monitorKind)
{
    for (const sStripWord& strip : kStripWords)
    {
        if (word == strip.mWord)
        {
            return strip.mType;
        }
    }
    if (word == "mon")
    {
        // The kind numbers here are not the path numbers of MonitorMeter: kind 0 is the wedge,
        // while in a meter path mon/1 is.
        return monitorKind == 0 ? MONO_WEDGE_CHANNEL : monitorKind == 1 ? STEREO_IEM_CHANNEL : NO_CHANNEL;
    }
    return NO_CHANNEL;
}

void cConfigManagerQRM::GetMixMeteringParameter(const std::vector<std::string>& words, UWORD& result,
                                                UWORD& parameter, const sMixerConfigurationSettings& mixerConfig)
{
    // The function is handed the words directly, so it checks the length itself before it indexes
    // them. Parameter is left unset on this and every other failure.
    if (words.size() < 4)
    {
        result = 1;
        return;
    }
    // The first word is not examined, which lets "meter" and "grmeter" paths share this lookup.
    const eMeterType point = FindMeterPoint(kMixMeterPoints, words[1]);
    const eChannelStripType type = ToChannelStripType(words[2], kNoMonitorKind);
    if (point == METER_TYPE_NONE || !IsMixStrip(type))
    {
        result = 1;
        return;
    }
    const int number = ToPositiveInt(words[3]);
    if (!InRange(number, StripCount(type, mixerConfig)))
    {
        // Result keeps the value the caller gave it, so a caller has to preset it to 1 to see this
        // as a failure.
        return;
    }
    result = 0;
    parameter = cMeteringUtility::GetParamPoint(point, mixerConfig.GetNumberOfMixChannel(type, UBYTE(number)));
    // For a stereo strip the right meter directly follows the left one, so the right side is one
    // method further. The side word is ignored for mono strips and mains.
    if (IsStereoMix(type) && words.size() > 4 && words[4] == kRightSideWord)
    {
        ++parameter;
    }
}

void cConfigManagerQRM::GetMixCompressorName(const std::string& stripWord, char* name, int number, UWORD& result,
                                             const sMixerConfigurationSettings& mixerConfig)
{
    for (const sMixCompressor& strip : kMixCompressors)
    {
        // The strip word matches one row at most, so a number out of range runs through the
        // remaining rows and ends in the failure below.
        if (stripWord != strip.mWord || !InRange(number, StripCount(strip.mType, mixerConfig)))
        {
            continue;
        }
        int channel = number + 1;
        const char* side = IsStereoMix(strip.mType) ? "Left" : "";
        // Linked mains share the compressor of their left bus.
        if (strip.mType == MAIN_CHANNEL && mixerConfig.mStereoLRChannels &&
            (number == 0 || number == 1 || number == 4 || number == 5))
        {
            channel = number < 2 ? 1 : 5;
            side = "Left";
        }
        // The format puts a blank before the side even when the side is empty, so mono group 2
        // gives "Compressor, Mono Group Channel 03 " with the blank at the end.
        snprintf(name, kCompressorNameLength, "Compressor, %s Channel %02d %s", strip.mStripName, channel, side);
        result = 0;
        return;
    }
    // The buffer is filled on failure as well, so it holds a terminated string whatever result
    // says.
    snprintf(name, kCompressorNameLength, "Compressor, %s Channel %02d %s", "Unused", number + 1, "");
    result = 1;
}
} // namespace CustomController
