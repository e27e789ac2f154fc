/* Runs a command with waitid(P_PIDFD, ...) failing as on kernels before 5.4.
 *
 * Debian 12's qemu-user (7.2) passes waitid(P_PIDFD) on to the kernel but rejects clone with
 * CLONE_PIDFD. Qt's QProcess takes the first for proof of the second, and every child
 * process it starts under the emulator is lost. With waitid(P_PIDFD) failing, Qt starts
 * children with a plain fork. The filter holds for the command and everything it starts. */
#include <errno.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <stddef.h>
#include <stdio.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#define P_PIDFD 3

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "Aufruf: %s BEFEHL [ARGUMENT...]\n", argv[0]);
        return 2;
    }
    /* On x86-64 hosts waitid with P_PIDFD fails with EINVAL; every other call passes. */
    struct sock_filter regeln[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 0, 4),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_waitid, 0, 2),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, args[0])),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, P_PIDFD, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EINVAL),
    };
    struct sock_fprog programm = {sizeof regeln / sizeof regeln[0], regeln};
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
        prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &programm) != 0) {
        perror("ohne_pidfd: seccomp");
        return 1;
    }
    execvp(argv[1], argv + 1);
    perror(argv[1]);
    return 127;
}
