/* Starts a program and prints, in milliseconds, when its window named
 * "Corvalen" was mapped and when it was first drawn into after that (the X
 * server's damage report), then ends the program. Run under an X server
 * without a window manager (Xvfb), so top-level windows are the root's
 * children. Usage: window_timer PROGRAM [ARGS...] */
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double Now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

static int IsGameWindow(Display* display, Window window) {
    char* name = NULL;
    int match = XFetchName(display, window, &name) && name && strcmp(name, "Corvalen") == 0;
    if (name) XFree(name);
    return match;
}

static int IgnoreErrors(Display* display, XErrorEvent* error) {
    (void)display;
    (void)error;  /* a window gone before it was looked at */
    return 0;
}

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: %s PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    int damageEvent = 0, damageError = 0;
    if (!display || !XDamageQueryExtension(display, &damageEvent, &damageError)) {
        fprintf(stderr, "%s: no X display with the DAMAGE extension\n", argv[0]);
        return 1;
    }
    XSetErrorHandler(IgnoreErrors);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const double begin = Now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    Window game = None;
    double mapped = -1, drawn = -1;
    while (drawn < 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == CreateNotify) {
            /* Watched from its creation, so no drawing is missed. */
            XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
        } else if (event.type == MapNotify && game == None && IsGameWindow(display, event.xmap.window)) {
            game = event.xmap.window;
            mapped = Now() - begin;
        } else if (event.type == damageEvent + XDamageNotify) {
            const XDamageNotifyEvent* damage = (const XDamageNotifyEvent*)&event;
            XDamageSubtract(display, damage->damage, None, None);
            if (game != None && damage->drawable == game) drawn = Now() - begin;
        }
        int status;
        if (waitpid(child, &status, WNOHANG) == child) {
            fprintf(stderr, "%s: %s ended before drawing its window\n", argv[0], argv[1]);
            return 1;
        }
    }
    printf("%.1f %.1f\n", mapped, drawn);
    kill(child, SIGTERM);
    waitpid(child, NULL, 0);
    XCloseDisplay(display);
    return 0;
}
