#!/usr/bin/env bash
# Installs what is missing, builds, starts a throwaway PostgreSQL server on 127.0.0.1 and runs every
# test twice: in ./build, and in ./build-asan built with AddressSanitizer and UndefinedBehaviorSanitizer
# (or $KV_BUILD_DIR and $KV_ASAN_BUILD_DIR). Arguments go to both ctest runs (e.g. -R store).
# KV_SANITIZE=0 leaves the sanitizer build out for a quicker run; CI always has it.
# Without arguments a build folder runs again only the tests whose programs, scripts or files changed
# since they last passed there (tools/testpick.py); KV_ALL_TESTS=1, and CI, run every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KV_BUILD_DIR:-$root/build}
asan_build=${KV_ASAN_BUILD_DIR:-$root/build-asan}
sanitize=${KV_SANITIZE:-1}
[ "${CI:-}" = true ] && sanitize=1

all=${KV_ALL_TESTS:-0}
[ "${CI:-}" = true ] && all=1
[ $# -gt 0 ] && all=1
# A run of every test builds the sanitizer tree first and runs the rounds one after the other. A run of
# the tests with something new to show builds that tree and runs its round beside the plain round,
# whose roads mostly wait for windows: after a change to one file, 128 s against 146 one after the other.
together=0
[ "$sanitize" = 1 ] && [ "$all" != 1 ] && together=1

bash "$root/tools/deps.sh"
KV_BUILD_DIR=$build bash "$root/tools/build.sh"
if [ "$sanitize" = 1 ] && [ "$together" = 0 ]; then
  KV_BUILD_DIR=$asan_build bash "$root/tools/build.sh" -DKV_SANITIZE=ON
fi

source "$root/tools/pgtemp.sh"
pgtemp_start
trap pgtemp_stop EXIT

export QT_QPA_PLATFORM=offscreen

# Runs the tests of one build folder and remembers which passed.
run_tests() {
  local dir=$1
  local selection=()
  if [ "$all" != 1 ]; then
    local names
    names=$(python3 "$root/tools/testpick.py" pick "$dir")
    if [ -z "$names" ]; then
      echo "every test passed before with the same programs and files"
      return 0
    fi
    local total
    total=$(cd "$dir" && ctest -N | sed -n 's/^Total Tests: //p')
    echo "$(echo "$names" | wc -l) of $total tests have something new to show (KV_ALL_TESTS=1 runs all)"
    selection=(-R "^($(echo "$names" | paste -sd'|'))\$")
  fi
  local rc=0
  # Most tests wait (for windows, the server, the disk): at one test a core they kept a third of the
  # processor busy, at two a core the round takes half the time. A test without a time limit of its own
  # fails after ten minutes: one that threw out of a test function aborted, and Qt's test library took
  # a stack trace of it again and again, the round never ending.
  (cd "$dir" && ctest --output-on-failure --timeout 600 -j"$(($(nproc) * 2))" --output-junit Testing/kv-last.xml "${selection[@]}" "$@") || rc=1
  python3 "$root/tools/testpick.py" record "$dir" "$dir/Testing/kv-last.xml" || true
  return $rc
}

sanitizer_round() {
  echo "== tests with AddressSanitizer and UndefinedBehaviorSanitizer"
  # ctest starts the longest tests first by the times it kept of an earlier run. A sanitizer folder
  # without any takes the plain round's: a test long there is long here too.
  local costs=Testing/Temporary/CTestCostData.txt
  if [ ! -f "$asan_build/$costs" ] && [ -f "$build/$costs" ]; then
    mkdir -p "$asan_build/Testing/Temporary"
    cp "$build/$costs" "$asan_build/$costs"
  fi
  run_tests "$asan_build" "$@"
}

status=0
if [ "$together" = 1 ]; then
  echo "== the sanitizer tree builds and runs its tests beside the plain round; its output follows that round's"
  beside=$(mktemp)
  (KV_BUILD_DIR=$asan_build bash "$root/tools/build.sh" -DKV_SANITIZE=ON && sanitizer_round "$@") >"$beside" 2>&1 &
  beside_pid=$!
fi
echo "== tests"
run_tests "$build" "$@" || status=1
if [ "$together" = 1 ]; then
  wait "$beside_pid" || status=1
  cat "$beside"
  rm -f "$beside"
elif [ "$sanitize" = 1 ]; then
  sanitizer_round "$@" || status=1
fi
exit $status
