// Runs the QML tests in embedded-recall-qml as qmltestrunner does, in an X
// server, with the touch screen's registrations, a published theme and value
// interpreter, and "recallBackend": the pop-up's back end on a registry of its
// own with nothing to answer it, so that every unit it might search is this
// unit or one the test announces ("probe" sets the found units).
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/ProjectThemeColours.h"
#include "QtGUIComponents/QmlValueInterpreterSingleton.h"
#include "QtGUIComponents/WidgetGraphicsGlobals.h"
#include "TouchScreen/Core/TouchScreenMetaTypes.h"
#include "TouchScreen/Forms/Scenes/EmbeddedRecall.h"
#include "TouchScreen/Forms/Scenes/EmbeddedRecallFormBackend.h"

#include <QQmlContext>
#include <QPointer>
#include <QQmlEngine>
#include <QStringList>
#include <QtQuickTest>

class cEmbeddedRecallProbe : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // Consoles of this family by name; they are found but nothing of theirs answers.
    Q_INVOKABLE void setFoundConsoles(const QStringList& names)
    {
        QList<sUnit> units;
        for (const QString& name : names)
        {
            sUnit unit;
            unit.mAddress = QHostAddress(QStringLiteral("127.0.0.2"));
            unit.mUnitName = name;
            unit.mFindString = QLatin1String(nEmbeddedRecall::kTrelonFind);
            units << unit;
        }
        nEmbeddedRecall::SetFoundUnitsSource([units] { return units; });
    }
};

class cEmbeddedRecallQmlSetup : public QObject
{
    Q_OBJECT
public slots:
    void applicationAvailable()
    {
        InitialiseSyscall();
        gThemeColours = new cProjectThemeColours();
        gQmlValueInterpreterSingleton = new cQmlValueInterpreterSingleton();
        RegisterTouchScreenMetaTypes();
    }
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        mControlData = cControlData(
            new cControlData::cControlDataInternal(nullptr, {}, nTouchScreen::Left, nullptr, nullptr));
        mBackend = new cEmbeddedRecallFormBackend(mControlData, nullptr, engine);
        engine->rootContext()->setContextProperty(QStringLiteral("recallBackend"), mBackend);
        engine->rootContext()->setContextProperty(QStringLiteral("probe"), new cEmbeddedRecallProbe(engine));
    }
    void cleanupTestCase()
    {
        // The engine has deleted the back end with itself by now, unless it is still there.
        if (mBackend != nullptr)
        {
            mBackend->DestroyDrivers();
        }
        nEmbeddedRecall::SetFoundUnitsSource({});
        mControlData.DestroyControlData();
    }

private:
    cControlData mControlData;
    QPointer<cEmbeddedRecallFormBackend> mBackend;
};

QUICK_TEST_MAIN_WITH_SETUP(EmbeddedRecallFormQml, cEmbeddedRecallQmlSetup)

#include "EmbeddedRecallFormQmlTest.moc"
