#include "engine/exactmath/doubledouble.h"
#include "engine/exactmath/exactmath.h"
#include "engine/exactmath/slowpath.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>

// Sine and cosine, correctly rounded.
//
// Fast path, |x| < 2^19 (the recurrence's angles lie within 2 pi):
// 1. x = k pi/2 + r, |r| <= pi/4 (1 + 2^-34). pi/2 is P1 + ... + P5, four parts of 33 bits and
//    one of 53, 195 bits in all; k < 2^19, so each k Pi of the first four is exact. x - k P1 is
//    exact itself, and two exact sums take off k P2 and k P3. What remains (their errors l2 and
//    l3, k P4, k P5) is summed in doubles: three additions, each off by at most 2^-53 of
//    T = |l2| + |l3| + |k P4| + |k P5|, and the product k P5 by 2^-53 of itself, so
//    r = rh + rl to within 2^-50 T; the parts' tail, below 2^-195, adds 2^-175 |k|. No double
//    in this range is nearer a multiple of pi/2 than 2^-60.5 (0x1.6c6cbc45dc8dep+5, next to
//    29 pi/2, is the nearest), so r keeps some 100 correct bits even next to the zeros.
// 2. |r| = a + b, a = j/128 (j = 0 ... 101) from a table of sin a and cos a as double-doubles
//    (each within 2^-107 of itself), |b| <= 2^-8, and
//        sin(a + b) = sin a + cos a b + sin a (cos b - 1) + cos a (sin b - b),
//        cos(a + b) = cos a - sin a b + cos a (cos b - 1) - sin a (sin b - b),
//    with cos b - 1 = -b^2/2 + b^4/24 - b^6/720 (the rest below 2^-79) and
//    sin b - b = b (-b^2/6 + b^4/120 - b^6/5040) (the rest below 2^-82 |b|). The products of the
//    table's leading parts with b and with -b^2/2, and b^2 itself, are exact; the rest is summed
//    in doubles, the small terms first. The largest error is that of cos a (sin b - b), at most
//    2^-26.6 but 2^-18.6 of the result (which is at least 2^-8 where j > 0, and at least |b| where
//    j = 0), computed to within 2^-51 of itself: 2^-69.6 of the result; the last two sums add
//    2^-70, everything else below 2^-74 together. So the result is within 2^-68.5 of itself,
//    and the bound used, 2^-67 of it, has room to spare. The reduction's error adds to it as it
//    is, since neither function's slope exceeds 1.
// 3. The rounding test takes the result where the bound decides it; MPFR the others (about one
//    in ten thousand of the recurrence's angles) and every |x| >= 2^19.
// Below 2^-27, sin x rounds to x and cos x to 1: x^3/6 and x^2/2 are below half an ulp.

