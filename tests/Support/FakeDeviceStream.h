#pragma once

// A board's device file for tests: a stdio stream (fopencookie) that keeps
// every byte written to it and answers reads from replies queued beforehand.
// Hand File() to a cUSBManager as its device stream, drive the drivers, then
// read the requests back byte by byte:
//     cFakeDeviceStream board;
//     cUSBManager manager("/dev/jv_mix_rack", "Version 1.2", board.File());
//     ... manager.USBSetPortPin(3, true);
//     EXPECT_EQ(tBytes({0x00, 0x05, 0x0B, 0x03, 0x01}), board.Written());
// Writes can be made to fail, to see the traces of a broken board. The
// stream is closed when the fake goes, so it must outlive the manager. Used
// on one thread at a time; not locked.
#include "JVNet/Core/Types.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <vector>

#include <sys/types.h>

typedef std::vector<UBYTE> tBytes;

class cFakeDeviceStream
{
public:
    // buffered: the stream keeps writes until a flush, as a real device stream does; unbuffered
    // streams hand each write straight on, so that a failing write shows in fwrite itself.
    explicit cFakeDeviceStream(bool buffered = false)
    {
        cookie_io_functions_t functions = {};
        functions.read = &cFakeDeviceStream::Read;
        functions.write = &cFakeDeviceStream::Write;
        mFile = fopencookie(this, "r+", functions);
        if (mFile != nullptr && !buffered)
        {
            setvbuf(mFile, nullptr, _IONBF, 0);
        }
    }
    ~cFakeDeviceStream()
    {
        if (mFile != nullptr)
        {
            mFailWrites = false;
            fclose(mFile);
        }
    }

    cFakeDeviceStream(const cFakeDeviceStream&) = delete;
    cFakeDeviceStream& operator=(const cFakeDeviceStream&) = delete;

    FILE* File() const { return mFile; }

    // Every byte that reached the board so far, in order.
    const tBytes& Written() const { return mWritten; }
    // The written bytes cut into requests by the big-endian length each begins with; a cut-off
    // tail comes last as it is.
    std::vector<tBytes> Requests() const
    {
        std::vector<tBytes> requests;
        size_t at = 0;
        while (at < mWritten.size())
        {
            size_t length = at + 1 < mWritten.size() ? (size_t(mWritten[at]) << 8 | mWritten[at + 1]) : 1;
            if (length < 2 || at + length > mWritten.size())
            {
                length = mWritten.size() - at;
            }
            requests.emplace_back(mWritten.begin() + long(at), mWritten.begin() + long(at + length));
            at += length;
        }
        return requests;
    }
    void ClearWritten() { mWritten.clear(); }

    // Bytes the board will answer the next reads with.
    void QueueReply(const tBytes& reply) { mReplies.insert(mReplies.end(), reply.begin(), reply.end()); }
    size_t UnreadReplyBytes() const { return mReplies.size(); }

    // While set, every write fails with EIO.
    void SetFailWrites(bool fail) { mFailWrites = fail; }

private:
    static ssize_t Write(void* cookie, const char* data, size_t size)
    {
        cFakeDeviceStream& stream = *static_cast<cFakeDeviceStream*>(cookie);
        if (stream.mFailWrites)
        {
            // Nothing taken: glibc reads a -1 from a cookie as the whole size written.
            errno = EIO;
            return 0;
        }
        stream.mWritten.insert(stream.mWritten.end(), data, data + size);
        return ssize_t(size);
    }
    static ssize_t Read(void* cookie, char* data, size_t size)
    {
        cFakeDeviceStream& stream = *static_cast<cFakeDeviceStream*>(cookie);
        size_t count = 0;
        while (count < size && !stream.mReplies.empty())
        {
            data[count++] = char(stream.mReplies.front());
            stream.mReplies.pop_front();
        }
        return ssize_t(count);
    }

    FILE* mFile = nullptr;
    tBytes mWritten;
    std::deque<UBYTE> mReplies;
    bool mFailWrites = false;
};
