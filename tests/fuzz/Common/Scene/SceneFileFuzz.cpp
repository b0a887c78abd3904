// The scene file reader fed arbitrary bytes, as from a damaged disk or a
// show archive from elsewhere.
//
// Input: byte 0 chooses the scene kind. Even: an engine scene, the rest read
// as a whole file (its filter block is larger than any input, so this walks
// the header reader and the short-file paths). Odd: a scene whose filter
// block is two bytes (a version byte 1 and an end byte), so that the data
// reader is reached; the rest is read as a file, and then again behind a
// header-only read.
//
// Whatever is read must stay within a scene's limits, and a scene read must
// write back to a file that reads to the same scene. A difference aborts;
// the sanitizers watch the rest.
#include "Common/QRMSceneStorageManager.h"
#include "Common/StageBox/StageBoxScene.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "tests/Support/SilentEventLogger.h"

#include <QBuffer>
#include <QByteArray>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
void Fail(const char* what)
{
    fprintf(stderr, "SceneFileFuzz: %s\n", what);
    abort();
}

class cSmallFilterScene : public cScene
{
public:
    void StoreRecallFilters(QIODevice& device) override
    {
        const char block[] = {1, char(mFlag)};
        device.write(block, 2);
    }
    bool RestoreRecallFilters(QIODevice& device) override
    {
        const QByteArray block = device.read(2);
        if (block.size() != 2 || block[0] != 1)
        {
            return false;
        }
        mFlag = UBYTE(block[1]);
        return true;
    }
    UBYTE mFlag = 0;
};

void CheckLimits(const cScene& scene)
{
    if (scene.mHeader.mName.size() > cSceneHeader::kMaximumNameLength ||
        scene.mHeader.mDescription.size() > cSceneHeader::kMaximumDescriptionLength)
    {
        Fail("a text passes its field");
    }
    if (scene.mHeader.mName.contains('\0') || scene.mHeader.mDescription.contains('\0'))
    {
        Fail("a text holds its terminator");
    }
    if (!cSceneData::IsAcceptableLength(scene.mSceneData.GetLength()))
    {
        Fail("the data passes what a scene holds");
    }
}

template <typename tScene>
void CheckRoundTrip(tScene& scene)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    buffer << scene;
    buffer.seek(0);
    // Kept across runs (each holds a 450,000-byte buffer); the reader resets it first.
    static tScene again;
    cQRMSceneStorageManager::LoadScene(buffer, again);
    if (again.mHeader != scene.mHeader || again.mSceneData.GetLength() != scene.mSceneData.GetLength() ||
        memcmp(again.mSceneData.GetData(), scene.mSceneData.GetData(), scene.mSceneData.GetLength()) != 0)
    {
        Fail("a scene read does not write back to itself");
    }
}

template <typename tScene>
void ReadAsFile(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    static tScene scene;
    cQRMSceneStorageManager::LoadScene(buffer, scene);
    CheckLimits(scene);
    CheckRoundTrip(scene);

    buffer.seek(0);
    cSceneHeader header;
    cQRMSceneStorageManager::LoadSceneHeader(0, buffer, header);
    if (header != scene.mHeader && header != cSceneHeader())
    {
        Fail("the header-only read differs from the whole read");
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static cSilentEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
    {
        return 0;
    }
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), int(size - 1));
    if (data[0] % 2 == 0)
    {
        ReadAsFile<cStageBoxScene>(bytes);
    }
    else
    {
        ReadAsFile<cSmallFilterScene>(bytes);
    }
    return 0;
}
