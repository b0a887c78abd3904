// A joined receiver's properties: subscribed and read in the catalogue's
// order, each value decoded by its address, kept in the record and, when it
// changed, reported to the registry. Runs on the stack's threads under its lock.
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/ExternalDeviceManager.h"
#include "StageBox/Core/Shure/ShureDeviceManager.h"

#include <algorithm>
#include <cstring>

namespace
{
// Channel addresses hold the channel in the bits above the low 16 and the property number in the
// low 16. Example: 0x2030113 less the base is 0x30113, which gives channel 3, number 0x113.
constexpr unsigned kChannelBase = 0x2000000;

// A channel property's channel and number, or false for another address.
bool SplitChannelAddress(unsigned address, int& channel, unsigned& number)
{
    // The range spans four blocks of 0x10000, so an accepted address gives a channel from 0 to 3,
    // which callers use as an array index unchecked. On refusal both outputs stay as they were.
    if (address < kChannelBase || address >= kChannelBase + 0x40000)
    {
        return false;
    }
    channel = int((address - kChannelBase) >> 16);
    number = address & 0xFFFF;
    return true;
}

struct sSize
{
    // In kDeviceSizes this is the full address, in kChannelSizes just the low 16 bits, so one row
    // serves all four channels.
    unsigned mNumber;
    unsigned mSize;
};

// The 0xFFFF rows that OnDeviceDataUpdated decodes are the ones it takes as text of whatever
// length arrives. The other sizes must agree with what its fits() checks ask for, so a property
// added there needs a row here as well.
constexpr sSize kDeviceSizes[] = {{0x1000000, 0xFFFF}, {0x1000012, 0xFFFF}, {0x1400112, 0xFFFF},
                                  {0x1000004, 8},      {0x1000021, 1},      {0x1000027, 1},
                                  {0x1060001, 1},      {0x1070009, 1}};
constexpr sSize kChannelSizes[] = {{0x001, 0xFFFF}, {0x802, 0xFFFF}, {0x101, 1},   {0x102, 1},   {0x104, 1},
                                   {0x120, 1},      {0x80E, 1},      {0x815, 1},   {0x1100, 1},  {0x1107, 1},
                                   {0x1126, 1},     {0x812, 2},      {0x813, 2},   {0x819, 2},   {0x81A, 2},
                                   {0x110A, 2},     {0x113, 4},      {0x114, 4},   {0x804, 4}};

// Stores value in field when it differs; true when it did.
template <typename tField>
bool Store(tField& field, const tField& value)
{
    // Both arguments must deduce to one type, hence the casts at the call sites. Callers report
    // only on true, so a first value equal to what the field already holds is not reported.
    if (field == value)
    {
        return false;
    }
    field = value;
    return true;
}
} // namespace

// Looks the address up in one of two tables and gives 0 for an unlisted one. Example: 0x2010812
// splits into channel 1, number 0x812, and yields 2. An address in the channel range never falls
// through to the device table.
unsigned cShureDeviceManager::GetDataSize(void*, unsigned address, const unsigned char*, const unsigned char*)
{
    int channel = 0;
    unsigned number = 0;
    if (SplitChannelAddress(address, channel, number))
    {
        for (const sSize& size : kChannelSizes)
        {
            if (size.mNumber == number)
            {
                return size.mSize;
            }
        }
        return 0;
    }
    for (const sSize& size : kDeviceSizes)
    {
        if (size.mNumber == address)
        {
            return size.mSize;
        }
    }
    return 0;
}

// Sends one subscribe or get per address over the record's session. The answers come back through
// DmpCallback, and HandleDmp uses them to start the next stage.
void cShureDeviceManager::SendRequests(DeviceRecord_t& record, const std::set<unsigned>& addresses, bool subscribe)
{
    component_s* foreign = sdt_find_component(record.mModel.mCid.data());
    for (unsigned address : addresses)
    {
        dmp_address_s descriptor;
        get_dmp_address(&descriptor, address, 0, 2, 0, 1, 0, 1);
        if (subscribe)
        {
            dmp_tx_subscribe_property(mLocalComponent, foreign, record.mSession, &descriptor, 0);
        }
        else
        {
            dmp_tx_get_property(mLocalComponent, foreign, record.mSession, &descriptor, 0);
        }
    }
    // One flush covers the whole batch; an empty set causes none.
    if (!addresses.empty())
    {
        dmp_tx_flush_all();
    }
}

