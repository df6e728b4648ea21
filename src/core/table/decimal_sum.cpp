/*
 * Keeps an exact decimal sum as two unsigned magnitudes, one for positive terms and one for
 * negative terms. Each is a little-endian vector of base-10 digits whose scale counts how many low
 * digits lie after the point. add parses one number and adds it into one magnitude, raising that
 * magnitude's scale when the term has more fraction digits. text aligns both magnitudes to one
 * scale, subtracts the smaller from the larger, and writes the result with its sign and without
 * trailing fraction zeros.
 */
#include "table/decimal_sum.h"

#include <algorithm>

namespace moravel {

namespace {

// Peek skips these anywhere, including between digits, so "1 234" reads as 1234.
bool skipped(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n'; }
bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Cursor over the text that steps over skipped characters.
struct Reader {
    std::u16string_view s;
    std::size_t i = 0;
    char16_t peek()
    {
        while (i < s.size() && skipped(s[i]))
            ++i;
        return i < s.size() ? s[i] : u'\0';
    }
};

// Trims leading zero digits (the most significant end) of a little-endian
// digit string.
void trimHigh(std::vector<std::uint8_t>& d)
{
    while (!d.empty() && d.back() == 0)
        d.pop_back();
}

// a - b for magnitudes with a >= b, both at the same scale and trimmed.
std::vector<std::uint8_t> subtract(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b)
{
    int borrow = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        int v = a[i] - borrow - (i < b.size() ? b[i] : 0);
        borrow = v < 0;
        a[i] = std::uint8_t(v < 0 ? v + 10 : v);
    }
    trimHigh(a);
    return a;
}

bool less(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b)
{
    if (a.size() != b.size())
        return a.size() < b.size();
    // Both inputs are trimmed, so a longer vector is larger; equal lengths compare from the most
    // significant digit.
    return std::lexicographical_compare(a.rbegin(), a.rend(), b.rbegin(), b.rend());
}

}  // namespace

void DecimalSum::Magnitude::add(const std::vector<std::uint8_t>& d, std::size_t s)
{
    // A term with more fraction digits shifts the stored digits up. For example, 0.5 ({5}, scale
    // 1) plus a scale-2 term becomes {0, 5} at scale 2.
    if (s > scale) {
        digits.insert(digits.begin(), s - scale, 0);
        scale = s;
    }
    // offset lines up the term's lowest digit with its place: scale 3 and s = 1 give offset 2.
    const std::size_t offset = scale - s;
    if (digits.size() < offset + d.size())
        digits.resize(offset + d.size(), 0);
    int carry = 0;
    std::size_t i = 0;
    for (; i < d.size(); ++i) {
        int v = digits[offset + i] + d[i] + carry;
        carry = v >= 10;
        digits[offset + i] = std::uint8_t(v - 10 * carry);
    }
    // The carry ripples past the term's top digit and can lengthen the vector.
    for (std::size_t k = offset + i; carry; ++k) {
        if (k == digits.size())
            digits.push_back(0);
        int v = digits[k] + carry;
        carry = v >= 10;
        digits[k] = std::uint8_t(v - 10 * carry);
    }
}

bool DecimalSum::add(std::u16string_view text)
{
    Reader r{text};
    bool negative = false;
    if (r.peek() == u'+' || r.peek() == u'-')
        negative = text[r.i++] == u'-';
    std::vector<std::uint8_t> mostFirst;  // the digits as written
    long long fraction = 0;
    while (isDigit(r.peek()))
        mostFirst.push_back(std::uint8_t(text[r.i++] - u'0'));
    if (r.peek() == u'.') {
        ++r.i;
        while (isDigit(r.peek())) {
            mostFirst.push_back(std::uint8_t(text[r.i++] - u'0'));
            ++fraction;
        }
    }
    long long exponent = 0;
    // An exponent counts only after at least one digit. An "e" without digits leaves the exponent
    // at 0, and text after the number is not examined.
    if (!mostFirst.empty() && (r.peek() == u'e' || r.peek() == u'E')) {
        Reader e = r;
        ++e.i;
        bool expNegative = false;
        if (e.peek() == u'+' || e.peek() == u'-')
            expNegative = text[e.i++] == u'-';
        if (isDigit(e.peek())) {
            while (isDigit(e.peek())) {
                // The clamp keeps a long run of exponent digits from overflowing long long.
                exponent = std::min<long long>(exponent * 10 + (text[e.i++] - u'0'), 1'000'000'000);
            }
            if (expNegative)
                exponent = -exponent;
        }
    }
    // Returning false rejects the term and changes neither magnitude.
    if (exponent > kMaxDecimalExponent || exponent < -kMaxDecimalExponent)
        return false;
    // The value is digits x 10^(exponent - fraction); zeros on the left add
    // nothing.
    auto first = std::find_if(mostFirst.begin(), mostFirst.end(), [](std::uint8_t d) { return d != 0; });
    // A value of zero, including text with no digits, is accepted and adds nothing.
    if (first == mostFirst.end())
        return true;
    // The digits are reversed into little-endian order, and the leading zeros are dropped.
    std::vector<std::uint8_t> digits(mostFirst.rbegin(), std::make_reverse_iterator(first));
    long long power = exponent - fraction;  // of the last digit
    // For "1.5e3", fraction 1 and exponent 3 give power 2, so {5, 1} becomes {0, 0, 5, 1}, which
    // is 1500 at scale 0. For "12.50", power is -2, so the term is added at scale 2.
    if (power > 0) {
        digits.insert(digits.begin(), std::size_t(power), 0);
        power = 0;
    }
    (negative ? negative_ : positive_).add(digits, std::size_t(-power));
    return true;
}

std::u16string DecimalSum::text() const
{
    // Both magnitudes at one scale, then the difference.
    const std::size_t scale = std::max(positive_.scale, negative_.scale);
    auto aligned = [scale](const Magnitude& m) {
        std::vector<std::uint8_t> d(scale - m.scale, 0);
        d.insert(d.end(), m.digits.begin(), m.digits.end());
        trimHigh(d);
        return d;
    };
    std::vector<std::uint8_t> p = aligned(positive_), n = aligned(negative_);
    // The sign comes from comparing the aligned magnitudes, and the subtraction always takes the
    // smaller from the larger.
    const bool negative = less(p, n);
    std::vector<std::uint8_t> d = negative ? subtract(n, p) : subtract(p, n);

    // Zero low digits within the fraction are counted so that they can be left unwritten.
    std::size_t low = 0;  // trailing zeros of the fraction go
    while (low < scale && low < d.size() && d[low] == 0)
        ++low;
    // Equal positive and negative totals leave no digits.
    if (d.empty())
        return u"0";
    std::u16string out;
    if (negative)
        out += u'-';
    // A value below 1 gets a "0" before the point.
    if (d.size() <= scale)
        out += u'0';
    for (std::size_t i = d.size(); i > scale; --i)
        out += char16_t(u'0' + d[i - 1]);
    if (low < scale) {
        out += u'.';
        // Fraction places above the stored digits are zeros: d = {5} at scale 3 prints "0.005".
        for (std::size_t i = scale; i > low; --i)
            out += char16_t(u'0' + (i - 1 < d.size() ? d[i - 1] : 0));
    }
    return out;
}

}  // namespace moravel
