#pragma once

// The names and avatars computer seats use are prepared with the backend's answers, next to
// the request that fetches them.

#include "profile/backend/FakeUsers.hpp"