// Static entry for the stack: reference carries the manager. The session must be non-null but is
// not passed on, since HandleDmp finds the record by the foreign component's CID.
void cShureDeviceManager::DmpCallback(void* reference, dmp_command_type type, const component_s* local,
                                      const component_s* foreign, sdt_session_s* session, unsigned address,
                                      unsigned char* data, unsigned size)
{
    cShureDeviceManager* manager = static_cast<cShureDeviceManager*>(reference);
    if (manager == nullptr || local == nullptr || foreign == nullptr || session == nullptr)
    {
        return;
    }
    manager->HandleDmp(type, foreign, address, data, size);
}

// Counts answers by erasing addresses from the pending sets. When the first set runs empty the
// reads go out; when the second does, events start to be applied.
void cShureDeviceManager::SubscribeResponseHandler(DeviceRecord_t& record, unsigned address)
{
    DeviceReqInfo_t& work = record.mRequirements;
    if (!record.mFirstSubscriptionsDone)
    {
        work.mPropertiesToSubscribe.erase(address);
        if (work.mPropertiesToSubscribe.empty())
        {
            // Set before the reads are sent, so a repeated subscription answer cannot send them
            // again.
            record.mFirstSubscriptionsDone = true;
            SendRequests(record, work.mPropertiesToGet, false);
        }
    }
    // This part also runs during the first round. If there are no addresses for the second round,
    // the first answer already sets mAllSubscriptionsDone.
    if (!record.mAllSubscriptionsDone)
    {
        work.mPropertiesToSubscribeAfterGet.erase(address);
        if (work.mPropertiesToSubscribeAfterGet.empty())
        {
            record.mAllSubscriptionsDone = true;
        }
    }
}

// Drives a receiver through its stages: first subscriptions, reads, second subscriptions, then
// events. A component without a record in mDevices is ignored.
void cShureDeviceManager::HandleDmp(dmp_command_type type, const component_s* foreign, unsigned address,
                                    unsigned char* data, unsigned size)
{
    auto it = mDevices.find(CCid(foreign->cid));
    if (it == mDevices.end())
    {
        return;
    }
    DeviceRecord_t& record = it->second;
    switch (type)
    {
    // A rejection counts as an answer just like an acceptance; otherwise one refused property
    // would hold up the stages after it.
    case DMP_SUBSCRIBE_ACCEPT:
    case DMP_SUBSCRIBE_REJECT:
        SubscribeResponseHandler(record, address);
        break;
    case DMP_GET_PROPERTY_REPLY:
    case DMP_GET_PROPERTY_FAIL:
        if (record.mGetsDone)
        {
            break;
        }
        // The erase doubles as a check that the read was still outstanding, so a duplicate or
        // unrequested reply is not decoded. Example: with three reads pending, two replies and one
        // failure decode two values and still empty the set.
        if (record.mRequirements.mPropertiesToGet.erase(address) != 0 && type == DMP_GET_PROPERTY_REPLY)
        {
            OnDeviceDataUpdated(record.mModel, address, data, size);
        }
        if (record.mRequirements.mPropertiesToGet.empty())
        {
            // Set before the second subscriptions go out; replies arriving later stop at the check
            // above and cannot start that round twice.
            record.mGetsDone = true;
            SendRequests(record, record.mRequirements.mPropertiesToSubscribeAfterGet, true);
        }
        break;
    // Events that come before the second round is fully answered are dropped, not queued.
    case DMP_EVENT:
        if (record.mAllSubscriptionsDone)
        {
            OnDeviceDataUpdated(record.mModel, address, data, size);
        }
        break;
    default:
        break;
    }
}

