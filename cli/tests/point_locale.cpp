// Every test of the command line runs under LC_ALL=C.UTF-8, so that "." is the decimal separator
// whatever the locale of the machine running them. (Set here rather than in CTest's ENVIRONMENT,
// which gtest_discover_tests cannot give more than one variable.)

#include <cstdlib>

namespace {

const int kPointLocale = setenv("LC_ALL", "C.UTF-8", 1);

}  // namespace
