/*
 * Writes numbers as text by first turning them into a Decimal, a digit string with a scale, then
 * rounding and laying out those digits. Default uses the shortest digits that read back to the
 * same value, while Format starts from the integer or from the binary value of a float or double.
 * A letter followed only by digits goes to Standard, any other pattern to Custom. Digits are kept
 * normalised, since Sign and the layout helpers take empty digits to mean zero.
 */
#include "game/i18n/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>
#include <vector>

#include "game/i18n/FormatArg.h"

namespace loom {
namespace {

// A decimal number: value = ±0.digits × 10^scale. `digits` has no leading or trailing zeros;
// empty means zero.
struct Decimal {
  bool negative = false;
  std::string digits;
  // Places before the decimal point: 1250 is digits "125" with scale 4, and 0.05 is "5" with scale
  // -1.
  int scale = 0;
};

void Normalise(Decimal& d) {
  const auto first = d.digits.find_first_not_of('0');
  if (first == std::string::npos) {
    d.digits.clear();
    d.scale = 0;
    return;
  }
  // Dropping a leading zero lowers scale by one to keep the value: "05" with scale 1 becomes "5"
  // with scale 0. Trailing zeros can go without touching scale.
  if (first > 0) {
    d.digits.erase(0, first);
    d.scale -= static_cast<int>(first);
  }
  d.digits.erase(d.digits.find_last_not_of('0') + 1);
}

Decimal FromInt(int v) {
  Decimal d;
  d.negative = v < 0;
  // Widened before negating, because the lowest int has no positive int counterpart: -2147483648
  // gives 2147483648.
  const auto magnitude = v < 0 ? 0ULL - static_cast<unsigned long long>(static_cast<long long>(v))
                               : static_cast<unsigned long long>(v);
  d.digits = std::to_string(magnitude);
  d.scale = static_cast<int>(d.digits.size());
  Normalise(d);
  return d;
}

// Parses the text of std::to_chars in scientific form ("-1.25e+03").
Decimal FromScientific(std::string_view text) {
  Decimal d;
  std::size_t i = 0;
  if (i < text.size() && text[i] == '-') {
    d.negative = true;
    ++i;
  }
  int exponent = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      d.digits += c;
    } else if (c == 'e' || c == 'E') {
      // from_chars does not accept a leading '+', so it is skipped; a '-' is left for it to read.
      std::from_chars(text.data() + i + 1 + (text[i + 1] == '+'), text.data() + text.size(),
                      exponent);
      break;
    }
  }
  // Scientific form has one digit before the point and Decimal has none, so "1.25e+03" gives scale
  // 4.
  d.scale = exponent + 1;
  Normalise(d);
  return d;
}

template <typename T>
Decimal Shortest(T v) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  return FromScientific(std::string_view(buf, r.ptr - buf));
}

// Enough digits of a double's exact binary value for any rounding a format asks for.
Decimal Exact(double v) {
  char buf[128];
  // The long form shows what the double really holds: 2.675 is stored slightly below that value,
  // so two decimals give 2.67, where its shortest text would round to 2.68.
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 80);
  return FromScientific(std::string_view(buf, r.ptr - buf));
}

// Keeps `keep` significant digits, rounding half away from zero.
void RoundDigits(Decimal& d, int keep) {
  if (keep >= static_cast<int>(d.digits.size())) return;
  // The value is below a tenth of the last kept place, so it becomes zero: 0.05 at 0 decimals has
  // keep -1.
  if (keep < 0) {
    d.digits.clear();
    d.scale = 0;
    return;
  }
  // With keep 0 the first digit alone decides: 0.5 at 0 decimals is left with no digits, then
  // gains a '1' and scale 1.
  const bool up = d.digits[keep] >= '5';
  d.digits.resize(keep);
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
    // The kept digits were all 9, so the number grows by one place: 9.99 at one decimal goes
    // through "00" to "100" with scale 2, which is 10.
    if (i < 0) {
      d.digits.insert(d.digits.begin(), '1');
      d.scale += 1;
    } else {
      ++d.digits[i];
    }
  }
  Normalise(d);
}

// scale counts the digits before the point, so 12.345 at 1 decimal keeps 2 + 1 = 3 digits.
void RoundDecimals(Decimal& d, int decimals) { RoundDigits(d, d.scale + decimals); }

// Positions outside the stored digits read as '0', which restores trimmed trailing zeros and the
// zero after the point in 0.05.
char DigitAt(const Decimal& d, int index) {
  return index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[index] : '0';
}

