/*
 * Maps between strips (a type and a number within it) and the mix numbers of the buses, and stores
 * the configuration in its message and file forms. The layout is not stored: it follows from the
 * strip counts, the main mix mode and the fixed order of bus ranges, which is walked forwards to
 * find a strip's bus and backwards to find a bus's strip. Strip numbers are also cached per mix,
 * so UpdateCache has to follow every change to the counts, the mode or the linked-mains flag. Both
 * stored forms share one table of fields and differ only in their offsets.
 */
#include "Common/StageBox/MixerConfigurationSettings.h"

#include "AES-Standards/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"

#include <QIODevice>

namespace
{
// The order in which the bus ranges follow each other, mix number 0 first.
constexpr eChannelStripType kBusOrder[] = {
    MONO_GROUP_CHANNEL,  STEREO_GROUP_CHANNEL, MONO_FX_SEND_CHANNEL, MONO_AUX_CHANNEL,    STEREO_FX_SEND_CHANNEL,
    STEREO_AUX_CHANNEL,  MAIN_CHANNEL,         STEREO_PAFL_CHANNEL,  MONO_MATRIX_CHANNEL, STEREO_MATRIX_CHANNEL,
};

struct sStripTypeRecord
{
    eChannelStripType mType;
    // How many consecutive mix numbers one strip takes, 0 for types without buses. Mains count 1
    // per bus even when linked, because linking depends on the settings and is handled where
    // offsets are interpreted.
    UBYTE mBusesPerStrip;
    const char* mName; // null for a type with no buses of its own to name
};

constexpr sStripTypeRecord kStripTypes[] = {
    {NO_CHANNEL, 0, nullptr},
    {INPUT_CHANNEL, 0, nullptr},
    {MONO_GROUP_CHANNEL, 1, "Mono Group"},
    {STEREO_GROUP_CHANNEL, 2, "Stereo Group"},
    {MONO_AUX_CHANNEL, 1, "Mono Aux"},
    {STEREO_AUX_CHANNEL, 2, "Stereo Aux"},
    {MONO_FX_SEND_CHANNEL, 1, "Mono FX"},
    {STEREO_FX_SEND_CHANNEL, 2, "Stereo FX"},
    {MAIN_CHANNEL, 1, "Main"},
    {MONO_MATRIX_CHANNEL, 1, "Mono Matrix"},
    {STEREO_MATRIX_CHANNEL, 2, "Stereo Matrix"},
    {FX_RETURN_CHANNEL, 0, nullptr},
    {DCA_CHANNEL, 0, nullptr},
    {MONO_WEDGE_CHANNEL, 1, "Mono Wedge"},
    {STEREO_IEM_CHANNEL, 2, "Stereo IEM"},
    {MIDI_CHANNEL, 0, nullptr},
    {MONO_PAFL_CHANNEL, 1, nullptr},
    {STEREO_PAFL_CHANNEL, 2, nullptr},
};
constexpr int kNumberOfStripTypes = sizeof(kStripTypes) / sizeof(kStripTypes[0]);

constexpr bool StripTypesAreIndexedByType()
{
    for (int i = 0; i < kNumberOfStripTypes; ++i)
    {
        // The records are indexed directly with the type, so a reordered enumeration has to stop
        // the build and not yield another type's name or bus count.
        if (kStripTypes[i].mType != i)
        {
            return false;
        }
    }
    return true;
}
static_assert(kNumberOfStripTypes == STEREO_PAFL_CHANNEL + 1, "one record per strip type");
static_assert(StripTypesAreIndexedByType(), "the record of a type stands at its value");

// Total and active main buses of each main mix mode.
constexpr UBYTE kMainBuses[] = {0, 2, 4, 4, 4, 6, 4};
// Modes 2, 3, 4 and 6 take four mix numbers but use three. The total fixes where the ranges after
// the mains begin; the active count decides which main strips exist.
constexpr UBYTE kActiveMainBuses[] = {0, 2, 3, 3, 3, 6, 3};
constexpr int kNumberOfMainMixModes = sizeof(kMainBuses) / sizeof(kMainBuses[0]);
static_assert(sizeof(kActiveMainBuses) == sizeof(kMainBuses), "one active count per mode");
static_assert(kNumberOfMainMixModes == nMixerConfig::LCR_PLUS + 1, "one count per mode");

bool IsStereoBusType(eChannelStripType type)
{
    // Mains are left out because their pairing depends on the linked-mains flag, and the PAFL
    // buses because they are given no stereo side.
    return type == STEREO_GROUP_CHANNEL || type == STEREO_AUX_CHANNEL || type == STEREO_FX_SEND_CHANNEL ||
           type == STEREO_MATRIX_CHANNEL || type == STEREO_IEM_CHANNEL;
}

bool IsMonoBusType(eChannelStripType type)
{
    return type == MONO_GROUP_CHANNEL || type == MONO_AUX_CHANNEL || type == MONO_FX_SEND_CHANNEL ||
           type == MONO_MATRIX_CHANNEL || type == MONO_WEDGE_CHANNEL;
}

// What a strip type is to the questions about a mix strip: one with buses of the layout, one
// known to have none there, or one not to be asked about.
enum eMixStripKind
{
    // Has a range in the bus order and can be asked for its count and its buses.
    MIX_STRIP_WITH_BUSES,
    // Existence questions about these are answered with a plain no, without a trace.
    MIX_STRIP_WITHOUT_BUSES,
    // Asking is traced as a caller's error. Both PAFL types fall in here although the stereo one
    // has a range in the layout; code that wants its buses has to admit it by name.
    MIX_STRIP_INVALID,
};

eMixStripKind MixStripKindOf(eChannelStripType type)
{
    switch (type)
    {
    case MONO_GROUP_CHANNEL:
    case STEREO_GROUP_CHANNEL:
    case MONO_AUX_CHANNEL:
    case STEREO_AUX_CHANNEL:
    case MONO_FX_SEND_CHANNEL:
    case STEREO_FX_SEND_CHANNEL:
    case MAIN_CHANNEL:
    case MONO_MATRIX_CHANNEL:
    case STEREO_MATRIX_CHANNEL:
        return MIX_STRIP_WITH_BUSES;
    case NO_CHANNEL:
    case MONO_WEDGE_CHANNEL:
    case STEREO_IEM_CHANNEL:
        return MIX_STRIP_WITHOUT_BUSES;
    default:
        return MIX_STRIP_INVALID;
    }
}

const char* const kLeft = "Left";
const char* const kRight = "Right";
const char* const kNoSide = "";

// The wire form: offsets within the 11 bytes.
enum eWireOffset
{
    // These values are the byte positions sent to other devices, so inserting or reordering
    // entries changes the message format.
    WIRE_MONO_GROUPS,
    WIRE_STEREO_GROUPS,
    WIRE_MONO_FX_SENDS,
    WIRE_STEREO_FX_SENDS,
    WIRE_MONO_AUXES,
    WIRE_STEREO_AUXES,
    WIRE_MONO_MATRICES,
    WIRE_STEREO_MATRICES,
    WIRE_MAIN_MIX_MODE,
    WIRE_STEREO_LR_CHANNELS,
    WIRE_NUMBER_OF_PAFLS,
    WIRE_LENGTH,
};
static_assert(WIRE_LENGTH == sMixerConfigurationSettings::kJVNetMessageLength, "wire form length");

// The file form: offsets within the 13 bytes.
enum eFileOffset
{
    // Differs from the wire order: the linked-mains flag and the mode come before the matrices,
    // and stereo matrices before mono ones. Existing files depend on these positions.
    FILE_VERSION,
    FILE_MONO_GROUPS,
    FILE_STEREO_GROUPS,
    FILE_MONO_FX_SENDS,
    FILE_STEREO_FX_SENDS,
    FILE_MONO_AUXES,
    FILE_STEREO_AUXES,
    FILE_STEREO_LR_CHANNELS,
    FILE_MAIN_MIX_MODE,
    FILE_STEREO_MATRICES,
    FILE_MONO_MATRICES,
    FILE_NUMBER_OF_PAFLS,
    FILE_SENTINEL,
    FILE_LENGTH,
};
static_assert(FILE_LENGTH == sMixerConfigurationSettings::kFileLength, "file form length");

// The byte counts and their places in the two forms; the main mix mode and the linked-mains flag
// are placed apart.
struct sCountPlace
{
    // A pointer to the field, so that one loop can both write and read all the counts in either
    // form.
    UBYTE sMixerConfigurationSettings::*mField;
    int mWire;
    int mFile;
};
constexpr sCountPlace kCountPlaces[] = {
    {&sMixerConfigurationSettings::mNumberOfMonoGroups, WIRE_MONO_GROUPS, FILE_MONO_GROUPS},
    {&sMixerConfigurationSettings::mNumberOfStereoGroups, WIRE_STEREO_GROUPS, FILE_STEREO_GROUPS},
    {&sMixerConfigurationSettings::mNumberOfMonoFXSends, WIRE_MONO_FX_SENDS, FILE_MONO_FX_SENDS},
    {&sMixerConfigurationSettings::mNumberOfStereoFXSends, WIRE_STEREO_FX_SENDS, FILE_STEREO_FX_SENDS},
    {&sMixerConfigurationSettings::mNumberOfMonoAuxes, WIRE_MONO_AUXES, FILE_MONO_AUXES},
    {&sMixerConfigurationSettings::mNumberOfStereoAuxes, WIRE_STEREO_AUXES, FILE_STEREO_AUXES},
    {&sMixerConfigurationSettings::mNumberOfMonoMatrices, WIRE_MONO_MATRICES, FILE_MONO_MATRICES},
    {&sMixerConfigurationSettings::mNumberOfStereoMatrices, WIRE_STEREO_MATRICES, FILE_STEREO_MATRICES},
    {&sMixerConfigurationSettings::mNumberOfPAFLs, WIRE_NUMBER_OF_PAFLS, FILE_NUMBER_OF_PAFLS},
};

// Where one form keeps the settings.
struct sFormPlaces
{
    // Chooses the offset column of sCountPlace, wire or file, that the loops below use.
    int sCountPlace::*mCount;
    int mMainMixMode;
    int mStereoLRChannels;
};
constexpr sFormPlaces kWirePlaces = {&sCountPlace::mWire, WIRE_MAIN_MIX_MODE, WIRE_STEREO_LR_CHANNELS};
constexpr sFormPlaces kFilePlaces = {&sCountPlace::mFile, FILE_MAIN_MIX_MODE, FILE_STEREO_LR_CHANNELS};

// Fills 11 bytes, the nine counts, the mode and the flag. That is the entire wire form; in the
// file form the version and the sentinel remain for the caller to set.
void PutSettings(const sMixerConfigurationSettings& settings, const sFormPlaces& form, UBYTE* bytes)
{
    for (const sCountPlace& count : kCountPlaces)
    {
        // The member accesses bind before the .* operators: form.mCount picks the column and
        // count.*form.mCount gives the offset. The number of mono groups goes to byte 0 on the
        // wire and to byte 1 in a file.
        bytes[count.*form.mCount] = settings.*count.mField;
    }
    bytes[form.mMainMixMode] = static_cast<UBYTE>(settings.mMainMixMode);
    bytes[form.mStereoLRChannels] = BoolToUBYTE(settings.mStereoLRChannels);
}

// Only the places below end are taken; the other settings keep their values.
void TakeSettings(sMixerConfigurationSettings& settings, const sFormPlaces& form, const UBYTE* bytes, int end)
{
    for (const sCountPlace& count : kCountPlaces)
    {
        // With a file cut after 9 bytes, offsets 1 to 8 are taken and both matrix counts and the
        // PAFL count, at 9 to 11, stay as they were.
        if (count.*form.mCount < end)
        {
            settings.*count.mField = bytes[count.*form.mCount];
        }
    }
    if (form.mMainMixMode < end)
    {
        // The byte is stored unchecked, so the mode can lie outside the enumeration. For that
        // reason, code that indexes the mode tables compares it with their size first.
        settings.mMainMixMode = static_cast<nMixerConfig::eMainMixMode>(bytes[form.mMainMixMode]);
    }
    if (form.mStereoLRChannels < end)
    {
        settings.mStereoLRChannels = UBYTEToBool(bytes[form.mStereoLRChannels]);
    }
}
} // namespace

