// Runs the QML tests of one folder (given to the runner with -input) as qmltestrunner does, with
// the touch screen's types registered as the program registers them and the UI manager holder
// there as the singleton "UI", made but not logged in: the pages' items and back ends as they
// declare and read them, before any manager is connected. Each target names its suite with
// OSTRAND_QUICK_TEST_NAME.
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "TouchScreen/Core/TouchScreenMetaTypes.h"
#include "tests/Support/GLDriverResidency.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QtQuickTest>

class cHolderQmlTestSetup : public QObject
{
    Q_OBJECT
public slots:
    void applicationAvailable()
    {
        cUIManagerHolder::CreateInstance();
        cUIManagerHolder::RegisterQmlSingleton();
        RegisterTouchScreenMetaTypes();
    }
    void cleanupTestCase()
    {
        cUIManagerHolder::DeleteInstance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        KeepGLDriversLoaded();
    }
};

// One level more, so that the suite's name is the definition's value, not its name.
#define OSTRAND_HOLDER_QUICK_TEST_MAIN(name) QUICK_TEST_MAIN_WITH_SETUP(name, cHolderQmlTestSetup)
OSTRAND_HOLDER_QUICK_TEST_MAIN(OSTRAND_QUICK_TEST_NAME)

#include "HolderQmlTestMain.moc"
