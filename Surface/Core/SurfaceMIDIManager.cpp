/*
 * Matches a stream of MIDI bytes against stored patterns and reports each hit as a parameter
 * change. A setting is checked for length, completed for running status and put into the match
 * tree as nibbles, while the place of its value byte goes into mValuePositions. Incoming bytes
 * pass through mFixer first, so that both sides compare whole messages. On a match the tree calls
 * back MIDIMatchTriggered, which uses the stored place to pick out the value. The master matcher
 * also keeps the bytes as they were sent, which is what a new subscriber receives.
 */
#include "Surface/Core/SurfaceMIDIManager.h"

#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

namespace
{
// System bytes from 0xF0 up are excluded, so the value marker 0xFF is never taken for a status.
bool IsChannelStatus(UBYTE byte)
{
    return byte >= 0x80 && byte < 0xF0;
}

int DataBytesOf(UBYTE status)
{
    const UBYTE kind = UBYTE(status & 0xF0);
    // Program change and channel pressure carry one data byte, the other channel messages two:
    // 0xC5 masks to 0xC0 and gives 1, 0x93 masks to 0x90 and gives 2.
    return kind == 0xC0 || kind == 0xD0 ? 1 : 2;
}
} // namespace

// ---------------------------------------------------------------- the strip matcher

cMIDIStripMatcher::cMIDIStripMatcher(const std::string& name)
    : cNetObject(name.c_str(), kNumberOfParameters), mTree(std::make_unique<cMIDIMatchManager>(this))
{
    // ProcessByte writes element 0 without a check, so it must exist before the first byte
    // arrives.
    mFixerInput.resize(1);
}

cMIDIStripMatcher::~cMIDIStripMatcher()
{
    // The tree was given this object as its listener, so it goes first, while the object is still
    // whole.
    mTree.reset();
    if (IsRegistered())
    {
        Unregister();
    }
}

void cMIDIStripMatcher::EntrypointMessage(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    if (method >= SETTING_BASE && method < SETTING_BASE + kNumberOfIdentifiers)
    {
        if (!IsReadableSetting(message))
        {
            return;
        }
        // Virtual, so the master matcher records the bytes before the tree is changed.
        MIDISettingMessageReceived(method - SETTING_BASE, message);
        InformOtherObjects(message);
        return;
    }
    if (method >= TRIGGER_BASE && method < TRIGGER_BASE + kNumberOfIdentifiers)
    {
        // A trigger that arrives as a message is only passed on; the tree is not involved.
        InformOtherObjects(message);
        return;
    }
    cNetObject::EntrypointMessage(message);
}

bool cMIDIStripMatcher::IsReadableSetting(const cJVNetMessage& message) const
{
    const UWORD length = message.GetLength();
    // The empty test must come first because the count is itself byte 0. A count of 3 needs at
    // least 4 bytes; a longer message passes and its extra bytes are ignored.
    if (length == 0 || length < 1 + message.GetDataBufferUBYTE(0))
    {
        DEBUG_ERR_TRACE("%s - MIDI setting for identifier %d is shorter than its count (%u bytes)", GetName(),
                        int(message.mMethod - SETTING_BASE), unsigned(length));
        return false;
    }
    return true;
}

void cMIDIStripMatcher::ProcessByte(UBYTE byte)
{
    mFixerInput[0] = byte;
    mFixerOutput.clear();
    mFixer.FixRunningStatus(mFixerInput, mFixerOutput);
    for (const UBYTE fixed : mFixerOutput)
    {
        mTree->ProcessByte(fixed);
    }
}

// Repeats the status once a message is full and another data byte follows: 90 3C FF 3E FF becomes
// 90 3C FF 90 3E FF. The status is added only when that next byte turns up, so no pattern ends in
// a status it did not have.
std::vector<UBYTE> cMIDIStripMatcher::FixPatternRunningStatus(const std::vector<UBYTE>& pattern)
{
    std::vector<UBYTE> fixed;
    // The worst case is a one-byte message kind, where nearly every data byte gains a status.
    fixed.reserve(pattern.size() * 2);
    UBYTE running = 0;
    int perMessage = 0;
    int sinceStatus = 0;
    for (const UBYTE byte : pattern)
    {
        const bool dataOrValue = byte < 0x80 || byte == kValueByte;
        if (IsChannelStatus(byte))
        {
            running = byte;
            perMessage = DataBytesOf(byte);
            sinceStatus = 0;
        }
        else if (!dataOrValue && byte < 0xF8)
        {
            running = 0; // system exclusive and common messages end running status
        }
        else if (dataOrValue && running != 0)
        {
            if (sinceStatus == perMessage)
            {
                fixed.push_back(running);
                sinceStatus = 0;
            }
            ++sinceStatus;
        }
        // Real-time bytes 0xF8 to 0xFE arrive here without touching the running state, and data
        // bytes with no status in force are copied as they are.
        fixed.push_back(byte);
    }
    return fixed;
}

