// The public header read after <X11/Xlib.h>, which defines Status as a macro, in C++ and in C.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include "kvtr.h"

#if !defined(Status)
#error "kvtr.h must leave a macro named Status as it found it"
#endif

extern "C" Status boxStatusAfterXlibFromC();

namespace kvtr::test {
namespace {

TEST(Header, ReadsAfterAMacroNamedStatusAndRestoresIt) {
    EXPECT_EQ(kvtrSetBoundBox_32f(nullptr, 0, nullptr), StatusNullPointer);
    EXPECT_EQ(boxStatusAfterXlibFromC(), StatusNullPointer);
}

}  // namespace
}  // namespace kvtr::test
