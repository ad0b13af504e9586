/*
 * Prints the library's name and version, and fails unless the major version is 1.
 */
#include <kvtr.h>
#include <stdio.h>

int main(void) {
    const VersionRecord* record = kvtrGetLibVersion();
    printf("%s %s\n", record->name, record->version);
    return record->major == 1 ? 0 : 1;
}