sMixerConfigurationSettings::sMixerConfigurationSettings()
    : mNumberOfMonoGroups(0),
      mNumberOfStereoGroups(0),
      mNumberOfMonoFXSends(0),
      mNumberOfStereoFXSends(0),
      mNumberOfMonoAuxes(0),
      mNumberOfStereoAuxes(0),
      mNumberOfMonoMatrices(0),
      mNumberOfStereoMatrices(0),
      mNumberOfPAFLs(0),
      mMainMixMode(nMixerConfig::NONE),
      mStereoLRChannels(false),
      mMixNumberCache{}
{
    UpdateCache();
}

UBYTE sMixerConfigurationSettings::GetNumberOfMainMixChannels(nMixerConfig::eMainMixMode mode)
{
    // An unknown mode counts as having no main buses, which also keeps the table access within
    // bounds.
    if (mode >= kNumberOfMainMixModes)
    {
        DEBUG_ERR_TRACE("Unknown Main Mix Mode %d", static_cast<int>(mode));
        return 0;
    }
    return kMainBuses[mode];
}

UBYTE sMixerConfigurationSettings::GetNumberOfMainMixChannels() const
{
    return GetNumberOfMainMixChannels(mMainMixMode);
}

UBYTE sMixerConfigurationSettings::GetNumberOfActiveMainMixChannels() const
{
    if (mMainMixMode >= kNumberOfMainMixModes)
    {
        DEBUG_ERR_TRACE("Unknown Main Mix Mode %d", static_cast<int>(mMainMixMode));
        return 0;
    }
    return kActiveMainBuses[mMainMixMode];
}

