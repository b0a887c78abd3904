// Runs the QML tests in the strips-qml folder as qmltestrunner does, with the touch screen's types
// registered as the program registers them and the UI manager holder there as the singleton "UI",
// whose overlay manager the highlights follow.
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "TouchScreen/Core/TouchScreenMetaTypes.h"
#include "tests/Support/GLDriverResidency.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QtQuickTest>

class cStripSectionsQmlSetup : public QObject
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

QUICK_TEST_MAIN_WITH_SETUP(StripSectionsQml, cStripSectionsQmlSetup)

#include "StripSectionsQmlTest.moc"