// Keeps the standardised level per antenna but reports one level per channel. An unchanged level
// ends here without a report.
void cShureDeviceManager::AntennaUpdateHandler(DeviceSimpleDataModel_t& model, int channel, int antenna, short level)
{
    const short standard = StandardiseRFLevel(level, model.mCategory);
    // Store comes first in the condition, so the model is updated even when there is no registry.
    if (!Store(model.mAntennaLevel[size_t(channel)][size_t(antenna)], SWORD(standard)) ||
        mExternalDeviceManager == nullptr)
    {
        return;
    }
    SWORD report = model.mAntennaLevel[size_t(channel)][size_t(antenna)];
    if (model.mCategory == DEV_CATEGORY_AD)
    {
        // With quadversity mode 0 the levels of antennas 2 and 3 are kept in the model but cause
        // no report.
        if (antenna >= 2 && model.mQuadversityMode == 0)
        {
            return;
        }
        // Raises the report to the strongest active antenna, bit n of the mask standing for
        // antenna n. Example: mask 0x05 with levels -60, -40 and -50 for antennas 0 to 2; a change
        // on antenna 0 reports -50, as antenna 1 is not active. The changed antenna's own level
        // counts even if its bit is clear.
        for (int other = 0; other < sShureDeviceSimpleDataModel::kAntennas; ++other)
        {
            if ((model.mActiveAntennas[size_t(channel)] >> other) & 1)
            {
                report = std::max(report, model.mAntennaLevel[size_t(channel)][size_t(other)]);
            }
        }
    }
    const std::string name = NodeNameFromCID(CCid(model.mCid.data()));
    mExternalDeviceManager->DeviceRFLevelUpdated(name.c_str(), model.mCategory, report, channel);
}

