#pragma once

// How many mix buses of each kind the console has and in which order they lie,
// and the translation between a bus's mix number (its index in that order, also
// the mixing hardware's bus number) and the key of the channel strip that owns it.
// A plain value with no lock and no owner: every engine, surface and touch-screen
// object that deals with buses keeps a copy and reads it on its own thread (the
// engine objects on the syscall thread). The engine keeps these 67 bytes whole in
// non-volatile storage, so the layout below is fixed.
#include "JVNet/Core/Types.h"

#include <cstddef>

#include <QObject>

class cJVNetMessage;
class QIODevice;

// 32 bits wide wherever it is stored or sent.
enum eChannelStripType : SLONG
{
    NO_CHANNEL = 0,
    INPUT_CHANNEL = 1,
    MONO_GROUP_CHANNEL = 2,
    STEREO_GROUP_CHANNEL = 3,
    MONO_AUX_CHANNEL = 4,
    STEREO_AUX_CHANNEL = 5,
    MONO_FX_SEND_CHANNEL = 6,
    STEREO_FX_SEND_CHANNEL = 7,
    MAIN_CHANNEL = 8,
    MONO_MATRIX_CHANNEL = 9,
    STEREO_MATRIX_CHANNEL = 10,
    FX_RETURN_CHANNEL = 11,
    DCA_CHANNEL = 12,
    MONO_WEDGE_CHANNEL = 13,
    STEREO_IEM_CHANNEL = 14,
    MIDI_CHANNEL = 15,
    // Not built in this version.
    MONO_PAFL_CHANNEL = 16,
    STEREO_PAFL_CHANNEL = 17,
};

// One strip: both buses of a stereo strip share a key.
struct sChannelStripKey
{
    eChannelStripType mChannelStripType = NO_CHANNEL;
    // Counted from 0 within the type.
    UBYTE mChannelStripTypeNumber = 0;
};
static_assert(sizeof(sChannelStripKey) == 8, "strip keys are stored and sent as 8 bytes");

// The same strip: type and number, whatever the padding holds.
inline bool IsSameStripKey(sChannelStripKey a, sChannelStripKey b)
{
    return a.mChannelStripType == b.mChannelStripType && a.mChannelStripTypeNumber == b.mChannelStripTypeNumber;
}

namespace nMixerConfig
{
Q_NAMESPACE
// The layout of the main buses; one byte wide.
enum eMainMixMode : UBYTE
{
    NONE = 0,
    LR = 1,
    LRM_SUM = 2,
    LRM = 3,
    LCR = 4,
    SURR_5P1 = 5,
    LCR_PLUS = 6,
};
Q_ENUM_NS(eMainMixMode)
} // namespace nMixerConfig

struct sMixerConfigurationSettings
{
    static constexpr UBYTE kMixNumberCacheSize = 56;
    static constexpr UBYTE kNoMixNumber = 255;
    static constexpr UBYTE kMaximumNumberOfFXSends = 12;
    static constexpr UWORD kMaximumNumberOfMixes = 42;
    static constexpr UBYTE kMaximumNumberOfPAFLs = 2;
    static constexpr UWORD kJVNetMessageLength = 11;
    static constexpr int kFileLength = 13;
    static constexpr UBYTE kFileVersion = 1;
    static constexpr UBYTE kFileSentinel = 23;

    // No buses at all, mode "None", with the cache built.
    sMixerConfigurationSettings();

    // Bus count of the mode; a mode above 6 has none and is reported.
    static UBYTE GetNumberOfMainMixChannels(nMixerConfig::eMainMixMode mode);
    UBYTE GetNumberOfMainMixChannels() const;
    // Modes with four main buses use only three of them.
    UBYTE GetNumberOfActiveMainMixChannels() const;
    bool IsMainChannelStripNumberValid(UBYTE mainStripNumber) const;
    // The strip count of a bus type (mains: the active ones); 255 for the
    // monitor outputs and, with a trace, for types that own no buses.
    UBYTE GetNumberOfChannels(eChannelStripType type) const;
    UWORD GetNumberOfMixes() const;

    bool DoesMixChannelExist(eChannelStripType type, UBYTE number) const;
    bool DoesMixChannelExist(sChannelStripKey key) const;
    // The strip's first (left) bus, or 255 when the configuration has no such strip.
    UBYTE GetNumberOfMixChannel(eChannelStripType type, UBYTE number) const;
    UBYTE GetNumberOfMixChannel(sChannelStripKey key) const;
    // As GetNumberOfMixChannel, but 0 with a trace for a strip with no bus.
    UBYTE GetBusNumberForMix(eChannelStripType type, UBYTE number) const;
    UBYTE GetBusNumberForMix(sChannelStripKey key) const;

