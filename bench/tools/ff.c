// ff CMD ARGS...: puts CLOCK_MONOTONIC (ns) in FF_T0 and execs CMD, so that firstframe.so,
// preloaded into it, can tell how long the process took to its first presented frame.
#define _GNU_SOURCE
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: ff CMD ARGS...\n");
        return 2;
    }
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    char buf[32];
    snprintf(buf, sizeof buf, "%lld", (long long)t.tv_sec * 1000000000LL + t.tv_nsec);
    setenv("FF_T0", buf, 1);
    execvp(argv[1], argv + 1);
    perror("ff: exec");
    return 127;
}
