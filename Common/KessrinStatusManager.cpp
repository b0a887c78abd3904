#include "Common/KessrinStatusManager.h"

#include "Common/KessrinStatusManagerParent.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Trace.h"

namespace
{
using eType = cKessrinStatusManager::eAudioRackProductType;

// A set of product types or card IDs as bits.
constexpr ULONG Bits(std::initializer_list<int> members)
{
    ULONG bits = 0;
    for (int member : members)
    {
        bits |= ULONG(1) << member;
    }
    return bits;
}

constexpr bool In(ULONG set, SLONG member)
{
    return member >= 0 && member < 32 && ((set >> member) & 1u) != 0;
}

constexpr ULONG kKessrinTypes = Bits({0, 1, 2, 3, 7, 8, 9});
constexpr ULONG kQuarvelTypes = Bits({4, 5, 6});
constexpr ULONG kHubTypes = Bits({3, 7});
constexpr ULONG kCascadableTypes = Bits({1, 2, 5, 6, 8, 9});
constexpr ULONG kLocalIOTypes = Bits({0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12});
constexpr ULONG kDualMasterTypes = Bits({10, 11, 12});
constexpr ULONG kKessrinMicPrePackTypes = Bits({0, 1, 2, 3, 8, 9});
constexpr ULONG kPZMicPrePackTypes = Bits({7});
// Card IDs below 32; the Quarvel IO card (254) is checked on its own.
constexpr ULONG kAnalogueInputCards = Bits({1, 7, 9, 10, 11, 13, 16, 17, 18, 20});
constexpr ULONG kDigitalAssistanceCards = Bits({1, 9, 11, 13, 16, 18, 20});

// The representative row of each product type 0..12.
constexpr UBYTE kRepresentativeRow[] = {0, 3, 5, 8, 10, 11, 12, 13, 6, 7, 15, 16, 17};

constexpr const char kCardDescriptions[cKessrinStatusManager::kNumberOfCardDescriptions][32] = {
    "Not Fitted", "Mic In", "Line Out", "Digital In", "Digital Out", "Mic In DLX -Old", "Line Out DLX",
    "Mic In DLX", "Reserved", "KQ1608 IO", "KQ1604 IO", "PZ4816 IO", "KQ012", "KQ1608 Type2 IO",
    "KQ1608 Type2B IO", "KQ012 Type2", "PZ4816 Type2 IO", "KQ1604 Type2 IO", "KQ88 Mic In", "KQ88 Line Out",
    "KQ88 Mic/Line", "Invalid",
};

// Byte offsets of the device status message.
enum eStatusOffset : UBYTE
{
    STATUS_PRESENT = 9,
    STATUS_BOARD_ID = 10,
    STATUS_UPDATE_STATE = 14,
    STATUS_LOCKED = 15,
    STATUS_PSU1 = 16,
    STATUS_PSU2 = 17,
    STATUS_LINK_A = 18,
    STATUS_LINK_B = 19,
    STATUS_CARDS = 22,
    STATUS_THRU = 26,
    STATUS_ZY = 27,
    STATUS_ADDITIONAL = 28,
    STATUS_FIRST_INPUT = 29,
    STATUS_FIRST_OUTPUT = 30,
    STATUS_PRODUCT_TYPE = 31,
};
} // namespace

const sAudioRackDevice cKessrinStatusManager::kAudioRackDevices[kNumberOfAudioRackDevices] = {
    {0x00, "KQ-32 Proto", 4, 32, 32, 0},        {0x01, "KQ-32", 4, 32, 32, 0},
    {0x02, "KQ-32 sch 1.1", 4, 32, 32, 0},      {0x04, "KQ-1608", 2, 16, 8, 1},
    {0x2C, "KQ-1608LE", 2, 16, 8, 1},           {0x0C, "KQ-1604", 2, 16, 4, 2},
    {0x28, "KQ-012", 1, 0, 16, 8},              {0x54, "KQ-88", 2, 16, 16, 9},
    {0x08, "KQ Hub Proto", 0, 128, 128, 3},     {0x09, "KQ Hub", 0, 128, 128, 3},
    {0x00, "VHT-OW2412", 3, 24, 12, 4},         {0x01, "VHT-OW84", 1, 8, 4, 5},
    {0x02, "VHT-OY168", 2, 16, 8, 6},           {0x30, "PZ4816", 4, 48, 16, 7},
    {0x31, "PZ4816", 4, 48, 16, 7},             {0xFC, "PZ-DualMaster", 4, 128, 128, 10},
    {0xFE, "KQ-DualMaster", 4, 32, 32, 11},     {0xFD, "Quarvel-DualMaster", 4, 64, 64, 12},
};

