// The public header read after <X11/Xlib.h>, which defines Status as a macro, in strict C99.
#include <X11/Xlib.h>

#include "kvtr.h"

#if !defined(Status)
#error "kvtr.h must leave a macro named Status as it found it"
#endif

Status boxStatusAfterXlibFromC(void) {
    return kvtrSetBoundBox_32f(0, 0, 0);
}
