/*
 * Carries the settings of a MADI card from JVNet messages into non-volatile storage and on to the
 * card's driver, which packs some of them into a configuration byte and flags that something
 * changed. The status object pushes the whole stored block to the driver when it is built and
 * after a full status arrives, and single values as parameter messages come in. The driver owns
 * the status object, which holds a plain pointer back to it. The helpers at the top convert link
 * configurations and link status between structures, message bytes and bit fields.
 */
#include "Common/MADIOptionCard.h"

#include "Common/CardSceneMethods.h"
#include "Common/SceneMethodDispatch.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <cstdio>

namespace
{
constexpr UBYTE kMADIIdentifier = 45;
constexpr SLONG kNotAMode = 2;
static_assert(cMADIOptionCardStatus::kRxConfigLength == 2 * MADICommon::kRxConfigBytes, "both links' configurations");

SLONG ValidAuxBNCMode(SLONG mode)
{
    return mode == kNotAMode ? SLONG(MADI_AUX_BNC_WORD_CLOCK_OUT) : mode;
}
} // namespace

// Each ignore flag takes one of bits 0 to 3 and the rate mode the upper four, masked so that it
// cannot spill over. Ignoring parity and symbol errors at rate mode 2 gives 1 | 8 | 0x20 = 0x29.
UBYTE MADICommon::MADIRxConfigToUBYTE(const sMADIRxConfig& config)
{
    return UBYTE((config.mIgnoreParity ? 1 : 0) | (config.mIgnoreValid ? 2 : 0) | (config.mIgnoreActive ? 4 : 0) |
                 (config.mIgnoreSymbolErrors ? 8 : 0) | ((config.mRateMode & 0x0F) << 4));
}

// The low seven bits are the channel count and bits 7 to 17 one flag each; higher bits are
// ignored. 0xF40 gives 64 channels with signal, clock, stream lock and stream OK set and no error
// flag.
sMADIStatus MADICommon::ULONGToMADIStatus(ULONG value)
{
    auto bit = [value](int at) { return ((value >> at) & 1u) != 0; };
    sMADIStatus status;
    status.mChannelCount = UBYTE(value & 0x7F);
    status.mSymbolError = bit(7);
    status.mSignalOK = bit(8);
    status.mClockOK = bit(9);
    status.mStreamLock = bit(10);
    status.mStreamOK = bit(11);
    status.mParityError = bit(12);
    status.mParityInverted = bit(13);
    status.mParityStuckLow = bit(14);
    status.mParityStuckHigh = bit(15);
    status.mValidInverted = bit(16);
    status.mActiveInverted = bit(17);
    return status;
}

// Order and number of bytes must match ReadRxConfig and kRxConfigBytes, since the second link's
// offset is worked out from that constant.
void MADICommon::AppendRxConfig(cJVNetMessage& message, const sMADIRxConfig& config)
{
    message.AppendDataBufferUBYTE(BoolToUBYTE(config.mIgnoreParity));
    message.AppendDataBufferUBYTE(BoolToUBYTE(config.mIgnoreValid));
    message.AppendDataBufferUBYTE(BoolToUBYTE(config.mIgnoreActive));
    message.AppendDataBufferUBYTE(BoolToUBYTE(config.mIgnoreSymbolErrors));
    message.AppendDataBufferUBYTE(UBYTE(config.mRateMode));
}

sMADIRxConfig MADICommon::ReadRxConfig(const cJVNetMessage& message, int at)
{
    sMADIRxConfig config;
    config.mIgnoreParity = UBYTEToBool(message.GetDataBufferUBYTE(at));
    config.mIgnoreValid = UBYTEToBool(message.GetDataBufferUBYTE(at + 1));
    config.mIgnoreActive = UBYTEToBool(message.GetDataBufferUBYTE(at + 2));
    config.mIgnoreSymbolErrors = UBYTEToBool(message.GetDataBufferUBYTE(at + 3));
    config.mRateMode = message.GetDataBufferUBYTE(at + 4);
    return config;
}

// ---------------------------------------------------------------- the driver

