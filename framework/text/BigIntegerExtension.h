#pragma once
// Money text: big integers abbreviated with K, M, B and T (stacked beyond T:
// "1.5KT"), decimals kept by truncation, "." as the separator whatever the
// culture; and exact multiplication by a float factor. Pure functions over
// constant tables; any thread.

#include <string>
#include <vector>

#include "platform/values/BigInteger.h"

struct AbbreviatedData {
    AbbreviatedData(const std::string& numberText, std::string symbol);
    platform::BigInteger number;
    std::string symbol;
};

struct AbbreviatedParts {
    std::string integerPart;
    std::string decimalPart;
    std::string abbreviatedSymbol;
};

struct DividedParts {
    std::string integerPart;
    std::string decimalPart;
};

class BigIntegerExtension {
public:
    // The thresholds, smallest first: 1000 "K", 10^6 "M", 10^9 "B", 10^12 "T".
    static const std::vector<AbbreviatedData>& listAbbreviated();

    // One decimal kept, trailing zeros trimmed: 1250 -> "1.2K", 1000 -> "1K".
    static std::string Abbreviated(const platform::BigInteger& number);
    static std::string Abbreviated(const platform::BigInteger& number, int numberDecimalPartWantKeep);
    static std::string Abbreviated(const platform::BigInteger& number, int numberDecimalPartWantKeep,
                                   bool trim0);
    // The parts for the largest threshold not above the number (none below 1000).
    static AbbreviatedParts AbbreviatedAnalytics(const platform::BigInteger& number,
                                                 int numberDecimalPartWantKeep, bool trim0);
    // number / divisor truncated toward zero, with `numberDecimalPartWantKeep`
    // decimals (the integer part is at least "0").
    static DividedParts DivideKeepDecimalPart(const platform::BigInteger& number,
                                              const platform::BigInteger& divisor,
                                              int numberDecimalPartWantKeep, bool trim0);
    // The same, with the integer part as a number and the decimals in `decimalPart`.
    static platform::BigInteger DivideKeepDecimalPart(const platform::BigInteger& number,
                                                      const platform::BigInteger& divisor,
                                                      int numberDecimalPartWantKeep, bool trim0,
                                                      std::string& decimalPart);
    // number x factor exactly, the factor taken as a 7-digit decimal,
    // truncated toward zero. A factor that is not finite is logged and gives zero.
    static platform::BigInteger Multiply(const platform::BigInteger& number, float multiply);
};
