/*
 * Packs and unpacks the playback messages byte by byte, each reader taking its fields from the
 * offsets at which the matching writer put them. The writers empty the message and append in wire
 * order, so changing the order or width of a field means changing the reader and the length
 * constants too. The readers compare the length with the fixed part before they take a field, and
 * return false with a trace when it falls short. A track list is built in steps: StartTrackList
 * lays down the header, then AppendTrackEntry adds a row at a time and keeps the count in that
 * header.
 */
#include "Common/PlaybackMessages.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"

namespace nPlaybackMessages
{
// Folder numbers run from 0 without a gap, so one comparison is enough: 2 passes, 3 does not.
bool IsAudioDirectory(UBYTE folder)
{
    return folder < kNumberOfAudioDirectories;
}

void StartTrackList(cJVNetMessage& message, UBYTE folder)
{
    message.SetLength(0);
    message.AppendDataBufferUBYTE(folder);
    // The row count at offset 1, which AppendTrackEntry raises. Starting at zero makes the header
    // alone a complete, empty list.
    message.AppendDataBufferUWORD(0);
}

bool AppendTrackEntry(cJVNetMessage& message, const sTrackEntry& entry)
{
    const size_t length =
        size_t(message.GetLength()) + kTrackListEntryLength + cJVNetMessage::GetQStringLength(entry.mName);
    // Tested before the first append, so a row that is turned away leaves neither stray bytes nor
    // a raised count behind.
    if (length > cJVNetMessage::kMaximumLength)
    {
        DEBUG_ERR_TRACE("Track list of folder %d cut before track %d: it would not fit its message",
                        message.GetDataBufferUBYTE(0), entry.mIndex);
        return false;
    }
    // Duration and depth travel as their low bits, the rate in tens of Hz.
    message.AppendDataBufferUWORD(entry.mIndex);
    // Only the low 16 bits travel: a duration of 70000 would arrive as 4464.
    message.AppendDataBufferUWORD(UWORD(entry.mDuration));
    message.AppendDataBufferUBYTE(UBYTE(entry.mBitDepth));
    // In tens of Hz a rate such as 96000 fits 16 bits, as 9600. The last digit is lost: 11025
    // travels as 1102 and is read back as 11020.
    message.AppendDataBufferUWORD(UWORD(entry.mSampleRate / 10));
    message.AppendDataBufferQString(entry.mName);
    // The value comes first and the offset second. The count goes up once the whole row is in.
    message.SetDataBufferUWORD(UWORD(message.GetDataBufferUWORD(1) + 1), 1);
    return true;
}

// Looks for the NUL from the offset on. A NUL right at the offset gives an empty name and still
// succeeds; on failure name and next keep their old values.
bool ReadName(const cJVNetMessage& message, int offset, QString& name, int& next)
{
    const int length = message.GetLength();
    const UBYTE* data = message.GetDataBuffer();
    for (int end = offset; end < length; ++end)
    {
        if (data[end] == 0)
        {
            name = QString::fromUtf8(reinterpret_cast<const char*>(data + offset), end - offset);
            next = end + 1;
            return true;
        }
    }
    return false;
}

bool ReadTrackList(const cJVNetMessage& message, UBYTE& folder, QMap<UWORD, sTrackEntry>& tracks)
{
    // The length is tested first, so the folder byte is not read from a message too short to hold
    // it.
    if (message.GetLength() < kTrackListHeaderLength || !IsAudioDirectory(message.GetDataBufferUBYTE(0)))
    {
        DEBUG_ERR_TRACE("Track list of %d bytes refused: too short or no such folder", message.GetLength());
        return false;
    }
    folder = message.GetDataBufferUBYTE(0);
    const UWORD count = message.GetDataBufferUWORD(1);
    int offset = kTrackListHeaderLength;
    for (UWORD row = 0; row < count; ++row)
    {
        sTrackEntry entry;
        int next = 0;
        // A row is index at 0, duration at 2, depth at 4, rate at 5 and the name from 7. The first
        // row starts at 3, so the name "Kick" fills 10 to 13, its NUL is at 14 and the next row
        // starts at 15.
        if (offset + kTrackListEntryLength > message.GetLength() ||
            !ReadName(message, offset + kTrackListEntryLength, entry.mName, next))
        {
            DEBUG_ERR_TRACE("Track list of folder %d ends inside row %d of %d", folder, row, count);
            return false;
        }
        entry.mIndex = message.GetDataBufferUWORD(offset);
        entry.mDuration = message.GetDataBufferUWORD(offset + 2);
        entry.mBitDepth = message.GetDataBufferUBYTE(offset + 4);
        entry.mSampleRate = int(message.GetDataBufferUWORD(offset + 5)) * 10;
        // A second row with the same index replaces the first. The map is not emptied here, so
        // entries the caller left in it stay.
        tracks.insert(entry.mIndex, entry);
        offset = next;
    }
    return true;
}

void WritePlaybackState(cJVNetMessage& message, const sPlaybackState& state)
{
    message.SetLength(0);
    message.AppendDataBufferUBYTE(state.mSlot);
    message.AppendDataBufferUWORD(state.mTrackIndex);
    message.AppendDataBufferUBYTE(state.mChannel);
    message.AppendDataBufferUBYTE(state.mState);
    message.AppendDataBufferUWORD(state.mDuration);
    message.AppendDataBufferQString(state.mName);
}

bool ReadPlaybackState(const cJVNetMessage& message, sPlaybackState& state)
{
    int next = 0;
    // ReadName writes the name only when it succeeds, and the other fields are set after this
    // test, so a refused message leaves state as it was.
    if (message.GetLength() < kPlaybackStateLength || !ReadName(message, kPlaybackStateLength, state.mName, next))
    {
        DEBUG_ERR_TRACE("Playback state of %d bytes refused: shorter than its fields", message.GetLength());
        return false;
    }
    state.mSlot = message.GetDataBufferUBYTE(0);
    state.mTrackIndex = message.GetDataBufferUWORD(1);
    state.mChannel = message.GetDataBufferUBYTE(3);
    state.mState = message.GetDataBufferUBYTE(4);
    state.mDuration = message.GetDataBufferUWORD(5);
    return true;
}

void WriteRecordingState(cJVNetMessage& message, const sRecordingState& state)
{
    message.SetLength(0);
    message.AppendDataBufferUBYTE(state.mState);
    message.AppendDataBufferUWORD(state.mSecondsRecorded);
    message.AppendDataBufferUWORD(state.mTimeAvailable);
    message.AppendDataBufferUWORD(state.mMaximumSecondsPerFile);
}

bool ReadRecordingState(const cJVNetMessage& message, sRecordingState& state)
{
    // A longer message is accepted and its extra bytes are ignored.
    if (message.GetLength() < kRecordingStateLength)
    {
        DEBUG_ERR_TRACE("Recording state of %d bytes refused: shorter than its fields", message.GetLength());
        return false;
    }
    state.mState = message.GetDataBufferUBYTE(0);
    state.mSecondsRecorded = message.GetDataBufferUWORD(1);
    state.mTimeAvailable = message.GetDataBufferUWORD(3);
    state.mMaximumSecondsPerFile = message.GetDataBufferUWORD(5);
    return true;
}

void WriteDiskUsage(cJVNetMessage& message, const sDiskUsage& usage)
{
    message.SetLength(0);
    message.AppendDataBufferUBYTE(usage.mFolder);
    // The two sizes take four bytes each, at offsets 1 and 5, which puts the recording time at 9
    // and the total at 11.
    message.AppendDataBufferSLONG(usage.mKBUsed);
    message.AppendDataBufferSLONG(usage.mKBFree);
    message.AppendDataBufferUWORD(usage.mApproximateRecordingTime);
}

bool ReadDiskUsage(const cJVNetMessage& message, sDiskUsage& usage)
{
    if (message.GetLength() < kDiskUsageLength || !IsAudioDirectory(message.GetDataBufferUBYTE(0)))
    {
        DEBUG_ERR_TRACE("Disk usage of %d bytes refused: too short or no such folder", message.GetLength());
        return false;
    }
    usage.mFolder = message.GetDataBufferUBYTE(0);
    usage.mKBUsed = message.GetDataBufferSLONG(1);
    usage.mKBFree = message.GetDataBufferSLONG(5);
    usage.mApproximateRecordingTime = message.GetDataBufferUWORD(9);
    return true;
}
} // namespace nPlaybackMessages
