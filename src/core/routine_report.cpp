// The support routines' error form. Kept apart from the diagnostics log so
// that the small routines do not pull the log in.
#include "core/diagnostics.h"
#include "core/host.h"

namespace tavrik {

void ReportRoutineError(Host& host, std::string_view routineName, const AppError& error) {
  host.ShowErrorReport(
      "Error: " + std::to_string(error.number()) + ". " + error.DescriptionAndDetail(),
      std::string(routineName));
}

}  // namespace tavrik
