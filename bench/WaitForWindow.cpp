// Waits until a top-level window of the given name is mapped and prints the moment (the real-time
// clock in milliseconds since the epoch, as `date +%s%3N`), for timing a start from outside.
// Polling with xwininfo instead walks the whole window tree per try, and lags the real map by up
// to a few hundred milliseconds while the program starts.
//
//   orlenta_wait_for_window NAME   prints "ready" once watching, then the time of the map

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>

namespace {

bool HasName(xcb_connection_t* connection, xcb_window_t window, const std::string& name) {
    const auto cookie = xcb_get_property(connection, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    if (!reply) return false;
    const int length = xcb_get_property_value_length(reply.get());
    return length == static_cast<int>(name.size()) &&
           std::memcmp(xcb_get_property_value(reply.get()), name.data(), name.size()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s WINDOW_NAME\n", argv[0]);
        return 2;
    }
    const std::string name = argv[1];
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) return 1;
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    // Every map of a child of the root window is told to us from now on.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);
    std::printf("ready\n");
    std::fflush(stdout);
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event, &std::free);
        if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY) continue;
        const auto* mapped = reinterpret_cast<xcb_map_notify_event_t*>(event);
        if (!HasName(connection, mapped->window, name)) continue;
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000);
        xcb_disconnect(connection);
        return 0;
    }
    return 1;
}