cKessrinStatusManager::cKessrinStatusManager(cKessrinStatusManagerParent* parent, eKessrinLocation location,
                                             const char* name, UWORD numberOfParameters)
    : cNetObject(name, numberOfParameters, false, false), mParent(parent), mLocation(location)
{
}

cKessrinStatusManager::~cKessrinStatusManager()
{
    DestroyDrivers();
}

void cKessrinStatusManager::DestroyDrivers()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cKessrinStatusManager::CreateAssignments(const char* sourceName)
{
    for (UWORD position = 0; position < kNumberOfDevices; ++position)
    {
        cAudioDriver::QueueLinkCommand(sourceName, UWORD(kSourceFirstParameter + position), GetName(),
                                       UWORD(PARAMETER_BASE + position), false, true, false);
    }
}

void cKessrinStatusManager::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod >= PARAMETER_BASE && message.mMethod < PARAMETER_BASE + kNumberOfDevices)
    {
        DeviceStatusMessageRecieved(UBYTE(message.mMethod - PARAMETER_BASE), message);
        return;
    }
    cNetObject::EntrypointMessage(message);
}

const cKessrinStatusManager::sKessrinDeviceStatus& cKessrinStatusManager::GetDeviceStatus(UBYTE position) const
{
    if (position >= kNumberOfDevices)
    {
        DEBUG_ERR_TRACE("Unknown Device %d", position);
        return mDevices[0];
    }
    return mDevices[position];
}

// ---------------------------------------------------------------- the status message

void cKessrinStatusManager::DeviceStatusMessageRecieved(UBYTE position, const cJVNetMessage& message)
{
    // A short status would leave fields unread: refused whole.
    if (!cAudioDriver::HasPayload(message, kDeviceStatusLength, GetName()))
    {
        return;
    }
    sKessrinDeviceStatus received = mDevices[position];
    auto flag = [&message](UBYTE offset) { return UBYTEToBool(message.GetDataBufferUBYTE(offset)); };
    received.mPresent = flag(STATUS_PRESENT);
    received.mBoardID = message.GetDataBufferUBYTE(STATUS_BOARD_ID);
    received.mUpdateState = message.GetDataBufferUBYTE(STATUS_UPDATE_STATE);
    received.mLocked = flag(STATUS_LOCKED);
    received.mPSU1Good = flag(STATUS_PSU1);
    received.mPSU2Good = flag(STATUS_PSU2);
    received.mLinkAUp = message.GetDataBufferUBYTE(STATUS_LINK_A) != 0;
    received.mLinkBUp = message.GetDataBufferUBYTE(STATUS_LINK_B) != 0;
    for (UBYTE card = 0; card < 4; ++card)
    {
        received.mCardType[card] = message.GetDataBufferUBYTE(STATUS_CARDS + card);
    }
    received.mThruMode = message.GetDataBufferUBYTE(STATUS_THRU) != 0;
    received.mZyActive = flag(STATUS_ZY);
    received.mAdditionalStatus = message.GetDataBufferUBYTE(STATUS_ADDITIONAL);
    received.mFirstInputPortNumber = message.GetDataBufferUBYTE(STATUS_FIRST_INPUT);
    received.mFirstOutputPortNumber = message.GetDataBufferUBYTE(STATUS_FIRST_OUTPUT);
    received.mProductType = eAudioRackProductType(message.GetDataBufferUBYTE(STATUS_PRODUCT_TYPE));

    const sKessrinDeviceStatus& stored = mDevices[position];
    bool relevant = received.mPresent != stored.mPresent || received.mZyActive != stored.mZyActive ||
                    received.mAdditionalStatus != stored.mAdditionalStatus;
    for (UBYTE card = 0; card < 4; ++card)
    {
        relevant = relevant || received.mCardType[card] != stored.mCardType[card];
    }
    relevant = relevant && mParent != nullptr;
    if (relevant)
    {
        mParent->KessrinDeviceStatusChanging(mLocation, mDevices[position]);
        InformStatusChanging(position);
    }
    StoreInformedFields(position, received);
    mDevices[position].mFirstInputPortNumber = received.mFirstInputPortNumber;
    mDevices[position].mFirstOutputPortNumber = received.mFirstOutputPortNumber;
    mDevices[position].mProductType = received.mProductType;
    if (relevant)
    {
        mParent->KessrinDeviceStatusChanged(mLocation, mDevices[position]);
        InformStatusChanged(position);
    }
}

