// quarvel-close-window TITLE [SECONDS]
// Waits on the X display until a top-level window named TITLE is mapped, then closes it as
// a window manager does when the user clicks the window's close box: it sends the window
// the WM_DELETE_WINDOW message of the WM_PROTOCOLS it takes part in. Prints the window's
// name and exits 0 once the message is sent; exits 1 when no such window came in SECONDS
// (default 30), or when the window does not take close requests.
//
// Use it on a display of its own (Xvfb) without a window manager, where a program's
// top-level windows are the root window's children.
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kDefaultSeconds = 30;
constexpr auto kPoll = std::chrono::milliseconds(20);

// The window's name as the window shows it: _NET_WM_NAME (UTF-8), else WM_NAME.
std::optional<std::string> WindowName(Display* display, Window window) {
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count,
                           &after, &data) == Success &&
        data != nullptr) {
        std::string name(reinterpret_cast<char*>(data), count);
        XFree(data);
        return name;
    }
    char* plain = nullptr;
    if (XFetchName(display, window, &plain) != 0 && plain != nullptr) {
        std::string name(plain);
        XFree(plain);
        return name;
    }
    return std::nullopt;
}

// A mapped, managed-looking (not override-redirect) child of the root named title.
std::optional<Window> FindWindow(Display* display, const std::string& title) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) {
        return std::nullopt;
    }
    std::optional<Window> found;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) != 0 &&
            attributes.map_state == IsViewable && attributes.override_redirect == False &&
            WindowName(display, children[i]) == title) {
            found = children[i];
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
    return found;
}

bool TakesCloseRequests(Display* display, Window window, Atom deleteWindow) {
    Atom* protocols = nullptr;
    int count = 0;
    bool takes = false;
    if (XGetWMProtocols(display, window, &protocols, &count) != 0) {
        for (int i = 0; i < count; ++i) {
            takes = takes || protocols[i] == deleteWindow;
        }
        XFree(protocols);
    }
    return takes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: quarvel-close-window TITLE [SECONDS]\n");
        return 2;
    }
    const std::string title = argv[1];
    const int seconds = argc == 3 ? std::atoi(argv[2]) : kDefaultSeconds;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "quarvel-close-window: cannot open the display\n");
        return 1;
    }
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(seconds);
    std::optional<Window> window;
    while (!(window = FindWindow(display, title)) && Clock::now() < deadline) {
        std::this_thread::sleep_for(kPoll);
    }
    if (!window) {
        std::fprintf(stderr, "quarvel-close-window: no window \"%s\" in %d s\n", title.c_str(),
                     seconds);
        XCloseDisplay(display);
        return 1;
    }
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    if (!TakesCloseRequests(display, *window, deleteWindow)) {
        std::fprintf(stderr, "quarvel-close-window: \"%s\" takes no close request\n",
                     title.c_str());
        XCloseDisplay(display);
        return 1;
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = *window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(deleteWindow);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, *window, False, NoEventMask, &event);
    XFlush(display);
    std::printf("closed \"%s\"\n", title.c_str());
    XCloseDisplay(display);
    return 0;
}
