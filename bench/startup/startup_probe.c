/* Preloaded into a Qt program under X11 by bench/startup_bench.sh: when the program maps the
 * window whose title is $VEMLA_PROBE_TITLE, prints the milliseconds since
 * $VEMLA_PROBE_START (CLOCK_MONOTONIC nanoseconds, taken by the script just before it started
 * the program), the number of shared libraries loaded, and the processor time in milliseconds
 * of the thread that maps the window (the main thread) and of the whole process, then ends the
 * program; with $VEMLA_PROBE_LINGER_MS set, that many milliseconds later, its other threads
 * going on meanwhile. Titles are recognised in the window's 8-bit properties as the program sets
 * them. Not part of the program. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <link.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>

#define MAX_WINDOWS 64

/* The windows given the wanted title (as WM_NAME or _NET_WM_NAME: any 8-bit property). */
static xcb_window_t wanted_windows[MAX_WINDOWS];
static int wanted_count;

/* Counts the shared libraries; lists them on stderr with VEMLA_PROBE_LIST set. */
static int count_library(struct dl_phdr_info* info, size_t size, void* data) {
    (void)size;
    if (!info->dlpi_name || !info->dlpi_name[0]) return 0;
    ++*(int*)data;
    if (getenv("VEMLA_PROBE_LIST")) fprintf(stderr, "library: %s\n", info->dlpi_name);
    return 0;
}

xcb_void_cookie_t xcb_change_property(xcb_connection_t* c, uint8_t mode, xcb_window_t window,
                                      xcb_atom_t property, xcb_atom_t type, uint8_t format,
                                      uint32_t data_len, const void* data) {
    static xcb_void_cookie_t (*next)(xcb_connection_t*, uint8_t, xcb_window_t, xcb_atom_t,
                                     xcb_atom_t, uint8_t, uint32_t, const void*);
    if (!next) *(void**)&next = dlsym(RTLD_NEXT, "xcb_change_property");
    const char* wanted = getenv("VEMLA_PROBE_TITLE");
    if (wanted && format == 8 && data_len == strlen(wanted) &&
        memcmp(data, wanted, data_len) == 0 && wanted_count < MAX_WINDOWS) {
        wanted_windows[wanted_count++] = window;
    }
    return next(c, mode, window, property, type, format, data_len, data);
}

xcb_void_cookie_t xcb_map_window(xcb_connection_t* c, xcb_window_t window) {
    static xcb_void_cookie_t (*next)(xcb_connection_t*, xcb_window_t);
    if (!next) *(void**)&next = dlsym(RTLD_NEXT, "xcb_map_window");
    const char* start = getenv("VEMLA_PROBE_START");
    for (int i = 0; start && i < wanted_count; ++i) {
        if (wanted_windows[i] != window) continue;
        struct timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        const double elapsed = ((double)now.tv_sec * 1e9 + now.tv_nsec - strtod(start, NULL)) / 1e6;
        int libraries = 0;
        dl_iterate_phdr(count_library, &libraries);
        struct timespec thread, process;
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &thread);
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &process);
        printf("%.1f %d %.1f %.1f\n", elapsed, libraries,
               ((double)thread.tv_sec * 1e9 + thread.tv_nsec) / 1e6,
               ((double)process.tv_sec * 1e9 + process.tv_nsec) / 1e6);
        fflush(stdout);
        const char* linger = getenv("VEMLA_PROBE_LINGER_MS");
        if (linger) {
            const long ms = strtol(linger, NULL, 10);
            const struct timespec wait = {ms / 1000, (ms % 1000) * 1000000L};
            nanosleep(&wait, NULL);
        }
        _exit(0);
    }
    return next(c, window);
}
