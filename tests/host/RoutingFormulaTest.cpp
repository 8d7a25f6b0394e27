/*
 * Checks how routing formulas such as "OF+N" are read into a tree of nodes, and how such a tree is
 * laid out as boxes and wires. The parser tests write a tree back out as text to compare it with a
 * table, and feed malformed strings to both the parser and the picture maker. The layout test
 * takes its formulas from the product's routing catalog, parses and lays out each one, and checks
 * the result by geometry alone. No test changes anything another one reads, so their order is
 * free.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "host/images/ItemPictures.hpp"
#include "host/images/RoutingDiagram.hpp"
#include "host/images/RoutingFormula.hpp"
#include "synth/cendrova/DeviceItemCatalog.hpp"

namespace {

using Drevik::Host::parseRoutingFormula;
using Drevik::Host::RoutingDiagram;
using Drevik::Host::RoutingNode;
using Kind = RoutingNode::Kind;

// The flow written out: leaves as letters, mix(...) and series(...) with their parts.
std::string structure(const RoutingNode& node) {
    // The three leaf kinds return at once. Mix and Series leave the switch together, because they
    // differ only in the word before the bracket.
    switch (node.kind) {
        case Kind::Oscillator:
            return "O";
        case Kind::Noise:
            return "N";
        case Kind::Filter:
            return "F";
        case Kind::Mix:
        case Kind::Series:
            break;
    }
    std::string text = node.kind == Kind::Mix ? "mix(" : "series(";
    // Recurses into the parts in their stored order and puts a comma before each but the first.
    // "OF+N" therefore reads mix(series(O,F),N), and a parser that reorders parts fails the
    // comparison.
    for (std::size_t i = 0; i < node.parts.size(); ++i) text += (i ? "," : "") + structure(node.parts[i]);
    return text + ")";
}

// A formula and the text structure() must give for it. Adjacent parts bind tighter than '+', and
// brackets round a single part leave no node behind, so "((O))F" is expected as series(O,F).
struct Reading {
    const char* formula;
    const char* flow;
};

// The engine's twenty routings and a few other well-formed groupings.
const Reading READINGS[] = {
    {"OF+(O+N)F", "mix(series(O,F),series(mix(O,N),F))"},
    {"(O+O)F+NF", "mix(series(mix(O,O),F),series(N,F))"},
    {"OF+OF+N", "mix(series(O,F),series(O,F),N)"},
    {"OF+O+NF", "mix(series(O,F),O,series(N,F))"},
    {"(O+O+N)FF", "series(mix(O,O,N),F,F)"},
    {"(O+(O+N)F)F", "series(mix(O,series(mix(O,N),F)),F)"},
    {"((O+O)F+N)F", "series(mix(series(mix(O,O),F),N),F)"},
    {"O+(O+N)FF", "mix(O,series(mix(O,N),F,F))"},
    {"(O+O)FF+N", "mix(series(mix(O,O),F,F),N)"},
    {"OFF+O+N", "mix(series(O,F,F),O,N)"},
    {"O+O+NFF", "mix(O,O,series(N,F,F))"},
    {"(OF+O+N)F", "series(mix(series(O,F),O,N),F)"},
    {"(O+O+NF)F", "series(mix(O,O,series(N,F)),F)"},
    {"(OF+O)F+N", "mix(series(mix(series(O,F),O),F),N)"},
    {"O+(O+NF)F", "mix(O,series(mix(O,series(N,F)),F))"},
    {"(O+O+N)(F+F)", "series(mix(O,O,N),mix(F,F))"},
    {"(O+O)(F+F)+N", "mix(series(mix(O,O),mix(F,F)),N)"},
    {"O+(O+N)(F+F)", "mix(O,series(mix(O,N),mix(F,F)))"},
    {"OF+(O+O)F+N", "mix(series(O,F),series(mix(O,O),F),N)"},
    {"O+(O+N)F+NF", "mix(O,series(mix(O,N),F),series(N,F))"},
    {"O", "O"},
    {"((O))F", "series(O,F)"},
    {"N(F+FF)F", "series(N,mix(F,series(F,F)),F)"},
};

TEST(RoutingFormula, ReadsEachFormulaAsItsSignalFlow) {
    for (const auto& [formula, flow] : READINGS) {
        const auto parsed = parseRoutingFormula(formula);
        // Stops the test here on a refusal, since the next line dereferences the result.
        ASSERT_TRUE(parsed) << formula;
        EXPECT_EQ(structure(*parsed), flow) << formula;
    }
}

TEST(RoutingFormula, RefusesMalformedFormulasAndTheirPicturesFallBack) {
    // 81 characters that would be well formed if nesting had no bound: 40 brackets round one
    // oscillator must be refused, while two pairs in "((O))F" are accepted.
    const std::string tooLong = std::string(40, '(') + "O" + std::string(40, ')');
    // A filter needs a signal before it and a source takes none, so "O+F" and "OFO" are both
    // wrong. Letters are matched by exact case and blanks are not skipped, hence "of" and "O F".
    // The byte 0xff is negative where char is signed.
    for (const std::string formula :
         {"",  "O+", "+O",    "O++N", "(O+N",   "O+N)",   "()", "O()", "OO",  "NO",     "OFO",
          "F", "FO", "(F+F)", "O+F",  "(O+F)N", "N(F+O)", "OX", "of",  "O F", "O+\xff", tooLong.c_str()}) {
        EXPECT_FALSE(parseRoutingFormula(formula)) << '"' << formula << '"';
        EXPECT_FALSE(Drevik::Host::routingPicture(formula)) << '"' << formula << '"';
    }
}

// The coordinates are computed floating-point values, so two points that should coincide may
// differ in their last digits; exact equality would be too strict.
bool near(RoutingDiagram::Point a, RoutingDiagram::Point b) {
    return std::abs(a.x - b.x) < 1e-9 && std::abs(a.y - b.y) < 1e-9;
}

// Points on the border count as inside, and the slack lets rounding carry them a hair beyond it.
// The output arrow relies on this kind of border, since it ends on the right edge.
bool inside(const RoutingDiagram& diagram, RoutingDiagram::Point point) {
    constexpr double SLACK = 1e-9;
    return point.x >= -SLACK && point.y >= -SLACK && point.x <= diagram.width + SLACK &&
           point.y <= diagram.height + SLACK;
}

// Whether some wire (or the output arrow) ends at the point.
bool wired(const RoutingDiagram& diagram, RoutingDiagram::Point point) {
    // Only the arrow's start counts: that is where the last box may hand over its signal without a
    // wire of its own.
    if (near(diagram.output.from, point)) return true;
    return std::any_of(diagram.wires.begin(), diagram.wires.end(),
                       [&](const auto& wire) { return near(wire.from, point) || near(wire.to, point); });
}

TEST(RoutingDiagram, DrawsABoxForEveryPartTheFormulaNamesEachWiredInAndNoneOverlapping) {
    const Drevik::Cendrova::RouterItemCatalog routings;
    ASSERT_EQ(routings.size(), 20u);
    for (unsigned index = 0; index < routings.size(); ++index) {
        const std::string& formula = routings.at(index).name;
        const auto flow = parseRoutingFormula(formula);
        ASSERT_TRUE(flow) << formula;
        const RoutingDiagram diagram = Drevik::Host::layoutRoutingDiagram(*flow);
        // Counts boxes by kind for comparison with the letters in the formula. "(O+O+N)FF" must
        // give two oscillators, one noise and two filters, so a part drawn twice or left out shows
        // up.
        const auto boxes = [&](Kind kind) {
            return std::count_if(diagram.boxes.begin(), diagram.boxes.end(),
                                 [kind](const auto& box) { return box.kind == kind; });
        };
        EXPECT_EQ(boxes(Kind::Oscillator), std::count(formula.begin(), formula.end(), 'O')) << formula;
        EXPECT_EQ(boxes(Kind::Noise), std::count(formula.begin(), formula.end(), 'N')) << formula;
        EXPECT_EQ(boxes(Kind::Filter), std::count(formula.begin(), formula.end(), 'F')) << formula;

        for (std::size_t i = 0; i < diagram.boxes.size(); ++i) {
            const auto& box = diagram.boxes[i].area;
            // Two opposite corners are enough for an upright rectangle.
            EXPECT_TRUE(inside(diagram, {box.x, box.y}) && inside(diagram, {box.right(), box.bottom()}))
                << formula << ": box " << i << " outside the diagram";
            // Every box hands its signal on; a filter also takes one in.
            EXPECT_TRUE(wired(diagram, {box.right(), box.centreY()})) << formula << ": box " << i << " has no output";
            if (diagram.boxes[i].kind == Kind::Filter) {
                EXPECT_TRUE(wired(diagram, {box.x, box.centreY()})) << formula << ": filter " << i << " has no input";
            }
            // Starting at i + 1 compares each pair once and never a box with itself. Boxes that
            // merely share an edge count as apart.
            for (std::size_t j = i + 1; j < diagram.boxes.size(); ++j) {
                const auto& other = diagram.boxes[j].area;
                const bool apart = box.right() <= other.x || other.right() <= box.x || box.bottom() <= other.y ||
                                   other.bottom() <= box.y;
                EXPECT_TRUE(apart) << formula << ": boxes " << i << " and " << j << " overlap";
            }
        }
        for (const auto& wire : diagram.wires) {
            for (const auto end : {wire.from, wire.to}) {
                EXPECT_TRUE(inside(diagram, end)) << formula << ": a wire leaves the diagram";
            }
        }
        // The arrow has to reach the right edge exactly, not just stay within the diagram.
        EXPECT_NEAR(diagram.output.to.x, diagram.width, 1e-9) << formula;
    }
}

}  // namespace
