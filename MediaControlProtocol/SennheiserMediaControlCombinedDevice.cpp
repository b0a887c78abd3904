// One media-control device: construction, the commands, the send queue, the
// stored address and the receive path.
#include "MediaControlProtocol/SennheiserMediaControlCombinedDevice.h"

#include "MediaControlProtocol/ExternalProtocolInterfaceNetworkBase.h"
#include "MediaControlProtocol/MediaControlTrace.h"
#include "MediaControlProtocol/SennheiserMediaControlInterfaceManager.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iostream>

// The type fixes the two flags that gate the commands; for a type other than these two, every
// SetEM and SetSR command returns false. Both pointers may be null: without a network, text is
// dropped, and without a manager, changes are not passed on.
cSennheiserMediaControlCombinedDevice::cSennheiserMediaControlCombinedDevice(
    eSennheiserMCDeviceType type, const std::string& initId, cExternalProtocolInterfaceNetworkBase* network,
    cSennheiserMediaControlInterfaceManager* manager)
    : mDeviceType(type), mIsEMDevice(type == SENNHEISER_MC_EM_MIC_RECEIVER),
      mIsSRDevice(type == SENNHEISER_MC_SR_IEM_TRANSMITTER), mNetworkInterface(network), mInterfaceManager(manager),
      mDeviceInitId(initId)
{
    InitialiseBankFrequencyStore();
}

