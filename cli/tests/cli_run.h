#pragma once
// The command line run in-process, with its outputs caught.

#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_app.h"

namespace baud430::cli {

using Args = std::vector<std::string>;

struct Outcome {
    int code;
    std::string out, err;
};

inline Outcome RunWith(std::vector<std::string> args)
{
    args.insert(args.begin(), "baud430-cli");
    std::ostringstream out, err;
    const int code = Run(args, out, err);
    return {code, out.str(), err.str()};
}

}  // namespace baud430::cli
