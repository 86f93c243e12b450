/* Starts a program and times, from the X server's side, how long it takes to
 * show its first complete picture.
 *
 * Usage: first_frame [-v] [-d DIR] [-s SETTLE-MS] [-t TIMEOUT-MS]
 *                    [-c RRGGBB:COUNT] -- PROGRAM [ARGS...]
 *
 * The clock starts just before the program is forked. The first top-level
 * window it maps is watched with the X damage extension, and after each change
 * its pixels are read back. Once they have stayed unchanged for SETTLE-MS
 * (default 500), that picture is the program's first complete frame, and the
 * time reported is when it first appeared. The program is then killed, and its
 * peak resident memory and processor time are taken from wait4.
 *
 * -c fails the run unless the settled picture has at least COUNT pixels of the
 * colour RRGGBB (the cards' white, say). -v lists every picture read back on
 * standard error; -d writes each of them to DIR as frame-NN.ppm.
 *
 * Prints one line: "frame_ms MS rss_kb KB cpu_ms MS frames N", the processor
 * time being all the program used until it was killed. */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

struct frame {
    double at;       /* ms after the start */
    XImage* image;   /* what the window showed */
};

static double now_ms(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec * 1e3 + (double)ts.tv_nsec / 1e6;
}

static int same_picture(const XImage* a, const XImage* b) {
    return a->width == b->width && a->height == b->height && a->bytes_per_line == b->bytes_per_line &&
           memcmp(a->data, b->data, (size_t)a->bytes_per_line * (size_t)a->height) == 0;
}

/* The window may go while it is read (the program ends): take no error as fatal. */
static int ignore_error(Display* dpy, XErrorEvent* error) {
    (void)dpy;
    (void)error;
    return 0;
}

static unsigned long pixel_rgb(XImage* image, int x, int y) {
    if (image->bits_per_pixel == 32 && image->byte_order == LSBFirst)
        return ((const uint32_t*)(image->data + (size_t)y * (size_t)image->bytes_per_line))[x] & 0xffffff;
    return XGetPixel(image, x, y) & 0xffffff;
}

static long count_colour(XImage* image, unsigned long colour) {
    long n = 0;
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x) n += pixel_rgb(image, x, y) == colour;
    return n;
}

static void dump_ppm(const char* dir, size_t n, XImage* image) {
    char name[4096];
    snprintf(name, sizeof name, "%s/frame-%02zu.ppm", dir, n);
    FILE* f = fopen(name, "wb");
    if (!f) return;
    fprintf(f, "P6\n%d %d\n255\n", image->width, image->height);
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x) {
            const unsigned long px = pixel_rgb(image, x, y);
            const unsigned char rgb[3] = {(unsigned char)(px >> 16), (unsigned char)(px >> 8), (unsigned char)px};
            fwrite(rgb, 1, 3, f);
        }
    fclose(f);
}

