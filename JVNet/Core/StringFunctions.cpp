/*
 * Copies at most what fits beside the terminator; source is measured with strlen, so it must be
 * terminated even when size is 0.
 */
#include "JVNet/Core/StringFunctions.h"

#include <cstring>

size_t strlcpy(char* destination, const char* source, size_t size)
{
    const size_t length = strlen(source);
    if (size != 0)
    {
        // With size 4, "hello" is stored as "hel" and 5 is returned.
        const size_t copied = length < size - 1 ? length : size - 1;
        memcpy(destination, source, copied);
        destination[copied] = '\0';
    }
    return length;
}

size_t strlcat(char* destination, const char* source, size_t size)
{
    const size_t sourceLength = strlen(source);
    const void* end = memchr(destination, '\0', size);
    if (end == nullptr)
    {
        return size + sourceLength;
    }
    const size_t destinationLength = size_t(static_cast<const char*>(end) - destination);
    // A terminator found within size makes destinationLength less than size, so this cannot wrap:
    // size 8 holding "abc" leaves 4.
    const size_t room = size - destinationLength - 1;
    const size_t copied = sourceLength < room ? sourceLength : room;
    memcpy(destination + destinationLength, source, copied);
    destination[destinationLength + copied] = '\0';
    return destinationLength + sourceLength;
}
