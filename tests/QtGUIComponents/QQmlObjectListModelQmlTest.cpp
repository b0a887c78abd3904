// Runs the object list model's QML test (listmodel-qml) as qmltestrunner does, in the X server.
// Each engine gets "itemModel" (items A, B, C with the uids a, b, c, display role "name", uid role
// "uid"), "emptyModel" and "spareItem"; the items belong to the engine, so that replacing them from
// QML deletes none.
#include "QtGUIComponents/QQmlObjectListModel.h"
#include "tests/QtGUIComponents/ObjectListModelItems.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

class cObjectListModelQmlSetup : public QObject
{
    Q_OBJECT
public slots:
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        auto* const items = new QQmlObjectListModel<cListItem>(engine, "name", "uid");
        for (const char* name : {"A", "B", "C"})
        {
            items->append(new cListItem(name, engine, QString(name).toLower()));
        }
        QQmlContext* const context = engine->rootContext();
        context->setContextProperty(QStringLiteral("itemModel"), items);
        context->setContextProperty(QStringLiteral("emptyModel"), new QQmlObjectListModel<cListItem>(engine));
        context->setContextProperty(QStringLiteral("spareItem"), new cListItem("S", engine, "s"));
    }
};

QUICK_TEST_MAIN_WITH_SETUP(QQmlObjectListModelQml, cObjectListModelQmlSetup)

#include "QQmlObjectListModelQmlTest.moc"