int64_t cSennheiserMediaControlCombinedDevice::NowMilliseconds()
{
    using namespace std::chrono;
    // The steady clock does not jump when the system time is set, so differences hold; the values
    // cannot be compared with wall-clock times.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void cSennheiserMediaControlCombinedDevice::InitialiseBankFrequencyStore()
{
    // Appends without clearing, so it counts on an empty store; a second call would double the
    // length.
    for (uint32_t bank = 0; bank < BANKLIST_MAX_NUMBER_OF_BANK_POSITIONS; ++bank)
    {
        mBankFrequencyStore.push_back(sBankEntry());
    }
}

const char* cSennheiserMediaControlCombinedDevice::GetDeviceGenericTypeName(int type)
{
    switch (type)
    {
    case SENNHEISER_MC_EM_MIC_RECEIVER:
        return "EM Mic Receiver";
    case SENNHEISER_MC_SR_IEM_TRANSMITTER:
        return "SR IEM Transmitter";
    default:
        return "Unknown Device Type";
    }
}

// Forgets which attributes have arrived. The send queue, the stored address and the wait for a
// reply are left as they are.
void cSennheiserMediaControlCombinedDevice::ResetState()
{
    for (bool& received : mAttributeReceived)
    {
        received = false;
    }
    mEMAttributesSeen = false;
    mSRAttributesSeen = false;
    mDeviceTypeValid = true;
}

std::string cSennheiserMediaControlCombinedDevice::ToString(uint32_t value)
{
    return std::to_string(value);
}

std::string cSennheiserMediaControlCombinedDevice::ToString(int32_t value)
{
    return std::to_string(value);
}

// Reads leading digits only: "12abc" gives 12. Text without a number gives 0, which a caller
// cannot tell from a real 0.
unsigned long cSennheiserMediaControlCombinedDevice::ToUnsignedLong(const std::string& text)
{
    return strtoul(text.c_str(), nullptr, 10);
}

int32_t cSennheiserMediaControlCombinedDevice::ToSignedInt(const std::string& text)
{
    return int32_t(strtol(text.c_str(), nullptr, 10));
}

// ---------------------------------------------------------------- commands

std::string cSennheiserMediaControlCombinedDevice::BuildCommand(const char* keyword,
                                                                const std::vector<std::string>& values) const
{
    // Values are joined as they are, without quoting: the values 1 and 5 give the keyword, a
    // space, 1, a space, 5 and one carriage return. SendMessage finds that terminator in place and
    // adds no second one.
    std::string text = keyword;
    for (const std::string& value : values)
    {
        text += SPACE;
        text += value;
    }
    text += CARRIAGERETURN;
    return text;
}

namespace
{
std::string Switch(bool on)
{
    return on ? "1" : "0";
}

std::string Relative(int32_t steps)
{
    // The leading HASH marks a number as steps and not as a level: 3 becomes the hash and "3", -2
    // the hash and "-2". A positive number gets no plus sign.
    return std::string(1, cSennheiserMediaControlCombinedDevice::HASH) + std::to_string(steps);
}
} // namespace

bool cSennheiserMediaControlCombinedDevice::SetDeviceName(const std::string& name)
{
    // The name goes into the command unquoted, so a carriage return in it would end the command
    // early and turn the rest into another one. Bytes are compared as unsigned, because a signed
    // char from 0x80 up would be negative and fall below 0x20; this way UTF-8 text passes.
    for (unsigned char byte : name)
    {
        if (byte < 0x20 || byte == 0x7F)
        {
            MEDIA_CONTROL_ERR_TRACE("SennheiserMediaControl: a name holding the control byte 0x%02X is not sent to %s",
                                    unsigned(byte), mDeviceInitId.c_str());
            return false;
        }
    }
    SendMessage(BuildCommand(NAME_COMMAND, {name}));
    // True means that the name passed the check and was handed to SendMessage, which may still
    // drop it; it does not mean that the device has taken it.
    return true;
}

void cSennheiserMediaControlCombinedDevice::SetMute(bool muted)
{
    // Muting has no type gate, so it is sent for every type of device.
    SendMessage(BuildCommand(MUTE_COMMAND, {Switch(muted)}));
}

bool cSennheiserMediaControlCombinedDevice::SetEMSquelch(uint32_t squelch)
{
    // A command for the other kind of device sends nothing and returns false; the remaining EM and
    // SR setters keep the same rule. The squelch value itself is not checked for range.
    if (!mIsEMDevice)
    {
        return false;
    }
    SendMessage(BuildCommand(EM_SQUELCH_COMMAND, {ToString(squelch)}));
    return true;
}

bool cSennheiserMediaControlCombinedDevice::SetEMAudioGain(int32_t gain)
{
    if (!mIsEMDevice)
    {
        return false;
    }
    SendMessage(BuildCommand(EM_AF_OUT_COMMAND, {ToString(gain)}));
    return true;
}

bool cSennheiserMediaControlCombinedDevice::SetEMRelativeGain(int32_t steps)
{
    if (!mIsEMDevice)
    {
        return false;
    }
    // Shares its keyword with SetEMAudioGain, and only the hash tells the two apart: a gain of 3
    // is sent as "3", three steps up as the hash and "3".
    SendMessage(BuildCommand(EM_AF_OUT_COMMAND, {Relative(steps)}));
    return true;
}

bool cSennheiserMediaControlCombinedDevice::SetEMEqualiserSetting(eEqualiserSettings preset)
{
    // The cast to unsigned lets one comparison reject both ends of the range: a preset of -1
    // becomes 4294967295 and fails like any other value above the last preset.
    if (!mIsEMDevice || uint32_t(preset) > EQUALISER_HIGH_BOOST)
    {
        return false;
    }
    SendMessage(BuildCommand(EM_EQUALISER_COMMAND, {ToString(uint32_t(preset))}));
    return true;
}

bool cSennheiserMediaControlCombinedDevice::SetSRSensitivity(int32_t sensitivity)
{
    if (!mIsSRDevice)
    {
        return false;
    }
    SendMessage(BuildCommand(SR_SENSITIVITY_COMMAND, {ToString(sensitivity)}));
    return true;
}

bool cSennheiserMediaControlCombinedDevice::SetSRRelativeSensitivity(int32_t steps)
{
    if (!mIsSRDevice)
    {
        return false;
    }
    SendMessage(BuildCommand(SR_SENSITIVITY_COMMAND, {Relative(steps)}));
    return true;
}

bool cSennheiserMediaControlCombinedDevice::SetSREqualiserSetting(bool on, int32_t low, int32_t lowMid, int32_t mid,
                                                                  int32_t midHigh, int32_t high)
{
    if (!mIsSRDevice)
    {
        return false;
    }
    // The order is part of the command: the switch, then the five bands from low to high.
    // SetSREqualiser sends the same keyword with the switch alone.
    SendMessage(BuildCommand(SR_EQUALISER_COMMAND, {Switch(on), ToString(low), ToString(lowMid), ToString(mid),
                                                     ToString(midHigh), ToString(high)}));
    return true;
}

bool cSennheiserMediaControlCombinedDevice::SetSREqualiser(bool on)
{
    if (!mIsSRDevice)
    {
        return false;
    }
    SendMessage(BuildCommand(SR_EQUALISER_COMMAND, {Switch(on)}));
    return true;
}

bool cSennheiserMediaControlCombinedDevice::SetSRStereoMode(bool stereo)
{
    if (!mIsSRDevice)
    {
        return false;
    }
    SendMessage(BuildCommand(SR_MODE_COMMAND, {Switch(stereo)}));
    return true;
}

// ---------------------------------------------------------------- sending

void cSennheiserMediaControlCombinedDevice::SendQueued(bool reportFailure)
{
    // Both callers hold mSendMutex and have checked that the interface is open and the address
    // known; nothing here repeats those checks. The whole queue goes into one call, so commands
    // that piled up while no address was known leave together.
    const int32_t sent = mNetworkInterface->SendMessageWithDestination(
        mSendBuffer.data(), uint32_t(mSendBuffer.size()), mDeviceAddress, mDeviceAddressLength);
    // Zero counts as a failure too. The queue is then dropped and not kept for another try, so old
    // commands do not reach the device late.
    if (sent <= 0)
    {
        if (reportFailure)
        {
            std::cerr << "SennheiserMediaControl: Error sending data to device" << std::endl;
        }
        mSendBuffer.clear();
        return;
    }
    // The cap keeps the erase inside the buffer. With 20 bytes queued and 15 sent, the last 5 stay
    // for the next call.
    const size_t removed = size_t(sent) > mSendBuffer.size() ? mSendBuffer.size() : size_t(sent);
    mSendBuffer.erase(mSendBuffer.begin(), mSendBuffer.begin() + long(removed));
    // SendMessage sets mAwaitingReply only after this point, so the send that carries the push
    // still stamps the time, and later sends leave it alone until a message arrives.
    if (!mAwaitingReply)
    {
        mFirstUnansweredSendTime = NowMilliseconds();
    }
}

void cSennheiserMediaControlCombinedDevice::SendMessage(const std::string& text)
{
    {
        // Held over both appending and sending, so that text from two threads cannot mix within a
        // command.
        std::lock_guard<std::mutex> guard(mSendMutex);
        if (mSuppressSennheiserUpdates)
        {
            // While updates are suppressed, the new text is dropped together with whatever was
            // queued before.
            mSendBuffer.clear();
        }
        else if (mNetworkInterface != nullptr && mNetworkInterface->IsOpen())
        {
            // Text is queued only while the interface is open; with a closed or missing one it is
            // dropped and not kept for later.
            mSendBuffer.insert(mSendBuffer.end(), text.begin(), text.end());
            // Without a terminator the next queued command would run on into this one. The test
            // for an empty queue comes first because back() needs an element.
            if (mSendBuffer.empty() || mSendBuffer.back() != uint8_t(CARRIAGERETURN))
            {
                mSendBuffer.push_back(uint8_t(CARRIAGERETURN));
            }
            // A length of 0 means that no address has been stored yet. The text then waits in the
            // queue for a later call here or to ProcessMessageForNetwork.
            if (mDeviceAddressLength != 0)
            {
                SendQueued(true);
            }
            // Bounds the queue of a device whose address does not arrive. Passing the limit drops
            // everything queued, the newest text included.
            if (mSendBuffer.size() > kMaximumQueuedBytes)
            {
                mSendBuffer.clear();
            }
        }
    }
    // Other commands start no wait for a reply. HandleSennheiserMessage ends the wait at the next
    // terminated message, whatever that message says.
    if (text.find(PUSH_COMMAND) != std::string::npos)
    {
        mAwaitingReply = true;
    }
}

// Sends what SendMessage had to leave queued, and returns true while bytes remain, for instance
// because no address is stored yet. A failed send is not written out on this path.
bool cSennheiserMediaControlCombinedDevice::ProcessMessageForNetwork()
{
    std::lock_guard<std::mutex> guard(mSendMutex);
    if (mSendBuffer.empty())
    {
        return false;
    }
    if (mSuppressSennheiserUpdates)
    {
        mSendBuffer.clear();
        return false;
    }
    // The queue is kept here although the result is false, so false does not prove that the queue
    // is empty.
    if (mNetworkInterface == nullptr || !mNetworkInterface->IsOpen())
    {
        return false;
    }
    if (mDeviceAddressLength != 0)
    {
        SendQueued(false);
    }
    if (mSendBuffer.size() > kMaximumQueuedBytes)
    {
        mSendBuffer.clear();
    }
    return !mSendBuffer.empty();
}

void cSennheiserMediaControlCombinedDevice::StoreDeviceNetworkAddress(const std::string& host,
                                                                      const std::string& service,
                                                                      const sockaddr_storage& address,
                                                                      uint32_t length, const std::string& addressText,
                                                                      int family)
{
    mDeviceHostName = host;
    mDeviceServiceName = service;
    mDeviceAddress = address;
    // SendQueued passes this length on with mDeviceAddress, so it must not exceed that structure.
    // A value other than 0 is also what lets queued text go out.
    mDeviceAddressLength = length > sizeof(mDeviceAddress) ? uint32_t(sizeof(mDeviceAddress)) : length;
    mDeviceAddressString = addressText;
    mDeviceAddressFamily = family;
}

// ---------------------------------------------------------------- receiving

std::vector<std::string> cSennheiserMediaControlCombinedDevice::AsciiTokeniser(const uint8_t* begin,
                                                                               const uint8_t* end, char separator,
                                                                               bool skip)
{
    std::vector<std::string> tokens;
    std::string current;
    for (const uint8_t* byte = begin; byte < end; ++byte)
    {
        // Passes over spaces and control bytes in front of the first word only; once a word has
        // begun, bytes below 33 other than the separator are kept as part of it.
        if (skip && *byte < 33)
        {
            continue;
        }
        // Each separator closes a token, so "a", two spaces and "b" give three tokens with an
        // empty one in the middle, and the words after a gap keep their positions.
        if (*byte == uint8_t(separator))
        {
            tokens.push_back(current);
            current.clear();
            continue;
        }
        skip = false;
        current += char(*byte);
    }
    // Pushed even when empty, so the result has at least one element: a message of nothing but
    // blanks gives one empty word.
    tokens.push_back(current);
    return tokens;
}

int cSennheiserMediaControlCombinedDevice::HandleSennheiserMessage(const uint8_t* bytes, size_t count, int64_t)
{
    // One buffer may hold several messages. For "A 1", a return, "B 2" and a return, the returns
    // are at 3 and 7: the first pass reads bytes 0 to 2, then start is 3 and searchFrom 4, the
    // second reads up to 7, and searchFrom 8 ends the loop.
    size_t start = 0;
    size_t searchFrom = 0;
    while (searchFrom < count)
    {
        const void* found = memchr(bytes + searchFrom, CARRIAGERETURN, count - searchFrom);
        if (found == nullptr)
        {
            std::cerr << "Message from device missing termination character" << std::endl;
            // Text after the last carriage return is dropped and not joined to the next buffer;
            // the messages before it have already been handled.
            return 0;
        }
        const size_t end = size_t(static_cast<const uint8_t*>(found) - bytes);
        const tWords words = AsciiTokeniser(bytes + start, bytes + end, SPACE, true);
        mMessageRecognised = false;
        {
            // Held for the parsing alone. The manager is called after it is released, so a call
            // back into the device can take this mutex without blocking on its own thread.
            std::lock_guard<std::mutex> guard(mStateMutex);
            ParseDeviceSpecificMessage(words);
        }
        // Any terminated message counts as a reply, even one that turns out to be unrecognised.
        mAwaitingReply = false;
        mNoReply = false;
        if (mStateDataChanged)
        {
            // Cleared before the call, so that a change noted while the manager runs is not wiped
            // out afterwards. The cyclic and status flags are handled in the same order, and one
            // message can cause all three calls.
            mStateDataChanged = false;
            if (mInterfaceManager != nullptr)
            {
                mInterfaceManager->HandleStateDataUpdateFromDevice(mDeviceInitId, mStateData, false);
            }
        }
        if (mCyclicDataChanged)
        {
            mCyclicDataChanged = false;
            if (mInterfaceManager != nullptr)
            {
                mInterfaceManager->HandleCyclicDataUpdateFromDevice(mDeviceInitId, mCyclicData, false);
            }
        }
        if (mStatusMessageChanged)
        {
            mStatusMessageChanged = false;
            if (mInterfaceManager != nullptr)
            {
                mInterfaceManager->HandleStatusMessageUpdateFromDevice(mDeviceInitId, mStatusMessage);
            }
        }
        // Still false when the parser has not claimed the message; its words are then written out,
        // and the loop goes on with the next message.
        if (!mMessageRecognised)
        {
            std::string line = "SennheiserMediaControlDeviceCombined: Received unrecognised message: ";
            for (const std::string& word : words)
            {
                line += word + " ";
            }
            std::cerr << line << std::endl;
        }
        // The tokeniser passes over the carriage return at the start of the next message.
        start = end;
        // Moves past the return just found; a search from start would find the same one again
        // without end.
        searchFrom = end + 1;
    }
    // Both ways out give 0, so the result tells a caller nothing about unterminated or
    // unrecognised text.
    return 0;
}
