#pragma once

// The engine's gang master over a storage file in a temporary folder, on a registry with a
// system builder delivered on the test's thread; and the keys and 30-byte settings the gang
// tests write.
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/StageBox/InputStereoConfiguration.h"
#include "JVNet/Core/SystemBuilder.h"
#include "StageBox/Core/ChannelGangingBase.h"
#include "tests/StageBox/Core/MixerTestSupport.h"
#include "tests/Support/JVNetFixture.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/SyscallThreadFixture.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace nGangTest
{
inline sChannelStripKey Key(eChannelStripType type, UBYTE number)
{
    sChannelStripKey key;
    key.mChannelStripType = type;
    key.mChannelStripTypeNumber = number;
    return key;
}

inline QList<sChannelStripKey> Keys(eChannelStripType type, std::vector<UBYTE> numbers)
{
    QList<sChannelStripKey> keys;
    for (UBYTE number : numbers)
    {
        keys.append(Key(type, number));
    }
    return keys;
}

// A gang's member slots, the unused ones empty.
inline std::vector<UBYTE> Padded(std::vector<UBYTE> members)
{
    members.resize(sChannelGang::kNumberOfMembers, sChannelGang::kEmptySlot);
    return members;
}

// The 30 bytes of a gang as the master and the drivers send them.
inline QByteArray Settings(UBYTE type, std::vector<UBYTE> members, std::vector<UBYTE> attributes)
{
    QByteArray bytes(1, char(type));
    for (UBYTE member : Padded(std::move(members)))
    {
        bytes.append(char(member));
    }
    attributes.resize(sChannelGang::kNumberOfAttributes, 0);
    for (UBYTE attribute : attributes)
    {
        bytes.append(char(attribute));
    }
    return bytes;
}
} // namespace nGangTest

class cGangMasterFixture : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        nSyscallTest::EnsureQtApplication();
        cRegistryWithBuilderFixture::SetUp();
        ASSERT_TRUE(mFolder.isValid());
        // The processing objects the gangs link are not here: the builder gives them up at once.
        gSystemBuilder->SetRetryTimeLimit(1);
        mConfiguration = nMixerTest::LRConfiguration().mConfiguration;
        mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("GangsNV.dat"), 0x1000, false, true);
        mMaster = std::make_unique<cChannelGangingMaster>(*mStorage, mConfiguration, mInputConfiguration);
    }
    // After the test's own objects have gone.
    void TearDown() override
    {
        mMaster.reset();
        mStorage.reset();
        cRegistryWithBuilderFixture::TearDown();
    }

    QTemporaryDir mFolder;
    sMixerConfigurationSettings mConfiguration;
    sInputConfigurationSettings mInputConfiguration;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<cChannelGangingMaster> mMaster;
};