// Decodes one read reply or event by its address. Device-wide properties are handled first and
// return; the rest go through the channel switch. Each field is stored before the registry test,
// so the model stays current without a registry.
void cShureDeviceManager::OnDeviceDataUpdated(DeviceSimpleDataModel_t& model, unsigned address,
                                              const unsigned char* data, unsigned size)
{
    // Must outlive every use of name, which points into it.
    const std::string nameText = NodeNameFromCID(CCid(model.mCid.data()));
    const char* name = nameText.c_str();
    const DevCategory_t category = model.mCategory;
    cExternalDeviceManager* registry = mExternalDeviceManager;
    // Short values (a device's fault or the network's) are dropped whole, never read past.
    auto fits = [size, data, name, address](unsigned needed) {
        // A value longer than needed passes, and the cases read just its leading bytes.
        if (data != nullptr && size >= needed)
        {
            return true;
        }
        DEBUG_ERR_TRACE("Receiver %s: property 0x%X of %u bytes dropped", name, address, size);
        return false;
    };
    // Cuts the text at its first zero byte, or takes all of it if there is none. Call it only
    // after data has been checked for null.
    auto text = [data, size]() {
        const unsigned char* end = static_cast<const unsigned char*>(memchr(data, 0, size));
        return std::string(reinterpret_cast<const char*>(data), end != nullptr ? size_t(end - data) : size);
    };

    if (address == 0x1000000 || address == 0x1000012)
    {
        if (data == nullptr)
        {
            return;
        }
        std::string& field = address == 0x1000000 ? model.mModelName : model.mDeviceName;
        // The field keeps all bytes received, zeros included, while the registry gets the cut
        // text. Example: "Rx1" followed by two zero bytes is stored as five characters and shown
        // as three. A change behind the first zero therefore still causes a report.
        if (Store(field, std::string(reinterpret_cast<const char*>(data), size)) && registry != nullptr)
        {
            const std::string shown = text();
            address == 0x1000000 ? registry->DeviceModelNameUpdated(name, category, shown.c_str())
                                 : registry->DeviceNameUpdated(name, category, shown.c_str());
        }
        return;
    }
    if (address == 0x1060001 || address == 0x1070009)
    {
        if (!fits(1))
        {
            return;
        }
        const bool count = address == 0x1060001;
        if (Store(count ? model.mChannelCount : model.mQuadversityMode, UBYTE(data[0])) && registry != nullptr)
        {
            // A change of either value reports both, the changed one first.
            if (count)
            {
                registry->ChannelCountUpdated(name, category, model.mChannelCount);
                registry->QuadversityModeUpdated(name, category, model.mQuadversityMode);
            }
            else
            {
                registry->QuadversityModeUpdated(name, category, model.mQuadversityMode);
                registry->ChannelCountUpdated(name, category, model.mChannelCount);
            }
        }
        return;
    }
    int c = 0;
    unsigned number = 0;
    // Device addresses without a branch above, such as 0x1000004, end here undecoded.
    if (!SplitChannelAddress(address, c, number))
    {
        return;
    }
    const size_t ch = size_t(c);
    switch (number)
    {
    case 0x001:
        if (data != nullptr && Store(model.mChannelName[ch], std::string(reinterpret_cast<const char*>(data), size)) &&
            registry != nullptr)
        {
            registry->DeviceChannelNameUpdated(name, category, text().c_str(), c);
        }
        break;
    // Kept in the model without a report to the registry.
    case 0x802:
        if (data != nullptr)
        {
            model.mGroupChannel[ch] = std::string(reinterpret_cast<const char*>(data), size);
        }
        break;
    case 0x102:
        // The byte is read as signed: 0xF4 becomes -12. fits() must stand first, since it guards
        // the read of data[0].
        if (fits(1) && Store(model.mGain[ch], SBYTE(data[0])) && registry != nullptr)
        {
            registry->DeviceGainUpdated(name, category, model.mGain[ch], c);
        }
        break;
    case 0x104:
        if (fits(1) && Store(model.mMute[ch], UBYTE(data[0])) && registry != nullptr)
        {
            registry->DeviceMuteUpdated(name, category, model.mMute[ch], c);
        }
        break;
    case 0x113:
        // The cast makes the 32-bit word signed, so 0xFFFFFFCE is stored as -50.
        if (fits(4) && Store(model.mRMSLevel[ch], SLONG(unmarshalU32(data))) && registry != nullptr)
        {
            registry->DeviceRMSAudioLevelUpdated(name, category, model.mRMSLevel[ch], c);
        }
        break;
    case 0x114:
        if (fits(4) && Store(model.mPeakLevel[ch], SLONG(unmarshalU32(data))) && registry != nullptr)
        {
            registry->DevicePeakAudioLevelUpdated(name, category, model.mPeakLevel[ch], c);
        }
        break;
    case 0x804:
        if (fits(4) && Store(model.mFrequency[ch], ULONG(unmarshalU32(data))) && registry != nullptr)
        {
            registry->DeviceFreqUpdated(name, category, model.mFrequency[ch], c);
        }
        break;
    case 0x812:
    case 0x813:
    case 0x819:
    case 0x81A:
        if (fits(2))
        {
            // The four numbers are not consecutive, so they are mapped by hand to antennas 0 to 3.
            // The last branch can only be 0x81A, as the case labels admit no other number.
            const int antenna = number == 0x812 ? 0 : number == 0x813 ? 1 : number == 0x819 ? 2 : 3;
            AntennaUpdateHandler(model, c, antenna, short(unmarshalU16(data)));
        }
        break;
    // Just the mask that AntennaUpdateHandler reads; a new mask affects the reported level from
    // the next antenna change on.
    case 0x815:
        if (fits(1))
        {
            model.mActiveAntennas[ch] = data[0];
        }
        break;
    case 0x1100:
        if (fits(1) && Store(model.mBatteryBars[ch], UBYTE(data[0])) && registry != nullptr)
        {
            registry->DeviceBatteryBarsUpdated(name, category, model.mBatteryBars[ch], c);
        }
        break;
    case 0x1107:
        if (fits(1) && Store(model.mBatteryType[ch], UBYTE(data[0])) && registry != nullptr)
        {
            registry->DeviceBatteryTypeUpdated(name, category, model.mBatteryType[ch], c);
        }
        break;
    case 0x110A:
        // Unsigned, unlike the antenna words, so values above 32767 stay positive.
        if (fits(2) && Store(model.mBatteryMins[ch], UWORD(unmarshalU16(data))) && registry != nullptr)
        {
            registry->DeviceBatteryMinsUpdated(name, category, model.mBatteryMins[ch], c);
        }
        break;
    case 0x1126:
        if (fits(1) && Store(model.mPowerSource[ch], UBYTE(data[0])) && registry != nullptr)
        {
            registry->DevicePowerSourceUpdated(name, category, model.mPowerSource[ch], c);
        }
        break;
    // Some numbers with a listed size, such as 0x101 and 0x80E, have no case and are ignored here.
    default:
        break;
    }
}
