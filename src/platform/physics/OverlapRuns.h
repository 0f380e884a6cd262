#pragma once
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

// The segments of one edge collider that touch one other collider, kept as maximal runs of
// neighbouring segment indices. A stroke that leaves a trigger and comes back makes a second run
// while the first one stays, which is how a second crossing is told from the old segments still
// lying inside. Any other pair has a single part, index 0, and so at most one run.
//
// Box2D reports one contact per segment and per fixture of the other side, so each segment
// counts its touching contacts; the runs change only where a segment starts or stops touching,
// for a binary search and a shift of the (few) runs after it.
class OverlapRuns final {
public:
    struct Run {
        std::uint32_t first = 0;  // segment indices, both included
        std::uint32_t last = 0;
        constexpr bool operator==(const Run&) const = default;
    };

    // One Box2D contact of the segment began (+1) or ended (-1) touching. An end never seen
    // begin is ignored.
    void Touch(std::uint32_t segment, int delta);

    bool empty() const { return _runs.empty(); }
    // Sorted, disjoint and never adjacent (neighbours merge into one run).
    const std::vector<Run>& runs() const { return _runs; }

    // How many runs of now began to exist since before: those sharing no segment with any run
    // of before. A run that grew, shrank, split or merged with another keeps going.
    static std::size_t CountBegun(std::span<const Run> before, std::span<const Run> now);

private:
    void Insert(std::uint32_t segment);
    void Remove(std::uint32_t segment);

    std::unordered_map<std::uint32_t, int> _contacts;  // touching contacts per segment, > 0
    std::vector<Run> _runs;
};
