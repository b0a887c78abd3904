#include "QtGUIComponents/Widgets/QmlIdentity.h"

#include "QtGUIComponents/ProjectUIUtility.h"
#include "QtGUIComponents/WidgetGraphicsGlobals.h"

#include "JVNet/Core/Trace.h"

#include <QQmlEngine>

namespace
{
// By strip type 0 to 17: none, input, mono and stereo group, aux, FX send, main, mono and stereo
// matrix, FX return, DCA, wedge, IEM, MIDI, mono and stereo PAFL.
constexpr int kStripsByType[] = {0, 64, 42, 21, 42, 21, 12, 12, 3, 42, 21, 12, 16, 1, 1, 32, 0, 2};
constexpr int kNumberOfTypes = int(sizeof(kStripsByType) / sizeof(kStripsByType[0]));
static_assert(kNumberOfTypes == 18, "one count for each strip type");
} // namespace

cQmlIdentity::cQmlIdentity(QObject* parent) : QObject(parent)
{
    // The facts are read, by QML too, under these type names.
    qRegisterMetaType<UWORD>("UWORD");
    qRegisterMetaType<UBYTE>("UBYTE");
}

cQmlIdentity* cQmlIdentity::Instance()
{
    if (gQmlIdentity == nullptr)
    {
        DEBUG_ERR_TRACE("gQmlIdentity is NULL");
    }
    return gQmlIdentity;
}

QObject* cQmlIdentity::SingletonProvider(QQmlEngine*, QJSEngine*)
{
    cQmlIdentity* const identity = Instance();
    if (identity != nullptr)
    {
        // The engine would otherwise delete the identity with itself.
        QQmlEngine::setObjectOwnership(identity, QQmlEngine::CppOwnership);
    }
    return identity;
}

int cQmlIdentity::maxNumberOfStrips(int type) const
{
    return type >= 0 && type < kNumberOfTypes ? kStripsByType[type] : 0;
}

QString cQmlIdentity::channelTypeShortName(int type) const
{
    return cProjectUIUtility::GetChannelTypeShortName(eChannelStripType(type), true);
}

QUrl ResolveUrl(const char* path)
{
    return QUrl(QString::fromLocal8Bit(path), QUrl::TolerantMode);
}

QUrl ResolveUrl(QUrl url)
{
    return url;
}
