#pragma once
// The local-space shape of one spline point: its position, both handles and
// its normal. Joining road modules records a point's shape before the node
// moves it and writes it back afterwards.

#include "platform/math/Math.h"

struct NodeLocalData {
    platform::Vector3 nodePosition{0};
    platform::Vector3 nodeTangent1Position{0};
    platform::Vector3 nodeTangent2Position{0};
    platform::Vector3 nodeNormalPosition{0, 1, 0};
};
