#pragma once

// The engine's identification, the net object "VX Box Identification": what
// the engine is (box type, DSP version, board IDs, boot status, network
// settings), and the one place where the engine's mixer configuration and
// input stereo configuration are set, kept in non-volatile storage and handed
// to every subscriber. The engine box creates and deletes it under the
// message-poll lock and attaches the audio core once that exists; engine
// objects read both configurations through gVXIdentification. Syscall thread
// only; no lock of its own. The storage manager, the engine box and the audio
// core must outlive it.
#include "Common/StageBox/InputStereoConfiguration.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/VXBoxIdentificationBase.h"
#include "JVNet/Core/DiscoveryObjectBase.h"
#include "JVNet/Core/Types.h"

#include <QString>

#include <memory>

class cNonVolatileStorageManager;

// What the identification asks of the engine box that owns it: the boot
// status, the board IDs, and the notices for the box's scene manager.
// Called on the syscall thread.
class cVXIdentificationEngineBox
{
public:
    virtual ~cVXIdentificationEngineBox() = default;

    virtual UBYTE GetBootStatus() = 0;
    virtual UBYTE GetInputAudioBoardID() = 0;
    virtual UBYTE GetMainBoardID() = 0;
    // The configuration has changed; showRecall when a show recall set it.
    virtual void SceneManagerNewMixerConfiguration(bool showRecall) = 0;
    virtual void SceneManagerNewInputStereoConfiguration() = 0;
    // The unit was given a new name: what it announces follows.
    virtual void UnitNameChanged(const char* /*name*/) {}
};

// What the identification asks of the engine's audio core device manager,
// which reads the new configuration from the identification itself and is
// handed the one in force before. Called on the syscall thread.
class cVXIdentificationAudioCore
{
public:
    virtual ~cVXIdentificationAudioCore() = default;

    virtual void NewMixerConfiguration(const sMixerConfigurationSettings& previous) = 0;
    virtual void NewInputStereoConfiguration(const sInputConfigurationSettings& previous) = 0;
    // Through the audio core's expander device manager.
    virtual void LoadOfflineKessrinDevice(UBYTE device) = 0;
};

class cVXIdentification : public cVXBoxIdentificationBase
{
public:
    static constexpr const char* kName = "VX Box Identification";
    static constexpr UWORD kNumberOfParameters = 7;

    enum eEngineMethod : UWORD
    {
        GET_DSP_VERSION = 0x108,
        SET_MIXER_CONFIGURATION = 0x109,
        SET_INPUT_STEREO_CONFIGURATION = 0x10A,
        SYNC_FILE_SYSTEMS = 0x111,
        LOAD_OFFLINE_KESSRIN_DEVICE = 0x112,
        GET_JUMPER_SETTINGS = 0x113,
        GET_INPUT_AUDIO_BOARD_ID = 0x114,
        GET_MAIN_BOARD_ID = 0x115,
    };
    enum eEngineParameter : UWORD
    {
        MIXER_CONFIGURATION_PARAMETER = 0x1002,
        INPUT_STEREO_CONFIGURATION_PARAMETER = 0x1003,
        AUDIO_CORE_CREATED_PARAMETER = 0x1004,
    };

    static constexpr int kDSPVersionLength = 12;
    static constexpr UWORD kNumberOfJumpers = 4;
    // The byte after a configuration that a new subscriber is sent.
    static constexpr UBYTE kNewSubscriberFlag = 0xFF;
    // A configuration message: the wire form, then the show-recall flag byte.
    static constexpr UWORD kMixerConfigurationMessageLength = sMixerConfigurationSettings::kJVNetMessageLength + 1;
    static constexpr UWORD kInputStereoConfigurationMessageLength =
        sInputConfigurationSettings::kJVNetMessageLength + 1;

    // The guards around the configurations in non-volatile storage.
    static constexpr UWORD kStartSentinel = 0x5D1E;
    static constexpr UWORD kEndSentinel = 0xE1D5;
    static constexpr UWORD kMixerConfigurationStorageSize = sizeof(sMixerConfigurationSettings);
    static constexpr UWORD kInputStereoConfigurationStorageSize = sizeof(sInputConfigurationSettings);

