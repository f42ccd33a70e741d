#!/usr/bin/env bash
# The installed program, checked from a scratch root:
#   installed_tree.sh BUILD SCRATCH STEP
# STEP "install" runs `cmake --install BUILD --prefix /usr` with DESTDIR
# SCRATCH/root; the other steps check what it put there: "tree" (every file
# an installation needs), "desktop", "appstream", "mime", "man" (each through
# its validator) and "cli" (the installed tavrik-cli on a fresh project).
# A step whose tool is missing exits 77, which the suite reports as skipped.
set -euo pipefail

build=$1
scratch=$2
step=$3
root="$scratch/root"
prefix="$root/usr"
id=org.example.Tavrik
skipped=77

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

need() {
  if ! command -v "$1" >/dev/null; then
    echo "SKIP: $1 is not installed (scripts/setup-deps installs it)"
    exit $skipped
  fi
}

step_install() {
  rm -rf "$scratch"
  mkdir -p "$scratch"
  DESTDIR="$root" cmake --install "$build" --prefix /usr >"$scratch/install.log" ||
    { cat "$scratch/install.log" >&2; fail "cmake --install failed"; }
}

step_tree() {
  local files=(
    bin/tavrik-cli
    share/applications/$id.desktop
    share/mime/packages/$id.xml
    share/metainfo/$id.metainfo.xml
    share/icons/hicolor/scalable/apps/$id.svg
    share/man/man1/tavrik.1
    share/man/man1/tavrik-cli.1
    share/tavrik/HELP/index.html
    share/tavrik/SEARCH/search.js
  )
  # The windowed program is built unless the build leaves it out.
  [ -x "$build/bin/tavrik" ] && files+=(bin/tavrik)
  for size in 16 24 32 48 64 128 256; do
    files+=(share/icons/hicolor/${size}x${size}/apps/$id.png)
  done
  for set in Classic Dark Modern Printable; do
    files+=(share/tavrik/TEMPLATE/$set/main.tpl share/tavrik/TEMPLATE/$set/answer.tpl)
  done
  for f in "${files[@]}"; do
    [ -s "$prefix/$f" ] || fail "the installation lacks $f"
  done
  for program in tavrik tavrik-cli; do
    [ -e "$prefix/bin/$program" ] && { [ -x "$prefix/bin/$program" ] || fail "bin/$program is not executable"; }
  done
  if command -v file >/dev/null; then
    for size in 16 24 32 48 64 128 256; do
      file "$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png" | grep -q "PNG image data, $size x $size" ||
        fail "the ${size}x${size} icon is not a PNG of that size"
    done
  fi
  # The version of the build stands in the AppStream data and both pages.
  local version
  version=$("$prefix/bin/tavrik-cli" --version | sed 's/^tavrik-cli //')
  grep -q "<release version=\"$version\"" "$prefix/share/metainfo/$id.metainfo.xml" ||
    fail "the AppStream data does not name release $version"
  for page in tavrik tavrik-cli; do
    grep -q "^\.TH .*\"Tavrik $version\"" "$prefix/share/man/man1/$page.1" ||
      fail "$page.1 does not name version $version"
  done
  if grep -rq '@[A-Z_]*@' "$prefix/share/metainfo" "$prefix/share/man"; then
    fail "a configured file still holds a @VARIABLE@"
  fi
}

step_desktop() {
  need desktop-file-validate
  desktop-file-validate "$prefix/share/applications/$id.desktop" >"$scratch/desktop.log" 2>&1 ||
    { cat "$scratch/desktop.log" >&2; fail "desktop-file-validate"; }
  cat "$scratch/desktop.log"
  grep -qx "Exec=tavrik %f" "$prefix/share/applications/$id.desktop" || fail "Exec line"
  grep -qx "MimeType=application/x-tavrik-project;" "$prefix/share/applications/$id.desktop" ||
    fail "MimeType line"
}

step_appstream() {
  need appstreamcli
  appstreamcli validate --no-net --explain "$prefix/share/metainfo/$id.metainfo.xml" ||
    fail "appstreamcli validate"
}

