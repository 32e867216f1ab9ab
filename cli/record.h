#pragma once
// A command's rows as one model: the columns, and for each row a cell per column that holds the
// value both as text (the terminal table, CSV) and as JSON. Each form is written from the same
// cells, so the three cannot drift apart.

#include <string>
#include <string_view>
#include <vector>

#include "cli/number_format.h"
#include "cli/table_output.h"

namespace baud430::cli {

// The forms a column appears in: bits of Column::forms.
inline constexpr unsigned kInTable = 1;
inline constexpr unsigned kInCsv = 2;
inline constexpr unsigned kInJson = 4;
inline constexpr unsigned kInAll = kInTable | kInCsv | kInJson;

struct Column {
    std::string_view table;  ///< the heading in the terminal table
    std::string_view csv;    ///< the heading in CSV
    std::string_view json;   ///< the member's name in JSON
    unsigned forms = kInAll;
};

/// The columns of a command, and its rows. `Json` is the JSON type the command writes (one that
/// keeps singles as singles, say).
template <class Json> struct Records {
    struct Cell {
        std::string text;  ///< in the terminal table and in CSV
        Json json;         ///< in JSON; a null leaves the member out
    };
    struct Record {
        std::vector<Cell> cells;  ///< one for each column, in their order
        bool inTable = true;      ///< false: CSV and JSON only
    };

    std::vector<Column> columns;
    std::vector<Record> records;

    /// The headings and texts of the table's columns, for AlignedTable.
    std::vector<Row> tableRows() const { return rows(kInTable, &Column::table); }

    /// RFC 4180 text of the CSV columns, headings first.
    std::string csv() const { return CsvTable(rows(kInCsv, &Column::csv)); }

    /// An array of one object for each record.
    Json json() const
    {
        Json array = Json::array();
        for (const Record& record : records) {
            Json object = Json::object();
            for (std::size_t i = 0; i < columns.size(); ++i)
                if ((columns[i].forms & kInJson) && !record.cells[i].json.is_null())
                    object[std::string(columns[i].json)] = record.cells[i].json;
            array.push_back(std::move(object));
        }
        return array;
    }

private:
    std::vector<Row> rows(unsigned form, std::string_view Column::*heading) const
    {
        std::vector<Row> rows(1);
        for (const Column& c : columns)
            if (c.forms & form)
                rows[0].emplace_back(c.*heading);
        for (const Record& record : records) {
            if (form == kInTable && !record.inTable)
                continue;
            Row& row = rows.emplace_back();
            for (std::size_t i = 0; i < columns.size(); ++i)
                if (columns[i].forms & form)
                    row.push_back(record.cells[i].text);
        }
        return rows;
    }
};

/// A percentage in hundredths: its text with `separator`, a number in JSON.
template <class Json>
typename Records<Json>::Cell PercentCell(Hundredths value, std::string_view separator)
{
    return {HundredthsText(value, separator), PercentNumber(value)};
}

}  // namespace baud430::cli