// Takes a number within the mains, not a mix number. With linked mains, six active buses give the
// strips 0, 2, 3 and 4, and three give 0 and 2.
bool sMixerConfigurationSettings::IsMainChannelStripNumberValid(UBYTE mainStripNumber) const
{
    if (mainStripNumber >= GetNumberOfActiveMainMixChannels())
    {
        return false;
    }
    // The right buses of linked pairs belong to the strip of their left bus.
    return !(mStereoLRChannels && (mainStripNumber == 1 || mainStripNumber == 5));
}

UBYTE sMixerConfigurationSettings::GetNumberOfChannels(eChannelStripType type) const
{
    if (MixStripKindOf(type) == MIX_STRIP_WITH_BUSES)
    {
        // Mains are counted in active buses, so a linked pair counts as two here. For the other
        // types the main count passed on is not used, hence the 0.
        return type == MAIN_CHANNEL ? GetNumberOfActiveMainMixChannels() : GetCountOfStrips(type, 0);
    }
    if (type != MONO_WEDGE_CHANNEL && type != STEREO_IEM_CHANNEL)
    {
        DEBUG_ERR_TRACE("Not Valid Function for this type of channel: %d", static_cast<int>(type));
    }
    // A type without buses gives kNoMixNumber and not 0, so the result must be compared with it
    // before it serves as a loop limit.
    return kNoMixNumber;
}

