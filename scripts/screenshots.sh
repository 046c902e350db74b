#!/usr/bin/env bash
# Pictures of every page, menu and dialog of Kestrum's windows in English
# and Traditional Chinese, taken on a private X server with openbox
# (tests/e2e/desktop.sh), for a person to look at after a change of texts
# or layout: a text cut off, run together or reading as translated shows
# there and nowhere else.
#
#   scripts/screenshots.sh [BUILD] [OUT]    defaults: build/, BUILD/screenshots
#
# Writes OUT/en and OUT/zh_TW, one PNG per step, numbered in the order taken
# (a dialog twice: alone and on the screen). Extra languages: LOCALES="...".
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
out=${2:-$build/screenshots}
cmake --build "$build" --target screenshot_tour
for locale in ${LOCALES:-en_US.UTF-8 zh_TW.UTF-8}; do
  name=${locale%%.*}
  [ "$name" = en_US ] && name=en
  rm -rf "${out:?}/$name"
  mkdir -p "$out/$name"
  out_dir=$(cd "$out/$name" && pwd)
  bash "$root/tests/e2e/on_desktop.sh" "$out/$name-log" \
    env LANG="$locale" LC_ALL="$locale" "$build/tests/screenshots/screenshot_tour" "$out_dir"
  echo "$(find "$out_dir" -name '*.png' | wc -l) pictures in $out_dir"
done
