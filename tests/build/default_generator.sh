#!/usr/bin/env bash
# The program builds with CMake's default generator (Unix Makefiles), not
# only with Ninja, on a machine whose PATH offers Qt 5's qtchooser wrappers
# for lupdate and lrelease (as a KDE desktop brings): the build and the
# translations check must take Qt 6's tools by their own paths. Only the
# program is built, unoptimised and through ccache when there is one, to
# keep the run short.
# Usage: default_generator.sh SOURCE_ROOT WORK_FOLDER
set -euo pipefail
root=$1 work=$2
rm -rf "$work"
mkdir -p "$work/qtchooser"
for tool in lupdate lrelease; do
  printf '#!/bin/sh\necho "%s: could not exec /usr/lib/qt5/bin/%s" >&2\nexit 1\n' "$tool" "$tool" \
    >"$work/qtchooser/$tool"
  chmod +x "$work/qtchooser/$tool"
done
export PATH=$work/qtchooser:$PATH
unset CMAKE_GENERATOR

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$work/build" -DCMAKE_BUILD_TYPE=Check -DKESTRUM_BUILD_TESTS=OFF \
  -DKESTRUM_BUILD_BENCH=OFF "${launcher[@]}" >"$work/configure.log"
[ -f "$work/build/Makefile" ] || { echo "FAIL: the default generator made no Makefile" >&2; exit 1; }
cmake --build "$work/build" --target kestrum --parallel "$(nproc)" >"$work/build.log" 2>&1 ||
  { tail -20 "$work/build.log" >&2; echo "FAIL: the Makefile build failed" >&2; exit 1; }
[ -x "$work/build/bin/kestrum" ] || { echo "FAIL: no program was built" >&2; exit 1; }
bash "$root/scripts/translations.sh" --check
echo "PASS"
