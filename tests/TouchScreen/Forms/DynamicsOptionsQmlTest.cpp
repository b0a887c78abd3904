// Runs the QML tests in dynamics-options-qml as qmltestrunner does, in an X server, with the pop-up's
// page loaded from the touch screen's resources; the tests give it a fake back end of their own.
#include <QObject>
#include <QQmlEngine>
#include <QtQuickTest>

// Outside any namespace: the resource's initialiser is a global function.
static void InitialiseDynamicsOptionsResources()
{
    Q_INIT_RESOURCE(dynamicsoptions);
}

class cDynamicsOptionsQmlSetup : public QObject
{
    Q_OBJECT
public slots:
    void applicationAvailable() { InitialiseDynamicsOptionsResources(); }
    void qmlEngineAvailable(QQmlEngine*) {}
};

QUICK_TEST_MAIN_WITH_SETUP(DynamicsOptionsQml, cDynamicsOptionsQmlSetup)

#include "DynamicsOptionsQmlTest.moc"
