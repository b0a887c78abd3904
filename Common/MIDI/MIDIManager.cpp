/*
 * Parses MIDI in two directions and offers each message to handlers that derived classes can
 * replace. Bytes from the transport are read on each tick and go through a parser that keeps its
 * state between ticks; OFF_NODE_MIDI messages go through a second parser that starts afresh with
 * each one. What a handler does not take goes on to the other side: transport traffic to the
 * linked objects, off-node traffic out of the transport. Both parsers share the channel message
 * dispatch and the system-exclusive buffer.
 */
#include "Common/MIDI/MIDIManager.h"

#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <cstdio>
#include <cstring>

namespace
{
constexpr UBYTE kSysexStart = 0xF0;
constexpr UBYTE kSysexEnd = 0xF7;
constexpr UBYTE kFirstRealTime = 0xF8;
constexpr UWORD kInitialOffNodeCapacity = 2048;

bool IsStatus(UBYTE byte)
{
    return (byte & 0x80) != 0;
}

// Whether count data bytes follow at data[position]: a status byte where one belongs ends the message.
bool DataBytesFollow(const UBYTE* data, UWORD length, UWORD position, UWORD count)
{
    // Position never exceeds length, so the difference is the number of bytes left. With length 3
    // and position 1, two data bytes can still follow.
    if (UWORD(length - position) < count)
    {
        return false;
    }
    for (UWORD i = 0; i < count; ++i)
    {
        if (IsStatus(data[position + i]))
        {
            return false;
        }
    }
    return true;
}

// An undefined status in off-node MIDI means a sender is broken: the operator sees it in the event log.
// Before the event logger exists it is an error trace.
void ReportInvalidStatus(UBYTE status)
{
    char text[48];
    snprintf(text, sizeof(text), "Invalid MIDI status byte: 0x%X", unsigned(status));
    const cEventLoggerInterface::cUse logger;
    if (!logger)
    {
        DEBUG_ERR_TRACE("%s", text);
        return;
    }
    logger->EventLoggerReportExplicitErrorEvent(text);
}

// Where the next status byte from position lies, or length.
UWORD NextStatus(const UBYTE* data, UWORD length, UWORD position)
{
    while (position < length && !IsStatus(data[position]))
    {
        ++position;
    }
    return position;
}
} // namespace

cMIDIManager::cMIDIManager(const char* name, cAbstractMIDISendReceiver* transport, UWORD numberOfParameters,
                           bool tockScan)
    : cNetObject(name, numberOfParameters, true, tockScan), mTransport(transport)
{
    mOffNodeOutput.SetMinCapacity(kInitialOffNodeCapacity);
    mOffNodeOutput.SetLength(0);
    mOffNodeOutput.mConnectionId = kNoConnection;
    mOffNodeOutput.mDestination = kNoHandle;
    mOffNodeOutput.mMethod = OFF_NODE_MIDI;
}

cMIDIManager::~cMIDIManager()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

// ---------------------------------------------------------------- messages and ticks

void cMIDIManager::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case OFF_NODE_MIDI:
        OffNodeMessage(message);
        break;
    case OFF_NODE_MIDI_BASE_PARSER:
        // The qualified call runs this class's parser even where a derived class overrides
        // OffNodeMessage.
        cMIDIManager::OffNodeMessage(message);
        break;
    default:
        cNetObject::EntrypointMessage(message);
        return;
    }
    // Relayed MIDI reaches every other link of this manager, whether it was handled or not.
    InformOtherObjects(message);
}

void cMIDIManager::ActionTick()
{
    // While disabled the transport is not read at all.
    if (mDisabled.load() || mTransport == nullptr)
    {
        return;
    }
    UWORD count = mTransport->GetData(mReadBuffer);
    // The count comes from the transport, so it is cut to the buffer's size before it bounds the
    // loop.
    if (count > kBufferSize)
    {
        DEBUG_ERR_TRACE("\"%s\": transport handed over %d bytes, only %d are read", GetName(), count, kBufferSize);
        count = kBufferSize;
    }
    for (UWORD i = 0; i < count; ++i)
    {
        ProcessMessage(mReadBuffer[i]);
    }
    // Sends what this tick left unhandled, so nothing waits in the output for the next tick.
    FlushOffNodeOutput();
}

