// The image manager's two sets: the fader caps at the sizes their names give, one manager for
// every caller, threads included, and its removal; and the FX logo provider's answer.
#include "Common/TouchScreen/UIManagers/ImageManager.h"
#include "Common/TouchScreen/UIManagers/TextureImages.h"
#include "TouchScreen/Core/FaderImages.h"
#include "TouchScreen/Forms/QMLFXImageProvider.h"
#include "tests/Support/RecordingEventLogger.h"
#include "tests/Support/ImageContent.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QRegularExpression>

#include <thread>
#include <vector>

namespace
{
using nImageContent::HasMoreThanOneColour;
using nImageContent::NamedSize;

// The pairing of field and resource is purely by position, so a picture loaded into the wrong
// field shows up as a size mismatch whenever the two names give different sizes.
TEST(cImageManagerTest, EveryFaderCapLoadsAtTheSizeItsNameGivesWithContentDrawn)
{
    cFaderImages faders;
    // Keep this list in the order of cFaderImages::kResources, since one index walks both.
    const QImage* const fields[] = {
        &faders.mOverview,          &faders.mFCS960Large,         &faders.mFCS960Small,
        &faders.mDbx2231Large,      &faders.mDbx2231Medium,       &faders.mDbx2231Small,
        &faders.mDN360Large,        &faders.mDN360Medium,         &faders.mDN360Small,
        &faders.mMinorityReportLarge, &faders.mMinorityReportMedium, &faders.mMinorityReportSmall,
        &faders.mBadScienceLarge,   &faders.mBadScienceMedium,    &faders.mBadScienceSmall,
    };
    static_assert(sizeof(fields) / sizeof(fields[0]) == cFaderImages::kNumberOfImages, "one field per resource");
    for (int index = 0; index < cFaderImages::kNumberOfImages; ++index)
    {
        const char* const resource = cFaderImages::kResources[index];
        SCOPED_TRACE(resource);
        // A null image ends the test here, as its size and colours would only repeat the same
        // failure.
        ASSERT_FALSE(fields[index]->isNull());
        EXPECT_EQ(fields[index]->size(), NamedSize(resource));
        // An image of the right size filled with a single colour still counts as not drawn.
        EXPECT_TRUE(HasMoreThanOneColour(*fields[index]));
    }
}

TEST(cImageManagerTest, EveryCallerGetsTheOneManagerUntilItIsDeleted)
{
    // All eight slots exist before a thread starts and the vector never grows afterwards, so the
    // references handed to the threads stay valid. Each thread writes its own slot, and join makes
    // the writes visible here without a lock.
    std::vector<cImageManager*> seen(8, nullptr);
    std::vector<std::thread> callers;
    for (cImageManager*& slot : seen)
    {
        // Capturing the reference by reference binds to the vector element itself, not to the loop
        // variable, so it outlives the iteration.
        callers.emplace_back([&slot] { slot = cImageManager::Instance(); });
    }
    for (std::thread& caller : callers)
    {
        caller.join();
    }
    cImageManager* const manager = cImageManager::Instance();
    for (cImageManager* other : seen)
    {
        EXPECT_EQ(other, manager);
    }
    ASSERT_NE(manager->GetFaderImages(), nullptr);
    ASSERT_NE(manager->GetTextureImages(), nullptr);
    EXPECT_EQ(manager->GetFaderImages()->mDN360Large.size(), QSize(21, 40));
    EXPECT_FALSE(manager->GetTextureImages()->mBlackFoam.isNull());

    cImageManager::DeleteInstance();
    // A second removal finds none and does nothing.
    cImageManager::DeleteInstance();
    cImageManager* const again = cImageManager::Instance();
    // Only non-null is checked, not a different address: the allocator may hand the freed address
    // out again.
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->GetFaderImages(), nullptr);
    // Leaves no manager behind for the next test.
    cImageManager::DeleteInstance();
}

TEST(cImageManagerTest, TexturesAreDecodedOnlyWhenFirstAskedForAndOnceForEveryThread)
{
    // Removes any manager left by another test, whose textures might already be decoded.
    cImageManager::DeleteInstance();
    cImageManager* const manager = cImageManager::Instance();
    // The fader caps are there at once; the textures wait for a reader.
    EXPECT_FALSE(manager->GetFaderImages()->mOverview.isNull());
    // Asking through GetTextureImages here would itself start the decoding that the threads below
    // are meant to race for.
    EXPECT_FALSE(manager->HasTextureImages());

    std::vector<cTextureImages*> seen(8, nullptr);
    std::vector<std::thread> readers;
    for (cTextureImages*& slot : seen)
    {
        readers.emplace_back([&slot, manager] { slot = manager->GetTextureImages(); });
    }
    for (std::thread& reader : readers)
    {
        reader.join();
    }
    ASSERT_TRUE(manager->HasTextureImages());
    cTextureImages* const textures = manager->GetTextureImages();
    for (cTextureImages* other : seen)
    {
        EXPECT_EQ(other, textures);
    }
    // The same pictures a set made on its own decodes.
    const cTextureImages alone;
    // QImage compares pixels, not addresses, so two separate decodings can be equal.
    EXPECT_EQ(textures->mBlackFoam, alone.mBlackFoam);
    EXPECT_EQ(textures->mRedConstructionLines, alone.mRedConstructionLines);
    EXPECT_EQ(textures->mBlueBrushedAluminium, alone.mBlueBrushedAluminium);
    cImageManager::DeleteInstance();
}

TEST(cImageManagerTest, TheFXLogoProviderAnswersLogoIdsAndTracesOthers)
{
    cRecordingEventLogger traces;
    cEventLoggerInterface::SetInstance(&traces);
    cQMLFXImageProvider provider;
    EXPECT_TRUE(provider.flags() & QQmlImageProviderBase::ForceAsynchronousImageLoading);
    // An unlikely size put in beforehand shows whether the provider writes to it: a logo
    // overwrites it, a refused id leaves 3 x 4.
    QSize reported(3, 4);
    const QImage logo = provider.requestImage(QStringLiteral("FX_BUTTON_LOGO_OFF**2**"), &reported, QSize(10, 10));
    EXPECT_FALSE(logo.isNull());
    EXPECT_EQ(reported, logo.size());
    reported = QSize(3, 4);
    EXPECT_TRUE(provider.requestImage(QStringLiteral("FX_BUTTON_LOGO_ON**2**"), &reported, QSize(10, 10)).isNull());
    EXPECT_EQ(reported, QSize(3, 4));
    EXPECT_EQ(traces.CountErrors("Unhandled style in cQMLFXImageProvider"), 1);
    // The logger is a local of this test, so the global pointer must be cleared before it goes.
    cEventLoggerInterface::SetInstance(nullptr);
}
} // namespace

int main(int argc, char** argv)
{
    // Images are decoded without a window, so the core application is enough; it must outlive the
    // test run.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