// Empty when the value is below 1, so callers add the "0" or the padding they want.
std::string IntegerDigits(const Decimal& d) {
  std::string s;
  for (int i = 0; i < d.scale; ++i) s += DigitAt(d, i);
  return s;
}

std::string Grouped(const std::string& digits) {
  std::string out;
  const int n = static_cast<int>(digits.size());
  for (int i = 0; i < n; ++i) {
    out += digits[i];
    // A comma follows a digit with 3, 6, 9... digits to its right: 1234567 becomes 1,234,567.
    const int fromRight = n - 1 - i;
    if (fromRight > 0 && fromRight % 3 == 0) out += ',';
  }
  return out;
}

// Fixed-point text of an already rounded number, without its sign.
std::string Fixed(const Decimal& d, int decimals, bool group) {
  std::string whole = IntegerDigits(d);
  if (whole.empty()) whole = "0";
  std::string out = group ? Grouped(whole) : whole;
  if (decimals > 0) {
    out += '.';
    for (int k = 0; k < decimals; ++k) out += DigitAt(d, d.scale + k);
  }
  return out;
}

// A number rounded to zero loses its minus, so callers round first: -0.4 at 0 decimals shows 0.
std::string Sign(const Decimal& d) { return d.negative && !d.digits.empty() ? "-" : ""; }

std::string Exponent(char letter, int exponent, int minDigits) {
  std::string e = std::to_string(exponent < 0 ? -exponent : exponent);
  if (static_cast<int>(e.size()) < minDigits) e.insert(0, minDigits - e.size(), '0');
  return std::string(1, letter) + (exponent < 0 ? '-' : '+') + e;
}

// General notation: fixed unless the number is too long or too small for `maxDigits`.
std::string General(const Decimal& d, int maxDigits, char expLetter) {
  if (d.digits.empty()) return "0";
  const int n = static_cast<int>(d.digits.size());
  std::string out = Sign(d);
  // With maxDigits 15, 1E+15 has scale 16 and takes exponent form; 0.0001 has scale -3 and stays
  // fixed, while 0.00001 becomes 1E-05.
  if (d.scale > maxDigits || d.scale < -3) {
    out += d.digits[0];
    if (n > 1) out += "." + d.digits.substr(1);
    return out + Exponent(expLetter, d.scale - 1, 2);
  }
  // The point falls before the digits (0.05), after them with zeros filled in (1200), or between
  // them (12.5).
  if (d.scale <= 0) return out + "0." + std::string(-d.scale, '0') + d.digits;
  if (d.scale >= n) return out + d.digits + std::string(d.scale - n, '0');
  return out + d.digits.substr(0, d.scale) + "." + d.digits.substr(d.scale);
}

template <typename T>
std::string DefaultFloating(T v, int precision) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v < 0 ? "-Infinity" : "Infinity";
  const Decimal d = Shortest(v);
  // The limit rises to the digit count where that is larger, so the float 16777216, with 8 digits,
  // stays in fixed form.
  return General(d, std::max(static_cast<int>(d.digits.size()), precision), 'E');
}

struct Number {
  Decimal value;
  bool isInt = false;
  int intValue = 0;
};

