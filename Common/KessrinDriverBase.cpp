#include "Common/KessrinDriverBase.h"

#include "Common/KessrinNetObject.h"
#include "Common/USBManager.h"
#include "JVNet/Core/Trace.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

const sMicPreLookup cKessrinDriverBase::kKessrinMicPreLookup[kNumberOfMicPreRows] = {
    {0x88, -256}, {0x88, 0},    {0x88, 256},  {0x88, 512},  {0x88, 768},  {0x48, -691}, {0x48, -435},
    {0x48, -179}, {0x48, 76},   {0x40, -128}, {0x40, 102},  {0x44, -76},  {0x28, -153}, {0x20, -179},
    {0x24, -230}, {0x82, 0},    {0x02, -25},  {0x42, 0},    {0x68, 0},    {0x22, -25},  {0x64, 153},
    {0x86, 0},    {0x46, 0},    {0x26, -25},  {0x83, 0},    {0x23, -128}, {0x18, -153}, {0x14, -25},
    {0x12, -128}, {0x12, 128},  {0x16, 0},    {0x13, -25},  {0x81, -25},  {0x21, 51},   {0x61, 128},
    {0x45, 25},   {0x11, 76},   {0x58, -25},  {0x56, -76},  {0x30, -51},  {0x36, 0},    {0x51, 0},
    {0x31, -51},  {0x35, -51},  {0x35, 204},  {0x70, 0},    {0x17, 0},    {0x71, 51},   {0x57, 0},
    {0x37, 102},  {0x37, 358},  {0x77, -25},  {0x77, 230},  {0x77, 486},  {0x77, 742},  {0x77, 998},
    {0x77, 1254}, {0x77, 1510}, {0x77, 1766}, {0x77, 2022}, {0x77, 2278},
};

const sMicPreLookup cKessrinDriverBase::kQuarvelMicPreLookup[kNumberOfMicPreRows] = {
    {0x0000, 0},    {0x0000, 0}, {0x0000, 0}, {0x0000, 0}, {0x0000, 0}, {0x0000, -512}, {0x0000, -256},
    {0x1240, 0},    {0x0040, 0}, {0x0800, 0}, {0x0840, 0}, {0x1020, 0}, {0x1020, 0},    {0x0020, 0},
    {0x0820, 0},    {0x04C0, 0}, {0x0440, 0}, {0x1260, 0}, {0x0060, 0}, {0x0860, 0},    {0x0C80, 0},
    {0x0C40, 0},    {0x0C20, 0}, {0x06C0, 0}, {0x0640, 0}, {0x0620, 0}, {0x1A10, 0},    {0x0810, 0},
    {0x0410, 0},    {0x0C10, 0}, {0x0610, 0}, {0x0610, 0}, {0x0850, 0}, {0x0260, 0},    {0x0C50, 0},
    {0x0210, 0},    {0x0A10, 0}, {0x0A10, 0}, {0x0250, 0}, {0x0830, 0}, {0x0630, 0},    {0x0230, 0},
    {0x0230, 0},    {0x0A30, 0}, {0x0EB0, 0}, {0x0C70, 0}, {0x0270, 0}, {0x0A70, 0},    {0x0E30, 0},
    {0x0E30, 0},    {0x0E70, 0}, {0x9080, 0}, {0x8450, 0}, {0x8C30, 0}, {0x8A30, 0},    {0x8A70, 0},
    {0x1228, 0},    {0x1238, 0}, {0x0478, 0}, {0x0E38, 0}, {0x82A8, 0},
};

namespace
{
constexpr UBYTE kTransactionHeader = 10;
constexpr UBYTE kAccessBytes = 4;
constexpr UBYTE kMaximumPayload = 64;
constexpr SLONG kDefaultSampleRate = 3;
} // namespace

cKessrinDriverBase::cKessrinDriverBase(cUSBManager* usb, const char* name, cNonVolatileStorageManager& storage,
                                       UBYTE unitNumber)
    : cUSBDriverBase(usb), mUnitNumber(unitNumber), mDeviceManager(std::make_unique<cKessrinDeviceManager>())
{
    std::fill(std::begin(mPad), std::end(mPad), true);
    std::fill(std::begin(mSampleRate), std::end(mSampleRate), kDefaultSampleRate);
    mNetObject = std::make_unique<cKessrinNetObject>(storage, this, name);
}

cKessrinDriverBase::~cKessrinDriverBase()
{
    mNetObject.reset();
    mDeviceManager.reset();
}

// ---------------------------------------------------------------- transactions

