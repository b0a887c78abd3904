/*
 * Keeps tables that pair numeric values with display texts, and hands them to controls as
 * sRepresentedData records. Init fills the static arrays and allocates the records, the getters
 * return those records, and CleanUp frees them, so the getters give null before Init and after
 * CleanUp. The input and main tables also follow the stage box's configuration: a change is first
 * computed into a separate set of tables on the calling thread, then copied over the arrays on the
 * GUI thread. The records stay the same through such a change, and only the array contents differ.
 * A generation counter, shared by Init, CleanUp and the queued copies, drops a copy that was
 * posted before either of them ran.
 */
#include "QtGUIComponents/ProjectUIUtility.h"

#include "Common/Discovery.h"
#include "Common/Misc/MainMixPositions.h"
#include "Common/StageBox/InputStereoConfiguration.h"
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/ProjectValueNames.h"
#include "QtGUIComponents/UIArgumentOrderTr.h"
#include "QtGUIComponents/UICommonTr.h"
#include "QtGUIComponents/ValueInterpreterUnitsTr.h"
#include "QtGUIComponents/Widgets/UserControlDataRepresenter.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <memory>

namespace
{
constexpr int kNumberOfInputs = 64;
constexpr int kNumberOfMains = 6;
// The largest strip count among the types that share gCommon. Each of their records covers the
// first entries of that one array, so a type with more than 42 strips needs this raised.
constexpr int kNumberOfCommonEntries = 42;
// Sized so that a strip type's enum value can index gStripTypeRecords directly.
constexpr int kNumberOfStripTypes = STEREO_PAFL_CHANNEL + 1;
// Tenths of a second from 0 to 240.0 with both ends included: 2400 steps and the zero.
constexpr int kNumberOfRecallDelaySteps = 2401;

// The strips of each type up to MIDI; the PAFL types have none.
constexpr UBYTE kMaximumNumberOfStrips[MONO_PAFL_CHANNEL] = {0, 64, 42, 21, 42, 21, 12, 12, 6, 42, 21, 12, 16, 1, 1, 32};

// The compressor models that have ratio steps of their own.
constexpr int kOptoCompressor = 2;
constexpr int kSixteenTCompressor = 3;
constexpr int kSixteenTVUCompressor = 4;

// Named indexes these three lists without a bound, so their lengths must match the arrays they
// fill: 4 for gBusRatio, 6 for gBusAttack and 5 for gBusRelease.
constexpr const char* kBusRatioNames[] = {"1.5 : 1", "2 : 1", "4 : 1", "10 : 1"};
constexpr const char* kBusAttackNames[] = {"0.1", "0.3", "1", "3", "10", "30"};
constexpr const char* kBusReleaseNames[] = {"0.1", "0.3", "0.6", "1.2", "Auto"};

// The parts of a main mix, in the touch-screen managers' order; an unlabelled bus has none.
using eMainBusLabel = eMainMixPosition;
// One past the last real position, so it must not be used to index kMainMixPositionLabels.
// NameMains skips such buses before any text is made.
constexpr eMainBusLabel NO_LABEL = NUMBER_OF_MAIN_MIX_POSITIONS;
constexpr eMainBusLabel L = MAIN_MIX_POSITION_L;
constexpr eMainBusLabel R = MAIN_MIX_POSITION_R;

// The mode value picks the row, so rows must stay in enum order. If this count grows without a new
// row, the missing row is filled with zeros, which is not NO_LABEL.
constexpr int kNumberOfMainMixModes = nMixerConfig::LCR_PLUS + 1;
// Each bus of a mode with the L and R mains apart; an unlabelled bus keeps its plain name.
constexpr eMainBusLabel kMainBusLabelsOfMode[kNumberOfMainMixModes][kNumberOfMains] = {
    {NO_LABEL, NO_LABEL, NO_LABEL, NO_LABEL, NO_LABEL, NO_LABEL},
    {L, R, NO_LABEL, NO_LABEL, NO_LABEL, NO_LABEL},
    {L, R, MAIN_MIX_POSITION_MSUM, NO_LABEL, NO_LABEL, NO_LABEL},
    {L, R, MAIN_MIX_POSITION_M, NO_LABEL, NO_LABEL, NO_LABEL},
    {L, R, MAIN_MIX_POSITION_C, NO_LABEL, NO_LABEL, NO_LABEL},
    {L, R, MAIN_MIX_POSITION_C, MAIN_MIX_POSITION_LFE, MAIN_MIX_POSITION_SL, MAIN_MIX_POSITION_SR},
    {L, R, MAIN_MIX_POSITION_C, NO_LABEL, NO_LABEL, NO_LABEL},
};

// With the LR flag set, the two sides of a pair are one channel, named by the left bus.
struct sLinkedMains
{
    // Zero-based bus of the left side; the right side is taken to be the next bus.
    UBYTE mLeft;
    // The label the mode must give the left bus for the pair to exist at all. Bus 4 is a surround
    // side only in the six-label mode; elsewhere it is unlabelled and the second pair is passed
    // over.
    eMainBusLabel mLeftLabel;
    eMainBusLabel mLabel;
};
// The entries must not share a bus, since linking overwrites the labels that a later entry would
// test.
constexpr sLinkedMains kLinkedMains[] = {
    {0, L, MAIN_MIX_POSITION_LR},
    {4, MAIN_MIX_POSITION_SL, MAIN_MIX_POSITION_SLR},
};

// One table's values and texts, entry n pairing value n with text n.
template <int N>
struct sArrays
{
    static constexpr UWORD kCount = N;
    // A value need not equal its index: pair tables step by two, and configured tables can repeat
    // a value.
    SWORD mValues[N] = {};
    QString mTexts[N];
};

// These arrays have static storage, so their addresses hold for the whole run and new contents can
// be copied in while records exist.
sArrays<128> gDefault;
sArrays<64> gStereo;
sArrays<128> gExpStereo;
sArrays<kNumberOfCommonEntries> gCommon;
sArrays<kNumberOfInputs> gInput;
sArrays<kNumberOfInputs> gMonoInput;
sArrays<kNumberOfMains> gMain;
sArrays<kNumberOfMains> gMonoMain;
// Kept outside the records: only the two description getters at the end read these.
QString gMainAudioDescriptions[kNumberOfMains];
QString gMainTypeDescriptions[kNumberOfMains];
sArrays<12> gFXUnit;
sArrays<24> gFXUnitInput;
sArrays<24> gFXUnitOutput;
sArrays<12> gFXUnitOutputStereo;
sArrays<16> gDynamicsMono;
sArrays<8> gDynamicsStereo;
sArrays<8> gMuteGroupChannel;
sArrays<nProjectValueNames::NUMBER_OF_WIDTH_VALUES> gPEQWidth;
sArrays<kNumberOfRecallDelaySteps> gRecallDelay;
sArrays<nProjectValueNames::NUMBER_OF_RATIO_VALUES> gStandardRatio;
sArrays<nProjectValueNames::NUMBER_OF_RATIO_VALUES> gSixteenTRatio;
sArrays<nProjectValueNames::NUMBER_OF_RATIO_VALUES> gSixteenTVURatio;
sArrays<nProjectValueNames::NUMBER_OF_RATIO_VALUES> gOptoRatio;
sArrays<4> gBusRatio;
sArrays<6> gBusAttack;
sArrays<5> gBusRelease;
sArrays<101> gStereoWidth;
sArrays<500> gSceneNumber;
sArrays<12> gMIDIChannel;
sArrays<20> gZoneNumber;
sArrays<4> gAMMNumber;

// Indexes gRecords. The input, main and common arrays have no entry here because they are reached
// by strip type through gStripTypeRecords.
enum eTable
{
    DEFAULT_TABLE,
    STEREO_TABLE,
    EXP_STEREO_TABLE,
    MONO_INPUT_TABLE,
    MONO_MAIN_TABLE,
    FX_UNIT_TABLE,
    FX_UNIT_INPUT_TABLE,
    FX_UNIT_OUTPUT_TABLE,
    FX_UNIT_OUTPUT_STEREO_TABLE,
    DYNAMICS_MONO_TABLE,
    DYNAMICS_STEREO_TABLE,
    MUTE_GROUP_CHANNEL_TABLE,
    PEQ_WIDTH_TABLE,
    RECALL_DELAY_TABLE,
    STANDARD_RATIO_TABLE,
    SIXTEEN_T_RATIO_TABLE,
    SIXTEEN_T_VU_RATIO_TABLE,
    OPTO_RATIO_TABLE,
    BUS_RATIO_TABLE,
    BUS_ATTACK_TABLE,
    BUS_RELEASE_TABLE,
    STEREO_WIDTH_TABLE,
    SCENE_NUMBER_TABLE,
    MIDI_CHANNEL_TABLE,
    ZONE_NUMBER_TABLE,
    AMM_NUMBER_TABLE,
    NUMBER_OF_TABLES,
};

// GUI thread: made by Init, freed by CleanUp.
sRepresentedData* gRecords[NUMBER_OF_TABLES] = {};
// The PAFL slots stay null even after Init.
sRepresentedData* gStripTypeRecords[kNumberOfStripTypes] = {};
// Moves on at Init and CleanUp, so that texts computed before either never land after it.
std::atomic<unsigned> gGeneration{0};

// ---------------------------------------------------------------- texts

QString StereoPairText(int left, int right)
{
    // Each arg call fills the lowest-numbered marker left, so a translation may swap %1 and %2 and
    // still get the right numbers.
    return cUIArgumentOrderTr::tr("%1/%2", "Stereo channel separator - %1:Left channel number, %2:Right channel number")
        .arg(left)
        .arg(right);
}

QString NoMonosText()
{
    return cUICommonTr::tr("No Monos");
}

// Takes a one-based number, unlike PlainMainDescriptionText, which takes a zero-based bus. The
// label must be a real position, as it is used as an index.
QString MainNumberText(int number, eMainBusLabel label)
{
    return QString("%1 (%2)").arg(number).arg(kMainMixPositionLabels[label]);
}

QString MainDescriptionText(eMainBusLabel label)
{
    return QString("Main (%1)").arg(kMainMixPositionLabels[label]);
}

QString PlainMainDescriptionText(int bus)
{
    return QString("Main %1").arg(bus + 1);
}

// ---------------------------------------------------------------- entries built once

// Writes entry n of a table; names is the table's list of texts where it has one.
using tEntry = void (*)(int n, const char* const* names, SWORD& value, QString& text);

// The value counts from zero and the text from one: n = 5 gives value 5 and text "6". The
// configuration builders also call it with an input other than the entry's own position.
void Numbered(int n, const char* const*, SWORD& value, QString& text)
{
    value = SWORD(n);
    text = QString::number(n + 1);
}

// Needs a list with at least n + 1 names; a null list is not caught. The names are shown
// untranslated.
void Named(int n, const char* const* names, SWORD& value, QString& text)
{
    value = SWORD(n);
    text = QString(names[n]);
}

// The value is the zero-based left channel, not the pair's index: n = 3 gives value 6 and text
// "7/8".
void StereoPair(int n, const char* const*, SWORD& value, QString& text)
{
    value = SWORD(2 * n);
    text = StereoPairText(2 * n + 1, 2 * n + 2);
}

// Counts sides rather than pairs, even n being the left: n = 5 gives value 5 and the text "3"
// followed by the right suffix.
void ExpandedStereo(int n, const char* const*, SWORD& value, QString& text)
{
    value = SWORD(n);
    text = QString("%1 %2").arg(n / 2 + 1).arg(cProjectUIUtility::GetStereoSideShortSuffix(true, n % 2 == 0));
}

// Two inputs to a unit, so n = 5 is unit 3, input 2. The 24 entries cover the 12 units.
void FXUnitInput(int n, const char* const*, SWORD& value, QString& text)
{
    value = SWORD(n);
    text = cUICommonTr::tr("FX Unit %1\nIP %2").arg(n / 2 + 1).arg(n % 2 + 1);
}

void FXUnitOutput(int n, const char* const*, SWORD& value, QString& text)
{
    value = SWORD(n);
    text = cUICommonTr::tr("FX Unit %1\nOP %2").arg(n / 2 + 1).arg(n % 2 + 1);
}

// The value is the index of the unit's first output as FXUnitOutput numbers them: n = 2 gives
// value 4 and outputs 1/2 of unit 3.
void FXUnitOutputStereo(int n, const char* const*, SWORD& value, QString& text)
{
    value = SWORD(2 * n);
    text = cUICommonTr::tr("FX Unit %1\nOP %2/%3").arg(n + 1).arg(1).arg(2);
}

void DynamicsStereo(int n, const char* const*, SWORD& value, QString& text)
{
    value = SWORD(2 * n);
    text = QString("%1/%2").arg(2 * n + 1).arg(2 * n + 2);
}

// Texts 1 to 8 go with values 16 to 23, so a value must be looked up in the table rather than used
// as an index.
void MuteGroupChannel(int n, const char* const*, SWORD& value, QString& text)
{
    value = SWORD(16 + n);
    text = QString::number(n + 1);
}

// Step s is s tenths of a second, as unsigned 8.8 fixed-point seconds.
void RecallDelay(int s, const char* const*, SWORD& value, QString& text)
{
    // Whole seconds and tenths are scaled apart, then truncated: s = 615 gives 128 + 61 * 256 =
    // 15744, and s = 1 gives 25 from 25.6. From 128 seconds up the stored SWORD is negative (240
    // seconds is 61440, held as -4096), so a reader must convert it back to UWORD.
    const double fixedPoint = double(s % 10) / 10.0 * 256.0 + double(s / 10) * 256.0;
    // Four minutes need all 16 bits.
    value = SWORD(UWORD(fixedPoint));
    // The text is built by appending, and a second Init runs over arrays that are already filled;
    // without this the new text would follow the old one.
    text.clear();
    // Minutes appear only from 600 tenths on: s = 599 reads 59.9 seconds, s = 600 reads 1 minute
    // 0.0 seconds, and s = 615 reads 1 minute 1.5 seconds.
    if (s >= 600)
    {
        text = QString::number(s / 600) + ' ' + cValueInterpreterUnitsTr::tr("m", "Units: minutes") + ' ';
    }
    text += QString::number(double(s % 600) / 10.0, 'f', 1) + ' ' + cValueInterpreterUnitsTr::tr("s", "Units: seconds");
}

void StereoWidth(int n, const char* const*, SWORD& value, QString& text)
{
    value = SWORD(n);
    // Only the two ends have words; n = 50 reads "50%".
    text = n == 0 ? QString("Mono") : n == 100 ? QString("Stereo") : QString("%1%").arg(n);
}

void MIDIChannels(int n, const char* const*, SWORD& value, QString& text)
{
    value = SWORD(n);
    // Each entry is a run of five channels named by its first: "1 to 5" up to "12 to 16". Twelve
    // entries is the limit, as MIDI has 16 channels.
    text = QString("%1 to %2").arg(n + 1).arg(n + 5);
}

template <int N>
void Fill(sArrays<N>& arrays, tEntry entry, const char* const* names = nullptr)
{
    // N comes from the array's type, so the loop cannot overrun the array, though a names list
    // must be at least as long.
    for (int n = 0; n < N; ++n)
    {
        entry(n, names, arrays.mValues[n], arrays.mTexts[n]);
    }
}

template <int N>
sRepresentedData* NewRecord(sArrays<N>& arrays, UWORD count = N)
{
    // The caller owns the record. A count below N exposes only the first entries, which is how
    // strip types of different sizes share one array.
    return new sRepresentedData{arrays.mValues, arrays.mTexts, count};
}

template <int N>
void Build(eTable table, sArrays<N>& arrays, tEntry entry, const char* const* names = nullptr)
{
    Fill(arrays, entry, names);
    // Overwrites the slot without freeing what it held, so this may run only on slots that CleanUp
    // has emptied.
    gRecords[table] = NewRecord(arrays);
}

// The plain numbering of the mains, which the mixer configuration renames from.
void ResetMains(sArrays<kNumberOfMains>& mains, QString* audioDescriptions, QString* typeDescriptions)
{
    // Serves both the live arrays in Init and a fresh set in BuildMainTables, where it gives each
    // bus a text before NameMains replaces the labelled ones.
    for (int bus = 0; bus < kNumberOfMains; ++bus)
    {
        Numbered(bus, nullptr, mains.mValues[bus], mains.mTexts[bus]);
        audioDescriptions[bus] = PlainMainDescriptionText(bus);
        typeDescriptions[bus] = PlainMainDescriptionText(bus);
    }
}

// ---------------------------------------------------------------- tables that follow the configurations

// Computed where the configuration arrives, written into the arrays on the GUI thread.
struct sInputTables
{
    sArrays<kNumberOfInputs> mInput;
    sArrays<kNumberOfInputs> mMonoInput;
};

struct sMainTables
{
    sArrays<kNumberOfMains> mMain;
    sArrays<kNumberOfMains> mMonoMain;
    QString mAudioDescriptions[kNumberOfMains];
    QString mTypeDescriptions[kNumberOfMains];
};

// Each stereo input carries its pair's left input; the mono-input table visits only mono inputs, a
// stereo one standing for the nearest mono input before it (the first one when there is none).
std::shared_ptr<sInputTables> BuildInputTables(const sInputConfigurationSettings& configuration)
{
    auto tables = std::make_shared<sInputTables>();
    int firstMono = -1;
    for (int input = 0; input < kNumberOfInputs; ++input)
    {
        // One flag covers a pair of inputs: inputs 6 and 7 both read flag 3.
        if (configuration.mIsStereo[input / 2])
        {
            // Clearing the lowest bit gives the left input: 6 and 7 both become 6, with the text
            // "7/8".
            const int left = input & ~1;
            tables->mInput.mValues[input] = SWORD(left);
            tables->mInput.mTexts[input] = StereoPairText(left + 1, left + 2);
        }
        else
        {
            Numbered(input, nullptr, tables->mInput.mValues[input], tables->mInput.mTexts[input]);
            if (firstMono < 0)
            {
                firstMono = input;
            }
        }
    }
    // With no mono input at all, each entry gets value 0. That is also the value of the first
    // input, so only the text tells the two cases apart.
    if (firstMono < 0)
    {
        for (int input = 0; input < kNumberOfInputs; ++input)
        {
            tables->mMonoInput.mValues[input] = 0;
            tables->mMonoInput.mTexts[input] = NoMonosText();
        }
        return tables;
    }
    // Starting at the first mono input covers stereo inputs that come before it. With inputs 0, 1,
    // 4 and 5 stereo and 2 and 3 mono, entries 0 to 5 hold 2, 2, 2, 3, 3, 3.
    int current = firstMono;
    for (int input = 0; input < kNumberOfInputs; ++input)
    {
        if (!configuration.mIsStereo[input / 2])
        {
            current = input;
        }
        Numbered(current, nullptr, tables->mMonoInput.mValues[input], tables->mMonoInput.mTexts[input]);
    }
    return tables;
}

void NameMains(const sMixerConfigurationSettings& configuration, sMainTables& tables)
{
    const int mode = configuration.mMainMixMode;
    // A mode beyond the table would index past its rows. Returning here leaves the plain numbering
    // that ResetMains wrote.
    if (mode >= kNumberOfMainMixModes)
    {
        DEBUG_ERR_TRACE("Unknown Main Mix Mode %d", mode);
        return;
    }
    // Linking changes these working copies, while the constant table keeps the separate sides that
    // the audio descriptions still need.
    eMainBusLabel labels[kNumberOfMains];
    UBYTE numbers[kNumberOfMains];
    for (int bus = 0; bus < kNumberOfMains; ++bus)
    {
        labels[bus] = kMainBusLabelsOfMode[mode][bus];
        numbers[bus] = UBYTE(bus);
    }
    for (const sLinkedMains& linked : kLinkedMains)
    {
        // The flag alone is not enough: the mode must also have this pair, otherwise unlabelled
        // buses would be given a pair's name.
        if (configuration.mStereoLRChannels && labels[linked.mLeft] == linked.mLeftLabel)
        {
            labels[linked.mLeft] = linked.mLabel;
            labels[linked.mLeft + 1] = linked.mLabel;
            // Both entries now point to the left bus. With the flag set in a mode that has L and
            // R, buses 0 and 1 both hold value 0 and number 1 with the LR label.
            numbers[linked.mLeft + 1] = linked.mLeft;
        }
    }
    for (int bus = 0; bus < kNumberOfMains; ++bus)
    {
        if (labels[bus] == NO_LABEL)
        {
            continue;
        }
        tables.mMain.mValues[bus] = SWORD(numbers[bus]);
        tables.mMain.mTexts[bus] = MainNumberText(numbers[bus] + 1, labels[bus]);
        tables.mTypeDescriptions[bus] = MainDescriptionText(labels[bus]);
        // The audio description names the single bus: the mode's labels with the sides apart.
        tables.mAudioDescriptions[bus] = MainDescriptionText(kMainBusLabelsOfMode[mode][bus]);
    }
}

bool IsMonoMain(const sMixerConfigurationSettings& configuration, UBYTE bus)
{
    // The validity test comes first and short-circuits, so the mix-channel lookup is made only for
    // a bus the configuration accepts.
    return configuration.IsMainChannelStripNumberValid(bus) &&
           !configuration.IsMixChannelStereo(configuration.GetNumberOfMixChannel(MAIN_CHANNEL, bus));
}

std::shared_ptr<sMainTables> BuildMainTables(const sMixerConfigurationSettings& configuration)
{
    auto tables = std::make_shared<sMainTables>();
    // Must come before NameMains, which skips unlabelled buses and writes nothing for an unknown
    // mode.
    ResetMains(tables->mMain, tables->mAudioDescriptions, tables->mTypeDescriptions);
    NameMains(configuration, *tables);
    bool mono[kNumberOfMains];
    int firstMono = -1;
    for (int bus = 0; bus < kNumberOfMains; ++bus)
    {
        mono[bus] = IsMonoMain(configuration, UBYTE(bus));
        if (mono[bus] && firstMono < 0)
        {
            firstMono = bus;
        }
    }
    int current = firstMono;
    for (int bus = 0; bus < kNumberOfMains; ++bus)
    {
        // Same rule as for the inputs: a main that is not mono stands for the nearest mono one
        // before it, or for the first when there is none before.
        if (firstMono < 0)
        {
            tables->mMonoMain.mValues[bus] = 0;
            tables->mMonoMain.mTexts[bus] = NoMonosText();
            continue;
        }
        if (mono[bus])
        {
            current = bus;
        }
        tables->mMonoMain.mValues[bus] = SWORD(current);
        // Copies the finished main text, label included, so NameMains has to have run by now.
        tables->mMonoMain.mTexts[bus] = tables->mMain.mTexts[current];
    }
    return tables;
}

// GUI thread.
void ApplyInputTables(const sInputTables& tables)
{
    // Assignment replaces the elements in place, so the records made from these arrays need no
    // rebuilding.
    gInput = tables.mInput;
    gMonoInput = tables.mMonoInput;
}

void ApplyMainTables(const sMainTables& tables)
{
    gMain = tables.mMain;
    gMonoMain = tables.mMonoMain;
    // Plain arrays cannot be assigned whole as the sArrays structs are, hence the loop.
    for (int bus = 0; bus < kNumberOfMains; ++bus)
    {
        gMainAudioDescriptions[bus] = tables.mAudioDescriptions[bus];
        gMainTypeDescriptions[bus] = tables.mTypeDescriptions[bus];
    }
}

// The GUI thread alone writes the arrays its controls read: from another thread the tables travel
// there queued, in the order they were computed.
template <typename tTables>
void ApplyOnGUIThread(std::shared_ptr<tTables> tables, void (*apply)(const tTables&))
{
    QCoreApplication* const application = QCoreApplication::instance();
    // Without an application object there is no event loop to post to, so the tables are applied
    // at once. On the GUI thread the direct call also means the new texts are in place when the
    // caller returns.
    if (application == nullptr || QThread::currentThread() == application->thread())
    {
        apply(*tables);
        return;
    }
    const unsigned generation = gGeneration.load();
    // The lambda's copy of the shared pointer keeps the tables alive after the calling thread has
    // moved on.
    QMetaObject::invokeMethod(
        application,
        [tables, apply, generation]
        {
            // Compared when the queued call runs, on the thread that owns the application object.
            // A difference means Init or CleanUp came in between, and the tables are dropped.
            if (gGeneration.load() == generation)
            {
                apply(*tables);
            }
        },
        Qt::QueuedConnection);
}

cStageBoxDiscoveryObjectBase* StageBoxDiscoveryObject()
{
    // The cast gives null both for a missing object and for one of another type. Callers then do
    // nothing, and the current tables remain.
    cStageBoxDiscoveryObjectBase* const stageBox =
        dynamic_cast<cStageBoxDiscoveryObjectBase*>(cDiscovery::Instance()->GetStageBoxDiscoveryObject());
    if (stageBox == nullptr)
    {
        DEBUG_ERR_TRACE("No stage-box discovery object: the tables keep their names");
    }
    return stageBox;
}
} // namespace

