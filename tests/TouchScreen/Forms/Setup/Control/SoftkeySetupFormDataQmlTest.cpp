// Runs the soft-key data file's QML test (softkeydata-qml) as qmltestrunner does, with the touch
// screen's embedded soft-key pages, where the file lives.
#include <QObject>
#include <QtQuickTest>

class cSoftkeySetupFormDataQmlSetup : public QObject
{
    Q_OBJECT
public slots:
    void applicationAvailable() { Q_INIT_RESOURCE(softkeyssetup); }
};

QUICK_TEST_MAIN_WITH_SETUP(SoftkeySetupFormDataQml, cSoftkeySetupFormDataQmlSetup)

#include "SoftkeySetupFormDataQmlTest.moc"
