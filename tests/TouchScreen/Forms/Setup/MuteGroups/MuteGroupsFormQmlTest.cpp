// Runs the QML tests in mutegroups-qml as qmltestrunner does, in an X server, with the touch
// screen's registrations and, on a registry of its own with no engine, "muteGroups": the Setup
// screen's real mute groups tab back end, whose page back end the page builds on first read.
#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/ControlData.h"
#include "TouchScreen/Core/TouchScreenMetaTypes.h"
#include "TouchScreen/Forms/Setup/MuteGroups/MuteGroupsFormBackend.h"
#include "TouchScreen/Forms/Setup/MuteGroups/MuteGroupsQuickWidget.h"

#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

#include <memory>

class cMuteGroupsQmlSetup : public QObject
{
    Q_OBJECT
public slots:
    void applicationAvailable()
    {
        InitialiseSyscall();
        RegisterTouchScreenMetaTypes();
    }
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        Release();
        mScreen = std::make_unique<cControlData>(
            new cControlData::cControlDataInternal(nullptr, {}, nTouchScreen::Left, nullptr, nullptr));
        mForm = new cMuteGroupsFormBackend(*mScreen, engine);
        engine->rootContext()->setContextProperty(QStringLiteral("muteGroups"), mForm);
    }
    void cleanupTestCase() { Release(); }

private:
    void Release()
    {
        if (mForm != nullptr && mForm->IsQuickWidgetBuilt())
        {
            mForm->GetMuteGroupsQuickWidget()->DestroyDrivers();
        }
        delete mForm.data();
        if (mScreen != nullptr)
        {
            mScreen->DestroyControlData();
            mScreen.reset();
        }
    }

    std::unique_ptr<cControlData> mScreen;
    QPointer<cMuteGroupsFormBackend> mForm;
};

QUICK_TEST_MAIN_WITH_SETUP(MuteGroupsFormQml, cMuteGroupsQmlSetup)

#include "MuteGroupsFormQmlTest.moc"
