#include "MessageSink.h"

#include <cstdio>
#include <mutex>

#include "Strings.h"

namespace {
std::mutex g_mutex;
MessageSink::Handler g_handler;
}  // namespace

namespace MessageSink {

void Show(const std::string& text, Icon icon) {
    Handler handler;
    {
        // The handler is copied under the lock and called outside it, so it may itself call Show
        // or SetHandler.
        std::lock_guard<std::mutex> lock(g_mutex);
        handler = g_handler;
    }
    if (handler) {
        handler(text, icon);
        return;
    }
    std::fprintf(stderr, "%s: %s\n", Strings::Load(IDS_PRODUCT).c_str(), text.c_str());
}

void ShowId(StringId id, Icon icon) { Show(Strings::Load(id), icon); }

void SetHandler(Handler handler) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_handler = std::move(handler);
}

}  // namespace MessageSink
