// Arbitrary text as a scripted USB device's reply file: every line read back through the device's
// stream, in pieces as stdio hands them, must give exactly the bytes asked.
#include "tests/Support/SilentEventLogger.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "Platform/USBDevice/ScriptedUSBDevice.h"

#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static cSilentEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir folder;
    const std::string path = folder.path().toStdString();
    {
        std::ofstream replies(path + "/replies-05", std::ios::binary | std::ios::trunc);
        replies.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    cScriptedUSBDevice device(path);
    if (device.File() == nullptr)
    {
        abort();
    }
    const unsigned char request[] = {0x00, 0x0A, 0x02, 0x00, 0x00, 0x00, 0x00, 0x05, 0x1C, 0x00};
    for (size_t read = 1; read < 40; read += 7)
    {
        std::fwrite(request, 1, sizeof(request), device.File());
        unsigned char bytes[64];
        if (std::fread(bytes, 1, read, device.File()) != read)
        {
            abort();
        }
    }
    cScriptedUSBDevice::ParseReplyLine(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
