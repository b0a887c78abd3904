/*
 * Connects a stdio stream to script files through static callbacks that get the device back from
 * the cookie. Write logs the block, remembers its unit and marks the current reply as used up; the
 * next Read then fetches a fresh line with NextReplyLine and decodes it with ParseReplyLine.
 * Further reads continue in that line until another write. Both callbacks hold the device's lock
 * while they touch this shared state.
 */
#include "Platform/USBDevice/ScriptedUSBDevice.h"

#include "JVNet/Core/Trace.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace
{
constexpr size_t kMaximumLine = 4096;

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
    {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F')
    {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f')
    {
        return c - 'a' + 10;
    }
    return -1;
}
} // namespace

cScriptedUSBDevice::cScriptedUSBDevice(const std::string& folder) : mFolder(folder)
{
    // The log is opened before the stream, and a failure returns early: Write can then count on
    // mLog whenever a stream exists.
    const std::string log = mFolder + "/" + kWritesFile;
    mLog = std::fopen(log.c_str(), "w");
    if (mLog == nullptr)
    {
        DEBUG_ERR_TRACE("The scripted USB device cannot write %s: %s", log.c_str(), std::strerror(errno));
        return;
    }
    cookie_io_functions_t functions = {};
    functions.read = &cScriptedUSBDevice::Read;
    functions.write = &cScriptedUSBDevice::Write;
    functions.close = &cScriptedUSBDevice::Close;
    mFile = fopencookie(this, "r+", functions);
    if (mFile != nullptr)
    {
        setvbuf(mFile, nullptr, _IONBF, 0);
    }
}

cScriptedUSBDevice::~cScriptedUSBDevice()
{
    // The stream goes before the log, because its write callback uses the log.
    if (mFile != nullptr)
    {
        std::fclose(mFile);
    }
    if (mLog != nullptr)
    {
        std::fclose(mLog);
    }
}

std::string cScriptedUSBDevice::FormatWriteLine(const unsigned char* bytes, size_t count)
{
    std::string line;
    line.reserve(count * 3);
    for (size_t index = 0; index < count; ++index)
    {
        // Room for a space, two digits and the terminator. The bytes 0x0A and 0xFF give "0A FF";
        // no bytes give an empty line.
        char hex[4];
        std::snprintf(hex, sizeof(hex), index == 0 ? "%02X" : " %02X", unsigned(bytes[index]));
        line += hex;
    }
    return line;
}

std::vector<unsigned char> cScriptedUSBDevice::ParseReplyLine(const std::string& line)
{
    std::vector<unsigned char> bytes;
    size_t at = 0;
    while (at < line.size())
    {
        // Also skips the line end that fgets leaves on the line. The cast is needed because
        // isspace is undefined for negative char values.
        if (std::isspace(static_cast<unsigned char>(line[at])))
        {
            ++at;
            continue;
        }
        const int high = HexDigit(line[at]);
        const int low = at + 1 < line.size() ? HexDigit(line[at + 1]) : -1;
        // A token must be exactly two digits: "0A ff" gives 10 and 255, while "0A1" fails here and
        // "7" fails for want of a low digit. Bytes decoded before a bad token are kept.
        const bool ends = at + 2 >= line.size() || std::isspace(static_cast<unsigned char>(line[at + 2]));
        if (high < 0 || low < 0 || !ends)
        {
            DEBUG_ERR_TRACE("Scripted reply has a token that is not a hex byte at column %d", int(at));
            break;
        }
        bytes.push_back(static_cast<unsigned char>(high * 16 + low));
        at += 2;
    }
    return bytes;
}

ssize_t cScriptedUSBDevice::Write(void* cookie, const char* buffer, size_t size)
{
    cScriptedUSBDevice& device = *static_cast<cScriptedUSBDevice*>(cookie);
    std::lock_guard<std::mutex> guard(device.mLock);
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(buffer);
    // A block of seven bytes or fewer has no unit byte, so the next reply still comes from the
    // unit written to before.
    if (size > kUnitByte)
    {
        device.mLastUnit = bytes[kUnitByte];
    }
    device.mReplyTaken = false;
    const std::string line = FormatWriteLine(bytes, size);
    std::fprintf(device.mLog, "%s\n", line.c_str());
    std::fflush(device.mLog);
    return ssize_t(size);
}

bool cScriptedUSBDevice::NextReplyLine(unsigned char unit, std::string& line)
{
    char name[32];
    std::snprintf(name, sizeof(name), "%s%02X", kRepliesPrefix, unsigned(unit));
    const std::string path = mFolder + "/" + name;
    FILE* replies = std::fopen(path.c_str(), "r");
    if (replies == nullptr)
    {
        return false;
    }
    // The file is opened anew for each line, so the place reached is kept per unit; a unit seen
    // for the first time starts at 0.
    long& offset = mReplyOffsets[unit];
    bool found = false;
    if (std::fseek(replies, offset, SEEK_SET) == 0)
    {
        char text[kMaximumLine];
        if (std::fgets(text, sizeof(text), replies) != nullptr)
        {
            line = text;
            found = true;
            // A line longer than the buffer is cut; its rest is skipped.
            while (!line.empty() && line.back() != '\n' && std::fgets(text, sizeof(text), replies) != nullptr)
            {
                if (std::strchr(text, '\n') != nullptr)
                {
                    break;
                }
            }
            // Taken after any overlong rest has been skipped, so the next call starts on a new
            // line. At the end of the file the offset stays as it was.
            offset = std::ftell(replies);
        }
    }
    std::fclose(replies);
    return found;
}

ssize_t cScriptedUSBDevice::Read(void* cookie, char* buffer, size_t size)
{
    cScriptedUSBDevice& device = *static_cast<cScriptedUSBDevice*>(cookie);
    std::lock_guard<std::mutex> guard(device.mLock);
    // Clearing the whole buffer first supplies the padding for a short, missing or undecodable
    // reply.
    std::memset(buffer, 0, size);
    if (!device.mReplyTaken)
    {
        std::string line;
        device.mReply = device.NextReplyLine(device.mLastUnit, line) ? ParseReplyLine(line) : std::vector<unsigned char>();
        device.mReplyAt = 0;
        device.mReplyTaken = true;
    }
    // With a 10-byte reply read in pieces of 4, the third piece gets 2 bytes and 2 zeros, and
    // later pieces are all zeros.
    if (device.mReplyAt < device.mReply.size())
    {
        const size_t count = std::min(size, device.mReply.size() - device.mReplyAt);
        std::memcpy(buffer, device.mReply.data() + device.mReplyAt, count);
    }
    // What the reads before the next write do not take is dropped with the line.
    device.mReplyAt += size;
    // The full size is reported even when no reply is left, so stdio never takes a missing line
    // for the end of the file.
    return ssize_t(size);
}

// Frees nothing: the device belongs to its creator, and its destructor closes the log.
int cScriptedUSBDevice::Close(void*)
{
    return 0;
}
