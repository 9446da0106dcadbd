#!/usr/bin/env bash
# Builds the fuzz target with clang in a folder of its own and runs it.
#   tests/fuzz/ejecutar.sh BUILD_DIR SECONDS [LIBFUZZER OPTIONS...]
# Seeds: the corpus of real files (../shared/corpus) when present, the golden scenes
# otherwise. The inputs libFuzzer finds stay in BUILD_DIR/corpus for the next run; a crash
# or a difference is saved in BUILD_DIR/hallazgos. Exits 77 (skipped) without clang's
# libFuzzer, 0 when nothing was found, 1 otherwise.
set -euo pipefail
fuente=$(cd "$(dirname "$0")/../.." && pwd)
build=$1
segundos=$2
shift 2

compilador=${CXX_FUZZ:-$(command -v clang++ || command -v clang++-14 || true)}
if [ -z "$compilador" ]; then
    echo "clang++ not found: the fuzz target is not built (install clang and libclang-rt-14-dev)"
    exit 77
fi
mkdir -p "$build"
prueba="$build/prueba-libfuzzer"
if ! echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' |
    "$compilador" -x c++ -fsanitize=fuzzer,address,undefined - -o "$prueba" 2>/dev/null; then
    echo "$compilador cannot link libFuzzer: the fuzz target is not built (install libclang-rt-14-dev)"
    exit 77
fi
generador=()
command -v ninja >/dev/null && generador=(-G Ninja)
[ -f "$build/CMakeCache.txt" ] ||
    cmake -S "$fuente/tests/fuzz" -B "$build" "${generador[@]}" -DCMAKE_CXX_COMPILER="$compilador" \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" >"$build/construccion.log" 2>&1 || { tail -30 "$build/construccion.log"; exit 1; }

# Seeds up to 100 kB: larger files make every run slow and add little.
semillas="$build/semillas"
rm -rf "$semillas"
mkdir -p "$semillas" "$build/corpus" "$build/hallazgos"
corpus="$fuente/../shared/corpus"
if [ -d "$corpus" ]; then
    origen=("$corpus/xml" "$corpus/classic")
else
    origen=("$fuente/tests/data/escenas" "$fuente/tests/data/lector")
fi
n=0
while IFS= read -r -d '' f; do
    cp "$f" "$semillas/$n"
    n=$((n + 1))
done < <(find "${origen[@]}" -type f -size -100k \( -name '*.x3d' -o -name '*.x3dv' -o -name '*.wrl' \) -print0)
echo "fuzz_escena: $n seeds from ${origen[*]}, $segundos s"

ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} "$build/fuzz_escena" -max_total_time="$segundos" \
    -max_len=100000 -timeout=60 -rss_limit_mb=4096 -error_exitcode=1 -timeout_exitcode=1 \
    -print_final_stats=1 -artifact_prefix="$build/hallazgos/" "$@" "$build/corpus" "$semillas"