void cMIDIManager::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    if (sourceMethod != BASE_CHANNEL)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    SendUBYTE(connectionId, handle, destinationMethod, mBaseChannel);
}

// ---------------------------------------------------------------- the transport's parser

void cMIDIManager::StartMessage(UBYTE status)
{
    // Overwrites any unfinished message. The status stays in place 0 after the message is
    // complete, which is what running status relies on.
    mMessageBuffer[0] = status;
    mCurrentLength = 1;
}

void cMIDIManager::ProcessMessage(UBYTE byte)
{
    if (byte >= kFirstRealTime)
    {
        // Real time may fall inside another message, which goes on around it.
        if (!SystemRealtime(byte))
        {
            // Sent in a message of its own and at once, ahead of what is still gathered in the
            // output. In F0 01 F8 02 F7 the F8 goes out alone and the exclusive message is still
            // collected as F0 01 02 F7.
            SendOffNodeMessage(&byte, 1);
        }
        return;
    }
    if (!IsStatus(byte))
    {
        ProcessDataByte(byte);
        return;
    }
    if (byte < kSysexStart)
    {
        StartMessage(byte);
        mInSysex = false;
        mInSysCommon = false;
        return;
    }
    if (byte == kSysexStart)
    {
        StartMessage(byte);
        mInSysex = true;
        mInSysCommon = false;
        return;
    }
    if (byte == kSysexEnd)
    {
        // An end byte with no open message is dropped, which also swallows the end of one
        // abandoned as too long.
        if (!mInSysex)
        {
            return;
        }
        // Abandoning at the buffer's size keeps room for this byte.
        mMessageBuffer[mCurrentLength++] = byte;
        mInSysex = false;
        // ProcessSysex takes no arguments: it finds the message in mSysexBuffer, where the
        // off-node parser puts its own as well.
        memcpy(mSysexBuffer, mMessageBuffer, mCurrentLength);
        mSysexLength = mCurrentLength;
        if (!ProcessSysex())
        {
            EchoOffNodeMessage();
        }
        return;
    }
    // 0xF1 to 0xF6.
    StartMessage(byte);
    mInSysex = false;
    mInSysCommon = true;
    mExpectedSysCommonLength = GetExpectedSysCommonLength(byte);
    // 0xF6 gives 1 and the undefined 0xF4 and 0xF5 give 0: no data is awaited, and the byte goes
    // straight to the output.
    if (mExpectedSysCommonLength <= 1)
    {
        AppendToOffNodeOutput(&byte, 1);
        mInSysCommon = false;
    }
}

void cMIDIManager::ProcessDataByte(UBYTE byte)
{
    // Zero can stand for "none" because every status byte has its top bit set.
    if (mMessageBuffer[0] == 0)
    {
        return; // no status seen yet
    }
    if (mInSysex)
    {
        mMessageBuffer[mCurrentLength++] = byte;
        // Checked after each store, so an open message always has room for one more byte.
        if (mCurrentLength >= kBufferSize)
        {
            // Too long: dropped, with everything up to its end.
            mInSysex = false;
            // Place 0 still holds 0xF0, so the remaining data bytes are discarded by the system
            // status test further down.
            mCurrentLength = 1;
        }
        return;
    }
    if (mInSysCommon)
    {
        mMessageBuffer[mCurrentLength++] = byte;
        // The expected length includes the status: F2 10 20 is complete when the count reaches 3.
        if (mCurrentLength >= mExpectedSysCommonLength)
        {
            if (!ProcessSysCommon())
            {
                EchoOffNodeMessage();
            }
            mInSysCommon = false;
            mCurrentLength = 1;
        }
        return;
    }
    const UBYTE status = mMessageBuffer[0];
    if (status >= kSysexStart)
    {
        return; // data after a system message has no status to belong to
    }
    mMessageBuffer[mCurrentLength++] = byte;
    // In 90 3C 40 3E 40 the first three bytes make a note-on; the length then returns to 1 with 90
    // kept, and 3E 40 completes a second one. If echoed, it goes out with its status byte, as the
    // buffer holds all three.
    if (mCurrentLength < ChannelMessageLength(status))
    {
        return;
    }
    if (!DispatchChannelMessage(mMessageBuffer, false))
    {
        EchoOffNodeMessage();
    }
    mCurrentLength = 1; // running status
}

