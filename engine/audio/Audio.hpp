#pragma once

// The audio service the engine owns: a backend (silent when headless) behind one interface.

#include "engine/audio/AudioBackend.hpp"
#include "engine/audio/SilentAudio.hpp"
