#include "engine/exactmath/slowpath.h"

#include <mpfr.h>
#include <pthread.h>

namespace exactmath::slow {

namespace {

// MPFR's caches of a thread (the constants it computed) go when the thread ends. A key of the
// thread library's, not a thread_local object: with emulated thread-local storage (MinGW's)
// such an object may be freed before its destructor runs.
void freeCaches(void *)
{
    mpfr_free_cache2(MPFR_FREE_LOCAL_CACHE);
}

void freeCachesAtThreadEnd()
{
    static const pthread_key_t key = [] {
        pthread_key_t created{};
        pthread_key_create(&created, freeCaches);
        return created;
    }();
    if (!pthread_getspecific(key))
        pthread_setspecific(key, &key); // any value but null has the destructor called
}

// An MPFR number of a double's precision, its limbs in itself: nothing to allocate or free.
class Number {
public:
    Number()
    {
        mpfr_custom_init(limbs_, 53);
        mpfr_custom_init_set(value_, MPFR_ZERO_KIND, 0, 53, limbs_);
    }
    Number(const Number &) = delete;
    Number &operator=(const Number &) = delete;
    mpfr_ptr get() { return value_; }

private:
    static constexpr int Limbs = (53 + GMP_NUMB_BITS - 1) / GMP_NUMB_BITS;
    mp_limb_t limbs_[Limbs];
    mpfr_t value_;
};

// The exponent range of doubles while a function runs, from the smallest subnormal,
// 2^-1074 = 0.5 * 2^-1073, to just below 2^1024; MPFR's own range (per thread) after.
struct Range {
    mpfr_exp_t emin = mpfr_get_emin(), emax = mpfr_get_emax();
    Range()
    {
        mpfr_set_emin(-1073);
        mpfr_set_emax(1024);
    }
    ~Range()
    {
        mpfr_set_emin(emin);
        mpfr_set_emax(emax);
    }
    Range(const Range &) = delete;
    Range &operator=(const Range &) = delete;
};

// Rounded once more onto the subnormals' coarser grid where the result lies there, taking the
// first rounding's direction into account, so that the double is the exact value rounded once.
double rounded(Number &result, int ternary)
{
    ternary = mpfr_check_range(result.get(), ternary, MPFR_RNDN);
    mpfr_subnormalize(result.get(), ternary, MPFR_RNDN);
    return mpfr_get_d(result.get(), MPFR_RNDN);
}

template <typename Function>
double unary(Function function, double x)
{
    freeCachesAtThreadEnd();
    const Range range;
    Number a, result;
    mpfr_set_d(a.get(), x, MPFR_RNDN); // exact: 53 bits hold any double
    return rounded(result, function(result.get(), a.get(), MPFR_RNDN));
}

template <typename Function>
double binary(Function function, double x, double y)
{
    freeCachesAtThreadEnd();
    const Range range;
    Number a, b, result;
    mpfr_set_d(a.get(), x, MPFR_RNDN);
    mpfr_set_d(b.get(), y, MPFR_RNDN);
    return rounded(result, function(result.get(), a.get(), b.get(), MPFR_RNDN));
}

} // namespace

double Sin(double x)
{
    return unary(mpfr_sin, x);
}

double Cos(double x)
{
    return unary(mpfr_cos, x);
}

double Hypot(double x, double y)
{
    return binary(mpfr_hypot, x, y);
}

double Log(double x)
{
    return unary(mpfr_log, x);
}

double Log1p(double x)
{
    return unary(mpfr_log1p, x);
}

double Log2(double x)
{
    return unary(mpfr_log2, x);
}

double Exp2(double x)
{
    return unary(mpfr_exp2, x);
}

double Pow(double x, double y)
{
    return binary(mpfr_pow, x, y);
}

} // namespace exactmath::slow
