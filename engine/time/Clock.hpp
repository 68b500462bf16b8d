#pragma once

// PLACEHOLDER: local and UTC date and time from a clock that tests can set.

namespace engine {

class Clock {};

}  // namespace engine
