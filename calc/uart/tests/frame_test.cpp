/*
 * Checks that ParseFrame turns a notation such as 7e2 into the bit names in the order sent, with
 * the address bit before parity, and returns an empty optional for malformed text.
 */
#include "calc/uart/frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace baud430 {
namespace {

TEST(Frame, NotationsAndTheirBits)
{
    const struct {
        const char* notation;
        bool address;
        std::vector<std::string> bits;
    } cases[] = {
        {"8N1", false, {"start", "D0", "D1", "D2", "D3", "D4", "D5", "D6", "D7", "stop1"}},
        {"7e2",
         false,
         {"start", "D0", "D1", "D2", "D3", "D4", "D5", "D6", "parity", "stop1", "stop2"}},
        {"8O2",
         true,
         {"start", "D0", "D1", "D2", "D3", "D4", "D5", "D6", "D7", "address", "parity", "stop1",
          "stop2"}},
    };
    for (const auto& c : cases) {
        const auto frame = ParseFrame(c.notation, c.address);
        ASSERT_TRUE(frame.has_value()) << c.notation;
        EXPECT_EQ(frame->bitNames(), c.bits) << c.notation;
    }
    // Parsing accepts a lower-case parity letter, but notation() gives it back in upper case.
    EXPECT_EQ(ParseFrame("7e2")->notation(), "7E2");
    EXPECT_EQ(ParseFrame("8O2", true)->notation(), "8O2+address");
    // The whole string must match: "8N1 " and "8n10" begin with a valid frame and are still
    // rejected.
    for (const char* bad : {"", "8N", "8N3", "9N1", "6N1", "8X1", "8N1 ", "8 N1", "8n10", "81N"})
        EXPECT_FALSE(ParseFrame(bad).has_value()) << bad;
}

}  // namespace
}  // namespace baud430
