/*
 * Constant tables that tie the names of keys and lights to byte and mask positions in the two
 * board images. Channel strips are computed from a per-key mask table and a per-pair byte table,
 * while the other keys and lights have a row each with their own position. Full-size and half-size
 * positions stand side by side in one row or in twin tables with the same row order. The same byte
 * number can serve different controls on the two sizes, so a position means something only
 * together with the unit type.
 */
#pragma once

// Where every surface key and light sits in the switch and LED images, for
// the full-size and the half-size surface. The images are the board's format:
// these bytes and masks never change. Read only by the switch and LED driver.
#include "JVNet/Core/Types.h"

#include <cstddef>

namespace nSwitchLEDTables
{
constexpr UBYTE kNoSwitch = 255;
// Too large for a byte, which is why LED positions that may be absent are stored as UWORD. The
// channel pairs can use UBYTE because each of them has its LEDs.
constexpr UWORD kNoLED = 0xFFFF;

// The three keys of every channel strip: masks for the odd and the even channel of a pair.
struct sChannelSwitchSetup
{
    const char* mNameFormat;
    // Element 0 belongs to the odd channel and element 1 to the even one, for the LED masks as
    // well.
    UBYTE mSwitchMask[2];
    UBYTE mLEDMask[2];
    bool mLEDOnSwitch; // else a separate LED driver
};
// A position joins a row here with the channel's pair in CHANNEL_DATA. Channel 3 is the odd one of
// the second pair, so its PAFL key is switch byte 4, mask 0x10, with its LED in byte 18, mask
// 0x08; channel 4 uses the same bytes with 0x01 and 0x80. The six switch masks are all different,
// and so are the six LED masks, so two channels fit in one byte of each image.
constexpr sChannelSwitchSetup CHANNEL_SWITCH_SETUP[3] = {
    {"Control Surface Channel %02d PAFL Switch", {0x10, 0x01}, {0x08, 0x80}, true},
    {"Control Surface Channel %02d Mix Switch", {0x20, 0x02}, {0x04, 0x40}, false},
    {"Control Surface Channel %02d Mute Switch", {0x80, 0x08}, {0x01, 0x10}, true},
};
constexpr const char* kMixLEDFormat = "Control Surface Channel %02d Mix Switch LED";
constexpr const char* kDCAMuteLEDFormat = "Control Surface Channel %02d DCA Mute LED";
constexpr const char* kRotaryLEDFormat = "Control Surface Channel %02d Rotary LED";

// One pair of neighbouring channels (1 and 2, 3 and 4, ...).
struct sChannelPairData
{
    UBYTE mSwitchByte;
    UBYTE mLEDByte;
    UBYTE mDCAMuteLEDByte;
    UBYTE mRotaryLEDByte;
};
// The row is (channel - 1) / 2 in whole numbers, so channels 13 and 14 both use row 6, and the 12
// rows cover 24 channels. Two rows in succession share a DCA mute LED byte, as channels 1 to 4 do
// with byte 20, so that byte alone does not identify the pair.
constexpr sChannelPairData CHANNEL_DATA[12] = {
    {3, 19, 20, 17},  {4, 18, 20, 16},  {5, 14, 15, 12},  {6, 13, 15, 11},
    {7, 9, 10, 7},    {8, 8, 10, 6},    {19, 47, 48, 45}, {20, 46, 48, 44},
    {21, 42, 43, 40}, {22, 41, 43, 39}, {23, 37, 38, 35}, {24, 36, 38, 34},
};

// A key's place in the switch image and its LED's in the LED image.
struct sSwitchBits
{
    UBYTE mSwitchByte;
    UBYTE mSwitchMask;
    UWORD mLEDByte;
    UBYTE mLEDMask;
};

// One key of the switch table, on the full-size and on the half-size surface.
// Every key latches except the layer keys, which have drivers of their own.
struct sSwitchRow
{
    const char* mName;
    sSwitchBits mFull;
    sSwitchBits mHalf;
    // In each row of the table this flag and mLatching are opposites; a new row has to set both to
    // match.
    bool mLayerSwitch;
    bool mLatching;
};
// The array is declared with this size, so an extra row stops the build, but a missing one would
// leave a zeroed row with a null name. Change the count together with the rows.
constexpr size_t kNumberOfSwitchRows = 28;
// Runs of keys do not always stay in one byte. Layers 01 to 05 of bank 01 fill switch byte 13
// together with Copy, Paste and Reset, so layer 06 sits in byte 12, while all six LEDs stay in
// byte 3. The GEQ flip key moves from byte 16 to byte 15 on the half-size surface, where soft keys
// 9 to 16 take up byte 16.
constexpr sSwitchRow SWITCH_DATA[kNumberOfSwitchRows] = {
    {"Control Surface Encoder Function 01 Switch", {10, 0x01, 5, 0x01}, {10, 0x01, 5, 0x01}, false, true},
    {"Control Surface Encoder Function 02 Switch", {10, 0x02, 5, 0x02}, {10, 0x02, 5, 0x02}, false, true},
    {"Control Surface Encoder Function 03 Switch", {10, 0x04, 5, 0x04}, {10, 0x04, 5, 0x04}, false, true},
    {"Control Surface Encoder Function 04 Switch", {10, 0x08, 5, 0x08}, {10, 0x08, 5, 0x08}, false, true},
    {"Control Surface Encoder Function 05 Switch", {10, 0x10, 5, 0x10}, {10, 0x10, 5, 0x10}, false, true},
    {"Control Surface Encoder Function 06 Switch", {10, 0x20, 5, 0x20}, {10, 0x20, 5, 0x20}, false, true},
    {"Control Surface Pre Post Switch", {9, 0x01, kNoLED, 0x00}, {9, 0x01, kNoLED, 0x00}, false, true},
    {"Control Surface Assign Switch", {10, 0x80, kNoLED, 0x00}, {10, 0x80, kNoLED, 0x00}, false, true},
    {"Control Surface Fader Bank 01 Layer 01 Switch", {13, 0x08, 3, 0x04}, {13, 0x08, 3, 0x04}, true, false},
    {"Control Surface Fader Bank 01 Layer 02 Switch", {13, 0x10, 3, 0x08}, {13, 0x10, 3, 0x08}, true, false},
    {"Control Surface Fader Bank 01 Layer 03 Switch", {13, 0x20, 3, 0x10}, {13, 0x20, 3, 0x10}, true, false},
    {"Control Surface Fader Bank 01 Layer 04 Switch", {13, 0x40, 3, 0x20}, {13, 0x40, 3, 0x20}, true, false},
    {"Control Surface Fader Bank 01 Layer 05 Switch", {13, 0x80, 3, 0x40}, {13, 0x80, 3, 0x40}, true, false},
    {"Control Surface Fader Bank 01 Layer 06 Switch", {12, 0x01, 3, 0x80}, {12, 0x01, 3, 0x80}, true, false},
    {"Control Surface Copy Switch", {13, 0x01, kNoLED, 0x00}, {13, 0x01, kNoLED, 0x00}, false, true},
    {"Control Surface Paste Switch", {13, 0x02, kNoLED, 0x00}, {13, 0x02, kNoLED, 0x00}, false, true},
    {"Control Surface Reset Switch", {13, 0x04, kNoLED, 0x00}, {13, 0x04, kNoLED, 0x00}, false, true},
    {"Control Surface Safes Switch", {9, 0x02, kNoLED, 0x00}, {9, 0x02, kNoLED, 0x00}, false, true},
    {"Control Surface Freeze In Layers Switch", {9, 0x04, kNoLED, 0x00}, {9, 0x04, kNoLED, 0x00}, false, true},
    {"Control Surface Fader Bank 02 Layer 01 Switch", {17, 0x40, 25, 0x04}, {kNoSwitch, 0x00, kNoLED, 0x00}, true, false},
    {"Control Surface Fader Bank 02 Layer 02 Switch", {17, 0x80, 25, 0x08}, {kNoSwitch, 0x00, kNoLED, 0x00}, true, false},
    {"Control Surface Fader Bank 02 Layer 03 Switch", {16, 0x01, 25, 0x10}, {kNoSwitch, 0x00, kNoLED, 0x00}, true, false},
    {"Control Surface Fader Bank 02 Layer 04 Switch", {16, 0x02, 25, 0x20}, {kNoSwitch, 0x00, kNoLED, 0x00}, true, false},
    {"Control Surface Fader Bank 02 Layer 05 Switch", {16, 0x04, 25, 0x40}, {kNoSwitch, 0x00, kNoLED, 0x00}, true, false},
    {"Control Surface Fader Bank 02 Layer 06 Switch", {16, 0x08, 25, 0x80}, {kNoSwitch, 0x00, kNoLED, 0x00}, true, false},
    {"Control Surface GEQ Fader Flip Switch", {16, 0x10, kNoLED, 0x00}, {15, 0x01, kNoLED, 0x00}, false, true},
    {"Control Surface View Switch 01", {1, 0x08, kNoLED, 0x00}, {1, 0x08, kNoLED, 0x00}, false, true},
    {"Control Surface View Switch 02", {30, 0x08, kNoLED, 0x00}, {kNoSwitch, 0x00, kNoLED, 0x00}, false, true},
};

// A light's place in the LED image; kNoLED and mask 0 where the unit has none.
struct sLEDBits
{
    // kNoLED is a marker and not an index, so it has to be tested before the image is addressed.
    UWORD mLEDByte;
    UBYTE mLEDMask;
};

// A plain light of the LED table, on the full-size and on the half-size surface.
struct sLEDRow
{
    const char* mName;
    sLEDBits mFull;
    sLEDBits mHalf;
};
constexpr size_t kNumberOfLEDRows = 14;
// Each layer's peak LED has the same mask as the LED of its layer key, one byte lower: bank 01
// uses byte 2 beside 3, and bank 02 uses byte 24 beside 25. The half-size surface has no right
// screen light and no bank 02.
constexpr sLEDRow LED_DATA[kNumberOfLEDRows] = {
    {"Control Surface Left Screen TFT LED", {1, 0x01}, {1, 0x01}},
    {"Control Surface Right Screen TFT LED", {50, 0x01}, {kNoLED, 0x00}},
    {"Control Surface Fader Bank 01 Layer 01 Peak LED", {2, 0x04}, {2, 0x04}},
    {"Control Surface Fader Bank 01 Layer 02 Peak LED", {2, 0x08}, {2, 0x08}},
    {"Control Surface Fader Bank 01 Layer 03 Peak LED", {2, 0x10}, {2, 0x10}},
    {"Control Surface Fader Bank 01 Layer 04 Peak LED", {2, 0x20}, {2, 0x20}},
    {"Control Surface Fader Bank 01 Layer 05 Peak LED", {2, 0x40}, {2, 0x40}},
    {"Control Surface Fader Bank 01 Layer 06 Peak LED", {2, 0x80}, {2, 0x80}},
    {"Control Surface Fader Bank 02 Layer 01 Peak LED", {24, 0x04}, {kNoLED, 0x00}},
    {"Control Surface Fader Bank 02 Layer 02 Peak LED", {24, 0x08}, {kNoLED, 0x00}},
    {"Control Surface Fader Bank 02 Layer 03 Peak LED", {24, 0x10}, {kNoLED, 0x00}},
    {"Control Surface Fader Bank 02 Layer 04 Peak LED", {24, 0x20}, {kNoLED, 0x00}},
    {"Control Surface Fader Bank 02 Layer 05 Peak LED", {24, 0x40}, {kNoLED, 0x00}},
    {"Control Surface Fader Bank 02 Layer 06 Peak LED", {24, 0x80}, {kNoLED, 0x00}},
};

// One soft key, 8 bytes as the board's tables hold it.
struct sSoftKeyRow
{
    // Counts from 1 in row order, so key n is in row n - 1 of both soft-key tables.
    UBYTE mKey;
    UBYTE mSwitchByte;
    UBYTE mSwitchMask;
    // Fills the byte before mLEDByte, so the word starts at offset 4 without hidden padding.
    UBYTE mSpare0;
    UWORD mLEDByte;
    // 1 selects the upper half of the LED byte and 0 the lower, so two RGB lights share one byte.
    UBYTE mUpperNibble;
    UBYTE mSpare1;
};
// These checks stop the build if a field is added, widened or moved, which would break the fixed
// row format.
static_assert(sizeof(sSoftKeyRow) == 8, "soft-key rows are 8 bytes");
static_assert(offsetof(sSoftKeyRow, mLEDByte) == 4, "fixed layout");
static_assert(offsetof(sSoftKeyRow, mUpperNibble) == 6, "fixed layout");
constexpr size_t kNumberOfSoftKeys = 24;
// Key 3 reads switch byte 25, mask 0x04, and its light is the lower nibble of LED byte 32; key 4
// has the upper nibble of the same byte. Keys 17 to 22 use the low six bits of switch byte 17,
// whose top two bits belong to bank 02 layers 01 and 02.
constexpr sSoftKeyRow SOFT_KEY_DATA[kNumberOfSoftKeys] = {
    {1, 25, 0x01, 0, 33, 0, 0},  {2, 25, 0x02, 0, 33, 1, 0},  {3, 25, 0x04, 0, 32, 0, 0},
    {4, 25, 0x08, 0, 32, 1, 0},  {5, 25, 0x10, 0, 31, 0, 0},  {6, 25, 0x20, 0, 31, 1, 0},
    {7, 28, 0x01, 0, 30, 0, 0},  {8, 28, 0x02, 0, 30, 1, 0},  {9, 28, 0x04, 0, 29, 0, 0},
    {10, 28, 0x08, 0, 29, 1, 0}, {11, 28, 0x10, 0, 28, 0, 0}, {12, 28, 0x20, 0, 28, 1, 0},
    {13, 28, 0x40, 0, 27, 0, 0}, {14, 28, 0x80, 0, 27, 1, 0}, {15, 27, 0x01, 0, 26, 0, 0},
    {16, 27, 0x02, 0, 26, 1, 0}, {17, 17, 0x01, 0, 23, 0, 0}, {18, 17, 0x02, 0, 23, 1, 0},
    {19, 17, 0x04, 0, 22, 0, 0}, {20, 17, 0x08, 0, 22, 1, 0}, {21, 17, 0x10, 0, 21, 0, 0},
    {22, 17, 0x20, 0, 21, 1, 0}, {23, 9, 0x08, 0, 4, 0, 0},   {24, 9, 0x10, 0, 4, 1, 0},
};
// Keys 19 to 24 do not exist on this size, but their rows remain so that both tables have the same
// length and row order. Their nibble values have no effect on a position, since there is no LED
// byte.
constexpr sSoftKeyRow SOFT_KEY_DATA_HALF[kNumberOfSoftKeys] = {
    {1, 17, 0x01, 0, 29, 0, 0},          {2, 17, 0x02, 0, 29, 1, 0},          {3, 17, 0x04, 0, 28, 0, 0},
    {4, 17, 0x08, 0, 28, 1, 0},          {5, 17, 0x10, 0, 27, 0, 0},          {6, 17, 0x20, 0, 27, 1, 0},
    {7, 17, 0x40, 0, 26, 0, 0},          {8, 17, 0x80, 0, 26, 1, 0},          {9, 16, 0x01, 0, 25, 0, 0},
    {10, 16, 0x02, 0, 25, 1, 0},         {11, 16, 0x04, 0, 24, 0, 0},         {12, 16, 0x08, 0, 24, 1, 0},
    {13, 16, 0x10, 0, 23, 0, 0},         {14, 16, 0x20, 0, 23, 1, 0},         {15, 16, 0x40, 0, 22, 0, 0},
    {16, 16, 0x80, 0, 22, 1, 0},         {17, 9, 0x08, 0, 4, 0, 0},           {18, 9, 0x10, 0, 4, 1, 0},
    {19, kNoSwitch, 0, 0, kNoLED, 0, 0}, {20, kNoSwitch, 0, 0, kNoLED, 1, 0}, {21, kNoSwitch, 0, 0, kNoLED, 0, 0},
    {22, kNoSwitch, 0, 0, kNoLED, 1, 0}, {23, kNoSwitch, 0, 0, kNoLED, 0, 0}, {24, kNoSwitch, 0, 0, kNoLED, 1, 0},
};
constexpr const char* kSoftKeySwitchFormat = "Control Surface User %02d Switch";
constexpr const char* kSoftKeyLEDFormat = "Control Surface User %02d LED";

// One soft rotary's RGB light, 6 bytes as the board's tables hold it.
struct sSoftRotaryLEDRow
{
    UBYTE mRotary;
    UBYTE mSpare;
    UWORD mLEDByte;
    // A full word here, unlike the single byte in sSoftKeyRow, which brings the row to 6 bytes.
    UWORD mUpperNibble;
};
static_assert(sizeof(sSoftRotaryLEDRow) == 6, "soft-rotary rows are 6 bytes");
static_assert(offsetof(sSoftRotaryLEDRow, mLEDByte) == 2, "fixed layout");
static_assert(offsetof(sSoftRotaryLEDRow, mUpperNibble) == 4, "fixed layout");
constexpr size_t kNumberOfSoftRotaries = 6;
// These lights share bytes with others, so a write must change its own nibble and keep the rest.
// Rotary 1 has the upper nibble of byte 1, whose bit 0x01 is the left screen LED, and rotary 4
// shares byte 50 with the right screen LED in the same way.
constexpr sSoftRotaryLEDRow SOFT_ROTARY_LEDS[kNumberOfSoftRotaries] = {
    {1, 0, 1, 1}, {2, 0, 0, 0}, {3, 0, 0, 1}, {4, 0, 50, 1}, {5, 0, 49, 0}, {6, 0, 49, 1},
};
// Rotaries 1 to 3 keep their full-size positions, and 4 to 6 have no light on this size.
constexpr sSoftRotaryLEDRow SOFT_ROTARY_LEDS_HALF[kNumberOfSoftRotaries] = {
    {1, 0, 1, 1}, {2, 0, 0, 0}, {3, 0, 0, 1}, {4, 0, kNoLED, 1}, {5, 0, kNoLED, 0}, {6, 0, kNoLED, 1},
};
constexpr const char* kSoftRotaryLEDFormat = "Control Surface Soft Rotary %02d LED";
} // namespace nSwitchLEDTables
