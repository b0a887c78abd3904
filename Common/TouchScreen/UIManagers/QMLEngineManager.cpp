#include "Common/TouchScreen/UIManagers/QMLEngineManager.h"

#include "QtGUIComponents/Widgets/QQuickWidgetWithOwnContext.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlIncubationController>

namespace
{
cQMLEngineManager* gInstance = nullptr;
}

cQMLEngineManager* cQMLEngineManager::Instance()
{
    if (gInstance == nullptr)
    {
        gInstance = new cQMLEngineManager();
    }
    return gInstance;
}

void cQMLEngineManager::DeleteInstance()
{
    delete gInstance;
    gInstance = nullptr;
}

bool cQMLEngineManager::HasInstance()
{
    return gInstance != nullptr;
}

// The widget library sits below this layer, so its QML widgets learn of the
// shared engine here rather than asking for it.
cQMLEngineManager::cQMLEngineManager() : QObject(nullptr), mEngine(new QQmlEngine(this))
{
    cQQuickWidgetWithOwnContext::SetQmlEngine(mEngine);
}

cQMLEngineManager::~cQMLEngineManager()
{
    cQQuickWidgetWithOwnContext::SetQmlEngine(nullptr);
}

int cQMLEngineManager::IncubatingObjectCount() const
{
    QQmlIncubationController* controller = mEngine->incubationController();
    return controller != nullptr ? controller->incubatingObjectCount() : 0;
}

void cQMLEngineManager::SetRootContextProperty(const char* name, const QVariant& value)
{
    mEngine->rootContext()->setContextProperty(QString::fromLatin1(name), value);
}