    // Prefix lengths 0 to 32 and their dotted subnet masks.
    static constexpr int kNumberOfSubnetMasks = 33;
    static const char* const SUBNET_MASKS_TO_NETWORK_BITS_ARRAY[kNumberOfSubnetMasks];

    // Takes its four storage blocks in order (start guard, mixer configuration,
    // input stereo configuration, end guard); with a guard wrong the defaults
    // are stored: 10 mono groups, 10 mono auxes, one PAFL bus, main mode LR
    // with the stereo LR flag, every input pair mono. The unit type comes from
    // the setting "Setup/ConsoleID" (default 1). The engine box is required;
    // without one, its answers are traced and read as 0.
    cVXIdentification(cVXIdentificationEngineBox* engineBox, cNonVolatileStorageManager& storage,
                      const QString& unitNameFilePath);
    ~cVXIdentification() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    void GetBoxType(const cJVNetMessage& request) override;
    UBYTE GetBootStatus() override;
    // DHCP on keeps the addresses; off takes each of the three 15-character
    // fields without trailing blanks. Nothing is replied or informed.
    void SetNetworkSettingsFromMessage(const cJVNetMessage& message) override;
    void GetNetworkSettings(const cJVNetMessage& request) override;

    // The engine's audio core exists: told of every configuration change from now on.
    void SetACDM(cVXIdentificationAudioCore* audioCore);
    bool IsAudioCoreAttached() const { return mAudioCore != nullptr; }
    // Keeps at most 12 characters.
    void SetDSPVersion(const char* version);
    const char* GetDSPVersion() const { return mDSPVersion; }
    void SetUnitType(eUnitType unitType) { mUnitType = unitType; }
    eUnitType GetUnitType() const { return mUnitType; }

    // A configuration message (method 0x109, or parameter 0x1002 when
    // asParameter): a valid, different configuration is stored and the audio
    // core and the scene manager are told; the message goes to the subscribers
    // of 0x1002 in either case. A message too short for the layout is refused.
    bool SetMixerConfiguration(cJVNetMessage& message, bool asParameter);
    // The same for the input stereo configuration (0x10A, parameter 0x1003),
    // stored as it comes.
    bool SetInputStereoConfiguration(cJVNetMessage& message, bool asParameter);

    const sMixerConfigurationSettings& GetMixerConfiguration() const { return mMixerConfiguration; }
    const sInputConfigurationSettings& GetInputStereoConfiguration() const { return mInputStereoConfiguration; }
    const sIdentificationNetworkSettings& GetNetworkSettingsValues() const { return mNetworkSettings; }

    void ClearNetworkStrings();
    void InitialiseToDefaultNetworkSettings();

    // The prefix length of an exact mask of the table, searched from 32 down; -1 for none.
    static int NetworkBitsFromSubnetMask(const char* mask);
    // The mask of a decimal prefix length 0 to 32; null for anything else.
    static const char* SubnetMaskFromNetworkBitString(const QString& bits);

private:
    // True when the configuration was stored: valid and not the one in force.
    bool ApplyMixerConfiguration(const sMixerConfigurationSettings& configuration);
    void TraceMixerConfiguration(const char* label, const sMixerConfigurationSettings& configuration);
    void StoreConfigurations();
    void LoadConfigurations();
    void ReplyByte(const cJVNetMessage& request, UBYTE value);

    cVXIdentificationEngineBox* mEngineBox;
    cVXIdentificationAudioCore* mAudioCore = nullptr;
    eUnitType mUnitType = UNIT_TYPE_UNKNOWN;

    // Blocks of non-volatile storage; the configurations below are their working copies.
    UBYTE* mStoredStartSentinel = nullptr;
    UBYTE* mStoredMixerConfiguration = nullptr;
    UBYTE* mStoredInputStereoConfiguration = nullptr;
    UBYTE* mStoredEndSentinel = nullptr;
    // Stands in for the blocks when the storage could give none.
    std::unique_ptr<UBYTE[]> mUnkeptStorage;

    sMixerConfigurationSettings mMixerConfiguration;
    sInputConfigurationSettings mInputStereoConfiguration;
    char mDSPVersion[kDSPVersionLength + 1] = "";
    sIdentificationNetworkSettings mNetworkSettings;
};

// The engine's identification, for the engine objects that read the unit name
// and the configurations. Set by the identification's owner; cleared when the
// identification it names is deleted.
extern cVXIdentification* gVXIdentification;
