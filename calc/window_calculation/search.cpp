#include "calc/window_calculation/search.h"

#include <cstdlib>

#include "calc/numeric/numeric_model.h"

namespace baud430 {

TCalcResult SearchDivisorAndModulation(float F, float B, const PeriodObserver& observer)
{
    TCalcResult r;
    const std::int32_t D = (ext(F) / ext(B)).truncate();
    r.Divisor = D;
    if (D < 3) {
        r.Status = csClockTooLow;
        return r;
    }

    // T: the ideal bit period; S: a short period of D cycles; L: a long period of D + 1 cycles.
    // D + 1 is formed in 64 bits, so that no divisor can wrap it to a negative period.
    const Extended one = ext(std::int64_t{1});
    const float T = (one / ext(B)).toSingle();
    const float S = (one / (ext(F) / ext(std::int64_t{D}))).toSingle();
    const float L = (one / (ext(F) / ext(std::int64_t{D} + 1))).toSingle();

    const Extended hundred = ext(std::int64_t{100});
    float I = 0.0f;
    float A = 0.0f;
    for (int i = 0; i < kCharacterPeriods; ++i) {
        I = (ext(T) + ext(I)).toSingle();
        const float e0 = ((ext(A) + ext(S) - ext(I)) / ext(T) * hundred).toSingle();
        const float e1 = ((ext(A) + ext(L) - ext(I)) / ext(T) * hundred).toSingle();
        const std::int32_t k0 = ext(e0).truncate();
        const std::int32_t k1 = ext(e1).truncate();

        // Whole percents decide, and a tie keeps the short period.
        const bool isLong = std::llabs(k1) < std::llabs(k0);
        A = (ext(isLong ? L : S) + ext(A)).toSingle();
        const float e = isLong ? e1 : e0;
        r.Choices[static_cast<std::size_t>(i)] = isLong ? 1 : 0;

        if (!(r.MaxPositiveError >= e))
            r.MaxPositiveError = e;
        if (r.MaxNegativeError > e)
            r.MaxNegativeError = e;

        if (observer)
            observer({i, I, e0, e1, k0, k1, isLong ? 1 : 0, A});
    }

    for (int i = 0; i < 8; ++i)
        r.Modulation |= r.Choices[static_cast<std::size_t>(i)] << i;
    r.Status = csOk;
    return r;
}

}  // namespace baud430
