// Runs the QML tests in the qml folder as qmltestrunner does, with two safes
// models in a real list model as the safes pages get them ("safesModels": the
// Misc grid and a Mute Groups grid (whose eight rows need no channel) rebuilt for a configuration on a scene-safe manager
// of their own) and "probe", which changes them from C++ as the program would.
#include "QtGUIComponents/QQmlObjectListModel.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesModels.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/UISceneSafeManager.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

class cSafesProbe : public QObject
{
    Q_OBJECT
public:
    explicit cSafesProbe(QQmlObjectListModel<cSafesModel>* models, QObject* parent)
        : QObject(parent), mModels(models)
    {
    }
    Q_INVOKABLE void setAllNodeGlobalSafe(int row, int state)
    {
        mModels->at(row)->allNode()->setOnGS(cSceneSafeNode::eSceneSafeOn(state));
    }
    Q_INVOKABLE void renameColumnRoot(int row, const QString& name)
    {
        static_cast<cSceneSafeHeader*>(mModels->at(row)->columns())->setDisplayName(name);
    }
    Q_INVOKABLE void rebuild(int row) { mModels->at(row)->Rebuild(nullptr, nullptr); }

private:
    QQmlObjectListModel<cSafesModel>* mModels;
};

class cSafesListModelQmlSetup : public QObject
{
    Q_OBJECT
public slots:
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        qRegisterMetaType<cSceneSafeCell*>("cSceneSafeCell*");
        qRegisterMetaType<CellModel>("CellModel");
        qRegisterMetaType<NodeList>("NodeList");
        auto* const manager = new cUISceneSafeManager(engine);
        sMixerConfigurationSettings configuration;
        configuration.mNumberOfMonoGroups = 2;
        configuration.mMainMixMode = nMixerConfig::LR;
        configuration.UpdateCache();
        manager->MixerConfigChanged(configuration);
        auto* const models = new QQmlObjectListModel<cSafesModel>(engine);
        models->append(new cMiscSafesModel(manager, nullptr));
        models->append(new cMuteGroupSafesModel(manager, nullptr));
        for (int row = 0; row < models->count(); ++row)
        {
            models->at(row)->Rebuild(nullptr, nullptr);
        }
        engine->rootContext()->setContextProperty(QStringLiteral("safesModels"), models);
        engine->rootContext()->setContextProperty(QStringLiteral("probe"), new cSafesProbe(models, engine));
    }
};

QUICK_TEST_MAIN_WITH_SETUP(SafesListModelQml, cSafesListModelQmlSetup)

#include "SafesListModelQmlTest.moc"