void cKessrinStatusManager::StoreInformedFields(UBYTE position, const sKessrinDeviceStatus& received)
{
    sKessrinDeviceStatus& stored = mDevices[position];
    // Each field that differs is stored and told once.
    struct sBoolField
    {
        bool sKessrinDeviceStatus::*mField;
        void (cKessrinStatusManager::*mInform)(UBYTE);
    };
    static constexpr sBoolField kBoolFields[] = {
        {&sKessrinDeviceStatus::mPresent, &cKessrinStatusManager::InformPresentChanged},
        {&sKessrinDeviceStatus::mLocked, &cKessrinStatusManager::InformLockedChanged},
        {&sKessrinDeviceStatus::mPSU1Good, &cKessrinStatusManager::InformPSU1GoodChanged},
        {&sKessrinDeviceStatus::mPSU2Good, &cKessrinStatusManager::InformPSU2GoodChanged},
        {&sKessrinDeviceStatus::mLinkAUp, &cKessrinStatusManager::InformLinkAChanged},
        {&sKessrinDeviceStatus::mLinkBUp, &cKessrinStatusManager::InformLinkBChanged},
        {&sKessrinDeviceStatus::mThruMode, &cKessrinStatusManager::InformThruModeChanged},
        {&sKessrinDeviceStatus::mZyActive, &cKessrinStatusManager::InformZyActiveChanged},
    };
    if (stored.mBoardID != received.mBoardID)
    {
        stored.mBoardID = received.mBoardID;
        InformBoardIdChanged(position);
    }
    if (stored.mUpdateState != received.mUpdateState)
    {
        stored.mUpdateState = received.mUpdateState;
        InformUpdateStateChanged(position);
    }
    for (const sBoolField& field : kBoolFields)
    {
        if (stored.*field.mField != received.*field.mField)
        {
            stored.*field.mField = received.*field.mField;
            (this->*field.mInform)(position);
        }
    }
    bool cardsChanged = false;
    for (UBYTE card = 0; card < 4; ++card)
    {
        cardsChanged = cardsChanged || stored.mCardType[card] != received.mCardType[card];
        stored.mCardType[card] = received.mCardType[card];
    }
    if (cardsChanged)
    {
        InformIOCardsChanged(position);
    }
    if (stored.mAdditionalStatus != received.mAdditionalStatus)
    {
        stored.mAdditionalStatus = received.mAdditionalStatus;
        InformAdditionalStatusChanged(position);
    }
}

// ---------------------------------------------------------------- questions

bool cKessrinStatusManager::AreAnyKessrinDevicesPresent() const
{
    for (UBYTE position = 0; position < PRIMARY_HUB; ++position)
    {
        if (mDevices[position].mPresent && IsKessrinDevice(mDevices[position].mProductType))
        {
            return true;
        }
    }
    return false;
}

bool cKessrinStatusManager::AreAnyQuarvelDevicesPresent() const
{
    for (UBYTE position = 0; position < PRIMARY_HUB; ++position)
    {
        if (mDevices[position].mPresent && IsQuarvelDevice(mDevices[position].mProductType))
        {
            return true;
        }
    }
    return false;
}

bool cKessrinStatusManager::GetIsPZPresent() const
{
    for (UBYTE position = PRIMARY_HUB; position < kNumberOfDevices; ++position)
    {
        if (mDevices[position].mPresent && mDevices[position].mProductType == AUDIO_RACK_PRODUCT_PZ4816)
        {
            return true;
        }
    }
    return false;
}

