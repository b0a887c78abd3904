// Runs the QML tests in the qml folder as qmltestrunner does, after the registrations the touch
// screen makes; a model under manual control is given to the pages as "manualTabModel". The look's
// singletons are made as the program's graphics start-up makes them, and kept to the end.
#include "QtGUIComponents/WidgetGraphicsGlobals.h"
#include "QtGUIComponents/Widgets/TabModel.h"
#include "tests/QtGUIComponents/FormatQmlSetup.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

class cTabModelQmlSetup : public QObject
{
    Q_OBJECT
public slots:
    void applicationAvailable()
    {
        InitWidgetGraphicsGlobals(1.0f);
        RegisterWidgetGraphicsQmlTypes();
    }
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        cTabModel::RegisterQmlTypes();
        auto* manual = new cTabModel(cTabModel::ManualControl, std::nullopt, engine);
        manual->setTabNames({"Bank", "Processing", "Routing"});
        engine->rootContext()->setContextProperty(QStringLiteral("manualTabModel"), manual);
        SetUpFormatQmlTest(engine);
    }
};

QUICK_TEST_MAIN_WITH_SETUP(TabModelQml, cTabModelQmlSetup)

#include "TabModelQmlTest.moc"
