#pragma once

// An object's settings kept in non-volatile storage between a begin and an
// end guard word. Each piece of the settings is a block of its own, taken in
// the order given, so the bytes lie where the storage's block rule has always
// put them. Pieces are used in place and need their alignment: when the
// storage gives no block, or one a piece cannot use, every piece lives in
// ordinary memory instead and nothing is kept across a restart. A value that
// must lie on any byte is kept as an sUnalignedValue. Held by the object whose
// settings they are and used on that object's thread only; no lock.
#include "Common/Qt/NonVolatileStorageManager.h"
#include "JVNet/Core/Trace.h"
#include "JVNet/Core/Types.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

// A value kept as its bytes, read and written byte-wise.
template <typename tValue>
struct sUnalignedValue
{
    static_assert(std::is_trivially_copyable<tValue>::value, "kept as its bytes");

    tValue Read() const
    {
        tValue value;
        memcpy(&value, mBytes, sizeof(value));
        return value;
    }

    void Write(tValue value) { memcpy(mBytes, &value, sizeof(value)); }

    UBYTE mBytes[sizeof(tValue)];
};

template <typename... tPieces>
class cGuardedStorageBlock
{
    static_assert(sizeof...(tPieces) > 0, "a block holds at least one piece");
    static_assert(std::conjunction<std::is_trivially_copyable<tPieces>...>::value,
                  "stored pieces are kept as their bytes");

    using tPieceTuple = std::tuple<tPieces...>;
    static constexpr size_t kNumberOfPieces = sizeof...(tPieces);

public:
    template <size_t tIndex>
    using tPiece = std::tuple_element_t<tIndex, tPieceTuple>;

    // Takes the begin guard, the pieces and the end guard, in that order.
    // True when both guards held their values; otherwise the owner writes its
    // defaults into the pieces and then calls WriteGuards().
    bool Take(cNonVolatileStorageManager& storage, UWORD beginValue, UWORD endValue, const char* name)
    {
        static constexpr size_t kSizes[kNumberOfPieces] = {sizeof(tPieces)...};
        static constexpr size_t kAlignments[kNumberOfPieces] = {alignof(tPieces)...};

        mBeginValue = beginValue;
        mEndValue = endValue;
        mBeginGuard = storage.AllocateBBSRAM(sizeof(UWORD));
        UBYTE* pieces[kNumberOfPieces];
        bool given = mBeginGuard != nullptr;
        bool aligned = true;
        for (size_t i = 0; i < kNumberOfPieces; ++i)
        {
            pieces[i] = storage.AllocateBBSRAM(kSizes[i]);
            given = given && pieces[i] != nullptr;
            aligned = aligned && IsAligned(pieces[i], kAlignments[i]);
        }
        mEndGuard = storage.AllocateBBSRAM(sizeof(UWORD));
        given = given && mEndGuard != nullptr;

        if (!given || !aligned)
        {
            if (!given)
            {
                DEBUG_ERR_TRACE("No storage for %s: its settings are not kept", name);
            }
            else
            {
                DEBUG_ERR_TRACE("%s: no aligned storage for its settings; they are not kept", name);
            }
            mUnkept.reset(new sUnkept());
            mBeginGuard = mUnkept->mBeginGuard;
            mEndGuard = mUnkept->mEndGuard;
            PointAtUnkept(std::index_sequence_for<tPieces...>());
            return false;
        }
        PointAt(pieces, std::index_sequence_for<tPieces...>());
        // The guards may lie on any byte: the storage reads them byte-wise.
        return storage.AreSentinelsCorrect(reinterpret_cast<UWORD*>(mBeginGuard), beginValue,
                                           reinterpret_cast<UWORD*>(mEndGuard), endValue, name);
    }

    void WriteGuards()
    {
        memcpy(mBeginGuard, &mBeginValue, sizeof(mBeginValue));
        memcpy(mEndGuard, &mEndValue, sizeof(mEndValue));
    }

    template <size_t tIndex>
    tPiece<tIndex>& Get()
    {
        return *std::get<tIndex>(mPieces);
    }

    template <size_t tIndex>
    const tPiece<tIndex>& Get() const
    {
        return *std::get<tIndex>(mPieces);
    }

    // A block of one piece reads as that piece.
    tPiece<0>& operator*()
    {
        static_assert(kNumberOfPieces == 1, "a block of several pieces is read piece by piece");
        return Get<0>();
    }
    const tPiece<0>& operator*() const
    {
        static_assert(kNumberOfPieces == 1, "a block of several pieces is read piece by piece");
        return Get<0>();
    }
    tPiece<0>* operator->() { return &**this; }
    const tPiece<0>* operator->() const { return &**this; }

private:
    struct sUnkept
    {
        UBYTE mBeginGuard[sizeof(UWORD)] = {};
        tPieceTuple mPieces{};
        UBYTE mEndGuard[sizeof(UWORD)] = {};
    };

    static bool IsAligned(const void* address, size_t alignment)
    {
        return reinterpret_cast<std::uintptr_t>(address) % alignment == 0;
    }

    template <size_t... tIndices>
    void PointAt(UBYTE* const (&pieces)[kNumberOfPieces], std::index_sequence<tIndices...>)
    {
        ((std::get<tIndices>(mPieces) = reinterpret_cast<tPieces*>(pieces[tIndices])), ...);
    }

    template <size_t... tIndices>
    void PointAtUnkept(std::index_sequence<tIndices...>)
    {
        ((std::get<tIndices>(mPieces) = &std::get<tIndices>(mUnkept->mPieces)), ...);
    }

    UBYTE* mBeginGuard = nullptr;
    std::tuple<tPieces*...> mPieces;
    UBYTE* mEndGuard = nullptr;
    UWORD mBeginValue = 0;
    UWORD mEndValue = 0;
    std::unique_ptr<sUnkept> mUnkept;
};