std::optional<std::string> Standard(const FormatArg& arg, const Number& num, char letter,
                                    int precision) {
  // Precision -1 means none was given: F, N, P and C then use 2 decimals, E uses 6, and D and X do
  // not pad.
  Decimal d = num.value;
  const bool lower = letter >= 'a' && letter <= 'z';
  switch (lower ? static_cast<char>(letter - 'a' + 'A') : letter) {
    case 'D': {
      if (!num.isInt) return std::nullopt;
      std::string s = IntegerDigits(d);
      if (s.empty()) s = "0";
      // The sign is added after padding, so -5 with D3 gives -005.
      if (static_cast<int>(s.size()) < precision) s.insert(0, precision - s.size(), '0');
      return Sign(d) + s;
    }
    case 'X': {
      if (!num.isInt) return std::nullopt;
      static constexpr char kUpper[] = "0123456789ABCDEF";
      static constexpr char kLower[] = "0123456789abcdef";
      // Taken as 32 unsigned bits, so -1 gives FFFFFFFF. The loop below runs at least once, so 0
      // gives "0".
      auto bits = static_cast<std::uint32_t>(num.intValue);
      std::string s;
      do {
        s.insert(s.begin(), (lower ? kLower : kUpper)[bits & 0xF]);
        bits >>= 4;
      } while (bits != 0);
      if (static_cast<int>(s.size()) < precision) s.insert(0, precision - s.size(), '0');
      return s;
    }
    case 'F':
    case 'N': {
      const int decimals = precision < 0 ? 2 : precision;
      RoundDecimals(d, decimals);
      return Sign(d) + Fixed(d, decimals, letter == 'N' || letter == 'n');
    }
    case 'P': {
      // Moves the point to multiply by 100 before rounding, so 0.125 gives 12.50 %. Zero is left
      // alone, or scale 2 would print it as 00.
      if (!d.digits.empty()) d.scale += 2;
      const int decimals = precision < 0 ? 2 : precision;
      RoundDecimals(d, decimals);
      return Sign(d) + Fixed(d, decimals, true) + " %";
    }
    case 'C': {
      const int decimals = precision < 0 ? 2 : precision;
      RoundDecimals(d, decimals);
      const std::string text = "\u00A4" + Fixed(d, decimals, true);
      // Negatives stand in brackets instead of carrying a minus.
      return Sign(d).empty() ? text : "(" + text + ")";
    }
    case 'E': {
      const int p = precision < 0 ? 6 : precision;
      // One digit stands before the point, hence p + 1: 1234.5 with E2 keeps 3 digits and gives
      // 1.23E+003.
      RoundDigits(d, p + 1);
      std::string out = Sign(d) + DigitAt(d, 0);
      if (p > 0) {
        out += '.';
        for (int k = 1; k <= p; ++k) out += DigitAt(d, k);
      }
      return out + Exponent(lower ? 'e' : 'E', d.digits.empty() ? 0 : d.scale - 1, 3);
    }
    case 'G': {
      if (precision <= 0) return arg.ToString();
      RoundDigits(d, precision);
      return General(d, precision, lower ? 'e' : 'E');
    }
    case 'R':
      if (num.isInt) return std::nullopt;
      return arg.ToString();
    default:
      return std::nullopt;
  }
}