UWORD sMixerConfigurationSettings::GetNumberOfMixes() const
{
    // The sum is made in int and returned as a UWORD: even with every count at 255 it is at most
    // 1020 + 6 + 2550 = 3576. It therefore does not wrap as the byte-sized mix numbers can, which
    // IsValid relies on. Inactive main buses are included, since they take up mix numbers.
    return static_cast<UWORD>(mNumberOfMonoGroups + mNumberOfMonoFXSends + mNumberOfMonoAuxes +
                              mNumberOfMonoMatrices + GetNumberOfMainMixChannels() +
                              2 * (mNumberOfStereoGroups + mNumberOfStereoFXSends + mNumberOfStereoAuxes +
                                   mNumberOfPAFLs + mNumberOfStereoMatrices));
}

bool sMixerConfigurationSettings::DoesMixChannelExist(eChannelStripType type, UBYTE number) const
{
    switch (MixStripKindOf(type))
    {
    case MIX_STRIP_WITH_BUSES:
        // For mains this is the active count, so the fourth bus of a four-bus mode does not exist
        // as a strip although it has a mix number. The right bus of a linked pair does count as
        // existing.
        return number < GetNumberOfChannels(type);
    case MIX_STRIP_WITHOUT_BUSES:
        return false;
    default:
        DEBUG_ERR_TRACE("Checking Mix exists for unhandled type %d", static_cast<int>(type));
        return false;
    }
}

bool sMixerConfigurationSettings::DoesMixChannelExist(sChannelStripKey key) const
{
    return DoesMixChannelExist(key.mChannelStripType, key.mChannelStripTypeNumber);
}

// Adds up the lengths of the ranges in front of the type and then steps to the strip, giving the
// left bus of a stereo one. With 3 mono and 2 stereo groups, stereo group 1 is at 3 + 1 * 2 = 5.
// FindBusPosition does the reverse and must use the same order and lengths.
UBYTE sMixerConfigurationSettings::GetNumberOfMixChannel(eChannelStripType type, UBYTE number) const
{
    if (type != STEREO_PAFL_CHANNEL && MixStripKindOf(type) != MIX_STRIP_WITH_BUSES)
    {
        if (type == MONO_PAFL_CHANNEL)
        {
            DEBUG_ERR_TRACE("MONO_PAFL_CHANNEL - doesn't currently exist");
        }
        else if (type != MONO_WEDGE_CHANNEL && type != STEREO_IEM_CHANNEL)
        {
            DEBUG_ERR_TRACE("Not Valid Function for this type of channel: %d", static_cast<int>(type));
        }
        return kNoMixNumber;
    }

    // Mix numbers are bytes throughout, as the mixing hardware counts them.
    UBYTE start = 0;
    // Stays 0 until the walk reaches the mains, so looking up a group, FX send or aux does not
    // report an unknown main mix mode.
    UBYTE mainCount = 0;
    for (eChannelStripType rangeType : kBusOrder)
    {
        if (rangeType == MAIN_CHANNEL)
        {
            mainCount = GetNumberOfMainMixChannels();
        }
        const UBYTE strips = GetCountOfStrips(rangeType, mainCount);
        const UBYTE busesPerStrip = kStripTypes[rangeType].mBusesPerStrip;
        if (rangeType == type)
        {
            // For mains the limit is the total count, so inactive main buses get a number here as
            // well.
            return number < strips ? static_cast<UBYTE>(start + number * busesPerStrip) : kNoMixNumber;
        }
        start = static_cast<UBYTE>(start + strips * busesPerStrip);
    }
    return kNoMixNumber;
}

