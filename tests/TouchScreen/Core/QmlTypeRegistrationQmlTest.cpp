// Runs the QML tests in registration-qml as qmltestrunner does, after the program's own start-up
// steps: the graphics singletons, the editor's registration (which ends with the touch screen's),
// the holder's singleton and the holder. The pages then see the modules as the program's pages do.
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Editor/EditorMain.h"
#include "TouchScreen/Core/PendingQmlRegistrations.h"
#include "tests/Support/GLDriverResidency.h"

#include "Common/Misc/TouchScreenPosition.h"
#include "Common/SoftSettings/AMMSoftSetting.h"
#include "Common/SoftSettings/ChannelBasedSoftSetting.h"
#include "Common/SoftSettings/ChannelProcessingSoftSetting.h"
#include "Common/SoftSettings/IPCtlrContinuousControllerSetting.h"
#include "Common/SoftSettings/SceneControlSoftSetting.h"
#include "Common/SoftSettings/SoftKeyTypes.h"
#include "Common/SoftSettings/SoftSetting.h"
#include "Common/SoftSettings/USBMediaTransportSoftSetting.h"
#include "Common/SoftSettings/VirtualSoundCheckSoftSetting.h"
#include "Common/Surface/LibraryData.h"
#include "Common/TouchScreen/OptionCards/OptionCard.h"
#include "Common/TouchScreen/UIManagers/Overlays.h"
#include "Common/TouchScreen/UIManagers/RotaryDefinition.h"
#include "Common/TouchScreen/UIManagers/UIRTAControlManager.h"
#include "Common/StageBox/GraphicEQType.h"
#include "Common/StageBox/ParametricEQType.h"
#include "Common/GateTypes.h"
#include "Common/SceneManager.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "JVNet/Core/UserPermissions.h"
#include "StageBox/Core/MonitorManager.h"
#include "StageBox/Core/PreampModelWords.h"
#include "StageBox/Core/StereoImage.h"
#include "Surface/Core/Bands/GateCompControl.h"
#include "Surface/Core/Strips/ChannelStripControl.h"
#include "Surface/Core/CopyPasteReset/CopyPasteResetTypes.h"
#include "Surface/Core/ShowManagement/ShowFileManager.h"
#include "Surface/Core/SoftRotaries/SoftRotaryTypes.h"
#include "TouchScreen/Core/ChannelLCD.h"
#include "TouchScreen/Core/CharSetValidator.h"
#include "TouchScreen/Core/DisplayValue.h"
#include "TouchScreen/Core/PageBackendPlaceholders.h"
#include "TouchScreen/Core/Screen.h"
#include "TouchScreen/Forms/Scenes/EmbeddedRecall.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SafeTypes.h"
#include "TouchScreen/Forms/Setup/SigGenSettingsBackend.h"
#include "TouchScreen/Forms/Setup/Utility/CalibrationScreenState.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMetaEnum>
#include <QMetaType>
#include <QQmlContext>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml>
#include <QtQuickTest>

#include <map>