namespace exactmath {

namespace {

struct Angle {
    double sinHi, sinLo, cosHi, cosLo;
};

// sin(j/128) and cos(j/128), each the exact value's double and the double nearest the rest.
constexpr Angle Angles[] = {
    {0x0p+0, 0x0p+0, 0x1p+0, 0x0p+0},
    {0x1.fffeaaaaeeeefp-8, -0x1.e45e2ec67b77cp-62, 0x1.fffc000155552p-1, 0x1.f4a01a0196daep-55},
    {0x1.fffaaaaeeeed5p-7, -0x1.2ab639a9f0776p-63, 0x1.fff000155549fp-1, 0x1.28a28a03a5ef3p-55},
    {0x1.7ff7001033255p-6, 0x1.efe2b51527336p-64, 0x1.ffdc006bff7e6p-1, 0x1.ae6dae86977bdp-55},
    {0x1.ffeaaaeeee86fp-6, -0x1.cd406fb224ae2p-60, 0x1.ffc00155527d3p-1, -0x1.3b54492d89b5bp-55},
    {0x1.3feb2b12d45d5p-5, 0x1.4ec54203d1c11p-60, 0x1.ff9c03414a7bap-1, 0x1.991f4be6c59bfp-57},
    {0x1.7fdc01032fba9p-5, -0x1.599bdf46e997ap-59, 0x1.ff7006bfdf99fp-1, -0x1.8b3b560648d5fp-56},
    {0x1.bfc6d78586dacp-5, 0x1.8e4fd03dbf236p-62, 0x1.ff3c0c8103a31p-1, 0x1.4856dbddc0e66p-56},
    {0x1.ffaaaeeed4edbp-5, -0x1.2d16d32684b69p-59, 0x1.ff0015549f4d3p-1, 0x1.328387b99426fp-55},
    {0x1.1fc343d808befp-4, -0x1.f3d32e6f3be4fp-58, 0x1.febc222a8ef9fp-1, 0x1.7934934f54c77p-58},
    {0x1.3facb12d1755bp-4, -0x1.921915299468bp-58, 0x1.fe7034129ef6fp-1, -0x1.cbf4337c96f97p-57},
    {0x1.5f911fd10b737p-4, -0x1.0184f02be9102p-58, 0x1.fe1c4c3c873ebp-1, -0x1.5a9c9057c4a02p-60},
    {0x1.7f701032550e4p-4, 0x1.afc2d1800501ap-60, 0x1.fdc06bf7e6b9bp-1, 0x1.31902b535f8dbp-55},
    {0x1.9f4902d55d1f9p-4, 0x1.2696d7eac1dc1p-58, 0x1.fd5c94b43ep-1, -0x1.2e768cb4f92f9p-57},
    {0x1.bf1b78568391dp-4, 0x1.e91841dea4cc8p-58, 0x1.fcf0c800e99b1p-1, 0x1.ea3d786d186acp-57},
    {0x1.dee6f16c1cce6p-4, -0x1.50f8e2fb71673p-59, 0x1.fc7d078d1bc88p-1, 0x1.075d2447db685p-55},
    {0x1.feaaeee86ee36p-4, -0x1.afcb2bcc6f03bp-59, 0x1.fc015527d5bd3p-1, 0x1.b68f35094efb8p-55},
    {0x1.0f3378ddd71d1p-3, 0x1.d8468724f0f9ep-57, 0x1.fb7db2bfe0695p-1, 0x1.21dadf4f65ab1p-55},
    {0x1.1f0d3d7afceafp-3, -0x1.6ef95099769a5p-57, 0x1.faf22263c4bd3p-1, -0x1.52ace133a2769p-58},
    {0x1.2ee285e4ab88fp-3, -0x1.e4d0f05dee058p-57, 0x1.fa5ea641c36f2p-1, 0x1.04da6ed17cc7cp-59},
    {0x1.3eb312c5d66cbp-3, 0x1.47d666b66cb91p-57, 0x1.f9c340a7cc428p-1, 0x1.c5b6b063b7462p-55},
    {0x1.4e7ea4dc5f27bp-3, 0x1.949db2ac072fcp-58, 0x1.f91ff40374d01p-1, -0x1.7d03f4d3a9e4cp-57},
    {0x1.5e44fcfa126f3p-3, -0x1.6f443063f89b6p-57, 0x1.f874c2e1eecf6p-1, -0x1.c6514e1332b16p-55},
    {0x1.6e05dc05a4d4cp-3, -0x1.32c5c8b81c919p-66, 0x1.f7c1afeffde24p-1, -0x1.8f55bc47540b1p-56},
    {0x1.7dc102fbaf2b5p-3, 0x1.5ab50e23c97c3p-59, 0x1.f706bdf9ece1cp-1, -0x1.698c80c36dcb4p-55},
    {0x1.8d7632efaa944p-3, -0x1.20fa262cbb953p-57, 0x1.f643efeb82acdp-1, 0x1.6b00ac1fe28acp-56},
    {0x1.9d252d0cec312p-3, 0x1.9c43d80b1137dp-58, 0x1.f57948cff6797p-1, 0x1.e3a0d3e03b1d4p-57},
    {0x1.accdb297a0765p-3, -0x1.9883b57d6cdeap-58, 0x1.f4a6cbd1e3a79p-1, 0x1.13df0edaebb57p-55},
    {0x1.bc6f84edc6199p-3, 0x1.9c1a56a7b0cabp-57, 0x1.f3cc7c3b3d16ep-1, -0x1.21a3ad28a3494p-57},
    {0x1.cc0a6588289a3p-3, -0x1.868d09bc87c6bp-57, 0x1.f2ea5d753ffedp-1, 0x1.cc4215f56d583p-55},
    {0x1.db9e15fb5a5dp-3, -0x1.32e20d6cc6fc2p-57, 0x1.f20073086649fp-1, 0x1.b940416c1984bp-56},
    {0x1.eb2a57f8ae5a3p-3, -0x1.0be06af572cebp-57, 0x1.f10ec09c5873bp-1, 0x1.d9072762c1283p-55},
    {0x1.faaeed4f31577p-3, -0x1.15d88508e32b8p-57, 0x1.f01549f7deea1p-1, 0x1.d3c1e99e5cafdp-55},
    {0x1.0515cbf65155cp-2, -0x1.9b8c29dfd8ec7p-56, 0x1.ef141300d2f26p-1, -0x1.2aa1b08ded372p-55},
    {0x1.0cd00cef36436p-2, -0x1.9fb0a0c93e2b4p-56, 0x1.ee0b1fbc0f11cp-1, -0x1.bfd2380bbc3b1p-59},
    {0x1.14861aa94ddebp-2, -0x1.be881b5b615a4p-57, 0x1.ecfa744d5efa1p-1, -0x1.56d0a4af541dp-58},
    {0x1.1c37d64c6b876p-2, 0x1.46076fe0dcff4p-56, 0x1.ebe214f76efa8p-1, -0x1.02f9f12ba543ep-55},
    {0x1.23e52111aaf36p-2, -0x1.4f080334eff18p-56, 0x1.eac2061bbaf4fp-1, 0x1.2c1d53e94658dp-57},
    {0x1.2b8ddc43eb49fp-2, 0x1.1553899f2d807p-57, 0x1.e99a4c3a7cd83p-1, -0x1.2264b1bc53ce8p-55},
    {0x1.3331e94049f87p-2, 0x1.e0cb6b40c302cp-56, 0x1.e86aebf29a9edp-1, 0x1.9397afdbb58a7p-55},
    {0x1.3ad129769d3d8p-2, 0x1.03d550487839ap-63, 0x1.e733ea0193d4p-1, -0x1.6428b3546ce13p-55},
    {0x1.426b7e69ee697p-2, -0x1.f09c75705c59fp-56, 0x1.e5f54b436e9dp-1, 0x1.7eb0fd02fc8bcp-55},
    {0x1.4a00c9b0f3d2p-2, 0x1.823ba6bb08eadp-56, 0x1.e4af14b2a449cp-1, -0x1.68ca02e8a6833p-55},
    {0x1.5190ecf68a77ap-2, 0x1.b357155eef0f3p-56, 0x1.e3614b680d6a5p-1, -0x1.27793aa015237p-56},
    {0x1.591bc9fa2f597p-2, 0x1.7c74bac3fe0cbp-57, 0x1.e20bf49acd6c1p-1, -0x1.660aec7ef636bp-58},
    {0x1.60a1429078775p-2, 0x1.b1fd80ba89133p-58, 0x1.e0af15a03dbcep-1, 0x1.fe8e702771ae6p-58},
    {0x1.682138a38d7f7p-2, -0x1.d889202444aadp-56, 0x1.df4ab3ebd875ep-1, -0x1.e2d8a7e6736c4p-55},
    {0x1.6f9b8e33a0255p-2, 0x1.42bc14ee9da0dp-56, 0x1.ddded50f228d6p-1, -0x1.e80c8d42ba2bfp-57},
    {0x1.7710255764214p-2, -0x1.6ead7314bb6cep-57, 0x1.dc6b7eb995912p-1, 0x1.4b364776dcd35p-58},
    {0x1.7e7ee03c86d4ep-2, -0x1.b63bcdabf5af2p-56, 0x1.daf0b6b888e83p-1, 0x1.a249e2b5e5ceap-55},
    {0x1.85e7a12826949p-2, 0x1.8a40e9b5facep-56, 0x1.d96e82f71a9dcp-1, 0x1.ff61bd5d2039dp-55},
    {0x1.8d4a4a774992fp-2, 0x1.44a02ea766326p-56, 0x1.d7e4e97e17b4ap-1, -0x1.3b770352bed94p-57},
    {0x1.94a6be9f546c5p-2, -0x1.69ce13e683f58p-56, 0x1.d653f073e404p-1, -0x1.76236434bec37p-55},
    {0x1.9bfce02e8051p-2, 0x1.09e39a320b0a4p-56, 0x1.d4bb9e1c619ep-1, 0x1.f34bb77858f61p-55},
    {0x1.a34c91cc50ccap-2, -0x1.a310e3b50cecdp-58, 0x1.d31bf8d8d7c06p-1, 0x1.e60dd3089cbddp-56},
    {0x1.aa95b63a09277p-2, -0x1.6293eb13c0381p-57, 0x1.d1750727d94fp-1, 0x1.0d52b1ec1a48ep-55},
    {0x1.b1d8305321617p-2, -0x1.ae242cb99f519p-56, 0x1.cfc6cfa52ad9fp-1, 0x1.8b5b5508f2a0dp-55},
    {0x1.b913e30dbac43p-2, -0x1.e38ad2f6c3ff1p-56, 0x1.ce115909a82e5p-1, 0x1.1f139bb31109ap-55},
    {0x1.c048b17b140a3p-2, 0x1.19fe6757e9fa7p-57, 0x1.cc54aa2b2972ep-1, 0x1.4ee162ba83a98p-57},
    {0x1.c7767ec7fd19ep-2, -0x1.eb14d1a3d5826p-58, 0x1.ca90c9fc67d0bp-1, -0x1.46a81485e3462p-57},
    {0x1.ce9d2e3d4a51fp-2, -0x1.2fc8a12dae298p-57, 0x1.c8c5bf8ce1a84p-1, 0x1.ab3d1a1590123p-56},
    {0x1.d5bca34047661p-2, 0x1.28a44a75fc29cp-56, 0x1.c6f39208be53bp-1, -0x1.741dbfbaadb42p-55},
    {0x1.dcd4c15329c9ap-2, 0x1.0d4c6e171fd9ap-56, 0x1.c51a48b8b175ep-1, -0x1.1bbb43b9aa88p-57},
    {0x1.e3e56c1582a69p-2, -0x1.0a4821099f88fp-58, 0x1.c339eb01ddd81p-1, -0x1.caaf5ee82c5cp-55},
    {0x1.eaee8744b05fp-2, -0x1.789b43c9b027dp-58, 0x1.c1528065b7d5p-1, -0x1.892111312e828p-55},
    {0x1.f1eff6bc4f97bp-2, 0x1.17212f8a7525cp-56, 0x1.bf641081e7536p-1, 0x1.b7bd71628a9a1p-55},
    {0x1.f8e99e76abc97p-2, 0x1.9d950af2d00a3p-58, 0x1.bd6ea310294f5p-1, 0x1.31bbcc88c109dp-56},
    {0x1.ffdb628d2f57ap-2, 0x1.f4a992e905b6ap-57, 0x1.bb723fe630f32p-1, 0x1.72bd2452d0a39p-56},
    {0x1.0362939c69955p-1, -0x1.2d8cd78397b01p-55, 0x1.b96eeef58840ep-1, 0x1.45a3cc78fadep-58},
    {0x1.06d3686946e5bp-1, 0x1.3f5ae4538ff1bp-55, 0x1.b764b84b704c2p-1, -0x1.f5848c21b389bp-55},
    {0x1.0a4021e9e1001p-1, -0x1.6f643a13914f6p-55, 0x1.b553a410c104ep-1, 0x1.8ff7947027a15p-58},
    {0x1.0da8b26b5672ep-1, -0x1.a58def0bee909p-55, 0x1.b33bba89c8948p-1, 0x1.ea6a51d1f6ca9p-55},
    {0x1.110d0c4b69c3bp-1, 0x1.d918998809981p-55, 0x1.b11d04162a4c6p-1, 0x1.1dd561efbc0c2p-56},
    {0x1.146d21f8b7f82p-1, 0x1.bf9535e2739a8p-56, 0x1.aef78930bd275p-1, -0x1.f836279746f94p-56},
    {0x1.17c8e5f2eedbp-1, 0x1.35e57102e2488p-57, 0x1.accb526f69de5p-1, 0x1.8fb6a8dd6b6ccp-55},
    {0x1.1b204acb02fddp-1, -0x1.f190c70cbb5fep-58, 0x1.aa98688308913p-1, -0x1.b83d607cd5072p-63},
    {0x1.1e7343236574cp-1, 0x1.22a3fa4f41d5ap-56, 0x1.a85ed4373e02dp-1, 0x1.9be06385ec792p-57},
    {0x1.21c1c1b0394cfp-1, 0x1.e5b324b23aa31p-58, 0x1.a61e9e72586afp-1, 0x1.58330e2fd453fp-55},
    {0x1.250bb93788bbbp-1, 0x1.ea3d02457bccep-56, 0x1.a3d7d0352bdcfp-1, -0x1.68dbaeca19669p-55},
    {0x1.28511c917a067p-1, -0x1.01df1d9a16b7p-55, 0x1.a18a729aee445p-1, 0x1.95e25736c0357p-60},
    {0x1.2b91dea88421ep-1, -0x1.fa371db216abp-55, 0x1.9f368ed912f85p-1, -0x1.1d200c5791606p-55},
    {0x1.2ecdf279a3082p-1, 0x1.d3557e0e7e37ep-55, 0x1.9cdc2e3f25e5cp-1, 0x1.3f99112993f62p-55},
    {0x1.32054b148bc4fp-1, 0x1.f6b42095a135bp-55, 0x1.9a7b5a36a6514p-1, 0x1.722cfcc9fa7a9p-55},
    {0x1.3537db9be0367p-1, 0x1.b327e7af040fp-57, 0x1.98141c42e131p-1, 0x1.d1ff80488f08dp-55},
    {0x1.386597456282bp-1, -0x1.10fada93b07a8p-56, 0x1.95a67e00cb1fdp-1, -0x1.0befda21f862dp-55},
    {0x1.3b8e715a2840ap-1, -0x1.97653a7d2f07ap-56, 0x1.93328926d9e92p-1, -0x1.bb77003600cdap-55},
    {0x1.3eb25d36cd53ap-1, -0x1.be570e1570fcp-58, 0x1.90b84784ddaf7p-1, -0x1.0feb10ab93b87p-56},
    {0x1.41d14e4ba679p-1, 0x1.4608fd287ecf5p-55, 0x1.8e37c303d9ad1p-1, -0x1.463a4b53d4bf8p-57},
    {0x1.44eb381cf386bp-1, -0x1.3ed6c1e6a5505p-55, 0x1.8bb105a5dc9p-1, 0x1.863e03e9474c1p-55},
    {0x1.48000e431159fp-1, -0x1.b194a7463ed1p-55, 0x1.89241985d871fp-1, 0x1.c48d9c413ed84p-55},
    {0x1.4b0fc46aab761p-1, 0x1.0da05738cc59cp-61, 0x1.869108d77a6c6p-1, 0x1.338ffe2bfe9ddp-56},
    {0x1.4e1a4e54ed51bp-1, -0x1.a492f89b7c76ap-55, 0x1.83f7dde701cap-1, -0x1.152cf609bc6e8p-59},
    {0x1.511f9fd7b351cp-1, -0x1.5c0e861c48831p-55, 0x1.8158a31916d5dp-1, -0x1.de8b90b8228dep-57},
    {0x1.541facddbb724p-1, 0x1.232c28520d391p-56, 0x1.7eb362eaa1488p-1, 0x1.a1d65a4a5959fp-58},
    {0x1.571a6966d59b3p-1, 0x1.c843b4d0fb197p-58, 0x1.7c0827f09e54fp-1, -0x1.c73d6d72aee68p-57},
    {0x1.5a0fc98813a12p-1, -0x1.d82e2b7d4227bp-55, 0x1.7956fcd7f6543p-1, -0x1.ab276e9d45ae4p-55},
    {0x1.5cffc16bf8f0dp-1, 0x1.96cb370eb578ap-55, 0x1.769fec655211fp-1, -0x1.827d5cf8c68c5p-57},
    {0x1.5fea4552a9e57p-1, 0x1.0b6cef7ee20b7p-55, 0x1.73e30174efba1p-1, -0x1.5d3ae3d94ad5fp-57},
    {0x1.62cf49921ac79p-1, -0x1.edd9855b6241ap-55, 0x1.712046fa77678p-1, 0x1.425b0a5029c81p-55},
    {0x1.65aec2963e755p-1, 0x1.126f96b71053cp-55, 0x1.6e57c800cf55ep-1, 0x1.60286dedbd0a6p-55},
    {0x1.6888a4e134b2fp-1, -0x1.6b7d37644d5e6p-55, 0x1.6b898fa9efb5dp-1, 0x1.15ac786ccf4b2p-56},
    {0x1.6b5ce50b7821ap-1, -0x1.5d5158f702e0fp-57, 0x1.68b5a92eb6253p-1, -0x1.9a91ad985f89cp-55},
};

// The table with the halves of its leading parts, which the exact products take.
struct Entry {
    Angle angle;
    Halves sinHalves, cosHalves;
};
constexpr Halves HalvesOf(double a)
{
    const double t = 134217729.0 * a; // as Split, at compile time
    const double hi = t - (t - a);
    return {hi, a - hi};
}
struct Table {
    Entry entries[std::size(Angles)];
    constexpr Table() : entries()
    {
        for (std::size_t j = 0; j < std::size(Angles); ++j)
            entries[j] = {Angles[j], HalvesOf(Angles[j].sinHi), HalvesOf(Angles[j].cosHi)};
    }
};
constexpr Table Entries;

constexpr double P1 = 0x1.921fb544p+0, P2 = 0x1.0b4611a6p-34, P3 = 0x1.3198a2ep-69,
                 P4 = 0x1.b839a252p-104, P5 = 0x1.27044533e63ap-142;
constexpr double TwoOverPi = 0x1.45f306dc9c883p-1;
constexpr double FastLimit = 0x1p19;
constexpr double TinyLimit = 0x1p-27;
constexpr double EvaluationError = 0x1p-67; // of the result

// The arguments the fast path does not take (NaN, infinities, |x| >= 2^19, |x| < 2^-27) and
// those whose rounding its bound leaves open.
void exactSinCos(double x, double *sine, double *cosine)
{
    const double ax = std::fabs(x);
    if (!std::isfinite(x)) { // NaN, and the invalid sin and cos of an infinity
        const double nan = x - x;
        if (sine)
            *sine = nan;
        if (cosine)
            *cosine = nan;
    } else if (ax < TinyLimit) {
        if (sine)
            *sine = x;
        if (cosine)
            *cosine = 1;
    } else {
        if (sine)
            *sine = slow::Sin(x);
        if (cosine)
            *cosine = slow::Cos(x);
    }
}

// The fast path, a vector of lanes at a time: one lane for a single angle, two on every x86-64,
// four where the processor has AVX2. Writes every lane's sine and cosine and returns a bit a
// lane for those the bound rounds; the others (and arguments outside the fast path) are left to
// exactSinCos.
// The error-free transformations of doubledouble.h, lane by lane.
template <typename Lanes>
[[gnu::always_inline]] inline void laneTwoSum(const Lanes &a, const Lanes &b, Lanes &hi, Lanes &lo)
{
    hi = a + b;
    const Lanes bb = hi - a;
    lo = (a - (hi - bb)) + (b - bb);
}
template <typename Lanes>
[[gnu::always_inline]] inline void laneSplit(const Lanes &a, Lanes &hi, Lanes &lo)
{
    const Lanes t = 134217729.0 * a;
    hi = t - (t - a);
    lo = a - hi;
}
template <typename Lanes>
[[gnu::always_inline]] inline void laneProduct(const Lanes &a, const Lanes &ah, const Lanes &al,
                                               const Lanes &b, const Lanes &bh, const Lanes &bl,
                                               Lanes &p, Lanes &e)
{
    p = a * b;
    e = ((ah * bh - p) + ah * bl + al * bh) + al * bl;
}
// Results go by reference: four lanes in a register would need AVX2's calling convention in
// functions built without it.
template <typename Lanes, typename Mask>
[[gnu::always_inline]] inline void laneAbsolute(const Lanes &v, const Mask &magnitude, Lanes &out)
{
    out = Lanes(Mask(v) & magnitude);
}
template <typename Lanes, typename Mask>
[[gnu::always_inline]] inline void laneCertain(const Lanes &hi, const Lanes &lo,
                                               const Lanes &reductionError, Mask &out)
{
    const Mask bits = Mask(hi);
    const Lanes up = 0.5 * (Lanes(bits + 1) - hi);
    const Lanes down = 0.5 * (hi - Lanes(bits - 1));
    const Lanes err = EvaluationError * hi + reductionError;
    constexpr double Margin = 1 + 0x1p-50;
    out = (hi > 0) & ((lo + err) * Margin < up) & ((err - lo) * Margin < down);
}

template <typename Lanes>
[[gnu::always_inline]] inline unsigned lanesSinCos(const double *x, double *sine, double *cosine)
{
    using Mask = decltype(Lanes{} < Lanes{});
    constexpr int Width = int(sizeof(Lanes) / sizeof(double));
    Lanes xs;
    __builtin_memcpy(&xs, x, sizeof xs);
    const Mask magnitude = ~Mask(-Lanes{});
    const Lanes ax = Lanes(Mask(xs) & magnitude);
    const Mask fast = (ax < FastLimit) & (ax >= TinyLimit);
    xs = fast ? xs : Lanes{} + 1.0; // harmless values where the lane is not taken
    // reduce()
    const Lanes kd = xs * TwoOverPi + 0x1.8p52;
    const Mask kBits = Mask(kd);
    const Lanes kf = kd - 0x1.8p52;
    const Lanes first = xs - kf * P1;
    Lanes secondHi, secondLo, thirdHi, thirdLo, rHi, rLo;
    laneTwoSum(first, -(kf * P2), secondHi, secondLo);
    laneTwoSum(secondHi, -(kf * P3), thirdHi, thirdLo);
    const Lanes p4 = kf * P4, p5 = kf * P5;
    laneTwoSum(thirdHi, (secondLo + thirdLo) - (p4 + p5), rHi, rLo);
    Lanes a2, a3, a4, a5, ak, rh;
    laneAbsolute(secondLo, magnitude, a2);
    laneAbsolute(thirdLo, magnitude, a3);
    laneAbsolute(p4, magnitude, a4);
    laneAbsolute(p5, magnitude, a5);
    laneAbsolute(kf, magnitude, ak);
    laneAbsolute(rHi, magnitude, rh);
    const Lanes T = (a2 + a3) + (a4 + a5);
    const Lanes reductionError = 0x1p-50 * T + 0x1p-175 * ak;
    const Mask negative = rHi < 0;
    const Lanes rl = negative ? -rLo : rLo;

    // evaluate()
    const Mask jBits = Mask(rh * 128 + 0x1.8p52) & 0xff;
    Lanes sinHi, sinLo, cosHi, cosLo, sinH, sinL, cosH, cosL, jd;
    for (int l = 0; l < Width; ++l) {
        const Entry &entry = Entries.entries[jBits[l]];
        sinHi[l] = entry.angle.sinHi;
        sinLo[l] = entry.angle.sinLo;
        cosHi[l] = entry.angle.cosHi;
        cosLo[l] = entry.angle.cosLo;
        sinH[l] = entry.sinHalves.hi;
        sinL[l] = entry.sinHalves.lo;
        cosH[l] = entry.cosHalves.hi;
        cosL[l] = entry.cosHalves.lo;
        jd[l] = double(jBits[l]);
    }
    const Lanes bh = rh - jd * 0x1p-7;
    const Lanes b = bh + rl;
    Lanes bsh, bsl;
    laneSplit(bh, bsh, bsl);
    Lanes b2h, b2e;
    laneProduct(bh, bsh, bsl, bh, bsh, bsl, b2h, b2e);
    const Lanes b2l = b2e + 2.0 * bh * rl;
    const Lanes h = -0.5 * b2h;
    Lanes hh, hl;
    laneSplit(h, hh, hl);
    const Lanes cosRest = -0.5 * b2l + b2h * b2h * (1.0 / 24 + b2h * (-1.0 / 720));
    const Lanes sinRest = b * b2h * (-1.0 / 6 + b2h * (1.0 / 120 + b2h * (-1.0 / 5040)));

    Lanes cb, cbe, sh, she, s1, s1e, s2, s2e;
    laneProduct(cosHi, cosH, cosL, bh, bsh, bsl, cb, cbe);
    laneProduct(sinHi, sinH, sinL, h, hh, hl, sh, she);
    laneTwoSum(sinHi, cb, s1, s1e);
    laneTwoSum(s1, sh, s2, s2e);
    const Lanes sineLo = (((she + sinLo * (h + cosRest)) + (cosLo * bh + cbe))
                          + ((s1e + s2e) + (sinLo + cosHi * rl)))
                         + (sinHi * cosRest + cosHi * sinRest);
    Lanes sb, sbe, ch, che, c1, c1e, c2, c2e;
    laneProduct(sinHi, sinH, sinL, bh, bsh, bsl, sb, sbe);
    laneProduct(cosHi, cosH, cosL, h, hh, hl, ch, che);
    laneTwoSum(cosHi, -sb, c1, c1e);
    laneTwoSum(c1, ch, c2, c2e);
    const Lanes cosineLo = (((che + cosLo * (h + cosRest)) - (sinLo * bh + sbe))
                            + ((c1e + c2e) + (cosLo - sinHi * rl)))
                           + (cosHi * cosRest - sinHi * sinRest);
    // FastTwoSum
    const Lanes sValue = s2 + sineLo, sValueLo = sineLo - (sValue - s2);
    const Lanes cValue = c2 + cosineLo, cValueLo = cosineLo - (cValue - c2);

    Mask sineCertain, cosineCertain;
    laneCertain(sValue, sValueLo, reductionError, sineCertain);
    laneCertain(cValue, cValueLo, reductionError, cosineCertain);

    // The quadrant's choice and signs, as in sinCos.
    const Mask quadrant = kBits & 3, odd = quadrant & 1, half = quadrant >> 1;
    const Mask negativeBit = negative & 1;
    const Mask choose = odd != 0;
    const Lanes sineMagnitude = choose ? cValue : sValue;
    const Lanes cosineMagnitude = choose ? sValue : cValue;
    const Mask sineSign = half ^ (negativeBit & (odd ^ 1));
    const Mask cosineSign = (half ^ odd) ^ (negativeBit & odd);
    const Lanes sines = Lanes(Mask(sineMagnitude) ^ (sineSign << 63));
    const Lanes cosines = Lanes(Mask(cosineMagnitude) ^ (cosineSign << 63));
    __builtin_memcpy(sine, &sines, sizeof sines);
    __builtin_memcpy(cosine, &cosines, sizeof cosines);
    const Mask taken =
        fast & (choose ? cosineCertain : sineCertain) & (choose ? sineCertain : cosineCertain);
    unsigned bits = 0;
    for (int l = 0; l < Width; ++l)
        bits |= unsigned(taken[l] != 0) << l;
    return bits;
}

using OneLane = double __attribute__((vector_size(8)));
using TwoLanes = double __attribute__((vector_size(16)));
using FourLanes = double __attribute__((vector_size(32)));

void sinCos(double x, double *sine, double *cosine)
{
    double s, c;
    if (lanesSinCos<OneLane>(&x, &s, &c)) {
        if (sine)
            *sine = s;
        if (cosine)
            *cosine = c;
    } else {
        exactSinCos(x, sine, cosine);
    }
}

template <typename Lanes>
[[gnu::always_inline]] inline void manyInLanes(const double *x, double *sine, double *cosine,
                                               int count, int &done)
{
    constexpr int Width = int(sizeof(Lanes) / sizeof(double));
    constexpr unsigned All = (1u << Width) - 1;
    for (; done + Width <= count; done += Width) {
        const unsigned taken = lanesSinCos<Lanes>(x + done, sine + done, cosine + done);
        if (taken != All) [[unlikely]]
            for (int l = 0; l < Width; ++l)
                if (!(taken & (1u << l)))
                    exactSinCos(x[done + l], sine + done + l, cosine + done + l);
    }
}

void manyTwoAtATime(const double *x, double *sine, double *cosine, int count, int &done)
{
    manyInLanes<TwoLanes>(x, sine, cosine, count, done);
}

#if defined(__GNUC__) && defined(__x86_64__)
[[gnu::target("avx2")]] void manyFourAtATime(const double *x, double *sine, double *cosine,
                                             int count, int &done)
{
    manyInLanes<FourLanes>(x, sine, cosine, count, done);
}
#endif

} // namespace

double Sin(double x)
{
    double sine;
    sinCos(x, &sine, nullptr);
    return sine;
}

double Cos(double x)
{
    double cosine;
    sinCos(x, nullptr, &cosine);
    return cosine;
}

void SinCos(double x, double &sine, double &cosine)
{
    sinCos(x, &sine, &cosine);
}

void SinCosMany(const double *x, double *sine, double *cosine, int count)
{
    int done = 0;
#if defined(__GNUC__) && defined(__x86_64__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2)
        manyFourAtATime(x, sine, cosine, count, done);
#endif
    manyTwoAtATime(x, sine, cosine, count, done);
    for (; done < count; ++done)
        sinCos(x[done], sine + done, cosine + done);
}

} // namespace exactmath