UBYTE sMixerConfigurationSettings::GetNumberOfMixChannel(sChannelStripKey key) const
{
    return GetNumberOfMixChannel(key.mChannelStripType, key.mChannelStripTypeNumber);
}

// Stricter than GetNumberOfMixChannel: the strip must exist, inactive mains and PAFLs are refused,
// and each refusal is traced. The fallback 0 is also the number of the first bus, so the value
// alone does not show a failure.
UBYTE sMixerConfigurationSettings::GetBusNumberForMix(eChannelStripType type, UBYTE number) const
{
    const eMixStripKind kind = MixStripKindOf(type);
    if (kind == MIX_STRIP_INVALID)
    {
        DEBUG_ERR_TRACE("Asked for a bus for an invalid channel strip type: %d", static_cast<int>(type));
        return 0;
    }
    if (kind == MIX_STRIP_WITH_BUSES && DoesMixChannelExist(type, number))
    {
        return GetNumberOfMixChannel(type, number);
    }
    DEBUG_ERR_TRACE("Asking for the Bus for a channel that doesn't exist. ChannelStripType: %d "
                    "ChannelStripTypeNumber: %d",
                    static_cast<int>(type), static_cast<int>(number));
    return 0;
}

UBYTE sMixerConfigurationSettings::GetBusNumberForMix(sChannelStripKey key) const
{
    return GetBusNumberForMix(key.mChannelStripType, key.mChannelStripTypeNumber);
}

eChannelStripType sMixerConfigurationSettings::GetChannelStripTypeFromMixNumber(UBYTE mix) const
{
    const eChannelStripType type = FindBusPosition(mix).mType;
    // PAFL buses are presented as no channel at all; callers that need to see them use the IncPAFL
    // variant.
    return type == STEREO_PAFL_CHANNEL ? NO_CHANNEL : type;
}

eChannelStripType sMixerConfigurationSettings::GetChannelStripTypeIncPAFLFromMixNumber(UBYTE mix) const
{
    return FindBusPosition(mix).mType;
}

// Applies the same rule as UpdateCache: both buses of a stereo strip give the same number, and
// PAFL buses give 0.
UBYTE sMixerConfigurationSettings::GetChannelStripTypeNumberFromMixNumberInternal(UBYTE mix) const
{
    return GetNumberWithinType(FindBusPosition(mix), false);
}

UBYTE sMixerConfigurationSettings::GetChannelStripTypeNumberIncPAFLFromMixNumber(UBYTE mix) const
{
    return GetNumberWithinType(FindBusPosition(mix), true);
}

sChannelStripKey sMixerConfigurationSettings::GetChannelStripKeyFromMixNumber(UBYTE mix) const
{
    sChannelStripKey key;
    key.mChannelStripType = GetChannelStripTypeFromMixNumber(mix);
    // The type is worked out from the present counts but the number comes from the cache, so the
    // two only match if UpdateCache has run since the last change. A mix beyond the cache gets the
    // number 0.
    key.mChannelStripTypeNumber = mix < kMixNumberCacheSize ? mMixNumberCache[mix] : 0;
    return key;
}

// FX numbers run through the mono sends first and then the stereo ones: with 2 mono sends, stereo
// send 1 is FX 3.
UBYTE sMixerConfigurationSettings::GetFXNumberFromChannelStripKey(sChannelStripKey key) const
{
    switch (key.mChannelStripType)
    {
    case MONO_FX_SEND_CHANNEL:
        return key.mChannelStripTypeNumber;
    case STEREO_FX_SEND_CHANNEL:
        return static_cast<UBYTE>(mNumberOfMonoFXSends + key.mChannelStripTypeNumber);
    default:
        DEBUG_ERR_TRACE("Asking for FX Number for a channel that isn't FX Send");
        return 0;
    }
}

// The inverse of GetFXNumberFromChannelStripKey. A number past the last FX send returns the key as
// it was default-constructed, without a trace.
sChannelStripKey sMixerConfigurationSettings::GetChannelStripKeyFromFXNumber(UBYTE fxNumber) const
{
    sChannelStripKey key;
    if (fxNumber < mNumberOfMonoFXSends)
    {
        key.mChannelStripType = MONO_FX_SEND_CHANNEL;
        key.mChannelStripTypeNumber = fxNumber;
    }
    else if (fxNumber < mNumberOfMonoFXSends + mNumberOfStereoFXSends)
    {
        key.mChannelStripType = STEREO_FX_SEND_CHANNEL;
        key.mChannelStripTypeNumber = static_cast<UBYTE>(fxNumber - mNumberOfMonoFXSends);
    }
    return key;
}

