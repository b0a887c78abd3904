#pragma once

// What the engine's identification ("VX Box Identification") and the surface's
// ("Surface Identification") share: the net object that tells other units what
// this unit is (box type and version, boot status, unit name, network
// settings, network connections) and carries its MIDI channel. The discovery
// objects of other units ask it one question at a time. Syscall thread only:
// its owner (the engine box or the surface) creates and deletes it under the
// message-poll lock; no lock of its own.
#include "JVNet/Core/DiscoveryObjectBase.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <QString>

#include <functional>

// The address, subnet mask and gateway of the unit's network socket; nothing
// fills them in this version, so they stay empty.
class cIPInfoWrapper
{
public:
    static constexpr int kTextSize = 16;

    char mSocketIPAddress[kTextSize] = "";
    char mSocketSubnetMask[kTextSize] = "";
    char mSocketGateway[kTextSize] = "";
};

// The network settings an identification keeps: a DHCP flag and three dotted
// addresses of up to 15 characters, each in a 16-byte field.
struct sIdentificationNetworkSettings
{
    static constexpr int kTextSize = 16;
    static constexpr const char* kDefaultAddress = "192.168.1.80";
    static constexpr const char* kDefaultSubnetMask = "255.255.255.0";
    static constexpr const char* kDefaultGateway = "192.168.1.254";

    // DHCP off and the three defaults.
    void SetDefaults();
    // DHCP untouched; the three texts empty.
    void ClearStrings();

    bool mDHCP = false;
    char mAddress[kTextSize] = "";
    char mSubnetMask[kTextSize] = "";
    char mGateway[kTextSize] = "";
};

class cVXBoxIdentificationBase : public cNetObject
{
public:
    // Questions and commands every identification answers; replies go to the asker with M_REPLY_OK.
    enum eMethod : UWORD
    {
        GET_BOX_TYPE = 0x100,
        GET_BOOT_STATUS = 0x101,
        GET_VERSION_STRING = 0x102,
        GET_UNIT_NAME = 0x103,
        SET_UNIT_NAME = 0x104,
        GET_NETWORK_SETTINGS = 0x105,
        SET_NETWORK_SETTINGS = 0x106,
        GET_SOCKET_NETWORK_SETTINGS = 0x107,
    };
    enum eParameter : UWORD
    {
        MIDI_CHANNEL_PARAMETER = 0x1000,
        NUMBER_OF_CONNECTIONS_PARAMETER = 0x1001,
    };

    // The software version every identification reports, without a NUL on the wire.
    static constexpr const char* kVersionText = "V1.30 - Rev. 80199";
    static constexpr UWORD kVersionTextLength = 18;
    static constexpr int kUnitNameLength = 16;
    static constexpr const char* kDefaultUnitName = "Trelon Editor";
    // A set-unit-name command: the name NUL-padded to 16 bytes, then a NUL. A shorter one is taken
    // as if NUL-padded; an empty one carries no name.
    static constexpr UWORD kMinimumSetUnitNameLength = 1;
    // Flag, address, mask, gateway in 16-byte fields.
    static constexpr UWORD kNetworkSettingsLength = 49;
    static constexpr int kNetworkSettingsAddressOffset = 1;
    static constexpr int kNetworkSettingsSubnetMaskOffset = 17;
    static constexpr int kNetworkSettingsGatewayOffset = 33;
    // Three 16-byte NUL-terminated texts.
    static constexpr UWORD kSocketNetworkSettingsLength = 3 * cIPInfoWrapper::kTextSize;

