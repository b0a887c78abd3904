// Runs the QML tests of the peq-qml folder (beside the qml folder, which another suite reads whole)
// as qmltestrunner does: Trelon/PEQ.qml from the program's resources, with the touch screen's
// registrations and the look's singletons made as the program makes them, and a real EQ graph
// driver (six bands, its net object in a registry of the test's own) handed to the pages as
// "peqDriver", with "peqProbe" to read what was written into it and to bring values in as the
// engine's net object would.
#include "QtGUIComponents/WidgetGraphicsGlobals.h"
#include "QtGUIComponents/qml/PEQDriver.h"
#include "QtGUIComponents/qml/PEQQmlBackEnd2.h"
#include "TouchScreen/Core/TouchScreenMetaTypes.h"
#include "tests/Support/GLDriverResidency.h"

#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QStandardPaths>
#include <QtQuickTest>

#include <memory>

class cPEQGraphProbe : public QObject
{
    Q_OBJECT
public:
    cPEQDriver* mDriver = nullptr;

    Q_INVOKABLE int freq(int band) const { return mDriver->ReadBandFreq(UBYTE(band)); }
    Q_INVOKABLE int gain(int band) const { return mDriver->ReadBandGain(UBYTE(band)); }
    Q_INVOKABLE int width(int band) const { return mDriver->ReadBandWidthIndex(UBYTE(band)); }
    Q_INVOKABLE int bandPassFreq() const { return mDriver->ReadBandPassFreq(); }
    // As a received message applies it.
    Q_INVOKABLE void engineFreq(int band, int word) { mDriver->UpdateBandFreq(UBYTE(band), UWORD(word)); }
    Q_INVOKABLE void engineGain(int band, int gain) { mDriver->UpdateBandGain(UBYTE(band), GAIN(gain)); }
    Q_INVOKABLE void engineBypass(int band, bool bypass) { mDriver->UpdateBandBypassed(UBYTE(band), bypass); }
    Q_INVOKABLE void engineRange(int band, int min, int max)
    {
        mDriver->UpdateBandFreqRange(UBYTE(band), UWORD(min), UWORD(max));
    }
    Q_INVOKABLE void reset()
    {
        for (UBYTE band = 0; band < mDriver->GetNumberOfBands(); ++band)
        {
            mDriver->WriteBandFreq(band, 0);
            mDriver->WriteBandGain(band, 0);
            mDriver->WriteBandWidthIndex(band, 0);
            mDriver->WriteBandBypassed(band, false);
            mDriver->WriteBandFreqRange(band, 10699, 56622);
        }
    }
    // What the back end laid out for the page.
    Q_INVOKABLE int pixelWidth(QObject* backEnd) const { return qobject_cast<cPEQQmlBackEnd2*>(backEnd)->GetPixelWidth(); }
    Q_INVOKABLE int pixelHeight(QObject* backEnd) const
    {
        return qobject_cast<cPEQQmlBackEnd2*>(backEnd)->GetPixelHeight();
    }
    Q_INVOKABLE double pixelsPerDB(QObject* backEnd) const
    {
        return qobject_cast<cPEQQmlBackEnd2*>(backEnd)->GetPixelsPerDB();
    }
    Q_INVOKABLE bool settled(QObject* backEnd) const
    {
        return !qobject_cast<cPEQQmlBackEnd2*>(backEnd)->IsUpdatePending();
    }
};

class cPEQGraphQmlSetup : public QObject
{
    Q_OBJECT
public slots:
    void applicationAvailable()
    {
        QStandardPaths::setTestModeEnabled(true);
        InitialiseSyscall();
        InitWidgetGraphicsGlobals(1.0f);
        RegisterTouchScreenMetaTypes();
        mDriver = std::make_unique<cPEQDriver>("Ed PEQ Graph Qml Test", 6, nullptr);
        mProbe.mDriver = mDriver.get();
    }
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        engine->rootContext()->setContextProperty(QStringLiteral("peqDriver"), mDriver.get());
        engine->rootContext()->setContextProperty(QStringLiteral("peqProbe"), &mProbe);
    }
    void cleanupTestCase()
    {
        mDriver->DestroyDriver();
        mDriver.reset();
        UninitialiseSyscall();
        KeepGLDriversLoaded();
    }

private:
    std::unique_ptr<cPEQDriver> mDriver;
    cPEQGraphProbe mProbe;
};

QUICK_TEST_MAIN_WITH_SETUP(PEQGraphQml, cPEQGraphQmlSetup)

#include "PEQGraphQmlTest.moc"
