#pragma once

// Method numbers of the message header: the base methods every object
// understands, then the per-class range and the parameter range.
#include "JVNet/Core/Types.h"

enum eBaseMethod : UWORD
{
    M_INVALID_MESSAGE = 0,
    M_REG_TICK = 1,
    M_REPLY_OK = 2,
    M_REPLY_FAIL = 3,
    M_REG_FIND_OBJECT = 4,
    M_TEST_PRINT_REGISTRY = 5,
    M_OBJECT_ADD_TO_INFORM_LIST = 6,
    M_OBJECT_REMOVE_FROM_INFORM_LIST = 7,
    M_OBJECT_ADD_TO_DELETE_LIST = 8,
    M_OBJECT_DELETED = 9,
    M_ALL_SET_CURRENT_STORE = 10,
    M_ALL_GET_CURRENT_STORE = 11,
    M_ALL_COPY_DEFAULT_TO_CURRENT_STORE = 12,
    M_OBJECT_REMOVE_FROM_DELETE_LIST = 13,
    M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED = 14,
    M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE = 15,
    M_REG_TOCK = 16,
    M_TEST_PRINT_MESS_POOLS = 17,
    M_CURRENT_STORE_TRACKING_CHANGES = 18,
    M_ALL_RELATIVE_UPDATE_CURRENT_STORE = 19,
    M_ALL_SET_CURRENT_STORE_EXTRACT_FILTERS = 20,
    M_ALL_GET_CURRENT_STORE_WITH_FILTERS = 21,
    M_REG_DO_WORK = 22,
};

constexpr UWORD M_LAST_BASE_METHOD = M_REG_DO_WORK;
constexpr UWORD NON_PARAMETER_BASE = 0x100;
constexpr UWORD PARAMETER_BASE = 0x1000;

// The registry's own methods, in its class range; each is local only.
// The outcome of a connection attempt that finds wait for: the connection ID
// (kNoConnection when none was made), then the host name and a NUL.
constexpr UWORD M_REG_CONNECTION_OUTCOME = NON_PARAMETER_BASE;

// Handles: 1..kMaximumHandle name objects, 0 the registry, kNoHandle none.
constexpr UWORD kRegistryHandle = 0;
constexpr UWORD kMaximumHandle = 60000;
constexpr UWORD kNoHandle = 0xFFFF;
// Connection IDs: 0 this process, kNoConnection none.
constexpr UWORD kLocalConnection = 0;
constexpr UWORD kNoConnection = 0xFFFF;

// The printed name of a base method ("M_REG_TICK"), or null outside 0..22.
const char* BaseMethodName(UWORD method);
