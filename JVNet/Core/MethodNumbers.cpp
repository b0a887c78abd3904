/*
 * Maps base method numbers to their printed names through a table indexed by the number itself.
 */
#include "JVNet/Core/MethodNumbers.h"

namespace
{
// Entries must stand in the order of eBaseMethod, without gaps.
constexpr const char* kBaseMethodNames[] = {
    "M_INVALID_MESSAGE",
    "M_REG_TICK",
    "M_REPLY_OK",
    "M_REPLY_FAIL",
    "M_REG_FIND_OBJECT",
    "M_TEST_PRINT_REGISTRY",
    "M_OBJECT_ADD_TO_INFORM_LIST",
    "M_OBJECT_REMOVE_FROM_INFORM_LIST",
    "M_OBJECT_ADD_TO_DELETE_LIST",
    "M_OBJECT_DELETED",
    "M_ALL_SET_CURRENT_STORE",
    "M_ALL_GET_CURRENT_STORE",
    "M_ALL_COPY_DEFAULT_TO_CURRENT_STORE",
    "M_OBJECT_REMOVE_FROM_DELETE_LIST",
    "M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED",
    "M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE",
    "M_REG_TOCK",
    "M_TEST_PRINT_MESS_POOLS",
    "M_CURRENT_STORE_TRACKING_CHANGES",
    "M_ALL_RELATIVE_UPDATE_CURRENT_STORE",
    "M_ALL_SET_CURRENT_STORE_EXTRACT_FILTERS",
    "M_ALL_GET_CURRENT_STORE_WITH_FILTERS",
    "M_REG_DO_WORK",
};
// Catches a missing or extra name, but not two names in the wrong order.
static_assert(sizeof(kBaseMethodNames) / sizeof(kBaseMethodNames[0]) == M_LAST_BASE_METHOD + 1,
              "one name per base method");
} // namespace

const char* BaseMethodName(UWORD method)
{
    // UWORD is unsigned, so one bound is enough: 16 gives "M_REG_TOCK", 23 gives null.
    return method <= M_LAST_BASE_METHOD ? kBaseMethodNames[method] : nullptr;
}
