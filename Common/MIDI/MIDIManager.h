#pragma once

// A net object that turns a stream of MIDI bytes into whole MIDI messages,
// offers each to a handler for its kind and passes on what no handler took.
// Bytes come from a transport, read on every action tick, and as off-node
// MIDI: JVNet messages on parameters 1 and 2 from other net objects. What no
// handler takes from the transport leaves on parameter 1, batched per tick;
// what no handler takes from off-node MIDI goes to the transport. This class
// handles nothing itself: the TCP MIDI connections use it as it is, the
// engine's MIDI manager adds handlers. Ticks and messages run on the syscall
// thread; only the disabled flag is written from the transport's thread. The
// creator owns it and creates and deletes it under the message-poll lock.
#include "Common/MIDI/MIDISendReceiver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <atomic>

class cMIDIManager : public cNetObject
{
public:
    // Parameters (method = PARAMETER_BASE + parameter).
    static constexpr UWORD BASE_CHANNEL = PARAMETER_BASE + 0;             // one byte
    static constexpr UWORD OFF_NODE_MIDI = PARAMETER_BASE + 1;            // MIDI bytes
    static constexpr UWORD OFF_NODE_MIDI_BASE_PARSER = PARAMETER_BASE + 2; // MIDI bytes, this class's parser

    static constexpr UBYTE kDefaultBaseChannel = 11;
    // The message, system-exclusive and read buffers.
    static constexpr UWORD kBufferSize = 1024;
    // Unhandled traffic of one tick leaves as one message below this length.
    static constexpr UWORD kOffNodeOutputLimit = 40000;

    // transport may be null: then nothing is read and nothing is written. A derived manager that acts
    // once a tick's traffic has arrived asks for tocks as well.
    cMIDIManager(const char* name, cAbstractMIDISendReceiver* transport, UWORD numberOfParameters,
                 bool tockScan = false);
    ~cMIDIManager() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    // Reads the transport and sends what was not handled.
    void ActionTick() override;
    // A subscriber to the base channel is sent it.
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // The byte parser of the transport's stream; its state lasts from tick to tick.
    virtual void ProcessMessage(UBYTE byte);

    // Handlers: true when the message was consumed. Channel arguments are the status's low nibble.
    virtual bool ProcessNoteOff(UBYTE channel, UBYTE note, UBYTE velocity);
    virtual bool ProcessNoteOn(UBYTE channel, UBYTE note, UBYTE velocity);
    virtual bool ProcessPolyphonicKeyPressure(UBYTE channel, UBYTE note, UBYTE pressure);
    virtual bool ProcessControlChange(UBYTE channel, UBYTE controller, UBYTE value, bool fromOffNode);
    virtual bool ProcessProgramChange(UBYTE program);
    virtual bool ProcessChannelPressure(UBYTE channel, UBYTE pressure);
    virtual bool ProcessPitchChange(UBYTE channel, UBYTE first, UBYTE second);
    virtual bool ProcessMTCQFrame(UBYTE data);
    virtual bool ProcessSongPositionPointer(UBYTE first, UBYTE second);
    virtual bool ProcessSongSelect(UBYTE song);
    virtual bool TuneRequest();
    virtual bool SystemRealtime(UBYTE status);
    // Reads the whole message (0xF0 first, 0xF7 last) through GetSysex().
    virtual bool ProcessSysex();
    // Dispatches the system-common message being assembled.
    virtual bool ProcessSysCommon();
    // Bytes to the transport, if there is one.
    virtual void TxMIDIData(const UBYTE* data, UWORD length);
    // The parser of off-node MIDI; a derived manager may replace it and call this one.
    virtual void OffNodeMessage(cJVNetMessage& message);
    // Whether a channel message's channel is one this manager handles: the base channel here.
    virtual bool MIDIChannelIsValid(UBYTE status);

    static UBYTE GetMIDIChannel(UBYTE status) { return UBYTE(status & 0x0F); }
    bool MIDIChannelIsBaseChannel(UBYTE status) const { return GetMIDIChannel(status) == mBaseChannel; }
    // The length of a system-common message, status included: 0 for the undefined 0xF4 and 0xF5.
    static UBYTE GetExpectedSysCommonLength(UBYTE status);

    // The bytes at once, as one message on parameter 1 to its subscribers.
    void SendOffNodeMessage(const UBYTE* data, UWORD length);
    // The message being assembled, appended to this tick's unhandled traffic.
    void EchoOffNodeMessage();

    // Set by the transport's owner when the transport has gone; never cleared. Any thread.
    void SetDisabled() { mDisabled.store(true); }
    bool IsDisabled() const { return mDisabled.load(); }
    UBYTE GetBaseChannel() const { return mBaseChannel; }

protected:
    const UBYTE* GetSysex() const { return mSysexBuffer; }
    UWORD GetSysexLength() const { return mSysexLength; }

    UBYTE mBaseChannel = kDefaultBaseChannel;

private:
    // Bytes a channel message takes, its status included.
    static UWORD ChannelMessageLength(UBYTE status);
    // One whole channel message (status and data bytes) to its handler.
    bool DispatchChannelMessage(const UBYTE* message, bool fromOffNode);
    void ProcessDataByte(UBYTE byte);
    void StartMessage(UBYTE status);

    void AppendToOffNodeOutput(const UBYTE* bytes, UWORD count);
    void FlushOffNodeOutput();

    // The off-node parser's steps from data[position] on; each moves position past what it used and
    // answers whether parsing goes on.
    bool OffNodeSystemExclusive(const UBYTE* data, UWORD length, UWORD& position);
    bool OffNodeSystemCommon(UBYTE status, const UBYTE* data, UWORD length, UWORD start, UWORD& position);

    cAbstractMIDISendReceiver* mTransport;
    // The message being assembled: its status at 0 (0 until a status has been seen), then its data.
    UBYTE mMessageBuffer[kBufferSize] = {};
    UWORD mCurrentLength = 0;
    bool mInSysex = false;
    bool mInSysCommon = false;
    UBYTE mExpectedSysCommonLength = 0;
    UBYTE mSysexBuffer[kBufferSize] = {};
    UWORD mSysexLength = 0;
    UBYTE mReadBuffer[kBufferSize] = {};
    // Unhandled traffic of this tick, method OFF_NODE_MIDI.
    cJVNetMessage mOffNodeOutput;
    std::atomic<bool> mDisabled{false};
};
