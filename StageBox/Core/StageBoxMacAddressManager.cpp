/*
 * Asks the board for its address once, during construction, by writing a three-byte request to the
 * device file and reading six bytes back. The bytes are packed into one integer, which is then
 * formatted for the event log.
 */
#include "StageBox/Core/StageBoxMacAddressManager.h"

#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Trace.h"

#include <cstdio>

cStageBoxMacAddressManager::cStageBoxMacAddressManager(cUSBManager* usb) : cUSBDriverBase(usb)
{
    if (mDeviceFile != nullptr)
    {
        ReadMacAddress();
    }
}

cStageBoxMacAddressManager::~cStageBoxMacAddressManager() = default;

QString cStageBoxMacAddressManager::FormatMacAddress(ULONGLONG address)
{
    QString text;
    for (int i = kAnswerLength - 1; i >= 0; --i)
    {
        // The cast matches %02X, which takes an unsigned int and not a 64-bit value.
        text += QString::asprintf(i > 0 ? "%02X:" : "%02X", unsigned((address >> (8 * i)) & 0xFF));
    }
    return text;
}

void cStageBoxMacAddressManager::ReadMacAddress()
{
    const UBYTE request[kRequestLength] = {0x00, kRequestLength, kCommand};
    if (std::fwrite(request, 1, sizeof(request), mDeviceFile) != sizeof(request))
    {
        DEBUG_ERR_TRACE("Error Tx File ");
    }
    // stdio buffers the request, so without the flush the board might not see it before the read
    // waits for its answer.
    if (std::fflush(mDeviceFile) != 0)
    {
        DEBUG_ERR_TRACE("Flush failed");
    }
    UBYTE answer[kAnswerLength] = {};
    const size_t read = std::fread(answer, 1, sizeof(answer), mDeviceFile);
    if (read != sizeof(answer))
    {
        // A part of an address names no board: keep none rather than a wrong one.
        DEBUG_ERR_TRACE("MAC address answer of %d bytes, %d needed: none is kept", int(read), int(kAnswerLength));
        return;
    }
    for (int i = 0; i < kAnswerLength; ++i)
    {
        // Widened before the shift, because a promoted int is too narrow for shifts of 32 and 40.
        // Bytes 66 55 44 33 22 11 give 0x112233445566.
        mMacAddress |= ULONGLONG(answer[i]) << (8 * i);
    }
    const QByteArray report = QStringLiteral("PZ MAC Address: %1").arg(FormatMacAddress(mMacAddress)).toLatin1();
    cEventLoggerInterface::cUse logger;
    if (logger)
    {
        logger->EventLoggerReportEvent(report.constData());
    }
}
