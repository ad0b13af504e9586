// Compiled as strict C99, which the public header promises to be.
#include "kvtr.h"

const VersionRecord* versionSeenFromC(void) {
    return kvtrGetLibVersion();
}
