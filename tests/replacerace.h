// The races' parameters, for both systems' suites: a step at which someone changes the target,
// and whether the target existed before.
#pragma once

#include "platform/replacesteps.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

using ReplaceRaceCase = std::tuple<output::ReplaceStep, bool>;

inline std::string stepName(const testing::TestParamInfo<ReplaceRaceCase> &info)
{
    static const char *const names[] = {"FolderOpened", "TargetOpened", "TemporaryMade",
                                        "BeforeCheck", "BeforeRename"};
    return std::string(names[int(std::get<0>(info.param))])
           + (std::get<1>(info.param) ? "_Existing" : "_New");
}
