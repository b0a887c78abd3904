// The words and default colours of the strip types, and the strips of patch sources and targets.
#include "QtGUIComponents/ProjectUIUtility.h"

#include "Common/Discovery.h"
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "QtGUIComponents/UIArgumentOrderTr.h"
#include "QtGUIComponents/UICommonTr.h"

#include <QCoreApplication>

namespace
{
// Must equal the context written in the QT_TRANSLATE_NOOP marks below. Those marks only let the
// translation tools collect the texts, while the lookup at run time uses this constant; if the two
// differ, the untranslated text is shown.
constexpr const char* kChannelTypesContext = "Channel Types";

enum ePrefix
{
    NO_PREFIX,
    MONO_PREFIX,
    STEREO_PREFIX,
};

// Holds all that the name and colour methods need to know about one strip type. The texts are
// stored untranslated and looked up at each call, so a change of language needs no rebuilding of
// the table. A text marked for translation in one row may stand as a plain literal in another,
// because both find the same catalogue entry.
struct sStripTypeWords
{
    const char* mFullName;
    // Used only when the caller asks for a prefix on the full name.
    ePrefix mPrefix;
    // Empty for a type without strips.
    const char* mShortName;
    // Kept apart from mPrefix because the two differ for the IEM: its full name takes "Stereo",
    // its short name stays "PAFL".
    bool mTakesShortStereoPrefix;
    eRGBLEDColours mDefaultColour;
};

// By strip type; the wedge and the IEM both read "PAFL" in short.
constexpr sStripTypeWords kStripTypeWords[] = {
    {QT_TRANSLATE_NOOP("Channel Types", "Unused"), NO_PREFIX, "", false, RGB_LED_OFF},
    {QT_TRANSLATE_NOOP("Channel Types", "Input"), NO_PREFIX, QT_TRANSLATE_NOOP("Channel Types", "Ip"), false,
     RGB_LED_GREEN},
    {QT_TRANSLATE_NOOP("Channel Types", "Group"), MONO_PREFIX, QT_TRANSLATE_NOOP("Channel Types", "Grp"), false,
     RGB_LED_BLUE},
    {"Group", STEREO_PREFIX, "Grp", true, RGB_LED_BLUE},
    {QT_TRANSLATE_NOOP("Channel Types", "Aux"), MONO_PREFIX, "Aux", false, RGB_LED_CYAN},
    {"Aux", STEREO_PREFIX, "Aux", true, RGB_LED_CYAN},
    {QT_TRANSLATE_NOOP("Channel Types", "FX Send"), MONO_PREFIX, QT_TRANSLATE_NOOP("Channel Types", "FX"), false,
     RGB_LED_CYAN},
    {"FX Send", STEREO_PREFIX, "FX", true, RGB_LED_CYAN},
    {QT_TRANSLATE_NOOP("Channel Types", "Main"), NO_PREFIX, "Main", false, RGB_LED_YELLOW},
    {QT_TRANSLATE_NOOP("Channel Types", "Matrix"), MONO_PREFIX, QT_TRANSLATE_NOOP("Channel Types", "Mtx"), false,
     RGB_LED_MAGENTA},
    {"Matrix", STEREO_PREFIX, "Mtx", true, RGB_LED_MAGENTA},
    {QT_TRANSLATE_NOOP("Channel Types", "FX Return"), NO_PREFIX, QT_TRANSLATE_NOOP("Channel Types", "FXRet"), false,
     RGB_LED_GREEN},
    {QT_TRANSLATE_NOOP("Channel Types", "DCA"), NO_PREFIX, "DCA", false, RGB_LED_RED},
    {QT_TRANSLATE_NOOP("Channel Types", "Wedge"), MONO_PREFIX, QT_TRANSLATE_NOOP("Channel Types", "PAFL"), false,
     RGB_LED_RED},
    {QT_TRANSLATE_NOOP("Channel Types", "IEM"), STEREO_PREFIX, "PAFL", false, RGB_LED_RED},
    {QT_TRANSLATE_NOOP("Channel Types", "MIDI"), NO_PREFIX, "MIDI", false, RGB_LED_WHITE},
    {"Unused", NO_PREFIX, "", false, RGB_LED_OFF},
    {"Unused", NO_PREFIX, "", false, RGB_LED_OFF},
};
// The rows are found by enum value, so a type added or removed must change the table too. Only the
// count is checked here; the order of the rows is not.
static_assert(sizeof(kStripTypeWords) / sizeof(kStripTypeWords[0]) == STEREO_PAFL_CHANNEL + 1,
              "one row for each strip type");

// Every value outside the table reads as its first row.
const sStripTypeWords& WordsOf(eChannelStripType type)
{
    // The bounds are tested before the table is touched, so a value cast from outside the enum
    // can't index past either end.
    return type > NO_CHANNEL && type <= STEREO_PAFL_CHANNEL ? kStripTypeWords[type] : kStripTypeWords[NO_CHANNEL];
}

QString Translated(const char* text)
{
    return QCoreApplication::translate(kChannelTypesContext, text);
}

// How a patch point's number becomes the number of its strip.
enum eNumberRule
{
    // The point's number is the strip's number, narrowed to a byte.
    SAME_NUMBER,
    // Stereo mix sources and FX returns count two points, left then right, per strip.
    HALF_NUMBER,
    // The point's number is ignored and strip 0 is named.
    FIRST_STRIP,
    // The result depends on the current mixer configuration, and sources and targets resolve it
    // differently: MainSourceKey for the former, MainTargetKey for the latter.
    MAIN_NUMBER,
    // The row's strip type is not used under this rule, since FXSendSourceKey chooses between mono
    // and stereo sends itself.
    FX_SEND_NUMBER,
};

// One row ties a kind of patch point to a strip type and to the rule for its number. Sources and
// targets share this struct but have a table each, so mPointType holds a source type in one and a
// target type in the other, and the two must not be mixed.
struct sPointStrip
{
    UBYTE mPointType;
    eChannelStripType mStripType;
    eNumberRule mRule;
};

// A source type without a row here belongs to no strip, and the lookup then yields the empty key.
constexpr sPointStrip kSourceStrips[] = {
    {SOURCE_INPUT_DIRECT_OUT, INPUT_CHANNEL, SAME_NUMBER},
    {SOURCE_INPUT_INSERT_SEND_1, INPUT_CHANNEL, SAME_NUMBER},
    {SOURCE_INPUT_INSERT_SEND_2, INPUT_CHANNEL, SAME_NUMBER},
    {SOURCE_MONO_GROUP, MONO_GROUP_CHANNEL, SAME_NUMBER},
    {SOURCE_MONO_GROUP_INSERT_SEND, MONO_GROUP_CHANNEL, SAME_NUMBER},
    {SOURCE_STEREO_GROUP, STEREO_GROUP_CHANNEL, HALF_NUMBER},
    {SOURCE_STEREO_GROUP_INSERT_SEND, STEREO_GROUP_CHANNEL, HALF_NUMBER},
    {SOURCE_MONO_AUX, MONO_AUX_CHANNEL, SAME_NUMBER},
    {SOURCE_MONO_AUX_INSERT_SEND, MONO_AUX_CHANNEL, SAME_NUMBER},
    {SOURCE_STEREO_AUX, STEREO_AUX_CHANNEL, HALF_NUMBER},
    {SOURCE_STEREO_AUX_INSERT_SEND, STEREO_AUX_CHANNEL, HALF_NUMBER},
    {SOURCE_MAIN, MAIN_CHANNEL, MAIN_NUMBER},
    {SOURCE_MAIN_INSERT_SEND, MAIN_CHANNEL, MAIN_NUMBER},
    {SOURCE_MONO_MATRIX, MONO_MATRIX_CHANNEL, SAME_NUMBER},
    {SOURCE_MONO_MATRIX_INSERT_SEND, MONO_MATRIX_CHANNEL, SAME_NUMBER},
    {SOURCE_STEREO_MATRIX, STEREO_MATRIX_CHANNEL, HALF_NUMBER},
    {SOURCE_STEREO_MATRIX_INSERT_SEND, STEREO_MATRIX_CHANNEL, HALF_NUMBER},
    {SOURCE_FX_SEND, MONO_FX_SEND_CHANNEL, FX_SEND_NUMBER},
    {SOURCE_WEDGE, MONO_WEDGE_CHANNEL, FIRST_STRIP},
    {SOURCE_IEM, STEREO_IEM_CHANNEL, FIRST_STRIP},
};

// The two sides of a stereo mix have target types of their own, so only FX returns halve.
constexpr sPointStrip kTargetStrips[] = {
    {TARGET_INPUT_CHANNEL_SOURCE, INPUT_CHANNEL, SAME_NUMBER},
    {TARGET_INPUT_CHANNEL_VIRTUAL_SOURCE, INPUT_CHANNEL, SAME_NUMBER},
    {TARGET_INPUT_INSERT_A_RETURN, INPUT_CHANNEL, SAME_NUMBER},
    {TARGET_INPUT_INSERT_B_RETURN, INPUT_CHANNEL, SAME_NUMBER},
    {TARGET_FX_RETURN_INPUT, FX_RETURN_CHANNEL, HALF_NUMBER},
    {TARGET_MONO_GROUP_INSERT_RETURN, MONO_GROUP_CHANNEL, SAME_NUMBER},
    {TARGET_MONO_GROUP_EXTERNAL_INPUT, MONO_GROUP_CHANNEL, SAME_NUMBER},
    {TARGET_STEREO_GROUP_INSERT_RETURN_LEFT, STEREO_GROUP_CHANNEL, SAME_NUMBER},
    {TARGET_STEREO_GROUP_INSERT_RETURN_RIGHT, STEREO_GROUP_CHANNEL, SAME_NUMBER},
    {TARGET_STEREO_GROUP_EXTERNAL_INPUT_LEFT, STEREO_GROUP_CHANNEL, SAME_NUMBER},
    {TARGET_STEREO_GROUP_EXTERNAL_INPUT_RIGHT, STEREO_GROUP_CHANNEL, SAME_NUMBER},
    {TARGET_MONO_AUX_INSERT_RETURN, MONO_AUX_CHANNEL, SAME_NUMBER},
    {TARGET_MONO_AUX_EXTERNAL_INPUT, MONO_AUX_CHANNEL, SAME_NUMBER},
    {TARGET_STEREO_AUX_INSERT_RETURN_LEFT, STEREO_AUX_CHANNEL, SAME_NUMBER},
    {TARGET_STEREO_AUX_INSERT_RETURN_RIGHT, STEREO_AUX_CHANNEL, SAME_NUMBER},
    {TARGET_STEREO_AUX_EXTERNAL_INPUT_LEFT, STEREO_AUX_CHANNEL, SAME_NUMBER},
    {TARGET_STEREO_AUX_EXTERNAL_INPUT_RIGHT, STEREO_AUX_CHANNEL, SAME_NUMBER},
    {TARGET_MAIN_INSERT_RETURN, MAIN_CHANNEL, MAIN_NUMBER},
    {TARGET_MAIN_EXTERNAL_INPUT, MAIN_CHANNEL, MAIN_NUMBER},
    {TARGET_MONO_MATRIX_INSERT_RETURN, MONO_MATRIX_CHANNEL, SAME_NUMBER},
    {TARGET_MONO_MATRIX_EXTERNAL_INPUT, MONO_MATRIX_CHANNEL, SAME_NUMBER},
    {TARGET_STEREO_MATRIX_INSERT_RETURN_LEFT, STEREO_MATRIX_CHANNEL, SAME_NUMBER},
    {TARGET_STEREO_MATRIX_INSERT_RETURN_RIGHT, STEREO_MATRIX_CHANNEL, SAME_NUMBER},
    {TARGET_STEREO_MATRIX_EXTERNAL_INPUT_LEFT, STEREO_MATRIX_CHANNEL, SAME_NUMBER},
    {TARGET_STEREO_MATRIX_EXTERNAL_INPUT_RIGHT, STEREO_MATRIX_CHANNEL, SAME_NUMBER},
};

// Taking the array by reference keeps its length in the type, so one function searches both
// tables. The first matching row wins, so a second row for the same point type would never be
// reached. The result points into a static table, or is null when no row matches.
template <size_t tCount>
const sPointStrip* FindPointStrip(const sPointStrip (&table)[tCount], UBYTE pointType)
{
    for (const sPointStrip& row : table)
    {
        if (row.mPointType == pointType)
        {
            return &row;
        }
    }
    return nullptr;
}

sChannelStripKey Key(eChannelStripType type, UBYTE number)
{
    sChannelStripKey key;
    key.mChannelStripType = type;
    key.mChannelStripTypeNumber = number;
    return key;
}

// The right-hand bus of a linked pair of mains names the pair's left strip.
sChannelStripKey MainSourceKey(UWORD number)
{
    // One copy of the configuration serves all the tests, so they can't see two different states.
    // With linked mains, bus 1 gives strip 0 and bus 5 gives strip 4, while bus 3 stays 3. A
    // number the configuration doesn't have, or any number while the mains are not linked, is
    // passed on unchanged.
    const sMixerConfigurationSettings configuration = cProjectUIUtility::GetCurrentMixerConfiguration();
    if (number < configuration.GetNumberOfMainMixChannels() && configuration.mStereoLRChannels &&
        (number == 1 || number == 5))
    {
        return Key(MAIN_CHANNEL, UBYTE(number - 1));
    }
    return Key(MAIN_CHANNEL, UBYTE(number));
}

// FX sends are numbered over the mono ones first, then the stereo ones.
sChannelStripKey FXSendSourceKey(UBYTE number)
{
    // With 4 mono and 2 stereo sends, number 3 is mono send 3, number 5 is stereo send 5 - 4 = 1,
    // and number 6 belongs to no strip, so the empty key is returned.
    const sMixerConfigurationSettings configuration = cProjectUIUtility::GetCurrentMixerConfiguration();
    const int mono = configuration.mNumberOfMonoFXSends;
    const int stereo = configuration.mNumberOfStereoFXSends;
    if (number < mono)
    {
        return Key(MONO_FX_SEND_CHANNEL, number);
    }
    if (number < mono + stereo)
    {
        return Key(STEREO_FX_SEND_CHANNEL, UBYTE(number - mono));
    }
    return sChannelStripKey();
}

// Both buses of a linked main give the strip that owns them; a main the configuration lacks gives main 0.
sChannelStripKey MainTargetKey(UBYTE number)
{
    const sMixerConfigurationSettings configuration = cProjectUIUtility::GetCurrentMixerConfiguration();
    // Goes by way of the mix bus: the main's number becomes a mix number, and the cache then tells
    // which strip owns that mix. The range test has to come before the cache is indexed, since a
    // main without a mix gives a number outside it.
    const UBYTE mix = configuration.GetNumberOfMixChannel(MAIN_CHANNEL, number);
    if (mix >= sMixerConfigurationSettings::kMixNumberCacheSize)
    {
        return Key(MAIN_CHANNEL, 0);
    }
    return Key(MAIN_CHANNEL, configuration.mMixNumberCache[mix]);
}
} // namespace

