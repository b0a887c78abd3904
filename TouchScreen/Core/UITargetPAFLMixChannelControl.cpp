/*
 * Carries PAFL targets between the GUI and the engine along one path. An engine update and a
 * posted target both reach EntrypointMessage as a two-byte message; it emits a private signal, and
 * the queued slot stores the key and announces a change. A posted target therefore shows up in
 * GetTargetPAFLMixChannel after it has made this round trip, not when the post returns.
 */
#include "TouchScreen/Core/UITargetPAFLMixChannelControl.h"

#include "Common/Discovery.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

namespace
{
constexpr sChannelStripKey kMainZero{MAIN_CHANNEL, 0};

void RegisterTypes()
{
    // The constructor's queued connection copies its arguments for a later call, which Qt can do
    // just for types it knows. The static runs the registration once, however many objects are
    // made.
    static const bool registered = [] {
        qRegisterMetaType<sChannelStripKey>("sChannelStripKey");
        qRegisterMetaType<UBYTE>("UBYTE");
        return true;
    }();
    (void)registered;
}

// Main is not in the list because PostTargetPAFLMixChannel deals with it before asking here.
bool IsTargetType(eChannelStripType type)
{
    switch (type)
    {
    case MONO_GROUP_CHANNEL:
    case STEREO_GROUP_CHANNEL:
    case MONO_AUX_CHANNEL:
    case STEREO_AUX_CHANNEL:
    case MONO_MATRIX_CHANNEL:
    case STEREO_MATRIX_CHANNEL: return true;
    default: return false;
    }
}
} // namespace

cUITargetPAFLMixChannelControl::cUITargetPAFLMixChannelControl(QObject* parent, const char* name)
    : QObject(parent), cNetObject(name, kNumberOfParameters), mTargets{kMainZero, kMainZero}
{
    RegisterTypes();
    setObjectName(QString::fromLatin1(name));
    connect(this, &cUITargetPAFLMixChannelControl::PrivateTargetPAFLMixChannelUpdated, this,
            &cUITargetPAFLMixChannelControl::SetTargetPAFLMixChannel, Qt::QueuedConnection);
    // Last, so that the queued connection already exists when the links bring in the first values.
    CreateLinks();
}

cUITargetPAFLMixChannelControl::~cUITargetPAFLMixChannelControl()
{
    Unregister();
}

void cUITargetPAFLMixChannelControl::CreateLinks()
{
    cDiscovery* discovery = cDiscovery::Instance();
    cDiscoveryObjectBase* engine = discovery != nullptr ? discovery->GetStageBoxDiscoveryObject() : nullptr;
    // Without a discovery or a stage box the prefix is empty and the links name the engine object
    // by its bare name.
    CreateLinks(engine != nullptr ? std::string(engine->GetHostPrefix()) : std::string());
}

void cUITargetPAFLMixChannelControl::CreateLinks(const std::string& enginePrefix)
{
    const std::string source = enginePrefix + kEngineObjectName;
    for (UWORD pafl = 0; pafl < kNumberOfPAFLs; ++pafl)
    {
        // Both ends use the same number: for pafl 1, parameter 0x1001 of the engine object is
        // linked to 0x1001 here.
        cAudioDriver::QueueLinkCommand(source.c_str(), UWORD(PAFL_0_TARGET + pafl), GetName(),
                                       UWORD(PAFL_0_TARGET + pafl), false, true, true);
    }
}

void cUITargetPAFLMixChannelControl::DestroyDrivers()
{
    Unregister();
}

sChannelStripKey cUITargetPAFLMixChannelControl::GetTargetPAFLMixChannel(UBYTE paflNumber) const
{
    if (paflNumber >= kNumberOfPAFLs)
    {
        DEBUG_ERR_TRACE("PAFLNumber out of range!: %d", int(paflNumber));
        return sChannelStripKey{NO_CHANNEL, 0};
    }
    return mTargets[paflNumber];
}

// Leaves mTargets alone: a read straight after the post still gives the old target.
void cUITargetPAFLMixChannelControl::PostTargetPAFLMixChannel(UBYTE paflNumber, sChannelStripKey target)
{
    if (paflNumber >= kNumberOfPAFLs)
    {
        DEBUG_ERR_TRACE("PAFLNumber out of range!: %d", int(paflNumber));
        return;
    }
    if (target.mChannelStripType == MAIN_CHANNEL)
    {
        // Main has a single strip, so {MAIN_CHANNEL, 3} is sent as {MAIN_CHANNEL, 0} and compares
        // equal to the stored main key.
        target.mChannelStripTypeNumber = 0;
    }
    else if (!IsTargetType(target.mChannelStripType))
    {
        DEBUG_ERR_TRACE("Unhandled TargetPAFLMixChannel: %d - %d:%d", int(paflNumber), int(target.mChannelStripType),
                        int(target.mChannelStripTypeNumber));
        return;
    }
    // To this object on the syscall thread, which tells the engine through the link.
    cJVNetMessage message;
    message.mConnectionId = 0;
    message.mDestination = GetHandle();
    message.mSource = GetHandle();
    message.mMethod = UWORD(PAFL_0_TARGET + paflNumber);
    // Type first, number second: EntrypointMessage reads the bytes back in this order.
    message.AppendDataBufferUBYTE(UBYTE(target.mChannelStripType));
    message.AppendDataBufferUBYTE(target.mChannelStripTypeNumber);
    SyscallSendMessage(message);
}

void cUITargetPAFLMixChannelControl::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod != PAFL_0_TARGET && message.mMethod != PAFL_1_TARGET)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    // A target needs both bytes, so a shorter message is dropped before they are read, and is not
    // passed on.
    if (message.GetLength() < 2)
    {
        DEBUG_ERR_TRACE("%s: short target 0x%x from handle %d on connection %d", GetName(), message.mMethod,
                        message.mSource, message.mConnectionId);
        return;
    }
    // Method 0x1001 gives PAFL number 1. This thread must not touch mTargets itself.
    emit PrivateTargetPAFLMixChannelUpdated(
        UBYTE(message.mMethod - PAFL_0_TARGET),
        sChannelStripKey{eChannelStripType(message.GetDataBufferUBYTE(0)), message.GetDataBufferUBYTE(1)});
    InformOtherObjects(message);
}

void cUITargetPAFLMixChannelControl::SetTargetPAFLMixChannel(UBYTE paflNumber, sChannelStripKey target)
{
    if (paflNumber >= kNumberOfPAFLs)
    {
        return;
    }
    sChannelStripKey& stored = mTargets[paflNumber];
    // A target equal to the stored one ends here, so a repeated message makes no page refresh.
    if (stored.mChannelStripType != target.mChannelStripType ||
        stored.mChannelStripTypeNumber != target.mChannelStripTypeNumber)
    {
        // Stored before the signal, as listeners get just the PAFL number and read the target
        // back.
        stored = target;
        emit TargetPAFLMixChannelChanged(paflNumber);
    }
}