bool cKessrinDriverBase::WriteTransaction(UBYTE access, UWORD address, UBYTE value, const UBYTE* payload,
                                          UBYTE payloadLength, bool read, UBYTE replyLength, const char* operation)
{
    mTransactionExpectsData = read;
    mExpectedReplyLength = replyLength;
    if (mDeviceFile == nullptr)
    {
        return false;
    }
    UBYTE bytes[kTransactionHeader + kAccessBytes + kMaximumPayload] = {};
    const UBYTE count = UBYTE(kAccessBytes + payloadLength);
    const UWORD total = UWORD(kTransactionHeader + count);
    const UWORD code = read ? kOperationRead : kOperationWrite;
    bytes[0] = UBYTE(total >> 8);
    bytes[1] = UBYTE(total);
    bytes[2] = 2;
    bytes[6] = count;
    bytes[7] = mUnitNumber;
    bytes[8] = UBYTE(code);
    bytes[9] = UBYTE(code >> 8);
    bytes[10] = access;
    if (access == ACCESS_BLOCK_READ || access == ACCESS_BLOCK_WRITE)
    {
        bytes[11] = UBYTE(payloadLength - 1);
        bytes[12] = UBYTE(address);
        bytes[13] = UBYTE(address >> 8);
    }
    else
    {
        bytes[11] = UBYTE(address);
        bytes[12] = UBYTE(address >> 8);
        bytes[13] = value;
    }
    if (payload != nullptr && payloadLength > 0)
    {
        std::memcpy(&bytes[14], payload, payloadLength);
    }
    if (std::fwrite(bytes, 1, total, mDeviceFile) != total)
    {
        // Nothing is read back for a transaction that did not go out.
        mTransactionExpectsData = false;
        DEBUG_ERR_TRACE("%s - Error Tx File %s", operation, std::strerror(errno));
        return false;
    }
    return true;
}

bool cKessrinDriverBase::WriteRequest(const UBYTE* bytes, UBYTE count, UBYTE replyLength, const char* operation)
{
    mTransactionExpectsData = false;
    mExpectedReplyLength = replyLength;
    if (mDeviceFile == nullptr)
    {
        return false;
    }
    if (std::fwrite(bytes, 1, count, mDeviceFile) != count)
    {
        DEBUG_ERR_TRACE("%s - Error Tx File %s", operation, std::strerror(errno));
        return false;
    }
    return true;
}

bool cKessrinDriverBase::ReadReply(UBYTE* bytes, UBYTE length)
{
    if (mDeviceFile == nullptr)
    {
        return false;
    }
    const size_t read = std::fread(bytes, 1, length, mDeviceFile);
    if (read != length)
    {
        DEBUG_ERR_TRACE("Expander link read %d of %d bytes", int(read), int(length));
        std::clearerr(mDeviceFile);
        return false;
    }
    return true;
}

bool cKessrinDriverBase::ReadLocalStatus(UWORD address, UBYTE length)
{
    const UBYTE zeros[kMaximumPayload] = {};
    length = std::min<UBYTE>(length, kMaximumPayload);
    return WriteTransaction(ACCESS_BLOCK_READ, address, 0, zeros, length, true, UBYTE(length + 4), "ReadLocalStatus");
}

bool cKessrinDriverBase::ResetKessrinRx(UWORD base)
{
    return WriteTransaction(ACCESS_SINGLE_WRITE, UWORD(base + 3), 1, nullptr, 0, false, 0, "ResetKessrinRx");
}

bool cKessrinDriverBase::ResetKessrinTx(UWORD base)
{
    const UBYTE expected = mExpectedReplyLength;
    const bool written = WriteTransaction(ACCESS_SINGLE_WRITE, UWORD(base + 6), 1, nullptr, 0, true, expected,
                                          "ResetKessrinTx");
    return written;
}

bool cKessrinDriverBase::CheckForNewMessage()
{
    if (!WriteTransaction(ACCESS_SINGLE_READ, mReceiveStatusAddress, 0, nullptr, 0, true, 4, "CheckForNewMessage"))
    {
        return false;
    }
    return true;
}

bool cKessrinDriverBase::ReadKessrinMessage(UBYTE count)
{
    const UBYTE zeros[kMaximumPayload] = {};
    count = std::min<UBYTE>(count, kMaximumPayload - 1);
    return WriteTransaction(ACCESS_BLOCK_READ, UWORD(mReceiveStatusAddress + 1), 0, zeros, UBYTE(count + 1), true,
                            UBYTE(count + 5), "ReadKessrinMessage");
}

bool cKessrinDriverBase::SendKessrinMessage(const cKessrinDeviceManager::sKessrinMessage& message)
{
    return WriteTransaction(ACCESS_BLOCK_WRITE, mTransmitBufferAddress, 0, message.mWire, message.SendLength(),
                            false, 0, "SendKessrinMessage");
}

// ---------------------------------------------------------------- state

