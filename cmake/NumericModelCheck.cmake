# The register calculation evaluates in the x87 extended format. Stop here, with a clear word,
# on a compiler whose long double is anything else, rather than compute other registers.
include(CheckCXXSourceCompiles)
check_cxx_source_compiles("
#include <cfloat>
static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384 && LDBL_MIN_EXP == -16381);
int main() { return 0; }" BAUD430_LONG_DOUBLE_IS_X87_EXTENDED)
if(NOT BAUD430_LONG_DOUBLE_IS_X87_EXTENDED)
  message(FATAL_ERROR
    "long double on this compiler is not the x87 extended format (64-bit significand), "
    "which the register calculation needs to produce exact results.")
endif()
