#pragma once
// Rows of texts as a terminal table or as CSV.

#include <string>
#include <vector>

namespace baud430::cli {

using Row = std::vector<std::string>;

/// Columns padded to their widest text, separated by two spaces: the first left-aligned, the
/// others right-aligned, as numbers are. Trailing blanks are left out.
std::string AlignedTable(const std::vector<Row>& rows);

/// RFC 4180: fields separated by commas, a field with a comma, a quote or a line break put in
/// quotes with its quotes doubled, every line ended by CRLF.
std::string CsvTable(const std::vector<Row>& rows);

}  // namespace baud430::cli
