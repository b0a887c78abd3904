#pragma once

// The keys by which the safes models find their headers and cells again when
// they rebuild a grid. A leaf header is keyed "type,index;" (decimal), a
// folding header "_" followed by its children's keys in order, and a cell
// "column key|row key"; no key holds a space. A leaf key never begins with
// "_", so a leaf and a folding header never share one. Pure functions; any
// thread, though the headers they read live on the GUI thread.
#include "JVNet/Core/Types.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeHeader.h"

#include <QString>

#include <algorithm>

class cSceneSafeColumnHeader;
class cSceneSafeRowHeader;

QString HashHeaderData(UBYTE type, UBYTE index);
QString HashHeaderPair(const cSceneSafeColumnHeader* column, const cSceneSafeRowHeader* row);

// The key of a folding header over the first count entries of headers, all of the family header type H:
// "_" and each child's own key in order. Entries cleared by their child's destruction add nothing.
template <class H>
QString HashHeaderTree(const cSceneSafeHeader* const* headers, int count)
{
    QString key(QLatin1Char('_'));
    for (int i = 0; i < count; ++i)
    {
        const auto* const header = static_cast<const H*>(headers[i]);
        if (header == nullptr)
        {
            continue;
        }
        key += header->Hash();
    }
    return key;
}

// The same over nodes, as a folding header over them would be keyed: past the most children a folding
// header keeps, none counts.
template <class H>
QString HashHeaderTree(const NodeList& nodes)
{
    QString key(QLatin1Char('_'));
    const int count = std::min(int(nodes.size()), int(cSceneSafeHeader::kMaximumChildren));
    for (int i = 0; i < count; ++i)
    {
        const auto* const header = static_cast<const H*>(nodes[i]);
        if (header == nullptr)
        {
            continue;
        }
        key += header->Hash();
    }
    return key;
}