cKessrinDeviceManager::sDiscoveredSnakeDevice cKessrinDriverBase::GetDeviceDetails(UBYTE position) const
{
    return mDeviceManager != nullptr ? mDeviceManager->GetDeviceDetails(position)
                                     : cKessrinDeviceManager::sDiscoveredSnakeDevice();
}

bool cKessrinDriverBase::IsLinkUp(UBYTE port) const
{
    return port < kNumberOfLocalLinks && mLinkUp[port].load();
}

void cKessrinDriverBase::SetLinkUp(UBYTE port, bool up)
{
    if (port < kNumberOfLocalLinks && mLinkUp[port].exchange(up) != up && mNetObject != nullptr)
    {
        mNetObject->KessrinLocalStatusChanged();
    }
}

void cKessrinDriverBase::UpdateCompleteStateSent(UBYTE position)
{
    mDeviceManager->ResetUpdateState(position);
}

bool cKessrinDriverBase::GetStereoLink(UBYTE pair) const
{
    if (mNetObject == nullptr)
    {
        DEBUG_ERR_TRACE("mKessrinNetObject not set");
        return false;
    }
    return mNetObject->GetStereoLink(pair);
}

// ---------------------------------------------------------------- mic pres

UWORD cKessrinDriverBase::LookUpControlCode(UBYTE port, GAIN gain) const
{
    return UWORD(GetMicPreLookup(port, gain) & 0xFFFF);
}

ULONG cKessrinDriverBase::GetMicPreLookup(UBYTE port, GAIN gain) const
{
    const cKessrinDeviceManager::sDiscoveredSnakeDevice* device = mDeviceManager->GetDeviceForInputPortNumber(port);
    if (device == nullptr)
    {
        return 0;
    }
    const SLONG type = device->ProductType();
    if (type > 12)
    {
        DEBUG_ERR_TRACE("Unhandled Device in GetMicPreLookup %d", int(type));
        return 0;
    }
    const sMicPreLookup(*table)[kNumberOfMicPreRows] = nullptr;
    if (cKessrinStatusManager::IsKessrinDevice(cKessrinStatusManager::eAudioRackProductType(type)) || type == 11)
    {
        table = mDeviceManager->IsDeluxeMicPre(port) ? nullptr : &kKessrinMicPreLookup;
    }
    else if (cKessrinStatusManager::IsQuarvelDevice(cKessrinStatusManager::eAudioRackProductType(type)) || type == 12)
    {
        table = &kQuarvelMicPreLookup;
    }
    if (table == nullptr)
    {
        return 0;
    }
    const sMicPreLookup& row = MicPreRow(*table, gain);
    return ULONG(row.mControlCode) | ULONG(UWORD(row.mDigitalTrim)) << 16;
}

const sMicPreLookup& cKessrinDriverBase::MicPreRow(const sMicPreLookup (&table)[kNumberOfMicPreRows], GAIN gain)
{
    return table[std::min<int>(std::max<int>(gain, 0), kMaximumGain) / 256];
}

void cKessrinDriverBase::SetGain(UBYTE port, GAIN gain)
{
    if (port >= kNumberOfPorts)
    {
        return;
    }
    gain = GAIN(std::min<int>(std::max<int>(gain, 0), kMaximumGain));
    const UWORD code = LookUpControlCode(port, gain);
    std::lock_guard<std::recursive_mutex> guard(mMicPreLock);
    mGain[port] = gain;
    mControlWord[port] =
        GetProtocol() == SNAKE_PROTOCOL_QUARVEL ? UWORD((mControlWord[port] & 7) | code) : code;
    UpdateDigitalGain(port);
    SendMicPreMessage(port);
}

void cKessrinDriverBase::SetPad(UBYTE port, bool on)
{
    if (port >= kNumberOfPorts)
    {
        return;
    }
    std::lock_guard<std::recursive_mutex> guard(mMicPreLock);
    mPad[port] = on;
    if (GetProtocol() == SNAKE_PROTOCOL_QUARVEL)
    {
        mControlWord[port] = UWORD(on ? mControlWord[port] | 4 : mControlWord[port] & ~4u);
        mDeviceManager->AddQuarvelMicPreMessage(port);
        return;
    }
    mDeviceManager->AddKessrinMicPreMessage(port);
}

void cKessrinDriverBase::SetPhPwr(UBYTE port, bool on)
{
    if (port >= kNumberOfPorts)
    {
        return;
    }
    std::lock_guard<std::recursive_mutex> guard(mMicPreLock);
    mPhantom[port] = on;
    if (GetProtocol() == SNAKE_PROTOCOL_QUARVEL)
    {
        mControlWord[port] = UWORD(on ? mControlWord[port] | 2 : mControlWord[port] & ~2u);
        mDeviceManager->AddQuarvelMicPreMessage(port);
        return;
    }
    mDeviceManager->AddKessrinMicPreMessage(port);
}

