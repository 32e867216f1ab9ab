#include "cli/record.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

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

}  // namespace
}  // namespace baud430::cli
