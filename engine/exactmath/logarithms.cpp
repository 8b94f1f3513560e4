#include "engine/exactmath/doubledouble.h"
#include "engine/exactmath/exactmath.h"
#include "engine/exactmath/slowpath.h"

#include <bit>
#include <cmath>
#include <cstdint>

// The logarithms, correctly rounded; the power of two and pow by the exact path alone (the
// program takes one a gesture, or a frame).
//
// Fast path, for log of a positive normal x, log2 of it, and log1p of v > -1 with 1 + v as an
// exact double-double:
// 1. x = 2^e m, m in [sqrt(1/2), sqrt 2), so that log x = e ln 2 + log m never cancels but
//    where e = 0.
// 2. m = (1/inv) (1 + r): inv from a table, 10 bits near 1/c for c = 1 + i/128 the nearest
//    such point to m (inv = 1 for c = 1, so that next to x = 1 nothing cancels either), and
//    r = m inv - 1 exact as a double-double (the product is exact, and the subtraction by
//    Sterbenz), |r| < 2^-7.3. log m = -log inv + log1p r, the first a table's double-double
//    (within 2^-106 of itself).
// 3. log1p r = r - r^2/2 + r^3 (1/3 - r/4 + ... + r^8/11): r^2 exact (with its cross term of
//    rh and rl), the first two terms as a double-double, the rest (below 2^-20.9 |r|, the
//    series' tail below 2^-82 |r|) in doubles from r rounded, to within 2^-50 of itself:
//    2^-71 |r|, and |r| is at most the result's where e = 0 and i = 0, less otherwise.
// 4. e ln 2 as an exact product of e and ln 2's first 42 bits, plus e times the rest (off by
//    2^-53 of itself, below 2^-85 |e|). The sums are exact but for the low parts' own, below
//    2^-100 of the result.
// So the result is within 2^-71 of itself plus 2^-85 |e|; the bound used, 2^-69 of it plus
// 2^-84 |e|, has room. log2 multiplies by 1/ln 2 as a double-double: 2^-103 more.
// The rounding test takes the result where the bound decides it; MPFR the others, and every
// argument outside the fast path (zero, subnormals, negatives, infinities, NaN).

