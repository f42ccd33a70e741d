// The full-FAQ page: every question, then every question with its answer,
// on one page made from the full-FAQ template.
#pragma once

#include "generator/generation_run.h"

namespace tavrik {

// Builds HtmlDir + "FULLFAQ." + AnswerExt. False when the run ends there
// after its message (a marker or the question list missing). Markers out
// of order raise AppError 5 naming the template.
bool BuildFullFaq(GenerationRun& run);

}  // namespace tavrik