// Custom patterns of digit placeholders: "0" a digit always, "#" a digit if any, "." the
// decimal point, "," between integer placeholders groups thousands, "%" shows the value
// times 100; '...', "..." and \x are literal; everything else is copied.
std::string Custom(Decimal d, std::string_view fmt) {
  enum class Kind { Literal, Int, Frac, Point };
  struct Token {
    Kind kind;
    char placeholder = 0;
    std::string text;
  };
  // The pattern is split into tokens first, because the placeholder counts must be known before
  // digits can be rounded, padded or placed.
  std::vector<Token> tokens;
  bool seenPoint = false;
  bool group = false;
  int percent = 0;
  auto literal = [&](std::string text) { tokens.push_back({Kind::Literal, 0, std::move(text)}); };
  for (std::size_t i = 0; i < fmt.size(); ++i) {
    const char c = fmt[i];
    if (c == '\\') {
      if (i + 1 < fmt.size()) literal(std::string(1, fmt[++i]));
    } else if (c == '\'' || c == '"') {
      // An unclosed quote runs to the end of the pattern.
      const auto end = fmt.find(c, i + 1);
      literal(std::string(fmt.substr(i + 1, end == std::string_view::npos ? end : end - i - 1)));
      i = end == std::string_view::npos ? fmt.size() : end;
    } else if (c == '0' || c == '#') {
      tokens.push_back({seenPoint ? Kind::Frac : Kind::Int, c, {}});
    } else if (c == '.') {
      if (!seenPoint) tokens.push_back({Kind::Point, 0, {}});
      seenPoint = true;
    } else if (c == ',') {
      const bool afterInt = std::any_of(tokens.begin(), tokens.end(),
                                        [](const Token& t) { return t.kind == Kind::Int; });
      // Grouping needs an integer placeholder before the comma and another one after it, as in
      // "#,##0"; a comma just before the point or at the end is dropped.
      const auto next = fmt.find_first_of("0#.", i + 1);
      if (!seenPoint && afterInt && next != std::string_view::npos && fmt[next] != '.')
        group = true;
    } else if (c == '%') {
      ++percent;
      literal("%");
    } else {
      literal(std::string(1, c));
    }
  }

  int intCount = 0, fracCount = 0, minInt = 0, minFrac = 0;
  bool zeroSeen = false;
  for (const Token& t : tokens) {
    if (t.kind == Kind::Int) {
      ++intCount;
      zeroSeen = zeroSeen || t.placeholder == '0';
      // Integer placeholders from the first '0' on force a digit, so "#0#" shows at least two. In
      // the fraction the last '0' sets the minimum instead.
      if (zeroSeen) ++minInt;
    } else if (t.kind == Kind::Frac) {
      ++fracCount;
      if (t.placeholder == '0') minFrac = fracCount;
    }
  }
  if (!d.digits.empty()) d.scale += 2 * percent;
  RoundDecimals(d, fracCount);

  std::string whole = IntegerDigits(d);
  if (static_cast<int>(whole.size()) < minInt) whole.insert(0, minInt - whole.size(), '0');
  std::string frac;
  for (int k = 0; k < fracCount; ++k) frac += DigitAt(d, d.scale + k);
  while (static_cast<int>(frac.size()) > minFrac && frac.back() == '0') frac.pop_back();

  const int wholeLen = static_cast<int>(whole.size());
  // The sign goes ahead of the first token, even a literal: -5 under "x0" shows -x5.
  std::string out = Sign(d);
  auto emitDigit = [&](int i) {
    out += whole[i];
    const int fromRight = wholeLen - 1 - i;
    if (group && fromRight > 0 && fromRight % 3 == 0) out += ',';
  };
  int intIndex = 0, fracIndex = 0;
  bool wholeShown = false;
  for (const Token& t : tokens) {
    switch (t.kind) {
      case Kind::Literal:
        out += t.text;
        break;
      case Kind::Int: {
        // Digits beyond the placeholders all go to the first one.
        const int first = intIndex == 0 ? 0 : intIndex + wholeLen - intCount;
        // Aligns digits with placeholders from the right. 1234567 under "#,##0" has 7 digits for 4
        // placeholders: the first writes indices 0 to 3, the others one each. With fewer digits
        // than placeholders, `last` is negative for the leading ones and they write nothing.
        const int last = intIndex + wholeLen - intCount;
        for (int i = std::max(first, 0); i <= last; ++i)
          if (i >= 0 && i < wholeLen) emitDigit(i);
        wholeShown = true;
        ++intIndex;
        break;
      }
      case Kind::Point:
        // A pattern such as ".00" has no integer placeholder, so the whole digits are written
        // here: 12.5 gives 12.50, and 0.5 gives .50.
        if (!wholeShown) {
          for (int i = 0; i < wholeLen; ++i) emitDigit(i);
          wholeShown = true;
        }
        if (!frac.empty()) out += '.';
        break;
      case Kind::Frac:
        if (fracIndex < static_cast<int>(frac.size())) out += frac[fracIndex];
        ++fracIndex;
        break;
    }
  }
  return out;
}

}  // namespace

std::string NumberFormat::Default(int value) { return std::to_string(value); }
std::string NumberFormat::Default(float value) { return DefaultFloating(value, 7); }
std::string NumberFormat::Default(double value) { return DefaultFloating(value, 15); }

std::optional<std::string> NumberFormat::Format(const FormatArg& arg, std::string_view pattern) {
  const auto& value = arg.value();
  if (std::holds_alternative<std::string>(value)) return std::get<std::string>(value);
  if (pattern.empty()) return arg.ToString();

  Number num;
  if (const int* i = std::get_if<int>(&value)) {
    num.isInt = true;
    num.intValue = *i;
    num.value = FromInt(*i);
  } else {
    const double v = std::holds_alternative<float>(value) ? std::get<float>(value)
                                                          : std::get<double>(value);
    // Comes before the pattern is examined, so NaN and the infinities give their default text
    // whatever the specifier.
    if (!std::isfinite(v)) return arg.ToString();
    num.value = Exact(v);
  }

  // A lone letter counts as standard too, since all_of over no characters is true. "D3" is
  // standard; "0.##" and "Lv 0" are custom.
  const bool standard =
      ((pattern[0] >= 'A' && pattern[0] <= 'Z') || (pattern[0] >= 'a' && pattern[0] <= 'z')) &&
      std::all_of(pattern.begin() + 1, pattern.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!standard) return Custom(num.value, pattern);
  int precision = -1;
  if (pattern.size() > 1) {
    if (pattern.size() > 4) return std::nullopt;  // precisions above 999 are refused
    std::from_chars(pattern.data() + 1, pattern.data() + pattern.size(), precision);
  }
  return Standard(arg, num, pattern[0], precision);
}

}  // namespace loom
