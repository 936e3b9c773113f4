#include "platform/ProcessWindow.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/ErrorTrap.h"
#include "platform/LazyLibrary.h"
#include "platform/Process.h"

namespace platform {

namespace {

// The X client library, opened only when a window is looked for: the programs that never ask
// start without it.
LazyLibrary xcbLibrary("libxcb.so.1");
#define XCB(function) ZEPRA_LAZY(xcbLibrary, function)

template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

struct Desconectar {
    void operator()(xcb_connection_t* c) const { XCB(xcb_disconnect)(c); }
};

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    const auto pedido = XCB(xcb_intern_atom)(c, 1, static_cast<uint16_t>(std::string(name).size()), name);
    Reply<xcb_intern_atom_reply_t> r(XCB(xcb_intern_atom_reply)(c, pedido, nullptr), &std::free);
    return r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// The process that says it owns the window (_NET_WM_PID); 0 when it says nothing.
long pidOf(xcb_connection_t* c, xcb_window_t w, xcb_atom_t netWmPid) {
    const auto pedido = XCB(xcb_get_property)(c, 0, w, netWmPid, XCB_ATOM_CARDINAL, 0, 1);
    Reply<xcb_get_property_reply_t> r(XCB(xcb_get_property_reply)(c, pedido, nullptr), &std::free);
    if (!r || r->format != 32 || XCB(xcb_get_property_value_length)(r.get()) < 4) return 0;
    return static_cast<long>(*static_cast<uint32_t*>(XCB(xcb_get_property_value)(r.get())));
}

// The window itself when the process owns it, else, looking inside, the first window of it one
// level down (a window manager's frame holds the client's window).
uint32_t ownedWindow(xcb_connection_t* c, xcb_window_t w, long pid, xcb_atom_t netWmPid, bool lookInside) {
    if (pidOf(c, w, netWmPid) == pid) return w;
    if (!lookInside) return 0;
    Reply<xcb_query_tree_reply_t> arbol(XCB(xcb_query_tree_reply)(c, XCB(xcb_query_tree)(c, w), nullptr), &std::free);
    if (!arbol) return 0;
    const xcb_window_t* hijos = XCB(xcb_query_tree_children)(arbol.get());
    for (int i = 0; i < XCB(xcb_query_tree_children_length)(arbol.get()); ++i)
        if (uint32_t v = ownedWindow(c, hijos[i], pid, netWmPid, false)) return v;
    return 0;
}

uint32_t firstWindowOf(long pid) {
    std::unique_ptr<xcb_connection_t, Desconectar> c(XCB(xcb_connect)(nullptr, nullptr));
    if (!c || XCB(xcb_connection_has_error)(c.get())) return 0;
    const xcb_atom_t netWmPid = atom(c.get(), "_NET_WM_PID");
    if (netWmPid == XCB_ATOM_NONE) return 0;
    for (auto s = XCB(xcb_setup_roots_iterator)(XCB(xcb_get_setup)(c.get())); s.rem; XCB(xcb_screen_next)(&s)) {
        const auto pedido = XCB(xcb_query_tree)(c.get(), s.data->root);
        Reply<xcb_query_tree_reply_t> arbol(XCB(xcb_query_tree_reply)(c.get(), pedido, nullptr), &std::free);
        if (!arbol) continue;
        const xcb_window_t* ventanas = XCB(xcb_query_tree_children)(arbol.get());
        for (int i = 0; i < XCB(xcb_query_tree_children_length)(arbol.get()); ++i)
            if (uint32_t v = ownedWindow(c.get(), ventanas[i], pid, netWmPid, true)) return v;
    }
    return 0;
}

}  // namespace

uint32_t topLevelWindowOf(long pid) {
    if (pid <= 0 || processEnded(pid) || !std::getenv("DISPLAY")) return 0;
    // Without the X client library there is no window to find.
    return trapQuietOr(uint32_t{0}, [&] { return firstWindowOf(pid); });
}

}  // namespace platform
