#include "cli/record.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

#include "cli/commands/steps.h"

namespace baud430::cli {
namespace {

using Json = nlohmann::json;

/// Two rows, one of them kept out of the table, with a column for each combination of forms that
/// the commands use.
Records<Json> Fixture()
{
    Records<Json> r;
    r.columns = {{"baud", "baud", "baud"},
                 {"", "status", "status", kInCsv | kInJson},
                 {"TX max", "tx_error_max", "tx_error_max"},
                 {"", "", "reason", kInTable | kInJson},
                 {"m", "", "", kInTable}};
    r.records.push_back(
        {{{"9600", 9600}, {"ok", "ok"}, {"3.13", 3.13}, {"", nullptr}, {"m0=1", nullptr}}});
    r.records.push_back({{{"921600", 921600},
                          {"refused", "refused"},
                          {"", nullptr},
                          {"too fast, \"N\" 0.04", "too fast, \"N\" 0.04"},
                          {"", nullptr}},
                         false});
    return r;
}

TEST(Records, EachFormWritesItsColumnsFromTheSameCells)
{
    const Records<Json> r = Fixture();
    EXPECT_EQ(r.tableRows(),
              (std::vector<Row>{{"baud", "TX max", "", "m"}, {"9600", "3.13", "", "m0=1"}}));
    EXPECT_EQ(r.csv(), "baud,status,tx_error_max\r\n9600,ok,3.13\r\n921600,refused,\r\n");
    // A null cell leaves its member out; the row kept out of the table is in JSON.
    EXPECT_EQ(r.json(), Json::parse(R"([{"baud":9600,"status":"ok","tx_error_max":3.13},
        {"baud":921600,"status":"refused","reason":"too fast, \"N\" 0.04"}])"));
}

TEST(Records, NoRowsStillHaveHeadings)
{
    Records<Json> r = Fixture();
    r.records.clear();
    EXPECT_EQ(r.tableRows(), (std::vector<Row>{{"baud", "TX max", "", "m"}}));
    EXPECT_EQ(r.csv(), "baud,status,tx_error_max\r\n");
    EXPECT_EQ(r.json(), Json::array());
}

TEST(NumberAsPrinted, TheNumberJsonReadsFromTheText)
{
    // Percentages as the commands print them, the most digits it takes, and digits on which a
    // quotient rounded twice would err.
    for (const std::string text :
         {"+0.70", "-4.78", "0.0326", "-0.00", "+0.00", "12", "-5", "0", "99.99", "-100.00",
          "1.015", "0.1", "123456789.123456", "-999999999999.999", "0.000000000000001",
          "8.123456789012", "0.0000000000000000000001", "900719925474099"})
        EXPECT_EQ(NumberAsPrinted(text).dump(),
                  Json::parse(text[0] == '+' ? text.substr(1) : text).dump())
            << text;
    for (const std::string text : {"", "+", ".", "1.2.3", "1e5", "0x10", "1234567890123456",
                                   "0.1234567890123456", "0.00000000000000000000001", "12 "})
        EXPECT_THROW(NumberAsPrinted(text), std::invalid_argument) << text;
}

}  // namespace
}  // namespace baud430::cli
