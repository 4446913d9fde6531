// A started display over the null presenter, released after each test, and a few pixel helpers.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/Report.h"
#include "platform/null/NullPresenter.h"
#include "draw/Display.h"
#include "draw/Offscreen.h"

class DisplayFixture : public ::testing::Test {
protected:
    void SetUp() override {
        auto presenter = std::make_unique<platform::NullPresenter>();
        presenter_ = presenter.get();
        ASSERT_TRUE(StartDisplay(std::move(presenter)));
        ClearRecentReports();
    }
    void TearDown() override { ReleaseDisplay(); }

    platform::NullPresenter* presenter_ = nullptr;
};

// The pixels of a rectangle of an offscreen as rows of text, one character per pixel: '.' for
// index 0, '0'-'9' and 'a'-'z' for 1 to 35, '#' above. Tables of cases compare these.
inline std::vector<std::string> Rows(const Offscreen& screen, int32_t left, int32_t top, int32_t right,
                                     int32_t bottom) {
    std::vector<std::string> rows;
    for (int32_t y = top; y < bottom; ++y) {
        std::string row;
        for (int32_t x = left; x < right; ++x) {
            const uint8_t p = screen.GetPixel(x, y);
            row += p == 0 ? '.' : p < 10 ? static_cast<char>('0' + p) : p < 36 ? static_cast<char>('a' + p - 10) : '#';
        }
        rows.push_back(row);
    }
    return rows;
}
