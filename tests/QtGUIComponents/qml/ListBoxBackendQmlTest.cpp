// Runs the QML tests in the listbox-qml folder as qmltestrunner does, with the touch screen's
// types registered as the program registers them: the pages declare their list boxes inline there.
#include "TouchScreen/Core/TouchScreenMetaTypes.h"

#include <QCoreApplication>
#include <QtQuickTest>

class cListBoxBackendQmlSetup : public QObject
{
    Q_OBJECT
public slots:
    void applicationAvailable() { RegisterTouchScreenMetaTypes(); }
    void cleanupTestCase() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

QUICK_TEST_MAIN_WITH_SETUP(ListBoxBackendQml, cListBoxBackendQmlSetup)

#include "ListBoxBackendQmlTest.moc"
