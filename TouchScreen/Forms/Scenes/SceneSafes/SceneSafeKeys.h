#pragma once

// The keys by which the safes models find their headers and cells again when
// they rebuild a grid. A leaf header is keyed "type,index;" (decimal), a
// folding header "_" followed by its name ("|", "#" and "\\" escaped), and a
// cell "column key|row key". A leaf key never begins with "_", so a leaf and
// a folding header never share one. Pure functions; any thread, though the
// headers they read live on the GUI thread.
#include "JVNet/Core/Types.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeHeader.h"

#include <QString>

class cSceneSafeColumnHeader;
class cSceneSafeRowHeader;

QString HashHeaderData(UBYTE type, UBYTE index);
QString HashHeaderPair(const cSceneSafeColumnHeader* column, const cSceneSafeRowHeader* row);

// The key of a folding header named name: "_" and its name, made unique in its tree by "#" and a count
// when the name is taken already (HashHeaderGroup(name, 2) is the second header of that name). Not made
// of its children: a child that changes leaves its folding header, and the cells on its line, in place.
QString HashHeaderGroup(const QString& name, int occurrence = 1);