cMADIOptionCardDriver::cMADIOptionCardDriver(cUSBManager* usb, UBYTE slotNumber)
    : cOptionCardDriverBase(usb, slotNumber)
{
    AddDriver(kUSBAddress, 0, eUSBDriverIdentifier(kMADIIdentifier));
}

cMADIOptionCardDriver::~cMADIOptionCardDriver()
{
    // The status object goes first: its destructor unregisters it, and until then a message to it
    // could still call this driver's setters.
    mStatus.reset();
    RemoveDriver();
}

bool cMADIOptionCardDriver::USBSetup()
{
    // Reads and clears the flag in one atomic step, so a setter raising it at the same moment is
    // not lost but reported by the next call. It starts true, so the first call reports an update
    // even if no setter has run.
    return mUpdatePending.exchange(false);
}

void cMADIOptionCardDriver::USBReturn()
{
    // Nothing is decoded here: both links go back to the default status, all flags false and no
    // channels.
    mLinkStatus[0] = sMADIStatus();
    mLinkStatus[1] = sMADIStatus();
}

void cMADIOptionCardDriver::SetupCard()
{
    USBStart();
}

void cMADIOptionCardDriver::CreateNetObjects(cNonVolatileStorageManager& storage, UBYTE index)
{
    char name[64];
    // The index counts from 0 and the name from 1, so index 0 gives "MADI Set-up Option Card, 01".
    std::snprintf(name, sizeof(name), cMADIOptionCardStatus::kNameFormat, int(index) + 1);
    // The constructor already calls this driver's setters, before mStatus points to the new
    // object, so those setters must not use mStatus.
    mStatus = std::make_unique<cMADIOptionCardStatus>(storage, this, name);
}

cNetObject* cMADIOptionCardDriver::GetNetObject()
{
    // Null until CreateNetObjects has run.
    return mStatus.get();
}

void cMADIOptionCardDriver::SetRecallFilter(bool filter)
{
    // Without a status object the filter is dropped, not remembered for later.
    if (mStatus != nullptr)
    {
        mStatus->SetRecallFilter(filter);
    }
}

void cMADIOptionCardDriver::UpdateConfigByte()
{
    // Sync source in bits 0 and 1, redundant link in bit 2, aux BNC mode in bits 3 and 4. The
    // defaults 0, true and 3 give 0x04 | 0x18 = 0x1C, the member's initial value.
    mConfigByte = UBYTE((mSyncSource & 0x03) | (mRedundant ? 0x04 : 0) | ((mAuxBNCMode & 0x03) << 3));
    // Raised after the byte is written, so a cycle that finds the flag set also finds the new
    // byte.
    mUpdatePending.store(true);
}

void cMADIOptionCardDriver::SetSyncSource(SLONG source)
{
    mSyncSource = source;
    UpdateConfigByte();
}

void cMADIOptionCardDriver::SetEnableRedundant(bool on)
{
    mRedundant = on;
    UpdateConfigByte();
}

void cMADIOptionCardDriver::SetAuxBNCMode(SLONG mode)
{
    mAuxBNCMode = ValidAuxBNCMode(mode);
    UpdateConfigByte();
}

void cMADIOptionCardDriver::SetInputRoutingByte(UBYTE routing)
{
    mInputRouting = routing;
    mUpdatePending.store(true);
}

void cMADIOptionCardDriver::SetMADIRxConfig(UBYTE link, const sMADIRxConfig& config)
{
    // Any other link number is ignored and raises no update.
    if (link < 2)
    {
        mRxConfig[link] = config;
        mUpdatePending.store(true);
    }
}

// ---------------------------------------------------------------- the status object

cMADIOptionCardStatus::cMADIOptionCardStatus(cNonVolatileStorageManager& storage, cMADIOptionCardDriver* driver,
                                             const char* name)
    : cNetObject(name, kNumberOfParameters, true, false), mDriver(driver)
{
    // If the block cannot be taken over from storage, every field is given its default, since its
    // contents mean nothing yet.
    if (!mStored.Take(storage, SENTINEL_BEGINNING, SENTINEL_END, GetName()))
    {
        mStored->mSyncSource.Write(0);
        mStored->mRedundant = 1;
        mStored->mAuxBNCMode.Write(MADI_AUX_BNC_WORD_CLOCK_OUT);
        mStored->mInputRouting = 0;
        mStored->mRxConfig[0].Write(sMADIRxConfig());
        mStored->mRxConfig[1].Write(sMADIRxConfig());
        // The guards are written last, once all the fields they vouch for are filled.
        mStored.WriteGuards();
    }
    // Done for kept blocks too, so a stored 2 is replaced in storage itself and later status
    // replies carry 3.
    mStored->mAuxBNCMode.Write(ValidAuxBNCMode(mStored->mAuxBNCMode.Read()));
    PushAllToDriver();
}

