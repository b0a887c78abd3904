// Runs the QML tests in utility-pages-qml as qmltestrunner does, in an X server, with the touch
// screen's registrations and "utilities": the Utility screen's utilities tab back end on a
// registry of its own, no UI manager holder (so no console clock) and no surface answering. The
// date/time and calibration pages it serves are disabled tabs, reached here only. "probe" makes
// the calibration page's unit a half-size one.
#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/ControlData.h"
#include "TouchScreen/Core/TouchScreenMetaTypes.h"
#include "TouchScreen/Forms/Setup/UtilitiesFormBackend.h"
#include "TouchScreen/Forms/Setup/Utility/CalibrateFormBackend.h"
#include "TouchScreen/Forms/Setup/Utility/DateTimeFormBackend.h"

#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

class cUtilityPagesProbe : public QObject
{
    Q_OBJECT
public:
    cUtilityPagesProbe(cUtilitiesFormBackend* utilities, QObject* parent) : QObject(parent), mUtilities(utilities) {}
    Q_INVOKABLE void setHalfSizeUnit() { mUtilities->GetCalibrateFormBackend()->SetUnitType(TRELON_HALF); }

private:
    QPointer<cUtilitiesFormBackend> mUtilities;
};

class cUtilityPagesQmlSetup : public QObject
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
        // One engine per test file, each with its own back end: the screen stays the same.
        if (mUtilities != nullptr)
        {
            mUtilities->DestroyDrivers();
        }
        if (!mScreenMade)
        {
            mControlData = cControlData(
                new cControlData::cControlDataInternal(nullptr, {}, nTouchScreen::Left, nullptr, nullptr));
            mScreenMade = true;
        }
        mUtilities = new cUtilitiesFormBackend(mControlData, nullptr, engine);
        engine->rootContext()->setContextProperty(QStringLiteral("utilities"), mUtilities);
        engine->rootContext()->setContextProperty(QStringLiteral("probe"),
                                                  new cUtilityPagesProbe(mUtilities, engine));
    }
    void cleanupTestCase()
    {
        if (mUtilities != nullptr)
        {
            mUtilities->DestroyDrivers();
        }
        mControlData.DestroyControlData();
    }

private:
    cControlData mControlData;
    bool mScreenMade = false;
    QPointer<cUtilitiesFormBackend> mUtilities;
};

QUICK_TEST_MAIN_WITH_SETUP(UtilityPagesQml, cUtilityPagesQmlSetup)

#include "UtilityPagesQmlTest.moc"
