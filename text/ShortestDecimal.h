#pragma once
// The shortest decimal that reads back as a given double, by R. Giulietti's
// method ("The Schubfach way to render doubles", 2020): the rounding interval
// of the double scaled once by a 126-bit power of ten, and the decimals of
// the interval found among at most four candidates.
//
// The decimal chosen is the one std::to_chars writes: the fewest significant
// digits of all decimals that round to the double (its rounding interval,
// the ends included when the double's significand is even), and of those the
// one nearest the double, a tie going to the even one.

#include <array>
#include <bit>
#include <cstdint>

namespace text {

// digits * 10^exponent, `digits` without trailing zeros (at most 17 digits).
struct TDecimal {
  std::uint64_t digits = 0;
  int exponent = 0;
};

}  // namespace text

// The double is c 2^q, with c an integer of at most 53 bits. Its rounding
// interval, in quarters of 2^q, runs from cbl = 4c - 2 (4c - 1 at the lower
// end of a binade, where the double below lies closer) to cbr = 4c + 2. With
// k = floor(log10 of the interval's width), the interval scaled by 10^-k is
// between 1 and 10 units wide: it holds at most one multiple of ten, and at
// least one of s = floor(v 10^-k) and s + 1. So the shortest decimal is the
// multiple of ten when there is one, and otherwise whichever of s and s + 1
// lies inside, the nearer when both do.
//
// The scaling is by g, 10^-k in 126 bits rounded up: one product for the
// double itself, its ends that product less and plus g times a power of two;
// of each, the integer part and one bit that says whether anything was left
// (rounding to odd). The paper shows 126 bits decide every comparison below as the exact
// values would wherever the scaled value is no integer. Where it can be one,
// g is exact (10^-k with -k from 0 to 54, whose 5^-k fits) or the integer is
// formed exactly here (k from 1 to 23, where 5^k can divide the quarters):
// then the comparisons see the exact value too.

namespace text {

// The method's parts, for ShortestDecimal below.
namespace shortest {

__extension__ using TUint128 = unsigned __int128;

// The decimal exponents k a double's interval can need.
constexpr int kMinK = -324;
constexpr int kMaxK = 292;

// The binary exponents q of a double's c 2^q.
constexpr int kMinQ = -1074;
constexpr int kMaxQ = 971;

constexpr int kSignificandBits = 52;
constexpr std::uint64_t kHiddenBit = std::uint64_t{1} << kSignificandBits;
constexpr int kExponentBias = 1075;  // q = biased exponent - kExponentBias for a normal double

// 10^-k as g 2^(log2 - 125): g = hi 2^64 + lo, 2^125 <= g < 2^126, rounded
// up unless exact; log2 = floor(log2(10^-k)).
struct TPowerOfTen {
  std::uint64_t hi = 0;
  std::uint64_t lo = 0;
  int log2 = 0;
};

// An unsigned integer of kLimbs 32-bit limbs, least significant first, for
// forming the table at compile time.
class TBigInteger {
public:
  static constexpr int kLimbs = 40;

  constexpr explicit TBigInteger(std::uint32_t value) { limbs_[0] = value; }

  static constexpr TBigInteger PowerOfTwo(int n) {
    TBigInteger x(0);
    x.limbs_[static_cast<std::size_t>(n / 32)] = std::uint32_t{1} << (n % 32);
    return x;
  }

  constexpr void Multiply(std::uint32_t m) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
      const std::uint64_t product = std::uint64_t{limb} * m + carry;
      limb = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
  }

  constexpr void Divide(std::uint32_t d) {
    std::uint64_t remainder = 0;
    for (std::size_t k = kLimbs; k-- > 0;) {
      const std::uint64_t part = (remainder << 32) | limbs_[k];
      limbs_[k] = static_cast<std::uint32_t>(part / d);
      remainder = part % d;
    }
  }

  constexpr int BitLength() const {
    for (std::size_t k = kLimbs; k-- > 0;)
      if (limbs_[k] != 0) return static_cast<int>(k) * 32 + std::bit_width(limbs_[k]);
    return 0;
  }

  // Bits [from, from + 64) as an integer; bits below 0 count as zeros.
  constexpr std::uint64_t Bits64(int from) const { return Bits32(from) | (std::uint64_t{Bits32(from + 32)} << 32); }

