// Runs a probe page in headless Chromium: a page whose script looks at
// other pages of its folder (loaded in frames) and writes what it found
// into its element <pre id="result">. The probe's folder must be writable
// (Chromium's profile goes beside it).
#pragma once

#include <unistd.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/process.h"
#include "core/text.h"
#include "support/run_program.h"

namespace tavrik::testing {

// How long Chromium lets the probe run before it writes out the page.
enum class ProbeTime {
  // Until the probe's load event: for scripts that finish inside it.
  UntilLoad,
  // Until the page has been idle for a while of virtual time: for probes
  // that wait for a frame to load another page, or for timers.
  UntilIdle,
};

struct ProbeOutcome {
  std::optional<std::string> result;  // the text of the probe's element "result"
  std::string skipReason;             // why there is none: Chromium is missing or failed
};

// The text of `<pre id="result">` in a dumped page, its character
// references decoded.
inline std::optional<std::string> ProbeResultText(const std::string& dom) {
  static const std::string kOpen = "<pre id=\"result\">";
  const std::size_t start = dom.find(kOpen);
  if (start == std::string::npos) return std::nullopt;
  const std::size_t end = dom.find("</pre>", start);
  std::string text = dom.substr(start + kOpen.size(), end - start - kOpen.size());
  for (const auto& [reference, character] :
       {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&nbsp;", "\xC2\xA0"}, {"&amp;", "&"}}) {
    text = ReplaceEach(text, reference, character, true);
  }
  return text;
}

// Opens `folder` + `probe` in headless Chromium, `width` pixels wide, and
// returns what the probe wrote.
inline ProbeOutcome RunProbePage(const std::string& folder, const std::string& probe,
                                 ProbeTime time = ProbeTime::UntilLoad, int width = 1400) {
  const std::optional<std::string> chromium = FindOnPath("chromium");
  const std::optional<std::string> timeout = FindOnPath("timeout");
  if (!chromium || !timeout) return {std::nullopt, "chromium is not installed"};
  // The probe reads its frames' pages from its script, which file: pages
  // may do only when allowed.
  std::vector<std::string> argv{*timeout,
                                "120",
                                *chromium,
                                "--headless",
                                "--disable-gpu",
                                "--no-first-run",
                                "--user-data-dir=" + folder + ".chromium-profile",
                                "--allow-file-access-from-files",
                                "--window-size=" + std::to_string(width) + ",900",
                                "--dump-dom"};
  if (time == ProbeTime::UntilIdle) argv.push_back("--virtual-time-budget=20000");
  if (geteuid() == 0) argv.push_back("--no-sandbox");
  argv.push_back("file://" + folder + probe);
  const ProgramResult shown = RunProgram(argv);
  std::optional<std::string> result = ProbeResultText(shown.out);
  if (shown.status != 0 || !result) {
    return {std::nullopt,
            "chromium could not start (status " + std::to_string(shown.status) + "): " + shown.err};
  }
  return {result, ""};
}

}  // namespace tavrik::testing
