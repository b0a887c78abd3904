#pragma once

// The expander model shared by everything that reaches expanders: product
// types, positions, attachment points, I/O card type IDs, the constant device
// table and the classification of each; and cKessrinStatusManager, the status
// of the ten positions of one attachment point (the Ulvrin port or an I/O
// port), received from that point's expander status net object and told to a
// parent before and after a change that matters to patching. Created by the
// engine box (and the editor application) under the message-poll lock and
// owned by it; syscall thread only; no lock.
#include "Common/StageBox/AudioSource.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <array>

class cKessrinStatusManagerParent;

// The row of the constant device table: what a board reports in discovery and what it carries.
struct sAudioRackDevice
{
    UBYTE mBoardID;
    char mName[32];
    UBYTE mNumberOfCards;
    UBYTE mNumberOfInputs;
    UBYTE mNumberOfOutputs;
    SLONG mProductType;
};

class cKessrinStatusManager : public cNetObject
{
public:
    enum eKessrinLocation : SLONG
    {
        KESSRIN_LOCATION_ULVRIN_PORT = 0,
        KESSRIN_LOCATION_IO_PORT_1 = 1,
        KESSRIN_LOCATION_IO_PORT_2 = 2,
    };
    // 32 bits wide where it is kept.
    enum eAudioRackProductType : SLONG
    {
        AUDIO_RACK_PRODUCT_KQ32 = 0,
        AUDIO_RACK_PRODUCT_KQ168 = 1,
        AUDIO_RACK_PRODUCT_KQ164 = 2,
        AUDIO_RACK_PRODUCT_KQ_HUB = 3,
        AUDIO_RACK_PRODUCT_OW2412 = 4,
        AUDIO_RACK_PRODUCT_OW84 = 5,
        AUDIO_RACK_PRODUCT_OY168 = 6,
        AUDIO_RACK_PRODUCT_PZ4816 = 7,
        AUDIO_RACK_PRODUCT_KQ012 = 8,
        AUDIO_RACK_PRODUCT_KQ88 = 9,
        AUDIO_RACK_PRODUCT_PZ_DUAL_MASTER = 10,
        AUDIO_RACK_PRODUCT_KQ_DUAL_MASTER = 11,
        AUDIO_RACK_PRODUCT_QUARVEL_DUAL_MASTER = 12,
        AUDIO_RACK_PRODUCT_NONE = 13,
    };
    // A position, which is also the device ID on the link.
    enum eKessrinDevice : SLONG
    {
        KQ_1_PRIMARY = 0,
        KQ_1_SECONDARY = 1,
        KQ_2_PRIMARY = 2,
        KQ_2_SECONDARY = 3,
        KQ_3_PRIMARY = 4,
        KQ_3_SECONDARY = 5,
        KQ_4_PRIMARY = 6,
        KQ_4_SECONDARY = 7,
        PRIMARY_HUB = 8,
        SECONDARY_HUB = 9,
        INVALID_KESSRIN_DEVICE = 10,
    };

    // The status of one position.
    struct sKessrinDeviceStatus
    {
        bool mPresent = false;
        UBYTE mBoardID = 0xFF;
        SLONG mUpdateState = 0;
        bool mLocked = false;
        bool mPSU1Good = false;
        bool mPSU2Good = false;
        bool mLinkAUp = false;
        bool mLinkBUp = false;
        UBYTE mCardType[4] = {0, 0, 0, 0};
        bool mThruMode = false;
        UBYTE mFirstInputPortNumber = 0;
        UBYTE mFirstOutputPortNumber = 0;
        eAudioRackProductType mProductType = AUDIO_RACK_PRODUCT_NONE;
        bool mZyActive = false;
        UBYTE mAdditionalStatus = 0;
    };

    static constexpr const char* kStageBoxName = "Stagebox Kessrin Status Manager";
    static constexpr const char* kStageBoxPortBNameFormat = "Stagebox PortB Kessrin Status Manager, %d";
    static constexpr const char* kStageBoxSourceName = "Stagebox PZ NetObject";
    static constexpr const char* kStageBoxPortBSourceNameFormat = "Stagebox Port B Plus Kessrin Option Card, %d";
    static constexpr UBYTE kNumberOfDevices = 10;
    static constexpr UWORD kNumberOfParameters = kNumberOfDevices;
    // The device status of position i arrives on PARAMETER_BASE + i from this parameter + i of the
    // status object.
    static constexpr UWORD kSourceFirstParameter = 4117;
    static constexpr UWORD kDeviceStatusLength = 32;
    static constexpr UBYTE kNumberOfAudioRackDevices = 18;
    static constexpr UBYTE kNumberOfCardDescriptions = 22;
    static constexpr UBYTE kQuarvelIOCard = 254;
    static constexpr UBYTE kDualMasterCard = 253;
    static const sAudioRackDevice kAudioRackDevices[kNumberOfAudioRackDevices];

    // parent may be null.
    cKessrinStatusManager(cKessrinStatusManagerParent* parent, eKessrinLocation location, const char* name,
                          UWORD numberOfParameters);
    ~cKessrinStatusManager() override;

