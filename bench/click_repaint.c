/* Times clicks on a window from the X server's side: each click is made with
 * the XTest extension and timed until the window's next change, seen with the
 * X damage extension.
 *
 * Usage: click_repaint WINDOW X Y COUNT [GAP-MS]
 *
 * WINDOW is the window id; X, Y the place of the click in it. Between clicks
 * it waits GAP-MS (default 80) and lets earlier changes go by. Prints one line:
 * "clicks N median_ms M p90_ms P max_ms X missed K", a click missed when
 * nothing changed within 2 s. libXtst is opened at run time (its development
 * files are not needed). */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <dlfcn.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

typedef int (*FakeMotion)(Display*, int, int, int, unsigned long);
typedef int (*FakeButton)(Display*, unsigned int, Bool, unsigned long);

static double now_ms(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec * 1e3 + (double)ts.tv_nsec / 1e6;
}

static int by_value(const void* a, const void* b) {
    const double x = *(const double*)a, y = *(const double*)b;
    return (x > y) - (x < y);
}

/* Waits up to timeout_ms for a damage event; 1 if one came. Every event
 * waiting is taken. */
static int wait_damage(Display* dpy, int damage_event, Damage damage, double timeout_ms) {
    const double end = now_ms() + timeout_ms;
    int seen = 0;
    for (;;) {
        while (XPending(dpy)) {
            XEvent e;
            XNextEvent(dpy, &e);
            if (e.type == damage_event + XDamageNotify) seen = 1;
        }
        if (seen) {
            XDamageSubtract(dpy, damage, None, None);
            XFlush(dpy);
            return 1;
        }
        const double left = end - now_ms();
        if (left <= 0) return 0;
        struct pollfd p = {ConnectionNumber(dpy), POLLIN, 0};
        poll(&p, 1, (int)left + 1);
    }
}

int main(int argc, char** argv) {
    if (argc < 5) {
        fprintf(stderr, "usage: click_repaint WINDOW X Y COUNT [GAP-MS]\n");
        return 2;
    }
    const Window window = (Window)strtoul(argv[1], NULL, 0);
    const int x = atoi(argv[2]), y = atoi(argv[3]), count = atoi(argv[4]);
    const int gap = argc > 5 ? atoi(argv[5]) : 80;
    Display* dpy = XOpenDisplay(NULL);
    if (!dpy) return 1;
    void* xtst = dlopen("libXtst.so.6", RTLD_NOW);
    FakeMotion motion = xtst ? (FakeMotion)dlsym(xtst, "XTestFakeMotionEvent") : NULL;
    FakeButton button = xtst ? (FakeButton)dlsym(xtst, "XTestFakeButtonEvent") : NULL;
    int damage_event, damage_error;
    if (!motion || !button || !XDamageQueryExtension(dpy, &damage_event, &damage_error)) {
        fprintf(stderr, "click_repaint: no XTest or damage extension\n");
        return 1;
    }
    const Damage damage = XDamageCreate(dpy, window, XDamageReportNonEmpty);
    int rx, ry;
    Window child;
    XTranslateCoordinates(dpy, window, DefaultRootWindow(dpy), x, y, &rx, &ry, &child);
    motion(dpy, DefaultScreen(dpy), rx, ry, CurrentTime);
    XFlush(dpy);
    double* ms = calloc((size_t)count, sizeof *ms);
    int timed = 0, missed = 0;
    for (int i = 0; i < count; ++i) {
        wait_damage(dpy, damage_event, damage, gap); /* earlier changes go by */
        const double start = now_ms();
        button(dpy, 1, True, CurrentTime);
        button(dpy, 1, False, CurrentTime);
        XFlush(dpy);
        if (wait_damage(dpy, damage_event, damage, 2000))
            ms[timed++] = now_ms() - start;
        else
            ++missed;
    }
    qsort(ms, (size_t)timed, sizeof *ms, by_value);
    const double median = timed ? ms[timed / 2] : 0, p90 = timed ? ms[(timed * 9) / 10] : 0,
                 max = timed ? ms[timed - 1] : 0;
    printf("clicks %d median_ms %.3f p90_ms %.3f max_ms %.3f missed %d\n", timed, median, p90, max, missed);
    return 0;
}
