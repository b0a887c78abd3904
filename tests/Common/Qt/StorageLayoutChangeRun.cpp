// One start of a build whose objects take the given guarded blocks in order,
// as the layout tests' builds do: it prints what each found in its settings
// (its first byte, or -1 when its guards were wrong), stores its value and
// stops. With a step's name it stops there at once (_exit), as a killed
// process or a power loss would; with "locked" the blocks are taken under the
// message-poll lock, as owners take them.
//
// Usage: CommonQtStorageLayoutChangeRun <file> <size> <step|-> <locked|free> <name:size:value>...
#include "Common/Qt/NonVolatileStorageManager.h"

#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Types.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
constexpr UWORD kStartGuard = 0x5A17;
constexpr UWORD kEndGuard = 0xE3C4;

const char* gStopAt = nullptr;

void StopAt(const char* step)
{
    if (gStopAt != nullptr && strcmp(step, gStopAt) == 0)
    {
        printf("stopped at %s\n", step);
        fflush(stdout);
        _exit(0);
    }
}

struct sBlock
{
    std::string mName;
    size_t mSize;
    UBYTE mValue;
};

void TakeBlocks(cNonVolatileStorageManager& storage, const std::vector<sBlock>& blocks)
{
    std::string found;
    for (const sBlock& block : blocks)
    {
        auto* start = reinterpret_cast<UWORD*>(storage.AllocateBBSRAM(sizeof(UWORD)));
        UBYTE* settings = storage.AllocateBBSRAM(block.mSize);
        auto* end = reinterpret_cast<UWORD*>(storage.AllocateBBSRAM(sizeof(UWORD)));
        const bool kept = storage.AreSentinelsCorrect(start, kStartGuard, end, kEndGuard, block.mName.c_str());
        found += (found.empty() ? "" : ",") + std::to_string(kept ? int(settings[0]) : -1);
        memset(settings, block.mValue, block.mSize);
        *start = kStartGuard;
        *end = kEndGuard;
    }
    printf("found=%s\n", found.c_str());
    fflush(stdout);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 5)
    {
        fprintf(stderr, "usage: %s <file> <size> <step|-> <locked|free> <name:size:value>...\n", argv[0]);
        return 1;
    }
    if (strcmp(argv[3], "-") != 0)
    {
        gStopAt = argv[3];
        cNonVolatileStorageManager::SetStepHook(&StopAt);
    }
    const bool locked = strcmp(argv[4], "locked") == 0;
    std::vector<sBlock> blocks;
    for (int i = 5; i < argc; ++i)
    {
        const std::string word = argv[i];
        const size_t first = word.find(':');
        const size_t second = word.find(':', first + 1);
        if (first == std::string::npos || second == std::string::npos)
        {
            fprintf(stderr, "bad block %s\n", argv[i]);
            return 1;
        }
        blocks.push_back({word.substr(0, first), size_t(strtoul(word.substr(first + 1).c_str(), nullptr, 0)),
                          UBYTE(strtoul(word.substr(second + 1).c_str(), nullptr, 0))});
    }
    if (locked)
    {
        InitialiseSyscall();
    }
    auto* storage = new cNonVolatileStorageManager(QString::fromLocal8Bit(argv[1]), strtoll(argv[2], nullptr, 0),
                                                   false, true);
    if (locked)
    {
        cSyscallMessagesPollLocker pollLock;
        TakeBlocks(*storage, blocks);
    }
    else
    {
        TakeBlocks(*storage, blocks);
    }
    delete storage;
    if (locked)
    {
        UninitialiseSyscall();
    }
    StopAt("ended");
    return 0;
}
