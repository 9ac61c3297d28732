#!/usr/bin/env bash
# Configures and builds the whole tree into ./build (or $KV_BUILD_DIR). Arguments go to the
# configuration, e.g. -DKV_SANITIZE=ON for the sanitizer build. With ccache on the machine every
# compile goes through it (tools/ccache.sh), so that another clone or work tree in any folder
# of the same sources reuses what this one compiled.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KV_BUILD_DIR:-$root/build}
source "$root/tools/ccache.sh"
tools=("${KV_LAUNCHER[@]}")
# mold links the hundred-odd programs of a build several times quicker than ld.
if command -v mold >/dev/null 2>&1; then
  tools+=(-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=mold -DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=mold)
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${tools[@]}" "$@" >/dev/null
cmake --build "$build" -j"$(nproc)"