const char* sMixerConfigurationSettings::GetChannelStripTypeNameFromMixNumber(UBYTE mix) const
{
    // The type serves directly as the index. A PAFL bus or an unused mix arrives as NO_CHANNEL,
    // whose name is null, so callers have to expect a null pointer.
    const char* name = kStripTypes[GetChannelStripTypeFromMixNumber(mix)].mName;
    if (name == nullptr)
    {
        DEBUG_ERR_TRACE("MixChannel = %d Not found!", static_cast<int>(mix));
    }
    return name;
}

const char* sMixerConfigurationSettings::GetChannelStripStereoSideNameFromMixNumber(UBYTE mix) const
{
    const sBusPosition position = FindBusPosition(mix);
    if (IsStereoBusType(position.mType))
    {
        // The offset counts from the start of the type's range, where each strip begins on an even
        // offset, so its parity gives the side whatever mix number the range starts at.
        return position.mOffset % 2 == 0 ? kLeft : kRight;
    }
    if (IsMonoBusType(position.mType))
    {
        return kNoSide;
    }
    if (position.mType == MAIN_CHANNEL)
    {
        // Only main offsets 0/1 and 4/5 can form pairs. Offsets 2 and 3 have no side even when the
        // mains are linked.
        if (mStereoLRChannels && (position.mOffset == 0 || position.mOffset == 4))
        {
            return kLeft;
        }
        if (mStereoLRChannels && (position.mOffset == 1 || position.mOffset == 5))
        {
            return kRight;
        }
        return kNoSide;
    }
    // Null means that the mix has no strip here (unused or PAFL), as distinct from a bus that
    // exists but has no side.
    return nullptr;
}

bool sMixerConfigurationSettings::IsMixChannelStereo(UBYTE mix) const
{
    const sBusPosition position = FindBusPosition(mix);
    if (position.mType == MAIN_CHANNEL)
    {
        return mStereoLRChannels && (position.mOffset <= 1 || position.mOffset == 4 || position.mOffset == 5);
    }
    return IsStereoBusType(position.mType);
}

bool sMixerConfigurationSettings::IsMixChannelStereoLHS(UBYTE mix) const
{
    const sBusPosition position = FindBusPosition(mix);
    if (position.mType == MAIN_CHANNEL)
    {
        return mStereoLRChannels && (position.mOffset == 0 || position.mOffset == 4);
    }
    // By the bus's place in its block: an odd number of mono buses before it starts a block on an odd bus.
    return IsStereoBusType(position.mType) && position.mOffset % 2 == 0;
}

// Neither UnpackJVNetMessage nor the file reader asks this; they store the counts they find, so
// the question is left to their callers.
bool sMixerConfigurationSettings::IsValid() const
{
    static_assert(kMaximumNumberOfMixes <= kMixNumberCacheSize, "every mix of a valid configuration is cached");
    // The mode first: an unknown one has no main count to add up.
    if (mMainMixMode >= kNumberOfMainMixModes || mNumberOfPAFLs > kMaximumNumberOfPAFLs)
    {
        return false;
    }
    // Both sums are made in types wider than a byte, so large counts cannot wrap round to a value
    // below the limits.
    return mNumberOfMonoFXSends + mNumberOfStereoFXSends <= kMaximumNumberOfFXSends &&
           GetNumberOfMixes() <= kMaximumNumberOfMixes;
}

void sMixerConfigurationSettings::UpdateCache()
{
    // One main count for the whole cache, so that an unknown mode is reported once.
    const UBYTE mainCount = GetNumberOfMainMixChannels();
    for (UBYTE mix = 0; mix < kMixNumberCacheSize; ++mix)
    {
        // PAFL buses and mixes past the last bus are cached as 0, the same value as a first strip;
        // the type has to tell them apart.
        mMixNumberCache[mix] = GetNumberWithinType(FindBusPosition(mix, mainCount), false);
    }
}

UWORD sMixerConfigurationSettings::PackJVNetMessage(cJVNetMessage& message, UWORD offset) const
{
    UBYTE bytes[WIRE_LENGTH];
    // Writes every one of the 11 bytes, so the uninitialised array is complete before it is copied
    // to the message.
    PutSettings(*this, kWirePlaces, bytes);
    for (int i = 0; i < WIRE_LENGTH; ++i)
    {
        message.SetDataBufferUBYTE(bytes[i], offset + i);
    }
    return static_cast<UWORD>(offset + kJVNetMessageLength);
}