// ---------------------------------------------------------------- life

void cProjectUIUtility::Init()
{
    // A second Init starts afresh rather than losing the first one's records.
    CleanUp();
    ++gGeneration;
    Build(DEFAULT_TABLE, gDefault, Numbered);
    Build(STEREO_TABLE, gStereo, StereoPair);
    Build(EXP_STEREO_TABLE, gExpStereo, ExpandedStereo);

    // Only filled here: the strip-type loop below makes the records for gCommon, gInput and gMain.
    Fill(gCommon, Numbered);
    Fill(gInput, Numbered);
    // Plain numbering until a configuration is applied. Init does not fetch one, so the
    // configuration methods must be called afterwards for the mono and stereo texts to be right.
    Build(MONO_INPUT_TABLE, gMonoInput, Numbered);

    ResetMains(gMain, gMainAudioDescriptions, gMainTypeDescriptions);
    Build(MONO_MAIN_TABLE, gMonoMain, Numbered);

    for (int type = 0; type < kNumberOfStripTypes; ++type)
    {
        if (type == INPUT_CHANNEL)
        {
            gStripTypeRecords[type] = NewRecord(gInput);
        }
        else if (type == MAIN_CHANNEL)
        {
            gStripTypeRecords[type] = NewRecord(gMain);
        }
        else if (type < MONO_PAFL_CHANNEL)
        {
            // A type with no strips still gets a record, with a count of 0, so its getter does not
            // return null.
            gStripTypeRecords[type] = NewRecord(gCommon, kMaximumNumberOfStrips[type]);
        }
    }

    Build(FX_UNIT_TABLE, gFXUnit, Numbered);
    Build(FX_UNIT_INPUT_TABLE, gFXUnitInput, FXUnitInput);
    Build(FX_UNIT_OUTPUT_TABLE, gFXUnitOutput, FXUnitOutput);
    Build(FX_UNIT_OUTPUT_STEREO_TABLE, gFXUnitOutputStereo, FXUnitOutputStereo);
    Build(DYNAMICS_MONO_TABLE, gDynamicsMono, Numbered);
    Build(DYNAMICS_STEREO_TABLE, gDynamicsStereo, DynamicsStereo);
    Build(MUTE_GROUP_CHANNEL_TABLE, gMuteGroupChannel, MuteGroupChannel);
    // Each list must have as many names as its array has entries, since Named does not check.
    Build(PEQ_WIDTH_TABLE, gPEQWidth, Named, nProjectValueNames::kPEQWidthNames);
    Build(RECALL_DELAY_TABLE, gRecallDelay, RecallDelay);
    Build(STANDARD_RATIO_TABLE, gStandardRatio, Named, nProjectValueNames::kStandardRatioNames);
    Build(SIXTEEN_T_RATIO_TABLE, gSixteenTRatio, Named, nProjectValueNames::kSixteenTRatioNames);
    Build(SIXTEEN_T_VU_RATIO_TABLE, gSixteenTVURatio, Named, nProjectValueNames::kSixteenTVURatioNames);
    Build(OPTO_RATIO_TABLE, gOptoRatio, Named, nProjectValueNames::kOptoRatioNames);
    Build(BUS_RATIO_TABLE, gBusRatio, Named, kBusRatioNames);
    Build(BUS_ATTACK_TABLE, gBusAttack, Named, kBusAttackNames);
    Build(BUS_RELEASE_TABLE, gBusRelease, Named, kBusReleaseNames);
    Build(STEREO_WIDTH_TABLE, gStereoWidth, StereoWidth);
    Build(SCENE_NUMBER_TABLE, gSceneNumber, Numbered);
    Build(MIDI_CHANNEL_TABLE, gMIDIChannel, MIDIChannels);
    Build(ZONE_NUMBER_TABLE, gZoneNumber, Numbered);
    Build(AMM_NUMBER_TABLE, gAMMNumber, Numbered);
}

