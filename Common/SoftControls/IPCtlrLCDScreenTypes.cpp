/*
 * Packs widget records and texts into messages, reads them back, and scales mixer values to the
 * bytes and short strings a screen shows. Writers and readers share one layout, so a change to it
 * has to be made on both sides. Readers test the length before they touch a byte and return false
 * for a record that ends early; the widget may then be partly filled and must not be used.
 */
#include "Common/SoftControls/IPCtlrLCDScreenTypes.h"

#include "JVNet/Core/Message.h"

#include <cstdio>
#include <cstring>

namespace nIPCtlrLCDScreen
{
namespace
{
// A button record: type, off image, on image, state, then the text from byte 4.
constexpr UWORD kButtonTextOffset = 4;
constexpr UWORD kNorthTextOffset = 1;
constexpr UWORD kSouthTextOffset = 2;

// Grows the message by the text and its NUL at offset.
void PutText(cJVNetMessage& message, UWORD offset, const std::string& text)
{
    // One byte is kept for the NUL, and longer text is cut to fit. "Mute" at offset 4 makes a
    // message of 4 + 4 + 1 = 9 bytes.
    const size_t room = cJVNetMessage::kMaximumLength - offset - 1;
    const std::string cut = text.substr(0, room);
    message.SetLength(UWORD(offset + cut.size() + 1));
    message.SetDataBufferString(cut.c_str(), offset);
}

void WriteButton(cJVNetMessage& message, const sWidget& widget)
{
    // Comes first because it sets the message's length; the four head bytes are then written
    // inside it.
    PutText(message, kButtonTextOffset, widget.mText);
    message.SetDataBufferUBYTE(UBYTE(widget.mType), 0);
    message.SetDataBufferUBYTE(widget.mOffImage, 1);
    message.SetDataBufferUBYTE(widget.mOnImage, 2);
    message.SetDataBufferUBYTE(widget.mState ? 1 : 0, 3);
}

bool ReadButton(const cJVNetMessage& message, sWidget& widget)
{
    if (message.GetLength() < kButtonTextOffset)
    {
        return false;
    }
    widget.mOffImage = eLCDButtonImages(message.GetDataBufferUBYTE(1));
    widget.mOnImage = eLCDButtonImages(message.GetDataBufferUBYTE(2));
    widget.mState = message.GetDataBufferUBYTE(3) != 0;
    // Even an empty text needs its NUL at byte 4, so the shortest record that passes has 5 bytes.
    return ReadText(message, kButtonTextOffset, widget.mText);
}

// The pan law: 0 left, 37 centre, 74 right.
constexpr UWORD kPanCentre = 37;
} // namespace

void WriteText(cJVNetMessage& message, const char* text)
{
    PutText(message, 0, text != nullptr ? text : "");
}

bool ReadText(const cJVNetMessage& message, UWORD offset, std::string& text)
{
    // Past this test at least one byte remains, and the search for the NUL stays inside the
    // message. On failure text keeps its old value.
    if (offset >= message.GetLength())
    {
        return false;
    }
    const char* start = reinterpret_cast<const char*>(message.GetDataBuffer()) + offset;
    const void* end = std::memchr(start, '\0', size_t(message.GetLength() - offset));
    if (end == nullptr)
    {
        return false;
    }
    text.assign(start, size_t(static_cast<const char*>(end) - start));
    return true;
}

bool WriteNorthWidget(cJVNetMessage& message, const sWidget& widget)
{
    switch (widget.mType)
    {
    case LCD_NORTH_TEXT:
        PutText(message, kNorthTextOffset, widget.mText);
        message.SetDataBufferUBYTE(LCD_NORTH_TEXT, 0);
        return true;
    case LCD_NORTH_BUTTON:
        WriteButton(message, widget);
        return true;
    default:
        return false;
    }
}

bool WriteSouthWidget(cJVNetMessage& message, const sWidget& widget)
{
    switch (widget.mType)
    {
    case LCD_SOUTH_GAIN:
    case LCD_SOUTH_PAN:
        message.SetLength(1);
        message.SetDataBufferUBYTE(UBYTE(widget.mType), 0);
        return true;
    case LCD_SOUTH_TEXT:
        PutText(message, kSouthTextOffset, widget.mText);
        message.SetDataBufferUBYTE(LCD_SOUTH_TEXT, 0);
        message.SetDataBufferUBYTE(widget.mAlign, 1);
        return true;
    case LCD_SOUTH_BUTTON:
        WriteButton(message, widget);
        return true;
    default:
        return false;
    }
}

bool ReadNorthWidget(const cJVNetMessage& message, sWidget& widget)
{
    if (message.GetLength() < 1)
    {
        return false;
    }
    widget.mType = message.GetDataBufferUBYTE(0);
    switch (widget.mType)
    {
    case LCD_NORTH_TEXT:
        return ReadText(message, kNorthTextOffset, widget.mText);
    case LCD_NORTH_BUTTON:
        return ReadButton(message, widget);
    default:
        // An unknown type is not a short record: it succeeds with mType alone, and the caller
        // decides what to do with it.
        return true;
    }
}

bool ReadSouthWidget(const cJVNetMessage& message, sWidget& widget)
{
    if (message.GetLength() < 1)
    {
        return false;
    }
    widget.mType = message.GetDataBufferUBYTE(0);
    switch (widget.mType)
    {
    case LCD_SOUTH_TEXT:
        if (message.GetLength() < kSouthTextOffset)
        {
            return false;
        }
        widget.mAlign = eTextHAlign(message.GetDataBufferUBYTE(1));
        return ReadText(message, kSouthTextOffset, widget.mText);
    case LCD_SOUTH_BUTTON:
        return ReadButton(message, widget);
    default:
        // Gain and pan end here too, as their record is the type byte alone.
        return true;
    }
}

// A straight line from 0x4500, which gives 0, to 0x8A00, which gives 255. Level 0x8000 is 15104
// steps up: 15104 / 17664 * 255 is cut to 218.
UBYTE FaderByte(UWORD level)
{
    if (level < 0x4500)
    {
        return 0;
    }
    const float position = float(level - 0x4500) / 17664.0f * 255.0f;
    return position >= 255.0f ? UBYTE(255) : UBYTE(position);
}

// Runs from -20480, which gives 0, to 0, which gives 255; -10240 makes 127.5 and is cut to 127.
UBYTE MeterByte(SWORD level)
{
    if (level < -20480)
    {
        return 0;
    }
    const float position = float(level + 20480) / 20480.0f * 255.0f;
    return position >= 255.0f ? UBYTE(255) : UBYTE(position);
}

// The factor spreads about 14080 steps above 0x8500 over the byte's range; 0x9500, 4096 steps up,
// gives 74.
UBYTE GainByte(UWORD gain)
{
    if (gain < 0x8500)
    {
        return 0;
    }
    const float position = float(gain - 0x8500) * 0.018110795f;
    return position >= 255.0f ? UBYTE(255) : UBYTE(position);
}

// Centre 37 gives 0, pan 0 gives -127.5, cut to -127, and 74 gives 127.5, clamped to 127. As pan
// is unsigned, the low end needs no clamp.
SBYTE PanValue(UWORD pan)
{
    const float value = float(pan) * 3.445946f + 0.5f - 128.0f;
    return value >= 127.0f ? SBYTE(127) : SBYTE(value);
}

// A decibel is 256 steps and 32768 is 0 dB. Tenths are cut towards zero: 33100 makes 12.97 tenths
// and shows as "  1.2".
std::string LevelText(UWORD level)
{
    if (level == 0)
    {
        return "-Inf ";
    }
    const float tenths = float(int(level) - 32768) / 256.0f * 10.0f;
    float decibels = float(int(tenths)) / 10.0f;
    // Tenths that truncate to -0.1 would otherwise show as "-0.1" for a level at 0 dB.
    if (double(decibels) > -0.2 && double(decibels) <= 0.1)
    {
        // The bounds are doubles, and 0.1f widens to slightly more than 0.1, so +0.1 keeps its own
        // text while -0.1 and 0 land here.
        decibels = 0.0f;
    }
    char text[16];
    std::snprintf(text, sizeof(text), "%5.1f", double(decibels));
    return text;
}

// Six characters for pans up to 74, so the text keeps its width: 36 gives "L    1" and 74 gives "R
// 37".
std::string PanText(UWORD pan)
{
    char text[16];
    if (pan == kPanCentre)
    {
        return "     0";
    }
    if (pan > kPanCentre)
    {
        std::snprintf(text, sizeof(text), "R   %2u", unsigned(pan - kPanCentre));
    }
    else
    {
        std::snprintf(text, sizeof(text), "L   %2u", unsigned(kPanCentre - pan));
    }
    return text;
}
} // namespace nIPCtlrLCDScreen
