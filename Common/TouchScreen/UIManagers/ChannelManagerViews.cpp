// The channel manager's filtered views: the forty fixed ones, by a table of
// source and predicate, and those made on request.
#include "Common/TouchScreen/UIManagers/ChannelManager.h"

#include <algorithm>

namespace
{
// A plain function pointer, so the table rows below can use only lambdas without captures or free
// functions such as NotFXSend. Tests that need a value from the caller go straight to Predicate,
// which takes a std::function.
typedef bool (*tChannelTest)(const cChannel&);

// Keeps one row per strip where a strip has two legs. VIEW_STEREO_AUX uses this test and lists the
// left leg alone, while VIEW_ALL_STEREO_AUX compares only the type and so lists both legs.
bool IsLeftOfType(const cChannel& c, eChannelStripType type)
{
    return c.GetChannelStripType() == type && c.LeftHandSide();
}

// Has a name, unlike most tests here, because three rows share it: two call it inside a larger
// condition and one takes its address directly.
bool NotFXSend(const cChannel& c)
{
    return !c.IsFXSend();
}

// Table 2: each view's source (a view made before it, or the list) and its test.
struct sViewRow
{
    cChannelManager::eView mView;
    // Either kList or the eView value of an earlier row, which CreateViews uses as an index into
    // mViews.
    int mSource;
    tChannelTest mTest;
};

// Cannot be mistaken for a view, as eView values start at 0, and it also passes the "source before
// view" check in CreateViews, since -1 is less than every row index.
constexpr int kList = -1;

// Row order must match eView, because CreateViews uses the row number as the view number. A view
// with another view as its source sees only the rows that one lets through, so its test states
// just the extra condition. For example, VIEW_MONO_INPUT (25) filters VIEW_VISIBLE_INPUT (24),
// which filters VIEW_INPUT (0): its rows are inputs, visible and not stereo, though its own test
// checks only the last.
const sViewRow kViews[] = {
    {cChannelManager::VIEW_INPUT, kList, [](const cChannel& c) { return c.isInput(); }},
    {cChannelManager::VIEW_MIX_OUTPUT, kList, [](const cChannel& c) { return c.isMixOutput(); }},
    {cChannelManager::VIEW_MONO_GROUP, kList, [](const cChannel& c) { return IsLeftOfType(c, MONO_GROUP_CHANNEL); }},
    {cChannelManager::VIEW_STEREO_GROUP, kList,
     [](const cChannel& c) { return IsLeftOfType(c, STEREO_GROUP_CHANNEL); }},
    {cChannelManager::VIEW_MONO_AUX, kList, [](const cChannel& c) { return IsLeftOfType(c, MONO_AUX_CHANNEL); }},
    {cChannelManager::VIEW_STEREO_AUX, kList, [](const cChannel& c) { return IsLeftOfType(c, STEREO_AUX_CHANNEL); }},
    {cChannelManager::VIEW_MONO_FX_SEND, kList,
     [](const cChannel& c) { return IsLeftOfType(c, MONO_FX_SEND_CHANNEL); }},
    {cChannelManager::VIEW_STEREO_FX_SEND, kList,
     [](const cChannel& c) { return IsLeftOfType(c, STEREO_FX_SEND_CHANNEL); }},
    {cChannelManager::VIEW_MONO_MATRIX, kList,
     [](const cChannel& c) { return IsLeftOfType(c, MONO_MATRIX_CHANNEL); }},
    {cChannelManager::VIEW_STEREO_MATRIX, kList,
     [](const cChannel& c) { return IsLeftOfType(c, STEREO_MATRIX_CHANNEL); }},
    {cChannelManager::VIEW_MAIN, kList, [](const cChannel& c) { return IsLeftOfType(c, MAIN_CHANNEL); }},
    {cChannelManager::VIEW_ALL_MAIN, kList, [](const cChannel& c) { return c.GetChannelStripType() == MAIN_CHANNEL; }},
    {cChannelManager::VIEW_FX_RETURN, kList, [](const cChannel& c) { return c.isFXReturn(); }},
    {cChannelManager::VIEW_DCA, kList, [](const cChannel& c) { return c.isDCA(); }},
    {cChannelManager::VIEW_MUTE_GROUP, kList, [](const cChannel& c) { return c.isMuteGroup(); }},
    {cChannelManager::VIEW_MONITOR, kList, [](const cChannel& c) { return c.isMonitor(); }},
    {cChannelManager::VIEW_MONITOR_AUDIO, kList, [](const cChannel& c) { return c.isMonitor(); }},
    {cChannelManager::VIEW_MIDI, kList, [](const cChannel& c) { return c.isMIDI(); }},
    {cChannelManager::VIEW_ALL_STEREO_GROUP, kList,
     [](const cChannel& c) { return c.GetChannelStripType() == STEREO_GROUP_CHANNEL; }},
    {cChannelManager::VIEW_ALL_STEREO_AUX, kList,
     [](const cChannel& c) { return c.GetChannelStripType() == STEREO_AUX_CHANNEL; }},
    {cChannelManager::VIEW_ALL_STEREO_MATRIX, kList,
     [](const cChannel& c) { return c.GetChannelStripType() == STEREO_MATRIX_CHANNEL; }},
    {cChannelManager::VIEW_ALL_FX_SEND, kList, [](const cChannel& c) { return c.IsFXSend(); }},
    {cChannelManager::VIEW_ALL_FX, kList, [](const cChannel& c) { return c.IsFXSend() || c.isFXReturn(); }},
    {cChannelManager::VIEW_VISIBLE, kList, [](const cChannel& c) { return c.IsVisible(); }},
    {cChannelManager::VIEW_VISIBLE_INPUT, cChannelManager::VIEW_INPUT, [](const cChannel& c) { return c.IsVisible(); }},
    {cChannelManager::VIEW_MONO_INPUT, cChannelManager::VIEW_VISIBLE_INPUT,
     [](const cChannel& c) { return !c.IsStereo(); }},
    {cChannelManager::VIEW_VISIBLE_MIX_OUTPUT, cChannelManager::VIEW_MIX_OUTPUT,
     [](const cChannel& c) { return c.IsVisible(); }},
    {cChannelManager::VIEW_MIX_OUTPUT_WITHOUT_FX_SENDS, cChannelManager::VIEW_MIX_OUTPUT,
     [](const cChannel& c) { return c.IsValid() && NotFXSend(c); }},
    {cChannelManager::VIEW_VISIBLE_MIX_OUTPUT_WITHOUT_FX_SENDS, cChannelManager::VIEW_VISIBLE_MIX_OUTPUT, &NotFXSend},
    {cChannelManager::VIEW_VISIBLE_MIX_OUTPUT_WITH_MONITORS, kList,
     [](const cChannel& c) { return c.IsVisible() && ((c.isMixOutput() && NotFXSend(c)) || c.isMonitor()); }},
    {cChannelManager::VIEW_VISIBLE_FX_RETURN, cChannelManager::VIEW_FX_RETURN,
     [](const cChannel& c) { return c.IsVisible(); }},
    {cChannelManager::VIEW_VISIBLE_DCA, cChannelManager::VIEW_DCA, [](const cChannel& c) { return c.IsVisible(); }},
    {cChannelManager::VIEW_VISIBLE_MUTE_GROUP, cChannelManager::VIEW_MUTE_GROUP,
     [](const cChannel& c) { return c.IsVisible(); }},
    {cChannelManager::VIEW_VISIBLE_MONITOR, cChannelManager::VIEW_MONITOR,
     [](const cChannel& c) { return c.IsVisible(); }},
    {cChannelManager::VIEW_STEREO_IEM, cChannelManager::VIEW_VISIBLE_MONITOR,
     [](const cChannel& c) { return c.IsStereo(); }},
    {cChannelManager::VIEW_MONO_WEDGE, cChannelManager::VIEW_VISIBLE_MONITOR,
     [](const cChannel& c) { return !c.IsStereo(); }},
    {cChannelManager::VIEW_VISIBLE_MONITOR_AUDIO, cChannelManager::VIEW_MONITOR_AUDIO,
     [](const cChannel& c) { return c.IsVisible(); }},
    {cChannelManager::VIEW_VISIBLE_MIDI, cChannelManager::VIEW_MIDI, [](const cChannel& c) { return c.IsVisible(); }},
    {cChannelManager::VIEW_VISIBLE_FX_SEND, cChannelManager::VIEW_ALL_FX_SEND,
     [](const cChannel& c) { return c.IsVisible(); }},
    {cChannelManager::VIEW_VISIBLE_FX, cChannelManager::VIEW_ALL_FX, [](const cChannel& c) { return c.IsVisible(); }},
};
// Catches a view added to eView without a row, or the reverse, at compile time. It counts rows
// only; their order is checked by the assertion in CreateViews.
static_assert(sizeof(kViews) / sizeof(kViews[0]) == cChannelManager::NUMBER_OF_VIEWS, "one row per view");

// Adapts a test on a channel to the QObject predicate that the filter model takes. The test is
// copied into the returned lambda, so it stays usable after this call has returned.
cSimpleFilterModel::tPredicate Predicate(std::function<bool(const cChannel&)> test)
{
    return [test](QObject* object) {
        // Gives null for a null object as well as for one that is not a channel; both are filtered
        // out, and the test never sees a null reference.
        const cChannel* const channel = qobject_cast<const cChannel*>(object);
        return channel != nullptr && test(*channel);
    };
}
} // namespace

