// A DrawView over plain texts, for drawing without a window: the command-line renderer, the
// tests and the benchmark. Input errors are collected instead of shown.
#pragma once

#include "engine/curvedefaults.h"
#include "engine/drawcommand.h"

#include <string>
#include <vector>

namespace curlicue {

class TextDrawView : public DrawView {
public:
    std::string s = "3.14159265358979";
    std::string points = DefaultPointsText;
    std::string length = DefaultLengthText;
    int preset = 0;
    Placement placement;
    std::vector<std::string> inputErrors;
    int positionButtonsEnabled = 0; // how often EnablePositionButtons ran

    std::string SText() const override { return s; }
    std::string PointsText() const override { return points; }
    std::string LengthText() const override { return length; }
    int PresetIndex() const override { return preset; }
    Placement &CurvePlacement() override { return placement; }
    void ShowInputError(const std::string &text) override { inputErrors.push_back(text); }
    void EnablePositionButtons() override { ++positionButtonsEnabled; }
};

} // namespace curlicue