UWORD sMixerConfigurationSettings::UnpackJVNetMessage(const cJVNetMessage& message, UWORD offset)
{
    // A configuration made of the bytes that are there and zeros for the rest
    // would pass IsValid, so a short one is refused whole.
    if (offset + kJVNetMessageLength > message.GetLength())
    {
        DEBUG_ERR_TRACE("Mixer configuration needs %u bytes at offset %u, the message holds %u",
                        static_cast<unsigned>(kJVNetMessageLength), static_cast<unsigned>(offset),
                        static_cast<unsigned>(message.GetLength()));
        // The same offset as after a successful read, so the caller can go on with the data behind
        // the configuration.
        return static_cast<UWORD>(offset + kJVNetMessageLength);
    }
    UBYTE bytes[WIRE_LENGTH];
    for (int i = 0; i < WIRE_LENGTH; ++i)
    {
        bytes[i] = message.GetDataBufferUBYTE(offset + i);
    }
    TakeSettings(*this, kWirePlaces, bytes, WIRE_LENGTH);
    // TakeSettings changes only the settings, so without this call the strip numbers of the former
    // layout would remain in use.
    UpdateCache();
    return static_cast<UWORD>(offset + kJVNetMessageLength);
}

bool sMixerConfigurationSettings::operator==(const sMixerConfigurationSettings& other) const
{
    // The cache is not compared because it is derived from the fields that are.
    return mNumberOfMonoGroups == other.mNumberOfMonoGroups && mNumberOfStereoGroups == other.mNumberOfStereoGroups &&
           mNumberOfMonoFXSends == other.mNumberOfMonoFXSends &&
           mNumberOfStereoFXSends == other.mNumberOfStereoFXSends && mNumberOfMonoAuxes == other.mNumberOfMonoAuxes &&
           mNumberOfStereoAuxes == other.mNumberOfStereoAuxes && mNumberOfMonoMatrices == other.mNumberOfMonoMatrices &&
           mNumberOfStereoMatrices == other.mNumberOfStereoMatrices && mNumberOfPAFLs == other.mNumberOfPAFLs &&
           mMainMixMode == other.mMainMixMode && mStereoLRChannels == other.mStereoLRChannels;
}

// The main count is handed in, so that walking the ranges does not look up the mode, and trace an
// unknown one, at every step.
UBYTE sMixerConfigurationSettings::GetCountOfStrips(eChannelStripType type, UBYTE mainCount) const
{
    switch (type)
    {
    case MONO_GROUP_CHANNEL:
        return mNumberOfMonoGroups;
    case STEREO_GROUP_CHANNEL:
        return mNumberOfStereoGroups;
    case MONO_AUX_CHANNEL:
        return mNumberOfMonoAuxes;
    case STEREO_AUX_CHANNEL:
        return mNumberOfStereoAuxes;
    case MONO_FX_SEND_CHANNEL:
        return mNumberOfMonoFXSends;
    case STEREO_FX_SEND_CHANNEL:
        return mNumberOfStereoFXSends;
    case MAIN_CHANNEL:
        return mainCount;
    case STEREO_PAFL_CHANNEL:
        return mNumberOfPAFLs;
    case MONO_MATRIX_CHANNEL:
        return mNumberOfMonoMatrices;
    case STEREO_MATRIX_CHANNEL:
        return mNumberOfStereoMatrices;
    default:
        // An unlisted type has an empty range and so takes no mix numbers.
        return 0;
    }
}

UBYTE sMixerConfigurationSettings::GetMixesBeforeMains() const
{
    UBYTE mixes = 0;
    for (eChannelStripType type : kBusOrder)
    {
        if (type == MAIN_CHANNEL)
        {
            break;
        }
        // The walk stops at the mains, so the main count of 0 is never used.
        mixes = static_cast<UBYTE>(mixes + GetCountOfStrips(type, 0) * kStripTypes[type].mBusesPerStrip);
    }
    return mixes;
}

UBYTE sMixerConfigurationSettings::GetMainCountFor(UBYTE mix) const
{
    // The mode is looked up only for mixes at or beyond the mains. A lower one is found in an
    // earlier range, where a main count of 0 makes no difference and an unknown mode need not be
    // reported.
    return mix >= GetMixesBeforeMains() ? GetNumberOfMainMixChannels() : 0;
}