  constexpr bool AnyBitBelow(int n) const {
    const int whole = n / 32;
    for (int k = 0; k < whole; ++k)
      if (limbs_[static_cast<std::size_t>(k)] != 0) return true;
    const int rest = n % 32;
    return rest != 0 && (Limb(whole) & ((std::uint32_t{1} << rest) - 1)) != 0;
  }

private:
  // Limb k, zero outside the number.
  constexpr std::uint32_t Limb(int k) const { return k < 0 || k >= kLimbs ? 0 : limbs_[static_cast<std::size_t>(k)]; }

  // Bits [from, from + 32), a limb's worth from two limbs.
  constexpr std::uint32_t Bits32(int from) const {
    const int limb = from >= 0 ? from / 32 : -((-from + 31) / 32);  // floor(from / 32)
    const int offset = from - 32 * limb;
    if (offset == 0) return Limb(limb);
    return (Limb(limb) >> offset) | (Limb(limb + 1) << (32 - offset));
  }

  std::array<std::uint32_t, kLimbs> limbs_{};
};

// The top 126 bits of x, whose bit length is `length`, shifted down by
// length - 126 (up when that is negative), rounded up when bits were lost.
constexpr TPowerOfTen Top126(const TBigInteger& x, int length, int log2) {
  const int shift = length - 126;
  TPowerOfTen g;
  g.lo = x.Bits64(shift);
  g.hi = x.Bits64(shift + 64);
  g.log2 = log2;
  if (shift > 0 && x.AnyBitBelow(shift) && ++g.lo == 0) ++g.hi;
  return g;
}

// The powers 10^-k for k from kMinK to kMaxK.
constexpr int kPowers = kMaxK - kMinK + 1;
// 2^kDividend / 10^k keeps 126 bits and more for every k up to kMaxK.
constexpr int kDividend = 1270;

constexpr std::array<TPowerOfTen, kPowers> MakePowersOfTen() {
  std::array<TPowerOfTen, kPowers> table{};
  TBigInteger ten(1);                                        // 10^m
  TBigInteger inverse = TBigInteger::PowerOfTwo(kDividend);  // floor(2^kDividend / 10^m)
  for (int m = 0; m <= -kMinK; ++m) {
    const int length = ten.BitLength();
    // k = -m: 10^m itself.
    table[static_cast<std::size_t>(-m - kMinK)] = Top126(ten, length, length - 1);
    // k = m: 10^-m, below one; floor(log2) = -length, the power not being one of two.
    if (m >= 1 && m <= kMaxK) {
      TPowerOfTen g = Top126(inverse, inverse.BitLength(), -length);
      // Never exact: a power of two is no multiple of 5^m.
      if (!inverse.AnyBitBelow(inverse.BitLength() - 126) && ++g.lo == 0) ++g.hi;
      table[static_cast<std::size_t>(m - kMinK)] = g;
    }
    ten.Multiply(10);
    inverse.Divide(10);
  }
  return table;
}

inline constexpr std::array<TPowerOfTen, kPowers> kPowersOfTen = MakePowersOfTen();

inline const TPowerOfTen& PowerOfTen(int k) { return kPowersOfTen[static_cast<std::size_t>(k - kMinK)]; }

// floor(log10(2^q)) for q from kMinQ to kMaxQ.
constexpr int FloorLog10Pow2(int q) { return (q * 315653) >> 20; }

// floor(log2(10^j)) from the table, for j from kMinK to -kMinK: the entry of
// k = -j for j >= 0; for j < 0, -bit length of 10^-j, the entry of k = j
// holding that length less one.
constexpr int FloorLog2Pow10(int j) {
  if (j >= 0) return kPowersOfTen[static_cast<std::size_t>(-j - kMinK)].log2;
  return -(kPowersOfTen[static_cast<std::size_t>(j - kMinK)].log2 + 1);
}

// 10^k <= 2^q < 10^(k + 1) for every q, with k = FloorLog10Pow2(q). log2 of
// a power of ten other than one is irrational, so floor(log2 10^k) < q says
// 10^k < 2^q, and q <= floor(log2 10^(k+1)) says 2^q < 10^(k+1).
constexpr bool FloorLog10Pow2IsExact() {
  for (int q = kMinQ; q <= kMaxQ; ++q) {
    const int k = FloorLog10Pow2(q);
    if (k < kMinK || k + 1 > -kMinK) return false;
    const bool above = k == 0 ? q >= 0 : FloorLog2Pow10(k) < q;
    const bool below = k + 1 == 0 ? q < 0 : q <= FloorLog2Pow10(k + 1);
    if (!above || !below) return false;
  }
  return true;
}
static_assert(FloorLog10Pow2IsExact());

// 5^k for the k whose quarters can be a multiple of it (they stay below 2^55).
constexpr int kMaxExactK = 23;
constexpr std::array<std::uint64_t, kMaxExactK + 1> MakePowersOfFive() {
  std::array<std::uint64_t, kMaxExactK + 1> p{};
  p[0] = 1;
  for (std::size_t k = 1; k < p.size(); ++k) p[k] = p[k - 1] * 5;
  return p;
}
inline constexpr std::array<std::uint64_t, kMaxExactK + 1> kPowersOfFive = MakePowersOfFive();

// A product of g by a 64-bit integer: 192 bits, least significant word first.
struct TProduct {
  std::uint64_t w0 = 0, w1 = 0, w2 = 0;
};

[[gnu::always_inline]] inline TProduct Times(const TPowerOfTen& g, std::uint64_t x) {
  const TUint128 low = TUint128{g.lo} * x;
  const TUint128 middle = TUint128{g.hi} * x + (low >> 64);
  return {static_cast<std::uint64_t>(low), static_cast<std::uint64_t>(middle),
          static_cast<std::uint64_t>(middle >> 64)};
}

// g 2^n for n from 1 to 63: g times a power of two, without a multiplication.
[[gnu::always_inline]] inline TProduct Shifted(const TPowerOfTen& g, int n) {
  return {g.lo << n, (g.hi << n) | (g.lo >> (64 - n)), g.hi >> (64 - n)};
}

[[gnu::always_inline]] inline TProduct Plus(const TProduct& a, const TProduct& b) {
  const TUint128 w0 = TUint128{a.w0} + b.w0;
  const TUint128 w1 = TUint128{a.w1} + b.w1 + (w0 >> 64);
  return {static_cast<std::uint64_t>(w0), static_cast<std::uint64_t>(w1),
          a.w2 + b.w2 + static_cast<std::uint64_t>(w1 >> 64)};
}

// a - b for a >= b.
[[gnu::always_inline]] inline TProduct Minus(const TProduct& a, const TProduct& b) {
  const std::uint64_t borrow0 = a.w0 < b.w0 ? 1 : 0;
  const TUint128 w1 = TUint128{a.w1} - b.w1 - borrow0;
  const std::uint64_t borrow1 = static_cast<std::uint64_t>(w1 >> 64) & 1;
  return {a.w0 - b.w0, static_cast<std::uint64_t>(w1), a.w2 - b.w2 - borrow1};
}

// floor(p / 2^127), its lowest bit set when the division left anything.
[[gnu::always_inline]] inline std::uint64_t RoundToOdd(const TProduct& p) {
  const bool left = ((p.w1 << 1) | p.w0) != 0;
  return (p.w2 << 1) | (p.w1 >> 63) | (left ? 1 : 0);
}

// Sets `value` to quarters 2^q 10^-k and returns true when that is an
// integer. Wanted for k from 1 to kMaxExactK only, where g is not exact and
// 5^k can divide the quarters.
[[gnu::always_inline]] inline bool Whole(std::uint64_t quarters, int q, int k, std::uint64_t& value) {
  const std::uint64_t five = kPowersOfFive[static_cast<std::size_t>(k)];
  if (quarters % five != 0) return false;
  value = (quarters / five) << (q - k);
  return true;
}

// (3/4) 2^q < 10^k, k being FloorLog10Pow2(q): the interval at the lower end
// of a binade is three quarters as wide and may need the power below.
inline bool ThreeQuartersBelow(int q, int k) {
  const TPowerOfTen& g = PowerOfTen(k);
  // 3 2^(q-2) 10^-k < 1, with 10^-k = g 2^(log2 - 125).
  const int bits = 127 - q - g.log2;
  const TUint128 threeG = ((TUint128{g.hi} << 64) | g.lo) * 3;
  return threeG < (TUint128{1} << bits);
}

inline TDecimal Trimmed(std::uint64_t digits, int exponent) {
  while (digits % 10 == 0) {
    digits /= 10;
    ++exponent;
  }
  return {digits, exponent};
}

}  // namespace shortest

