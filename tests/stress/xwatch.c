/* Logs every top-level window of the display being mapped and unmapped, with
 * a time in milliseconds (CLOCK_MONOTONIC), whether it bypasses the window
 * manager, its size and its title, one line each on standard output:
 *   MS map|unmap WINDOW OVERRIDE WIDTHxHEIGHT TITLE
 * A window shown for a few milliseconds is caught as well as one that stays,
 * which polling the window list would miss. Usage: xwatch (DISPLAY set). */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <string.h>
#include <time.h>

static long Millis(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000L + t.tv_nsec / 1000000L;
}

static int Ignore(Display* d, XErrorEvent* e) {
    (void)d;
    (void)e;
    return 0; /* a window gone before we asked about it */
}

static void Title(Display* d, Window w, char* out, size_t size) {
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    const Atom netName = XInternAtom(d, "_NET_WM_NAME", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = NULL;
    out[0] = '\0';
    if (XGetWindowProperty(d, w, netName, 0, 256, False, utf8, &type, &format, &count, &after, &data) == Success &&
        data && count > 0) {
        snprintf(out, size, "%s", (const char*)data);
    } else {
        char* name = NULL;
        if (XFetchName(d, w, &name) && name) {
            snprintf(out, size, "%s", name);
            XFree(name);
        }
    }
    if (data) XFree(data);
}

/* What was seen of a window when it was mapped: by the time it is unmapped its
 * title may be gone. */
struct Seen {
    Window w;
    int overrideRedirect, width, height;
    char title[256];
};
static struct Seen seen[512];
static int seenNext;

static struct Seen* Find(Window w) {
    for (int i = 0; i < 512; ++i)
        if (seen[i].w == w) return &seen[i];
    return NULL;
}

int main(void) {
    Display* d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "xwatch: cannot open display\n");
        return 1;
    }
    XSetErrorHandler(Ignore);
    const Window root = DefaultRootWindow(d);
    XSelectInput(d, root, SubstructureNotifyMask);
    setvbuf(stdout, NULL, _IOLBF, 0);
    printf("%ld ready\n", Millis());
    for (;;) {
        XEvent e;
        XNextEvent(d, &e);
        Window w = 0;
        int overrideRedirect = 0;
        if (e.type == CreateNotify) {
            /* A client's own window is watched, so that its mapping is seen
             * inside the frame the window manager puts it in; one mapped
             * before the watch began is taken as mapped now. */
            if (e.xcreatewindow.override_redirect) continue;
            w = e.xcreatewindow.window;
            XSelectInput(d, w, StructureNotifyMask);
            XWindowAttributes a;
            if (!XGetWindowAttributes(d, w, &a) || a.map_state == IsUnmapped) continue;
        } else if (e.type == MapNotify) {
            w = e.xmap.window;
            overrideRedirect = e.xmap.override_redirect;
            /* A managed window's map is taken from its own events. */
            if (e.xmap.event != w && !overrideRedirect) continue;
            if (e.xmap.event != root && e.xmap.event != w) continue;
        } else if (e.type == UnmapNotify) {
            w = e.xunmap.window;
            struct Seen* s = Find(w);
            if (!s) continue;
            if (e.xunmap.event != w && !s->overrideRedirect) continue;
            printf("%ld unmap 0x%lx %d %dx%d %s\n", Millis(), (unsigned long)w, s->overrideRedirect, s->width,
                   s->height, s->title);
            s->w = 0;
            continue;
        } else {
            continue;
        }
        if (Find(w)) continue; /* mapped already: the same showing */
        struct Seen s = {w, overrideRedirect, 0, 0, ""};
        XWindowAttributes a;
        if (XGetWindowAttributes(d, w, &a)) {
            s.width = a.width;
            s.height = a.height;
        }
        Title(d, w, s.title, sizeof s.title);
        if (!s.title[0] && !s.overrideRedirect) continue; /* a frame of the window manager */
        seen[seenNext] = s;
        seenNext = (seenNext + 1) % 512;
        printf("%ld map 0x%lx %d %dx%d %s\n", Millis(), (unsigned long)w, s.overrideRedirect, s.width, s.height,
               s.title);
    }
}
