/*
 * Formats a name piece by piece into a caller's buffer. Write walks the format and passes plain
 * runs, the prefix and the numbers to a cBoundedText, which stores what fits but counts
 * everything, so the returned length can exceed what was stored. End must be the last call, as it
 * writes the NUL.
 */
#include "Common/TouchScreen/UIManagers/SocketNameWriter.h"

#include "JVNet/Core/Trace.h"

#include <cstring>

namespace
{
// Appends what fits, counting all.
class cBoundedText
{
public:
    cBoundedText(char* text, size_t size) : mText(text), mSize(size) {}

    void Append(char c)
    {
        if (mLength + 1 < mSize)
        {
            mText[mLength] = c;
        }
        ++mLength;
    }
    void Append(const char* text, size_t length)
    {
        if (mLength + 1 < mSize)
        {
            // One byte is held back for the NUL: with size 8 and 5 characters there, room is 2.
            const size_t room = mSize - 1 - mLength;
            std::memcpy(mText + mLength, text, length < room ? length : room);
        }
        mLength += length;
    }
    // As %0<width>d would (width 0: %d): the sign first, then zeros to the width.
    void AppendNumber(int number, int width)
    {
        char digits[12];
        int count = 0;
        // Unsigned negation also covers the most negative int, whose magnitude an int cannot hold.
        unsigned value = number < 0 ? 0u - unsigned(number) : unsigned(number);
        do
        {
            digits[count++] = char('0' + value % 10);
            value /= 10;
        } while (value != 0);
        if (number < 0)
        {
            Append('-');
            // The sign takes one place of the width: -5 with width 3 gives -05.
            --width;
        }
        for (int pad = count; pad < width; ++pad)
        {
            Append('0');
        }
        while (count > 0)
        {
            Append(digits[--count]);
        }
    }
    size_t End()
    {
        if (mSize != 0)
        {
            // After truncation the NUL goes in the last byte, not at the full length.
            mText[mLength < mSize ? mLength : mSize - 1] = '\0';
        }
        return mLength;
    }

private:
    char* const mText;
    const size_t mSize;
    size_t mLength = 0;
};
} // namespace

size_t nSocketNameWriter::Write(char* name, size_t size, const char* format, const char* prefix,
                                std::initializer_list<int> numbers)
{
    cBoundedText text(name, size);
    const int* number = numbers.begin();
    for (const char* at = format; *at != '\0'; ++at)
    {
        if (*at != '%')
        {
            const char* const run = at;
            while (at[1] != '\0' && at[1] != '%')
            {
                ++at;
            }
            text.Append(run, size_t(at + 1 - run));
            continue;
        }
        ++at;
        int width = 0;
        if (*at == '0')
        {
            for (++at; *at >= '0' && *at <= '9'; ++at)
            {
                width = width * 10 + (*at - '0');
            }
        }
        if (*at == '%')
        {
            text.Append('%');
        }
        else if (*at == 's' && width == 0)
        {
            if (prefix != nullptr)
            {
                text.Append(prefix, std::strlen(prefix));
            }
        }
        else if (*at == 'd' && number != numbers.end())
        {
            text.AppendNumber(*number++, width);
        }
        else
        {
            // A lone % at the end of the format also lands here, and the break keeps the loop from
            // stepping past the NUL.
            DEBUG_ERR_TRACE("Socket name format \"%s\" is not one the sockets write", format);
            break;
        }
    }
    return text.End();
}
