#pragma once

// What the surface's objects take of its non-volatile storage, in allocation
// order, and when. The storage file is a file format: every object must find
// its blocks where it left them on the next start, so the order lives here in
// one table, and the surface checks what it allocated against it as it
// builds. Blocks start on 8-byte boundaries.
#include "Common/Misc/Settings.h"
#include "JVNet/Core/Types.h"

#include <QtGlobal>

#include <cstddef>

namespace nSurfaceStorage
{
constexpr qint64 Aligned(qint64 size)
{
    return (size + 7) / 8 * 8;
}

enum eStage : int
{
    // Made by the surface's constructor.
    CONSTRUCTION = 0,
    // Made once the stage box has answered its initial enquiry.
    INITIAL_ENQUIRY = 1,
};

struct sUse
{
    const char* mName;
    qint64 mSize;
    eStage mStage;
    bool mFullSizeOnly;
};

// Sentinel, 12 records of 8 bytes, 12 touch thresholds, sentinel.
constexpr qint64 kMotorFaderBlocks = Aligned(2) + Aligned(96) + Aligned(12) + Aligned(2);
// Sentinel, the latching flag, sentinel.
constexpr qint64 kTalkbackSettingsBlocks = Aligned(2) + Aligned(1) + Aligned(2);
// Sentinel, the 274 flags of a surface safes set, sentinel.
constexpr qint64 kSurfaceSceneSafesBlocks = Aligned(2) + Aligned(274) + Aligned(2);
// Sentinel, the current role, sentinel; then the five roles' safes sets.
constexpr qint64 kSurfaceRoleManagerBlocks = 3 * Aligned(2) + 5 * kSurfaceSceneSafesBlocks;
// Sentinel, five settings, sentinel.
constexpr qint64 kLEDBrightnessBlocks = 7 * Aligned(2);
// Sentinel, fifteen analyser settings of at most four bytes, sentinel.
constexpr qint64 kRTAControlBlocks = 17 * Aligned(4);
// Sentinel, six bands of threshold, colour and profile, sentinel.
constexpr qint64 kChromaticMeterBlocks = Aligned(2) + 6 * (Aligned(2) + Aligned(4) + Aligned(1)) + Aligned(2);
// Sentinel, saved user, sentinel.
constexpr qint64 kUserIdentificationBlocks = 3 * Aligned(2);
// Sentinel, 23 settings of at most 4 bytes, six rotary functions of 16 bytes, sentinel.
constexpr qint64 kBankSwitcherManagerBlocks = 24 * Aligned(4) + Aligned(96);
// Sentinel, six layers of twelve 8-byte strip keys, twelve freeze layers, sentinel.
constexpr qint64 kBankSwitcherBlocks = Aligned(2) + Aligned(6 * 12 * 8) + Aligned(12) + Aligned(2);
// Sentinel, last loaded cue-list name of 21 bytes, its changed flag, sentinel.
constexpr qint64 kSceneManagerIntermediateBlocks = Aligned(2) + Aligned(21) + Aligned(1) + Aligned(2);

// Sentinel, 32 strip names of nine bytes, 32 colours, sentinel.
constexpr qint64 kMidiStripNamesBlocks = Aligned(2) + Aligned(32 * 9) + Aligned(32) + Aligned(2);

// Sentinel, six soft-rotary blocks of 32 bytes, the time-out, three flags, sentinel.
constexpr qint64 kSoftRotaryBlocks = Aligned(2) + Aligned(6 * 32) + Aligned(2) + 3 * Aligned(1) + Aligned(2);

// Sentinel, 48 soft-key settings in slots of 70 bytes, sentinel.
constexpr qint64 kSoftKeySettingsSize = 48 * 70;
constexpr qint64 kSoftControlManagerBlocks = Aligned(2) + Aligned(kSoftKeySettingsSize) + Aligned(2);

// Each MIDI strip: sentinel, ten MIDI messages of 17 bytes, three local flags, sentinel.
constexpr qint64 kMIDIStripBlocks = Aligned(2) + 10 * Aligned(17) + 3 * Aligned(1) + Aligned(2);

// Each IP-controller manager: its host name (sentinel, 17 bytes, sentinel); its settings (sentinel,
// layers, mix type and number, brightness word, sentinel); six layers of sentinel, a 70-byte slot per
// key switch and key LED, a 12-byte image per controller, sentinel.
constexpr qint64 kIPCtlrHostNameBlocks = Aligned(2) + Aligned(17) + Aligned(2);
constexpr qint64 IPCtlrManagerBlocks(qint64 keys, qint64 controllers)
{
    return kIPCtlrHostNameBlocks + Aligned(2) + 3 * Aligned(1) + Aligned(2) + Aligned(2) +
           6 * (Aligned(2) + 2 * keys * Aligned(70) + controllers * Aligned(12) + Aligned(2));
}
// Each GPIO unit manager: its host name, then sentinel, eight input and eight output slots of 70, sentinel.
constexpr qint64 kGPIOUnitManagerBlocks = kIPCtlrHostNameBlocks + Aligned(2) + 2 * Aligned(8 * 70) + Aligned(2);
// 16 CY6 (19 keys, 12 controllers), 16 CY8 (23 keys, 8), 16 CY1 (no keys, 2), 8 GPIO units, in that order.
constexpr qint64 kIPCtlrManagerHolderBlocks = 16 * IPCtlrManagerBlocks(19, 12) + 16 * IPCtlrManagerBlocks(23, 8) +
                                              16 * IPCtlrManagerBlocks(0, 2) + 8 * kGPIOUnitManagerBlocks;

// The objects of other parts of the surface take their blocks at their places in this order as they come.
constexpr sUse kLayout[] = {
    {"Motor Faders Left", kMotorFaderBlocks, CONSTRUCTION, false},
    {"Motor Faders Right", kMotorFaderBlocks, CONSTRUCTION, true},
    {"Talkback Settings", kTalkbackSettingsBlocks, CONSTRUCTION, false},
    {"LED Brightness", kLEDBrightnessBlocks, CONSTRUCTION, false},
    {"Surface Scene Safe Manager", kSurfaceSceneSafesBlocks, CONSTRUCTION, false},
    {"MIDI Strip Name Colour Manager", kMidiStripNamesBlocks, CONSTRUCTION, false},
    {"Soft Rotaries Control Manager", kSoftRotaryBlocks, CONSTRUCTION, false},
    {"Surface RTA Control", kRTAControlBlocks, CONSTRUCTION, false},
    {"Surface Role Manager", kSurfaceRoleManagerBlocks, CONSTRUCTION, false},
    {"Chromatic Meter Settings", kChromaticMeterBlocks, CONSTRUCTION, false},
    {"Surface User Identification", kUserIdentificationBlocks, INITIAL_ENQUIRY, false},
    // Both banks take their blocks on every unit type: a bank without strips keeps its place.
    {"Bank Switcher Manager", kBankSwitcherManagerBlocks, INITIAL_ENQUIRY, false},
    {"Channel Left Bank Switcher", kBankSwitcherBlocks, INITIAL_ENQUIRY, false},
    {"Channel Right Bank Switcher", kBankSwitcherBlocks, INITIAL_ENQUIRY, false},
    // Kept in place even when the application gives the surface no soft keys.
    {"Surface Soft Controls", kSoftControlManagerBlocks, INITIAL_ENQUIRY, false},
    {"Scene Manager Intermediate", kSceneManagerIntermediateBlocks, INITIAL_ENQUIRY, false},
    {"Surface Strip, MIDI 01 to 32", 32 * kMIDIStripBlocks, INITIAL_ENQUIRY, false},
    {"Surface IP Ctlr Manager Holder", kIPCtlrManagerHolderBlocks, INITIAL_ENQUIRY, false},
};

// The bytes taken once every stage up to and including stage has run.
constexpr qint64 UsedAfter(eStage stage, bool fullSize)
{
    qint64 total = 0;
    for (const sUse& use : kLayout)
    {
        if (use.mStage <= stage && (fullSize || !use.mFullSizeOnly))
        {
            total += use.mSize;
        }
    }
    return total;
}

static_assert(UsedAfter(INITIAL_ENQUIRY, true) <= nSmallFiles::kSurfaceStorageSize,
              "the surface's objects fit its storage");
} // namespace nSurfaceStorage