// Frees the records only; the arrays keep their contents. Pointers obtained earlier from the
// getters dangle afterwards, so controls must have let go of them first.
void cProjectUIUtility::CleanUp()
{
    ++gGeneration;
    for (sRepresentedData*& record : gRecords)
    {
        delete record;
        // Nulling the slot makes a repeated CleanUp harmless, including the one at the start of
        // Init.
        record = nullptr;
    }
    for (sRepresentedData*& record : gStripTypeRecords)
    {
        delete record;
        record = nullptr;
    }
}

// ---------------------------------------------------------------- tracking

void cProjectUIUtility::InputConfigurationChanged()
{
    if (cStageBoxDiscoveryObjectBase* const stageBox = StageBoxDiscoveryObject())
    {
        // The tables are computed on whichever thread calls, and only the copying moves to the GUI
        // thread.
        ApplyOnGUIThread(BuildInputTables(stageBox->GetInputConfiguration()), ApplyInputTables);
    }
}

void cProjectUIUtility::MixerConfigurationChanged()
{
    if (cStageBoxDiscoveryObjectBase* const stageBox = StageBoxDiscoveryObject())
    {
        MixerConfigurationChanged(stageBox->GetMixerConfiguration());
    }
}

// For a caller that already holds the settings; it does not consult the stage box. The settings
// are read only while the tables are built, so the reference need not outlive the call.
void cProjectUIUtility::MixerConfigurationChanged(const sMixerConfigurationSettings& configuration)
{
    ApplyOnGUIThread(BuildMainTables(configuration), ApplyMainTables);
}

