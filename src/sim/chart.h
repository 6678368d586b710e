// Line charts drawn by PLplot into PNG files (its Cairo driver): panels of named series, each a
// line, or points for the marks on a line. Not reentrant (PLplot keeps one stream): draw from
// one thread.
#pragma once

#include <string>
#include <vector>

namespace kes::sim {

struct Series {
    std::string name;  // empty: no entry in the legend
    std::vector<double> x, y;
    int colour = 0;  // an index into the chart's palette
    bool dashed = false;
    bool points = false;  // marks instead of a line
};

struct Panel {
    std::string title, xLabel, yLabel;
    std::vector<Series> series;
};

// Draws the panels one above the other into a PNG of width x height pixels; false with
// `error` set when PLplot cannot write it.
bool DrawPng(const std::string& path, const std::vector<Panel>& panels, int width, int height,
             std::string& error);

}  // namespace kes::sim
