// x_tool close WINDOW-ID: asks the window to close, as a window manager's close button does.
// x_tool grab: writes the whole screen to standard output as a binary PPM.
// x_tool window TITLE mapped|unmapped: holds a window of that title, marked with this
// process's id, until killed: a program that has created its window and not mapped it yet.
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Does one job per run on the X display that the environment names. main checks the arguments,
// opens the connection and passes it to one of three functions. Closing and grabbing return an
// exit code, after which main closes the connection; holding a window never returns, so that
// process ends only by a signal.
int close_window(Display* d, Window w) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window, so the program itself decides how to close.
    XSendEvent(d, w, False, NoEventMask, &e);
    XFlush(d);
    return 0;
}

// Position of the lowest set bit: 0xff00 gives 8. A zero mask gives 0 instead of looping forever.
int shift_of(unsigned long mask) {
    int s = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++s;
    }
    return s;
}

int grab(Display* d) {
    const Window root = DefaultRootWindow(d);
    XWindowAttributes a;
    XGetWindowAttributes(d, root, &a);
    XImage* img = XGetImage(d, root, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height), AllPlanes,
                            ZPixmap);
    // Leaves before the header is written, so a failed grab produces no output at all.
    if (!img) return 1;
    std::printf("P6\n%d %d\n255\n", a.width, a.height);
    std::vector<unsigned char> row(static_cast<std::size_t>(a.width) * 3);
    const int rs = shift_of(img->red_mask), gs = shift_of(img->green_mask), bs = shift_of(img->blue_mask);
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const unsigned long p = XGetPixel(img, x, y);
            // With a red mask of 0xff0000 the shift is 16, so pixel 0x123456 yields 0x12.
            row[3 * x] = static_cast<unsigned char>((p & img->red_mask) >> rs);
            row[3 * x + 1] = static_cast<unsigned char>((p & img->green_mask) >> gs);
            row[3 * x + 2] = static_cast<unsigned char>((p & img->blue_mask) >> bs);
        }
        std::fwrite(row.data(), 1, row.size(), stdout);
    }
    XDestroyImage(img);
    return 0;
}

int hold_window(Display* d, const char* title, bool mapped) {
    const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 10, 10, 100, 100, 0, 0, 0);
    XStoreName(d, w, title);
    // Xlib reads format 32 properties as an array of longs, even where a long has 64 bits, so a
    // plain pid_t would not do.
    const unsigned long pid = static_cast<unsigned long>(getpid());
    XChangeProperty(d, w, XInternAtom(d, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
    if (mapped) XMapWindow(d, w);
    // Waits until the server has handled the requests, so the window exists before its id is
    // printed.
    XSync(d, False);
    std::printf("%lu\n", w);
    // The loop below never ends, so a piped id would otherwise stay in the buffer.
    std::fflush(stdout);
    for (;;) pause();
}

}  // namespace

int main(int argc, char** argv) {
    const bool close = argc == 3 && std::strcmp(argv[1], "close") == 0;
    const bool grabbing = argc == 2 && std::strcmp(argv[1], "grab") == 0;
    const bool holding = argc == 4 && std::strcmp(argv[1], "window") == 0 &&
                         (std::strcmp(argv[3], "mapped") == 0 || std::strcmp(argv[3], "unmapped") == 0);
    if (!close && !grabbing && !holding) {
        std::fprintf(stderr, "usage: x_tool close WINDOW-ID | x_tool grab | x_tool window TITLE mapped|unmapped\n");
        return 2;
    }
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "x_tool: cannot open the display\n");
        return 2;
    }
    if (holding) return hold_window(d, argv[2], std::strcmp(argv[3], "mapped") == 0);
    // Base 0 takes the id in decimal or with a 0x prefix.
    const int rc = close ? close_window(d, std::strtoul(argv[2], nullptr, 0)) : grab(d);
    XCloseDisplay(d);
    return rc;
}
