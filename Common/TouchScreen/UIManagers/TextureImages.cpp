/*
 * Registers the compiled-in resources, then reads each texture into its field by walking two
 * arrays in step: the resource paths and the addresses of the fields. A path that cannot be read
 * is traced and the loop goes on.
 */
#include "Common/TouchScreen/UIManagers/TextureImages.h"

#include "JVNet/Core/Trace.h"

#include <QImageReader>

#include <mutex>

// Outside any namespace, as the resources' initialisers are. The foam and the construction lines
// are the widget library's panel art, which the painters share.
static void InitialiseTextureResources()
{
    static std::once_flag once;
    // Q_INIT_RESOURCE registers resources that live in a static library, which must happen before
    // the first read; call_once keeps it to one time however many objects are built.
    std::call_once(once, [] {
        Q_INIT_RESOURCE(textures);
        Q_INIT_RESOURCE(panels);
    });
}

// Paired by position with the field addresses in the constructor, so both lists must change
// together.
const char* const cTextureImages::kResources[kNumberOfImages] = {
    ":/Textures/Brushed_Aluminium_800x410.png",
    ":/Textures/Dark_Grey_Vinyl_800x600.png",
    ":/Textures/Dark_Grey_Vinyl_Specular_800x600.png",
    ":/Textures/Green_Vinyl_800x400.png",
    ":/Textures/Black_Foam_30x260.png",
    ":/Textures/Red_Construction_Lines_Tilable_364x364.png",
    ":/Textures/Dark_Reflective_Glass_800x250.png",
    ":/Textures/Dark_Reflective_Glass_130x60.png",
    ":/Textures/Blue_Powder_Coat_760x235.png",
    ":/Textures/Blue_Brushed_Aluminium_800x410.png",
};

// Delegates so that the standard paths and a derived class's own paths share one loading loop.
cTextureImages::cTextureImages() : cTextureImages(kResources) {}

cTextureImages::cTextureImages(const char* const* resources)
{
    InitialiseTextureResources();
    // Entry n receives resources[n]; a swap here would load a texture into the wrong field without
    // any error.
    QImage* const images[kNumberOfImages] = {
        &mBrushedAluminium,   &mDarkGreyVinyl,       &mDarkGreyVinylSpecular,    &mGreenVinyl,
        &mBlackFoam,          &mRedConstructionLines, &mDarkReflectiveGlass,     &mSmallDarkReflectiveGlass,
        &mBluePowderCoat,     &mBlueBrushedAluminium,
    };
    for (int index = 0; index < kNumberOfImages; ++index)
    {
        // The reader finds the format from the data.
        QImageReader reader(QString::fromLatin1(resources[index]));
        reader.setDecideFormatFromContent(true);
        if (!reader.read(images[index]))
        {
            DEBUG_ERR_TRACE("Texture image '%s' not loaded: %s", resources[index], qUtf8Printable(reader.errorString()));
        }
    }
}