// The one place where views are built, for the fixed and the requested ones alike. The parent
// decides the lifetime: with a parent the view is deleted along with it, with nullptr somebody
// else has to take care of it.
cSimpleFilterModelObject* cChannelManager::MakeView(QAbstractItemModel* source,
                                                    cSimpleFilterModel::tPredicate predicate, QObject* parent) const
{
    auto* const view = new cSimpleFilterModelObject(parent, std::move(predicate), mObjectRole);
    // Set after the predicate has gone in through the constructor, so the source's rows are never
    // filtered without it.
    view->setSourceModel(source);
    return view;
}

// Needs mChannels to exist already, since the kList rows take it as their source. The views become
// children of the manager and are deleted with it.
void cChannelManager::CreateViews()
{
    for (int i = 0; i < NUMBER_OF_VIEWS; ++i)
    {
        const sViewRow& row = kViews[i];
        // Checked in debug builds: the row sits at its own view's index, and its source has
        // already been made. A source further down the table would still be a null pointer in
        // mViews.
        Q_ASSERT(row.mView == i && row.mSource < i);
        // The cast gives both branches a common type, as the list and the views are different
        // classes that share only this base.
        QAbstractItemModel* const source =
            row.mSource == kList ? static_cast<QAbstractItemModel*>(mChannels) : mViews[row.mSource];
        mViews[i] = MakeView(source, Predicate(row.mTest), this);
    }
}