    // PAFL buses and numbers past the last bus belong to NO_CHANNEL here.
    eChannelStripType GetChannelStripTypeFromMixNumber(UBYTE mix) const;
    eChannelStripType GetChannelStripTypeIncPAFLFromMixNumber(UBYTE mix) const;
    // Computed from the counts; the cache holds these for mix numbers 0..55.
    UBYTE GetChannelStripTypeNumberFromMixNumberInternal(UBYTE mix) const;
    UBYTE GetChannelStripTypeNumberIncPAFLFromMixNumber(UBYTE mix) const;
    // Reads the number from the cache, so it follows the last UpdateCache.
    sChannelStripKey GetChannelStripKeyFromMixNumber(UBYTE mix) const;

    // FX sends are numbered across both kinds, mono first.
    UBYTE GetFXNumberFromChannelStripKey(sChannelStripKey key) const;
    sChannelStripKey GetChannelStripKeyFromFXNumber(UBYTE fxNumber) const;

    // Null, with a trace, for a number that owns no bus type.
    const char* GetChannelStripTypeNameFromMixNumber(UBYTE mix) const;
    // "Left", "Right", empty for a mono bus, or null for a number with no bus type.
    const char* GetChannelStripStereoSideNameFromMixNumber(UBYTE mix) const;
    bool IsMixChannelStereo(UBYTE mix) const;
    bool IsMixChannelStereoLHS(UBYTE mix) const;

    // What the engine can mix: at most 12 FX sends and 42 buses (so never more mixes than the
    // 56 the cache and the engine's mix channels hold), at most two PAFL buses and a known mode.
    bool IsValid() const;
    // Call after changing a count directly.
    void UpdateCache();

    static UWORD GetJVNetMessageLength() { return kJVNetMessageLength; }
    // Writes into the message's existing data; returns the offset after the configuration.
    UWORD PackJVNetMessage(cJVNetMessage& message, UWORD offset) const;
    // Takes the values as sent (receivers check IsValid) and rebuilds the cache.
    // Data too short to hold a configuration is reported and changes nothing.
    UWORD UnpackJVNetMessage(const cJVNetMessage& message, UWORD offset);

    // The eleven settings; the cache is derived and never compared.
    bool operator==(const sMixerConfigurationSettings& other) const;
    bool operator!=(const sMixerConfigurationSettings& other) const { return !(*this == other); }

    UBYTE mNumberOfMonoGroups;
    UBYTE mNumberOfStereoGroups;
    UBYTE mNumberOfMonoFXSends;
    UBYTE mNumberOfStereoFXSends;
    UBYTE mNumberOfMonoAuxes;
    UBYTE mNumberOfStereoAuxes;
    UBYTE mNumberOfMonoMatrices;
    UBYTE mNumberOfStereoMatrices;
    UBYTE mNumberOfPAFLs;
    nMixerConfig::eMainMixMode mMainMixMode;
    // The L and R main buses (and in 5.1 the surround pair) form one stereo strip.
    bool mStereoLRChannels;
    // For each mix number, the number within its type of the strip that owns it.
    UBYTE mMixNumberCache[kMixNumberCacheSize];

private:
    struct sBusPosition
    {
        eChannelStripType mType; // STEREO_PAFL_CHANNEL for a PAFL bus, NO_CHANNEL past the last bus
        UBYTE mOffset;           // bus index within the type's range
    };

    UBYTE GetCountOfStrips(eChannelStripType type, UBYTE mainCount) const;
    UBYTE GetMixesBeforeMains() const;
    // The main count only when mix lies at or past the mains, so that an unknown
    // mode is reported only where a main count is needed.
    UBYTE GetMainCountFor(UBYTE mix) const;
    sBusPosition FindBusPosition(UBYTE mix, UBYTE mainCount) const;
    sBusPosition FindBusPosition(UBYTE mix) const { return FindBusPosition(mix, GetMainCountFor(mix)); }
    UBYTE GetNumberWithinType(const sBusPosition& position, bool incPAFL) const;
};

static_assert(sizeof(sMixerConfigurationSettings) == 67, "the engine stores the configuration as 67 bytes");
static_assert(offsetof(sMixerConfigurationSettings, mNumberOfPAFLs) == 8, "fixed layout");
static_assert(offsetof(sMixerConfigurationSettings, mMainMixMode) == 9, "fixed layout");
static_assert(offsetof(sMixerConfigurationSettings, mStereoLRChannels) == 10, "fixed layout");
static_assert(offsetof(sMixerConfigurationSettings, mMixNumberCache) == 11, "fixed layout");

// The file form inside show files and safes/recall-filter files: version 1, the
// counts, flag, mode and matrices in the file's own order, the PAFL count and 23.
QIODevice& operator<<(QIODevice& device, const sMixerConfigurationSettings& settings);
// A wrong version leaves the settings as they were; a wrong sentinel or data that
// ends early keeps what was read. Either way the cache is rebuilt and the fault traced.
QIODevice& operator>>(QIODevice& device, sMixerConfigurationSettings& settings);
