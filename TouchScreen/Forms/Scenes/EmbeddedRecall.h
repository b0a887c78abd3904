#pragma once

// What the embedded-recall page and its net objects share: the loop search's
// status, the alias this unit goes by in the page's unit list, the kinds of
// unit a recall may target, and where the found units are read from. Plain
// functions; the found-units source is set once (by a test) before any search
// and read from any thread.
#include "JVNet/Core/Types.h"
#include "JVNet/QT/UnitFinder.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

namespace nEmbeddedRecall
{
Q_NAMESPACE

enum class eLoopSearcherStatus
{
    LS_NO_LOOP = 0,
    LS_WARNING = 1,
    LS_LOOP_DETECTED = 2,
    LS_ERROR = 3,
};
Q_ENUM_NS(eLoopSearcherStatus)

// The kind of unit a unit name stands for, as stored and passed.
enum eBoxType : UBYTE
{
    BOX_TYPE_THIS_UNIT = 0,
    BOX_TYPE_QRM = 1,
    BOX_TYPE_TRELON = 2,
    BOX_TYPE_PELLIX = 3,
    BOX_TYPE_UNKNOWN = 4,
};

constexpr const char* kLocalUnit = "Local Unit";
constexpr const char* kQRMFind = "QRM Find";
constexpr const char* kTrelonFind = "Trelon Find";
constexpr const char* kPellixFind = "Pellix Find";
constexpr const char* kRecallObjectName = "Embedded Scene Recall";
constexpr const char* kIdentificationName = "VX Box Identification";
constexpr const char* kSceneManagerName = "StageBox Scene Manager";
constexpr const char* kUnitSceneManagerName = "Unit Scene Manager";
// Unit names are cut to this many characters wherever they are read.
constexpr int kUnitNameLength = 16;
// The longest delay the page offers, in 1/256 s (four minutes).
constexpr int kMaximumDelay = 61440;
// Scenes are numbered 0 to this.
constexpr UWORD kLastScene = 499;

// "My " and the product name: this unit in the page's unit list.
QString LOCAL_UNIT_ALIAS();
// Whether a find string is one of the three families a recall can reach.
bool IsRecallFamily(const QString& findString);
// The connected engine's unit name, empty without a connection.
QString EngineUnitName();
// The connected engine's host prefix ("host/", or empty when it runs in this process).
QByteArray EngineHostPrefix();

// The found units: the process's unit finder's by default.
typedef std::function<QList<sUnit>()> tFoundUnitsSource;
QList<sUnit> FoundUnits();
// Replaces the source; an empty function restores the unit finder's.
void SetFoundUnitsSource(tFoundUnitsSource source);
} // namespace nEmbeddedRecall

Q_DECLARE_METATYPE(nEmbeddedRecall::eLoopSearcherStatus)
