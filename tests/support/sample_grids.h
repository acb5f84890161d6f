#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "model/problem_generator.h"

namespace sumcraft {

// A problem with its answer worked out: the sum or difference, or for "div" the quotient in
// `middle` and the remainder in `answer`.
inline Problem makeProblem(int top, int bottom, std::string op) {
    Problem p{static_cast<std::int16_t>(top), 0, static_cast<std::int16_t>(bottom), std::move(op),
              0};
    if (p.opText == "+")
        p.answer = top + bottom;
    else if (p.opText == "-")
        p.answer = top - bottom;
    else {
        p.middle = static_cast<std::int16_t>(bottom / top);
        p.answer = bottom % top;
    }
    return p;
}

// Pages 1..pages of 3 x 3 problems: page p, row r, column c gets its own numbers.
inline ProblemGrid additionGrid(int pages) {
    ProblemGrid grid;
    for (int p = 1; p <= pages; ++p)
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 3; ++c)
                grid.at(p, r, c) =
                    makeProblem(1000 * p + 100 * r + c, 10 * r + c, r == 2 ? "-" : "+");
    return grid;
}

// 60 div 7 and 56 div 7 by turns, with a few others.
inline ProblemGrid divisionGrid() {
    ProblemGrid grid;
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c)
            grid.at(1, r, c) = (r + c) % 2 == 0 ? makeProblem(7, 60, "div")
                                                : makeProblem(r + 1, 10 * r + c, "div");
    grid.at(1, 1, 2) = makeProblem(7, 56, "div");
    return grid;
}

}  // namespace sumcraft
