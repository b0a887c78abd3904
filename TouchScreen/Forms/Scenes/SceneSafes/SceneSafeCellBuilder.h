#pragma once

// Builds or rebuilds every cell of one safes model from its two header trees,
// over the family's column enumeration C and row enumeration R. Mark and
// sweep by key: every cell of the previous build is marked, each pair of
// headers gets or makes its cell by HashHeaderPair (a cell found again keeps
// its identity, its five values and its exists flag, and is given its
// children and parents afresh), every new or newly re-adopted cell gets or
// makes its parent cells up to the two roots, and what is still marked afterwards leaves the table and the
// scene-safe manager's cell table at once and is kept aside for a later
// rebuild or deleted later (DeleteMarkedCells). Leaf cells
// alone are registered in that table, by column type, column index, row type
// and row index. GUI thread only; the builder owns nothing. A live cell has
// no QObject parent (its model deletes it, DeleteCells): with thousands of
// cells as children of one object, each deletion searched that object's child
// list. What a rebuild drops goes into one QObject made for that rebuild, a
// child of the model, which is deleted later with them.
#include "JVNet/Core/Trace.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeCellImpl.h"

#include <QHash>
#include <QQmlEngine>

#include <vector>

// A family's leaf cells by column type, column index, row type and row index; owns none.
template <class C, class R>
using tSceneSafeCellTable = QHash<C, QHash<unsigned char, QHash<R, QHash<unsigned char, cSceneSafeCell*>>>>;

template <class C, class R>
class cSceneSafeCellBuilder
{
public:
    typedef cSceneSafeCellImpl<C, R> tCell;
    typedef cSceneSafeColumnHeaderImpl<C> tColumnHeader;
    typedef cSceneSafeRowHeaderImpl<R> tRowHeader;
    // Whether a new leaf cell of that column type and row type exists.
    typedef bool (*tStaticExists)(C column, R row);

    // cells: the model's table; model: the QObject parent of what a rebuild drops until it goes; table:
    // the scene-safe manager's table of the family, or null without a manager; parked: the model's
    // cells kept aside by key, or null to delete every dropped cell.
    cSceneSafeCellBuilder(CellModel& cells, QObject* model, tSceneSafeCellTable<C, R>* table,
                          tStaticExists staticExists, CellModel* parked = nullptr)
        : mCells(cells), mModel(model), mTable(table), mStaticExists(staticExists), mParked(parked)
    {
    }

    // The whole build from two roots (either may be null: no cells then). allNode becomes the All cell;
    // when there is none it becomes null, since the previous one was deleted by this very build. True
    // when the model is to emit allNodeChanged: an All cell was found, or the previous one is dropped.
    bool CreateModel(cSceneSafeHeader* columnRoot, cSceneSafeHeader* rowRoot, cSceneSafeCell*& allNode)
    {
        const std::vector<tColumnHeader*> columns = CollectLeafHeaders<tColumnHeader>(columnRoot);
        const std::vector<tRowHeader*> rows = CollectLeafHeaders<tRowHeader>(rowRoot);
        for (cSceneSafeCell* cell : mCells)
        {
            cell->SetMarked(true);
        }
        for (tColumnHeader* column : columns)
        {
            for (tRowHeader* row : rows)
            {
                // The headers get their cells below, once.
                if (!row->hasChildren() && !column->hasChildren())
                {
                    GetOrCreateCell(column, row, cSceneSafeNode::Column, NodeList());
                }
            }
        }
        DeleteMarkedCells();
        cSceneSafeCell* const found = FindAllCell();
        bool changed = true;
        if (found != nullptr)
        {
            found->SetAllCell();
            allNode = found;
        }
        else
        {
            DEBUG_ERR_TRACE("All cell not found");
            changed = allNode != nullptr;
            allNode = nullptr;
        }
        // Each header ends with every cell of its line once, leaf and group cells alike: its list is laid
        // anew, without a search per cell through lines hundreds long. A header or kept cell given the
        // same children as before recomputes nothing.
        ForEachHeader(columnRoot, [](cSceneSafeHeader* header) { header->StashCellChildren(); });
        ForEachHeader(rowRoot, [](cSceneSafeHeader* header) { header->StashCellChildren(); });
        for (cSceneSafeCell* cell : mCells)
        {
            auto* const typed = static_cast<tCell*>(cell);
            if (tRowHeader* const row = typed->rowHeader())
            {
                row->appendNewChild(cell);
            }
            if (tColumnHeader* const column = typed->columnHeader())
            {
                column->appendNewChild(cell);
            }
            RegisterCell(mTable, typed);
            cell->QueueIfChildrenChanged();
        }
        ForEachHeader(columnRoot, [](cSceneSafeHeader* header) { header->QueueIfChildrenChanged(); });
        ForEachHeader(rowRoot, [](cSceneSafeHeader* header) { header->QueueIfChildrenChanged(); });
        return changed;
    }

