/* Preloaded into a Qt program under X11 by bench/startup_bench.sh: when the program maps the
 * window whose title is $VEMLA_PROBE_TITLE, prints the milliseconds since $VEMLA_PROBE_START
 * (seconds since the epoch with their fraction, as bash's EPOCHREALTIME gives them, stamped by
 * the process that then execs the program), the number of shared libraries loaded, and the
 * processor time in milliseconds of the thread that maps the window (the main thread) and of
 * the whole process, then ends the program. Titles are recognised in the window's 8-bit
 * properties as the program sets them. The two calls of libxcb it stands in front of are
 * declared here as libxcb declares them, so that it needs no header of libxcb's. Not part of
 * the program. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdint.h>
#include <link.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

typedef struct xcb_connection_t xcb_connection_t;
typedef uint32_t xcb_window_t;
typedef uint32_t xcb_atom_t;
typedef struct {
    unsigned int sequence;
} xcb_void_cookie_t;

#define MAX_WINDOWS 64

/* Seconds with their fraction after a point or a comma (bash writes the locale's), without
 * strtod, which reads the locale the program may have set by now. */
static double stamp_seconds(const char* text) {
    double seconds = 0;
    while (*text >= '0' && *text <= '9') seconds = seconds * 10 + (*text++ - '0');
    if (*text == '.' || *text == ',') ++text;
    for (double unit = 0.1; *text >= '0' && *text <= '9'; unit /= 10) seconds += (*text++ - '0') * unit;
    return seconds;
}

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
        clock_gettime(CLOCK_REALTIME, &now);
        const double elapsed =
            ((double)now.tv_sec + now.tv_nsec / 1e9 - stamp_seconds(start)) * 1e3;
        int libraries = 0;
        dl_iterate_phdr(count_library, &libraries);
        struct timespec thread, process;
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &thread);
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &process);
        printf("%.1f %d %.1f %.1f\n", elapsed, libraries,
               ((double)thread.tv_sec * 1e9 + thread.tv_nsec) / 1e6,
               ((double)process.tv_sec * 1e9 + process.tv_nsec) / 1e6);
        fflush(stdout);
        _exit(0);
    }
    return next(c, window);
}
