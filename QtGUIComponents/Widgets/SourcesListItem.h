#pragma once

// A plain text row naming where audio comes from or goes to (the insert form's
// choices), and the translated naming of such values that the clock source
// rows share. GUI thread; owned by its list (QObject parent).
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/Widgets/AbstractListItem.h"

// 32 bits wide where it is kept.
enum eSourceSelection : SLONG
{
    SOURCE_SELECTION_UNASSIGNED = 0,
    SOURCE_SELECTION_LOCAL_SOCKETS = 1,
    SOURCE_SELECTION_IO_PORT_1 = 2,
    SOURCE_SELECTION_IO_PORT_2 = 3,
    SOURCE_SELECTION_ULVRIN = 4,
    SOURCE_SELECTION_RACK_FX = 5,
    SOURCE_SELECTION_WISTRO = 6,
};

namespace nSourceTexts
{
// One value's text and its translation context, from QT_TRANSLATE_NOOP3.
struct sText
{
    const char* mSource;
    const char* mDisambiguation;
};
// The translated text of value in the table, empty outside it.
QString Translated(const sText* table, int count, SLONG value);
} // namespace nSourceTexts

class cSourcesListItem : public cTextListItem
{
    Q_OBJECT
public:
    cSourcesListItem(eSourceSelection source, QObject* parent);

    // "Unassigned", "Local Sockets", ...; empty for an unknown value.
    static QString CreateDescription(eSourceSelection source);
    eSourceSelection GetSource() const { return mSource; }

private:
    eSourceSelection mSource;
};
