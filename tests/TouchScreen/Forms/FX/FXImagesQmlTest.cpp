// Runs the QML tests in the fximages-qml folder as qmltestrunner does, with the FX image provider
// registered on the engine under "fximages" as the QML engine manager registers it.
#include "TouchScreen/Forms/QMLFXImageProvider.h"
#include "tests/Support/GLDriverResidency.h"

#include <QQmlEngine>
#include <QtQuickTest>

class cFXImagesQmlSetup : public QObject
{
    Q_OBJECT
public slots:
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        engine->addImageProvider(QStringLiteral("fximages"), new cQMLFXImageProvider());
    }
    void cleanupTestCase() { KeepGLDriversLoaded(); }
};

QUICK_TEST_MAIN_WITH_SETUP(FXImagesQml, cFXImagesQmlSetup)

#include "FXImagesQmlTest.moc"
