#pragma once
// The names of the answer toolkit that the questions of the bank are written
// with, brought into the bank's namespace once for every question file.
#include "answers/question.h"

namespace bank {

using answers::DiagnosticCheck;
using answers::DontKnowTest;
using answers::ExitTest;
using answers::ModelCheck;
using answers::Question;
using answers::Reader;
using answers::Step;
using answers::TableRows;
using answers::Values;

}  // namespace bank