// In English a stereo aux gives "Stereo Aux" with the prefix and "Aux" without it; an input gives
// "Input" either way, as its row has no prefix.
QString cProjectUIUtility::GetChannelTypeFullName(eChannelStripType type, bool prefix)
{
    const sStripTypeWords& words = WordsOf(type);
    const QString name = Translated(words.mFullName);
    if (!prefix || words.mPrefix == NO_PREFIX)
    {
        return name;
    }
    const QString prefixText =
        words.mPrefix == MONO_PREFIX ? GetChannelTypeFullMonoPrefix() : GetChannelTypeFullStereoPrefix();
    // The pattern is translated as well, so a language can put the type before the prefix. Passing
    // both texts to one arg call fills both places in a single pass, so a percent sign inside a
    // text is not taken for a place marker.
    return cUIArgumentOrderTr::tr("%1 %2", "%1:Stereo prefix, %2:Channel type").arg(prefixText, name);
}

QString cProjectUIUtility::GetChannelTypeShortName(eChannelStripType type, bool stereoPrefix)
{
    const sStripTypeWords& words = WordsOf(type);
    // Settled before the translation, so an empty text is never looked up.
    if (words.mShortName[0] == '\0')
    {
        return QString();
    }
    const QString name = Translated(words.mShortName);
    if (!stereoPrefix || !words.mTakesShortStereoPrefix)
    {
        return name;
    }
    // No space in this pattern: a stereo group reads "StGrp" in English.
    return cUIArgumentOrderTr::tr("%1%2", "%1:Short stereo prefix, %2:Short channel type")
        .arg(GetChannelTypeShortStereoPrefix(), name);
}

