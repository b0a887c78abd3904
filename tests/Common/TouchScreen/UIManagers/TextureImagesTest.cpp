/*
 * Loads the touch screen's texture images from the resource table and checks them one by one
 * against the resource names, then again with one name that leads nowhere. Both tests reach the
 * images through one list of pointers, whose order has to match that of the table. The program
 * brings its own main, so a Qt application object is there before a test runs.
 */
#include "Common/TouchScreen/UIManagers/TextureImages.h"
#include "tests/Support/ImageContent.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSize>

#include <algorithm>
#include <iterator>

namespace
{
// Entry i must be the image loaded from kResources[i], or sizes are compared with the wrong name.
// The array is static, so another call repoints the list returned earlier.
QImage* const* Fields(cTextureImages& textures)
{
    static QImage* fields[cTextureImages::kNumberOfImages];
    QImage* const all[] = {&textures.mBrushedAluminium,   &textures.mDarkGreyVinyl,
                           &textures.mDarkGreyVinylSpecular, &textures.mGreenVinyl,
                           &textures.mBlackFoam,          &textures.mRedConstructionLines,
                           &textures.mDarkReflectiveGlass, &textures.mSmallDarkReflectiveGlass,
                           &textures.mBluePowderCoat,     &textures.mBlueBrushedAluminium};
    std::copy(std::begin(all), std::end(all), fields);
    return fields;
}

using nImageContent::HasMoreThanOneColour;
using nImageContent::NamedSize;

TEST(cTextureImagesTest, EveryImageLoadsAtTheSizeItsNameGivesWithContentDrawn)
{
    cTextureImages textures;
    QImage* const* fields = Fields(textures);
    for (int index = 0; index < cTextureImages::kNumberOfImages; ++index)
    {
        const char* const resource = cTextureImages::kResources[index];
        SCOPED_TRACE(resource);
        // A null image ends the test here, as its size and colours would tell nothing more.
        ASSERT_FALSE(fields[index]->isNull());
        EXPECT_EQ(fields[index]->size(), NamedSize(resource));
        EXPECT_TRUE(HasMoreThanOneColour(*fields[index])) << "drawn, not one flat colour";
    }
}

class cTexturesFrom : public cTextureImages
{
public:
    explicit cTexturesFrom(const char* const* resources) : cTextureImages(resources) {}
};

TEST(cTextureImagesTest, MissingImageStaysNullAndTheOthersStillLoad)
{
    const char* resources[cTextureImages::kNumberOfImages];
    std::copy(std::begin(cTextureImages::kResources), std::end(cTextureImages::kResources), resources);
    // Entry 3 is the green vinyl in the order of Fields, so only that image may be null.
    resources[3] = ":/Textures/None_800x400.png";
    cTexturesFrom textures(resources);
    QImage* const* fields = Fields(textures);
    for (int index = 0; index < cTextureImages::kNumberOfImages; ++index)
    {
        EXPECT_EQ(fields[index]->isNull(), index == 3) << index;
    }
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
