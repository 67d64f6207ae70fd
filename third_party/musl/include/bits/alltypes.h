/* musl's math.h asks here for float_t and double_t; a musl-based C library has the header, glibc
 * does not. Read again for each set of __NEED_ names, like musl's own. */
#if __has_include_next(<bits/alltypes.h>)
#include_next <bits/alltypes.h>
#else
#if defined(__NEED_float_t) && !defined(__DEFINED_float_t)
typedef float float_t;
#define __DEFINED_float_t
#endif
#if defined(__NEED_double_t) && !defined(__DEFINED_double_t)
typedef double double_t;
#define __DEFINED_double_t
#endif
#endif
