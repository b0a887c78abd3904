#include "TouchScreen/Core/ApplicationUtility.h"

#include "JVNet/Core/Trace.h"

#include <QDir>
#include <QFontDatabase>
#include <QResource>
#include <QVector>

// A static library's resources are linked in only when named; outside any namespace, as Qt wants.
static void InitEmbeddedFonts()
{
    Q_INIT_RESOURCE(fonts);
}

namespace
{
constexpr const char* kFontFolder = ":/Fonts";

// The typefaces the forms' fonts name, in the order they are registered.
constexpr const char* kFontFiles[] = {
    "arial.ttf",
    "arialbd.ttf",
    "arialn.ttf",
    "arialnb.ttf",
    "arlrdbd.ttf",
    "ariblk.ttf",
    "swiss.ttf",
    "swissb.ttf",
    "swissi.ttf",
    "swissbi.ttf",
    "swissc.ttf",
    "swisscb.ttf",
    "swisscbi.ttf",
    "swissci.ttf",
    "swissck.ttf",
    "swisscl.ttf",
    "EE03014T.ttf",
    "ERASMD.ttf",
    "hndwr.ttf",
    "GOODTIME.ttf",
    "DymoFontInvers.ttf",
    "ME25096D.ttf",
    "raavi.ttf",
    "digital-7.ttf",
    "digital7mono.ttf",
    "UbuntuMono-Regular.ttf",
    "Bradley_Hand_ITC_TT_Bold.ttf",
    "Exo2-SemiBold.otf",
    "Exo2-Bold.otf",
};

QVector<int> gFontIds;

QString PathOf(const QString& name)
{
    return QString::fromLatin1(kFontFolder) + QLatin1Char('/') + name;
}
} // namespace

QStringList cApplicationUtility::FontPaths()
{
    QStringList paths;
    for (const char* const file : kFontFiles)
    {
        paths.append(PathOf(QString::fromLatin1(file)));
    }
    return paths;
}

int cApplicationUtility::LoadFont(const QString& path)
{
    const int id = QFontDatabase::addApplicationFont(path);
    if (id < 0)
    {
        DEBUG_ERR_TRACE("Font could not be loaded. Path: \"%s\"", path.toLocal8Bit().constData());
    }
    return id;
}

int cApplicationUtility::LoadEmbeddedFont(const QString& path)
{
    // Read through its path, a face would be copied whole onto the heap and kept there by the font
    // database (some 15 MB for the list); stored uncompressed in the program, it is used where it lies.
    const QResource resource(path);
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression || resource.size() <= 0)
    {
        return LoadFont(path);
    }
    const QByteArray face =
        QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), int(resource.size()));
    const int id = QFontDatabase::addApplicationFontFromData(face);
    if (id < 0)
    {
        DEBUG_ERR_TRACE("Font could not be loaded. Path: \"%s\"", path.toLocal8Bit().constData());
    }
    return id;
}

int cApplicationUtility::RegisterFonts()
{
    if (!gFontIds.isEmpty())
    {
        return 0;
    }
    InitEmbeddedFonts();
    const QStringList listed = FontPaths();
    QStringList paths = listed;
    // The folder may hold more than the list; those come after it (QDir sorts by name).
    const QStringList folder = QDir(QString::fromLatin1(kFontFolder))
                                   .entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files);
    for (const QString& name : folder)
    {
        if (!listed.contains(PathOf(name)))
        {
            paths.append(PathOf(name));
        }
    }
    for (const QString& path : qAsConst(paths))
    {
        // Only the listed faces are the program's own: another folder's may go before the fonts do.
        const int id = listed.contains(path) ? LoadEmbeddedFont(path) : LoadFont(path);
        if (id >= 0)
        {
            gFontIds.append(id);
        }
    }
    return gFontIds.size();
}

void cApplicationUtility::UnRegisterFonts()
{
    QFontDatabase::removeAllApplicationFonts();
    gFontIds.clear();
}

int cApplicationUtility::RegisteredFontCount()
{
    return gFontIds.size();
}
