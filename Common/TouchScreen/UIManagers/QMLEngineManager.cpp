#include "Common/TouchScreen/UIManagers/QMLEngineManager.h"

#include "Common/TouchScreen/UIManagers/QMLIncubationController.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/QMLFactoryImageProvider.h"
#include "QtGUIComponents/Widgets/QQuickWidgetWithOwnContext.h"
#include "TouchScreen/Forms/QMLFXImageProvider.h"

#include <QQmlApplicationEngine>
#include <QQmlContext>

#include <atomic>

cQMLEngineThreadId gQMLEngineThreadId;

std::optional<pthread_t> cQMLEngineThreadId::Get() const
{
    std::lock_guard<std::mutex> guard(mLock);
    return mThread;
}

void cQMLEngineThreadId::Set(pthread_t thread)
{
    std::lock_guard<std::mutex> guard(mLock);
    mThread = thread;
}

namespace
{
std::atomic<cQMLEngineManager*> gManager{nullptr};
std::mutex gManagerLock;

// The root context properties every page reads, in the order they are set.
struct sContextProperty
{
    const char* mName;
    bool mValue;
};
constexpr sContextProperty kContextProperties[] = {
    {"_editor", true},
    {"_external_device_integration", true},
    {"_system_busy_visual_diagnostics", false},
};
} // namespace

cQMLEngineManager* cQMLEngineManager::Instance()
{
    if (cQMLEngineManager* const manager = gManager.load(std::memory_order_acquire))
    {
        return manager;
    }
    // Built and configured outside the lock, and published only when complete: a caller never
    // reaches a manager whose engine is not set up yet.
    cQMLEngineManager* const made = new cQMLEngineManager();
    made->Init();
    cQMLEngineManager* contested = nullptr;
    {
        std::lock_guard<std::mutex> guard(gManagerLock);
        contested = gManager.load(std::memory_order_acquire);
        if (contested == nullptr)
        {
            gManager.store(made, std::memory_order_release);
        }
    }
    if (contested != nullptr)
    {
        DEBUG_ERR_TRACE("%s", kContestedTrace);
        delete made;
        return contested;
    }
    // The widget library sits below this layer, so its QML widgets learn of the shared engine here.
    cQQuickWidgetWithOwnContext::SetQmlEngine(made->mEngine);
    return made;
}

void cQMLEngineManager::DeleteInstance()
{
    cQMLEngineManager* manager = nullptr;
    {
        std::lock_guard<std::mutex> guard(gManagerLock);
        manager = gManager.exchange(nullptr, std::memory_order_acq_rel);
    }
    if (manager == nullptr)
    {
        return;
    }
    cQQuickWidgetWithOwnContext::SetQmlEngine(nullptr);
    delete manager;
}

bool cQMLEngineManager::HasInstance()
{
    return gManager.load(std::memory_order_acquire) != nullptr;
}

void cQMLEngineManager::Init()
{
    const pthread_t self = pthread_self();
    const std::optional<pthread_t> recorded = gQMLEngineThreadId.Get();
    if (recorded.has_value() && pthread_equal(*recorded, self) == 0)
    {
        DEBUG_ERR_TRACE("%s", kOtherThreadTrace);
    }
    gQMLEngineThreadId.Set(self);

    mEngine = new QQmlApplicationEngine();
    mEngine->setOutputWarningsToStandardError(false);
    // Each path added is searched before those added earlier: "qrc:/qml", "qrc:/", "qrc:/qml/Trelon".
    mEngine->addImportPath(QStringLiteral("qrc:/qml/Trelon"));
    mEngine->addImportPath(QStringLiteral("qrc:/"));
    cQMLIncubationController* const controller = new cQMLIncubationController();
    mIncubationController = controller;
    mEngine->setIncubationController(controller);
    mEngine->addImportPath(QStringLiteral("qrc:/qml"));
    // The engine owns the providers from here on.
    cQMLFactoryImageProvider::InstallOn(mEngine);
    mEngine->addImageProvider(QStringLiteral("fximages"), new cQMLFXImageProvider());
    for (const sContextProperty& property : kContextProperties)
    {
        mEngine->rootContext()->setContextProperty(QString::fromLatin1(property.mName), property.mValue);
    }
}

cQMLEngineManager::~cQMLEngineManager()
{
    // The engine first: it detaches itself from the controller as it goes.
    delete mEngine;
    mEngine = nullptr;
    delete static_cast<cQMLIncubationController*>(mIncubationController);
    mIncubationController = nullptr;
}

int cQMLEngineManager::IncubatingObjectCount() const
{
    return mIncubationController != nullptr ? mIncubationController->incubatingObjectCount() : 0;
}

void cQMLEngineManager::SetRootContextProperty(const char* name, const QVariant& value)
{
    mEngine->rootContext()->setContextProperty(QString::fromLatin1(name), value);
}
