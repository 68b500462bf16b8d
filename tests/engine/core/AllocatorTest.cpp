// The programs are linked with mimalloc so that the thousands of small blocks a scene makes
// and drops are cheap. Nothing calls it by name, so a linker that drops "unused" libraries, or
// a library order that lets the C library's malloc win, would lose that silently.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/Scene.hpp"

#if defined(DICERACE_WITH_MIMALLOC)
#include <mimalloc.h>
#endif

namespace {

TEST(Allocator, SmallBlocksOfTheGameComeFromMimalloc) {
#if !defined(DICERACE_WITH_MIMALLOC)
    GTEST_SKIP() << "built without mimalloc (sanitizer builds use the C library's allocator)";
#else
    void* raw = std::malloc(48);
    ASSERT_NE(raw, nullptr);
    std::memset(raw, 0, 48);
    EXPECT_TRUE(mi_is_in_heap_region(raw));
    std::free(raw);

    engine::Engine engine;
    engine.registerScene("s", [](engine::Scene& s) { s.create("a long enough object name"); });
    engine.loadScene("s");
    engine::GameObject* o = engine.scene()->find("a long enough object name");
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(mi_is_in_heap_region(o));
    EXPECT_TRUE(mi_is_in_heap_region(o->name().data()));
#endif
}

}  // namespace