// ---------------------------------------------------------------- getters

const sRepresentedData* cProjectUIUtility::GetDefaultRepresentedData() { return gRecords[DEFAULT_TABLE]; }
// Each getter returns the same pointer until the next CleanUp or Init. The caller must not free
// it.
const sRepresentedData* cProjectUIUtility::GetStereoRepresentedData() { return gRecords[STEREO_TABLE]; }
const sRepresentedData* cProjectUIUtility::GetExpStereoRepresentedData() { return gRecords[EXP_STEREO_TABLE]; }
const sRepresentedData* cProjectUIUtility::GetFXUnitRepresentedData() { return gRecords[FX_UNIT_TABLE]; }
const sRepresentedData* cProjectUIUtility::GetFXUnitInputRepresentedData() { return gRecords[FX_UNIT_INPUT_TABLE]; }
const sRepresentedData* cProjectUIUtility::GetFXUnitOutputRepresentedData() { return gRecords[FX_UNIT_OUTPUT_TABLE]; }
const sRepresentedData* cProjectUIUtility::GetFXUnitOutputStereoRepresentedData()
{
    return gRecords[FX_UNIT_OUTPUT_STEREO_TABLE];
}
const sRepresentedData* cProjectUIUtility::GetDynamicsUnitMonoRepresentedData() { return gRecords[DYNAMICS_MONO_TABLE]; }
const sRepresentedData* cProjectUIUtility::GetDynamicsUnitStereoRepresentedData()
{
    return gRecords[DYNAMICS_STEREO_TABLE];
}
const sRepresentedData* cProjectUIUtility::GetMuteGroupChannelRepresentedData()
{
    return gRecords[MUTE_GROUP_CHANNEL_TABLE];
}
const sRepresentedData* cProjectUIUtility::GetPEQWidthRepresentedData() { return gRecords[PEQ_WIDTH_TABLE]; }
const sRepresentedData* cProjectUIUtility::GetEmbeddedPatchRecallDelayRepresentedData()
{
    return gRecords[RECALL_DELAY_TABLE];
}
const sRepresentedData* cProjectUIUtility::GetCompressorStandardRatioRepresentedData()
{
    return gRecords[STANDARD_RATIO_TABLE];
}
const sRepresentedData* cProjectUIUtility::GetCompressor16TRatioRepresentedData()
{
    return gRecords[SIXTEEN_T_RATIO_TABLE];
}
const sRepresentedData* cProjectUIUtility::GetCompressor16TVURatioRepresentedData()
{
    return gRecords[SIXTEEN_T_VU_RATIO_TABLE];
}
const sRepresentedData* cProjectUIUtility::GetCompressorOptoRatioRepresentedData() { return gRecords[OPTO_RATIO_TABLE]; }
const sRepresentedData* cProjectUIUtility::GetCompressorBusRatioRepresentedData() { return gRecords[BUS_RATIO_TABLE]; }
const sRepresentedData* cProjectUIUtility::GetCompressorBusAttackRepresentedData() { return gRecords[BUS_ATTACK_TABLE]; }
const sRepresentedData* cProjectUIUtility::GetCompressorBusReleaseRepresentedData()
{
    return gRecords[BUS_RELEASE_TABLE];
}
const sRepresentedData* cProjectUIUtility::GetStereoWidthRepresentedData() { return gRecords[STEREO_WIDTH_TABLE]; }
const sRepresentedData* cProjectUIUtility::GetSceneNumberRepresentedData() { return gRecords[SCENE_NUMBER_TABLE]; }
const sRepresentedData* cProjectUIUtility::GetMIDIChannelRepresentedData() { return gRecords[MIDI_CHANNEL_TABLE]; }
const sRepresentedData* cProjectUIUtility::GetZoneNumberRepresentedData() { return gRecords[ZONE_NUMBER_TABLE]; }
const sRepresentedData* cProjectUIUtility::GetAMMNumberRepersentedData() { return gRecords[AMM_NUMBER_TABLE]; }
// The two mono tables keep one entry for each input or main even when few are mono, so an index
// still matches the channel number while values repeat.
const sRepresentedData* cProjectUIUtility::GetMonoInputRepresentedData() { return gRecords[MONO_INPUT_TABLE]; }
const sRepresentedData* cProjectUIUtility::GetMonoMainRepresentedData() { return gRecords[MONO_MAIN_TABLE]; }

