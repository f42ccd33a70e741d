#include "generator/fast_replace.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "core/text.h"

namespace tavrik {

namespace {

inline unsigned char FoldAscii(unsigned char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c;
}

// `needle` is ASCII and already folded.
std::size_t FindFolded(std::string_view text, std::string_view needle, std::size_t from) {
  const std::size_t m = needle.size();
  if (from > text.size()) return std::string_view::npos;
  if (m == 0) return from;
  if (text.size() - from < m) return std::string_view::npos;
  // Letter case only matters for letters, so the bytes before the first
  // letter can be looked for as they are, with memchr. Markers begin with
  // "<", which HTML has every few bytes; the byte after it ("!" of "<!--")
  // is rarer and makes a far better anchor.
  std::size_t plain = 0;
  while (plain < m && !(needle[plain] >= 'a' && needle[plain] <= 'z')) ++plain;
  const std::size_t anchor = plain >= 2 ? 1 : 0;
  const char* base = text.data();
  const std::size_t lastStart = text.size() - m;
  std::size_t i = from;
  while (i <= lastStart) {
    if (plain == 0) {
      if (FoldAscii(static_cast<unsigned char>(base[i])) != static_cast<unsigned char>(needle[0])) {
        ++i;
        continue;
      }
    } else {
      const void* p = std::memchr(base + i + anchor, needle[anchor], lastStart - i + 1);
      if (!p) return std::string_view::npos;
      i = static_cast<std::size_t>(static_cast<const char*>(p) - base) - anchor;
    }
    std::size_t k = 0;
    while (k < m && FoldAscii(static_cast<unsigned char>(base[i + k])) ==
                        static_cast<unsigned char>(needle[k])) {
      ++k;
    }
    if (k == m) return i;
    ++i;
  }
  return std::string_view::npos;
}

std::string FoldAsciiText(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(FoldAscii(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

bool IsAsciiText(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::size_t FindNoCaseFast(std::string_view text, std::string_view needle, std::size_t from) {
  // Letter case of an ASCII needle can only match ASCII bytes, which fold on
  // their own; other needles need the text folded as a whole.
  if (!IsAsciiText(needle)) return FindNoCase(text, needle, from);
  // Markers and placeholders are short, and some texts are searched for
  // them thousands of times: those are folded on the stack.
  std::array<char, 32> small{};
  if (needle.size() > small.size()) return FindFolded(text, FoldAsciiText(needle), from);
  for (std::size_t i = 0; i < needle.size(); ++i) {
    small[i] = static_cast<char>(FoldAscii(static_cast<unsigned char>(needle[i])));
  }
  return FindFolded(text, std::string_view(small.data(), needle.size()), from);
}

void ReplaceNoCase(std::string& text, std::string_view search, std::string_view replacement) {
  if (text.empty() || search.empty()) return;
  if (!IsAsciiText(search)) {
    ReplaceAll(text, search, replacement, false);
    return;
  }
  const std::string needle = FoldAsciiText(search);
  std::size_t hit = FindFolded(text, needle, 0);
  if (hit == std::string::npos) return;

  // A replacement that holds the search text makes ReplaceAll take a single
  // pass that never looks at inserted text: exactly the loop below. Any
  // other replacement makes it search again from the top after each cut, so
  // a replacement whose edges, together with the text beside them, spell the
  // search text anew would be replaced again. That can only happen where the
  // characters on both sides of a seam occur in the search text; when one
  // side is a "barrier" (a character the search text lacks), no new
  // occurrence can cross that seam, now or after later cuts, and one pass
  // gives the same text.
  const bool singlePass = FindFolded(replacement, needle, 0) != std::string_view::npos;
  std::array<bool, 256> inSearch{};
  for (char c : needle) inSearch[static_cast<unsigned char>(c)] = true;
  auto joins = [&](char left, char right) {
    return inSearch[FoldAscii(static_cast<unsigned char>(left))] &&
           inSearch[FoldAscii(static_cast<unsigned char>(right))];
  };

  const std::size_t m = needle.size();
  std::string out;
  out.reserve(text.size() + (replacement.size() > m ? 4 * (replacement.size() - m) : 0));
  std::size_t pos = 0;
  while (hit != std::string::npos) {
    out.append(text, pos, hit - pos);
    const std::size_t after = hit + m;
    if (!singlePass) {
      const bool hasRight = after < text.size();
      bool seam = false;
      if (!replacement.empty()) {
        seam = (!out.empty() && joins(out.back(), replacement.front())) ||
               (hasRight && joins(replacement.back(), text[after]));
      } else {
        seam = !out.empty() && hasRight && joins(out.back(), text[after]);
      }
      if (seam) {
        ReplaceAll(text, search, replacement, false);
        return;
      }
    }
    out.append(replacement);
    pos = after;
    hit = FindFolded(text, needle, pos);
  }
  out.append(text, pos, std::string::npos);
  text = std::move(out);
}

namespace {

// The occurrences in `text` of the needles of the groups numbered
// `fromNeedle` or more, in no particular order; with `firstOnly`, stops at
// the first one.
void FindAll(std::string_view text, const std::vector<std::string>& needles,
             const std::vector<ReplacePlan::Group>& groups, std::size_t fromNeedle,
             const ReplacePlan::Bits* active, bool firstOnly,
             std::vector<ReplacePlan::Occurrence>& found) {
  const char* base = text.data();
  for (const ReplacePlan::Group& group : groups) {
    if (group.needles.empty()) continue;
    const bool letter = group.first >= 'a' && group.first <= 'z';
    std::size_t i = 0;
    while (i < text.size()) {
      if (letter) {
        if (FoldAscii(static_cast<unsigned char>(base[i])) != group.first) {
          ++i;
          continue;
        }
      } else {
        const void* p = std::memchr(base + i, group.first, text.size() - i);
        if (!p) break;
        i = static_cast<std::size_t>(static_cast<const char*>(p) - base);
      }
      auto test = [&](std::size_t k) {
        if (k < fromNeedle || (active && !ReplacePlan::Has(*active, k))) return false;
        const std::string& n = needles[k];
        if (text.size() - i < n.size()) return false;
        std::size_t m = 1;
        while (m < n.size() && FoldAscii(static_cast<unsigned char>(base[i + m])) ==
                                   static_cast<unsigned char>(n[m])) {
          ++m;
        }
        if (m != n.size()) return false;
        found.push_back({i, k});
        return true;
      };
      if (group.hasSingle) {
        for (std::size_t k : group.needles) {
          if (needles[k].size() == 1 && test(k) && firstOnly) return;
        }
      }
      if (i + 1 < text.size()) {
        const auto [from, to] = group.bySecond[FoldAscii(static_cast<unsigned char>(base[i + 1]))];
        for (std::size_t r = from; r < to; ++r) {
          if (test(group.needles[r]) && firstOnly) return;
        }
      }
      ++i;
    }
  }
}

inline void SetBit(std::array<std::uint64_t, 4>& bits, unsigned char c) {
  bits[c >> 6] |= std::uint64_t{1} << (c & 63);
}
inline bool HasBit(const std::array<std::uint64_t, 4>& bits, unsigned char c) {
  return (bits[c >> 6] >> (c & 63)) & 1;
}

}  // namespace

ReplacePlan::ReplacePlan(const std::vector<std::string_view>& searches) {
  needles_.reserve(searches.size());
  if (searches.size() > kMaxSearches) usable_ = false;
  for (std::string_view search : searches) {
    if (search.empty() || !IsAsciiText(search)) usable_ = false;
    needles_.push_back(FoldAsciiText(search));
  }
  if (!usable_) return;
  for (std::size_t k = 0; k < needles_.size(); ++k) {
    const std::string& n = needles_[k];
    const auto first = static_cast<unsigned char>(n[0]);
    auto it = std::find_if(groups_.begin(), groups_.end(),
                           [first](const Group& g) { return g.first == first; });
    if (it == groups_.end()) {
      groups_.emplace_back();
      it = groups_.end() - 1;
      it->first = first;
    }
    it->needles.push_back(k);
    if (n.size() == 1) it->hasSingle = true;
    for (std::size_t m = 1; m < n.size(); ++m) {
      SetBit(pairFirsts_, static_cast<unsigned char>(n[m - 1]));
      SetBit(pairSeconds_, static_cast<unsigned char>(n[m]));
    }
  }
  // One-byte search texts sort before all others and are left out of the
  // ranges.
  auto second = [this](std::size_t k) {
    return needles_[k].size() > 1 ? static_cast<int>(static_cast<unsigned char>(needles_[k][1]))
                                  : -1;
  };
  for (Group& g : groups_) {
    std::stable_sort(g.needles.begin(), g.needles.end(),
                     [&](std::size_t a, std::size_t b) { return second(a) < second(b); });
    for (std::size_t r = 0; r < g.needles.size(); ++r) {
      if (needles_[g.needles[r]].size() < 2) continue;
      auto& range = g.bySecond[static_cast<unsigned char>(second(g.needles[r]))];
      if (range.first == range.second) range.first = static_cast<std::uint16_t>(r);
      range.second = static_cast<std::uint16_t>(r + 1);
    }
  }
}

std::vector<ReplacePlan::Occurrence> ReplacePlan::Find(std::string_view text) const {
  std::vector<Occurrence> found;
  if (!usable_) return found;
  found.reserve(16);
  FindAll(text, needles_, groups_, 0, nullptr, false, found);
  std::sort(found.begin(), found.end(),
            [](const Occurrence& a, const Occurrence& b) { return a.pos < b.pos; });
  return found;
}

bool ReplacePlan::MayJoin(char left, char right) const {
  return HasBit(pairFirsts_, FoldAscii(static_cast<unsigned char>(left))) &&
         HasBit(pairSeconds_, FoldAscii(static_cast<unsigned char>(right)));
}

void ReplacePlan::Apply(std::string& text, std::span<const ReplaceStep* const> steps) const {
  if (!usable_) return OneByOne(text, steps, nullptr);
  Apply(text, Find(text), steps);
}

void ReplacePlan::OneByOne(std::string& text, std::span<const ReplaceStep* const> steps,
                           const StepObserver& observer) {
  for (std::size_t k = 0; k < steps.size(); ++k) {
    if (observer) observer(k);
    const ReplaceStep* step = steps[k];
    if (step) ReplaceNoCaseWith(text, step->search, [step] { return step->value(); });
  }
}

void ReplacePlan::Apply(std::string& text, const std::vector<Occurrence>& all,
                        std::span<const ReplaceStep* const> steps,
                        const StepObserver& observer) const {
  if (!usable_) return OneByOne(text, steps, observer);
  // Thousands of pages go through here: nothing below is put on the heap
  // unless a value has to be made or the text changes.
  Bits active{};
  for (std::size_t k = 0; k < steps.size() && k < needles_.size(); ++k) {
    if (steps[k]) active[k / 64] |= std::uint64_t{1} << (k % 64);
  }
  auto isActive = [&](const Occurrence& o) { return Has(active, o.step); };

  // Occurrences that overlap or touch are settled by the order of the
  // steps; leave that to the steps themselves.
  const Occurrence* previous = nullptr;
  Bits occurs{};
  for (const Occurrence& o : all) {
    if (!isActive(o)) continue;
    if (previous && previous->pos + needles_[previous->step].size() >= o.pos) {
      return OneByOne(text, steps, observer);
    }
    previous = &o;
    occurs[o.step / 64] |= std::uint64_t{1} << (o.step % 64);
  }

  // Each value once, in the order of the steps: a step's own text, or what
  // it makes (kept in `made`, which never grows past its first room, so the
  // views stay good).
  std::array<std::string_view, kMaxSearches> values;
  std::vector<std::string> made;
  std::vector<Occurrence> inValue;
  bool any = false;
  bool stepByStep = false;
  for (std::size_t k = 0; k < steps.size(); ++k) {
    if (observer) observer(k);
    if (stepByStep || k >= needles_.size() || !Has(occurs, k)) continue;
    any = true;
    const ReplaceStep& step = *steps[k];
    if (step.compute) {
      if (made.empty()) made.reserve(needles_.size());
      made.push_back(step.compute());
      values[k] = made.back();
    } else {
      values[k] = step.text;
    }
    // A value holding the search text of a later step would be replaced by
    // that step.
    FindAll(values[k], needles_, groups_, k + 1, &active, true, inValue);
    stepByStep = !inValue.empty();
  }
  if (stepByStep) return OneByOne(text, steps, nullptr);
  if (!any) return;

  // A new occurrence across a seam would hold the characters on both sides
  // of it next to each other; where no search text can hold that pair, none
  // can arise.
  std::size_t grown = 0;
  for (const Occurrence& o : all) {
    if (!isActive(o)) continue;
    const std::string_view value = values[o.step];
    const std::size_t end = o.pos + needles_[o.step].size();
    const bool hasLeft = o.pos > 0;
    const bool hasRight = end < text.size();
    const bool seam = value.empty() ? hasLeft && hasRight && MayJoin(text[o.pos - 1], text[end])
                                    : (hasLeft && MayJoin(text[o.pos - 1], value.front())) ||
                                          (hasRight && MayJoin(value.back(), text[end]));
    if (seam) return OneByOne(text, steps, nullptr);
    grown += value.size();
  }

  std::string out;
  // Room for the line break a written page gets.
  out.reserve(text.size() + grown + 2);
  std::size_t pos = 0;
  for (const Occurrence& o : all) {
    if (!isActive(o)) continue;
    out.append(text, pos, o.pos - pos);
    out.append(values[o.step]);
    pos = o.pos + needles_[o.step].size();
  }
  out.append(text, pos, std::string::npos);
  text = std::move(out);
}

void ReplaceInOrder(std::string& text, const std::vector<ReplaceStep>& steps) {
  if (text.empty() || steps.empty()) return;
  std::vector<std::string_view> searches;
  std::vector<const ReplaceStep*> order;
  searches.reserve(steps.size());
  order.reserve(steps.size());
  for (const ReplaceStep& step : steps) {
    searches.push_back(step.search);
    order.push_back(&step);
  }
  ReplacePlan(searches).Apply(text, order);
}

}  // namespace tavrik
