/*
 * Formats large amounts and scales them in integer arithmetic. Abbreviated calls
 * AbbreviatedAnalytics until the integer part is below 1000; that picks a threshold and leaves the
 * division to DivideKeepDecimalPart, which cuts digits instead of rounding. Multiply stands apart
 * and turns its factor into a fraction of two integers.
 */
#include "framework/text/BigIntegerExtension.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/values/Decimal.h"

using platform::BigInteger;

AbbreviatedData::AbbreviatedData(const std::string& numberText, std::string symbol)
    : number(BigInteger::Parse(numberText)), symbol(std::move(symbol)) {}

const std::vector<AbbreviatedData>& BigIntegerExtension::listAbbreviated() {
    // Keep the entries ascending: the first serves as the lower limit for abbreviating, and the
    // threshold search stops at the first larger one.
    static const std::vector<AbbreviatedData> list{
        {"1000", "K"}, {"1000000", "M"}, {"1000000000", "B"}, {"1000000000000", "T"}};
    return list;
}

std::string BigIntegerExtension::Abbreviated(const BigInteger& number) {
    return Abbreviated(number, 1, true);
}

std::string BigIntegerExtension::Abbreviated(const BigInteger& number, int numberDecimalPartWantKeep) {
    return Abbreviated(number, numberDecimalPartWantKeep, true);
}

std::string BigIntegerExtension::Abbreviated(const BigInteger& number, int numberDecimalPartWantKeep,
                                             bool trim0) {
    AbbreviatedParts parts = AbbreviatedAnalytics(number, numberDecimalPartWantKeep, trim0);
    std::string symbols = parts.abbreviatedSymbol;
    BigInteger n = BigInteger::Parse(parts.integerPart);
    const BigInteger& first = listAbbreviated().front().number;
    // Each pass divides by at least 1000, so the loop ends. For 1500000000000000 the first pass
    // gives "1500" and "T", the second "1", "5" and "K", and the new symbol goes in front:
    // "1.5KT". Only the last pass's decimals are kept.
    while (n >= first) {
        parts = AbbreviatedAnalytics(n, numberDecimalPartWantKeep, trim0);
        n = BigInteger::Parse(parts.integerPart);
        symbols = parts.abbreviatedSymbol + symbols;
    }
    // ConnectPart: integer, then "." and the decimals when there are any, then the symbols.
    std::string text = parts.integerPart;
    if (!parts.decimalPart.empty()) text += "." + parts.decimalPart;
    return text + symbols;
}

AbbreviatedParts BigIntegerExtension::AbbreviatedAnalytics(const BigInteger& number,
                                                           int numberDecimalPartWantKeep, bool trim0) {
    const auto& list = listAbbreviated();
    // Negative numbers also leave here, so -5000 stays "-5000".
    if (number < list.front().number) return {number.ToString(), "", ""};
    // The last entry stands when no threshold exceeds the number. For 1250000 the search stops at
    // 10^9 and steps back to "M"; an exact 1000000 also gets "M", since the comparison is strict.
    std::size_t chosen = list.size() - 1;
    for (std::size_t i = 1; i < list.size(); ++i)
        if (list[i].number > number) {
            chosen = i - 1;
            break;
        }
    DividedParts divided =
        DivideKeepDecimalPart(number, list[chosen].number, numberDecimalPartWantKeep, trim0);
    return {divided.integerPart, divided.decimalPart, list[chosen].symbol};
}

DividedParts BigIntegerExtension::DivideKeepDecimalPart(const BigInteger& number, const BigInteger& divisor,
                                                        int numberDecimalPartWantKeep, bool trim0) {
    const int keep = std::max(0, numberDecimalPartWantKeep);
    if (divisor.IsZero()) {
        platform::Log::Error("DivideKeepDecimalPart: the divisor is zero");
        return {"0", ""};
    }
    // Scaling first keeps the wanted decimals through integer division: 1250 / 1000 with one
    // decimal becomes 12500 / 1000 = 12, later split into "1" and "2".
    BigInteger scaled = number * BigInteger::Pow(BigInteger(10), keep);
    const BigInteger quotient = scaled / divisor;
    // The sign is left out so that it does not count as a digit in the padding. For 5 / 100 with
    // two decimals, "5" becomes "005", then "0" and "05".
    std::string digits = BigInteger::Abs(quotient).ToString();
    // Padded so that the integer part is never empty ("0.05", not ".05").
    if (digits.size() < static_cast<std::size_t>(keep) + 1)
        digits.insert(0, static_cast<std::size_t>(keep) + 1 - digits.size(), '0');
    DividedParts parts;
    // The sign comes from the quotient, so a negative result cut to zero has no minus.
    parts.integerPart =
        (quotient.Sign() < 0 ? "-" : "") + digits.substr(0, digits.size() - static_cast<std::size_t>(keep));
    parts.decimalPart = digits.substr(digits.size() - static_cast<std::size_t>(keep));
    // Trimming can empty the decimals, and Abbreviated then omits the point.
    if (trim0)
        while (!parts.decimalPart.empty() && parts.decimalPart.back() == '0') parts.decimalPart.pop_back();
    return parts;
}

BigInteger BigIntegerExtension::DivideKeepDecimalPart(const BigInteger& number, const BigInteger& divisor,
                                                      int numberDecimalPartWantKeep, bool trim0,
                                                      std::string& decimalPart) {
    DividedParts parts = DivideKeepDecimalPart(number, divisor, numberDecimalPartWantKeep, trim0);
    decimalPart = parts.decimalPart;
    return BigInteger::Parse(parts.integerPart);
}

BigInteger BigIntegerExtension::Multiply(const BigInteger& number, float multiply) {
    if (!std::isfinite(multiply)) {
        platform::Log::Error("BigIntegerExtension.Multiply: the factor is not a finite number");
        return BigInteger();
    }
    platform::Decimal factor;
    // A finite float can still be too large for a 96-bit mantissa, 1e30 for example.
    try {
        factor = platform::Decimal::FromFloat(multiply);
    } catch (const std::exception& e) {
        platform::Log::Error(std::string("BigIntegerExtension.Multiply: the factor is out of range: ") +
                             e.what());
        return BigInteger();
    }
    // GetFraction: the 96-bit mantissa with the sign over 10^scale.
    BigInteger numerator = BigInteger(factor.CoefficientHigh32()) * BigInteger::Pow(BigInteger(2), 64) +
                           BigInteger(factor.CoefficientLow64());
    if (factor.IsNegative()) numerator = -numerator;
    const BigInteger denominator = BigInteger::Pow(BigInteger(10), factor.Scale());
    // Multiplying before dividing keeps the fraction's effect: 7 x 1.5 is 7 * 15 / 10 = 10, while
    // 15 / 10 taken first would give 7.
    return number * numerator / denominator;
}