// For a finite x other than zero; the sign of x is not looked at. Inline:
// the batch converter writes every result through it.
inline TDecimal ShortestDecimal(double x) {
  using namespace shortest;
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
  const std::uint64_t fraction = bits & (kHiddenBit - 1);
  const int biased = static_cast<int>((bits >> kSignificandBits) & 0x7FF);
  std::uint64_t c = fraction;
  int q = kMinQ;
  if (biased != 0) {
    c |= kHiddenBit;
    q = biased - kExponentBias;
    // An integer below 2^53: its interval is narrower than one, so it is its
    // own shortest decimal.
    if (q < 0 && q > -kSignificandBits - 1) {
      const std::uint64_t whole = c >> -q;
      if (whole << -q == c) return Trimmed(whole, 0);
    }
  }
  const bool open = (c & 1) != 0;  // an odd significand: the ends are not in the interval
  const std::uint64_t cb = c << 2, cbr = cb + 2;
  std::uint64_t cbl = cb - 2;
  int k = FloorLog10Pow2(q);
  if (c == kHiddenBit && biased > 1) {
    cbl = cb - 1;
    if (ThreeQuartersBelow(q, k)) --k;
  }
  const TPowerOfTen& g = PowerOfTen(k);
  const int shift = q + g.log2 + 2;
  // The three scaled quarters, rounded to odd: one product for cb, and the
  // ends as it less and plus g times their distance from cb in quarters (2,
  // or 1 at the lower end of a binade), powers of two that a shift makes.
  const TProduct middleProduct = Times(g, cb << shift);
  std::uint64_t vb = RoundToOdd(middleProduct);
  std::uint64_t vbl = RoundToOdd(Minus(middleProduct, Shifted(g, shift + (cb - cbl == 2 ? 1 : 0))));
  std::uint64_t vbr = RoundToOdd(Plus(middleProduct, Shifted(g, shift + 1)));
  if (k >= 1 && k <= kMaxExactK) [[unlikely]] {
    Whole(cb, q, k, vb);
    Whole(cbl, q, k, vbl);
    Whole(cbr, q, k, vbr);
  }
  const std::uint64_t strict = open ? 1 : 0;  // an end must lie beyond a candidate, not on it

  // The candidates are chosen without branches, as the data would make
  // them unpredictable: the tests as integers 0 or 1, combined bit by bit,
  // the choice by a mask. All are counted in units of 10^k.
  const std::uint64_t s = vb >> 2, t = s + 1;
  // A multiple of ten inside: one digit fewer. Never two, the interval
  // being narrower than ten.
  const std::uint64_t tens = s / 10;
  const std::uint64_t lowerTenIn = vbl + strict <= tens * 40 ? 1 : 0;
  const std::uint64_t upperTenIn = (tens + 1) * 40 + strict <= vbr ? 1 : 0;
  const std::uint64_t ten = (s >= 10 ? 1 : 0) & (lowerTenIn ^ upperTenIn);
  // Otherwise s or t, whichever is inside; the nearer when both are, a tie
  // going to the even one.
  const std::uint64_t lowerIn = vbl + strict <= s << 2 ? 1 : 0;
  const std::uint64_t upperIn = (t << 2) + strict <= vbr ? 1 : 0;
  const std::uint64_t middle = (s + t) << 1;
  // Below the middle, or on it with s even: one comparison.
  const std::uint64_t nearerLower = vb < middle + (~s & 1) ? 1 : 0;
  const std::uint64_t lower = (lowerIn & (upperIn ^ 1)) | ((lowerIn ^ upperIn ^ 1) & nearerLower);
  const std::uint64_t tenMask = 0 - ten;
  const std::uint64_t digits = ((tens + (lowerTenIn ^ 1)) & tenMask) | ((s + (lower ^ 1)) & ~tenMask);
  return Trimmed(digits, k + static_cast<int>(ten));
}

}  // namespace text
