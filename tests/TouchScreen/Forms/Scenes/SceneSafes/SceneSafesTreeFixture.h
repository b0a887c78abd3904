#pragma once

// Shared by the scene-safes tree tests: the application object with a logger
// that keeps the traces, a family of plain column and row types, its header,
// cell and builder types, and helpers that make headers as the family's node
// manager would (leaf by type and index, folding over children) and run the
// posted recomputations one event-loop pass at a time. GUI thread only.
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeCellBuilder.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/QtTestHelpers.h"
#include "tests/Support/RecordingEventLogger.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>

#include <algorithm>
#include <vector>

namespace nSceneSafesTree
{
enum eColumn : UBYTE
{
};
enum eRow : UBYTE
{
};
typedef cSceneSafeColumnHeaderImpl<eColumn> tColumnHeader;
typedef cSceneSafeRowHeaderImpl<eRow> tRowHeader;
typedef cSceneSafeCellImpl<eColumn, eRow> tCell;
typedef cSceneSafeCellBuilder<eColumn, eRow> tBuilder;
typedef tSceneSafeCellTable<eColumn, eRow> tTable;

inline cRecordingEventLogger& Traces()
{
    static cRecordingEventLogger logger;
    return logger;
}

// The application object with the logger, and the names the signal spies read the signals' arguments by.
class cTreeEnvironment : public cQtApplicationEnvironment
{
public:
    explicit cTreeEnvironment(const char* name) : cQtApplicationEnvironment(name, &Traces()) {}
    void SetUp() override
    {
        cQtApplicationEnvironment::SetUp();
        qRegisterMetaType<UWORD>("UWORD");
        qRegisterMetaType<cSceneSafeNode::eSceneSafeOn>();
    }
};

template <class H>
H* Leaf(UBYTE type, UBYTE index, QObject* parent, const QString& name = QString())
{
    auto* const header = new H(QString(name), QString(name), parent);
    header->mType = decltype(header->mType)(type);
    header->mIndex = index;
    return header;
}

inline tColumnHeader* Column(UBYTE type, UBYTE index, QObject* parent, const QString& name = QString())
{
    return Leaf<tColumnHeader>(type, index, parent, name);
}
inline tRowHeader* Row(UBYTE type, UBYTE index, QObject* parent, const QString& name = QString())
{
    return Leaf<tRowHeader>(type, index, parent, name);
}
inline tColumnHeader* Columns(NodeList children, QObject* parent, const QString& name = QStringLiteral("All Columns"))
{
    return new tColumnHeader(QString(name), QString(name), children, cSceneSafeNode::Column, true, parent);
}
inline tRowHeader* Rows(NodeList children, QObject* parent, const QString& name = QStringLiteral("All Rows"))
{
    return new tRowHeader(QString(name), QString(name), children, cSceneSafeNode::Row, true, parent);
}

// One pass: the events posted before it, not those its handlers post.
inline void Pass()
{
    QCoreApplication::sendPostedEvents();
}
// Every pending recomputation, however many levels it climbs.
inline void Settle()
{
    for (int pass = 0; pass < 64; ++pass)
    {
        QCoreApplication::sendPostedEvents();
    }
}
inline void RunDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Counts the recomputations delivered to a node, by event type, in order.
class cPostedEvents
{
public:
    explicit cPostedEvents(const cSceneSafeNode* node) : mNode(node)
    {
        Watching().push_back(this);
        cSceneSafeNode::SetDeliveryWatch(&Heard);
    }
    ~cPostedEvents()
    {
        std::vector<cPostedEvents*>& watching = Watching();
        watching.erase(std::remove(watching.begin(), watching.end(), this), watching.end());
        if (watching.empty())
        {
            cSceneSafeNode::SetDeliveryWatch(nullptr);
        }
    }
    cPostedEvents(const cPostedEvents&) = delete;
    cPostedEvents& operator=(const cPostedEvents&) = delete;
    std::vector<int> mTypes;

private:
    static std::vector<cPostedEvents*>& Watching()
    {
        static std::vector<cPostedEvents*> watching;
        return watching;
    }
    static void Heard(const cSceneSafeNode* node, int type)
    {
        for (cPostedEvents* events : Watching())
        {
            if (events->mNode == node && type > QEvent::User && type <= QEvent::User + 0x20)
            {
                events->mTypes.push_back(type);
            }
        }
    }
    const cSceneSafeNode* mNode;
};
} // namespace nSceneSafesTree
