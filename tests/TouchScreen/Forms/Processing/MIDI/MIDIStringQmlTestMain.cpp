// Runs the QML tests of the MIDI strip page's script (given to the runner with -input), with the
// processing pages' resources and "qrc:/" among the import paths, as the program's engine has them,
// so that the tests import the module Forms.Processing.MIDI by name.
#include "TouchScreen/Forms/Processing/ProcessingPageLinks.h"

#include <QQmlEngine>
#include <QtQuickTest>

class cMIDIStringQmlTestSetup : public QObject
{
    Q_OBJECT
public slots:
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        nProcessingPage::EnsurePageResources();
        engine->addImportPath(QStringLiteral("qrc:/"));
    }
};

QUICK_TEST_MAIN_WITH_SETUP(MIDIStringQml, cMIDIStringQmlTestSetup)

#include "MIDIStringQmlTestMain.moc"
