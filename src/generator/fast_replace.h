// Case-insensitive search and replacement for generation, where the same few
// placeholders are replaced in thousands of pages. Results are exactly those
// of ReplaceAll without match case; only the work done differs.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace tavrik {

bool IsAsciiText(std::string_view text);

// Byte position of the first occurrence of `needle` at or after `from`,
// letter case ignored, or npos. Any needle works; an ASCII one is found
// without folding the text.
std::size_t FindNoCaseFast(std::string_view text, std::string_view needle, std::size_t from = 0);
inline bool ContainsNoCaseFast(std::string_view text, std::string_view needle) {
  return FindNoCaseFast(text, needle) != std::string_view::npos;
}

// ReplaceAll(text, search, replacement, false), in one pass over the text
// whenever no replacement can join the text around it into a new occurrence
// (the common case: placeholders stand between quotes, brackets or blanks).
// Otherwise, and for search texts that are not ASCII, ReplaceAll itself runs.
void ReplaceNoCase(std::string& text, std::string_view search, std::string_view replacement);

// ReplaceNoCase with a value computed only when the search text occurs.
template <typename ValueFn>
void ReplaceNoCaseWith(std::string& text, std::string_view search, ValueFn&& value) {
  if (FindNoCaseFast(text, search) != std::string_view::npos) ReplaceNoCase(text, search, value());
}

// A function that makes a text, held in place: the values of a fill are
// small lambdas that capture a few references, and thousands of pages each
// make dozens of them, so they are not put on the heap.
class TextFunction {
 public:
  TextFunction() = default;
  template <typename F, typename = std::enable_if_t<!std::is_same_v<std::decay_t<F>, TextFunction>>>
  TextFunction(F f) {  // NOLINT: converts from any such lambda
    static_assert(sizeof(F) <= kRoom && alignof(F) <= alignof(std::max_align_t) &&
                      std::is_trivially_copyable_v<F> && std::is_trivially_destructible_v<F>,
                  "capture references and plain values only");
    ::new (static_cast<void*>(room_)) F(std::move(f));
    call_ = [](const void* p) { return std::string((*static_cast<const F*>(p))()); };
  }
  explicit operator bool() const { return call_ != nullptr; }
  std::string operator()() const { return call_(room_); }

 private:
  static constexpr std::size_t kRoom = 48;
  alignas(std::max_align_t) unsigned char room_[kRoom] = {};
  std::string (*call_)(const void*) = nullptr;
};

// One replacement of a sequence: every occurrence of `search` (letter case
// ignored) becomes the value: `text`, or what `compute` returns when it is
// set, asked for only when the value is needed.
struct ReplaceStep {
  ReplaceStep(std::string_view s, std::string_view t) : search(s), text(t) {}
  ReplaceStep(std::string_view s, TextFunction c) : search(s), compute(c) {}
  std::string value() const { return compute ? compute() : std::string(text); }

  std::string_view search;
  std::string_view text;
  TextFunction compute;
};

// The search texts of a sequence of steps, prepared once for the many
// texts a run fills with the same steps.
class ReplacePlan {
 public:
  struct Occurrence {
    std::size_t pos;
    std::size_t step;  // index of the search text
  };
  // The search texts that begin with one byte, found through their second
  // byte: `bySecond[b]` is the range of `needles` whose second byte is b.
  struct Group {
    unsigned char first;
    std::vector<std::size_t> needles;  // ordered by second byte
    std::array<std::pair<std::uint16_t, std::uint16_t>, 256> bySecond{};
    bool hasSingle = false;  // a one-byte search text is among them
  };

  // More search texts than this make a plan that runs its steps one after
  // another.
  static constexpr std::size_t kMaxSearches = 128;
  using Bits = std::array<std::uint64_t, kMaxSearches / 64>;
  static bool Has(const Bits& bits, std::size_t k) { return (bits[k / 64] >> (k % 64)) & 1; }

  explicit ReplacePlan(const std::vector<std::string_view>& searches);

  // False when a search text is empty or not ASCII, or there are too many
  // of them: Find then finds
  // nothing, and Apply runs the steps one after another.
  bool usable() const { return usable_; }

  // Every occurrence of every search text, by position.
  std::vector<Occurrence> Find(std::string_view text) const;
  // ReplaceNoCaseWith for each step in order, each working on the result of
  // the ones before it. `steps[k]` replaces search text k; a null step is
  // left out. When no value holds the search text of a later step and no
  // value can join the text beside it into an occurrence, the steps cannot
  // see each other's work, and all of them are done in one pass over the
  // text; otherwise they run one after another.
  void Apply(std::string& text, std::span<const ReplaceStep* const> steps) const;
  // Told the index of each step, in order, as its work begins (null steps
  // included): a long pass can show where it is.
  using StepObserver = std::function<void(std::size_t step)>;
  // The same with the occurrences Find gave for this text.
  void Apply(std::string& text, const std::vector<Occurrence>& found,
             std::span<const ReplaceStep* const> steps,
             const StepObserver& observer = nullptr) const;

 private:
  static void OneByOne(std::string& text, std::span<const ReplaceStep* const> steps,
                       const StepObserver& observer);
  // True when `left` then `right` might be part of a search text.
  bool MayJoin(char left, char right) const;

  bool usable_ = true;                // every search text is ASCII and not empty
  std::vector<std::string> needles_;  // folded
  std::vector<Group> groups_;         // by first byte
  std::array<std::uint64_t, 4> pairFirsts_{};
  std::array<std::uint64_t, 4> pairSeconds_{};
};

// ReplacePlan::Apply with the steps' own search texts, in their order.
void ReplaceInOrder(std::string& text, const std::vector<ReplaceStep>& steps);

}  // namespace tavrik
