// Runs the QML tests in the graphs-qml folder as qmltestrunner does, with the graph types
// registered as the touch screen registers them, the look's singletons made as the program's
// graphics start-up makes them, and the factory's images installed on the engine.
#include "QtGUIComponents/QMLFactoryImageProvider.h"
#include "QtGUIComponents/WidgetGraphicsGlobals.h"
#include "QtGUIComponents/qml/GraphQmlTypes.h"
#include "tests/Support/GLDriverResidency.h"

#include <QQmlEngine>
#include <QtQuickTest>

class cQmlGraphsQmlSetup : public QObject
{
    Q_OBJECT
public slots:
    void applicationAvailable()
    {
        InitWidgetGraphicsGlobals(1.0f);
        RegisterWidgetGraphicsQmlTypes();
        nGraphQmlTypes::Register();
    }
    void qmlEngineAvailable(QQmlEngine* engine) { cQMLFactoryImageProvider::InstallOn(engine); }
    // The scene graph draws through OpenGL here (the sonogram has its own shader).
    void cleanupTestCase() { KeepGLDriversLoaded(); }
};

QUICK_TEST_MAIN_WITH_SETUP(QmlGraphsQml, cQmlGraphsQmlSetup)

#include "QmlGraphsQmlTest.moc"