bool cKessrinStatusManager::IsDualMasterDevicePresent() const
{
    return mDevices[0].mPresent && IsDualMasterDevice(mDevices[0].mProductType);
}

cKessrinStatusManager::eAudioRackProductType cKessrinStatusManager::GetAudioRackProductType(
    eKessrinDevice device) const
{
    SLONG position = device;
    if (position < 0 || position >= kNumberOfDevices)
    {
        DEBUG_ERR_TRACE("Unknown Device %d", int(device));
        position = 0;
    }
    return GetAudioRackProductType(UBYTE(position));
}

cKessrinStatusManager::eAudioRackProductType cKessrinStatusManager::GetAudioRackProductType(UBYTE index) const
{
    // Callers pass 0..9; anything beyond reads position 0 rather than past the table.
    const sKessrinDeviceStatus& status = mDevices[index < kNumberOfDevices ? index : 0];
    return status.mPresent ? status.mProductType : AUDIO_RACK_PRODUCT_NONE;
}

UBYTE cKessrinStatusManager::GetKessrinDeviceIDFromDevice(eKessrinDevice device)
{
    if (device < 0 || device >= SLONG(kNumberOfDevices))
    {
        DEBUG_ERR_TRACE("Unknown Device %d", int(device));
        return 0;
    }
    return UBYTE(device);
}

cKessrinStatusManager::eKessrinDevice cKessrinStatusManager::GetKessrinDeviceFromDeviceID(UBYTE deviceID)
{
    if (deviceID >= kNumberOfDevices)
    {
        DEBUG_ERR_TRACE("Unknown Device ID %d", int(deviceID));
        return INVALID_KESSRIN_DEVICE;
    }
    return eKessrinDevice(deviceID);
}

UBYTE cKessrinStatusManager::FindDeviceForInputPort(UBYTE port) const
{
    for (UBYTE position = 0; position < kNumberOfDevices; ++position)
    {
        const sKessrinDeviceStatus& status = mDevices[position];
        if (!status.mPresent)
        {
            continue;
        }
        if (status.mProductType > AUDIO_RACK_PRODUCT_NONE || status.mProductType < 0)
        {
            DEBUG_ERR_TRACE("Unhandled eAudioRackProductType %d", int(status.mProductType));
            continue;
        }
        const sAudioRackDevice* row = GetAudioRackDevice(status.mProductType);
        if (row == nullptr)
        {
            continue;
        }
        if (port >= status.mFirstInputPortNumber && port < status.mFirstInputPortNumber + row->mNumberOfInputs)
        {
            return position;
        }
    }
    return kNumberOfDevices;
}

bool cKessrinStatusManager::IsDeviceConnected(const sAudioSource& source) const
{
    return FindDeviceForInputPort(UBYTE(source.mSourceNumber & 0xFF)) < kNumberOfDevices;
}

const cKessrinStatusManager::sKessrinDeviceStatus* cKessrinStatusManager::GetDeviceStatusForInputPortNumber(
    UBYTE port) const
{
    const UBYTE position = FindDeviceForInputPort(port);
    return position < kNumberOfDevices ? &mDevices[position] : nullptr;
}

int cKessrinStatusManager::CardTypeOfSource(const sAudioSource& source) const
{
    const UBYTE port = UBYTE(source.mSourceNumber & 0xFF);
    const sKessrinDeviceStatus* status = GetDeviceStatusForInputPortNumber(port);
    if (status == nullptr || status->mProductType > AUDIO_RACK_PRODUCT_QUARVEL_DUAL_MASTER ||
        IsHubDevice(status->mProductType))
    {
        return -1;
    }
    const UBYTE perCard = GetNumberOfInputsPerCard(status->mProductType);
    if (perCard == 0)
    {
        return -1;
    }
    const int card = (port - status->mFirstInputPortNumber) / perCard;
    return card < 4 ? status->mCardType[card] : -1;
}

bool cKessrinStatusManager::IsAnalogueInputCard(const sAudioSource& source) const
{
    const int card = CardTypeOfSource(source);
    return card >= 0 && IsAnalogueInputCard(UBYTE(card));
}

