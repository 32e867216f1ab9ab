#include "calc/numeric/extended_mpfr.h"

#include <cstdint>
#include <cstring>
#include <stdint.h>  // before mpfr.h: its intmax_t functions

#define MPFR_USE_INTMAX_T 1
#include <mpfr.h>

#include <climits>

#ifndef GMP_NUMB_BITS  // mini-gmp, under MPFR in the WebAssembly build, names only the limb type
#define GMP_NUMB_BITS (static_cast<int>(sizeof(mp_limb_t) * CHAR_BIT))
#endif

namespace baud430 {
namespace {

constexpr mpfr_prec_t kPrecision = 64;
constexpr int kLimbs = (64 + GMP_NUMB_BITS - 1) / GMP_NUMB_BITS;
static_assert(GMP_NUMB_BITS == 64 || GMP_NUMB_BITS == 32, "GMP limbs of 32 or 64 bits");

// Exponent ranges in MPFR's convention (value = 0.1... x 2^exponent), with subnormals below the
// normal range: the x87 extended format and the IEEE single.
constexpr mpfr_exp_t kExtendedEmin = -16444;  // 2^-16445, the smallest extended subnormal
constexpr mpfr_exp_t kExtendedEmax = 16384;
constexpr mpfr_exp_t kSingleEmin = -148;  // 2^-149, the smallest single subnormal
constexpr mpfr_exp_t kSingleEmax = 128;

/// Sets MPFR's exponent range for the life of the object and restores the one before.
class ExponentRange {
public:
    ExponentRange(mpfr_exp_t emin, mpfr_exp_t emax) : emin_(mpfr_get_emin()), emax_(mpfr_get_emax())
    {
        mpfr_set_emin(emin);
        mpfr_set_emax(emax);
    }
    ~ExponentRange()
    {
        mpfr_set_emin(emin_);
        mpfr_set_emax(emax_);
    }
    ExponentRange(const ExponentRange&) = delete;
    ExponentRange& operator=(const ExponentRange&) = delete;

private:
    mpfr_exp_t emin_, emax_;
};

/// An MPFR number of `kPrecision` bits whose limbs live in this object.
class Number {
public:
    Number() { set(Extended()); }
    explicit Number(Extended value) { set(value); }

    mpfr_ptr get() { return x_; }

    /// The value, after rounding it into the extended format's subnormal range.
    Extended value(int ternary)
    {
        mpfr_subnormalize(x_, ternary, MPFR_RNDN);
        return read();
    }

    Extended read() const
    {
        const bool negative = mpfr_signbit(x_) != 0;
        if (mpfr_nan_p(x_))
            return Extended(Extended::Kind::NaN, false, 0, 0);
        if (mpfr_inf_p(x_))
            return Extended(Extended::Kind::Infinite, negative, 0, 0);
        if (mpfr_zero_p(x_))
            return Extended(Extended::Kind::Zero, negative, 0, 0);
        std::uint64_t significand = 0;
        for (int i = kLimbs - 1; i >= 0; --i)
            significand =
                (GMP_NUMB_BITS == 64 ? 0 : significand << (GMP_NUMB_BITS % 64)) | limbs_[i];
        return Extended(Extended::Kind::Regular, negative,
                        static_cast<std::int32_t>(mpfr_get_exp(x_)), significand);
    }

private:
    void set(Extended value)
    {
        std::uint64_t significand = value.significand();
        for (int i = 0; i < kLimbs; ++i) {
            limbs_[i] = static_cast<mp_limb_t>(significand);
            significand = GMP_NUMB_BITS == 64 ? 0 : significand >> (GMP_NUMB_BITS % 64);
        }
        int kind = MPFR_ZERO_KIND;
        switch (value.kind()) {
        case Extended::Kind::Zero: kind = MPFR_ZERO_KIND; break;
        case Extended::Kind::Regular: kind = MPFR_REGULAR_KIND; break;
        case Extended::Kind::Infinite: kind = MPFR_INF_KIND; break;
        case Extended::Kind::NaN: kind = MPFR_NAN_KIND; break;
        }
        mpfr_custom_init(limbs_, kPrecision);
        mpfr_custom_init_set(x_, value.signBit() ? -kind : kind, value.exponent(), kPrecision,
                             limbs_);
    }

    mp_limb_t limbs_[kLimbs];
    mpfr_t x_;
};

using BinaryOperation = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);

Extended Apply(BinaryOperation operation, Extended a, Extended b)
{
    ExponentRange range(kExtendedEmin, kExtendedEmax);
    Number x(a), y(b), r;
    return r.value(operation(r.get(), x.get(), y.get(), MPFR_RNDN));
}

}  // namespace

