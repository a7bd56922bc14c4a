#pragma once
// Whether each marker counts as in view, from frame after frame of sightings: found once it is
// seen in `foundAfter` frames in a row, lost once it goes unseen for `lostAfter` frames in a row,
// so a finger passing over a card does not make it flicker.

#include <map>
#include <vector>

namespace lumora::frontend {

class MarkerHysteresis {
  public:
    struct Settings {
        int foundAfter = 2;
        int lostAfter = 5;
    };

    MarkerHysteresis() = default;
    explicit MarkerHysteresis(const Settings& settings) : settings_(settings) {}

    // One frame: the ids seen in it.
    void Step(const std::vector<int>& seen);

    // Counts as in view now.
    bool Found(int id) const;
    // Found, or seen in the last frame and on its way to being found: a marker worth looking for.
    bool Known(int id) const;
    // Known markers, by id.
    std::vector<int> KnownIds() const;
    // Frames in a row it has gone unseen.
    int Missed(int id) const;

    void Clear() { markers_.clear(); }

  private:
    struct Marker {
        int seenInRow = 0;
        int missedInRow = 0;
        bool found = false;
    };

    Settings settings_;
    std::map<int, Marker> markers_;
};

}  // namespace lumora::frontend
