#include "StageBox/Core/PZDigiOutModeShowHelper.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/PZDriver.h"
#include "StageBox/Core/PortBPlusKessrinDriver.h"

cPZDigiOutModeShowHelper::cPZDigiOutModeShowHelper(cPZDriver* pzDriver, cPortBPlusKessrinDriver* const* portBDrivers)
    : cNetObject(kName, kNumberOfParameters, false, false), mPZDriver(pzDriver), mPortBDrivers(portBDrivers)
{
}

cPZDigiOutModeShowHelper::~cPZDigiOutModeShowHelper()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cPZDigiOutModeShowHelper::SetMode(UBYTE output, eDigitalOutputMode mode)
{
    if (mPZDriver != nullptr)
    {
        mPZDriver->SetMode(output, mode);
    }
}

eDigitalOutputMode cPZDigiOutModeShowHelper::GetMode(UWORD output) const
{
    const UWORD driver = UWORD(output / kOutputsPerDriver);
    const UWORD pair = UWORD(output % kOutputsPerDriver);
    if (driver == 0)
    {
        return mPZDriver != nullptr ? mPZDriver->GetMode(pair) : DIGITAL_OUTPUT_MODE_0;
    }
    const cPortBPlusKessrinDriver* portB = mPortBDrivers != nullptr ? mPortBDrivers[driver - 1] : nullptr;
    return portB != nullptr ? portB->GetMode(pair) : DIGITAL_OUTPUT_MODE_0;
}

void cPZDigiOutModeShowHelper::SetModeOf(UWORD output, eDigitalOutputMode mode)
{
    const UWORD driver = UWORD(output / kOutputsPerDriver);
    const UWORD pair = UWORD(output % kOutputsPerDriver);
    if (driver == 0)
    {
        SetMode(UBYTE(pair), mode);
        return;
    }
    if (cPortBPlusKessrinDriver* portB = mPortBDrivers != nullptr ? mPortBDrivers[driver - 1] : nullptr)
    {
        portB->SetMode(pair, mode);
    }
}

void cPZDigiOutModeShowHelper::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case M_ALL_SET_CURRENT_STORE:
        SetStatus(message);
        return;
    case M_ALL_GET_CURRENT_STORE:
        AnswerStatus(message);
        return;
    default:
        cNetObject::EntrypointMessage(message);
        return;
    }
}

void cPZDigiOutModeShowHelper::AnswerStatus(const cJVNetMessage& request)
{
    cJVNetMessage reply;
    reply.mConnectionId = request.mConnectionId;
    reply.mDestination = request.mSource;
    reply.mSource = GetHandle();
    reply.mMethod = M_REPLY_OK;
    reply.AppendDataBufferUBYTE(kStatusVersion);
    for (UWORD output = 0; output < 3 * kOutputsPerDriver; ++output)
    {
        reply.AppendDataBufferUBYTE(UBYTE(GetMode(output)));
    }
    SyscallSendMessage(reply);
}

void cPZDigiOutModeShowHelper::SetStatus(const cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, kStatusLength, GetName()))
    {
        return;
    }
    if (message.GetDataBufferUBYTE(0) != kStatusVersion)
    {
        DEBUG_ERR_TRACE("cPZOutputModeConfigurator - unsupported version number");
        return;
    }
    for (UWORD output = 0; output < 3 * kOutputsPerDriver; ++output)
    {
        const eDigitalOutputMode mode = eDigitalOutputMode(message.GetDataBufferUBYTE(UWORD(1 + output)));
        if (GetMode(output) != mode)
        {
            SetModeOf(output, mode);
        }
    }
}