void cKessrinDriverBase::SendMicPreMessage(UBYTE port)
{
    if (port >= kNumberOfPorts)
    {
        return;
    }
    const cKessrinDeviceManager::sDiscoveredSnakeDevice* device = mDeviceManager->GetDeviceForInputPortNumber(port);
    if (device == nullptr)
    {
        return;
    }
    const SLONG type = device->ProductType();
    if (type > 12)
    {
        DEBUG_ERR_TRACE("Unhandled Device in SendMicPreMessage %d", int(type));
        return;
    }
    if (cKessrinStatusManager::IsQuarvelDevice(cKessrinStatusManager::eAudioRackProductType(type)) || type == 12)
    {
        mDeviceManager->AddQuarvelMicPreMessage(port);
        return;
    }
    mDeviceManager->AddKessrinMicPreMessage(port);
}

void cKessrinDriverBase::UpdateMicPreData(eSnakeProtocol protocol)
{
    std::lock_guard<std::recursive_mutex> guard(mMicPreLock);
    for (UBYTE port = 0; port < kNumberOfPorts; ++port)
    {
        const UWORD code = LookUpControlCode(port, mGain[port]);
        if (protocol == SNAKE_PROTOCOL_QUARVEL)
        {
            UWORD word = UWORD((mControlWord[port] & 7) | code);
            word = UWORD(mPad[port] ? word | 4 : word & ~4u);
            word = UWORD(mPhantom[port] ? word | 2 : word & ~2u);
            mControlWord[port] = word;
        }
        else
        {
            mControlWord[port] = code;
        }
        UpdateDigitalGain(port);
    }
}

UWORD cKessrinDriverBase::GetControlWord(UBYTE port) const
{
    std::lock_guard<std::recursive_mutex> guard(mMicPreLock);
    return port < kNumberOfPorts ? mControlWord[port] : 0;
}

GAIN cKessrinDriverBase::GetGain(UBYTE port) const
{
    std::lock_guard<std::recursive_mutex> guard(mMicPreLock);
    return port < kNumberOfPorts ? mGain[port] : 0;
}

bool cKessrinDriverBase::GetPad(UBYTE port) const
{
    std::lock_guard<std::recursive_mutex> guard(mMicPreLock);
    return port < kNumberOfPorts && mPad[port];
}

bool cKessrinDriverBase::GetPhPwr(UBYTE port) const
{
    std::lock_guard<std::recursive_mutex> guard(mMicPreLock);
    return port < kNumberOfPorts && mPhantom[port];
}

UBYTE cKessrinDriverBase::GetKessrinPPAndPad(UBYTE p1, UBYTE p2, UBYTE p3, UBYTE p4) const
{
    const UBYTE ports[] = {p4, p3, p2, p1};
    UBYTE bits = 0;
    for (UBYTE index = 0; index < 4; ++index)
    {
        const int shift = 7 - 2 * index;
        bits = UBYTE(bits | (GetPad(ports[index]) ? 1 << shift : 0) | (GetPhPwr(ports[index]) ? 1 << (shift - 1) : 0));
    }
    return bits;
}

// ---------------------------------------------------------------- digital inputs and outputs

void cKessrinDriverBase::SetSRCBypass(UBYTE pair, bool on)
{
    if (pair >= kNumberOfPairs)
    {
        return;
    }
    mSRCBypass[pair] = on;
    if (mDeviceManager->AreAnyDevicesPresent())
    {
        mDeviceManager->AddSRCBypassMessage(UBYTE(2 * pair));
    }
}

void cKessrinDriverBase::SetSampleRate(UBYTE pair, SLONG rate)
{
    if (pair >= kNumberOfPairs)
    {
        return;
    }
    mSampleRate[pair] = rate;
    if (mDeviceManager->AreAnyDevicesPresent())
    {
        mDeviceManager->AddDigitalOutputConfigMessage(UBYTE(2 * pair));
    }
}

void cKessrinDriverBase::SetDigitalOutputMode(UBYTE pair, SLONG mode)
{
    if (pair >= kNumberOfPairs)
    {
        return;
    }
    mOutputMode[pair] = mode;
    if (mDeviceManager->AreAnyDevicesPresent())
    {
        mDeviceManager->AddDigitalOutputConfigMessage(UBYTE(2 * pair));
    }
}

UBYTE cKessrinDriverBase::GetDigitalOutputRateUBYTEFromEnum(SLONG rate)
{
    switch (rate)
    {
    case 0:
        return 3;
    case 1:
        return 2;
    case 2:
        return 1;
    default:
        return 0;
    }
}

UBYTE cKessrinDriverBase::GetDigitalOutputModeUBYTEFromEnum(SLONG mode)
{
    return mode == 0 ? 4 : (mode == 1 ? 5 : 0);
}