QString cProjectUIUtility::GetChannelTypeFullMonoPrefix()
{
    return QCoreApplication::translate(kChannelTypesContext, "Mono");
}

QString cProjectUIUtility::GetChannelTypeFullStereoPrefix()
{
    return QCoreApplication::translate(kChannelTypesContext, "Stereo");
}

QString cProjectUIUtility::GetChannelTypeShortStereoPrefix()
{
    return QCoreApplication::translate(kChannelTypesContext, "St");
}

QString cProjectUIUtility::GetStereoSideSuffix(bool stereo, bool left)
{
    if (!stereo)
    {
        return QString();
    }
    // The second argument is part of the lookup key, so changing it loses the existing
    // translations.
    return left ? cUICommonTr::tr("Left", "Channel name suffix") : cUICommonTr::tr("Right", "Channel name suffix");
}

eRGBLEDColours cProjectUIUtility::GetChannelStripDefaultColour(eChannelStripType type)
{
    return WordsOf(type).mDefaultColour;
}

// Finds the row by source type, then lets its rule turn the point's number into a strip number.
// The simple rules are worked out here; mains and FX sends need the mixer configuration and go to
// their helpers.
sChannelStripKey cProjectUIUtility::GetChannelStripKeyForAudioSource(const sAudioSource& source)
{
    const sPointStrip* const row = FindPointStrip(kSourceStrips, source.mSourceType);
    if (row == nullptr)
    {
        return sChannelStripKey();
    }
    const UWORD number = source.mSourceNumber;
    switch (row->mRule)
    {
    case SAME_NUMBER:
        return Key(row->mStripType, UBYTE(number));
    case HALF_NUMBER:
        // Points 4 and 5, the left and right of one stereo strip, both give strip 2.
        return Key(row->mStripType, UBYTE(number / 2));
    case FIRST_STRIP:
        return Key(row->mStripType, 0);
    case MAIN_NUMBER:
        // Passed on at full width, so the comparison with the number of mains sees the whole
        // number and not just its low byte.
        return MainSourceKey(number);
    case FX_SEND_NUMBER:
        return FXSendSourceKey(UBYTE(number));
    }
    // Reached only if the row holds a rule without a case. As the switch has no default, a
    // compiler that checks enum switches can report a newly added rule.
    return sChannelStripKey();
}

