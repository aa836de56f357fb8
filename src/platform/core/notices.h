#pragma once
// What happened to the player that the screen alone does not tell: an item taken or used, a door
// opened, damage, death. Gameplay posts each one as it happens (engine().notices().post("damage",
// "10")); the scripted runner writes them into its transcript, and tests may listen too. Posting
// with nobody listening costs nothing more than the call.

#include <functional>
#include <string_view>
#include <vector>

namespace gloam {

// The kinds the game posts, so that the transcript reads the same everywhere.
namespace notice {
inline constexpr std::string_view kItemTaken = "item taken"; // detail: the item's name
inline constexpr std::string_view kItemUsed = "item used";   // detail: the item's name
inline constexpr std::string_view kDoorOpened = "door opened";
inline constexpr std::string_view kDamage = "damage"; // detail: the amount
inline constexpr std::string_view kDeath = "death";
} // namespace notice

class Notices {
  public:
    using Listener = std::function<void(std::string_view kind, std::string_view detail)>;

    void post(std::string_view kind, std::string_view detail = {});

    // Listeners hear every later post, in the order they were added. Returns what removes it.
    int listen(Listener listener);
    void stopListening(int id);

  private:
    struct Entry {
        int id;
        Listener listener;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

} // namespace gloam
