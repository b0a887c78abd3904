/*
 * Answers the page's questions about units from process-wide objects: the theme, the discovery,
 * the unit finder and a replaceable source. Each of these may be absent, and the lookups then fall
 * back to a default name or an empty result, so callers need no checks of their own.
 */
#include "TouchScreen/Forms/Scenes/EmbeddedRecall.h"

#include "Common/Discovery.h"
#include "JVNet/Core/DiscoveryObjectBase.h"
#include "JVNet/QT/MultiUnitFinder.h"
#include "QtGUIComponents/ThemeColours.h"

#include <QMutex>
#include <QMutexLocker>

namespace nEmbeddedRecall
{
namespace
{
// A function-local static is built on first use, so a call made during static initialisation still
// finds it ready.
QMutex& SourceMutex()
{
    static QMutex mutex;
    return mutex;
}
tFoundUnitsSource& Source()
{
    static tFoundUnitsSource source;
    return source;
}
} // namespace

QString LOCAL_UNIT_ALIAS()
{
    // Before the theme is published (a back end made outside the program) the product's own name stands in.
    const cThemeColours* const theme = cThemeColours::IsPublished() ? cThemeColours::Instance() : nullptr;
    return QStringLiteral("My %1").arg(theme != nullptr ? theme->productName : QStringLiteral("Tarquel"));
}

bool IsRecallFamily(const QString& findString)
{
    return findString == QLatin1String(kTrelonFind) || findString == QLatin1String(kPellixFind) ||
           findString == QLatin1String(kQRMFind);
}

// Empty when there is no discovery or no engine, otherwise at most 16 characters.
QString EngineUnitName()
{
    cDiscovery* const discovery = cDiscovery::Instance();
    const cDiscoveryObjectBase* const engine = discovery != nullptr ? discovery->GetStageBoxDiscoveryObject() : nullptr;
    return engine != nullptr ? QString::fromLatin1(engine->GetUnitName().c_str()).left(kUnitNameLength) : QString();
}

QByteArray EngineHostPrefix()
{
    cDiscovery* const discovery = cDiscovery::Instance();
    const cDiscoveryObjectBase* const engine = discovery != nullptr ? discovery->GetStageBoxDiscoveryObject() : nullptr;
    return engine != nullptr ? QByteArray(engine->GetHostPrefix()) : QByteArray();
}

QList<sUnit> FoundUnits()
{
    // The source is copied under the lock but called outside it, so a slow source holds up no
    // other thread and one that calls SetFoundUnitsSource does not deadlock.
    tFoundUnitsSource source;
    {
        QMutexLocker lock(&SourceMutex());
        source = Source();
    }
    if (source)
    {
        return source();
    }
    return gMultiUnitFinder != nullptr ? gMultiUnitFinder->GetFoundUnits() : QList<sUnit>();
}

void SetFoundUnitsSource(tFoundUnitsSource source)
{
    QMutexLocker lock(&SourceMutex());
    Source() = std::move(source);
}
} // namespace nEmbeddedRecall
