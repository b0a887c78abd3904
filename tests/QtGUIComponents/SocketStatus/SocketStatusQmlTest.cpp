// The socket status made from QML as a form hosting widgets makes it, through QtQuickTest as
// qmltestrunner runs it, in a widget application: the type as the touch screen registers it, and a USB socket and a probe of
// the widget's children handed to the tests.
#include "Common/TouchScreen/UIManagers/Socket.h"
#include "QtGUIComponents/WidgetGraphicsGlobals.h"
#include "QtGUIComponents/qml/GraphQmlTypes.h"
#include "QtGUIComponents/qml/SocketStatusWidget.h"
#include "TouchScreen/Core/TouchScreenFontManager.h"
#include "tests/Support/GLDriverResidency.h"

#include <QApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

#include <memory>

// What the tests read of a widget: its three children, shown or not.
class cSocketStatusProbe : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE QString shown(QObject* object) const
    {
        const auto* const widget = qobject_cast<cSocketStatusWidget*>(object);
        if (widget == nullptr)
        {
            return QStringLiteral("not a socket status");
        }
        QStringList shown;
        if (widget->IsAESShown())
        {
            shown << QStringLiteral("AES");
        }
        if (widget->IsUSBShown())
        {
            shown << QStringLiteral("USB");
        }
        if (widget->IsCrossShown())
        {
            shown << QStringLiteral("cross");
        }
        return shown.join(QLatin1Char(','));
    }
};

class cSocketStatusQmlSetup : public QObject
{
    Q_OBJECT
public slots:
    void applicationAvailable()
    {
        InitWidgetGraphicsGlobals(1.0f);
        cTouchScreenFontManager::Init(1.0f);
        nGraphQmlTypes::Register();
        mSocket = std::make_unique<cSocket>(nullptr, SOURCE_SERIAL_IO, UWORD(2), cSocket::LOC_USB, UWORD(0),
                                            cSocket::SOCKET_USB);
    }
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        engine->rootContext()->setContextProperty(QStringLiteral("usbSocket"), mSocket.get());
        engine->rootContext()->setContextProperty(QStringLiteral("probe"), &mProbe);
    }
    void cleanupTestCase()
    {
        mSocket.reset();
        cTouchScreenFontManager::Cleanup();
        KeepGLDriversLoaded();
    }

private:
    std::unique_ptr<cSocket> mSocket;
    cSocketStatusProbe mProbe;
};

// The widget wants a QApplication, which the test runner only makes when there is none yet.
int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    cSocketStatusQmlSetup setup;
    return quick_test_main_with_setup(argc, argv, "SocketStatusQml", nullptr, &setup);
}

#include "SocketStatusQmlTest.moc"