cMADIOptionCardStatus::~cMADIOptionCardStatus()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cMADIOptionCardStatus::PushAllToDriver()
{
    // Each setter raises the same pending flag, so calls made between two cycles lead to a single
    // update.
    mDriver->SetSyncSource(mStored->mSyncSource.Read());
    mDriver->SetEnableRedundant(mStored->mRedundant != 0);
    mDriver->SetAuxBNCMode(mStored->mAuxBNCMode.Read());
    mDriver->SetInputRoutingByte(mStored->mInputRouting);
    mDriver->SetMADIRxConfig(MADI_LINK_0, mStored->mRxConfig[0].Read());
    mDriver->SetMADIRxConfig(MADI_LINK_1, mStored->mRxConfig[1].Read());
}

void cMADIOptionCardStatus::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod >= PARAMETER_BASE && message.mMethod < PARAMETER_BASE + kNumberOfParameters)
    {
        HandleParameter(message);
        return;
    }
    // The tracking and changed flags go in by reference, so the scene helper can alter them; what
    // it does not take falls to the base class.
    if (!TakeCardSceneMethod(*this, message, mRecallFilter, mTrackingChanges, mChanged))
    {
        cNetObject::EntrypointMessage(message);
    }
}

void cMADIOptionCardStatus::ReadRxConfig(const cJVNetMessage& message, int offset)
{
    for (UBYTE link = 0; link < 2; ++link)
    {
        // The links lie five bytes apart: an offset of 5 reads link 0 from byte 5 and link 1 from
        // byte 10. The caller must have checked the length.
        const sMADIRxConfig config = MADICommon::ReadRxConfig(message, offset + MADICommon::kRxConfigBytes * link);
        mStored->mRxConfig[link].Write(config);
        mDriver->SetMADIRxConfig(link, config);
    }
}

void cMADIOptionCardStatus::HandleParameter(cJVNetMessage& message)
{
    // Indexed by the method's distance from PARAMETER_BASE, so the order must follow eParameter.
    static constexpr UBYTE kLengths[kNumberOfParameters] = {25, 1, 1, 1, 1, kRxConfigLength};
    if (!cAudioDriver::HasPayload(message, kLengths[message.mMethod - PARAMETER_BASE], GetName()))
    {
        return;
    }
    const UBYTE value = message.GetDataBufferUBYTE(0);
    switch (message.mMethod)
    {
    case PARAM_LINK_STATUS:
        // Link status is only relayed: it is neither stored nor counted as a change.
        InformOtherObjects(message);
        return;
    case PARAM_SYNC_SOURCE:
        mStored->mSyncSource.Write(value);
        mDriver->SetSyncSource(value);
        break;
    case PARAM_REDUNDANT:
        mStored->mRedundant = BoolToUBYTE(UBYTEToBool(value));
        mDriver->SetEnableRedundant(mStored->mRedundant != 0);
        break;
    case PARAM_AUX_BNC_MODE:
    {
        const SLONG mode = ValidAuxBNCMode(value);
        // The message is corrected before it is relayed below, so the other objects see the mode
        // that was stored.
        message.SetDataBufferUBYTE(UBYTE(mode), 0);
        mStored->mAuxBNCMode.Write(mode);
        mDriver->SetAuxBNCMode(mode);
        break;
    }
    case PARAM_INPUT_ROUTING:
        mStored->mInputRouting = value;
        mDriver->SetInputRoutingByte(value);
        break;
    default:
        // Only PARAM_RX_CONFIG gets here, as EntrypointMessage lets no method outside the
        // parameter range through.
        ReadRxConfig(message, 0);
        break;
    }
    mChanged = true;
    InformOtherObjects(message);
}

