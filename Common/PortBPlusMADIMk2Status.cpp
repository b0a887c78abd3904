/*
 * Keeps the card's configuration in guarded storage and exchanges it over JVNet. At construction
 * the stored values, or defaults, are pushed into the driver. Later changes arrive as a single
 * parameter or a whole status and go to the driver first; a part is stored only if the driver
 * accepts it. Replies and configuration notices are packed from storage, so they show what was
 * accepted rather than what was asked for.
 */
#include "Common/PortBPlusMADIMk2.h"

#include "Common/SceneMethodDispatch.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

namespace
{
// Positions in a status message: byte 0 is the version, byte 1 the sync source, and the 56-byte
// configuration fills the rest of the 58 bytes.
constexpr UWORD kSyncOffset = 1;
constexpr UWORD kConfigOffset = 2;
// Positions relative to the start of the configuration. AppendConfiguration writes the same order
// without using these constants, so both must change together.
constexpr UWORD kRedundantAt = 0;
constexpr UWORD kInputAt = 4;
constexpr UWORD kOutputAt = 8;
constexpr UWORD kRxConfigAt = 16;
// Holds only while a packed receive configuration takes 5 bytes: 16 + 8 * 5 = 56.
static_assert(kRxConfigAt + cPortBPlusMADIMk2Driver::kLinks * MADICommon::kRxConfigBytes ==
                  cPortBPlusMADIMk2Status::kConfigMessageLength,
              "the links' configurations end the configuration");
} // namespace

cPortBPlusMADIMk2Status::cPortBPlusMADIMk2Status(cNonVolatileStorageManager& storage, const char* name,
                                                 cPortBPlusMADIMk2Driver* driver)
    : cNetObject(name, kNumberOfParameters, true, false), mDriver(driver)
{
    // When the storage block cannot be taken as valid, it is filled with defaults; either way the
    // driver is then brought into line.
    if (!mStored.Take(storage, SENTINEL_BEGINNING, SENTINEL_END, GetName()))
    {
        WriteDefaults();
    }
    ApplyStored();
}

cPortBPlusMADIMk2Status::~cPortBPlusMADIMk2Status()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cPortBPlusMADIMk2Status::WriteDefaults()
{
    mStored.Get<0>() = 0;
    mStored.Get<1>() = {{1, 1, 1, 1}};
    for (auto& link : mStored.Get<2>().mLinks)
    {
        link.Write(sMADIRxConfig());
    }
    // These routings pass the driver's checks with every pair redundant: inputs use even links
    // only, and both links of each pair share an output block.
    mStored.Get<3>() = {{0, 0, 2, 2}};
    mStored.Get<4>() = {{0, 0, 2, 2, 0, 0, 2, 2}};
    // Written last, once all the values they enclose are in place.
    mStored.WriteGuards();
}

// What the driver refuses is replaced in storage by what the driver keeps, so the two agree.
void cPortBPlusMADIMk2Status::ApplyStored()
{
    // A stored link of 9 is refused, so storage takes over the driver's current link.
    if (!mDriver->SetSyncSourceLinkNumber(mStored.Get<0>()))
    {
        mStored.Get<0>() = mDriver->GetSyncSourceLinkNumber();
    }
    // Redundancy goes before the routings, which the driver checks against it. Pair and link
    // numbers stay in range here, so these two loops need no fallback.
    for (UBYTE pair = 0; pair < cPortBPlusMADIMk2Driver::kPairs; ++pair)
    {
        mDriver->SetEnableRedundant(pair, mStored.Get<1>()[pair] != 0);
    }
    for (UBYTE link = 0; link < cPortBPlusMADIMk2Driver::kLinks; ++link)
    {
        mDriver->SetMADIRxConfig(link, mStored.Get<2>().mLinks[link].Read());
    }
    if (!mDriver->SetInputRouting(mStored.Get<3>().data(), true))
    {
        mStored.Get<3>() = mDriver->GetInputRouting();
    }
    if (!mDriver->SetOutputRouting(mStored.Get<4>().data(), true))
    {
        mStored.Get<4>() = mDriver->GetOutputRouting();
    }
}

