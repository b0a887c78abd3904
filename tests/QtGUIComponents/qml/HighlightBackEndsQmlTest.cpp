// Runs the QML tests in the highlights-qml folder as qmltestrunner does, with the touch screen's
// types registered as the program registers them and the UI manager holder made but not logged
// in: the overlays' back ends as pages declare and read them, before any manager is there.
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "TouchScreen/Core/TouchScreenMetaTypes.h"
#include "tests/Support/GLDriverResidency.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QtQuickTest>

class cHighlightBackEndsQmlSetup : public QObject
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

QUICK_TEST_MAIN_WITH_SETUP(HighlightBackEndsQml, cHighlightBackEndsQmlSetup)

#include "HighlightBackEndsQmlTest.moc"
