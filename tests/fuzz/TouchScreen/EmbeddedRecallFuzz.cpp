// A scene's records as another unit sends them, through every reader of the
// embedded-recall page: the record walker, and the replies to the loop
// searcher's version and scene requests, the host-scene intermediate's scene
// fetch and the scene-name intermediate's header request.
//
// Input: the first byte splits the rest; the bytes up to the split are a
// version text and a header reply, the bytes after it the scene data, sent as
// a length word (the data's length plus a signed change from the second byte)
// and chunks of at most 200 bytes.
//
// No input may crash or read past the data, and: the records a walk visits are
// numbered 0, 1, 2, ... and their unit names hold at most 16 characters.
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "TouchScreen/Forms/Scenes/EmbeddedPatchLoopSearcher.h"
#include "TouchScreen/Forms/Scenes/EmbeddedPatchRecallInt.h"
#include "TouchScreen/Forms/Scenes/EmbeddedPatchRecallPatchNameInt.h"
#include "TouchScreen/Forms/Scenes/EmbeddedRecallRecords.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

using namespace nEmbeddedRecall;

namespace
{
void Fail(const char* what)
{
    nFuzz::Fail("TouchScreenEmbeddedRecallFuzz", what);
}

void Walk(const uint8_t* data, size_t size)
{
    // A copy of exactly the data's size, so that a read past it is caught.
    const std::vector<UBYTE> bytes(data, data + size);
    int expected = 0;
    WalkEmbeddedRecalls(bytes.empty() ? nullptr : bytes.data(), ULONG(bytes.size()),
                        [&expected](const sEmbeddedRecallRecord& record) {
                            if (record.mIndex != expected++)
                            {
                                Fail("records are not numbered in order");
                            }
                            if (record.mUnitName.size() > kUnitNameLength)
                            {
                                Fail("a unit name longer than 16 characters");
                            }
                            return true;
                        });
}

// The scene as a scene manager's reply: header, eight filter parts, length, chunks.
void SendScene(cNetObject& object, const uint8_t* header, size_t headerSize, const uint8_t* data, size_t size,
               int lengthChange)
{
    nFuzz::CallEntrypoint(object, 40, M_REPLY_OK, header, std::min<size_t>(headerSize, 400));
    for (int part = 1; part <= 8; ++part)
    {
        nFuzz::CallEntrypoint(object, 40, M_REPLY_OK, data, std::min<size_t>(size, size_t(part * 3)));
    }
    const ULONG length = ULONG(std::max<long>(0, long(size) + lengthChange));
    const UBYTE word[4] = {UBYTE(length >> 24), UBYTE(length >> 16), UBYTE(length >> 8), UBYTE(length)};
    nFuzz::CallEntrypoint(object, 40, M_REPLY_OK, word, sizeof(word));
    for (size_t at = 0; at < size; at += 200)
    {
        nFuzz::CallEntrypoint(object, 40, M_REPLY_OK, data + at, std::min<size_t>(200, size - at));
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
    {
        return 0;
    }
    const size_t split = std::min<size_t>(data[0], size - 2);
    const int lengthChange = int(int8_t(data[1]));
    const uint8_t* const front = data + 2;
    const uint8_t* const scene = front + split;
    const size_t sceneSize = size - 2 - split;
    Walk(scene, sceneSize);

    eLoopSearcherStatus status = eLoopSearcherStatus::LS_NO_LOOP;
    cLoopSearcher::tVisited visited;
    {
        cSyscallMessagesPollLocker pollLock;
        cLoopSearcher searcher("Embedded Recall Fuzz Searcher", "Here", 5, "Here", BOX_TYPE_THIS_UNIT, 7, &status,
                               &visited);
        searcher.FoundObject("VX Box Identification", kLocalConnection, 30);
        nFuzz::CallEntrypoint(searcher, 30, M_REPLY_OK, front, split);
        searcher.FoundObject("StageBox Scene Manager", kLocalConnection, 31);
        SendScene(searcher, front, split, scene, sceneSize, lengthChange);

        cEmbeddedPatchRecallInt recall("Embedded Recall Fuzz Intermediate", nullptr);
        recall.FoundObject("Embedded Scene Recall", kLocalConnection, 32);
        recall.FoundObject("StageBox Scene Manager", kLocalConnection, 33);
        recall.GetScene(7);
        SendScene(recall, front, split, scene, sceneSize, lengthChange);

        cEmbeddedPatchRecallPatchNameInt name("Embedded Recall Fuzz Names", nullptr, "Here", BOX_TYPE_THIS_UNIT);
        name.FoundObject("StageBox Scene Manager", kLocalConnection, 34);
        name.SetCurrentScene(7);
        nFuzz::CallEntrypoint(name, 34, M_REPLY_OK, front, split);
    }
    nFuzz::DeliverAll();
    return 0;
}
