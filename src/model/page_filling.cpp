#include "model/page_filling.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "model/candidate_list.h"
#include "model/problem_operation.h"
#include "model/problems_on_page.h"
#include "model/regrouping_space.h"
#include "model/variety_rules.h"

namespace sumcraft {

// Regrouping. An addition or a subtraction that keeps only the problems with no regrouping, or
// only those that regroup, is dealt from the list of the problems that keep the choice when there
// are at most 200 of them. Drawn at random, a problem is drawn as for any regrouping and drawn
// again while it does not keep the choice, so the page keeps the draws' mix of number sizes.
// Where few draws keep the choice that could take long, so after kMissesBeforeRanking misses in
// one cell the cell's problem is taken by a random rank among the problems that keep the choice,
// all about equally likely, from the same counting that made the count; that never misses.
//
// Termination. Drawing at random redraws a problem while it breaks its type's rule and while it
// repeats one already on the page; for some ranges that could go on for ever. Every cell gets a
// budget of tries (each redraw and each new problem is one try), far more than any satisfiable
// draw needs, so those behave exactly as before. When a cell uses up its budget the page cannot
// be filled by drawing, and its remaining cells are dealt from the list of the problems that
// exist, those not yet on the page first (then repeating, as the list method does).

namespace {

// Tries per cell before a page counts as impossible to fill by drawing.
constexpr long kTriesPerCell = 100000;
// Draws of a cell that miss the regrouping choice before the cell draws among the problems
// that keep it, by rank.
constexpr int kMissesBeforeRanking = 100;

}  // namespace

struct Draw {
    Operation op;
    int top;
    int middle;
    int bottom;
};

// Marks of the dealt list entries of a page, numbered from 1.
using Marks = std::array<bool, CandidateList::kFillLimit + 1>;

// The state of one run: the settings, the draws and, when one is needed, the list of problems.
class PageFiller::Run {
  public:
    Run(const WorksheetFormat& settings, RandomSource& random)
        : settings_(settings),
          random_(random),
          generator_(settings, random),
          type_(settings.problemType),
          threeNumbers_(isThreeNumberAddition(settings)),
          cells_(settings.acrossCount * settings.downCount),
          onPage_(threeNumbers_) {
        if (settings.uniqueCount <= CandidateList::kMarkCount) {
            list_ = buildCandidateList(settings.problemType, settings.typeOption, settings.rangeMin,
                                       settings.rangeMax, settings.regrouping);
            dealFromList_ = list_->usable();
        }
    }

    // Fills one page by the list method or by drawing at random.
    void fillPage(ProblemGrid& grid, int page) {
        if (dealFromList_) {
            Marks marks{};
            deal(grid, page, 1, *list_, marks, 0);
        } else {
            fillByDrawing(grid, page);
        }
    }

  private:
    const WorksheetFormat& settings_;
    RandomSource& random_;
    ProblemGenerator generator_;
    ProblemType type_;
    bool threeNumbers_;
    int cells_;
    std::optional<CandidateList> list_;
    bool dealFromList_ = false;
    // The problems that keep the regrouping choice, counted when a cell first draws by rank.
    std::optional<RegroupingSpace> keptProblems_;
    // The problems drawn onto the page so far.
    ProblemsOnPage onPage_;

    Problem& cell(ProblemGrid& grid, int page, int u) const {
        return grid.at(page, (u - 1) / settings_.acrossCount + 1,
                       (u - 1) % settings_.acrossCount + 1);
    }
    // The operator text of the cell left of cell u in its row; empty in the first column.
    std::string_view leftOf(ProblemGrid& grid, int page, int u) const {
        return grid.at(page, (u - 1) / settings_.acrossCount + 1, (u - 1) % settings_.acrossCount)
            .opText;
    }

    Operation nextOperation() {
        return type_ == ProblemType::Variety ? static_cast<Operation>(generator_.drawVarietyType())
                                             : operationOf(type_);
    }

    void store(ProblemGrid& grid, int page, int u, Operation op, int top, int middle, int bottom) {
        Problem& p = cell(grid, page, u);
        p.top = static_cast<std::int16_t>(top);
        p.middle = static_cast<std::int16_t>(middle);
        p.bottom = static_cast<std::int16_t>(bottom);
        setOperatorAndAnswer(p, op, threeNumbers_);
        if (type_ == ProblemType::Variety)
            applyVarietyRules(p, op, settings_.typeOption, leftOf(grid, page, u));
    }

    // The free entry the walk reaches from k in the given direction, turning down at entry n
    // and up at entry 1; 0 when every entry is marked.
    static int walkToFree(const Marks& marks, int n, int k, int& direction) {
        for (int steps = 0; steps <= 2 * n; ++steps) {
            if (k >= 1 && k <= n && !marks[static_cast<std::size_t>(k)])
                return k;
            if (k == n)
                direction = -1;
            if (k == 1)
                direction = 1;
            k += direction;
        }
        return 0;
    }

