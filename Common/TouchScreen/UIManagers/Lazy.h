#pragma once

// The slot in which an owner (the UI manager holder, a screen's dialog) keeps a manager, client or
// page back end that is built the first time something asks for it. A slot is the object pointer
// (null until built) and a shared helper: a plain LazyHelper wraps an object owned elsewhere, a
// LazyImpl builds from the arguments captured when the slot was made and releases by its policy, a
// NullLazyHelper resolves to nothing once the slot is unloaded. No lock of its own: the owner never
// resolves or releases one slot from two threads at once (GUI thread, and for a few slots the
// message thread under the message-poll lock).
//
//   Lazy<cSocketManager> sockets = MakeLazy<cSocketManager, LazyQObjectWithNetObjects>();
//   sockets.Resolve();   // builds; sockets.Release() tears down, and the next Resolve builds afresh
//   sockets.Unload();    // resolves to null until the owner makes the slot again
#include "JVNet/Core/Syscall.h"

#include <QObject>
#include <QSharedPointer>

#include <atomic>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

struct LazyDebug
{
    // Building helpers made, and objects they have built that are alive; for diagnostics only.
    static std::atomic<int> mCreated;
    static std::atomic<int> mResolved;
};

// Resolves and releases a slot's object. This base owns nothing: it hands back what the slot
// holds and forgets it on release, deleting nothing.
template <class T>
class LazyHelper
{
public:
    virtual ~LazyHelper() = default;
    virtual T* Resolve(T*& object) { return object; }
    virtual void Release(T*& object) { object = nullptr; }
};

// The helper of an unloaded slot: nothing, whatever the slot still points at.
template <class T>
class NullLazyHelper : public LazyHelper<T>
{
public:
    T* Resolve(T*&) override { return nullptr; }
};

namespace nLazy
{
template <class T, class = void>
struct sHasDestroyDrivers : std::false_type
{
};
template <class T>
struct sHasDestroyDrivers<T, std::void_t<decltype(std::declval<T&>().DestroyDrivers())>> : std::true_type
{
};
template <class T, class = void>
struct sHasDestroyDriver : std::false_type
{
};
template <class T>
struct sHasDestroyDriver<T, std::void_t<decltype(std::declval<T&>().DestroyDriver())>> : std::true_type
{
};

// The object's own teardown: its drivers, links and net objects go; a class with neither
// DestroyDrivers nor DestroyDriver has nothing to tear down and is only deleted.
template <class T>
void TearDown(T* object)
{
    if constexpr (sHasDestroyDrivers<T>::value)
    {
        object->DestroyDrivers();
    }
    else if constexpr (sHasDestroyDriver<T>::value)
    {
        object->DestroyDriver();
    }
}

template <class T, class... Args>
T* Construct(Args&... args)
{
    return new T(args...);
}

// Built while no message or tick can reach the object half made; the lock goes even if the
// build throws.
template <class T, class... Args>
T* ConstructLocked(Args&... args)
{
    cSyscallMessagesPollLocker pollLock;
    return Construct<T>(args...);
}
} // namespace nLazy

// A plain object of the owner's thread (an image catalogue): deleted at once on release.
struct LazyPlainObject
{
    template <class T, class... Args>
    static T* Build(Args&... args)
    {
        return nLazy::Construct<T>(args...);
    }
    template <class T>
    static void Release(T* object)
    {
        delete object;
    }
};

// A QObject without net objects: deleted later by its thread's event loop.
struct LazyQObject
{
    template <class T, class... Args>
    static T* Build(Args&... args)
    {
        return nLazy::Construct<T>(args...);
    }
    template <class T>
    static void Release(T* object)
    {
        object->deleteLater();
    }
};

// A QObject with drivers or net objects: torn down at once, deleted later. The teardown takes
// the message-poll lock itself where it touches the registry.
struct LazyQObjectWithNetObjects
{
    template <class T, class... Args>
    static T* Build(Args&... args)
    {
        return nLazy::Construct<T>(args...);
    }
    template <class T>
    static void Release(T* object)
    {
        nLazy::TearDown(object);
        object->deleteLater();
    }
};

