#pragma once

// The surface part of a scene's recall filter and of the surface scene safes:
// 274 one-byte flags, a set flag keeping a scene recall away from that part
// of the surface. Its records lie back to back in the order they travel in a
// message and in a scene file, so the set is read and written as one run of
// bytes. A plain value without a lock: its holder (a scene, a safe manager,
// the surface) guards it on the syscall thread.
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

    // The scene-file form: the same 274 bytes.
    void Write(QIODevice& device) const;
    // False, and the set untouched, unless all 274 bytes were read.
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
};

static_assert(sizeof(cSurfaceSceneSafesOrRecallFilter) == cSurfaceSceneSafesOrRecallFilter::kMessageLength,
              "one byte per flag, no gaps");
static_assert(offsetof(cSurfaceSceneSafesOrRecallFilter, mSoftKeys) == 4, "soft keys after the surface settings");
static_assert(offsetof(cSurfaceSceneSafesOrRecallFilter, mMIDIStrips) == 28, "MIDI strips after the soft keys");
static_assert(offsetof(cSurfaceSceneSafesOrRecallFilter, mIPControllers) == 92, "controllers after the strips");
static_assert(offsetof(cSurfaceSceneSafesOrRecallFilter, mSoftRotaries) == 140, "soft rotaries after the controllers");
static_assert(offsetof(cSurfaceSceneSafesOrRecallFilter, mGPIOUnits) == 146, "GPIO units last");
