#include "Common/MIDI/MIDIRunningStatusFixer.h"

void cMIDIRunningStatusFixer::FixRunningStatus(const std::vector<UBYTE>& input, std::vector<UBYTE>& output)
{
    output.clear();
    output.reserve(input.size() * 2);
    for (const UBYTE byte : input)
    {
        FixByte(byte, output);
    }
}

void cMIDIRunningStatusFixer::FixByte(UBYTE byte, std::vector<UBYTE>& output)
{
    if (IsSystemRealTime(byte))
    {
        output.push_back(byte);
        return;
    }
    if (byte < 0x80)
    {
        if (!mInsideSystemExclusive && mRunningStatus != 0)
        {
            if (mDataBytesSinceStatus == mDataBytesPerMessage)
            {
                output.push_back(mRunningStatus);
                mDataBytesSinceStatus = 0;
            }
            ++mDataBytesSinceStatus;
        }
        output.push_back(byte);
        return;
    }
    if (byte >= 0xF0)
    {
        // 0xF0 opens an exclusive; 0xF1 to 0xF7, the end of exclusive among them, close it.
        EndRunningStatus(byte == 0xF0);
        output.push_back(byte);
        return;
    }
    mInsideSystemExclusive = false;
    mRunningStatus = byte;
    // Program change and channel pressure carry one data byte, the other channel messages two.
    mDataBytesPerMessage = byte >= 0xC0 && byte <= 0xDF ? 1 : 2;
    mDataBytesSinceStatus = 0;
    output.push_back(byte);
}

void cMIDIRunningStatusFixer::EndRunningStatus(bool insideSystemExclusive)
{
    mInsideSystemExclusive = insideSystemExclusive;
    mRunningStatus = 0;
    mDataBytesPerMessage = -1;
    mDataBytesSinceStatus = 0;
}