bool cKessrinStatusManager::IsDigitalInputCard(const sAudioSource& source) const
{
    const int card = CardTypeOfSource(source);
    return card >= 0 && IsDigitalInputCard(UBYTE(card));
}

bool cKessrinStatusManager::IsAudioSourcedFromKessrinLocation(const sAudioSource& source,
                                                              eKessrinLocation& location)
{
    switch (source.mSourceType)
    {
    case 1:
        location = KESSRIN_LOCATION_IO_PORT_1;
        return true;
    case 2:
        location = KESSRIN_LOCATION_IO_PORT_2;
        return true;
    case 3:
        location = KESSRIN_LOCATION_ULVRIN_PORT;
        return true;
    default:
        return false;
    }
}

// ---------------------------------------------------------------- the model

const sAudioRackDevice* cKessrinStatusManager::GetAudioRackDevice(eAudioRackProductType type)
{
    if (type == AUDIO_RACK_PRODUCT_NONE)
    {
        return nullptr;
    }
    if (type < 0 || type > AUDIO_RACK_PRODUCT_NONE)
    {
        DEBUG_ERR_TRACE("Unhandled eAudioRackProductType %d", int(type));
        return nullptr;
    }
    return &kAudioRackDevices[kRepresentativeRow[type]];
}

UBYTE cKessrinStatusManager::GetNumberOfCards(eAudioRackProductType type)
{
    const sAudioRackDevice* row = GetAudioRackDevice(type);
    return row != nullptr ? row->mNumberOfCards : 0;
}

UBYTE cKessrinStatusManager::GetNumberOfInputsPerCard(eAudioRackProductType type)
{
    const sAudioRackDevice* row = GetAudioRackDevice(type);
    if (row == nullptr || row->mNumberOfCards == 0 || type > AUDIO_RACK_PRODUCT_QUARVEL_DUAL_MASTER)
    {
        return 0;
    }
    return UBYTE(row->mNumberOfInputs / row->mNumberOfCards);
}

UBYTE cKessrinStatusManager::GetNumberOfOutputsPerCard(eAudioRackProductType type)
{
    const sAudioRackDevice* row = GetAudioRackDevice(type);
    if (row == nullptr || row->mNumberOfCards == 0 || type > AUDIO_RACK_PRODUCT_QUARVEL_DUAL_MASTER)
    {
        return 0;
    }
    return UBYTE(row->mNumberOfOutputs / row->mNumberOfCards);
}

bool cKessrinStatusManager::IsKessrinDevice(eAudioRackProductType type)
{
    return In(kKessrinTypes, type);
}

bool cKessrinStatusManager::IsQuarvelDevice(eAudioRackProductType type)
{
    return In(kQuarvelTypes, type);
}

bool cKessrinStatusManager::IsHubDevice(eAudioRackProductType type)
{
    return In(kHubTypes, type);
}

bool cKessrinStatusManager::IsCascadableDevice(eAudioRackProductType type)
{
    return In(kCascadableTypes, type);
}

bool cKessrinStatusManager::HasLocalIO(eAudioRackProductType type)
{
    return In(kLocalIOTypes, type);
}

bool cKessrinStatusManager::IsDualMasterDevice(eAudioRackProductType type)
{
    return In(kDualMasterTypes, type);
}

bool cKessrinStatusManager::DeviceUsesKessrinMicPrePack(eAudioRackProductType type)
{
    return In(kKessrinMicPrePackTypes, type);
}

bool cKessrinStatusManager::DeviceUsesPZMicPrePack(eAudioRackProductType type)
{
    return In(kPZMicPrePackTypes, type);
}

bool cKessrinStatusManager::IsAnalogueInputCard(UBYTE cardType)
{
    return cardType == kQuarvelIOCard || In(kAnalogueInputCards, cardType);
}

bool cKessrinStatusManager::IsDigitalInputCard(UBYTE cardType)
{
    return cardType == 3;
}

bool cKessrinStatusManager::CardHasDigitalAssistance(UBYTE cardType)
{
    return cardType == kQuarvelIOCard || In(kDigitalAssistanceCards, cardType);
}

const char* cKessrinStatusManager::GetCardDescription(UBYTE cardType)
{
    return cardType < kNumberOfCardDescriptions ? kCardDescriptions[cardType] : "Invalid Card ID";
}
