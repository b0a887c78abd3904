#include "Surface/Core/BankSwitcherManager.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <string>

cBankSwitcherManager::cBankSwitcherManager(const char* enginePrefix)
    : cNetObject(kName, kNumberOfParameters), mFollowPanSettings(std::make_unique<cSurfaceFollowPanSettings>())
{
    const std::string engine = std::string(enginePrefix != nullptr ? enginePrefix : "") + "Follow Pan Settings";
    cAudioDriver::QueueLinkCommand(engine.c_str(), cSurfaceFollowPanSettings::kSettingsParameter,
                                   cSurfaceFollowPanSettings::kName, cSurfaceFollowPanSettings::kSettingsParameter,
                                   false, true, false);
}

cBankSwitcherManager::~cBankSwitcherManager()
{
    Unregister();
}

void cBankSwitcherManager::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod != PAFL_NUMBER_PARAMETER && message.mMethod != SHOW_PEAK_BAND_PARAMETER)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    if (message.GetLength() < 1)
    {
        DEBUG_ERR_TRACE("%s: empty %s from handle %d on connection %d", GetName(),
                        message.mMethod == PAFL_NUMBER_PARAMETER ? "PAFL number" : "show-peak-band flag",
                        message.mSource, message.mConnectionId);
        return;
    }
    if (message.mMethod == PAFL_NUMBER_PARAMETER)
    {
        // Only kept: over the two-way link, informing would send the number back to its setter.
        mPAFLNumber = message.GetDataBufferUBYTE(0);
        return;
    }
    mShowPeakBand = UBYTEToBool(message.GetDataBufferUBYTE(0));
    InformOtherObjects(message);
}

bool cBankSwitcherManager::ValueOf(UWORD method, UBYTE& value) const
{
    if (method == PAFL_NUMBER_PARAMETER)
    {
        value = mPAFLNumber;
        return true;
    }
    if (method == SHOW_PEAK_BAND_PARAMETER)
    {
        value = BoolToUBYTE(mShowPeakBand);
        return true;
    }
    return false;
}

void cBankSwitcherManager::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                           UWORD sourceMethod)
{
    UBYTE value = 0;
    if (!ValueOf(sourceMethod, value))
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    cJVNetMessage message(1);
    message.SetDataBufferUBYTE(value, 0);
    message.mConnectionId = connectionId;
    message.mDestination = handle;
    message.mSource = GetHandle();
    message.mMethod = destinationMethod;
    SyscallSendMessage(message);
}
