/*
 * Draws panels of lines or points into one PNG through PLplot, stacked in a single column. DrawPng
 * sets the device, file, size and palette, which has to happen before plinit, and DrawPanel then
 * fills one subpage per panel. PLplot keeps colour, line style and width as global state, so each
 * series sets its own and DrawPanel puts the plain style back afterwards.
 */
#include "sim/chart.h"

#include <plplot.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>

namespace kes::sim {

namespace {

// Colour map 0 of the chart: 0 the background, 1 the axes and text, then the series' colours.
constexpr std::array<std::array<int, 3>, 9> kPalette = {{{255, 255, 255},
                                                         {30, 30, 30},
                                                         {31, 119, 180},
                                                         {214, 39, 40},
                                                         {44, 160, 44},
                                                         {255, 127, 14},
                                                         {148, 103, 189},
                                                         {140, 86, 75},
                                                         {23, 190, 207}}};
constexpr int kSeriesColours = static_cast<int>(kPalette.size()) - 2;

// Wraps any index, negative ones too, onto the seven series colours at entries 2 to 8: 7 gives 2
// again, and -1 gives 8.
PLINT Colour(int index) {
    return 2 + ((index % kSeriesColours) + kSeriesColours) % kSeriesColours;
}

void DrawPanel(const Panel& panel) {
    double x0 = 0, x1 = 1, y0 = 0, y1 = 1;
    bool any = false;
    for (const Series& s : panel.series)
        for (size_t i = 0; i < std::min(s.x.size(), s.y.size()); ++i) {
            // The first point replaces the 0 to 1 range, which therefore remains only for a panel
            // without points.
            if (!any) x0 = x1 = s.x[i], y0 = y1 = s.y[i], any = true;
            x0 = std::min(x0, s.x[i]), x1 = std::max(x1, s.x[i]);
            y0 = std::min(y0, s.y[i]), y1 = std::max(y1, s.y[i]);
        }
    // Zero stays in view, and a range without extent is widened, as PLplot needs distinct limits.
    // A lone point (5, 0) gives x 5 to 6 and y 0 to 1, before the headroom below makes it 1.08.
    y0 = std::min(y0, 0.0);
    if (x1 <= x0) x1 = x0 + 1;
    if (y1 <= y0) y1 = y0 + 1;
    y1 += (y1 - y0) * 0.08;
    // Moves on to the next subpage, so panels appear in the order they are drawn.
    pladv(0);
    plvsta();
    plwind(x0, x1, y0, y1);
    plcol0(1);
    plbox("bcnst", 0, 0, "bcnstv", 0, 0);
    pllab(panel.xLabel.c_str(), panel.yLabel.c_str(), panel.title.c_str());

    std::vector<PLINT> opts, textColours, lineColours, lineStyles, symbolColours, symbolNumbers;
    std::vector<PLFLT> lineWidths, symbolScales;
    std::vector<const char*> texts, symbols;
    for (const Series& s : panel.series) {
        const auto n = static_cast<PLINT>(std::min(s.x.size(), s.y.size()));
        plcol0(Colour(s.colour));
        pllsty(s.dashed ? 2 : 1);
        plwidth(2);
        // A line series with a single point draws nothing but still gets its legend entry.
        if (n > 0) {
            if (s.points)
                plpoin(n, s.x.data(), s.y.data(), 4);
            else if (n > 1)
                plline(n, s.x.data(), s.y.data());
        }
        if (s.name.empty()) continue;
        // Entry i of every list describes the same series, so they must all grow together. The
        // texts point into the panel's own names, which outlive the pllegend call.
        opts.push_back(s.points ? PL_LEGEND_SYMBOL : PL_LEGEND_LINE);
        textColours.push_back(1);
        texts.push_back(s.name.c_str());
        lineColours.push_back(Colour(s.colour));
        lineStyles.push_back(s.dashed ? 2 : 1);
        lineWidths.push_back(2);
        symbolColours.push_back(Colour(s.colour));
        symbolScales.push_back(1);
        symbolNumbers.push_back(1);
        symbols.push_back("#(728)");
    }
    pllsty(1);
    plwidth(1);
    if (texts.empty()) return;
    PLFLT w = 0, h = 0;
    plcol0(1);
    pllegend(&w, &h, PL_LEGEND_BACKGROUND | PL_LEGEND_BOUNDING_BOX,
             PL_POSITION_TOP | PL_POSITION_LEFT | PL_POSITION_INSIDE, 0.02, 0.02, 0.06, 0, 1, 1, 0,
             0, static_cast<PLINT>(texts.size()), opts.data(), 1.0, 0.7, 2.0, 0, textColours.data(),
             texts.data(), nullptr, nullptr, nullptr, nullptr, lineColours.data(),
             lineStyles.data(), lineWidths.data(), symbolColours.data(), symbolScales.data(),
             symbolNumbers.data(), symbols.data());
}

}  // namespace

bool DrawPng(const std::string& path, const std::vector<Panel>& panels, int width, int height,
             std::string& error) {
    // Nothing to draw counts as success, and no file is made.
    if (panels.empty()) return true;
    plsdev("pngcairo");
    plsfnam(path.c_str());
    char geometry[32];
    std::snprintf(geometry, sizeof geometry, "%dx%d", width, height);
    plsetopt("geometry", geometry);
    for (size_t i = 0; i < kPalette.size(); ++i)
        plscol0(static_cast<PLINT>(i), kPalette[i][0], kPalette[i][1], kPalette[i][2]);
    plssub(1, static_cast<PLINT>(panels.size()));
    plinit();
    for (const Panel& p : panels) DrawPanel(p);
    // Finishes the file, so it has to come before the check that one was written.
    plend();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec) || std::filesystem::file_size(path, ec) == 0) {
        error = "PLplot wrote no " + path;
        return false;
    }
    return true;
}

}  // namespace kes::sim
