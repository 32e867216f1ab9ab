# The register calculation evaluates in the x87 extended format: natively where long double is
# that format, through MPFR everywhere else (and wherever BAUD430_MPFR is asked for).
include(CheckCXXSourceCompiles)
check_cxx_source_compiles("
#include <cfloat>
static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384 && LDBL_MIN_EXP == -16381);
int main() { return 0; }" BAUD430_LONG_DOUBLE_IS_X87_EXTENDED)
if(NOT BAUD430_LONG_DOUBLE_IS_X87_EXTENDED AND NOT BAUD430_MPFR)
  message(STATUS "long double is not the x87 extended format here: the numeric model uses MPFR")
  set(BAUD430_MPFR ON CACHE BOOL "Back the numeric model with MPFR" FORCE)
endif()