void cMIDIStripMatcher::MIDISettingMessageReceived(int identifier, const cJVNetMessage& message)
{
    // The old pattern must leave the tree first, or the identifier would still trigger on it.
    mTree->RemoveMIDIMatchIdentifierFromTree(identifier);
    const UBYTE count = message.GetDataBufferUBYTE(0);
    std::vector<UBYTE> pattern(count);
    for (UBYTE i = 0; i < count; ++i)
    {
        pattern[i] = message.GetDataBufferUBYTE(1 + i);
    }
    pattern = FixPatternRunningStatus(pattern);
    // Searched in the completed pattern, because the matched bytes have that form too. In 90 3C 7F
    // 3E FF the marker is at 4, but completion moves it to 5. The first marker wins.
    int position = kNoValuePosition;
    for (size_t i = 0; i < pattern.size() && position == kNoValuePosition; ++i)
    {
        if (pattern[i] == kValueByte)
        {
            position = int(i);
        }
    }
    mValuePositions[identifier] = position;
    sMIDIMatchByteListIdentifier entry;
    entry.mIdentifier = identifier;
    entry.mNibbles = cMIDIMatchManager::NibblesForBytes(pattern);
    mTree->AddMIDIMatchNibbleListIdentifierToTree(entry);
}

void cMIDIStripMatcher::MIDIMatchTriggered(SLONG identifier, const std::vector<UBYTE>& bytes)
{
    const auto found = mValuePositions.find(int(identifier));
    if (found == mValuePositions.end())
    {
        DEBUG_ERR_TRACE("Unknown Identifier %d", int(identifier));
        return;
    }
    const int position = found->second;
    // Pattern B0 07 FF has position 2, so incoming B0 07 40 informs 0x40. A pattern without a
    // marker has position -1 and informs 0.
    const UBYTE value = position >= 0 && size_t(position) < bytes.size() ? bytes[size_t(position)] : UBYTE(0);
    InformParameterUBYTE(UWORD(TRIGGER_BASE + identifier), value);
}

// When false, position is left untouched; when true, it may still be kNoValuePosition.
bool cMIDIStripMatcher::GetValuePosition(int identifier, int& position) const
{
    const auto found = mValuePositions.find(identifier);
    if (found == mValuePositions.end())
    {
        return false;
    }
    position = found->second;
    return true;
}

// ---------------------------------------------------------------- the master matcher

cMasterMIDIStripMatcher::cMasterMIDIStripMatcher() : cMIDIStripMatcher(kName) {}

cMasterMIDIStripMatcher::~cMasterMIDIStripMatcher()
{
    mSettings.clear();
}

void cMasterMIDIStripMatcher::MIDISettingMessageReceived(int identifier, const cJVNetMessage& message)
{
    const UBYTE count = message.GetDataBufferUBYTE(0);
    std::vector<UBYTE>& setting = mSettings[identifier];
    // Resizing also drops the tail of a longer earlier setting.
    setting.resize(count);
    for (UBYTE i = 0; i < count; ++i)
    {
        setting[i] = message.GetDataBufferUBYTE(1 + i);
    }
    cMIDIStripMatcher::MIDISettingMessageReceived(identifier, message);
}

void cMasterMIDIStripMatcher::PackMIDISettingMessage(int identifier, cJVNetMessage& message) const
{
    const auto found = mSettings.find(identifier);
    const std::vector<UBYTE> none;
    const std::vector<UBYTE>& setting = found != mSettings.end() ? found->second : none;
    message.SetLength(UWORD(1 + setting.size()));
    // The size fits the count byte because settings are stored from a one-byte count.
    message.SetDataBufferUBYTE(UBYTE(setting.size()), 0);
    for (size_t i = 0; i < setting.size(); ++i)
    {
        message.SetDataBufferUBYTE(setting[i], int(1 + i));
    }
}

void cMasterMIDIStripMatcher::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                              UWORD sourceMethod)
{
    // Only setting parameters need the packed form; triggers and the rest take the base class's
    // way.
    if (sourceMethod < SETTING_BASE || sourceMethod >= SETTING_BASE + kNumberOfIdentifiers)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    cJVNetMessage message;
    message.mConnectionId = connectionId;
    message.mDestination = handle;
    message.mSource = GetHandle();
    message.mMethod = destinationMethod;
    PackMIDISettingMessage(sourceMethod - SETTING_BASE, message);
    SyscallSendMessage(message);
}

// ---------------------------------------------------------------- the surface MIDI manager

cSurfaceMIDIManager::cSurfaceMIDIManager()
    : cMIDIManager(kName, nullptr, kNumberOfParameters), mMatcher(std::make_unique<cMasterMIDIStripMatcher>())
{
}

cSurfaceMIDIManager::~cSurfaceMIDIManager()
{
    mMatcher.reset();
}

void cSurfaceMIDIManager::ProcessMessage(UBYTE byte)
{
    mMatcher->ProcessByte(byte);
    cMIDIManager::ProcessMessage(byte);
}

void cSurfaceMIDIManager::OffNodeMessage(cJVNetMessage& message)
{
    const UWORD length = message.GetLength();
    for (UWORD i = 0; i < length; ++i)
    {
        mMatcher->ProcessByte(message.GetDataBufferUBYTE(i));
    }
    // The bytes were only read above, so the base class gets the message unchanged.
    cMIDIManager::OffNodeMessage(message);
}
