#pragma once

// The process-wide cache of switch image sets, keyed by size and style name,
// so that switches of one style and size share one set. It asks the project
// switch image factory (installed by the widget graphics start-up) for what it
// lacks. Made on first use; deleted by the graphics shut-down with
// DeleteInstance(), which deletes every cached set. Creation and deletion are
// guarded by a mutex; lookups run on the GUI thread.
#include "QtGUIComponents/StyleKey.h"
#include "QtGUIComponents/Widgets/SwitchImageFactoryInterface.h"

#include <QHash>
#include <QList>

class cSwitchImageFactory : public cSwitchImageFactoryInterface
{
public:
    static cSwitchImageFactory* Instance();
    static bool HasInstance();
    static void DeleteInstance();
    // The factory that builds the sets; none until the graphics start-up installs one.
    static void SetProjectSwitchImageFactory(cSwitchImageFactoryInterface* factory);
    static cSwitchImageFactoryInterface* GetProjectSwitchImageFactory();

    ~cSwitchImageFactory() override;
    cSwitchImageFactory(const cSwitchImageFactory&) = delete;
    cSwitchImageFactory& operator=(const cSwitchImageFactory&) = delete;

    // Forgets the cached sets without deleting them: switches holding one keep painting it.
    void ClearCache();
    cSwitchImages* GetSwitchImagesByKey(QSize size, QString style) const;
    void SetSwitchImagesByKey(QSize size, QString style, cSwitchImages* images);

    UBYTE GetDefaultNumberOfSwitchStates(QString style) const override;
    // The cached set, built on a miss; the cache keeps it.
    cSwitchImages* GetSwitchImages(QSize size, QString style) override;

private:
    cSwitchImageFactory() = default;

    QHash<cStyleKey, cSwitchImages*> mCache;
    // Sets cleared from the cache: still held by switches, deleted with the factory.
    QList<cSwitchImages*> mRetired;
};
