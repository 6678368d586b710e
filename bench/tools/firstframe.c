// Preloaded into a windowed program (LD_PRELOAD) to time its first presented frame. A frame is
// presented when the program hands it to the X server: a GL buffer swap (glXSwapBuffers,
// however the program reaches it: directly, through dlsym, or through a pointer from
// glXGetProcAddress[ARB], which is how SDL gets it), or, for a program that draws its pixels
// itself (SDL's window surface), an image put into the window (XShmPutImage, XPutImage) that is
// not part of a swap (Mesa's software GL swaps with those very calls); the puts of one frame
// (one for each rectangle that changed) come back to back, so a put counts as a new frame only
// when at least a millisecond has passed since the last one. When present number
// FF_AT (default 1) returns, "swap=N ms=<ms since FF_T0>" is appended to FF_OUT (else standard
// error). With FF_EXIT=1 the process ends there (_exit), so a timer around the whole process
// sees no shutdown.
// FF_T0 is CLOCK_MONOTONIC in nanoseconds, set by ff.c just before it starts the program.
// FF_COUNTER=FILE: the count of swaps so far is kept in FILE as a native 64-bit integer (the file
// is mapped, so reading it costs the program nothing), for a frame rate seen from outside.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

typedef void (*swap_fn)(void*, unsigned long);
typedef void* (*gpa_fn)(const unsigned char*);
typedef void* (*dlsym_fn)(void*, const char*);
typedef int (*shmput_fn)(void*, unsigned long, void*, void*, int, int, int, int, unsigned, unsigned,
                         int);
typedef int (*put_fn)(void*, unsigned long, void*, void*, int, int, int, int, unsigned, unsigned);

static dlsym_fn real_dlsym_p;
static swap_fn real_swap;
static gpa_fn real_gpa, real_gpa_arb;
static shmput_fn real_shmput;
static put_fn real_put;
static int swaps;
static __thread int in_swap;

static void* real_dlsym(void* h, const char* n) {
    if (!real_dlsym_p) real_dlsym_p = (dlsym_fn)dlvsym(RTLD_NEXT, "dlsym", "GLIBC_2.34");
    if (!real_dlsym_p) real_dlsym_p = (dlsym_fn)dlvsym(RTLD_NEXT, "dlsym", "GLIBC_2.2.5");
    return real_dlsym_p(h, n);
}

static long long* counter_map(void) {
    static long long* counter;
    static int tried;
    if (tried) return counter;
    tried = 1;
    const char* path = getenv("FF_COUNTER");
    if (!path) return NULL;
    int fd = open(path, O_RDWR | O_CREAT, 0644);
    if (fd < 0) return NULL;
    if (ftruncate(fd, sizeof(long long)) == 0) {
        void* p = mmap(NULL, sizeof(long long), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (p != MAP_FAILED) counter = (long long*)p;
    }
    close(fd);
    return counter;
}

static void after_swap(void) {
    ++swaps;
    long long* counter = counter_map();
    if (counter) __atomic_store_n(counter, (long long)swaps, __ATOMIC_RELAXED);
    const char* at = getenv("FF_AT");
    if (swaps != (at ? atoi(at) : 1)) return;
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    long long now = (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
    const char* t0 = getenv("FF_T0");
    double ms = t0 ? (double)(now - atoll(t0)) / 1e6 : -1;
    const char* out = getenv("FF_OUT");
    FILE* f = out ? fopen(out, "a") : stderr;
    if (f) {
        fprintf(f, "swap=%d ms=%.2f pid=%d\n", swaps, ms, (int)getpid());
        if (f != stderr) fclose(f);
    }
    const char* ex = getenv("FF_EXIT");
    if (ex && strcmp(ex, "1") == 0) _exit(0);
}

void glXSwapBuffers(void* dpy, unsigned long drawable) {
    if (!real_swap) real_swap = (swap_fn)real_dlsym(RTLD_NEXT, "glXSwapBuffers");
    ++in_swap;
    real_swap(dpy, drawable);
    --in_swap;
    after_swap();
}

static int new_frame_put(void) {
    static long long last;
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    long long now = (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
    int fresh = now - last >= 1000000LL;
    last = now;
    return fresh;
}

int XShmPutImage(void* dpy, unsigned long d, void* gc, void* image, int sx, int sy, int dx, int dy,
                 unsigned w, unsigned h, int send_event) {
    if (!real_shmput) real_shmput = (shmput_fn)real_dlsym(RTLD_NEXT, "XShmPutImage");
    int r = real_shmput ? real_shmput(dpy, d, gc, image, sx, sy, dx, dy, w, h, send_event) : 0;
    if (!in_swap && new_frame_put()) after_swap();
    return r;
}

int XPutImage(void* dpy, unsigned long d, void* gc, void* image, int sx, int sy, int dx, int dy,
              unsigned w, unsigned h) {
    if (!real_put) real_put = (put_fn)real_dlsym(RTLD_NEXT, "XPutImage");
    int r = real_put ? real_put(dpy, d, gc, image, sx, sy, dx, dy, w, h) : 0;
    if (!in_swap && new_frame_put()) after_swap();
    return r;
}

static void* wrap(const unsigned char* name, void* p) {
    if (p && name && strcmp((const char*)name, "glXSwapBuffers") == 0) {
        real_swap = (swap_fn)p;
        return (void*)glXSwapBuffers;
    }
    return p;
}

void* glXGetProcAddress(const unsigned char* name) {
    if (!real_gpa) real_gpa = (gpa_fn)real_dlsym(RTLD_NEXT, "glXGetProcAddress");
    return wrap(name, real_gpa(name));
}

void* glXGetProcAddressARB(const unsigned char* name) {
    if (!real_gpa_arb) real_gpa_arb = (gpa_fn)real_dlsym(RTLD_NEXT, "glXGetProcAddressARB");
    return wrap(name, real_gpa_arb(name));
}

void* dlsym(void* h, const char* name) {
    void* p = real_dlsym(h, name);
    if (!p) return p;
    if (strcmp(name, "glXGetProcAddressARB") == 0) {
        real_gpa_arb = (gpa_fn)p;
        return (void*)glXGetProcAddressARB;
    }
    if (strcmp(name, "glXGetProcAddress") == 0) {
        real_gpa = (gpa_fn)p;
        return (void*)glXGetProcAddress;
    }
    if (strcmp(name, "glXSwapBuffers") == 0) {
        real_swap = (swap_fn)p;
        return (void*)glXSwapBuffers;
    }
    if (strcmp(name, "XShmPutImage") == 0) {
        real_shmput = (shmput_fn)p;
        return (void*)XShmPutImage;
    }
    if (strcmp(name, "XPutImage") == 0) {
        real_put = (put_fn)p;
        return (void*)XPutImage;
    }
    return p;
}
