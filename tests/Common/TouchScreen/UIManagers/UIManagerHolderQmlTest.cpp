// Runs the QML tests in the qml folder as qmltestrunner does, with the UI
// manager holder made as the launcher makes it and registered as the
// singleton UI of "UIManager" 1.0, as the editor registers it.
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"

#include <QQmlEngine>
#include <QtQuickTest>

class cUIManagerHolderQmlSetup : public QObject
{
    Q_OBJECT
public slots:
    void applicationAvailable()
    {
        cUIManagerHolder::CreateInstance();
        cUIManagerHolder::RegisterQmlSingleton();
    }
    void qmlEngineAvailable(QQmlEngine*) {}
    void cleanupTestCase() { cUIManagerHolder::DeleteInstance(); }
};

QUICK_TEST_MAIN_WITH_SETUP(UIManagerHolderQml, cUIManagerHolderQmlSetup)

#include "UIManagerHolderQmlTest.moc"
