#pragma once

// GCC 12 reads some inlined string concatenations as copies past the end of a string (its bugs
// 105329 and 105651: -Warray-bounds, -Wstringop-overflow, -Wstringop-overread, -Wrestrict) at -O1
// and above. These bracket one such statement; clang, which has neither the bug nor most of the
// warnings, gets nothing.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#define PLUNGE_CONCAT_WARNING_OFF                                                                   \
    _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Warray-bounds\"")            \
        _Pragma("GCC diagnostic ignored \"-Wstringop-overflow\"")                                \
            _Pragma("GCC diagnostic ignored \"-Wstringop-overread\"") _Pragma("GCC diagnostic ignored \"-Wrestrict\"")
#define PLUNGE_CONCAT_WARNING_ON _Pragma("GCC diagnostic pop")
#else
#define PLUNGE_CONCAT_WARNING_OFF
#define PLUNGE_CONCAT_WARNING_ON
#endif
