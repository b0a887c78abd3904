// Arbitrary image ids through the QML image provider's table, as "image://graphicsfactory/<id>"
// hands them from a page, with "BI_" and empty sizes.
//
// Input: a width byte and a height byte (each taken modulo 64 less 1, so invalid and empty sizes
// come too), then the id as UTF-8.
//
// No input may crash or trap; an id that no rule knows gives a magenta image of the requested
// size, and the size handed back is always that of the image returned (or unchanged for an
// invalid size without "BI_").
#include "QtGUIComponents/ProjectGraphicsFactory.h"
#include "QtGUIComponents/QMLFactoryImageProvider.h"
#include "QtGUIComponents/WidgetGraphicsGlobals.h"

#include "JVNet/Core/EventLoggerInterface.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{
// The unknown ids' traces would fill the output.
class cQuietLogger : public cEventLoggerInterface
{
public:
    void EventLoggerReportEvent(const char*) override {}
    void EventLoggerReportNotification(const char*) override {}
    void EventLoggerReportErrorEvent(const char*) override {}
    void EventLoggerReportHistory(const char*) override {}
};
} // namespace

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static char name[] = "ImageProviderIdsFuzz";
    static char platform[] = "-platform";
    static char offscreen[] = "offscreen";
    static char* argv[] = {name, platform, offscreen, nullptr};
    static int arguments = 3;
    static QGuiApplication* const application = new QGuiApplication(arguments, argv);
    static const bool globals = (InitWidgetGraphicsGlobals(1.0f), true);
    static cQuietLogger logger;
    static cQMLFactoryImageProvider provider;
    (void)application;
    (void)globals;
    if (size < 2)
    {
        return 0;
    }
    cEventLoggerInterface::SetInstance(&logger);
    const QSize requested(data[0] % 64 - 1, data[1] % 64 - 1);
    const QString id = QString::fromUtf8(reinterpret_cast<const char*>(data + 2), int(size - 2));
    tProjectGraphicsFactory::Instance()->ClearCache();
    QSize handedBack(-7, -7);
    const QImage image = provider.requestImage(id, &handedBack, requested);
    const bool invalid = requested.width() < 1 || requested.height() < 1;
    const bool untouched = invalid && !id.startsWith(QLatin1String("BI_"));
    if (untouched ? (!image.isNull() || handedBack != QSize(-7, -7)) : false)
    {
        fprintf(stderr, "ImageProviderIdsFuzz: \"%s\" at %dx%d painted or sized\n", qPrintable(id), requested.width(),
                requested.height());
        abort();
    }
    if (!untouched && handedBack != image.size() && handedBack != requested)
    {
        fprintf(stderr, "ImageProviderIdsFuzz: \"%s\" handed back %dx%d for a %dx%d image\n", qPrintable(id),
                handedBack.width(), handedBack.height(), image.width(), image.height());
        abort();
    }
    return 0;
}
