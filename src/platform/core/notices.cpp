#include "platform/core/notices.h"

#include <algorithm>

namespace gloam {

void Notices::post(std::string_view kind, std::string_view detail) {
    if (listeners_.empty()) return;
    // A listener may add or remove listeners: call over a copy.
    const std::vector<Entry> now = listeners_;
    for (const Entry& e : now)
        e.listener(kind, detail);
}

int Notices::listen(Listener listener) {
    listeners_.push_back({nextId_, std::move(listener)});
    return nextId_++;
}

void Notices::stopListening(int id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

} // namespace gloam