    // Registers on the tick scan (for the connection count). The unit name
    // starts as the default; a new name is written to the file at unitNameFilePath.
    cVXBoxIdentificationBase(const char* name, UWORD numberOfParameters, const QString& unitNameFilePath);
    // Unregisters.
    ~cVXBoxIdentificationBase() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    // Tells the subscribers of the connection count when it has changed.
    void ActionTick() override;
    // The MIDI channel and the connection count; anything else is the net object's.
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // Replies to the asker with the box type text and its NUL.
    virtual void GetBoxType(const cJVNetMessage& request) = 0;
    // Sent as one byte; 0 means the unit came up normally.
    virtual UBYTE GetBootStatus() = 0;
    virtual void SetNetworkSettingsFromMessage(const cJVNetMessage& message) = 0;
    // Replies to the asker with the 49 bytes of the network settings.
    virtual void GetNetworkSettings(const cJVNetMessage& request) = 0;
    // Replies with the socket's address, mask and gateway as three 16-byte texts.
    virtual void GetSocketNetworkSettings(const cJVNetMessage& request);

    // At most 16 characters are kept; when the 16th is a space, the trailing
    // spaces go. The name is then written to the unit-name file by the
    // process's file worker (cJVNetPendingFiles), never on the calling thread.
    void SetUnitName(const char* name);
    // The name of a set-unit-name command, its missing bytes taken as NULs; an empty payload is refused.
    bool SetUnitNameFromMessage(const cJVNetMessage& message);
    // The default name, as at every start.
    void LoadUnitName();
    // The first line of the unit-name file, at most 16 characters; false, with a trace, when the
    // file cannot be read; a name still waiting for its write is read in the file's place. Nothing
    // calls it at start: the name is the default whenever the unit starts.
    bool ReadUnitNameFromFile();
    // Byte 0 of the message, without telling anyone; an empty message is refused.
    bool SetMIDIChannelNumber(const cJVNetMessage& message);

    const char* GetUnitName() const { return mUnitName; }
    UBYTE GetMIDIChannelNumber() const { return mMIDIChannelNumber; }
    UBYTE GetNumberOfNetworkConnections() const { return mNumberOfNetworkConnections; }
    const cIPInfoWrapper& GetIPInfo() const { return mIPInfo; }
    const QString& GetUnitNameFilePath() const { return mUnitNameFilePath; }
    // Runs on the file worker before each write of the unit-name file: a test's stand-in for a
    // slow disk.
    void SetBeforeUnitNameWrite(std::function<void()> hook) { mBeforeWrite = std::move(hook); }

protected:
    // M_REPLY_OK with these bytes to the request's sender.
    void Reply(const cJVNetMessage& request, const UBYTE* data, UWORD length);
    // The box name of the unit type, a space, the version and a NUL. Only
    // types 1 and 3 have a name; any other is traced and named "TrelonUnknown".
    void ReplyBoxType(const cJVNetMessage& request, eUnitType unitType);
    // The 49 bytes of the network settings: the DHCP flag, then each text in
    // its 16-byte field, its unused bytes NULs or, when blankPadded, blanks.
    void ReplyNetworkSettings(const cJVNetMessage& request, const sIdentificationNetworkSettings& settings,
                              bool blankPadded);
    // A new subscriber's current value, with the method it asked for.
    void SendToNewSubscriber(UWORD connectionId, UWORD handle, UWORD destinationMethod, const UBYTE* data,
                             UWORD length);
    // A value of this object to every subscriber of the parameter.
    void InformParameter(UWORD parameter, const UBYTE* data, UWORD length);
    // False, with an error trace naming the method, when the payload is shorter than minimum.
    bool CheckPayloadLength(const cJVNetMessage& message, UWORD minimum) const;

    // Copies at most size - 1 characters of the text at offset, stopping at a
    // NUL or at the end of the data, and terminates it.
    static void CopyBoundedText(const cJVNetMessage& message, int offset, char* destination, int size);

private:
    // As a file made with QFile's default.
    static constexpr unsigned kUnitNameFileMode = 0666;

    bool WriteUnitNameToFile();

    char mUnitName[kUnitNameLength + 1] = "";
    UBYTE mMIDIChannelNumber = 0;
    UBYTE mNumberOfNetworkConnections = 0;
    cIPInfoWrapper mIPInfo;
    QString mUnitNameFilePath;
    std::function<void()> mBeforeWrite;
};
