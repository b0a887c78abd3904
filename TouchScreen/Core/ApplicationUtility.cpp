#include "TouchScreen/Core/ApplicationUtility.h"

#include "JVNet/Core/Trace.h"

#include <QDirIterator>
#include <QFontDatabase>
#include <QVector>

namespace
{
constexpr const char* kFontFolder = ":/Fonts";
QVector<int> gFontIds;
} // namespace

int cApplicationUtility::RegisterFonts()
{
    if (!gFontIds.isEmpty())
    {
        return 0;
    }
    QDirIterator fonts(QString::fromLatin1(kFontFolder), {QStringLiteral("*.ttf"), QStringLiteral("*.otf")},
                       QDir::Files);
    while (fonts.hasNext())
    {
        const QString path = fonts.next();
        const int id = QFontDatabase::addApplicationFont(path);
        if (id < 0)
        {
            DEBUG_ERR_TRACE("Could not register the font %s", path.toLocal8Bit().constData());
            continue;
        }
        gFontIds.append(id);
    }
    return gFontIds.size();
}

void cApplicationUtility::UnRegisterFonts()
{
    for (const int id : qAsConst(gFontIds))
    {
        QFontDatabase::removeApplicationFont(id);
    }
    gFontIds.clear();
}

int cApplicationUtility::RegisteredFontCount()
{
    return gFontIds.size();
}