    // The leaves of root's tree, first child first, after laying the tree out. A folding header without
    // child headers gives none.
    template <class H>
    static std::vector<H*> CollectLeafHeaders(cSceneSafeHeader* root)
    {
        std::vector<H*> leaves;
        if (root == nullptr)
        {
            return leaves;
        }
        root->SetupSiblings();
        root->UpdateAllUnfoldedOrRoot();
        root->RecalculateOffsets();
        Collect(root, leaves);
        return leaves;
    }

    // The leaf cell of two leaf headers, made or reused, and a child of both; a folding header is refused.
    void CreateCell(tColumnHeader* column, tRowHeader* row)
    {
        if (row->hasChildren() || column->hasChildren())
        {
            DEBUG_ERR_TRACE("CreateCell on non-leaf headers: %s, %s", column->name().toLocal8Bit().constData(),
                            row->name().toLocal8Bit().constData());
            return;
        }
        tCell* const cell = GetOrCreateCell(column, row, cSceneSafeNode::Column, NodeList());
        row->addChild(cell);
        column->addChild(cell);
    }

    // The cell of any two headers: made when its key is new (a group cell over children, else a leaf),
    // otherwise reused and given children; a cell reached for the first time in this build also gets its
    // parent cells.
    tCell* GetOrCreateCell(tColumnHeader* column, tRowHeader* row, cSceneSafeNode::eOrientation orientation,
                           const NodeList& children)
    {
        // One buffer for every key of the build: a lookup makes no string; the key is not read past the
        // recursion below, which writes it.
        mKey.resize(0);
        mKey += column->Hash();
        mKey += QLatin1Char('|');
        mKey += row->Hash();
        const QString& key = mKey;
        // One lookup for a cell found and for a cell made: the entry is filled before the signals of a
        // cell taken back and the recursion run, and not read after that.
        cSceneSafeCell*& entry = mCells[key];
        if (entry == nullptr)
        {
            const bool exists = mStaticExists == nullptr || mStaticExists(column->mType, row->mType);
            tCell* cell = mParked != nullptr ? static_cast<tCell*>(mParked->take(key)) : nullptr;
            const bool reused = cell != nullptr;
            if (!reused)
            {
                cell = children.isEmpty() ? new tCell(column, row, exists, nullptr)
                                          : new tCell(column, row, children, orientation, nullptr);
                // A group cell made with Column takes its children as QObject children; none of them
                // may go with it. At once, not by a pass over every cell of the build.
                for (cSceneSafeNode* child : children)
                {
                    child->setParent(nullptr);
                }
                // Without a parent, QML would take a cell an invokable hands it for its own.
                QQmlEngine::setObjectOwnership(cell, QQmlEngine::CppOwnership);
            }
            entry = cell;
            if (reused)
            {
                cell->Reuse(column, row, exists, children, orientation);
            }
            // Its lines have a cell they did not have.
            column->NoteNewChild();
            row->NoteNewChild();
            CreateParentCells(cell);
            return cell;
        }
        auto* const cell = static_cast<tCell*>(entry);
        const bool adopted = cell->IsMarked();
        if (adopted)
        {
            // From the previous build and reached for the first time in this one: what lies below and
            // above its headers may have changed, so its children and parents are given afresh. Every
            // child this build reaches calls here once; its values follow from them.
            cell->adopt();
            cell->StashChildren();
            cell->setColumnParentNode(nullptr);
            cell->setRowParentNode(nullptr);
        }
        for (cSceneSafeNode* node : children)
        {
            switch (orientation)
            {
            case cSceneSafeNode::Column: node->setColumnParentNode(cell); break;
            case cSceneSafeNode::Row: node->setRowParentNode(cell); break;
            }
            cell->addChild(node);
        }
        if (adopted)
        {
            CreateParentCells(cell);
        }
        return cell;
    }

    // The cells one level up in each direction, got or made, become the cell's parents.
    void CreateParentCells(tCell* cell)
    {
        tColumnHeader* const column = cell->columnHeader();
        tRowHeader* const row = cell->rowHeader();
        if (cSceneSafeHeader* const up = column->ParentNode())
        {
            tCell* const parent =
                GetOrCreateCell(static_cast<tColumnHeader*>(up), row, cSceneSafeNode::Column, OnlyChild(cell));
            cell->setColumnParentNode(parent);
        }
        if (cSceneSafeHeader* const up = row->ParentNode())
        {
            tCell* const parent =
                GetOrCreateCell(column, static_cast<tRowHeader*>(up), cSceneSafeNode::Row, OnlyChild(cell));
            cell->setRowParentNode(parent);
        }
    }