// A QObject whose net objects the registry scans on every tick: built and torn down under the
// message-poll lock, so that no message or tick reaches it half made; deleted later, after the
// lock has gone.
struct LazyQObjectWithScannedNetObjects
{
    template <class T, class... Args>
    static T* Build(Args&... args)
    {
        return nLazy::ConstructLocked<T>(args...);
    }
    template <class T>
    static void Release(T* object)
    {
        {
            cSyscallMessagesPollLocker pollLock;
            nLazy::TearDown(object);
        }
        object->deleteLater();
    }
};

// A net object, or an owner of net objects, that is no QObject: its destructor unregisters
// what it registered, so it is made and deleted at once under the message-poll lock, on the
// releasing thread.
struct LazyNetObject
{
    template <class T, class... Args>
    static T* Build(Args&... args)
    {
        return nLazy::ConstructLocked<T>(args...);
    }
    template <class T>
    static void Release(T* object)
    {
        static_assert(std::has_virtual_destructor<T>::value, "a lazily held net object is deleted through its base");
        cSyscallMessagesPollLocker pollLock;
        delete object;
    }
};

// Builds T from the arguments captured when the slot was made, on the first Resolve, and lets it
// go by Policy on Release; a later Resolve builds afresh from the same arguments. Arguments
// declared by value are kept as copies and handed to each build as fresh copies; reference
// arguments (declared as references, or passed through std::ref) refer to the caller's objects,
// which outlive the helper.
template <class T, class Policy, class... Args>
class LazyImpl : public LazyHelper<T>
{
public:
    explicit LazyImpl(Args... args) : mArguments(std::forward<Args>(args)...) {}

    T* Resolve(T*& object) override
    {
        if (object == nullptr)
        {
            // Stored only once built: a failed build leaves the slot as it was.
            object = std::apply([](auto&... arguments) { return Policy::template Build<T>(arguments...); },
                                mArguments);
            ++LazyDebug::mResolved;
        }
        return object;
    }
    void Release(T*& object) override
    {
        if (object == nullptr)
        {
            return;
        }
        // Cleared first, so that nothing reached from the teardown resolves the dying object.
        T* const built = object;
        object = nullptr;
        --LazyDebug::mResolved;
        Policy::template Release<T>(built);
    }

private:
    std::tuple<Args...> mArguments;
};

template <class T>
class Lazy
{
public:
    Lazy() : mHelper(QSharedPointer<LazyHelper<T>>::create()) {}
    // Wraps an object owned elsewhere: neither this one nor the one held before is released.
    Lazy(T* object) : mObject(object), mHelper(QSharedPointer<LazyHelper<T>>::create()) {}
    explicit Lazy(QSharedPointer<LazyHelper<T>> helper) : mHelper(std::move(helper)) {}

    Lazy& operator=(T* object)
    {
        mObject = object;
        mHelper = QSharedPointer<LazyHelper<T>>::create();
        return *this;
    }

    // The object; for a slot that builds and has nothing yet, built now. Null when empty or unloaded.
    T* Resolve() { return mHelper->Resolve(mObject); }
    void Release() { mHelper->Release(mObject); }
    // Whether an object is held; never builds.
    bool IsResolved() const { return mObject != nullptr; }
    // Releases, then resolves to null until the owner makes the slot again.
    void Unload()
    {
        Release();
        mHelper = QSharedPointer<NullLazyHelper<T>>::create();
    }

private:
    T* mObject = nullptr;
    QSharedPointer<LazyHelper<T>> mHelper;
};

// A slot that builds T by Policy from these arguments on its first Resolve; nothing is built now.
template <class T, class Policy, class... Args>
Lazy<T> MakeLazy(Args... args)
{
    ++LazyDebug::mCreated;
    return Lazy<T>(QSharedPointer<LazyImpl<T, Policy, Args...>>::create(std::forward<Args>(args)...));
}

// The same, built before it is returned.
template <class T, class Policy, class... Args>
Lazy<T> MakeResolvedLazy(Args... args)
{
    Lazy<T> slot = MakeLazy<T, Policy, Args...>(std::forward<Args>(args)...);
    slot.Resolve();
    return slot;
}
