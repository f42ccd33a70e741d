#!/usr/bin/env bash
# Packs a build folder's installation into the Debian package with cpack,
# checks the package's control fields, unpacks it with dpkg -x into a scratch
# root and runs the programs from there.
#   deb_package_test.sh BUILD_FOLDER VERSION
# Exits 77 (skipped) when a Debian packaging tool is missing.
set -euo pipefail

build=$1
version=$2

for tool in cpack dpkg dpkg-deb dpkg-shlibdeps file; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (scripts/setup-deps installs it)"
    exit 77
  fi
done

scratch=$(mktemp -d)
trap 'rm -rf -- "$scratch"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
expect_equal() {  # what, actual, expected
  if [ "$2" != "$3" ]; then fail "$1 is '$2', expected '$3'"; fi
}
expect_contains() {  # what, actual, part
  if [[ "$2" != *"$3"* ]]; then fail "$1 '$2' does not contain '$3'"; fi
}

if ! cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log"
  echo "FAIL: cpack did not make the package"
  exit 1
fi

arch=$(dpkg --print-architecture)
deb="$scratch/out/tavrik_${version}_${arch}.deb"
if [ ! -f "$deb" ]; then
  echo "FAIL: no $(basename "$deb"); cpack wrote:"
  ls "$scratch/out"
  exit 1
fi

field() { dpkg-deb -f "$deb" "$1"; }
expect_equal Package "$(field Package)" tavrik
expect_equal Version "$(field Version)" "$version"
expect_equal Architecture "$(field Architecture)" "$arch"
depends=$(field Depends)
expect_contains Depends "$depends" libcurl
expect_contains Depends "$depends" libc6

root="$scratch/root"
dpkg -x "$deb" "$root"
programs=(tavrik-cli)
if [ -e "$root/usr/bin/tavrik" ]; then
  programs+=(tavrik)
  expect_contains Depends "$depends" libqt6
fi
for dir in HELP TEMPLATE; do
  if [ ! -d "$root/usr/share/tavrik/$dir" ]; then fail "the package has no usr/share/tavrik/$dir"; fi
done

# Each program from the unpacked root, with no display and no Qt platform
# named: --version prints the project version.
for program in "${programs[@]}"; do
  path="$root/usr/bin/$program"
  expect_contains "file $program" "$(file -b "$path")" ", stripped"
  out=$(env -i PATH=/usr/bin:/bin HOME="$scratch/home" "$path" --version 2>&1) ||
    fail "$program --version exited with status $?"
  expect_equal "$program --version" "$out" "$program $version"
done

if [ "$failures" -ne 0 ]; then exit 1; fi
echo "tavrik_${version}_${arch}.deb: fields, contents and --version checked"
