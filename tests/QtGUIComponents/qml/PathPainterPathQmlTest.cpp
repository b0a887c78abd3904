// Runs the painter-path suite (paths/PathPainterPathSuite.qml) as qmltestrunner does, with the
// touch screen's QML registration as the program makes it. The suite draws a compressor curve in a
// QML shape and reads the grabbed pixels back.
#include "TouchScreen/Core/TouchScreenMetaTypes.h"
#include "tests/Support/GLDriverResidency.h"

#include <QtQuickTest>

class cPathPainterPathQmlSetup : public QObject
{
    Q_OBJECT
public slots:
    void applicationAvailable() { RegisterTouchScreenMetaTypes(); }
    // The shape draws through Mesa's OpenGL.
    void cleanupTestCase() { KeepGLDriversLoaded(); }
};

QUICK_TEST_MAIN_WITH_SETUP(PathPainterPathQml, cPathPainterPathQmlSetup)

#include "PathPainterPathQmlTest.moc"
