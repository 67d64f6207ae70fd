/*
 * Draws the solved stages as one SVG text, with two panels stacked over the same horizontal stage
 * positions. A canvas collects the elements in call order, and since SVG paints later elements
 * over earlier ones, that order decides what stays visible: shading and map boundaries, then
 * grids, joining lines, markers, and last the stage ticks and the legend. The vertical scale of
 * the upper panel follows the widest window found, so it has to be known before anything is placed
 * there. Writing to disk only hands the finished text on.
 */
#include "app/SolvePlot.h"

#include "app/TextFile.h"

#include <algorithm>
#include <cstdio>

namespace plunge {

namespace {

constexpr double kWidth = 1200.0;
constexpr double kLeft = 70.0;
constexpr double kRight = 150.0;  // room for the legend
constexpr double kWindowsTop = 50.0;
constexpr double kPanelHeight = 260.0;
// The vertical layout adds up from the top: this panel starts at 50 + 260 + 60 = 370, and the
// picture is 370 + 260 + 60 = 690 high. The last 60 hold the index labels and the axis caption.
constexpr double kRateTop = kWindowsTop + kPanelHeight + 60.0;
constexpr double kHeight = kRateTop + kPanelHeight + 60.0;
constexpr const char* kCrouchColour = "#1f77b4";
constexpr const char* kDiveColour = "#d62728";
constexpr const char* kRateColour = "#2ca02c";

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// Adding a half and cutting off the fraction rounds to nearest for values of 0 and up only; a
// negative value would round wrongly.
std::string Whole(double value) { return std::to_string(static_cast<long long>(value + 0.5)); }

class SvgCanvas {
public:
    // At least one column, so that Step() does not divide by zero for an empty list.
    explicit SvgCanvas(int stageCount) : _count(std::max(1, stageCount)) {}

    // The middle of a column, not its left edge. With 10 stages a column is (1200 - 70 - 150) / 10
    // = 98 wide, so stage 0 sits at 70 + 49 = 119 and stage 9 at 1001.
    double X(double index) const { return kLeft + (index + 0.5) * Step(); }
    double Step() const { return (kWidth - kLeft - kRight) / _count; }

