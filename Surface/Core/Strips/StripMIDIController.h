#pragma once

// One of the surface's 32 MIDI strips: its fader, six rotaries and mute, PAFL
// and mix keys control nothing in the mixer but send user-set MIDI messages,
// and follow the values an outside device sends back through the MIDI strip
// matcher. The ten message settings and three "local" key flags are kept in
// non-volatile storage; a versioned status takes part in scenes. A local
// fader move holds off incoming fader values for 26 ticks, so the fader does
// not fight the device's echo. Made once by the channel list under the
// message-poll lock; messages, ticks and the bank bindings' calls on the
// syscall thread; no lock.
#include "Common/Qt/GuardedStorageBlock.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Types.h"
#include "Surface/Core/Strips/ChannelStripControl.h"

#include <array>
#include <string>
#include <utility>

class cNonVolatileStorageManager;

// One MIDI message setting, also its storage image.
struct sCustomMIDIMessage
{
    static constexpr UBYTE kMaximumLength = 15;

    UBYTE mLength = 0;
    // A byte 0xFF stands for the value.
    UBYTE mBytes[kMaximumLength] = {};
    // The value last sent or received with this message.
    UBYTE mLastValue = 0;
};
static_assert(sizeof(sCustomMIDIMessage) == 17, "the storage image of a MIDI message setting");

class cStripMIDIController : public cChannelStripControl
{
public:
    static constexpr UWORD kNumberOfParameters = 78;
    static constexpr UBYTE kNumberOfStrips = 32;
    static constexpr const char* kNameFormat = "Surface Strip, MIDI %02d";
    static constexpr const char* kMatcherName = "MIDI Strip Matcher";
    static constexpr const char* kSurfaceMIDIManagerName = "Surface MIDI Manager";
    static constexpr const char* kNameColourManagerName = "MIDI Strip Name Colour Manager";
    static constexpr const char* kSceneSafeManagerName = "Surface Scene Safe Manager";

    // The ten messages, in storage, status and parameter order.
    enum eMessage : UBYTE
    {
        FADER_MESSAGE = 0,
        FIRST_ROTARY_MESSAGE = 1,
        MUTE_MESSAGE = 7,
        PAFL_MESSAGE = 8,
        MIX_MESSAGE = 9,
        kNumberOfMessages = 10,
    };
    // The three keys, in local-flag order.
    enum eKey : UBYTE
    {
        MUTE_KEY = 0,
        PAFL_KEY = 1,
        MIX_KEY = 2,
        kNumberOfKeys = 3,
    };

    enum eMIDIParameter : UWORD
    {
        M_MIDI_OUT = 0x1029,
        M_FIRST_SETTING = 0x102A,     // ten settings: count, then the bytes
        M_FIRST_LOCAL = 0x1034,       // three booleans
        M_FIRST_MIDI_VALUE = 0x1037,  // ten values received as MIDI
        M_FADER_POSITION = 0x1041,    // UWORD
        M_FIRST_ROTARY_POSITION = 0x1042, // six UWORDs
        M_MUTE_STATE = 0x1048,
        M_MUTE_KEY = 0x1049,
        M_PAFL_STATE = 0x104A,
        M_PAFL_KEY = 0x104B,
        M_MIX_LED_STATE = 0x104C,
        M_MIX_KEY = 0x104D,
    };

    static_assert(M_MIX_KEY - PARAMETER_BASE + 1 == kNumberOfParameters, "the strip's last parameter");
    static_assert(M_FIRST_MIDI_VALUE == M_FIRST_LOCAL + kNumberOfKeys && M_FADER_POSITION == M_FIRST_MIDI_VALUE + 10,
                  "one parameter a message or key");

    static constexpr UWORD kStartSentinel = 7035;
    static constexpr UWORD kEndSentinel = 1056;
    static constexpr UBYTE kStatusVersion = 2;
    // Ticks an incoming fader value is held off after a local move, less one.
    static constexpr int kFaderHoldOffTicks = 25;

    // The prefix names the surface's own objects; offline, the strip's MIDI also goes to the surface MIDI
    // manager's own parser.
    cStripMIDIController(const char* name, const char* prefix, sChannelStripKey key, cBankSwitcherManager* manager,
                         const sStripEngine& engine, cNonVolatileStorageManager& storage, bool offline = false);