const sRepresentedData* cProjectUIUtility::GetRepresentedData(eChannelStripType type)
{
    // The PAFL types pass this test and return null without a trace, so null does not by itself
    // mean a bad type.
    if (type < NO_CHANNEL || type >= kNumberOfStripTypes)
    {
        DEBUG_ERR_TRACE("Unhandled ChannelStripType:%d", int(type));
        return nullptr;
    }
    return gStripTypeRecords[type];
}

const sRepresentedData* cProjectUIUtility::GetCompressorRatioRepresentedData(int compressType)
{
    switch (compressType)
    {
    case kOptoCompressor:
        return GetCompressorOptoRatioRepresentedData();
    case kSixteenTCompressor:
        return GetCompressor16TRatioRepresentedData();
    case kSixteenTVUCompressor:
        return GetCompressor16TVURatioRepresentedData();
    // Any other model, including an unknown number, gets the standard steps, so the choice of
    // table does not fail.
    default:
        return GetCompressorStandardRatioRepresentedData();
    }
}

UBYTE cProjectUIUtility::GetMaximumNumberOfChannelStripType(eChannelStripType type)
{
    // Stricter than GetRepresentedData: the count table ends before the PAFL types, so here they
    // are traced and give 0.
    if (type < NO_CHANNEL || type >= MONO_PAFL_CHANNEL)
    {
        DEBUG_ERR_TRACE("Unhandled ChannelStripType:%d", int(type));
        return 0;
    }
    return kMaximumNumberOfStrips[type];
}

