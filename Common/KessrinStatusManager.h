#pragma once

// The status of the ten expander positions of one attachment point (the
// Ulvrin port or an I/O port), received from that point's expander status
// net object and told to a parent before and after a change. So far it holds
// the ten positions at their defaults and makes its links to the status
// object; receiving and answering the status come with the expanders.
// Created by the engine box (and the editor application) under the
// message-poll lock and owned by it; syscall thread only; no lock.
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <array>

class cKessrinStatusManagerParent;

class cKessrinStatusManager : public cNetObject
{
public:
    enum eKessrinLocation : SLONG
    {
        KESSRIN_LOCATION_ULVRIN_PORT = 0,
        KESSRIN_LOCATION_IO_PORT_1 = 1,
        KESSRIN_LOCATION_IO_PORT_2 = 2,
    };
    // 32 bits wide where it is kept; the other product types come with the expanders.
    enum eAudioRackProductType : SLONG
    {
        AUDIO_RACK_PRODUCT_NONE = 13,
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
    static constexpr UBYTE kNumberOfDevices = 10;
    static constexpr UWORD kNumberOfParameters = kNumberOfDevices;
    // The device status of position i arrives on PARAMETER_BASE + i from this parameter + i of the
    // status object.
    static constexpr UWORD kSourceFirstParameter = 4117;

    // parent may be null.
    cKessrinStatusManager(cKessrinStatusManagerParent* parent, eKessrinLocation location, const char* name,
                          UWORD numberOfParameters);
    ~cKessrinStatusManager() override;

    // Links the ten device statuses of the named status object to this object, each delivered
    // at once when the link is made. Any thread: the system builder takes its own lock.
    void CreateAssignments(const char* sourceName);

    eKessrinLocation GetLocation() const { return mLocation; }
    cKessrinStatusManagerParent* GetParent() const { return mParent; }
    // Position 0 for a position above 9.
    const sKessrinDeviceStatus& GetDeviceStatus(UBYTE position) const;

    // What the patch bay asks of the attachment point. The product table is not
    // built yet, so no position holds a product of a kind that counts: all
    // three answer false while no expander is known.
    virtual bool AreAnyKessrinDevicesPresent() const;
    virtual bool GetIsPZPresent() const;
    virtual bool IsDualMasterDevicePresent() const;
    // Whether a source (its audio source type and number) lies on an analogue or a digital input
    // card of a connected expander; no card is known while no expander is.
    virtual bool IsAnalogueInputCard(UBYTE sourceType, UWORD sourceNumber) const;
    virtual bool IsDigitalInputCard(UBYTE sourceType, UWORD sourceNumber) const;
    // Source types 1 and 2 (the I/O ports) and 3 (the PZ port) belong to locations 1, 2 and 0.
    static bool IsAudioSourcedFromKessrinLocation(eKessrinLocation location, UBYTE sourceType);
    // Per product type, from the product table: 0 for none (and, until the
    // table comes, for every type).
    static UBYTE GetNumberOfInputsPerCard(eAudioRackProductType type);
    static UBYTE GetNumberOfCards(eAudioRackProductType type);
    // No card type with digital gain assistance is known yet.
    static bool CardHasDigitalAssistance(UBYTE cardType);

private:
    std::array<sKessrinDeviceStatus, kNumberOfDevices> mDevices;
    cKessrinStatusManagerParent* mParent;
    eKessrinLocation mLocation;
};