    // What is still marked leaves both tables at once. With a place to keep them, the dropped cells
    // wait there under their keys, detached, for a later rebuild to take back (a switch between two
    // layouts drops and asks again for the same thousands), up to as many as the model has live;
    // the others go when control returns to the event loop, as the children of one object: deleting
    // that object passes over its child list once.
    void DeleteMarkedCells()
    {
        int live = 0;
        for (const cSceneSafeCell* cell : mCells)
        {
            live += cell->IsMarked() ? 0 : 1;
        }
        QObject* dropped = nullptr;
        for (auto it = mCells.begin(); it != mCells.end();)
        {
            auto* const cell = static_cast<tCell*>(it.value());
            if (!cell->IsMarked())
            {
                ++it;
                continue;
            }
            UnregisterCell(mTable, cell);
            if (mParked != nullptr && mParked->size() < live)
            {
                cell->Park();
                mParked->insert(it.key(), cell);
            }
            else
            {
                // No live cell lists it any more: a parent kept was given its children afresh.
                cell->setColumnParentNode(nullptr);
                cell->setRowParentNode(nullptr);
                if (dropped == nullptr)
                {
                    dropped = new QObject(mModel);
                }
                cell->setParent(dropped);
            }
            it = mCells.erase(it);
        }
        if (dropped != nullptr)
        {
            dropped->deleteLater();
        }
    }

    // Deletes every cell of a model at once and empties its table; the cells are marked first, so that
    // none asks the others for a recomputation on the way.
    static void DeleteCells(CellModel& cells)
    {
        for (cSceneSafeCell* cell : cells)
        {
            cell->SetMarked(true);
        }
        const CellModel gone = cells;
        cells.clear();
        qDeleteAll(gone);
    }

    // A leaf cell into the family's table under its headers' types and indexes; a group cell is left out.
    static void RegisterCell(tSceneSafeCellTable<C, R>* table, tCell* cell)
    {
        const tColumnHeader* const column = cell->columnHeader();
        const tRowHeader* const row = cell->rowHeader();
        if (table == nullptr || !cell->GetChildren().isEmpty() || column == nullptr || row == nullptr)
        {
            return;
        }
        (*table)[column->mType][column->mIndex][row->mType][row->mIndex] = cell;
    }

    // Empty inner tables stay behind.
    static void UnregisterCell(tSceneSafeCellTable<C, R>* table, tCell* cell)
    {
        if (table == nullptr || !cell->GetChildren().isEmpty())
        {
            return;
        }
        const tColumnHeader* const column = cell->columnHeader();
        const tRowHeader* const row = cell->rowHeader();
        if (column == nullptr || row == nullptr)
        {
            return;
        }
        (*table)[column->mType][column->mIndex][row->mType].remove(row->mIndex);
    }

    // Never inserts: null when any level is missing.
    static cSceneSafeCell* GetCell(const tSceneSafeCellTable<C, R>& table, C column, UBYTE columnIndex, R row,
                                   UBYTE rowIndex)
    {
        const auto columns = table.constFind(column);
        if (columns == table.constEnd())
        {
            return nullptr;
        }
        const auto indexes = columns->constFind(columnIndex);
        if (indexes == columns->constEnd())
        {
            return nullptr;
        }
        const auto rows = indexes->constFind(row);
        if (rows == indexes->constEnd())
        {
            return nullptr;
        }
        return rows->value(rowIndex, nullptr);
    }

private:
    template <class F>
    static void ForEachHeader(cSceneSafeHeader* header, const F& fn)
    {
        if (header == nullptr)
        {
            return;
        }
        fn(header);
        for (int i = 0; i < header->GetChildHeaderCount(); ++i)
        {
            ForEachHeader(header->GetChildHeaders()[i], fn);
        }
    }
    template <class H>
    static void Collect(cSceneSafeHeader* header, std::vector<H*>& leaves)
    {
        if (!header->hasChildren())
        {
            leaves.push_back(static_cast<H*>(header));
            return;
        }
        cSceneSafeHeader* const* const children = header->GetChildHeaders();
        for (int i = 0; i < header->GetChildHeaderCount(); ++i)
        {
            if (children[i] != nullptr)
            {
                Collect(children[i], leaves);
            }
        }
    }

    // The list of one child a parent cell is got with, in one buffer for the whole build: tens of thousands
    // of lookups make no list. GetOrCreateCell reads it before it recurses, which writes it; a cell that
    // took it as its children keeps its own copy then.
    const NodeList& OnlyChild(cSceneSafeNode* child)
    {
        if (mOnlyChild.isEmpty())
        {
            mOnlyChild.append(child);
        }
        else
        {
            mOnlyChild[0] = child;
        }
        return mOnlyChild;
    }

    // The first cell already chosen, or else the first without parents.
    cSceneSafeCell* FindAllCell() const
    {
        for (cSceneSafeCell* cell : mCells)
        {
            if (cell->IsAllCell() || (cell->GetColumnParent() == nullptr && cell->GetRowParent() == nullptr))
            {
                return cell;
            }
        }
        return nullptr;
    }

    CellModel& mCells;
    QObject* mModel;
    tSceneSafeCellTable<C, R>* mTable;
    tStaticExists mStaticExists;
    CellModel* mParked;
    // HashHeaderPair of the cell being looked for.
    QString mKey;
    NodeList mOnlyChild;
};