bool cPortBPlusMADIMk2Status::StoreSyncSource(UBYTE link)
{
    // The driver decides first, so a refused link never reaches storage. Marking the change is
    // left to the caller.
    if (!mDriver->SetSyncSourceLinkNumber(link))
    {
        return false;
    }
    mStored.Get<0>() = link;
    return true;
}

void cPortBPlusMADIMk2Status::TakeConfiguration(const cJVNetMessage& message, UWORD offset)
{
    // The caller has checked the length. Redundancy is applied first, so the routings that follow
    // are judged by the new pairs. Each part stands alone: if pair 0 becomes redundant and an
    // input names link 1, the input routing is refused while the rest is still taken.
    for (UBYTE pair = 0; pair < cPortBPlusMADIMk2Driver::kPairs; ++pair)
    {
        const bool on = UBYTEToBool(message.GetDataBufferUBYTE(offset + kRedundantAt + pair));
        if (mDriver->SetEnableRedundant(pair, on))
        {
            mStored.Get<1>()[pair] = BoolToUBYTE(on);
        }
    }
    std::array<UBYTE, 4> inputs;
    for (UBYTE block = 0; block < inputs.size(); ++block)
    {
        inputs[block] = message.GetDataBufferUBYTE(offset + kInputAt + block);
    }
    if (mDriver->SetInputRouting(inputs.data(), true))
    {
        mStored.Get<3>() = inputs;
    }
    std::array<UBYTE, 8> outputs;
    for (UBYTE link = 0; link < outputs.size(); ++link)
    {
        outputs[link] = message.GetDataBufferUBYTE(offset + kOutputAt + link);
    }
    if (mDriver->SetOutputRouting(outputs.data(), true))
    {
        mStored.Get<4>() = outputs;
    }
    for (UBYTE link = 0; link < cPortBPlusMADIMk2Driver::kLinks; ++link)
    {
        const sMADIRxConfig config =
            MADICommon::ReadRxConfig(message, offset + kRxConfigAt + MADICommon::kRxConfigBytes * link);
        if (mDriver->SetMADIRxConfig(link, config))
        {
            mStored.Get<2>().mLinks[link].Write(config);
        }
    }
    // Set even when the values were the same as before or were refused.
    mChanged = true;
}

// ---------------------------------------------------------------- messages

void cPortBPlusMADIMk2Status::EntrypointMessage(cJVNetMessage& message)
{
    // Scene methods are tried first; only what they do not handle reaches the parameters below.
    if (DispatchSceneMethod(*this, message, mRecallFilter))
    {
        return;
    }
    switch (message.mMethod)
    {
    case PARAM_NONE:
        InformOtherObjects(message);
        return;
    case PARAM_SYNC_SOURCE:
        // The length is tested before the byte is read, and a refused link is neither marked as a
        // change nor passed on.
        if (cAudioDriver::HasPayload(message, 1, GetName()) && StoreSyncSource(message.GetDataBufferUBYTE(0)))
        {
            mChanged = true;
            InformOtherObjects(message);
        }
        return;
    case PARAM_CONFIG:
        // A parameter message holds the configuration alone, with no version or sync byte before
        // it, hence offset 0.
        if (UnPackConfigMessage(message, 0))
        {
            // What was refused is not passed on: the subscribers hear what is stored.
            cJVNetMessage passed(message);
            PackConfigMessage(passed);
            InformOtherObjects(passed);
        }
        return;
    default:
        cNetObject::EntrypointMessage(message);
        return;
    }
}

void cPortBPlusMADIMk2Status::SetTrackingChanges(const cJVNetMessage& message)
{
    if (cAudioDriver::HasPayload(message, 1, GetName()))
    {
        // Switching tracking either way also clears the change mark, so changes count from this
        // message on.
        mTrackingChanges = message.GetDataBufferUBYTE(0) != 0;
        mChanged = false;
    }
}

void cPortBPlusMADIMk2Status::UpdateCurrentStore(const cJVNetMessage& request)
{
    // With tracking on and nothing changed the requester gets a failure reply instead of a status.
    // With tracking off it gets the status each time.
    if (mTrackingChanges && !mChanged)
    {
        SendReply(request.mConnectionId, request.mSource, M_REPLY_FAIL);
        return;
    }
    GetStatus(request);
}

