#include "Common/RackRequest.h"

#include "JVNet/Core/Trace.h"

#include <cerrno>
#include <cstring>

namespace RackRequest
{
bool Write(FILE* device, const UBYTE* bytes, size_t count, const char* failureText, bool withErrno)
{
    if (device == nullptr)
    {
        return false;
    }
    const bool whole = std::fwrite(bytes, 1, count, device) == count;
    if (!whole)
    {
        if (withErrno)
        {
            DEBUG_ERR_TRACE("%s - %s", failureText, std::strerror(errno));
        }
        else
        {
            DEBUG_ERR_TRACE("%s", failureText);
        }
    }
    std::fflush(device);
    return whole;
}

bool Read(FILE* device, UBYTE* bytes, size_t count, const char* failureText)
{
    if (device == nullptr)
    {
        return false;
    }
    const size_t got = std::fread(bytes, 1, count, device);
    if (got != count)
    {
        DEBUG_ERR_TRACE("%s: %d of %d bytes", failureText, int(got), int(count));
        std::clearerr(device);
        return false;
    }
    return true;
}
} // namespace RackRequest