// Counts the status byte and holds for channel statuses only, 0x80 to 0xEF. Program change and
// channel pressure carry one data byte, the others two.
UWORD cMIDIManager::ChannelMessageLength(UBYTE status)
{
    const UBYTE kind = UBYTE(status & 0xF0);
    return kind == 0xC0 || kind == 0xD0 ? 2 : 3;
}

// The length includes the status; 0 marks a status with no defined length, so a caller that
// subtracts 1 must rule that out first.
UBYTE cMIDIManager::GetExpectedSysCommonLength(UBYTE status)
{
    switch (status)
    {
    case 0xF1:
    case 0xF3:
        return 2;
    case 0xF2:
        return 3;
    case 0xF6:
        return 1;
    default:
        return 0;
    }
}

// True means the message was taken; on false the caller passes it on. Only control changes are
// told which side they came from.
bool cMIDIManager::DispatchChannelMessage(const UBYTE* message, bool fromOffNode)
{
    const UBYTE status = message[0];
    const UBYTE kind = UBYTE(status & 0xF0);
    const UBYTE channel = GetMIDIChannel(status);
    if (kind == 0xC0)
    {
        // Program change is taken on the base channel only, whatever else is valid.
        return channel == mBaseChannel && ProcessProgramChange(message[1]);
    }
    if (!MIDIChannelIsValid(status))
    {
        // A message on a channel not listened to counts as unhandled, so it is passed on, not
        // lost.
        return false;
    }
    switch (kind)
    {
    case 0x80:
        return ProcessNoteOff(channel, message[1], message[2]);
    case 0x90:
        return ProcessNoteOn(channel, message[1], message[2]);
    case 0xA0:
        return ProcessPolyphonicKeyPressure(channel, message[1], message[2]);
    case 0xB0:
        return ProcessControlChange(channel, message[1], message[2], fromOffNode);
    case 0xD0:
        return ProcessChannelPressure(channel, message[1]);
    // Only pitch change, 0xE0, is left, as both parsers call this with channel statuses only.
    default:
        return ProcessPitchChange(channel, message[1], message[2]);
    }
}

bool cMIDIManager::ProcessSysCommon()
{
    switch (mMessageBuffer[0])
    {
    case 0xF1:
        return ProcessMTCQFrame(mMessageBuffer[1]);
    case 0xF2:
        return ProcessSongPositionPointer(mMessageBuffer[1], mMessageBuffer[2]);
    case 0xF3:
        return ProcessSongSelect(mMessageBuffer[1]);
    case 0xF6:
        return TuneRequest();
    default:
        return false;
    }
}

// ---------------------------------------------------------------- unhandled traffic

void cMIDIManager::EchoOffNodeMessage()
{
    AppendToOffNodeOutput(mMessageBuffer, mCurrentLength);
}

void cMIDIManager::AppendToOffNodeOutput(const UBYTE* bytes, UWORD count)
{
    // Flushing before the append keeps a message from being split over two sends. The sum is taken
    // in ULONG so that it cannot wrap at 16 bits. A message over the limit by itself is still
    // appended whole, to an empty output.
    if (ULONG(mOffNodeOutput.GetLength()) + count >= kOffNodeOutputLimit)
    {
        FlushOffNodeOutput();
    }
    mOffNodeOutput.AppendDataBufferUBYTES(bytes, count);
}

void cMIDIManager::FlushOffNodeOutput()
{
    // Called on every enabled tick, so an empty output must not send an empty message.
    if (mOffNodeOutput.GetLength() == 0)
    {
        return;
    }
    mOffNodeOutput.mConnectionId = kNoConnection;
    mOffNodeOutput.mDestination = kNoHandle;
    mOffNodeOutput.mSource = GetHandle();
    mOffNodeOutput.mMethod = OFF_NODE_MIDI;
    InformOtherObjects(mOffNodeOutput);
    mOffNodeOutput.SetLength(0);
}

