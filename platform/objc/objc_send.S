// objc_msgSend and friends for x86-64 System V, on top of the GNU runtime's lookup functions.
// Every argument register (and %al, the vector count of a variadic call) is preserved across
// the lookup, then control jumps to the implementation with the caller's arguments intact.

        .text

// Saves the argument registers, calls LOOKUP with (arg0, arg1) taken from RECV and SELR,
// restores the registers and leaves the implementation in %r11.
.macro LOOKUP_PRESERVING_ARGS lookup, recv, selr
        .cfi_startproc
        pushq   %rbp
        .cfi_def_cfa_offset 16
        .cfi_offset %rbp, -16
        movq    %rsp, %rbp
        .cfi_def_cfa_register %rbp
        subq    $192, %rsp
        movq    %rdi, 0(%rsp)
        movq    %rsi, 8(%rsp)
        movq    %rdx, 16(%rsp)
        movq    %rcx, 24(%rsp)
        movq    %r8, 32(%rsp)
        movq    %r9, 40(%rsp)
        movq    %rax, 48(%rsp)
        movdqa  %xmm0, 64(%rsp)
        movdqa  %xmm1, 80(%rsp)
        movdqa  %xmm2, 96(%rsp)
        movdqa  %xmm3, 112(%rsp)
        movdqa  %xmm4, 128(%rsp)
        movdqa  %xmm5, 144(%rsp)
        movdqa  %xmm6, 160(%rsp)
        movdqa  %xmm7, 176(%rsp)
        movq    \recv, %rdi
        movq    \selr, %rsi
        call    \lookup@PLT
        movq    %rax, %r11
        movq    0(%rsp), %rdi
        movq    8(%rsp), %rsi
        movq    16(%rsp), %rdx
        movq    24(%rsp), %rcx
        movq    32(%rsp), %r8
        movq    40(%rsp), %r9
        movq    48(%rsp), %rax
        movdqa  64(%rsp), %xmm0
        movdqa  80(%rsp), %xmm1
        movdqa  96(%rsp), %xmm2
        movdqa  112(%rsp), %xmm3
        movdqa  128(%rsp), %xmm4
        movdqa  144(%rsp), %xmm5
        movdqa  160(%rsp), %xmm6
        movdqa  176(%rsp), %xmm7
        leave
        .cfi_def_cfa %rsp, 8
.endm

.macro SEND_FUNCTION name
        .globl  \name
        .type   \name, @function
        .p2align 4
\name:
.endm

// id objc_msgSend(id self, SEL op, ...)
SEND_FUNCTION objc_msgSend
        LOOKUP_PRESERVING_ARGS objc_msg_lookup, %rdi, %rsi
        jmp     *%r11
        .cfi_endproc
        .size   objc_msgSend, .-objc_msgSend

// void objc_msgSend_stret(void *result, id self, SEL op, ...)
SEND_FUNCTION objc_msgSend_stret
        LOOKUP_PRESERVING_ARGS objc_msg_lookup, %rsi, %rdx
        jmp     *%r11
        .cfi_endproc
        .size   objc_msgSend_stret, .-objc_msgSend_stret

// id objc_msgSendSuper(struct objc_super *super, SEL op, ...): the receiver becomes super->self.
SEND_FUNCTION objc_msgSendSuper
        LOOKUP_PRESERVING_ARGS objc_msg_lookup_super, %rdi, %rsi
        movq    0(%rdi), %rdi
        jmp     *%r11
        .cfi_endproc
        .size   objc_msgSendSuper, .-objc_msgSendSuper

// void objc_msgSendSuper_stret(void *result, struct objc_super *super, SEL op, ...)
SEND_FUNCTION objc_msgSendSuper_stret
        LOOKUP_PRESERVING_ARGS objc_msg_lookup_super, %rsi, %rdx
        movq    0(%rsi), %rsi
        jmp     *%r11
        .cfi_endproc
        .size   objc_msgSendSuper_stret, .-objc_msgSendSuper_stret

        .section .note.GNU-stack,"",@progbits