namespace exactmath {

namespace {

struct Reciprocal {
    double inv, minusLogHi, minusLogLo; // inv, and -log inv as a double-double
};

// For c = 1 + i/128, i = -38 ... 54.
constexpr Reciprocal Reciprocals[] = {
    {0x1.6cp+0, -0x1.686c81e9b14afp-2, 0x1.ddea0f7f58e3dp-57},
    {0x1.68p+0, -0x1.5d1bdbf5809cap-2, -0x1.4236383dc7fe1p-56},
    {0x1.64p+0, -0x1.51aad872df82dp-2, -0x1.3927ac19f55e3p-59},
    {0x1.608p+0, -0x1.478cd5959b3d9p-2, -0x1.37e191a12fb48p-58},
    {0x1.5c8p+0, -0x1.3bdd24eb14b6ap-2, -0x1.2da3c6449a7dp-58},
    {0x1.59p+0, -0x1.31871c9544185p-2, 0x1.51acc4c09b379p-60},
    {0x1.558p+0, -0x1.27161913f853dp-2, -0x1.e3ec2ac9676b8p-57},
    {0x1.52p+0, -0x1.1c898c16999fbp-2, 0x1.0e5c62aff1c44p-60},
    {0x1.4e8p+0, -0x1.11e0e2dad9cb7p-2, -0x1.dc0cc6917022bp-63},
    {0x1.4bp+0, -0x1.071b85fcd590dp-2, -0x1.d1707f97bde8p-58},
    {0x1.478p+0, -0x1.f871b28955045p-3, -0x1.4ad6c8812d31ap-63},
    {0x1.448p+0, -0x1.e598ed5a87e2fp-3, 0x1.a5e78f4c50659p-58},
    {0x1.418p+0, -0x1.d293581b6b3e7p-3, 0x1.c04a2aa97ac8ep-58},
    {0x1.3ep+0, -0x1.bc286742d8cd6p-3, -0x1.4fce744870f55p-58},
    {0x1.3bp+0, -0x1.a8becfc882f19p-3, 0x1.e8c37918c39ebp-58},
    {0x1.38p+0, -0x1.9525a9cf456b4p-3, -0x1.d904c1d4e2e26p-57},
    {0x1.35p+0, -0x1.815c0a14357ebp-3, 0x1.4be48073a0564p-58},
    {0x1.32p+0, -0x1.6d60fe719d21dp-3, 0x1.caae268ecd179p-57},
    {0x1.2f8p+0, -0x1.5c940075972b9p-3, -0x1.adccb73379cc5p-58},
    {0x1.2c8p+0, -0x1.483bccce6e3ddp-3, -0x1.29391fb1b4b22p-57},
    {0x1.2ap+0, -0x1.371fc201e8f74p-3, -0x1.de6cb62af18ap-58},
    {0x1.27p+0, -0x1.2266f190a5acbp-3, -0x1.f547bf1809e88p-57},
    {0x1.248p+0, -0x1.10f8e422539b1p-3, -0x1.8f798d39f1b7dp-58},
    {0x1.22p+0, -0x1.fec9131dbeabbp-4, 0x1.5746b9981b36cp-58},
    {0x1.1f8p+0, -0x1.db5270187d927p-4, -0x1.e15ab8607d2acp-58},
    {0x1.1dp+0, -0x1.b78c82bb0eda1p-4, -0x1.0878cf0327e21p-61},
    {0x1.1a8p+0, -0x1.9375e55595edep-4, 0x1.e463f9e4dd92p-59},
    {0x1.18p+0, -0x1.6f0d28ae56b4cp-4, 0x1.906d99184b992p-58},
    {0x1.158p+0, -0x1.4a50d3aa1b04p-4, -0x1.ecf768c1dd57bp-61},
    {0x1.138p+0, -0x1.2cb0283f5de1fp-4, 0x1.d359a8fde8adep-60},
    {0x1.11p+0, -0x1.075983598e471p-4, -0x1.80da5333c45b8p-59},
    {0x1.0fp+0, -0x1.d276b8adb0b52p-5, -0x1.1e3c53257fd47p-61},
    {0x1.0c8p+0, -0x1.868a83083f6cfp-5, 0x1.d09a5634943dbp-61},
    {0x1.0a8p+0, -0x1.494acc34d911cp-5, -0x1.e295bf491ccc5p-59},
    {0x1.088p+0, -0x1.0b94f7c196176p-5, -0x1.da43f761f4dc4p-59},
    {0x1.06p+0, -0x1.7b91b07d5b11bp-6, 0x1.5b602ace3a51p-60},
    {0x1.04p+0, -0x1.fc0a8b0fc03e4p-7, 0x1.83092c59642a1p-62},
    {0x1.02p+0, -0x1.fe02a6b106789p-8, 0x1.e44b7e3711ebfp-67},
    {0x1p+0, 0x0p+0, 0x0p+0},
    {0x1.fcp-1, 0x1.010157588de71p-7, 0x1.46662d417cedp-62},
    {0x1.f8p-1, 0x1.0205658935847p-6, 0x1.27c8e8416e71fp-60},
    {0x1.f48p-1, 0x1.74321d3d006d3p-6, -0x1.96f016b887bf4p-60},
    {0x1.f08p-1, 0x1.f7a9b16782856p-6, -0x1.36c720c147756p-60},
    {0x1.edp-1, 0x1.35c8bfaa1306bp-5, -0x1.50830a65543a4p-63},
    {0x1.e9p-1, 0x1.788595a3577bap-5, 0x1.e5ef898b67923p-59},
    {0x1.e58p-1, 0x1.b35dd9b58baadp-5, -0x1.6526154e379dfp-61},
    {0x1.e2p-1, 0x1.eea31c006b87cp-5, -0x1.3e4fc93b7b66cp-59},
    {0x1.de8p-1, 0x1.152b799bb3cc9p-4, -0x1.948381841487fp-58},
    {0x1.dbp-1, 0x1.333d7f8183f4bp-4, 0x1.a92afc8ef70b1p-58},
    {0x1.d78p-1, 0x1.518874226130ap-4, 0x1.d96258b3d8a8fp-60},
    {0x1.d4p-1, 0x1.700d30aeac0e1p-4, -0x1.72566212cdd05p-61},
    {0x1.d1p-1, 0x1.8a6477a91dc29p-4, -0x1.fa83214904842p-59},
    {0x1.cd8p-1, 0x1.a956d3ecade63p-4, 0x1.e5300b12bd55ep-58},
    {0x1.ca8p-1, 0x1.c40d6425a5cb1p-4, 0x1.21d1930dc8acdp-60},
    {0x1.c7p-1, 0x1.e3707ee30487bp-4, 0x1.09ccecd579d99p-58},
    {0x1.c4p-1, 0x1.fe89139dbd566p-4, -0x1.ac9f4215f9393p-58},
    {0x1.c1p-1, 0x1.0ce7ecdccc28dp-3, -0x1.692a0055dc959p-57},
    {0x1.bep-1, 0x1.1aa2b7e23f72ap-3, -0x1.c6ef1d9b2ef7ep-59},
    {0x1.bbp-1, 0x1.28753bc11aba5p-3, -0x1.6394d9fa33311p-57},
    {0x1.b8p-1, 0x1.365fcb0159016p-3, 0x1.7d411a5b944adp-58},
    {0x1.b5p-1, 0x1.4462b9dc9b3dcp-3, -0x1.629c46c186385p-58},
    {0x1.b2p-1, 0x1.527e5e4a1b58dp-3, -0x1.71a9682395bfdp-61},
    {0x1.afp-1, 0x1.60b3100b09476p-3, -0x1.5b2623e05016bp-58},
    {0x1.ac8p-1, 0x1.6c9d07d203fc7p-3, 0x1.80a04c9a46c61p-59},
    {0x1.a98p-1, 0x1.7b0091651528cp-3, 0x1.4069f303518c8p-57},
    {0x1.a7p-1, 0x1.871213750e994p-3, 0x1.d685f35eea2ap-57},
    {0x1.a4p-1, 0x1.95a5adcf7017fp-3, 0x1.142c507fb7a3dp-58},
    {0x1.a18p-1, 0x1.a1dfc40f1b7f1p-3, -0x1.e009e6f018fe8p-61},
    {0x1.9fp-1, 0x1.ae2ca6f672bd4p-3, 0x1.ab5ca9eaa088ap-57},
    {0x1.9cp-1, 0x1.bd087383bd8adp-3, 0x1.dd355f6a516d7p-60},
    {0x1.998p-1, 0x1.c97f8079d44ecp-3, 0x1.61a8c6e6c4ee7p-57},
    {0x1.97p-1, 0x1.d60a17f903515p-3, -0x1.c0df841a71b7ap-57},
    {0x1.948p-1, 0x1.e2a877a6b2c12p-3, -0x1.fa21e3df9943p-58},
    {0x1.92p-1, 0x1.ef5ade4dcffe6p-3, -0x1.08ab2ddc708ap-58},
    {0x1.8f8p-1, 0x1.fc218be620a5ep-3, -0x1.6e438c258187fp-58},
    {0x1.8dp-1, 0x1.047e60cde83b8p-2, -0x1.0779634061cbcp-56},
    {0x1.8bp-1, 0x1.09aa572e6c6d4p-2, 0x1.43c2e68684d53p-57},
    {0x1.888p-1, 0x1.102ac0a35cc1cp-2, 0x1.088080a5e68b4p-59},
    {0x1.86p-1, 0x1.16b5ccbacfb73p-2, 0x1.66fbd28b40935p-56},
    {0x1.84p-1, 0x1.1bf99635a6b95p-2, -0x1.12aeb84249223p-57},
    {0x1.818p-1, 0x1.22981fbef797bp-2, -0x1.0b04ac06cebep-59},
    {0x1.7f8p-1, 0x1.27ebaf58d8c9dp-2, -0x1.8800b4bda6c97p-57},
    {0x1.7dp-1, 0x1.2e9e2bce12286p-2, 0x1.8251a3b83d97ap-62},
    {0x1.7bp-1, 0x1.3401e12aecba1p-2, -0x1.cd55b8a4746cp-58},
    {0x1.788p-1, 0x1.3ac8ca38e5c5fp-2, -0x1.f7de015f253eep-56},
    {0x1.768p-1, 0x1.403d086cea79cp-2, -0x1.0a8bb78cf7cdap-56},
    {0x1.748p-1, 0x1.45b8c0a17df13p-2, 0x1.dbe305eaf5a2p-56},
    {0x1.728p-1, 0x1.4b3c077267e9ap-2, 0x1.2e5fbeb518508p-56},
    {0x1.7p-1, 0x1.522ae0738a3d8p-2, -0x1.8f7e9b38a6979p-57},
    {0x1.6ep-1, 0x1.57bf753c8d1fbp-2, -0x1.0908d15f88b63p-57},
    {0x1.6cp-1, 0x1.5d5bddf595f3p-2, -0x1.6541148cbb8a2p-56},
    {0x1.6ap-1, 0x1.630030b3aac49p-2, 0x1.dc18ce51fff99p-57},
    {0x1.68p-1, 0x1.68ac83e9c6a14p-2, 0x1.a64eadd740178p-58},
};
constexpr int FirstIndex = -38;

constexpr double Ln2Hi = 0x1.62e42fefa38p-1, Ln2Lo = 0x1.ef35793c7673p-45;
constexpr double InvLn2Hi = 0x1.71547652b82fep+0, InvLn2Lo = 0x1.777d0ffda0d24p-56;
constexpr double SqrtHalf = 0x1.6a09e667f3bcdp-1;

struct Logarithm {
    DoubleDouble value;
    double error;
};

// log(hi + lo) for hi positive and normal, |lo| within half an ulp of hi.
Logarithm logOf(double hi, double lo)
{
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(hi);
    int e = int(bits >> 52) - 1023;
    double m = std::bit_cast<double>((bits & 0x000fffffffffffffull) | 0x3ff0000000000000ull);
    double scale = std::bit_cast<double>(std::uint64_t(1023 - e) << 52); // 2^-e
    if (m >= 2 * SqrtHalf) {
        m *= 0.5;
        scale *= 0.5;
        ++e;
    }
    const double mLo = lo * scale; // exact: a power of two, and no underflow where it matters
    // The nearest i, from the low bits of a sum whose ulp is 1 (-38 ... 54 fit a signed byte).
    const int i = std::int8_t(std::uint8_t(std::bit_cast<std::uint64_t>((m - 1) * 128 + 0x1.8p52)));
    const Reciprocal &c = Reciprocals[i - FirstIndex];
    const DoubleDouble p = TwoProduct(m, c.inv);
    const double rh = p.hi - 1; // exact
    const double rl = p.lo + mLo * c.inv;
    // log1p r
    const Halves rs = Split(rh);
    const DoubleDouble r2 = TwoProduct(rh, rs, rh, rs);
    const double r2l = r2.lo + 2 * rh * rl;
    const DoubleDouble s = TwoSum(rh, -0.5 * r2.hi);
    // rl is not below rh's ulp (rh = p.hi - 1 keeps only p.hi's bits), so the tail takes r
    // rounded, rh alone being off by up to 2^-43 of r.
    const double rf = rh + rl;
    const double tail =
        rf * (rf * rf)
        * (1.0 / 3
           + rf
                 * (-1.0 / 4
                    + rf
                          * (1.0 / 5
                             + rf
                                   * (-1.0 / 6
                                      + rf
                                            * (1.0 / 7
                                               + rf
                                                     * (-1.0 / 8
                                                        + rf
                                                              * (1.0 / 9
                                                                 + rf
                                                                       * (-1.0 / 10
                                                                          + rf * (1.0 / 11)))))))));
    const double log1pLo = ((s.lo + rl) - 0.5 * r2l) + tail;
    // e ln 2 - log inv + log1p r
    const double ed = e;
    const DoubleDouble a = TwoSum(ed * Ln2Hi, c.minusLogHi);
    const DoubleDouble b = TwoSum(a.hi, s.hi);
    const double sumLo = ((a.lo + b.lo) + (c.minusLogLo + ed * Ln2Lo)) + log1pLo;
    const DoubleDouble value = FastTwoSum(b.hi, sumLo);
    return {value, 0x1p-69 * std::fabs(value.hi) + 0x1p-84 * std::fabs(ed)};
}

// The value rounded where the bound decides it, with its sign.
bool rounded(const DoubleDouble &value, double error, double &result)
{
    const bool negative = value.hi < 0;
    const double hi = negative ? -value.hi : value.hi, lo = negative ? -value.lo : value.lo;
    if (!(hi > 0) || !RoundsTo(hi, lo, error))
        return false;
    result = value.hi;
    return true;
}

bool fastArgument(double x)
{
    return x >= 0x1p-1022 && x <= 0x1.fffffffffffffp1023; // positive, normal, finite
}

} // namespace

double Log(double x)
{
    if (x == 1)
        return 0;
    double result;
    if (fastArgument(x)) {
        const Logarithm l = logOf(x, 0);
        if (rounded(l.value, l.error, result))
            return result;
    }
    return slow::Log(x);
}

double Log2(double x)
{
    double result;
    if (fastArgument(x)) {
        const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
        if ((bits & 0x000fffffffffffffull) == 0) // a power of two
            return double(int(bits >> 52) - 1023);
        const Logarithm l = logOf(x, 0);
        const DoubleDouble p = TwoProduct(l.value.hi, InvLn2Hi);
        const DoubleDouble value =
            FastTwoSum(p.hi, p.lo + (l.value.hi * InvLn2Lo + l.value.lo * InvLn2Hi));
        const double error =
            l.error * 1.4426950408889634 * (1 + 0x1p-40) + 0x1p-102 * std::fabs(value.hi);
        if (rounded(value, error, result))
            return result;
    }
    return slow::Log2(x);
}

double Log1p(double v)
{
    // Below 2^-60, v^2/2 is below a quarter of v's ulp, whatever its sign: log1p v rounds to v.
    if (std::fabs(v) < 0x1p-60)
        return v;
    double result;
    if (v > -1 && v <= 0x1.fffffffffffffp1022) {
        const DoubleDouble x = TwoSum(1, v);
        if (fastArgument(x.hi)) {
            const Logarithm l = logOf(x.hi, x.lo);
            if (rounded(l.value, l.error, result))
                return result;
        }
    }
    return slow::Log1p(v);
}

double Exp2(double x)
{
    return slow::Exp2(x);
}

// By the exact path alone too: a zoom flight takes one a frame.
double Pow(double x, double y)
{
    return slow::Pow(x, y);
}

} // namespace exactmath
