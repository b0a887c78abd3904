#pragma once

// What an IP controller's channel screen shows and how each area travels: the
// widget kinds, one view's contents, the widget records of the 13 screen
// parameters (written by the mixer's screen manager, read by the unit's screen
// object through the same pair of functions) and the value-to-byte rules of
// the fader, meter, gain and pan displays. Plain values and pure functions,
// used on the syscall thread by their owners.
#include "JVNet/Core/Types.h"

#include <array>
#include <string>

class cJVNetMessage;

// One byte each on the wire, 32 bits in memory.
enum eLCDViewType : int
{
    LCD_VIEW_0 = 0,
    LCD_VIEW_1 = 1,
};

enum eLCDNorthWidgetType : int
{
    LCD_NORTH_TEXT = 0,
    LCD_NORTH_BUTTON = 1,
};

enum eLCDEastWidgetType : int
{
    LCD_EAST_NONE = 0,
    LCD_EAST_METER = 1,
    LCD_EAST_FADER = 2,
    LCD_EAST_FADER_AND_METER = 3,
};

enum eLCDSouthWidgetType : int
{
    LCD_SOUTH_TEXT = 0,
    LCD_SOUTH_BUTTON = 1,
    LCD_SOUTH_GAIN = 2,
    LCD_SOUTH_PAN = 3,
};

// 0 the unlit image, 1 to 4 those of a red, green, yellow and blue key.
enum eLCDButtonImages : UBYTE
{
    LCD_BUTTON_UNLIT = 0,
    LCD_BUTTON_RED = 1,
    LCD_BUTTON_GREEN = 2,
    LCD_BUTTON_YELLOW = 3,
    LCD_BUTTON_BLUE = 4,
};

// A channel's colour as its name and colour manager keeps it (the LED colour numbers).
enum eIPCtlrLCDBacklightColours : UBYTE
{
    LCD_BACKLIGHT_OFF = 0,
};

enum eTextHAlign : UBYTE
{
    TEXT_ALIGN_LEFT = 0,
    TEXT_ALIGN_CENTRE = 1,
};

namespace nIPCtlrLCDScreen
{
// The parameters of a screen: the unit's screen object takes 0 to 12; the mixer's manager also hears 13 to 16.
enum eParameter : UWORD
{
    BORDER_COLOUR = 0,
    MIX_SEND_COLOUR = 1,
    NORTH_WIDGET = 2,
    NORTH_BUTTON_STATE = 3,
    MID_AREA_TEXT_1 = 4,
    MID_AREA_TEXT_2 = 5,
    EAST_WIDGET_TYPE = 6,
    EAST_FADER_VALUE = 7,
    EAST_METER_VALUE = 8,
    SOUTH_WIDGET = 9,
    SOUTH_BUTTON_STATE = 10,
    SOUTH_GAIN_VALUE = 11,
    SOUTH_PAN_VALUE = 12,
    CHANNEL_COLOUR_IN = 13,
    IGNORED_IN = 14,
    CHANNEL_NAME_IN = 15,
    CHANNEL_METER_IN = 16,
};
constexpr UWORD kNumberOfScreenParameters = 13;
constexpr UWORD kNumberOfManagerParameters = 17;
constexpr UWORD Method(UWORD parameter) { return UWORD(0x1000 + parameter); }

// Ticks (20 ms) an interrupting value text or widget stays before the view comes back.
constexpr UBYTE kRestoreTicks = 75;

// Texts of a view, without their NUL.
constexpr size_t kNorthTextLength = 10;
constexpr size_t kMidAreaText1Length = 10;
constexpr size_t kMidAreaText2Length = 9;
constexpr size_t kSouthTextLength = 10;

// The north and south widgets as parameters 2 and 9 carry them. A text widget uses the text
// (and, south, the alignment); a button its images, state and text; gain and pan nothing more.
struct sWidget
{
    int mType = 0;
    eTextHAlign mAlign = TEXT_ALIGN_LEFT;
    eLCDButtonImages mOffImage = LCD_BUTTON_UNLIT;
    eLCDButtonImages mOnImage = LCD_BUTTON_UNLIT;
    bool mState = false;
    std::string mText;
};

// Fills the message (length set here) with the widget; false, nothing written, for an unknown type.
bool WriteNorthWidget(cJVNetMessage& message, const sWidget& widget);
bool WriteSouthWidget(cJVNetMessage& message, const sWidget& widget);
// The type byte alone is enough to read the type; the rest only for the known types. False when a
// known type's bytes end early or its text has no NUL within the message; the type is read even then.
bool ReadNorthWidget(const cJVNetMessage& message, sWidget& widget);
bool ReadSouthWidget(const cJVNetMessage& message, sWidget& widget);
// A text parameter: the text and its NUL.
void WriteText(cJVNetMessage& message, const char* text);
// The NUL-terminated text at offset; false when no NUL ends it within the message.
bool ReadText(const cJVNetMessage& message, UWORD offset, std::string& text);

// Value bytes of the displays; every byte is held to 0-255 (pan -127..127) beyond the tops of the ranges.
UBYTE FaderByte(UWORD level);
UBYTE MeterByte(SWORD level);
UBYTE GainByte(UWORD gain);
SBYTE PanValue(UWORD pan);
// "-Inf " for off, else the level in dB, one decimal, right-aligned in five characters.
std::string LevelText(UWORD level);
// "     0" at the centre (37), "L   %2u" left of it, "R   %2u" right of it.
std::string PanText(UWORD pan);
} // namespace nIPCtlrLCDScreen

