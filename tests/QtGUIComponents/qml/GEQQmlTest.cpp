// Runs the QML tests in the geq-qml folder as qmltestrunner does: GEQGraph.qml and GEQ.qml from the
// module's resources, with the touch screen's registrations and the look's singletons made as the
// program makes them, over a real graph driver and fader bank whose net objects take messages
// through a real registry (the probe delivers them as the engine's would arrive).
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/WidgetGraphicsGlobals.h"
#include "QtGUIComponents/qml/GEQBackend.h"
#include "QtGUIComponents/qml/GEQDriver.h"
#include "QtGUIComponents/qml/GEQNetObject.h"
#include "TouchScreen/Core/TouchScreenMetaTypes.h"
#include "tests/QtGUIComponents/qml/GEQTestSupport.h"
#include "tests/Support/GLDriverResidency.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"

#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QStandardPaths>
#include <QtQuickTest>

#include <vector>

// The engine's side of the page: what the graph driver is sent, and the fader bank the page owns.
class cGEQProbe : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject* driver READ driver CONSTANT)
    Q_PROPERTY(QObject* faders READ faders CONSTANT)
public:
    explicit cGEQProbe(QObject* parent)
        : QObject(parent),
          mDriver(new cGEQDriver("Ed GEQ Form Type Driver", 28, this)),
          mFaders(new cGEQBackend("Ed GEQ Widget", 28, cControlData(), this))
    {
    }
    ~cGEQProbe() override
    {
        mFaders->DestroyDrivers();
        mDriver->DestroyDriver();
    }

    QObject* driver() const { return mDriver; }
    QObject* faders() const { return mFaders; }

    // A bell of gainDB at every band; then the redraw the engine sends after a full refresh.
    Q_INVOKABLE void sendAllBands(double gainDB)
    {
        for (int band = 0; band < 28; ++band)
        {
            Send(cGEQNetObject::kBandDataParameter, nGEQTest::BandMessage(UBYTE(band), nGEQTest::Bell(band, gainDB)));
        }
        Send(cGEQNetObject::kRedrawParameter, {0});
    }
    Q_INVOKABLE void sendBypass(int byte) { Send(cGEQNetObject::kBypassParameter, {UBYTE(byte)}); }

private:
    void Send(UWORD method, const std::vector<UBYTE>& data)
    {
        cJVNetMessage message;
        message.mConnectionId = kLocalConnection;
        message.mDestination = mDriver->GetNetObject()->GetHandle();
        message.mSource = 77;
        message.mMethod = method;
        message.AppendDataBufferUBYTES(data.data(), UWORD(data.size()));
        SyscallSendMessage(message);
        gRegistryRouter->SyscallPoll();
    }

    cGEQDriver* mDriver;
    cGEQBackend* mFaders;
};

class cGEQQmlSetup : public QObject
{
    Q_OBJECT
public slots:
    void applicationAvailable()
    {
        QStandardPaths::setTestModeEnabled(true);
        InitialiseSyscall();
        gRegistryRouter->SetSyscallPollCanRun(true);
        InitWidgetGraphicsGlobals(1.0f);
        RegisterWidgetGraphicsQmlTypes();
        RegisterTouchScreenMetaTypes();
    }
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        mProbe = new cGEQProbe(engine);
        engine->rootContext()->setContextProperty(QStringLiteral("probe"), mProbe);
    }
    // The drivers' net objects go before the registry does.
    void cleanupTestCase()
    {
        delete mProbe;
        mProbe = nullptr;
        UninitialiseSyscall();
        KeepGLDriversLoaded();
    }

private:
    // Deleted with the engine, which may go first.
    QPointer<cGEQProbe> mProbe;
};

QUICK_TEST_MAIN_WITH_SETUP(GEQQml, cGEQQmlSetup)

#include "GEQQmlTest.moc"
