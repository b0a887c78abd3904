#pragma once

// A page back end made on first use: the holder keeps the object (null while
// none exists) and a shared strategy that knows how to build it from fixed
// arguments and how to release it again (drivers destroyed, deleted later),
// so that a released holder builds a fresh object on its next Resolve. A new
// holder, or one given a plain pointer, only holds what it is given. The
// policies say how an object is made and let go; the counters are for
// diagnostics only. GUI thread only, like the back ends it holds.
//
//   Lazy<cIOFormBackend> io;                       // holds nothing: Resolve() is null
//   io.Install<LazyQObjectWithNetObjects>(controlData, dialog);
//   io.Resolve();                                  // builds it; io.Release() lets it go
#include "JVNet/Core/Syscall.h"

#include <QObject>

#include <atomic>
#include <memory>
#include <tuple>
#include <utility>

struct LazyDebug
{
    // Building strategies installed, and objects they have built that are alive.
    static std::atomic<int> mCreated;
    static std::atomic<int> mResolved;
};

template <class T>
class Lazy;

template <class T>
class LazyStrategy
{
public:
    virtual ~LazyStrategy() = default;
    virtual T* Resolve(Lazy<T>& holder) = 0;
    virtual void Release(Lazy<T>& holder) = 0;
};

// Holds a given object only: releasing forgets it without deleting it.
template <class T>
class LazyHelper : public LazyStrategy<T>
{
public:
    T* Resolve(Lazy<T>& holder) override { return holder.mObject; }
    void Release(Lazy<T>& holder) override { holder.mObject = nullptr; }
};

// Plain QObjects: built at once, deleted later.
struct LazyQObject
{
    template <class T, class... Args>
    static T* Build(Args&&... args)
    {
        return new T(std::forward<Args>(args)...);
    }
    template <class T>
    static void Release(T* object)
    {
        object->deleteLater();
    }
};

// QObjects whose drivers hold net objects: the drivers go before the object is deleted later.
struct LazyQObjectWithNetObjects : LazyQObject
{
    template <class T>
    static void Release(T* object)
    {
        object->DestroyDrivers();
        object->deleteLater();
    }
};

// As above, with a Setup() call once the object is built.
struct LazyQObjectWithNetObjectsAndSetup : LazyQObjectWithNetObjects
{
    template <class T, class... Args>
    static T* Build(Args&&... args)
    {
        T* const object = new T(std::forward<Args>(args)...);
        object->Setup();
        return object;
    }
};

// Objects that make net objects in their constructor and scan them on the syscall thread:
// both the building and the driver destruction hold the message-poll lock.
struct LazyQObjectWithScannedNetObjects
{
    template <class T, class... Args>
    static T* Build(Args&&... args)
    {
        cSyscallMessagesPollLocker pollLock;
        return new T(std::forward<Args>(args)...);
    }
    template <class T>
    static void Release(T* object)
    {
        {
            cSyscallMessagesPollLocker pollLock;
            object->DestroyDrivers();
        }
        object->deleteLater();
    }
};

// Plain net objects: deleted at once, their destructor unregistering them.
struct LazyNetObject
{
    template <class T, class... Args>
    static T* Build(Args&&... args)
    {
        return new T(std::forward<Args>(args)...);
    }
    template <class T>
    static void Release(T* object)
    {
        delete object;
    }
};

// Builds from the stored arguments on the first Resolve; Release lets the object go per policy.
template <class T, class Policy, class... Args>
class LazyImpl : public LazyStrategy<T>
{
public:
    explicit LazyImpl(Args... args) : mArguments(std::move(args)...) {}

    T* Resolve(Lazy<T>& holder) override
    {
        if (holder.mObject == nullptr)
        {
            ++LazyDebug::mResolved;
            holder.mObject = std::apply([](auto&... args) { return Policy::template Build<T>(args...); },
                                        mArguments);
        }
        return holder.mObject;
    }
    void Release(Lazy<T>& holder) override
    {
        if (holder.mObject != nullptr)
        {
            --LazyDebug::mResolved;
            T* const object = holder.mObject;
            holder.mObject = nullptr;
            Policy::Release(object);
        }
    }

private:
    std::tuple<Args...> mArguments;
};

template <class T>
class Lazy
{
public:
    Lazy() : mStrategy(std::make_shared<LazyHelper<T>>()) {}

    // The object, built now when the strategy builds and none exists yet.
    T* Resolve() { return mStrategy->Resolve(*this); }
    void Release() { mStrategy->Release(*this); }
    // The object if one exists; never builds.
    T* Peek() const { return mObject; }

    // A plain holder of the given object, which it does not own.
    Lazy& operator=(T* object)
    {
        mStrategy = std::make_shared<LazyHelper<T>>();
        mObject = object;
        return *this;
    }
    // From now on Resolve builds with these arguments (references by std::ref).
    template <class Policy, class... Args>
    void Install(Args... args)
    {
        mStrategy = std::make_shared<LazyImpl<T, Policy, Args...>>(std::move(args)...);
        ++LazyDebug::mCreated;
    }

private:
    template <class, class, class...>
    friend class LazyImpl;
    friend class LazyHelper<T>;

    T* mObject = nullptr;
    std::shared_ptr<LazyStrategy<T>> mStrategy;
};
