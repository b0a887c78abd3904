#pragma once

// The per-screen context every form, back end, manager and widget of a screen
// is made with: which screen it serves, the flags that say how touched
// controls behave towards the hardware control, the screen's managers, and the
// names of the screen's own net objects (each screen has its own copy of many
// of them, found only by name). A small value over one shared record: copies
// share their screen's record; the record's owner (the screen's dialog, or the
// application for its own context) calls DestroyControlData once, after every
// holder of a copy is gone. GUI thread; the static naming calls from any thread.
#include "Common/Misc/TouchScreenPosition.h"
#include "JVNet/Core/Types.h"

#include <QFlags>
#include <QString>

class cExternalControllerManagerBase;
class QCursor;
class QObject;

// A per-screen net-object name: at most 63 characters and the NUL, returned by value, so every
// call has its own.
struct sScreenObjectName
{
    static constexpr int kCapacity = 64;
    char mText[kCapacity] = "";

    const char* Text() const { return mText; }
};

class cControlData
{
public:
    enum ControlFlags
    {
        // Touching the control toggles its link to the external controller.
        TOUCH_TOGGLES_EXTERNAL_LINK = 1,
        // The control shows itself as linked while it is touched (only without the flag above).
        SHOW_LINKED_WHILE_TOUCHED = 2,
    };
    Q_DECLARE_FLAGS(tControlFlags, ControlFlags)

    // One screen's record. Its managers live in the touch-screen layer above; it owns them and
    // deletes them through their virtual destructors. The owner is not owned.
    class cControlDataInternal
    {
    public:
        cControlDataInternal(cExternalControllerManagerBase* externalControllerManager, QFlags<ControlFlags> flags,
                             nTouchScreen::ePosition position, QObject* setupSwitchManager, QObject* owner);
        ~cControlDataInternal();
        cControlDataInternal(const cControlDataInternal&) = delete;
        cControlDataInternal& operator=(const cControlDataInternal&) = delete;

        cExternalControllerManagerBase* const mExternalControllerManager;
        const QFlags<ControlFlags> mFlags;
        const nTouchScreen::ePosition mPosition;
        QObject* const mSetupSwitchManager;
        QObject* const mOwner;
    };

    // Outside any screen: Other, no flags, no managers.
    cControlData() : mInternal(nullptr) {}
    explicit cControlData(cControlDataInternal* record) : mInternal(record) {}
    cControlData(const cControlData&) = default;
    cControlData& operator=(const cControlData&) = default;
    // Frees nothing: the record outlives every copy until DestroyControlData.
    virtual ~cControlData() = default;

    // "Le", "Ri" or "Ed"; an error trace and "" for any other value.
    static const char* GetTouchScreenTypeString(nTouchScreen::ePosition position);
    // The screen's type string, a blank and the name, cut to 63 characters.
    static sScreenObjectName ApplyPrefix(nTouchScreen::ePosition position, const char* name);

    // Qt object names: "Left", "Right" or "Ostrand" before the name; unchanged for any other position.
    QString ApplyObjectNamePrefix(const QString& name) const;
    // 0 left, 1 right, 2 for every other position.
    int GetBank() const;
    // 1 left, 2 right; an error trace and 0 otherwise.
    UBYTE GetChannelSelectorIndex() const;
    sScreenObjectName GetChannelSelectorName() const;
    // Added to meter parameter numbers: the right screen reads the second of each pair.
    UBYTE GetMeteringParamOffset() const;
    QCursor* GetCursor() const { return nullptr; }

    // Deletes the shared record, whose destructor deletes its managers. Other copies must not be
    // used afterwards; this one answers as a context without a record.
    void DestroyControlData();

    // Without a record (null, or destroyed through this copy): Other, no flags, no managers, no owner.
    nTouchScreen::ePosition GetPosition() const
    {
        return mInternal != nullptr ? mInternal->mPosition : nTouchScreen::Other;
    }
    QFlags<ControlFlags> GetFlags() const { return mInternal != nullptr ? mInternal->mFlags : QFlags<ControlFlags>(); }
    cExternalControllerManagerBase* GetExternalControllerManager() const
    {
        return mInternal != nullptr ? mInternal->mExternalControllerManager : nullptr;
    }
    QObject* GetSetupSwitchManager() const { return mInternal != nullptr ? mInternal->mSetupSwitchManager : nullptr; }
    QObject* GetOwner() const { return mInternal != nullptr ? mInternal->mOwner : nullptr; }

private:
    cControlDataInternal* mInternal;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(cControlData::tControlFlags)
