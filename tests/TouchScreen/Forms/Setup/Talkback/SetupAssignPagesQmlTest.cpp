// Runs the QML tests in assign-pages-qml as qmltestrunner does, in an X server, with the touch
// screen's registrations and the value interpreter and, on a registry of its own with no engine:
// "sigGen", a real signal generator settings back end, and "assign", a grid of real assign switch
// drivers for two auxes and two mains, as the talkback and generator pages' containers list them.
#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/QQmlObjectListModel.h"
#include "QtGUIComponents/QmlValueInterpreterSingleton.h"
#include "QtGUIComponents/WidgetGraphicsGlobals.h"
#include "TouchScreen/Core/TouchScreenMetaTypes.h"
#include "TouchScreen/Forms/Setup/SetupAssignStripTypes.h"
#include "TouchScreen/Forms/Setup/SigGenSettingsBackend.h"

#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

// What the grid reads of a channel.
class cProbeChannel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isMain MEMBER mMain CONSTANT)
    Q_PROPERTY(QString shortName MEMBER mName CONSTANT)
public:
    cProbeChannel(bool main, QString name, QObject* parent) : QObject(parent), mMain(main), mName(std::move(name)) {}
    bool mMain;
    QString mName;
};

// One row of a container's assignObjects.
class cProbeAssign : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject* channel MEMBER mChannel CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* switchDriver MEMBER mDriver CONSTANT)
public:
    cProbeAssign(bool main, const QString& name, QObject* parent)
        : QObject(parent), mChannel(new cProbeChannel(main, name, this)),
          mDriver(new cQtBooleanSwitchDriver(("Probe Assign " + name).toLatin1().constData(), 50, true, this))
    {
    }
    QObject* mChannel;
    cQtBooleanSwitchDriver* mDriver;
};

class cProbeContainer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QQmlObjectListModelBase* assignObjects READ GetModel CONSTANT)
public:
    explicit cProbeContainer(QObject* parent) : QObject(parent), mModel(new QQmlObjectListModel<cProbeAssign>(this))
    {
        mModel->append(new cProbeAssign(false, QStringLiteral("Aux 1"), this));
        mModel->append(new cProbeAssign(false, QStringLiteral("Aux 2"), this));
        mModel->append(new cProbeAssign(true, QStringLiteral("L"), this));
        mModel->append(new cProbeAssign(true, QStringLiteral("R"), this));
    }
    QQmlObjectListModelBase* GetModel() const { return mModel; }
    // All off, as a fresh test wants.
    Q_INVOKABLE void reset()
    {
        for (cProbeAssign* const row : mModel->toList())
        {
            row->mDriver->setValue(false);
        }
    }
    void DestroyDrivers()
    {
        for (cProbeAssign* const row : mModel->toList())
        {
            row->mDriver->DestroyDriver();
        }
    }

private:
    QQmlObjectListModel<cProbeAssign>* mModel;
};

class cAssignPagesQmlSetup : public QObject
{
    Q_OBJECT
public slots:
    void applicationAvailable()
    {
        InitialiseSyscall();
        RegisterTouchScreenMetaTypes();
        nSetupAssign::EnsurePageResources();
        // The generator's value controls write their texts through the interpreter.
        if (gQmlValueInterpreterSingleton == nullptr)
        {
            static cQmlValueInterpreterSingleton interpreter;
            gQmlValueInterpreterSingleton = &interpreter;
        }
    }
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        Release();
        mSigGen = new cSigGenSettingsBackend(engine);
        mAssign = new cProbeContainer(engine);
        engine->rootContext()->setContextProperty(QStringLiteral("sigGen"), mSigGen);
        engine->rootContext()->setContextProperty(QStringLiteral("assign"), mAssign);
    }
    void cleanupTestCase() { Release(); }

private:
    void Release()
    {
        if (mSigGen != nullptr)
        {
            mSigGen->DestroyDrivers();
        }
        if (mAssign != nullptr)
        {
            mAssign->DestroyDrivers();
        }
    }

    QPointer<cSigGenSettingsBackend> mSigGen;
    QPointer<cProbeContainer> mAssign;
};

QUICK_TEST_MAIN_WITH_SETUP(SetupAssignPagesQml, cAssignPagesQmlSetup)

#include "SetupAssignPagesQmlTest.moc"