Extended Extended::of(float v)
{
    ExponentRange range(kExtendedEmin, kExtendedEmax);
    Number r;
    return r.value(mpfr_set_flt(r.get(), v, MPFR_RNDN));
}

Extended Extended::of(double v)
{
    ExponentRange range(kExtendedEmin, kExtendedEmax);
    Number r;
    return r.value(mpfr_set_d(r.get(), v, MPFR_RNDN));
}

Extended Extended::of(std::int64_t v)
{
    ExponentRange range(kExtendedEmin, kExtendedEmax);
    Number r;
    return r.value(mpfr_set_sj(r.get(), v, MPFR_RNDN));
}

Extended operator+(Extended a, Extended b)
{
    return Apply(mpfr_add, a, b);
}
Extended operator-(Extended a, Extended b)
{
    return Apply(mpfr_sub, a, b);
}
Extended operator*(Extended a, Extended b)
{
    return Apply(mpfr_mul, a, b);
}

Extended operator/(Extended a, Extended b)
{
    if (b.kind() == Extended::Kind::Zero)
        throw FloatingPointFault(a.kind() == Extended::Kind::Zero ? "invalid operation: 0/0"
                                                                  : "division by zero");
    return Apply(mpfr_div, a, b);
}

bool operator==(Extended a, Extended b)
{
    ExponentRange range(kExtendedEmin, kExtendedEmax);
    Number x(a), y(b);
    return mpfr_equal_p(x.get(), y.get()) != 0;
}

float Extended::toSingle() const
{
    if (kind_ == Kind::NaN)
        throw FloatingPointFault("invalid operation");
    // Round to 24 bits in the extended range, where this value lies; then narrow the range to
    // the single's, which catches overflow and rounds into the subnormals without rounding twice.
    ExponentRange extended(kExtendedEmin, kExtendedEmax);
    Number x(*this);
    mp_limb_t limbs[1];
    mpfr_t single;
    mpfr_custom_init(limbs, 24);
    mpfr_custom_init_set(single, MPFR_ZERO_KIND, 0, 24, limbs);
    int ternary = mpfr_set(single, x.get(), MPFR_RNDN);
    float result = 0.0f;
    {
        ExponentRange narrow(kSingleEmin, kSingleEmax);
        ternary = mpfr_check_range(single, ternary, MPFR_RNDN);
        mpfr_subnormalize(single, ternary, MPFR_RNDN);
        if (mpfr_inf_p(single))
            throw FloatingPointFault("overflow on store");
        result = mpfr_get_flt(single, MPFR_RNDN);
    }
    return result;
}

std::int32_t Extended::truncate() const
{
    if (kind_ == Kind::Zero)
        return 0;
    if (kind_ != Kind::Regular)
        return INT32_MIN;
    ExponentRange range(kExtendedEmin, kExtendedEmax);
    Number x(*this);
    // Both bounds are exact doubles; MPFR's long-sized calls would differ where long has 32 bits.
    if (mpfr_cmp_d(x.get(), -2147483649.0) > 0 && mpfr_cmp_d(x.get(), 2147483648.0) < 0)
        return static_cast<std::int32_t>(mpfr_get_sj(x.get(), MPFR_RNDZ));
    return INT32_MIN;
}

std::optional<Extended> Extended::fromDecimalText(const std::string& normalized)
{
    ExponentRange range(kExtendedEmin, kExtendedEmax);
    Number r;
    const Extended value =
        r.value(mpfr_strtofr(r.get(), normalized.c_str(), nullptr, 10, MPFR_RNDN));
    if (value.kind() == Kind::Infinite || value.kind() == Kind::NaN)
        return std::nullopt;
    return value;
}

DecimalDigits Extended::toDecimalDigits(int count) const
{
    const auto n = static_cast<std::size_t>(count < 1 ? 1 : (count > 30 ? 30 : count));
    DecimalDigits out;
    if (kind_ != Kind::Regular) {
        out.digits.assign(n, '0');
        return out;
    }
    ExponentRange range(kExtendedEmin, kExtendedEmax);
    Number x(Extended(Kind::Regular, false, exponent_, significand_));
    mpfr_exp_t exponent = 0;
    char* digits = mpfr_get_str(nullptr, &exponent, 10, n, x.get(), MPFR_RNDN);
    out.digits = digits;
    out.exponent = static_cast<int>(exponent - 1);
    mpfr_free_str(digits);
    return out;
}

BinaryParts Extended::magnitudeParts() const
{
    if (kind_ != Kind::Regular)
        return {};
    return {significand_, static_cast<int>(exponent_ - 64)};
}

}  // namespace baud430
