#pragma once

namespace baud430::cli {

/// Exit codes, fixed and documented in --help and the README.
enum ExitCode : int {
    kSuccess = 0,      ///< results printed
    kMessage = 1,      ///< the calculation ended in a message
    kUsage = 2,        ///< the command line was not understood
    kWriteFailed = 3,  ///< the results could not be written (a full disk, a closed pipe)
};

}  // namespace baud430::cli
