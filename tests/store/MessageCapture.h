/*
 * Routes each message to a list guarded by a mutex while the object lives, then sets an empty
 * handler, so captures must not overlap.
 */
#pragma once
// Collects what the data core would show in message boxes, for the length of a test.

#include <mutex>
#include <string>
#include <vector>

#include "MessageSink.h"

class MessageCapture {
public:
    MessageCapture() {
        MessageSink::SetHandler([this](const std::string& text, MessageSink::Icon) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_texts.push_back(text);
        });
    }
    ~MessageCapture() { MessageSink::SetHandler({}); }
    // The handler holds this object's address, so a copy would receive nothing, yet its destructor
    // would still clear the handler.
    MessageCapture(const MessageCapture&) = delete;
    MessageCapture& operator=(const MessageCapture&) = delete;

    std::vector<std::string> Texts() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_texts;
    }
    size_t Count() const { return Texts().size(); }
    void Clear() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_texts.clear();
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_texts;
};