step_mime() {
  need xmllint
  need update-mime-database
  xmllint --noout "$prefix/share/mime/packages/$id.xml" || fail "the MIME package is not XML"
  # The MIME database built from the package alone: a project file, in
  # either letter case, is of the type the desktop entry opens.
  local mime="$scratch/mime"
  rm -rf "$mime"
  mkdir -p "$mime/packages"
  cp "$prefix/share/mime/packages/$id.xml" "$mime/packages/"
  XDG_DATA_HOME="$scratch" XDG_DATA_DIRS="$scratch" update-mime-database "$mime" >"$scratch/mime.log" 2>&1 ||
    { cat "$scratch/mime.log" >&2; fail "update-mime-database"; }
  if [ -s "$scratch/mime.log" ]; then
    cat "$scratch/mime.log" >&2
    fail "update-mime-database warned"
  fi
  grep -q '^[0-9]*:application/x-tavrik-project:\*\.tqa$' "$mime/globs2" ||
    fail "globs2 lacks *.tqa: $(cat "$mime/globs2")"
  grep -q 'application/x-tavrik-project' "$mime/types" || fail "types lacks the type"
}

step_man() {
  need groff
  for page in tavrik tavrik-cli; do
    local warnings
    warnings=$(groff -ww -man -z "$prefix/share/man/man1/$page.1" 2>&1)
    [ -z "$warnings" ] || fail "$page.1: $warnings"
    if command -v man >/dev/null; then
      warnings=$(MANWIDTH=80 man --warnings -l "$prefix/share/man/man1/$page.1" 2>&1 >/dev/null)
      [ -z "$warnings" ] || fail "$page.1: $warnings"
    fi
  done
  # Every command and option the program's summary names has its page entry.
  local usage page_text word
  usage=$("$prefix/bin/tavrik-cli" --help)
  page_text=$(MANWIDTH=200 groff -man -Tutf8 -P-c -P-b -P-u "$prefix/share/man/man1/tavrik-cli.1" 2>/dev/null)
  for word in $(grep -o -- '--[a-z-]*' <<<"$usage" | sort -u) \
    $(sed -n 's/^  \([a-z]\+\) [A-Z].*/\1/p' <<<"$usage"); do
    grep -q -- "$word" <<<"$page_text" || fail "tavrik-cli.1 does not mention $word"
  done
}

# The installed tavrik-cli on a new project in a scratch folder, with the
# user's folders all pointing into the scratch area: what it needs from
# share/tavrik/ it must find beside its own bin/.
step_cli() {
  local work="$scratch/cli"
  rm -rf "$work"
  mkdir -p "$work/home" "$work/config" "$work/data" "$work/systemdata"
  export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
  export XDG_DATA_DIRS="$work/systemdata"
  cd "$work"
  local cli="$prefix/bin/tavrik-cli" project="$work/faq"

  [ "$("$cli" new "$project")" = "$project/Tavrik.TQA" ] || fail "new did not print the project file"
  # The main page from the installed Modern set: the shipped templates are
  # found and may be read.
  local modern="$prefix/share/tavrik/TEMPLATE/Modern/main.tpl"
  sed -i "s|^Main=.*|Main=$modern\r|I" "$project/Tavrik.TQA"
  grep -qi "^Main=$modern" "$project/Tavrik.TQA" || fail "the project file has no Templates/Main key"

  "$cli" create "$project" >"$work/create.out" 2>"$work/create.err" ||
    { cat "$work/create.err" >&2; fail "create failed"; }
  [ "$(cat "$work/create.out")" = "$project/HTML/index.html" ] || fail "create printed $(cat "$work/create.out")"
  grep -q "tavrik-modern.css" "$project/HTML/index.html" || fail "the main page is not the Modern set's"
  cmp "$project/HTML/search.js" "$prefix/share/tavrik/SEARCH/search.js" ||
    fail "the site's search.js is not the installed one"
  grep -qi "can't be found\|missing" "$work/create.err" && fail "create: $(cat "$work/create.err")"

  "$cli" status "$project" >"$work/status.out" 2>"$work/status.err" ||
    { cat "$work/status.err" >&2; fail "status failed"; }
  [ -s "$project/FAQ/Q-REPORT.TXT" ] || fail "status wrote no report"
  grep -q "FAQ00001" "$work/status.out" || fail "the report lacks the starter entry: $(cat "$work/status.out")"
  # Nothing of the user's own went anywhere but the scratch folders.
  [ -z "$(find "$work/systemdata" -mindepth 1)" ] || fail "wrote into XDG_DATA_DIRS"
}

case "$step" in
  install | tree | desktop | appstream | mime | man | cli) "step_$step" ;;
  *) fail "unknown step $step" ;;
esac
