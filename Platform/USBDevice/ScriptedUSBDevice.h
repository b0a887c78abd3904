#pragma once

// A board's device file played from a folder, for running the engine's
// drivers byte for byte without the board: a stdio stream (fopencookie) that
// a USB manager takes as its device stream. Each write becomes one line of
// "<folder>/writes.log" (emptied when the device opens): its bytes as
// two-digit upper-case hex, single spaces, flushed at once. Each read takes
// the next line of "<folder>/replies-XX", XX being byte 7 of the last write
// (the unit or SPI device it went to) in upper-case hex, padded with zeros or
// cut to the length asked; with no line left the read gives zeros. The
// stream is unbuffered, so one driver write is one line; stdio may hand one
// read to the device in pieces, so every piece until the next write goes on
// with the line the first piece took.
//
// One thread at a time reaches the stream (the USB manager's lock); the
// device's own lock only keeps its files consistent. The stream is closed
// when the device goes, so it must outlive every user of the stream.
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <sys/types.h>

class cScriptedUSBDevice
{
public:
    static constexpr const char* kWritesFile = "writes.log";
    static constexpr const char* kRepliesPrefix = "replies-";
    static constexpr size_t kUnitByte = 7;

    // Opens nothing but traces when the folder cannot take the writes log; File() is then null.
    explicit cScriptedUSBDevice(const std::string& folder);
    ~cScriptedUSBDevice();

    cScriptedUSBDevice(const cScriptedUSBDevice&) = delete;
    cScriptedUSBDevice& operator=(const cScriptedUSBDevice&) = delete;

    FILE* File() const { return mFile; }

    // The bytes of one reply line: two-digit hex tokens separated by blanks. A token that is not
    // such is traced and ends the line's bytes (the rest of the read is zeros).
    static std::vector<unsigned char> ParseReplyLine(const std::string& line);
    // One written block as its log line, without the line end.
    static std::string FormatWriteLine(const unsigned char* bytes, size_t count);

private:
    static ssize_t Write(void* cookie, const char* buffer, size_t size);
    static ssize_t Read(void* cookie, char* buffer, size_t size);
    static int Close(void* cookie);
    // The next line of the unit's replies file, empty when none is left.
    bool NextReplyLine(unsigned char unit, std::string& line);

    std::string mFolder;
    FILE* mLog = nullptr;
    FILE* mFile = nullptr;
    unsigned char mLastUnit = 0;
    // The reply line the reads since the last write take their bytes from.
    std::vector<unsigned char> mReply;
    size_t mReplyAt = 0;
    bool mReplyTaken = false;
    // Read position in each unit's replies file.
    std::map<unsigned char, long> mReplyOffsets;
    std::mutex mLock;
};
