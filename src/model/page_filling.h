#pragma once

#include <memory>

#include "base/random_source.h"
#include "model/problem_generator.h"

namespace sumcraft {

// Filling the pages of one run: dealing from the list of all problems when there are few, else
// drawing at random under the type's rules and the regrouping choice, and ending every page
// whatever the ranges.

class PageFiller {
  public:
    // The settings (which must pass validateFormat) and the random source stay referenced for
    // the life of the filler.
    PageFiller(const WorksheetFormat& settings, RandomSource& random);
    ~PageFiller();
    PageFiller(const PageFiller&) = delete;
    PageFiller& operator=(const PageFiller&) = delete;

    // Fills rows 1..downCount and columns 1..acrossCount of the page, by the list method or by
    // drawing at random, with the random source as it stands.
    void fillPage(ProblemGrid& grid, int page);

  private:
    class Run;
    std::unique_ptr<Run> run_;
};

}  // namespace sumcraft
