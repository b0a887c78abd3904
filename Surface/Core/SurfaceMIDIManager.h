#pragma once

// The surface's MIDI manager and the matcher behind its MIDI strips. Every
// strip message setting (a MIDI message whose 0xFF byte stands for the value)
// is an identifier of a match tree; incoming MIDI that matches one informs
// that identifier's trigger parameter with the value byte. The master matcher
// also remembers each setting for new subscribers. The surface MIDI manager
// owns the master matcher and feeds it the MIDI it receives on parameter 1
// (from the engine's MIDI manager) before its own parsing; MIDI on parameter 2
// (the strips' own output) is not matched. Created by the surface under the
// message-poll lock; messages and ticks on the syscall thread; no lock.
#include "Common/MIDI/MIDIManager.h"
#include "Common/MIDI/MIDIMatch.h"
#include "Common/MIDI/MIDIRunningStatusFixer.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class cMIDIStripMatcher : public cNetObject, public cMIDIMatchTriggerListener
{
public:
    static constexpr int kNumberOfIdentifiers = 320;
    static constexpr UWORD kNumberOfParameters = 2 * kNumberOfIdentifiers;
    // Setting of identifier i: a count, then that many MIDI bytes.
    static constexpr UWORD SETTING_BASE = PARAMETER_BASE;
    // Trigger of identifier i: the value byte of a match.
    static constexpr UWORD TRIGGER_BASE = PARAMETER_BASE + kNumberOfIdentifiers;
    static constexpr UBYTE kValueByte = 0xFF;
    static constexpr int kNoValuePosition = -1;

    explicit cMIDIStripMatcher(const std::string& name);
    ~cMIDIStripMatcher() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    // One incoming byte, through the running-status fixer, to the tree.
    void ProcessByte(UBYTE byte);
    void MIDIMatchTriggered(SLONG identifier, const std::vector<UBYTE>& bytes) override;
    // The message has been checked: a count and that many bytes.
    virtual void MIDISettingMessageReceived(int identifier, const cJVNetMessage& message);

    // Where an identifier's value byte lies in its completed pattern; absent when never set.
    bool GetValuePosition(int identifier, int& position) const;

    // The pattern completed where it leans on running status, 0xFF counting as a data byte.
    static std::vector<UBYTE> FixPatternRunningStatus(const std::vector<UBYTE>& pattern);

private:
    // True when the message holds its count and that many bytes; else a trace.
    bool IsReadableSetting(const cJVNetMessage& message) const;

    std::unique_ptr<cMIDIMatchManager> mTree;
    std::map<int, int> mValuePositions;
    cMIDIRunningStatusFixer mFixer;
    // Kept between bytes so that a byte allocates nothing.
    std::vector<UBYTE> mFixerInput;
    std::vector<UBYTE> mFixerOutput;
};

class cMasterMIDIStripMatcher : public cMIDIStripMatcher
{
public:
    static constexpr const char* kName = "MIDI Strip Matcher";

    cMasterMIDIStripMatcher();
    ~cMasterMIDIStripMatcher() override;

    void MIDISettingMessageReceived(int identifier, const cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;
    // The last setting of an identifier as a count and its bytes; count 0 when never set.
    void PackMIDISettingMessage(int identifier, cJVNetMessage& message) const;

private:
    std::map<int, std::vector<UBYTE>> mSettings;
};

class cSurfaceMIDIManager : public cMIDIManager
{
public:
    static constexpr const char* kName = "Surface MIDI Manager";
    static constexpr UWORD kNumberOfParameters = 3;

    cSurfaceMIDIManager();
    ~cSurfaceMIDIManager() override;

    void ProcessMessage(UBYTE byte) override;
    void OffNodeMessage(cJVNetMessage& message) override;

    cMasterMIDIStripMatcher* GetMatcher() const { return mMatcher.get(); }

private:
    std::unique_ptr<cMasterMIDIStripMatcher> mMatcher;
};
