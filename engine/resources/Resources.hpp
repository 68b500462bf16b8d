#pragma once

// PLACEHOLDER: sprites by resource path.

namespace engine {

class Resources {};

}  // namespace engine
