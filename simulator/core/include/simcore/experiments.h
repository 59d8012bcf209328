#pragma once
// The experiment list of each network type: {item text, script} per entry, in the
// order of the list (each table sits with its scripts in tns.cpp, tnc.cpp, tt.cpp
// and it.cpp).
#include <span>

#include "simcore/form.h"

namespace simcore {

std::span<const Experiment> TnsExperiments();
std::span<const Experiment> TncExperiments();
std::span<const Experiment> TtExperiments();
std::span<const Experiment> ItExperiments();

}  // namespace simcore
