// Runs the QML tests in the fxrack-qml folder as qmltestrunner does, with the touch screen's types
// registered as the program registers them and an FX rack of twelve units (no patching model) as
// the context property "fxRack".
#include "Common/TouchScreen/FXUnits/FXRack.h"
#include "JVNet/Core/Syscall.h"
#include "TouchScreen/Core/TouchScreenMetaTypes.h"

#include <QCoreApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

class cFXRackQmlSetup : public QObject
{
    Q_OBJECT
public slots:
    void applicationAvailable()
    {
        InitialiseSyscall();
        RegisterTouchScreenMetaTypes();
        cSyscallMessagesPollLocker pollLock;
        mRack = new cFXRack(nullptr);
    }
    void qmlEngineAvailable(QQmlEngine* engine) { engine->rootContext()->setContextProperty("fxRack", mRack); }
    void cleanupTestCase()
    {
        {
            cSyscallMessagesPollLocker pollLock;
            mRack->DestroyDrivers();
            delete mRack;
            mRack = nullptr;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        UninitialiseSyscall();
    }

private:
    cFXRack* mRack = nullptr;
};

QUICK_TEST_MAIN_WITH_SETUP(FXRackQml, cFXRackQmlSetup)

#include "FXRackQmlTest.moc"
