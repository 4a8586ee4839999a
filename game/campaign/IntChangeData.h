#pragma once
// A count before and after one change: the crowd fills it for each single
// addition or removal of a member.

#include <cstdint>

struct IntChangeData {
    std::int32_t oldNumber = 0;
    std::int32_t newNumber = 0;
};
