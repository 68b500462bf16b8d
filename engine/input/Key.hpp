#pragma once

namespace engine {

// The keys the game reacts to. Escape is also what the phone's back button sends.
enum class Key { Backspace, Enter, Escape };

}  // namespace engine
