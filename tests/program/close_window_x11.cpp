// The close request of a window manager, sent with Xlib to the window of a given title.
#include "tests/program/close_window_x11.h"

#include <X11/Xlib.h>

#include <cstring>

namespace programtest {

namespace {

// Searches the window tree depth first from the root window and sends the first window whose title
// matches exactly a request to close. Each call opens and closes its own connection to the
// display, so a caller can repeat it until the window appears. True means that the window was
// found and the request sent, not that the window has gone.
Window Find(Display* display, Window at, const std::string& title) {
    char* name = nullptr;
    if (XFetchName(display, at, &name) && name) {
        const bool match = title == name;
        XFree(name);
        if (match) return at;
    }
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(display, at, &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count && !found; ++i) found = Find(display, children[i], title);
        if (children) XFree(children);
    }
    return found;
}

}  // namespace

bool CloseWindowTitled(const std::string& title) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    const Window window = Find(display, DefaultRootWindow(display), title);
    if (window) {
        XEvent event;
        std::memset(&event, 0, sizeof event);
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        // The program gets this message and closes the window itself; the window is not destroyed
        // from here.
        event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, window, False, NoEventMask, &event);
        XFlush(display);
    }
    XCloseDisplay(display);
    return window != 0;
}

}  // namespace programtest
