// The exported symbols. Each jumps through its entry of ownExportTable to the routine of the chosen
// build, which returns straight to the caller.
//
// A forwarder has no signature of its own, which only assembly can express. It touches just rax and
// r11: scratch registers that carry no argument in either the Windows or the System V convention.

#ifdef __ELF__
#define KVTR_ELF_ONLY(directive) directive "\n"
#else
#define KVTR_ELF_ONLY(directive)
#endif

// Where the toolchain enforces control-flow integrity, an indirect call must land on a marker.
#ifdef __CET__
#define KVTR_LANDING_PAD "endbr64\n"
#else
#define KVTR_LANDING_PAD
#endif

#define KVTR_EXPORT(name, ...) "ownExportStub " #name "\n"

// clang-format off
asm(".set .Lentry, 0\n"
    ".macro ownExportStub name\n"
    "    .p2align 4\n"
    "    .globl \\name\n"
         KVTR_ELF_ONLY(".type \\name, @function")
    "\\name:\n"
         KVTR_LANDING_PAD
    "    movslq ownCpuVariant(%rip), %rax\n"
    "    leaq ownExportTable + .Lentry(%rip), %r11\n"
    "    jmpq *(%r11, %rax, 8)\n"
         KVTR_ELF_ONLY(".size \\name, . - \\name")
    "    .set .Lentry, .Lentry + 16\n"
    ".endm\n"
    ".text\n"
#include "frame/exports.inc"
);
// clang-format on
