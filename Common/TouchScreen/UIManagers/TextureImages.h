#pragma once

// The texture images the drawing code paints panels and fader slots with, loaded once from the
// program's resources at the sizes their names give. The image manager makes the only one and
// deletes it; GUI thread. A missing image stays null and the others load all the same.
#include <QImage>

class cTextureImages
{
public:
    static constexpr int kNumberOfImages = 10;
    // The resources, in the order of the fields below.
    static const char* const kResources[kNumberOfImages];

    cTextureImages();
    virtual ~cTextureImages() = default;

    QImage mBrushedAluminium;
    QImage mDarkGreyVinyl;
    QImage mDarkGreyVinylSpecular;
    QImage mGreenVinyl;
    QImage mBlackFoam;
    QImage mRedConstructionLines;
    QImage mDarkReflectiveGlass;
    QImage mSmallDarkReflectiveGlass;
    QImage mBluePowderCoat;
    QImage mBlueBrushedAluminium;

protected:
    // Loads the fields in order from resources (kNumberOfImages paths).
    explicit cTextureImages(const char* const* resources);
};