    const char* GetStripClassName() const override { return "cStripMIDIController"; }
    void EntrypointMessage(cJVNetMessage& message) override;
    void ActionTick() override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // Listeners.
    void SurfaceMute(bool on, cStripListenerSwitches* origin) override;
    void SurfacePAFL(bool on, cStripListenerSwitches* origin) override;
    void SurfaceMix(bool on, cStripListenerSwitches* origin) override;
    void SurfaceMixAssign(cStripListenerSwitches*) override {}
    void SurfaceFader(eFaderType type, UWORD value, UWORD raw, cStripListenerFader* origin) override;
    void SurfaceRotaryValue(UBYTE row, UWORD value, cStripListenerRotary* origin) override;
    tRotaryState GetRotaryState(UBYTE row) const override;
    tFaderState GetFaderState(eFaderType type) const override;
    void NewRotaryMode(UBYTE) override {}
    bool GetMixLEDOn() const override { return mMixLEDOn; }
    bool GetOnIcon() const override { return false; }
    bool GetPreIcon() const override { return false; }

    // While set, a recall with safes (method 14) leaves the strip alone.
    void SetRecallFlag(bool on) { mRecallFlag = on; }
    bool GetRecallFlag() const { return mRecallFlag; }

    // What the tests and the touch screen read.
    const sCustomMIDIMessage& GetMessage(UBYTE message) const { return *mMessages[message]; }
    bool GetLocal(UBYTE key) const { return *mLocals[key] != 0; }
    int GetFaderHoldOff() const { return mFaderHoldOff; }
    bool IsTrackingChanges() const { return mTrackingChanges; }
    bool IsChanged() const { return mChanged; }
    UBYTE GetStripNumber() const { return mKey.mChannelStripTypeNumber; }

    // The default of a message for strip n.
    static sCustomMIDIMessage DefaultMessage(UBYTE message, UBYTE strip);
    // A key's value as MIDI: 1 to 63 off, 64 to 127 on; 0 and 128 and above leave it as it is.
    static bool GetSwitchOnOffFromMIDIValue(UBYTE value, bool current);

private:
    typedef cGuardedStorageBlock<sCustomMIDIMessage, sCustomMIDIMessage, sCustomMIDIMessage, sCustomMIDIMessage,
                                 sCustomMIDIMessage, sCustomMIDIMessage, sCustomMIDIMessage, sCustomMIDIMessage,
                                 sCustomMIDIMessage, sCustomMIDIMessage, UBYTE, UBYTE, UBYTE>
        tStored;
    template <size_t... tIndices>
    void PointAtStorage(std::index_sequence<tIndices...>);

    void InitialiseDefaultSettings();
    void InitialiseDefaultValues();
    void CreateAssignments(bool offline);
    void CreateMIDIStripMatcherAssignments();
    void SendMIDIMessage(sCustomMIDIMessage& message, UBYTE value);

    // Keys: the LED state each shows, and what a press does.
    bool& KeyState(UBYTE key);
    UWORD KeyStateParameter(UBYTE key) const { return UWORD(M_MUTE_STATE + 2 * key); }
    void UpdateKeyLED(UBYTE key, bool on, cStripListenerSwitches* origin);
    void SurfaceKey(UBYTE key, bool on, cStripListenerSwitches* origin);
    void SurfaceKeyPressed(UBYTE key, bool on, cStripListenerSwitches* origin);

    void SetFaderRawValue(UWORD position);
    void SetRotaryValue(UBYTE row, UWORD value);
    void ReceivedMIDIValue(UBYTE message, UBYTE value);

    void GetStatus(const cJVNetMessage& message);
    void SetStatus(const cJVNetMessage& message);
    void UpdateCurrentStore(const cJVNetMessage& message);
    void SetTrackingChanges(const cJVNetMessage& message);
    // Length and bytes; a stored length above 15 is mended to 3 first.
    void AddSettingToMessage(UBYTE message, cJVNetMessage& out);
    // One setting at offset, which moves past it; false when the status is too short.
    bool GetSettingFromMessage(const cJVNetMessage& in, UWORD& offset, sCustomMIDIMessage& setting) const;
    void StripMIDISetting(UBYTE message, cJVNetMessage& in);
    void SetLocal(UBYTE key, const cJVNetMessage& in);
    void InformOthersOfNewSetting(UBYTE message);
    void InformOthersOfNewSwitchLocal(UBYTE key);
    // The parameter messages of this class; false for one it does not take.
    bool MIDIParameterMessage(cJVNetMessage& message);
    bool ReadBool(const cJVNetMessage& message, bool& on) const;
    void InformBytes(UWORD method, const UBYTE* bytes, UWORD count);
    void Reply(const cJVNetMessage& request, cJVNetMessage& reply) const;

    const std::string mOwnName;
    const std::string mPrefix;
    tStored mStored;
    std::array<sCustomMIDIMessage*, kNumberOfMessages> mMessages{};
    std::array<UBYTE*, kNumberOfKeys> mLocals{};
    bool mTrackingChanges = false;
    bool mChanged = false;
    int mFaderHoldOff = -1;
    bool mMixLEDOn = false;
    bool mRecallFlag = false;
};