// What one view of a screen shows. Texts are cut to their limits and always end in a NUL.
class cLCDView
{
public:
    void SetNorthWidgetType(eLCDNorthWidgetType type) { mNorthWidgetType = type; }
    void SetEastWidgetType(eLCDEastWidgetType type) { mEastWidgetType = type; }
    void SetSouthWidgetType(eLCDSouthWidgetType type) { mSouthWidgetType = type; }
    void SetNorthText(const char* text) { Copy(mNorthText, text); }
    void SetMidAreaText1(const char* text) { Copy(mMidAreaText1, text); }
    void SetMidAreaText2(const char* text) { Copy(mMidAreaText2, text); }
    void SetSouthText(const char* text) { Copy(mSouthText, text); }

    eLCDNorthWidgetType GetNorthWidgetType() const { return mNorthWidgetType; }
    eLCDEastWidgetType GetEastWidgetType() const { return mEastWidgetType; }
    eLCDSouthWidgetType GetSouthWidgetType() const { return mSouthWidgetType; }
    const char* GetNorthText() const { return mNorthText.data(); }
    const char* GetMidAreaText1() const { return mMidAreaText1.data(); }
    const char* GetMidAreaText2() const { return mMidAreaText2.data(); }
    const char* GetSouthText() const { return mSouthText.data(); }

private:
    template <size_t N>
    static void Copy(std::array<char, N>& field, const char* text)
    {
        size_t i = 0;
        for (; text != nullptr && i + 1 < N && text[i] != '\0'; ++i)
        {
            field[i] = text[i];
        }
        field[i] = '\0';
    }

    eLCDNorthWidgetType mNorthWidgetType = LCD_NORTH_TEXT;
    eLCDEastWidgetType mEastWidgetType = LCD_EAST_NONE;
    eLCDSouthWidgetType mSouthWidgetType = LCD_SOUTH_TEXT;
    std::array<char, nIPCtlrLCDScreen::kNorthTextLength + 1> mNorthText{};
    std::array<char, nIPCtlrLCDScreen::kMidAreaText1Length + 1> mMidAreaText1{};
    std::array<char, nIPCtlrLCDScreen::kMidAreaText2Length + 1> mMidAreaText2{};
    std::array<char, nIPCtlrLCDScreen::kSouthTextLength + 1> mSouthText{};
};
