/* Search as you type for a FAQ made by Tavrik. search-index.js sets
   window.TAVRIK_SEARCH_INDEX to [{q: question, u: page, t: excerpt}, ...].
   Every word typed must occur in the question or the excerpt, in any order;
   letter case and accents do not count. Nothing is fetched, so pages opened
   from disk search too. Index text reaches the page only as text nodes. */
(() => {
  "use strict";

  const MAX_SHOWN = 10; // options listed at once; the status gives the total
  const LEAD = 40; // characters of the excerpt shown before its first match

  const input = document.getElementById("tavrik-search-input");
  const list = document.getElementById("tavrik-search-results");
  const status = document.getElementById("tavrik-search-status");
  if (!input || !list || !status) return;

  // The form texts are compared in: lower case, accents removed, final
  // sigma and curly apostrophes made plain.
  const fold = (text) =>
    text.toLowerCase().normalize("NFD").replace(/\p{Mn}/gu, "")
      .replace(/\u03c2/g, "\u03c3").replace(/[\u2018\u2019]/g, "'");

  // The entries with their folded texts, made once; folding all questions
  // in one piece, then all excerpts, is far quicker than entry by entry.
  function prepare(index) {
    if (!Array.isArray(index)) return null;
    const text = (v) => String(v ?? "").replace(/\n/g, " ");
    const rows = index.map((e) => ({ q: text(e.q), u: String(e.u ?? ""), t: text(e.t) }));
    const folded = (key) => fold(rows.map((r) => r[key]).join("\n")).split("\n");
    const fq = folded("q"), ft = folded("t");
    rows.forEach((r, n) => { r.fq = fq[n]; r.ft = ft[n]; });
    return rows;
  }

  const entries = prepare(window.TAVRIK_SEARCH_INDEX);
  const wordChar = /[\p{L}\p{N}]/u;
  let words = []; // the folded words of the field, each once
  let shown = []; // the entries of the listed options
  let active = -1; // the option the arrow keys have reached, or -1

  // 0 when a word is missing; more for words in the question, and more
  // again where they begin a word there.
  function score(entry) {
    let total = 0;
    for (const w of words) {
      const at = entry.fq.indexOf(w);
      if (at >= 0) total += at === 0 || !wordChar.test(entry.fq[at - 1]) ? 3 : 2;
      else if (entry.ft.includes(w)) total += 1;
      else return 0;
    }
    return total;
  }

  // The stretches of `text` that the words match: sorted, merged
  // [start, end) pairs. Beyond ASCII each character is folded on its own so
  // that positions in the folded text lead back to the text.
  function matches(text) {
    const ascii = !/[^\0-\x7f]/.test(text);
    let folded = ascii ? text.toLowerCase() : "";
    const from = [], to = [];
    for (let i = 0; !ascii && i < text.length;) {
      const n = text.codePointAt(i) > 0xffff ? 2 : 1;
      const c = text.substr(i, n);
      const f = c < "\x80" ? c.toLowerCase() : fold(c);
      if (f === "" && to.length) to[to.length - 1] = i + n; // an accent stays with its letter
      for (let k = 0; k < f.length; k++) { from.push(i); to.push(i + n); }
      folded += f;
      i += n;
    }
    const spans = [];
    for (const w of words) {
      for (let at = folded.indexOf(w); at >= 0; at = folded.indexOf(w, at + w.length)) {
        spans.push(ascii ? [at, at + w.length] : [from[at], to[at + w.length - 1]]);
      }
    }
    spans.sort((a, b) => a[0] - b[0]);
    const merged = [];
    for (const s of spans) {
      const last = merged[merged.length - 1];
      if (last && s[0] <= last[1]) last[1] = Math.max(last[1], s[1]);
      else merged.push(s);
    }
    return merged;
  }

  const el = (tag, props, ...content) => {
    const e = Object.assign(document.createElement(tag), props);
    e.append(...content);
    return e;
  };

  // text[start, end) as nodes, the matched stretches in <mark>.
  function marked(text, spans, start = 0, end = text.length) {
    const part = document.createDocumentFragment();
    let at = start;
    for (let [a, b] of spans) {
      a = Math.max(a, start);
      b = Math.min(b, end);
      if (a >= b) continue;
      part.append(text.slice(at, a), el("mark", {}, text.slice(a, b)));
      at = b;
    }
    part.append(text.slice(at, end));
    return part;
  }

  // The excerpt from a space a little before its first match; the style
  // sheet cuts it to a line or two.
  function snippet(text) {
    const spans = matches(text);
    const first = spans.length ? spans[0][0] : 0;
    const start = first > LEAD ? text.lastIndexOf(" ", first - LEAD) + 1 : 0;
    const part = marked(text, spans, start);
    if (start > 0) part.prepend("\u2026 ");
    return part;
  }

  function option(entry, n) {
    // The field keeps the focus, so the links take no Tab stop.
    const link = el("a", { href: entry.u, tabIndex: -1 },
      el("span", { className: "tavrik-search-question" }, marked(entry.q, matches(entry.q))));
    if (entry.t) link.append(el("span", { className: "tavrik-search-excerpt" }, snippet(entry.t)));
    const item = el("li", { id: "tavrik-search-option-" + n }, link);
    item.setAttribute("role", "option");
    item.setAttribute("aria-selected", "false");
    return item;
  }

  function setOpen(open) {
    list.hidden = !open;
    input.setAttribute("aria-expanded", String(open));
  }

  function setActive(n) {
    list.children[active]?.setAttribute("aria-selected", "false");
    active = n;
    const item = list.children[n];
    if (item) {
      item.setAttribute("aria-selected", "true");
      input.setAttribute("aria-activedescendant", item.id);
      item.scrollIntoView({ block: "nearest" });
    } else {
      input.removeAttribute("aria-activedescendant");
    }
  }

  function update() {
    words = [...new Set(fold(input.value).split(/\s+/).filter(Boolean))];
    setActive(-1);
    list.textContent = "";
    shown = [];
    if (!words.length || !entries) {
      setOpen(false);
      status.textContent = words.length
        ? "Search is not available: search-index.js did not load." : "";
      return;
    }
    // Per score, the first entries in list order: no sort needed.
    const best = [];
    let total = 0;
    for (const entry of entries) {
      const s = score(entry);
      if (!s) continue;
      total++;
      const row = best[s] || (best[s] = []);
      if (row.length < MAX_SHOWN) row.push(entry);
    }
    shown = best.reverse().flat().slice(0, MAX_SHOWN);
    list.append(...shown.map(option));
    setOpen(shown.length > 0);
    status.textContent = !total ? "No results" : (total === 1 ? "1 result" : total + " results") +
      (total > shown.length ? ", the first " + shown.length + " shown" : "");
  }

  // Down and Up walk the options and back to the field; Enter follows the
  // chosen option's link, or the first one's; Escape empties the field.
  function onKey(event) {
    const count = shown.length;
    if ((event.key === "ArrowDown" || event.key === "ArrowUp") && count) {
      const step = event.key === "ArrowDown" ? 1 : -1;
      setOpen(true);
      setActive((active + step + count + 2) % (count + 1) - 1);
    } else if (event.key === "Enter" && count && !event.isComposing) {
      list.children[Math.max(active, 0)].querySelector("a").click();
    } else if (event.key === "Escape" && (input.value || !list.hidden)) {
      input.value = "";
      update();
    } else {
      return;
    }
    event.preventDefault();
  }

  input.addEventListener("input", update);
  input.addEventListener("keydown", onKey);
  input.addEventListener("focus", () => { if (shown.length) setOpen(true); });
  input.form?.addEventListener("focusout", (event) => {
    if (!input.form.contains(event.relatedTarget)) setOpen(false);
  });
  if (input.value) update();
})();