// Takes off the length of each range in turn until the remainder falls inside one. With 3 mono and
// 2 stereo groups, mix 5 leaves 2 after the mono groups, which is below 4: a stereo group at
// offset 2, the left bus of strip 1.
sMixerConfigurationSettings::sBusPosition sMixerConfigurationSettings::FindBusPosition(UBYTE mix,
                                                                                       UBYTE mainCount) const
{
    UBYTE rest = mix;
    for (eChannelStripType type : kBusOrder)
    {
        // A type with no strips has length 0, which no remainder is below, so it is passed over.
        const UBYTE length = static_cast<UBYTE>(GetCountOfStrips(type, mainCount) * kStripTypes[type].mBusesPerStrip);
        if (rest < length)
        {
            return sBusPosition{type, rest};
        }
        rest = static_cast<UBYTE>(rest - length);
    }
    // The mix lies beyond the last bus of this configuration.
    return sBusPosition{NO_CHANNEL, 0};
}

UBYTE sMixerConfigurationSettings::GetNumberWithinType(const sBusPosition& position, bool incPAFL) const
{
    switch (position.mType)
    {
    case NO_CHANNEL:
        return 0;
    case STEREO_PAFL_CHANNEL:
        // Two buses to a PAFL, so offsets 2 and 3 both give PAFL 1. Without incPAFL the number is
        // 0, to go with the type NO_CHANNEL.
        return incPAFL ? static_cast<UBYTE>(position.mOffset / 2) : 0;
    case MAIN_CHANNEL:
        // Linked pairs 0/1 and 4/5 are one strip each, named by the left bus.
        if (mStereoLRChannels && (position.mOffset == 1 || position.mOffset == 5))
        {
            return static_cast<UBYTE>(position.mOffset - 1);
        }
        return position.mOffset;
    default:
        // Both buses of a stereo strip round down to the same number. The divisor is 1 or 2 for
        // every type that FindBusPosition can deliver here.
        return static_cast<UBYTE>(position.mOffset / kStripTypes[position.mType].mBusesPerStrip);
    }
}

QIODevice& operator<<(QIODevice& device, const sMixerConfigurationSettings& settings)
{
    UBYTE bytes[FILE_LENGTH];
    bytes[FILE_VERSION] = sMixerConfigurationSettings::kFileVersion;
    PutSettings(settings, kFilePlaces, bytes);
    bytes[FILE_SENTINEL] = sMixerConfigurationSettings::kFileSentinel;
    // A failed or partial write is only traced; the device is returned as usual, so callers do not
    // see it in the result.
    if (device.write(reinterpret_cast<const char*>(bytes), FILE_LENGTH) != FILE_LENGTH)
    {
        DEBUG_ERR_TRACE("Mixer Configuration Settings not written: %s", device.errorString().toUtf8().constData());
    }
    return device;
}

QIODevice& operator>>(QIODevice& device, sMixerConfigurationSettings& settings)
{
    char version = 0;
    // The version is read on its own, so with an unknown one the settings keep their values and
    // the bytes after it stay unread.
    if (!device.getChar(&version))
    {
        DEBUG_ERR_TRACE("Mixer Configuration Settings missing: no version byte to read");
    }
    else if (static_cast<UBYTE>(version) != sMixerConfigurationSettings::kFileVersion)
    {
        DEBUG_ERR_TRACE("Invalid Mixer Configuration Settings Version: %d", static_cast<int>(static_cast<UBYTE>(version)));
    }
    else
    {
        char bytes[FILE_LENGTH] = {};
        const qint64 wanted = FILE_LENGTH - 1;
        // Reading starts at index 1, leaving the version's place free, so that the offsets of
        // kFilePlaces fit the array unchanged.
        const qint64 read = device.read(bytes + 1, wanted);
        // QIODevice::read returns -1 on an error, which counts as nothing read: end is then 1 and
        // no setting is taken. A complete read gives 1 + 12 = 13.
        const int end = 1 + static_cast<int>(read > 0 ? read : 0);
        // Only the bytes actually read are taken; the rest keep their values.
        const auto byteAt = [&bytes](int offset) { return static_cast<UBYTE>(bytes[offset]); };
        TakeSettings(settings, kFilePlaces, reinterpret_cast<const UBYTE*>(bytes), end);

        if (end < FILE_LENGTH)
        {
            DEBUG_ERR_TRACE("Mixer Configuration Settings end after %d of %d bytes", end, FILE_LENGTH);
        }
        else if (byteAt(FILE_SENTINEL) != sMixerConfigurationSettings::kFileSentinel)
        {
            // The settings have already been taken by now, so a wrong sentinel is reported but
            // does not undo them.
            DEBUG_ERR_TRACE("Unexpected Mixer Configuration Data sentinel: %d", static_cast<int>(byteAt(FILE_SENTINEL)));
        }
    }
    // Runs on every path, since even a file that ends early may have changed some of the counts.
    settings.UpdateCache();
    return device;
}
