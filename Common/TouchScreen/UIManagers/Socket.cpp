#include "Common/TouchScreen/UIManagers/Socket.h"

#include <cstdio>

namespace
{
struct sPreampNames
{
    cSocket::eSocketLocation mLocation;
    UWORD mCount;
    const char* mFormat;
};
// The engine's names of its analogue inputs, by location; USB sockets have no preamp.
constexpr sPreampNames kPreampNames[] = {
    {cSocket::LOCAL, cSocket::kNumberOfLocalPreamps, "StageBox Analogue Input, Number %02d"},
    {cSocket::IO_PORT_1, cSocket::kNumberOfPortPreamps, "StageBox Port B Analogue Input, Slot 1, Number %02d"},
    {cSocket::IO_PORT_2, cSocket::kNumberOfPortPreamps, "StageBox Port B Analogue Input, Slot 2 Number %02d"},
    {cSocket::PZ_PORT, cSocket::kNumberOfPortPreamps, "StageBox PZ Analogue Input, Number %02d"},
};
} // namespace

std::string cSocket::PreampName(const std::string& stageBoxPrefix, eSocketLocation location, UWORD number)
{
    for (const sPreampNames& row : kPreampNames)
    {
        if (row.mLocation == location && number < row.mCount)
        {
            char name[64];
            std::snprintf(name, sizeof(name), row.mFormat, number + 1);
            return stageBoxPrefix + name;
        }
    }
    return std::string();
}