// Works like the source lookup, but with the target table and with a main resolved through its mix
// bus.
sChannelStripKey cProjectUIUtility::GetChannelStripKeyForAudioTarget(const sAudioTarget& target)
{
    const sPointStrip* const row = FindPointStrip(kTargetStrips, target.mTargetType);
    if (row == nullptr)
    {
        return sChannelStripKey();
    }
    const UBYTE number = UBYTE(target.mTargetNumber);
    switch (row->mRule)
    {
    case SAME_NUMBER:
        return Key(row->mStripType, number);
    case HALF_NUMBER:
        // FX return inputs 6 and 7 both lead to return 3.
        return Key(row->mStripType, UBYTE(number / 2));
    case MAIN_NUMBER:
        return MainTargetKey(number);
    // No row of kTargetStrips uses these two rules. They are listed to complete the switch and
    // lead to the empty key.
    case FIRST_STRIP:
    case FX_SEND_NUMBER:
        break;
    }
    return sChannelStripKey();
}

// Only the mix buses and mains ask for the configuration, and each such call copies it afresh
// under the stage box's lock.
bool cProjectUIUtility::IsChannelStripKeyInCurrentConfig(sChannelStripKey key)
{
    const eChannelStripType type = key.mChannelStripType;
    const UBYTE number = key.mChannelStripTypeNumber;
    switch (type)
    {
    case NO_CHANNEL:
        return false;
    case INPUT_CHANNEL:
        // Inputs don't depend on the mixer configuration: 0 to 63 exist, 64 and above don't.
        return number < 64;
    case MONO_GROUP_CHANNEL:
    case STEREO_GROUP_CHANNEL:
    case MONO_AUX_CHANNEL:
    case STEREO_AUX_CHANNEL:
    case MONO_FX_SEND_CHANNEL:
    case STEREO_FX_SEND_CHANNEL:
    case MONO_MATRIX_CHANNEL:
    case STEREO_MATRIX_CHANNEL:
        return GetCurrentMixerConfiguration().DoesMixChannelExist(type, number);
    case MAIN_CHANNEL:
        return GetCurrentMixerConfiguration().IsMainChannelStripNumberValid(number);
    // Every type from none up to the stereo matrix has a case above, so only later types or values
    // below none arrive here. For the later types the strip number is not looked at.
    default:
        // Strips outside the mix buses; a value below none is no strip at all.
        return type > STEREO_MATRIX_CHANNEL;
    }
}

sMixerConfigurationSettings cProjectUIUtility::GetCurrentMixerConfiguration()
{
    // The holder replaces its object on the GUI thread under the message-poll lock, so the
    // pointer read here stays valid on the GUI thread for the copy.
    const cStageBoxDiscoveryObjectBase* const stageBox =
        dynamic_cast<const cStageBoxDiscoveryObjectBase*>(cDiscovery::Instance()->GetStageBoxDiscoveryObject());
    // The cast gives null both when there is no object and when it is of another class; either way
    // the caller gets a default-constructed configuration. The result is a copy, so a caller
    // needing several values should ask once and read them all from it.
    return stageBox != nullptr ? stageBox->GetMixerConfiguration() : sMixerConfigurationSettings();
}