// What QML cannot read itself: the meta-type table, the type ids of the modules, the table of
// registrations still to come, and the enumerators behind each enum-only name.
class cRegistrationProbe : public QObject
{
    Q_OBJECT
public:
    // QMetaType::type() gives 0 for a name it does not know, so a page can test for registration
    // by comparing with 0.
    Q_INVOKABLE int metaTypeId(const QString& name) const { return QMetaType::type(name.toLatin1().constData()); }
    Q_INVOKABLE int typeId(const QString& uri, const QString& name) const
    {
        // Asks for version 1.0 of the module in every case. The answer is -1 when no such type is
        // registered there.
        return qmlTypeId(uri.toLatin1().constData(), 1, 0, name.toLatin1().constData());
    }
    Q_INVOKABLE bool isPending(const QString& uri, const QString& name) const
    {
        for (const sPendingQmlRegistration& row : kPendingQmlRegistrations)
        {
            // Module and name must both match, so a name pending in one module does not excuse the
            // same name missing from another.
            if (uri == QLatin1String(row.mUri) && name == QLatin1String(row.mName))
            {
                return true;
            }
        }
        return false;
    }
    Q_INVOKABLE QVariantList pending() const
    {
        QVariantList rows;
        for (const sPendingQmlRegistration& row : kPendingQmlRegistrations)
        {
            QVariantMap map;
            map[QStringLiteral("uri")] = QLatin1String(row.mUri);
            map[QStringLiteral("name")] = QLatin1String(row.mName);
            // The kind is reduced to a flag: true for a meta-type, false for any other kind of
            // registration.
            map[QStringLiteral("metaType")] = row.mKind == eQmlRegistrationKind::META_TYPE;
            // Major and minor are packed into one number that a page can compare: 1.0 becomes 100
            // and 2.15 becomes 215. This is unambiguous as long as the minor version stays below
            // 100.
            map[QStringLiteral("version")] = row.mMajor * 100 + row.mMinor;
            map[QStringLiteral("why")] = QLatin1String(row.mWhyPending);
            map[QStringLiteral("awaited")] = QLatin1String(row.mAwaitedDeclaration);
            rows.append(map);
        }
        return rows;
    }
    // The source files of the program's layers (not the tests) that declare `declaration` ("enum
    // eName", "namespace nName", "class cName") at the start of a line, as paths from the tree's root.
    Q_INVOKABLE QStringList declaringFiles(const QString& declaration) const
    {
        QStringList found;
        const QDir root(QString::fromLocal8Bit(qgetenv("OSTRAND_TEST_SOURCE_DIR")));
        // The multiline option lets ^ match at the start of each line, and leading blanks are
        // allowed, so indented declarations are found. The text is escaped to be taken literally,
        // and the closing \b makes the name end there: "enum eGate" does not match "enum
        // eGateMode". Nor does it match "enum class eGate", because the text must appear as given.
        // A forward declaration such as "class cName;" matches as well.
        const QRegularExpression line(QStringLiteral("^\\s*") + QRegularExpression::escape(declaration) +
                                      QStringLiteral("\\b"),
                                      QRegularExpression::MultilineOption);
        // Directories directly under the tree's root. One that does not exist simply contributes
        // no files, so a new layer has to be added here before its declarations can be found.
        static const char* const kLayers[] = {"JVNet", "AES-Standards", "Common", "StageBox", "Surface",
                                              "QtGUIComponents", "TouchScreen", "JVFXSystem", "Editor",
                                              "MediaControlProtocol", "CustomController", "Platform"};
        for (const char* layer : kLayers)
        {
            // Walks each layer with all its subdirectories. The order of the files is whatever the
            // iterator gives, so callers should not rely on the order of the result.
            QDirIterator files(root.filePath(QLatin1String(layer)), {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                               QDir::Files, QDirIterator::Subdirectories);
            while (files.hasNext())
            {
                QFile file(files.next());
                // The file is read whole and matched once, so it is listed once however many lines
                // match. A file that cannot be opened is passed over without a message.
                if (file.open(QIODevice::ReadOnly) && line.match(QString::fromUtf8(file.readAll())).hasMatch())
                {
                    found.append(root.relativeFilePath(file.fileName()));
                }
            }
        }
        return found;
    }
    // Whether the tree's root was given and holds the layers, so that an empty answer above means something.
    Q_INVOKABLE bool sourcesReadable() const
    {
        const QDir root(QString::fromLocal8Bit(qgetenv("OSTRAND_TEST_SOURCE_DIR")));
        // An unset variable gives an empty path, which QDir takes as the current directory.
        // Looking for one known header tells the real tree from such a directory, where the search
        // would find nothing and look like a valid empty answer.
        return root.exists(QStringLiteral("TouchScreen/Core/PendingQmlRegistrations.h"));
    }
    // The enumerators of one enumeration behind an enum-only name, as {key, value}; undefined when
    // the name has no meta-object here yet.
    Q_INVOKABLE QVariant enumerators(const QString& qmlName, const QString& enumName) const
    {
        // Built on the first call and kept; the pointers stay valid because the meta-objects are
        // static. The keys are the names used in QML, which often differ from the C++ scope, as
        // with "RTA" and nRTAVisualisation, so the table cannot be derived from the meta-objects.
        // A new enum-only name needs a row here before its enumerators can be read.
        static const std::map<QString, const QMetaObject*> kScopes = {
            {QStringLiteral("ShowManager"), &nShowManager::staticMetaObject},
            {QStringLiteral("ScreenState"), &cScreen::staticMetaObject},
            {QStringLiteral("SigGen"), &nSigGen::staticMetaObject},
            {QStringLiteral("LCDView"), &cChannelLCD::staticMetaObject},
            {QStringLiteral("Processing"), &cProcessingTabs::staticMetaObject},
            {QStringLiteral("DisplayValue"), &cDisplayValue::staticMetaObject},
            {QStringLiteral("CopyPasteReset"), &nCopyPasteReset::staticMetaObject},
            {QStringLiteral("Monitor"), &nMonitor::staticMetaObject},
            {QStringLiteral("PEQTypes"), &nPEQ::staticMetaObject},
            {QStringLiteral("GEQDefines"), &nGEQ::staticMetaObject},
            {QStringLiteral("TouchScreen"), &nTouchScreen::staticMetaObject},
            {QStringLiteral("SoftKeyFunctions"), &nSoftKey::staticMetaObject},
            {QStringLiteral("RGBLEDColours"), &nRGBLEDColours::staticMetaObject},
            {QStringLiteral("ChannelRotaries"), &cChannelRotaries::staticMetaObject},
            {QStringLiteral("RotaryModes"), &nRotaryMode::staticMetaObject},
            {QStringLiteral("Libraries"), &nLibrary::staticMetaObject},
            {QStringLiteral("RTA"), &nRTAVisualisation::staticMetaObject},
            {QStringLiteral("Overlays"), &nOverlays::staticMetaObject},
            {QStringLiteral("OptionCard"), &nOptionCard::staticMetaObject},
            {QStringLiteral("IPCtlrContinuousController"), &nIPCtlrContinuousController::staticMetaObject},
            {QStringLiteral("IPCtlrUI"), &nIPCtlrCC::staticMetaObject},
            {QStringLiteral("CharSetsNS"), &nCharSets::staticMetaObject},
            {QStringLiteral("SoftRotary"), &nSoftRotary::staticMetaObject},
            {QStringLiteral("ChannelBasedSoftSetting"), &cChannelBasedSoftSetting::staticMetaObject},
            {QStringLiteral("SceneControlSoftSetting"), &cSceneControlSoftSetting::staticMetaObject},
            {QStringLiteral("AMMSoftSetting"), &cAMMSoftSetting::staticMetaObject},
            {QStringLiteral("USBMediaTransportSoftSetting"), &cUSBMediaTransportSoftSetting::staticMetaObject},
            {QStringLiteral("ChannelProcessingSoftSetting"), &cChannelProcessingSoftSetting::staticMetaObject},
            {QStringLiteral("EmbeddedRecall"), &nEmbeddedRecall::staticMetaObject},
            {QStringLiteral("SoftSetting"), &cSoftSetting::staticMetaObject},
            {QStringLiteral("VirtualSoundCheckModes"), &VirtualSoundCheckModes::staticMetaObject},
            {QStringLiteral("Safes"), &nSafeTypes::staticMetaObject},
            {QStringLiteral("CalibrationScreenState"), &nCalibrationScreenState::staticMetaObject},
            {QStringLiteral("MixerConfig"), &nMixerConfig::staticMetaObject},
            {QStringLiteral("PanTypes"), &nPanTypes::staticMetaObject},
            {QStringLiteral("Permissions"), &nPermissions::staticMetaObject},
            {QStringLiteral("SceneUpdate"), &nSceneUpdate::staticMetaObject},
            {QStringLiteral("Gate"), &nGate::staticMetaObject},
            {QStringLiteral("GateComp"), &nGateComp::staticMetaObject},
            {QStringLiteral("PreampModel"), &nPreampModel::staticMetaObject},
            {QStringLiteral("StereoImage"), &nStereoImage::staticMetaObject},
        };
        const auto scope = kScopes.find(qmlName);
        if (scope == kScopes.end())
        {
            // An invalid QVariant arrives in QML as undefined, which a page can tell apart from
            // the empty list returned below.
            return QVariant();
        }
        const QMetaObject* const meta = scope->second;
        const int index = meta->indexOfEnumerator(enumName.toLatin1().constData());
        QVariantList keys;
        if (index < 0)
        {
            // The scope is known but has no enumeration of this name, so the list is empty rather
            // than undefined. The name is looked up without its scope, as it was declared to the
            // meta-object system.
            return keys;
        }
        const QMetaEnum metaEnum = meta->enumerator(index);
        // Goes through the keys in order of declaration and not by value, so two enumerators
        // sharing one value both appear, each under its own key.
        for (int i = 0; i < metaEnum.keyCount(); ++i)
        {
            QVariantMap entry;
            entry[QStringLiteral("key")] = QLatin1String(metaEnum.key(i));
            entry[QStringLiteral("value")] = metaEnum.value(i);
            keys.append(entry);
        }
        return keys;
    }
};

// Qt Quick Test finds these slots by name through the meta-object, so renaming one would stop it
// from being called without any compile error. applicationAvailable() runs once before any engine
// exists, qmlEngineAvailable() runs for each engine before its page loads, and cleanupTestCase()
// runs after the last page.
class cQmlTypeRegistrationSetup : public QObject
{
    Q_OBJECT
public slots:
    void applicationAvailable()
    {
        // In the program's order: what the registration names exists before, the holder and the
        // managers that register their own types come after.
        InitGraphicsGlobals(1.0f);
        nEditorMain::RegisterMetaTypes();
        cUIManagerHolder::RegisterQmlSingleton();
        cUIManagerHolder::CreateInstance();
    }
    // The root context makes probe visible to every page on that engine. Setting a context
    // property does not transfer ownership, so the same member can serve one engine after another.
    void qmlEngineAvailable(QQmlEngine* engine) { engine->rootContext()->setContextProperty("probe", &mProbe); }
    // Takes things down in the reverse order of applicationAvailable(): the holder, made last,
    // goes before the graphics globals.
    void cleanupTestCase()
    {
        cUIManagerHolder::DeleteInstance();
        UnInitGraphicsGlobals();
        // The tests are over and no event loop will run the deletions still posted, so they are
        // carried out here while the application object exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        KeepGLDriversLoaded();
    }

private:
    // A plain member, so it lives as long as the set-up object and outlasts the engines whose
    // contexts point to it.
    cRegistrationProbe mProbe;
};

// The macro supplies main() and creates the set-up object. The .moc file has to be included below
// because the classes with Q_OBJECT are defined in this .cpp and not in a header.
QUICK_TEST_MAIN_WITH_SETUP(QmlTypeRegistration, cQmlTypeRegistrationSetup)

#include "QmlTypeRegistrationQmlTest.moc"
