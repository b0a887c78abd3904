/*
 * Finds the text of a source by using its number as an index into a table, then translates it. A
 * row looks its text up once, while it is being built.
 */
#include "QtGUIComponents/Widgets/SourcesListItem.h"

#include <QCoreApplication>

namespace
{
// QT_TRANSLATE_NOOP3 leaves the context out of the table entries, so it is supplied here. It must
// match the one in the macros, or the lookup finds no translation and gives the source text.
constexpr const char* kContext = "cUICommonTr";
// By value.
constexpr nSourceTexts::sText kSourceTexts[] = {
    QT_TRANSLATE_NOOP3("cUICommonTr", "Unassigned", "Audio source/destination"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Local Sockets", "Audio source/destination"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "I/O Port 1", "Audio source/destination"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "I/O Port 2", "Audio source/destination"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Ulvrin", "Audio source/destination"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Rack FX", "Audio source/destination"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Wistro", "Audio source/destination"),
};
// This catches a missing or extra text but not a swapped pair: the order must follow the enum's
// values.
static_assert(sizeof(kSourceTexts) / sizeof(kSourceTexts[0]) == SOURCE_SELECTION_WISTRO + 1, "a text per source");
} // namespace

QString nSourceTexts::Translated(const sText* table, int count, SLONG value)
{
    if (value < 0 || value >= count)
    {
        return QString();
    }
    return QCoreApplication::translate(kContext, table[value].mSource, table[value].mDisambiguation);
}

cSourcesListItem::cSourcesListItem(eSourceSelection source, QObject* parent)
    : cTextListItem(CreateDescription(source), parent), mSource(source)
{
    SetNoBackground(false);
}

QString cSourcesListItem::CreateDescription(eSourceSelection source)
{
    return nSourceTexts::Translated(kSourceTexts, int(sizeof(kSourceTexts) / sizeof(kSourceTexts[0])), source);
}
