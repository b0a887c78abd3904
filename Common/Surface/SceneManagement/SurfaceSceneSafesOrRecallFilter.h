#pragma once

// The surface part of a scene's recall filter and of the surface scene safes:
// 274 one-byte flags, a set flag keeping a scene recall away from that part
// of the surface. Its records lie back to back in the order they travel in a
// message, so the message form is one run of bytes. Files (scene files, safes
// files in shows) carry a version byte, the flags with the soft rotaries in
// their own order, and a closing sentinel. A plain value without a lock: its
// holder (a scene, a safe manager, the surface) guards it on the syscall
// thread.
#include "Common/StageBox/ControllerSceneSafeRecallFilters.h"
#include "JVNet/Core/Types.h"

#include <cstddef>

class cJVNetMessage;
class QIODevice;

// The bank switchers, the LED brightness and the analyser of the surface.
struct sSurfaceSettingsSceneSafeRecallFilter : sSceneSafeFlagRecord<4>
{
    static constexpr UWORD LEFT_BANK_SWITCHER = 0;
    static constexpr UWORD RIGHT_BANK_SWITCHER = 1;
    static constexpr UWORD LED_BRIGHTNESS = 2;
    static constexpr UWORD RTA = 3;
};

// One MIDI strip: its settings, then its name and colour.
struct sMIDIStripSceneSafeRecallFilters : sSceneSafeFlagRecord<2>
{
    static constexpr UWORD STRIP_SETTINGS = 0;
    static constexpr UWORD NAME_COLOUR = 1;
};

struct sSoftKeySceneSafeRecallFilters : sSceneSafeFlagRecord<24>
{
};

struct sSoftRotarySceneSafeRecallFilters : sSceneSafeFlagRecord<6>
{
};

class cSurfaceSceneSafesOrRecallFilter
{
public:
    static constexpr int kNumberOfMIDIStrips = 32;
    static constexpr int kNumberOfGPIOUnits = 8;
    static constexpr UWORD kMessageLength = 274;
    // The file form: the version byte, then a block of the flags and the sentinel.
    static constexpr UBYTE kFileVersion = 2;
    static constexpr UBYTE kFileVersion1 = 1;
    static constexpr UBYTE kFileSentinel = 0x92;
    static constexpr UWORD kFileBlockLength = kMessageLength + 1;
    // Version 1 knew no analyser flag.
    static constexpr UWORD kFileBlock1Length = kFileBlockLength - 1;
    static constexpr UWORD kFileLength = 1 + kFileBlockLength;

    cSurfaceSceneSafesOrRecallFilter() = default;

    // Every flag clear.
    void Reset();
    // Sets every flag that is set in other; clears none.
    void Or(const cSurfaceSceneSafesOrRecallFilter& other);
    bool AreAnyFiltersSet() const;
    static constexpr UWORD GetMessageLength() { return kMessageLength; }

    // Appends the 274 flags; false when the message has no room (nothing is appended then).
    bool PackIntoMessage(cJVNetMessage& message) const;
    // Takes the 274 flags at position and moves position past them. False, and the set untouched,
    // when the message holds fewer bytes there; any byte other than 0 reads as set.
    bool UnpackFromMessage(const cJVNetMessage& message, int& position);

    // The file form (version 2), in one write.
    void Write(QIODevice& device) const;
    // The file form, version 2 or 1, or the bare 274 message-form bytes that
    // files held before it (told apart by the bytes that follow). False, traced,
    // and the set untouched for an unknown version or a short block; a wrong
    // sentinel is traced and the flags read stay.
    bool Read(QIODevice& device);

    bool operator==(const cSurfaceSceneSafesOrRecallFilter& other) const;
    bool operator!=(const cSurfaceSceneSafesOrRecallFilter& other) const { return !(*this == other); }

    sSurfaceSettingsSceneSafeRecallFilter mSurfaceSettings;
    sSoftKeySceneSafeRecallFilters mSoftKeys;
    sMIDIStripSceneSafeRecallFilters mMIDIStrips[kNumberOfMIDIStrips];
    sIPControllersSceneSafeRecallFilter mIPControllers;
    sSoftRotarySceneSafeRecallFilters mSoftRotaries;
    sGPIOControllerSceneSafeRecallFilter mGPIOUnits[kNumberOfGPIOUnits];

private:
    typedef UBYTE tBytes[kMessageLength];
    // The flags as bytes (0 or 1), and back; the set is trivially copyable, so its bytes are its flags.
    void ToBytes(tBytes& bytes) const;
    void FromBytes(const tBytes& bytes);
    // A file block of version 2 (the sentinel aside), each byte read as a flag.
    void FromFileBlock(const UBYTE* block);
};

static_assert(sizeof(cSurfaceSceneSafesOrRecallFilter) == cSurfaceSceneSafesOrRecallFilter::kMessageLength,
              "one byte per flag, no gaps");
static_assert(offsetof(cSurfaceSceneSafesOrRecallFilter, mSoftKeys) == 4, "soft keys after the surface settings");
static_assert(offsetof(cSurfaceSceneSafesOrRecallFilter, mMIDIStrips) == 28, "MIDI strips after the soft keys");
static_assert(offsetof(cSurfaceSceneSafesOrRecallFilter, mIPControllers) == 92, "controllers after the strips");
static_assert(offsetof(cSurfaceSceneSafesOrRecallFilter, mSoftRotaries) == 140, "soft rotaries after the controllers");
static_assert(offsetof(cSurfaceSceneSafesOrRecallFilter, mGPIOUnits) == 146, "GPIO units last");