    // Deals cells first..cells_ from the list: a random entry, or the next free one on the
    // walk; once every entry is dealt a new cycle starts, so each comes up once before any
    // comes up again.
    void deal(ProblemGrid& grid, int page, int first, const CandidateList& list, Marks& marks,
              int taken) {
        const int n = list.size();
        if (n == 0)
            return;
        int direction = 1;
        for (int u = first; u <= cells_; ++u) {
            int k = walkToFree(marks, n, 1 + randomBelow(n), direction);
            if (k == 0) {  // every entry marked: start a new cycle
                marks.fill(false);
                taken = 0;
                direction = 1;
                k = walkToFree(marks, n, 1 + randomBelow(n), direction);
            }
            marks[static_cast<std::size_t>(k)] = true;
            ++taken;
            const Operation op = nextOperation();
            const CandidateEntry& e = list.entry(k);
            store(grid, page, u, op, e.top, e.middle, e.bottom);
            if (taken == n) {
                marks.fill(false);
                taken = 0;
                direction = 1;
            }
        }
    }

    int randomBelow(int count) { return randomBelowOf(random_, count); }

    void fillByDrawing(ProblemGrid& grid, int page) {
        onPage_.clear();
        for (int filled = 0; filled < cells_; ++filled)
            if (!drawIntoCell(grid, page, filled)) {
                dealRestFromList(grid, page, filled + 1);
                return;
            }
    }

    bool drawIntoCell(ProblemGrid& grid, int page, int filled) {
        long tries = kTriesPerCell;
        int misses = 0;
        Draw draw{};
        while (tries > 0) {
            --tries;
            if (!drawKeepingRegrouping(tries, misses, draw) || isTaken(draw))
                continue;
            store(grid, page, filled + 1, draw.op, draw.top, draw.middle, draw.bottom);
            onPage_.add(draw.top, draw.middle, draw.bottom);
            return true;
        }
        return false;
    }

    // A problem equal to a filled cell is drawn again. Only what the page shows is compared:
    // the middle drawn for a two-number problem is never printed, and comparing it would let
    // the same problem stand twice on a page. The empty cells are not compared, so that
    // "0 + 0" comes up as often as any other problem.
    bool isTaken(const Draw& d) const { return onPage_.contains(d.top, d.middle, d.bottom); }

    // Draws one random problem under the type's rule that keeps the regrouping choice into `d`;
    // false when drawProblem gave none, or when the misses (counted in `misses`) reached their
    // limit or used up the tries. Where few problems keep the choice nearly every try is a miss,
    // so a miss is drawn again here at once, as the next try, without leaving the loop. (The
    // draws go through references, not returned values, which thousands of tries a page would
    // copy each time.)
    bool drawKeepingRegrouping(long& tries, int& misses, Draw& d) {
        if (settings_.regrouping == Regrouping::Any)
            return drawProblem(tries, d);
        if (misses >= kMissesBeforeRanking) {
            d = drawByRank();
            return true;
        }
        while (drawProblem(tries, d)) {
            if (keepsRegrouping(settings_.regrouping, regroups(d)))
                return true;
            if (++misses >= kMissesBeforeRanking || tries == 0)
                return false;
            --tries;
        }
        return false;
    }

    bool regroups(const Draw& d) const {
        if (type_ == ProblemType::Subtraction)
            return subtractionRegroups(d.top, d.bottom);
        const std::array<int, 3> addends{d.top, d.bottom, d.middle};
        return additionRegroups(std::span<const int>(addends.data(), threeNumbers_ ? 3 : 2));
    }

    // A problem that keeps the regrouping choice and is not on the page yet: a random rank, or
    // the next rank free on the page when it is taken (as a list walks on from a dealt entry),
    // so that it is found in as many steps as the page has problems.
    Draw drawByRank() {
        if (!keptProblems_) {
            const auto range = [this](int slot) {
                const auto s = static_cast<std::size_t>(slot);
                return NumberRange{settings_.rangeMin[s], settings_.rangeMax[s]};
            };
            const auto problems = regroupingProblemsOf(settings_.problemType, threeNumbers_,
                                                       range(1), range(2), range(3));
            keptProblems_.emplace(problems->operation, problems->numbers, settings_.regrouping);
        }
        const std::int64_t count = keptProblems_->count();
        const std::int64_t first = randomRank(count);
        const Operation op = nextOperation();
        Draw d{op, 0, 0, 0};
        for (std::int64_t step = 0; step < count; ++step) {
            const std::array<int, 3> n = keptProblems_->problem((first + step) % count);
            d = {op, n[0], n[2], n[1]};
            if (!isTaken(d))
                break;
        }
        return d;
    }