    // Links the ten device statuses of the named status object to this object, each delivered
    // at once when the link is made. Any thread: the system builder takes its own lock.
    void CreateAssignments(const char* sourceName);
    void DestroyDrivers();

    void EntrypointMessage(cJVNetMessage& message) override;

    eKessrinLocation GetLocation() const { return mLocation; }
    cKessrinStatusManagerParent* GetParent() const { return mParent; }
    // Position 0 for a position above 9.
    const sKessrinDeviceStatus& GetDeviceStatus(UBYTE position) const;

    // ---- questions of patching, the channel mapper and the surface
    virtual bool AreAnyKessrinDevicesPresent() const;
    virtual bool AreAnyQuarvelDevicesPresent() const;
    virtual bool GetIsPZPresent() const;
    virtual bool IsDualMasterDevicePresent() const;
    // 13 for a position that is not present; a position above 9 is traced and read as 0.
    eAudioRackProductType GetAudioRackProductType(eKessrinDevice device) const;
    eAudioRackProductType GetAudioRackProductType(UBYTE index) const;
    static UBYTE GetKessrinDeviceIDFromDevice(eKessrinDevice device);
    static eKessrinDevice GetKessrinDeviceFromDeviceID(UBYTE deviceID);
    bool IsDeviceConnected(const sAudioSource& source) const;
    // Null when no present device holds the port.
    const sKessrinDeviceStatus* GetDeviceStatusForInputPortNumber(UBYTE port) const;
    bool IsAnalogueInputCard(const sAudioSource& source) const;
    bool IsDigitalInputCard(const sAudioSource& source) const;
    static bool IsAudioSourcedFromKessrinLocation(const sAudioSource& source, eKessrinLocation& location);
    // Whether the source lies at that one location.
    static bool IsAudioSourcedFromKessrinLocation(eKessrinLocation location, const sAudioSource& source)
    {
        eKessrinLocation found = location;
        return IsAudioSourcedFromKessrinLocation(source, found) && found == location;
    }

    // ---- the model: pure functions of product types and card IDs
    // The representative row of a type; null for 13 and (traced) for an unknown type.
    static const sAudioRackDevice* GetAudioRackDevice(eAudioRackProductType type);
    static UBYTE GetNumberOfCards(eAudioRackProductType type);
    static UBYTE GetNumberOfInputsPerCard(eAudioRackProductType type);
    static UBYTE GetNumberOfOutputsPerCard(eAudioRackProductType type);
    static bool IsKessrinDevice(eAudioRackProductType type);
    static bool IsQuarvelDevice(eAudioRackProductType type);
    static bool IsHubDevice(eAudioRackProductType type);
    static bool IsCascadableDevice(eAudioRackProductType type);
    static bool HasLocalIO(eAudioRackProductType type);
    static bool IsDualMasterDevice(eAudioRackProductType type);
    static bool DeviceUsesKessrinMicPrePack(eAudioRackProductType type);
    static bool DeviceUsesPZMicPrePack(eAudioRackProductType type);
    static bool IsAnalogueInputCard(UBYTE cardType);
    static bool IsDigitalInputCard(UBYTE cardType);
    static bool CardHasDigitalAssistance(UBYTE cardType);
    // The engine's description of a card ID: "Invalid Card ID" from 22 up.
    static const char* GetCardDescription(UBYTE cardType);

protected:
    // Each is told once per changed field of a position; nothing here.
    virtual void InformPresentChanged(UBYTE) {}
    virtual void InformBoardIdChanged(UBYTE) {}
    virtual void InformUpdateStateChanged(UBYTE) {}
    virtual void InformLockedChanged(UBYTE) {}
    virtual void InformPSU1GoodChanged(UBYTE) {}
    virtual void InformPSU2GoodChanged(UBYTE) {}
    virtual void InformLinkAChanged(UBYTE) {}
    virtual void InformLinkBChanged(UBYTE) {}
    virtual void InformIOCardsChanged(UBYTE) {}
    virtual void InformThruModeChanged(UBYTE) {}
    virtual void InformZyActiveChanged(UBYTE) {}
    virtual void InformAdditionalStatusChanged(UBYTE) {}
    virtual void InformStatusChanging(UBYTE) {}
    virtual void InformStatusChanged(UBYTE) {}

private:
    void DeviceStatusMessageRecieved(UBYTE position, const cJVNetMessage& message);
    void StoreInformedFields(UBYTE position, const sKessrinDeviceStatus& received);
    // The present position whose input range holds the port; kNumberOfDevices when none.
    UBYTE FindDeviceForInputPort(UBYTE port) const;
    // The card type of the port's card, or -1 when no card of an expander with cards holds it.
    int CardTypeOfSource(const sAudioSource& source) const;

    std::array<sKessrinDeviceStatus, kNumberOfDevices> mDevices;
    cKessrinStatusManagerParent* mParent;
    eKessrinLocation mLocation;
};
