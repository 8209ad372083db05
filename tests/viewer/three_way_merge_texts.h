#pragma once
#include <string>
#include <vector>

namespace Tarnwell {

// Three versions of seven lines: Left and Right both change "two" and "six", each its own way,
// and Left alone changes "four".
inline const std::vector<std::string> kThreeWay = {
    "one\ntwo\nthree\nfour\nfive\nsix\nseven\n",
    "one\nTWO-L\nthree\nFOUR-L\nfive\nSIX-L\nseven\n",
    "one\nTWO-R\nthree\nfour\nfive\nSIX-R\nseven\n",
};
inline const std::vector<std::string> kThreeWayLabels = {"Base", "Left", "Right"};

}  // namespace Tarnwell