// Walks the list itself with no filter, so hidden channels are included.
ListModelHelper<cChannel> cChannelManager::GetAllChannels() const
{
    return ListModelHelper<cChannel>(mChannels, mObjectRole);
}

// The view number indexes the array unchecked, so it must be a real view and not NUMBER_OF_VIEWS.
ListModelHelper<cChannel> cChannelManager::GetViewChannels(eView view) const
{
    return ListModelHelper<cChannel>(mViews[view], mObjectRole);
}

// Starts from VIEW_VISIBLE, so the test needs to compare only the type. Each call makes a new
// view, which stays a child of the manager; having a parent, it is not left to QML's garbage
// collector.
cSimpleFilterModelObject* cChannelManager::channelsAsModel(eChannelStripType ChannelStripType)
{
    return MakeView(mViews[VIEW_VISIBLE],
                    Predicate([ChannelStripType](const cChannel& c) { return c.GetChannelStripType() == ChannelStripType; }),
                    this);
}

// Returned without a parent. When QML calls an invokable method, the engine takes ownership of a
// parentless object it gets back; a C++ caller has to parent or delete the view itself.
cSimpleFilterModelObject* cChannelManager::GetVisibleChannelsAsModel(eChannelStripType type) const
{
    return MakeView(mChannels,
                    Predicate([type](const cChannel& c) { return c.IsVisible() && c.GetChannelStripType() == type; }),
                    nullptr);
}

cSimpleFilterModelObject* cChannelManager::GetVisibleChannelsAsModel(const QVector<eChannelStripType>& types,
                                                                     QObject* parent) const
{
    // The types are captured by value because the filter runs again whenever the model is
    // refiltered, long after the caller's vector may have gone. An empty vector matches no
    // channel.
    return MakeView(mChannels, Predicate([types](const cChannel& c) {
                        return c.IsVisible() && types.contains(c.GetChannelStripType());
                    }),
                    parent);
}

// Unlike GetVisibleChannelsAsModel, this does not test visibility, so hidden channels of the type
// are listed too.
cSimpleFilterModel* cChannelManager::GetChannelsAsModel(eChannelStripType type) const
{
    return MakeView(mChannels, Predicate([type](const cChannel& c) { return c.GetChannelStripType() == type; }),
                    nullptr);
}

cSimpleFilterModel* cChannelManager::GetChannelsAsModel(const QVector<eChannelStripType>& types) const
{
    return MakeView(mChannels,
                    Predicate([types](const cChannel& c) { return types.contains(c.GetChannelStripType()); }),
                    nullptr);
}

cSimpleFilterModel* cChannelManager::GetChannelsAsModel(const QList<sChannelStripKey>& keys) const
{
    // Asks of each channel whether any key matches it, so a key given twice adds no second row,
    // and a key that no channel carries is simply left without one.
    return MakeView(mChannels, Predicate([keys](const cChannel& c) {
                        const sChannelStripKey key = c.GetKey();
                        return std::any_of(keys.begin(), keys.end(),
                                           [key](const sChannelStripKey& k) { return IsSameStripKey(k, key); });
                    }),
                    nullptr);
}

ListModelHelper<cChannel> cChannelManager::GetChannels(eChannelStripType type) const
{
    // The view is made for this walk alone and has no parent, hence the extra true, which
    // GetViewChannels does not pass for the views the manager keeps.
    return ListModelHelper<cChannel>(GetChannelsAsModel(type), mObjectRole, true);
}

ListModelHelper<cChannel> cChannelManager::GetChannels(const QVector<eChannelStripType>& types) const
{
    return ListModelHelper<cChannel>(GetChannelsAsModel(types), mObjectRole, true);
}

ListModelHelper<cChannel> cChannelManager::GetChannels(const QList<sChannelStripKey>& keys) const
{
    return ListModelHelper<cChannel>(GetChannelsAsModel(keys), mObjectRole, true);
}