int main(int argc, char** argv) {
    int verbose = 0;
    const char* dump = NULL;
    double settle = 500, timeout = 20000;
    unsigned long colour = 0;
    long wanted = -1;
    int opt;
    while ((opt = getopt(argc, argv, "+vd:s:t:c:")) != -1) {
        switch (opt) {
            case 'v': verbose = 1; break;
            case 'd': dump = optarg; break;
            case 's': settle = atof(optarg); break;
            case 't': timeout = atof(optarg); break;
            case 'c':
                if (sscanf(optarg, "%6lx:%ld", &colour, &wanted) != 2) goto usage;
                break;
            default: goto usage;
        }
    }
    if (optind >= argc) {
    usage:
        fprintf(stderr,
                "usage: %s [-v] [-d DIR] [-s SETTLE-MS] [-t TIMEOUT-MS] [-c RRGGBB:COUNT] -- PROGRAM [ARGS...]\n",
                argv[0]);
        return 2;
    }

    Display* dpy = XOpenDisplay(NULL);
    if (!dpy) {
        fprintf(stderr, "first_frame: cannot open display\n");
        return 1;
    }
    int damage_event, damage_error;
    if (!XDamageQueryExtension(dpy, &damage_event, &damage_error)) {
        fprintf(stderr, "first_frame: the X server has no DAMAGE extension\n");
        return 1;
    }
    XSetErrorHandler(ignore_error);
    const Window root = DefaultRootWindow(dpy);
    XSelectInput(dpy, root, SubstructureNotifyMask);
    XSync(dpy, False);

    const double start = now_ms();
    const pid_t pid = fork();
    if (pid < 0) {
        perror("first_frame: fork");
        return 1;
    }
    if (pid == 0) {
        close(ConnectionNumber(dpy));
        execvp(argv[optind], argv + optind);
        perror("first_frame: exec");
        _exit(127);
    }

    Window target = None;
    Damage damage = None;
    struct frame* frames = NULL;
    size_t count = 0, capacity = 0;
    double last_change = 0;
    int status = 0, ended = 0;
    struct rusage usage;
    memset(&usage, 0, sizeof usage);
    for (;;) {
        while (XPending(dpy)) {
            XEvent ev;
            XNextEvent(dpy, &ev);
            if (ev.type == MapNotify && target == None && ev.xmap.event == root && !ev.xmap.override_redirect) {
                /* The X server clears a window as it maps it, and that counts as
                 * damage: the first picture read is the cleared window. */
                target = ev.xmap.window;
                damage = XDamageCreate(dpy, target, XDamageReportNonEmpty);
                last_change = now_ms();
                continue;
            }
            if (ev.type != damage_event + XDamageNotify || ((XDamageNotifyEvent*)&ev)->drawable != target) continue;
            XDamageSubtract(dpy, damage, None, None);
            const double at = now_ms();
            XWindowAttributes wa;
            if (!XGetWindowAttributes(dpy, target, &wa)) continue;
            XImage* image = XGetImage(dpy, target, 0, 0, (unsigned)wa.width, (unsigned)wa.height, AllPlanes, ZPixmap);
            if (!image) continue;
            /* Only a changed picture is kept; everything else waits until the
             * program is gone, so as not to compete with it. */
            if (count > 0 && same_picture(frames[count - 1].image, image)) {
                XDestroyImage(image);
                continue;
            }
            if (count == capacity) {
                capacity = capacity ? capacity * 2 : 16;
                frames = realloc(frames, capacity * sizeof *frames);
                if (!frames) return 1;
            }
            frames[count++] = (struct frame){at - start, image};
            last_change = at;
        }
        const double t = now_ms();
        if (count > 0 && t - last_change >= settle) break;
        if (t - start >= timeout) break;
        if (wait4(pid, &status, WNOHANG, &usage) == pid) {
            ended = 1;
            break;
        }
        struct pollfd p = {ConnectionNumber(dpy), POLLIN, 0};
        poll(&p, 1, 5);
    }
    if (!ended) {
        kill(pid, SIGKILL);
        while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
        }
    }
    if (ended || count == 0) {
        fprintf(stderr, "first_frame: %s %s\n", argv[optind],
                ended ? "ended before its window settled" : "showed no window in time");
        return 1;
    }
    if (verbose) fprintf(stderr, "started at %.1f ms of the monotonic clock\n", start);
    for (size_t i = 0; i < count; ++i) {
        if (dump) dump_ppm(dump, i + 1, frames[i].image);
        if (verbose)
            fprintf(stderr, "%8.1f ms  %dx%d  %ld pixels of %06lx\n", frames[i].at, frames[i].image->width,
                    frames[i].image->height, count_colour(frames[i].image, colour), colour);
    }
    /* The settled picture, from the moment it appeared. */
    XImage* settled = frames[count - 1].image;
    const long matching = count_colour(settled, colour);
    if (wanted >= 0 && matching < wanted) {
        fprintf(stderr, "first_frame: %s settled with %ld pixels of %06lx, fewer than %ld\n", argv[optind], matching,
                colour, wanted);
        return 1;
    }
    const double cpu = (double)(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                       (double)(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    printf("frame_ms %.1f rss_kb %ld cpu_ms %.1f frames %zu\n", frames[count - 1].at, usage.ru_maxrss, cpu, count);
    for (size_t i = 0; i < count; ++i) XDestroyImage(frames[i].image);
    free(frames);
    XCloseDisplay(dpy);
    return 0;
}
