# Sourced: configures and builds the cross tree in $DV_BUILD (default build/); BUILD_JOBS sets
# the build parallelism (default: every core).
DV_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
DV_BUILD=${BUILD_DIR:-$DV_ROOT/build}
dv_build() {
  cmake -S "$DV_ROOT" -B "$DV_BUILD" -DCMAKE_TOOLCHAIN_FILE="$DV_ROOT/cmake/mingw-i686.cmake" \
    -DCMAKE_BUILD_TYPE=Release >"$DV_BUILD.configure.log" 2>&1 || { cat "$DV_BUILD.configure.log"; return 1; }
  cmake --build "$DV_BUILD" -j"${BUILD_JOBS:-$(nproc)}" "$@"
}

# The host tree ($DV_BUILD-host): the pure-logic libraries and their tests built natively with
# the address and undefined-behaviour sanitizers.
DV_HOST_BUILD=$DV_BUILD-host
dv_build_host() {
  cmake -S "$DV_ROOT" -B "$DV_HOST_BUILD" >"$DV_HOST_BUILD.configure.log" 2>&1 ||
    { cat "$DV_HOST_BUILD.configure.log"; return 1; }
  cmake --build "$DV_HOST_BUILD" -j"${BUILD_JOBS:-$(nproc)}" "$@"
}

# The host benchmarks' tree ($DV_BUILD-host-bench): the same code natively, optimised and
# without the sanitizers, so that what a benchmark times is the code itself.
DV_HOST_BENCH_BUILD=$DV_BUILD-host-bench
dv_build_host_bench() {
  cmake -S "$DV_ROOT" -B "$DV_HOST_BENCH_BUILD" -DDV_SANITIZE=OFF -DCMAKE_BUILD_TYPE=Release \
    >"$DV_HOST_BENCH_BUILD.configure.log" 2>&1 || { cat "$DV_HOST_BENCH_BUILD.configure.log"; return 1; }
  cmake --build "$DV_HOST_BENCH_BUILD" -j"${BUILD_JOBS:-$(nproc)}" --target host_benches "$@"
}
