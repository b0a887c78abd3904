#pragma once

// Shared by the tests of the engine's neighbouring objects (scene, MIDI, FX,
// option-card, metering, custom-controller and external-device objects): a
// registry with the system builder, a storage file in a temporary folder and
// the engine's board host, and creation and deletion under the message-poll
// lock as the engine box does them. Messages are delivered on the test's thread.
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/USBManager.h"
#include "JVNet/Core/Syscall.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/RecordedMessages.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <utility>
#include <vector>

namespace nEngineNeighbourTest
{
class cEngineNeighbourFixture : public cRegistryWithBuilderFixture
{
public:
    // Public, so that the tables of cases can build through it.
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        ASSERT_TRUE(mFolder.isValid());
        mUSB = std::make_unique<cUSBManager>("/dev/jv_mix_rack", "Version 1.2");
        OpenStorage();
    }
    void TearDown() override
    {
        DeleteObjects();
        mStorage.reset();
        mUSB.reset();
        cRegistryWithBuilderFixture::TearDown();
    }

    // The engine's 2 MiB storage file with 8-byte aligned blocks, as the engine box opens it.
    QString StoragePath() const { return mFolder.filePath("SRAM/Audio Core SRAM"); }
    void OpenStorage()
    {
        mStorage = std::make_unique<cNonVolatileStorageManager>(StoragePath(), 0x200000, false, true);
        ASSERT_TRUE(mStorage->IsMapped());
    }
    // Deletes every object made with Make and closes the storage, whose file stays.
    void CloseStorage()
    {
        DeleteObjects();
        mStorage.reset();
    }
    // Last made, first gone, as an owner tears down what it built.
    void DeleteObjects()
    {
        cSyscallMessagesPollLocker pollLock;
        while (!mObjects.empty())
        {
            mObjects.pop_back();
        }
    }

    // An object made under the message-poll lock; it goes under the lock too, at the end of the test
    // or at CloseStorage.
    template <typename tObject, typename... tArguments>
    tObject& Make(tArguments&&... arguments)
    {
        cSyscallMessagesPollLocker pollLock;
        auto object = std::make_shared<tObject>(std::forward<tArguments>(arguments)...);
        mObjects.push_back(object);
        return *object;
    }

    // Bytes of the storage file, which must be closed.
    QByteArray StoredBytes(qint64 offset, int count) const
    {
        QFile file(StoragePath());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        file.seek(offset);
        return file.read(count);
    }
    void PlantBytes(qint64 offset, const QByteArray& bytes) const
    {
        QFile file(StoragePath());
        EXPECT_TRUE(file.open(QIODevice::ReadWrite));
        file.seek(offset);
        EXPECT_EQ(bytes.size(), file.write(bytes));
    }

    QTemporaryDir mFolder;
    std::unique_ptr<cUSBManager> mUSB;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::vector<std::shared_ptr<void>> mObjects;
};

// A word as this machine keeps it in storage.
inline QByteArray StoredWord(UWORD value)
{
    return QByteArray(reinterpret_cast<const char*>(&value), sizeof(value));
}
} // namespace nEngineNeighbourTest
