#!/usr/bin/env bash
# Configures and builds the whole tree into ./build (or $KV_BUILD_DIR). Arguments go to the
# configuration, e.g. -DKV_SANITIZE=ON for the sanitizer build. With ccache on the machine every
# compile goes through it, keyed by paths relative to the checkout, so another clone or work tree
# of the same sources reuses what this one compiled.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KV_BUILD_DIR:-$root/build}
tools=()
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_BASEDIR=$root CCACHE_NOHASHDIR=1
  # Compiles that use the precompiled Qt headers are kept too.
  export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
  tools=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
# mold links the hundred-odd programs of a build several times quicker than ld.
if command -v mold >/dev/null 2>&1; then
  tools+=(-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=mold -DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=mold)
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${tools[@]}" "$@" >/dev/null
cmake --build "$build" -j"$(nproc)"