void cMIDIManager::SendOffNodeMessage(const UBYTE* data, UWORD length)
{
    cJVNetMessage message;
    message.mConnectionId = kNoConnection;
    message.mDestination = kNoHandle;
    message.mSource = GetHandle();
    message.mMethod = OFF_NODE_MIDI;
    message.AppendDataBufferUBYTES(data, length);
    InformOtherObjects(message);
}

void cMIDIManager::TxMIDIData(const UBYTE* data, UWORD length)
{
    if (mTransport != nullptr && length > 0)
    {
        mTransport->SendData(data, length);
    }
}

// ---------------------------------------------------------------- the off-node parser

void cMIDIManager::OffNodeMessage(cJVNetMessage& message)
{
    // Only the parsing is skipped: EntrypointMessage still relays the message to the other links.
    if (mDisabled.load() || message.GetLength() == 0)
    {
        return;
    }
    const UBYTE* data = message.GetDataBuffer();
    const UWORD length = message.GetLength();
    // Local, so running status does not carry over from one off-node message to the next.
    UBYTE running = 0;
    UWORD position = 0;
    while (position < length)
    {
        // Marks the message's first byte, which under running status is a data byte, so that it
        // can be passed on exactly as received.
        const UWORD start = position;
        if (IsStatus(data[position]))
        {
            running = data[position++];
        }
        else if (running == 0)
        {
            return; // data with no status: the rest is dropped
        }
        const UBYTE status = running;
        if (status < kSysexStart)
        {
            const UWORD needed = UWORD(ChannelMessageLength(status) - 1);
            // In 90 3C 80 3C 00 the 80 stands where the second data byte belongs: the note-on is
            // dropped and parsing resumes at the 80.
            if (!DataBytesFollow(data, length, position, needed))
            {
                // Unfinished: dropped, and parsing goes on at the status that cut it, if any.
                position = NextStatus(data, length, position);
                continue;
            }
            // Handlers get the status even where the data left it out. The 0 only fills the third
            // place of two-byte messages, which the dispatch does not read for them.
            const UBYTE whole[3] = {status, data[position], needed > 1 ? data[position + 1] : UBYTE(0)};
            position = UWORD(position + needed);
            if (!DispatchChannelMessage(whole, true))
            {
                TxMIDIData(data + start, UWORD(position - start)); // as it stands, running status kept
            }
            continue;
        }
        bool goOn = true;
        switch (status)
        {
        case kSysexStart:
            goOn = OffNodeSystemExclusive(data, length, position);
            break;
        case 0xF1:
        case 0xF2:
        case 0xF3:
            goOn = OffNodeSystemCommon(status, data, length, start, position);
            break;
        case 0xF4:
        case 0xF5:
        case 0xF9:
        case 0xFD:
            // The rest of the off-node message is given up along with the undefined status.
            ReportInvalidStatus(status);
            return;
        default:
            // One-byte messages: 0xF6, a lone 0xF7 and real time. A data byte under one of them repeats it.
            if (start == position)
            {
                // Without this step the loop would stay on the data byte for ever.
                ++position;
            }
            // A lone 0xF7 meets neither condition and is dropped.
            if (status == 0xF6 && !TuneRequest())
            {
                TxMIDIData(&status, 1);
            }
            else if (status >= kFirstRealTime && !SystemRealtime(status))
            {
                TxMIDIData(&status, 1);
            }
            break;
        }
        // Only an exclusive message that reaches the end of the data without an end byte stops the
        // loop here.
        if (!goOn)
        {
            return;
        }
    }
}