void cPortBPlusMADIMk2Status::GetStatus(const cJVNetMessage& request)
{
    ReplyWithStatus(request, GetHandle(), [this](cJVNetMessage& reply) { AppendStatus(reply); });
}

void cPortBPlusMADIMk2Status::SetStatus(const cJVNetMessage& message)
{
    // A short status would be read past its end: it is refused whole.
    if (message.GetLength() < kStatusLength)
    {
        DEBUG_ERR_TRACE("Problem with message length");
        return;
    }
    if (message.GetDataBufferUBYTE(0) != MADI_MK2_STATUS_VERSION1)
    {
        DEBUG_ERR_TRACE("Mismatched version numbers");
        return;
    }
    // A refused sync source is not announced, but the configuration after it is still taken.
    if (StoreSyncSource(message.GetDataBufferUBYTE(kSyncOffset)))
    {
        InformParameterUBYTE(PARAM_SYNC_SOURCE, mStored.Get<0>());
    }
    TakeConfiguration(message, kConfigOffset);
    // A status longer than 58 bytes is only traced; its leading part has already been applied.
    if (message.GetLength() != kStatusLength)
    {
        DEBUG_ERR_TRACE("Problem with message length");
    }
    InformConfiguration();
}

bool cPortBPlusMADIMk2Status::UnPackConfigMessage(const cJVNetMessage& message, UWORD offset)
{
    // The sum is computed as int, so a large offset cannot wrap round and pass the test.
    if (message.GetLength() < offset + kConfigMessageLength)
    {
        DEBUG_ERR_TRACE("%s: a configuration of %d bytes is too short", GetName(), int(message.GetLength()));
        return false;
    }
    TakeConfiguration(message, offset);
    return true;
}

void cPortBPlusMADIMk2Status::AppendConfiguration(cJVNetMessage& message) const
{
    for (UBYTE pair = 0; pair < cPortBPlusMADIMk2Driver::kPairs; ++pair)
    {
        // Any nonzero stored byte is sent in the same normalised form.
        message.AppendDataBufferUBYTE(BoolToUBYTE(mStored.Get<1>()[pair] != 0));
    }
    for (UBYTE source : mStored.Get<3>())
    {
        message.AppendDataBufferUBYTE(source);
    }
    for (UBYTE block : mStored.Get<4>())
    {
        message.AppendDataBufferUBYTE(block);
    }
    for (const auto& link : mStored.Get<2>().mLinks)
    {
        MADICommon::AppendRxConfig(message, link.Read());
    }
}

void cPortBPlusMADIMk2Status::PackConfigMessage(cJVNetMessage& message) const
{
    // Drops any earlier payload, so a copied message can be refilled while its addressing stays.
    message.SetLength(0);
    AppendConfiguration(message);
}

void cPortBPlusMADIMk2Status::AppendStatus(cJVNetMessage& message) const
{
    message.SetLength(0);
    message.AppendDataBufferUBYTE(MADI_MK2_STATUS_VERSION1);
    message.AppendDataBufferUBYTE(mStored.Get<0>());
    AppendConfiguration(message);
}

void cPortBPlusMADIMk2Status::InformConfiguration()
{
    // With no subscribers the message is not built at all.
    if (!HasSubscribers(PARAM_CONFIG))
    {
        return;
    }
    cJVNetMessage inform;
    inform.mConnectionId = 0xFFFF;
    inform.mDestination = 0xFFFF;
    inform.mSource = GetHandle();
    inform.mMethod = PARAM_CONFIG;
    PackConfigMessage(inform);
    InformOtherObjects(inform);
}

void cPortBPlusMADIMk2Status::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                              UWORD sourceMethod)
{
    cJVNetMessage answer;
    answer.mConnectionId = connectionId;
    answer.mDestination = handle;
    answer.mSource = GetHandle();
    answer.mMethod = destinationMethod;
    // The source method selects the value to send, while the answer carries the destination method
    // the new object asked for. An unknown source method sends nothing.
    switch (sourceMethod)
    {
    case PARAM_SYNC_SOURCE:
        answer.AppendDataBufferUBYTE(mStored.Get<0>());
        break;
    case PARAM_CONFIG:
        PackConfigMessage(answer);
        break;
    default:
        DEBUG_ERR_TRACE("No matching method at this level.");
        return;
    }
    SyscallSendMessage(answer);
}