    // A rank below `count`: two draws make a fraction of 48 bits, of which each rank takes
    // 2^48 / count, give or take one (within 0.4% of each other for the 10^12 triples of the
    // widest ranges, exactly alike for a count that divides 2^48).
    std::int64_t randomRank(std::int64_t count) {
        const double high = random_.unit();
        const double low = random_.unit();
        const double fraction = high + low / 16777216.0;
        return std::min(count - 1,
                        static_cast<std::int64_t>(fraction * static_cast<double>(count)));
    }

    // Draws one random problem under the type's rule into `d`; false when the budget of tries
    // ran out or the drawn numbers can never satisfy the rule.
    bool drawProblem(long& tries, Draw& d) {
        d = {nextOperation(), 0, 0, 0};
        generator_.drawNumbers(d.top, d.middle, d.bottom);
        return keepsRuleAsDrawn(d) || keepToTypeRule(tries, d);
    }

    // True when the numbers as drawn keep the type's rule, told at once for the types whose
    // regrouping choice may take thousands of draws a page; the others go through keepToTypeRule.
    bool keepsRuleAsDrawn(const Draw& d) const {
        return type_ == ProblemType::Addition || type_ == ProblemType::Variety ||
               (type_ == ProblemType::Subtraction && d.bottom <= d.top);
    }

    // Draws the numbers of a problem again while they break the type's rule; false when the
    // budget of tries ran out or they can never satisfy it.
    bool keepToTypeRule(long& tries, Draw& d) {
        const auto spend = [&tries] { return tries > 0 ? (--tries, true) : false; };
        switch (type_) {
            case ProblemType::Multiplication:
                if (settings_.typeOption != 1)
                    break;
                // Only the top is drawn again, so a bottom wider than every top never fits.
                if (digitCount(d.bottom) > digitCount(settings_.rangeMax[1]))
                    return false;
                while (digitCount(d.bottom) > digitCount(d.top)) {
                    if (!spend())
                        return false;
                    d.top = generator_.drawNumber(1);
                }
                break;
            case ProblemType::Subtraction:
                while (d.bottom > d.top) {
                    if (!spend())
                        return false;
                    d.top = generator_.drawNumber(1);
                    d.bottom = generator_.drawNumber(3);
                }
                break;
            case ProblemType::Division:
                while (d.top > d.bottom) {
                    if (!spend())
                        return false;
                    d.top = generator_.drawNumber(1);
                    d.bottom = generator_.drawNumber(3);
                }
                if (d.top == 0)
                    return false;
                if (settings_.typeOption == 2)
                    roundToMultiple(d);
                d.middle = d.bottom / d.top;
                break;
            case ProblemType::Addition:
            case ProblemType::Variety:
                break;
        }
        return true;
    }

    // Integer-only division: the dividend drops to a multiple of the divisor, but not to the
    // divisor itself unless twice the divisor is above the dividend maximum.
    void roundToMultiple(Draw& d) const {
        const int quotient = d.bottom / d.top;
        d.bottom = quotient * d.top;
        if (d.bottom == d.top) {
            d.bottom = (quotient + 1) * d.top;
            if (d.bottom > settings_.rangeMax[2])
                d.bottom = quotient * d.top;
        }
    }

    // The page could not be filled by drawing: deal the rest from the problems that exist,
    // those already on the page counting as dealt.
    void dealRestFromList(ProblemGrid& grid, int page, int first) {
        if (!list_)
            list_ =
                buildCandidateList(settings_.problemType, settings_.typeOption, settings_.rangeMin,
                                   settings_.rangeMax, settings_.regrouping);
        Marks marks{};
        int taken = 0;
        for (int k = 1; k <= list_->size(); ++k)
            if (isOnPage(grid, page, first - 1, list_->entry(k))) {
                marks[static_cast<std::size_t>(k)] = true;
                ++taken;
            }
        deal(grid, page, first, *list_, marks, taken);
    }

    // Compares what a page shows: the middle of a two-number problem is never printed.
    bool isOnPage(ProblemGrid& grid, int page, int filled, const CandidateEntry& e) const {
        for (int u = 1; u <= filled; ++u) {
            const Problem& p = cell(grid, page, u);
            if (p.top == e.top && p.bottom == e.bottom && (!threeNumbers_ || p.middle == e.middle))
                return true;
        }
        return false;
    }
};

PageFiller::PageFiller(const WorksheetFormat& settings, RandomSource& random)
    : run_(std::make_unique<Run>(settings, random)) {}

PageFiller::~PageFiller() = default;

void PageFiller::fillPage(ProblemGrid& grid, int page) {
    run_->fillPage(grid, page);
}

}  // namespace sumcraft
