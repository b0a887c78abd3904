// One run of an owner with one object that keeps its settings: it maps the
// file, takes its guarded blocks as an object would and prints what it found
// in them:
//     sentinels=<correct|wrong> offset=<settings offset> value=<stored value>
// then stores the value given, if any, and ends. With "abrupt" it ends without
// deleting the manager, as a process that is killed would.
//
// Usage: CommonQtNonVolatileStorageRun <file> <size> [<value> [abrupt]]
#include "Common/Qt/NonVolatileStorageManager.h"

#include "JVNet/Core/Types.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace
{
constexpr UWORD kStartSentinel = 0x6A3C;
constexpr UWORD kEndSentinel = 0xB5E1;
constexpr ULONG kDefaultValue = 0x00010203;

struct sSettings
{
    ULONG mValue;
    UWORD mCount;
    UBYTE mFlags[10];
};
} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
    {
        fprintf(stderr, "usage: %s <file> <size> [<value> [abrupt]]\n", argv[0]);
        return 1;
    }
    const bool storeValue = argc >= 4;
    const ULONG value = storeValue ? static_cast<ULONG>(strtoul(argv[3], nullptr, 0)) : 0;
    const bool abrupt = argc >= 5 && strcmp(argv[4], "abrupt") == 0;

    auto* storage = new cNonVolatileStorageManager(QString::fromLocal8Bit(argv[1]), strtoll(argv[2], nullptr, 0),
                                                   false, true);
    if (!storage->IsMapped())
    {
        delete storage;
        return 2;
    }

    // A block before the settings, so that they start on an aligned place
    // only because the manager put them there.
    auto* startSentinel = reinterpret_cast<UWORD*>(storage->AllocateBBSRAM(sizeof(UWORD)));
    storage->AllocateBBSRAM(5);
    auto* settings = reinterpret_cast<sSettings*>(storage->AllocateBBSRAM(sizeof(sSettings)));
    auto* endSentinel = reinterpret_cast<UWORD*>(storage->AllocateBBSRAM(sizeof(UWORD)));

    const bool correct = storage->AreSentinelsCorrect(startSentinel, kStartSentinel, endSentinel, kEndSentinel,
                                                      "NonVolatileStorageRun");
    if (!correct)
    {
        settings->mValue = kDefaultValue;
        settings->mCount = 1;
        *startSentinel = kStartSentinel;
        *endSentinel = kEndSentinel;
    }

    printf("sentinels=%s offset=%lld value=%lu\n", correct ? "correct" : "wrong",
           static_cast<long long>(storage->OffsetOf(settings)), static_cast<unsigned long>(settings->mValue));
    fflush(stdout);

    if (storeValue)
    {
        settings->mValue = value;
    }
    if (abrupt)
    {
        _exit(0);
    }
    delete storage;
    return 0;
}
