// Runs the QML test in tree-qml as qmltestrunner does, in the X server, with the touch screen's
// registrations: each engine gets a small grid built as a safes model builds it (columns "All
// Columns" over "A" (over a0, a1) and "B"; rows "All Rows" over r0 and r1) as "columns", "rows",
// "allNode" and "cell" (the cell of a0 and r0), and "grid", which sets values, renames a header
// and runs the posted recomputations from C++. Everything belongs to the engine.
#include "TouchScreen/Core/TouchScreenMetaTypes.h"
#include "tests/TouchScreen/Forms/Scenes/SceneSafes/SceneSafesTreeFixture.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

using namespace nSceneSafesTree;

class cGrid : public QObject
{
    Q_OBJECT
public:
    explicit cGrid(QObject* parent) : QObject(parent)
    {
        a0 = Column(1, 0, this, QStringLiteral("a0"));
        auto* const a1 = Column(1, 1, this, QStringLiteral("a1"));
        A = Columns({a0, a1}, this, QStringLiteral("A"));
        B = Column(2, 0, this, QStringLiteral("B"));
        columns = Columns({A, B}, this);
        r0 = Row(0, 0, this, QStringLiteral("r0"));
        auto* const r1 = Row(0, 1, this, QStringLiteral("r1"));
        rows = Rows({r0, r1}, this);
        tBuilder builder(mCells, this, nullptr, nullptr);
        builder.CreateModel(columns, rows, allNode);
        Settle();
    }
    // The cells are the grid's to delete, as a model's are.
    ~cGrid() override { tBuilder::DeleteCells(mCells); }

    Q_INVOKABLE void setGS(cSceneSafeNode* node, int value) { node->setOnGS(cSceneSafeNode::eSceneSafeOn(value)); }
    Q_INVOKABLE void rename(cSceneSafeHeader* header, const QString& name) { header->setDisplayName(name); }
    Q_INVOKABLE void settle() { Settle(); }

    tColumnHeader* a0;
    tColumnHeader* A;
    tColumnHeader* B;
    tColumnHeader* columns;
    tRowHeader* r0;
    tRowHeader* rows;
    cSceneSafeCell* allNode = nullptr;
    CellModel mCells;
};

class cSceneSafesTreeQmlSetup : public QObject
{
    Q_OBJECT
public slots:
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        static const bool registered = (RegisterTouchScreenMetaTypes(), true);
        (void)registered;
        auto* const grid = new cGrid(engine);
        QQmlContext* const context = engine->rootContext();
        context->setContextProperty(QStringLiteral("grid"), grid);
        context->setContextProperty(QStringLiteral("columns"), grid->columns);
        context->setContextProperty(QStringLiteral("rows"), grid->rows);
        context->setContextProperty(QStringLiteral("allNode"), grid->allNode);
        context->setContextProperty(QStringLiteral("cell"),
                                    grid->mCells.value(HashHeaderPair(grid->a0, grid->r0)));
    }
};

QUICK_TEST_MAIN_WITH_SETUP(SceneSafesTreeQml, cSceneSafesTreeQmlSetup)

#include "SceneSafesTreeQmlTest.moc"