void cMADIOptionCardStatus::AppendRxConfig(cJVNetMessage& message) const
{
    for (const auto& config : mStored->mRxConfig)
    {
        MADICommon::AppendRxConfig(message, config.Read());
    }
}

void cMADIOptionCardStatus::AppendStatus(cJVNetMessage& message) const
{
    // One version byte, four settings and two links of five bytes make the 15 of kStatusLength;
    // SetStatus reads the same offsets.
    message.SetLength(0);
    message.AppendDataBufferUBYTE(MADI_OPTION_CARD_STATUS_VERSION1);
    message.AppendDataBufferUBYTE(UBYTE(mStored->mSyncSource.Read()));
    message.AppendDataBufferUBYTE(mStored->mRedundant);
    message.AppendDataBufferUBYTE(UBYTE(mStored->mAuxBNCMode.Read()));
    message.AppendDataBufferUBYTE(mStored->mInputRouting);
    AppendRxConfig(message);
}

void cMADIOptionCardStatus::AnswerStatus(const cJVNetMessage& request)
{
    ReplyWithStatus(request, GetHandle(), [this](cJVNetMessage& reply) { AppendStatus(reply); });
}

void cMADIOptionCardStatus::SetStatus(const cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, kStatusLength, GetName()))
    {
        return;
    }
    // An unknown version leaves storage and driver as they were.
    if (message.GetDataBufferUBYTE(0) != MADI_OPTION_CARD_STATUS_VERSION1)
    {
        DEBUG_ERR_TRACE("Mismatched version numbers");
        return;
    }
    mStored->mSyncSource.Write(message.GetDataBufferUBYTE(1));
    mStored->mRedundant = BoolToUBYTE(UBYTEToBool(message.GetDataBufferUBYTE(2)));
    mStored->mAuxBNCMode.Write(ValidAuxBNCMode(message.GetDataBufferUBYTE(3)));
    mStored->mInputRouting = message.GetDataBufferUBYTE(4);
    ReadRxConfig(message, 5);
    // Needed for the four single settings, which so far are only in storage; the link
    // configurations are merely sent again.
    PushAllToDriver();
    InformAll();
    mChanged = true;
}

void cMADIOptionCardStatus::InformAll()
{
    InformParameterUBYTE(PARAM_SYNC_SOURCE, UBYTE(mStored->mSyncSource.Read()));
    InformParameterUBYTE(PARAM_REDUNDANT, mStored->mRedundant);
    InformParameterUBYTE(PARAM_AUX_BNC_MODE, UBYTE(mStored->mAuxBNCMode.Read()));
    InformParameterUBYTE(PARAM_INPUT_ROUTING, mStored->mInputRouting);
    mOutgoing.mConnectionId = 0xFFFF;
    mOutgoing.mSource = GetHandle();
    mOutgoing.mMethod = PARAM_RX_CONFIG;
    // mOutgoing is reused, so without this the ten bytes would land behind those of the previous
    // call.
    mOutgoing.SetLength(0);
    AppendRxConfig(mOutgoing);
    InformOtherObjects(mOutgoing);
}

void cMADIOptionCardStatus::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                            UWORD sourceMethod)
{
    cJVNetMessage answer;
    answer.mConnectionId = connectionId;
    answer.mDestination = handle;
    answer.mSource = GetHandle();
    answer.mMethod = destinationMethod;
    switch (sourceMethod)
    {
    case PARAM_SYNC_SOURCE:
        answer.AppendDataBufferUBYTE(UBYTE(mStored->mSyncSource.Read()));
        break;
    case PARAM_REDUNDANT:
        answer.AppendDataBufferUBYTE(mStored->mRedundant);
        break;
    case PARAM_AUX_BNC_MODE:
        answer.AppendDataBufferUBYTE(UBYTE(mStored->mAuxBNCMode.Read()));
        break;
    case PARAM_INPUT_ROUTING:
        answer.AppendDataBufferUBYTE(mStored->mInputRouting);
        break;
    case PARAM_RX_CONFIG:
        AppendRxConfig(answer);
        break;
    default:
        // Link status also ends here, since this object keeps no value of it to send.
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    SyscallSendMessage(answer);
}