    void Line(double x1, double y1, double x2, double y2, const std::string& style) {
        _text += "<line x1=\"" + Number(x1) + "\" y1=\"" + Number(y1) + "\" x2=\"" + Number(x2) + "\" y2=\"" +
                 Number(y2) + "\" " + style + "/>\n";
    }
    void Rect(double x, double y, double w, double h, const std::string& style) {
        _text += "<rect x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" width=\"" + Number(w) + "\" height=\"" +
                 Number(h) + "\" " + style + "/>\n";
    }
    void Dot(double x, double y, const std::string& style) {
        _text += "<circle cx=\"" + Number(x) + "\" cy=\"" + Number(y) + "\" r=\"3.5\" " + style + "/>\n";
    }
    void Path(const std::string& points, const std::string& style) {
        if (!points.empty()) _text += "<polyline points=\"" + points + "\" fill=\"none\" " + style + "/>\n";
    }
    // Text and style go into the markup as they are, without escaping, so callers must pass no `<`
    // or `&`.
    void Label(double x, double y, const std::string& text, const std::string& style = "") {
        _text += "<text x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" " + style + ">" + text + "</text>\n";
    }
    const std::string& Text() const { return _text; }

private:
    int _count;
    std::string _text;
};

// A panel's frame, its horizontal grid labelled on the left (`shown` units a value) and its title.
void Axes(SvgCanvas& canvas, double top, double highest, double tick, double shown, const std::string& unit,
          const std::string& title) {
    const double bottom = top + kPanelHeight;
    // The small tolerance keeps the top grid line when repeated adding of a tick such as 0.2 lands
    // just above `highest`.
    for (double value = 0.0; value <= highest + 1e-9; value += tick) {
        // SVG's y grows downwards, so values are subtracted from the bottom: with the top at 50
        // and `highest` 40, the value 10 lies at 310 - 65 = 245.
        const double y = bottom - value / highest * kPanelHeight;
        canvas.Line(kLeft, y, kWidth - kRight, y, "stroke=\"#dddddd\"");
        canvas.Label(kLeft - 8.0, y + 4.0, Whole(value * shown), "text-anchor=\"end\"");
    }
    canvas.Rect(kLeft, top, kWidth - kLeft - kRight, kPanelHeight, "fill=\"none\" stroke=\"#333333\"");
    canvas.Label(kLeft, top - 10.0, title, "font-weight=\"bold\"");
    // The rotation needs the text's own anchor as its centre, or the label would swing away from
    // the axis.
    canvas.Label(18.0, top + kPanelHeight / 2.0, unit,
                 "text-anchor=\"middle\" transform=\"rotate(-90 18 " + Number(top + kPanelHeight / 2.0) + ")\"");
}

}  // namespace

std::string SolvePlot::Svg(const std::vector<StageSolution>& stages) {
    SvgCanvas canvas(static_cast<int>(stages.size()));
    // Starting at 10 keeps the scale above zero when no stage cleared.
    int widest = 10;
    for (const StageSolution& stage : stages) {
        if (stage.clear) widest = std::max({widest, stage.crouch.Width(), stage.dive.Width()});
    }
    // The integer division comes first and rounds up to a full ten: 91 gives 100 / 10 = 10, so
    // 100.0, while 40 gives 49 / 10 = 4 and stays 40.0.
    const double frameTop = (widest + 9) / 10 * 10.0;
    const double windowsBottom = kWindowsTop + kPanelHeight;
    const double rateBottom = kRateTop + kPanelHeight;
    const auto frameY = [&](int frames) { return windowsBottom - frames / frameTop * kPanelHeight; };
    const auto rateY = [&](double rate) { return rateBottom - rate * kPanelHeight; };

    // Challenge columns and map boundaries first, under the data.
    for (std::size_t i = 0; i < stages.size(); ++i) {
        // Half a step back from the centre is the column's left edge, where both the shading and a
        // map boundary begin.
        const double x = canvas.X(static_cast<double>(i)) - canvas.Step() / 2.0;
        if (stages[i].place.challenge) {
            for (const double top : {kWindowsTop, kRateTop}) canvas.Rect(x, top, canvas.Step(), kPanelHeight, "fill=\"#ffe9a8\"");
        }
        // The first stage gets a map label but no dashed line, since the panel's frame is already
        // there. Stages of one map must be neighbours in the list, or the map is labelled again.
        if (i == 0 || stages[i].place.map != stages[i - 1].place.map) {
            if (i > 0) {
                for (const double top : {kWindowsTop, kRateTop}) {
                    canvas.Line(x, top, x, top + kPanelHeight, "stroke=\"#777777\" stroke-dasharray=\"5,4\"");
                }
            }
            canvas.Label(x + 4.0, kWindowsTop + 14.0, "map " + std::to_string(stages[i].place.map), "fill=\"#555555\"");
        }
    }
    // Above 60 frames the grid coarsens to steps of 20; a scale of 70 then has its last grid line
    // at 60, and the frame alone marks the top.
    Axes(canvas, kWindowsTop, frameTop, frameTop > 60.0 ? 20.0 : 10.0, 1.0, "frames (1/60 s)",
         "Timing windows: how many frames each timing may move and still clear");
    // One title serves all stages, so the last estimate's sigma is shown, and "?" when there is
    // none.
    std::string sigma = "?";
    for (const StageSolution& stage : stages) {
        if (stage.human) sigma = Number(stage.human->sigmaMs);
    }
    Axes(canvas, kRateTop, 1.0, 0.2, 100.0, "clear rate, %",
         "A person's clear rate (timing error sigma " + sigma + " ms) with its 95 % interval");

    std::string crouchLine;
    std::string diveLine;
    std::string rateLine;
    for (std::size_t i = 0; i < stages.size(); ++i) {
        const StageSolution& stage = stages[i];
        const double x = canvas.X(static_cast<double>(i));
        // A stage without a clear adds no point, so the line runs straight from the cleared stage
        // before it to the next one.
        if (stage.clear) {
            crouchLine += Number(x) + "," + Number(frameY(stage.crouch.Width())) + " ";
            diveLine += Number(x) + "," + Number(frameY(stage.dive.Width())) + " ";
        }
        if (stage.human) {
            rateLine += Number(x) + "," + Number(rateY(stage.human->Rate())) + " ";
        }
    }
    // The lines go in before the dots, so that the white filling of a hollow dot covers the line
    // behind it.
    canvas.Path(crouchLine, std::string("stroke=\"") + kCrouchColour + "\" stroke-width=\"1.5\"");
    canvas.Path(diveLine, std::string("stroke=\"") + kDiveColour + "\" stroke-width=\"1.5\"");
    canvas.Path(rateLine, std::string("stroke=\"") + kRateColour + "\" stroke-width=\"1.5\"");
    for (std::size_t i = 0; i < stages.size(); ++i) {
        const StageSolution& stage = stages[i];
        const double x = canvas.X(static_cast<double>(i));
        // The cross on the upper panel's floor takes the place of the dots, and the interval bar
        // is skipped with them.
        if (!stage.clear) {
            canvas.Label(x, windowsBottom - 4.0, "\u00d7", "text-anchor=\"middle\" fill=\"#000000\" font-size=\"16\"");
            continue;
        }
        // Dive comes second, so its dot covers the crouch dot where both widths are equal.
        for (const auto& [window, colour] : {std::pair{&stage.crouch, kCrouchColour}, std::pair{&stage.dive, kDiveColour}}) {
            // Hollow: the width is a lower bound, the window still cleared at the search limit.
            const std::string fill = window->AtSearchLimit() ? "#ffffff" : colour;
            canvas.Dot(x, frameY(window->Width()), "fill=\"" + fill + "\" stroke=\"" + colour + "\"");
        }
        if (stage.human) {
            canvas.Line(x, rateY(stage.human->interval.low), x, rateY(stage.human->interval.high),
                        std::string("stroke=\"") + kRateColour + "\" stroke-width=\"2\"");
            canvas.Dot(x, rateY(stage.human->Rate()), std::string("fill=\"") + kRateColour + "\"");
        }
    }
    // The stage index under each panel, every fifth labelled.
    for (std::size_t i = 0; i < stages.size(); ++i) {
        const double x = canvas.X(static_cast<double>(i));
        for (const double bottom : {windowsBottom, rateBottom}) canvas.Line(x, bottom, x, bottom + 4.0, "stroke=\"#333333\"");
        // Counts positions in the list but prints the catalogue index, so with only some stages
        // solved the labels need not rise by five.
        if (i % 5 == 0) {
            for (const double bottom : {windowsBottom, rateBottom}) {
                canvas.Label(x, bottom + 17.0, std::to_string(stages[i].place.index), "text-anchor=\"middle\"");
            }
        }
    }
    canvas.Label((kLeft + kWidth - kRight) / 2.0, rateBottom + 40.0, "stage index in the catalogue", "text-anchor=\"middle\"");

    // The legend, right of the panels.
    const double legendX = kWidth - kRight + 14.0;
    double legendY = kWindowsTop + 10.0;
    // Each call draws at the current `legendY` and then moves it down 20, so the order of calls is
    // the order of rows. The rows drawn by hand below must move it themselves.
    const auto entry = [&](const std::string& style, const std::string& text) {
        canvas.Dot(legendX + 5.0, legendY - 4.0, style);
        canvas.Label(legendX + 16.0, legendY, text);
        legendY += 20.0;
    };
    entry(std::string("fill=\"") + kCrouchColour + "\"", "crouch");
    entry(std::string("fill=\"") + kDiveColour + "\"", "dive");
    entry(std::string("fill=\"#ffffff\" stroke=\"") + kDiveColour + "\"", "\u2265 (search limit)");
    entry(std::string("fill=\"") + kRateColour + "\"", "clear rate");
    canvas.Rect(legendX, legendY - 10.0, 10.0, 10.0, "fill=\"#ffe9a8\"");
    canvas.Label(legendX + 16.0, legendY, "challenge");
    legendY += 20.0;
    canvas.Line(legendX, legendY - 4.0, legendX + 10.0, legendY - 4.0, "stroke=\"#777777\" stroke-dasharray=\"5,4\"");
    canvas.Label(legendX + 16.0, legendY, "new map");

    // The white background comes before the canvas text, or it would hide the drawing.
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Whole(kWidth) + "\" height=\"" + Whole(kHeight) +
           "\" font-family=\"sans-serif\" font-size=\"12\">\n<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n" +
           canvas.Text() + "</svg>\n";
}

void SolvePlot::Write(const std::vector<StageSolution>& stages, const std::filesystem::path& file) {
    TextFile::Write(file, Svg(stages), "--plot");
}

}  // namespace plunge
