#pragma once

namespace baud430::cli {

// Exit codes, fixed and documented in --help and the README. Plain numbers, as main returns them.
inline constexpr int kSuccess = 0;  ///< results printed
inline constexpr int kMessage = 1;  ///< the calculation ended in a message
inline constexpr int kUsage = 2;    ///< the command line was not understood
inline constexpr int kWriteFailed =
    3;  ///< the results could not be written (a full disk, a closed pipe)

}  // namespace baud430::cli
