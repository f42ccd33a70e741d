// The full-FAQ page: every question, then every question with its answer,
// on one page made from the full-FAQ template.
#pragma once

#include "generator/generation_run.h"

namespace tavrik {

// Builds HtmlDir + "FULLFAQ." + AnswerExt. False when the run ended there
// after its message (a marker or the question list missing); the windows
// are given back then.
bool BuildFullFaq(GenerationRun& run);

}  // namespace tavrik
