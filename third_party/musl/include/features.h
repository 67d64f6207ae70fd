/* What musl's internal features.h adds to the C library's own. */
#include_next <features.h>

#define weak __attribute__((__weak__))
#define hidden __attribute__((__visibility__("hidden")))
