// Arbitrary style texts through the panel, icon, cell, calendar and small painters, as pages and
// stored panel styles hand them (custom parts between bars included), and as the path of an image
// read from a file.
//
// Input: a width byte, a height byte (each taken modulo 48, so empty sizes come too), then the
// style as UTF-8.
//
// No input may crash; every painter gives an image of the requested size (the title bar its own
// bar's), or a null one for an empty size; and an image from a file is read only from the
// program's resources or the bundle's Resources folder.
#include "Common/Misc/FileLocations.h"
#include "QtGUIComponents/FontManager.h"
#include "QtGUIComponents/ProjectGraphicsFactory.h"

#include <QFileInfo>
#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{
void Fail(const char* what, const QString& style)
{
    fprintf(stderr, "PanelStylesFuzz: %s for \"%s\"\n", what, qPrintable(style));
    abort();
}

void CheckSize(const char* painter, const QImage& image, QSize size, const QString& style)
{
    const bool empty = size.width() <= 0 || size.height() <= 0;
    if (empty ? !image.isNull() : image.size() != size)
    {
        Fail(painter, style);
    }
}

bool InResources(const QString& path)
{
    const QString resources = QFileInfo(cFileLocations::FactoryDataDirectory()).canonicalFilePath();
    const QString file = QFileInfo(path).canonicalFilePath();
    return !resources.isEmpty() && file.startsWith(resources + QLatin1Char('/'));
}
} // namespace

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "PanelStylesFuzz";
    static char platform[] = "-platform";
    static char offscreen[] = "offscreen";
    static char* argv[] = {name, platform, offscreen, nullptr};
    static int arguments = 3;
    // Both kept for the process's life, as the program keeps them.
    static QGuiApplication* const application = new QGuiApplication(arguments, argv);
    static const bool fonts = (cFontManager::Init(1.0f), true);
    (void)argc;
    (void)application;
    (void)fonts;
    if (size < 2)
    {
        return 0;
    }
    const QSize imageSize(data[0] % 48, data[1] % 48);
    const QString style = QString::fromUtf8(reinterpret_cast<const char*>(data + 2), int(size - 2));

    using tFactory = cProjectGraphicsFactory;
    CheckSize("Panel", tFactory::Panel::GetPixmap(imageSize, style), imageSize, style);
    CheckSize("Icon", tFactory::Icon::GetPixmap(imageSize, style), imageSize, style);
    CheckSize("Cell", tFactory::Cell::GetPixmap(imageSize, style), imageSize, style);
    CheckSize("CalendarCell", tFactory::CalendarCell::GetPixmap(imageSize, style), imageSize, style);
    CheckSize("EditorArrow", tFactory::EditorArrow::GetPixmap(imageSize, style), imageSize, style);
    CheckSize("SelectionGlow", tFactory::SelectionGlow::GetPixmap(imageSize, style), imageSize, style);
    CheckSize("LED", tFactory::LED::GetPixmap(imageSize, style), imageSize, style);
    CheckSize("RadioButton", tFactory::RadioButton::GetPixmap(imageSize, style), imageSize, style);
    CheckSize("FlickablePagerDot", tFactory::FlickablePagerDot::GetPixmap(imageSize, style), imageSize, style);
    tFactory::CreatePanelTitleBar(imageSize, style);
    const QImage fromFile = tFactory::ImageFromFile::GetPixmap(imageSize, style);
    if (!fromFile.isNull() && !style.startsWith(QLatin1Char(':')) && !InResources(style))
    {
        Fail("image read from outside the resources", style);
    }
    return 0;
}
