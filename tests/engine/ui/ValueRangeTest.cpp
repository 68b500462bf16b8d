/*
 * Checks that fractions given to an image and a scrollbar are limited to the range 0 to 1, and
 * that the scrollbar's handler hears of a value only when the stored one changes.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "UiTestScene.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Scrollbar.hpp"

using namespace engine;

namespace {

struct ValueRange : engine::testing::UiTestScene {};

TEST_F(ValueRange, FillAmountScrollValueAndHandleSizeStayWithinZeroToOne) {
    struct Case {
        float given, kept;
    };
    // NaN needs a rule of its own: it compares false with both limits, so a plain clamp would let
    // it through; here it becomes 0.
    const Case cases[] = {{-0.5f, 0},
                          {0.3f, 0.3f},
                          {1.7f, 1},
                          {std::numeric_limits<float>::infinity(), 1},
                          {-std::numeric_limits<float>::infinity(), 0},
                          {std::numeric_limits<float>::quiet_NaN(), 0}};
    auto& image = element("bar", {}, {100, 10}).addComponent<Image>();
    auto& scrollbar = element("scroll", {}, {10, 100}).addComponent<Scrollbar>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        image.setFillAmount(c.given);
        scrollbar.setValue(c.given);
        scrollbar.setSize(c.given);
        EXPECT_EQ(image.fillAmount(), c.kept);
        EXPECT_EQ(scrollbar.value(), c.kept);
        EXPECT_EQ(scrollbar.size(), c.kept);
    }
}

TEST_F(ValueRange, ScrollbarReportsOnlyRealChanges) {
    auto& scrollbar = element("scroll", {}, {10, 100}).addComponent<Scrollbar>();
    std::vector<float> heard;
    scrollbar.onValueChanged = [&](float v) { heard.push_back(v); };
    // The comparison comes after clamping: 2.0 is stored as 1 and heard, 3.0 is 1 again and stays
    // silent, so five calls give three reports.
    for (float v : {0.5f, 0.5f, 2.0f, 3.0f, 0.0f}) scrollbar.setValue(v);
    EXPECT_EQ(heard, (std::vector<float>{0.5f, 1.0f, 0.0f}));
}

}  // namespace
