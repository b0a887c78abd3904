#pragma once

// The rows of a set-up or utility container's tab model: name, id and whether the tab can be
// chosen, appended in table order; and the name of a screen state for the containers' traces.
// GUI thread, as the tab models.
#include "QtGUIComponents/Widgets/TabInfo.h"
#include "QtGUIComponents/Widgets/TabModel.h"
#include "TouchScreen/Core/Screen.h"

#include <QMetaEnum>
#include <QVariant>

#include <cstddef>

namespace nSetupTabs
{
struct sTabRow
{
    const char* mName;
    int mId;
    bool mEnabled;
};

// Every tab visible, with no tab data; the first appended is current.
template <std::size_t N>
void Append(cTabModel* model, const sTabRow (&rows)[N])
{
    for (const sTabRow& row : rows)
    {
        model->appendTab(new cTabInfo(QString::fromLatin1(row.mName), row.mId, row.mEnabled, true, QVariant()));
    }
}

// The state's enumerator name, or "(unknown)" for a value the enumeration does not have.
inline const char* ScreenStateName(cScreen::eScreenState state)
{
    const char* const name = QMetaEnum::fromType<cScreen::eScreenState>().valueToKey(int(state));
    return name != nullptr ? name : "(unknown)";
}
} // namespace nSetupTabs