// Returns true when parsing can go on at position, which is then behind the end byte or at the
// status that cut the message short, and false when the data ran out.
bool cMIDIManager::OffNodeSystemExclusive(const UBYTE* data, UWORD length, UWORD& position)
{
    // After a whole message, data bytes begin another one under the running 0xF0.
    mSysexLength = 0;
    mSysexBuffer[mSysexLength++] = kSysexStart;
    bool tooLong = false;
    while (position < length)
    {
        const UBYTE byte = data[position];
        if (byte == kSysexEnd)
        {
            ++position;
            if (tooLong)
            {
                DEBUG_ERR_TRACE("\"%s\": a system-exclusive message longer than %d bytes is dropped", GetName(),
                                kBufferSize);
                return true;
            }
            mSysexBuffer[mSysexLength++] = kSysexEnd;
            if (!ProcessSysex())
            {
                TxMIDIData(mSysexBuffer, mSysexLength);
            }
            return true;
        }
        if (IsStatus(byte))
        {
            return true; // the unfinished message is dropped; parsing goes on at this status
        }
        // The last place is kept for the end byte.
        if (mSysexLength < kBufferSize - 1)
        {
            mSysexBuffer[mSysexLength++] = byte;
        }
        else
        {
            // The loop goes on without storing, so position still reaches the end of the oversized
            // message and what follows it is parsed.
            tooLong = true;
        }
        ++position;
    }
    if (tooLong)
    {
        DEBUG_ERR_TRACE("\"%s\": a system-exclusive message longer than %d bytes is dropped", GetName(), kBufferSize);
        return false;
    }
    // The message goes on in a later one: what came so far is passed on as it is.
    TxMIDIData(mSysexBuffer, mSysexLength);
    return false;
}

bool cMIDIManager::OffNodeSystemCommon(UBYTE status, const UBYTE* data, UWORD length, UWORD start, UWORD& position)
{
    // One data byte for 0xF1 and 0xF3, two for 0xF2.
    const UWORD needed = UWORD(GetExpectedSysCommonLength(status) - 1);
    if (!DataBytesFollow(data, length, position, needed))
    {
        position = NextStatus(data, length, position);
        return true;
    }
    bool handled = false;
    if (status == 0xF1)
    {
        handled = ProcessMTCQFrame(data[position]);
    }
    else if (status == 0xF2)
    {
        handled = ProcessSongPositionPointer(data[position], data[position + 1]);
    }
    else
    {
        handled = ProcessSongSelect(data[position]);
    }
    // Moved on before sending, because the length sent is position minus start: for F2 10 20 at
    // the start of the data that is 3 - 0.
    position = UWORD(position + needed);
    if (!handled)
    {
        TxMIDIData(data + start, UWORD(position - start));
    }
    return true;
}

// ---------------------------------------------------------------- handlers of this class: none take anything

bool cMIDIManager::ProcessNoteOff(UBYTE, UBYTE, UBYTE)
{
    // False here and in the handlers below means "not taken", so a class that overrides none of
    // them passes such messages through. An override that returns true keeps its message from
    // going further.
    return false;
}
bool cMIDIManager::ProcessNoteOn(UBYTE, UBYTE, UBYTE)
{
    return false;
}
bool cMIDIManager::ProcessPolyphonicKeyPressure(UBYTE, UBYTE, UBYTE)
{
    return false;
}
bool cMIDIManager::ProcessControlChange(UBYTE, UBYTE, UBYTE, bool)
{
    return false;
}
bool cMIDIManager::ProcessProgramChange(UBYTE)
{
    return false;
}
bool cMIDIManager::ProcessChannelPressure(UBYTE, UBYTE)
{
    return false;
}
bool cMIDIManager::ProcessPitchChange(UBYTE, UBYTE, UBYTE)
{
    return false;
}
bool cMIDIManager::ProcessMTCQFrame(UBYTE)
{
    return false;
}
bool cMIDIManager::ProcessSongPositionPointer(UBYTE, UBYTE)
{
    return false;
}
bool cMIDIManager::ProcessSongSelect(UBYTE)
{
    return false;
}
bool cMIDIManager::TuneRequest()
{
    return false;
}
// May be called while another message is half collected, so an override must leave the parser's
// buffer and length alone.
bool cMIDIManager::SystemRealtime(UBYTE)
{
    return false;
}
// An override reads mSysexLength bytes of mSysexBuffer, with 0xF0 first and 0xF7 last, and must
// copy what it needs later, as the next exclusive message overwrites them.
bool cMIDIManager::ProcessSysex()
{
    return false;
}

bool cMIDIManager::MIDIChannelIsValid(UBYTE status)
{
    // Gets the whole status byte, not just the channel. An override that accepts more channels
    // widens everything except program change, which the dispatch ties to the base channel.
    return MIDIChannelIsBaseChannel(status);
}