// When stereo is false the side is ignored and the suffix is empty, so a caller can append the
// result without testing.
QString cProjectUIUtility::GetStereoSideShortSuffix(bool stereo, bool left)
{
    if (!stereo)
    {
        return QString();
    }
    return left ? cUICommonTr::tr("L", "Channel name suffix") : cUICommonTr::tr("R", "Channel name suffix");
}

// Names the bus's own side even when the pair is linked: with L and R linked, bus 1 still carries
// the R label here, while the type description gives the LR label for buses 0 and 1 alike.
QString cProjectUIUtility::GetMainChannelAudioDescription(UBYTE mainBus)
{
    // The bus is unsigned, so the upper bound is the only one to test.
    if (mainBus >= kNumberOfMains)
    {
        DEBUG_ERR_TRACE("GetMainChannelAudioDescription out of range: %d", int(mainBus));
        return QString("Unknown Main");
    }
    return gMainAudioDescriptions[mainBus];
}

QString cProjectUIUtility::GetMainChannelTypeDescription(UBYTE mainBus)
{
    // An invalid bus gives a visible placeholder instead of an empty text, unlike the record
    // getters, which return null.
    if (mainBus >= kNumberOfMains)
    {
        DEBUG_ERR_TRACE("GetMainChannelTypeDescription out of range: %d", int(mainBus));
        return QString("Unknown Main");
    }
    return gMainTypeDescriptions[mainBus];
}
