#!/usr/bin/env bash
# Sets up the machine, builds the program and its tests and runs every test headless, stage by
# stage: the unit and widget tests, the end-to-end test, the installation, the core alone, the
# web page in the browser, the Windows program under Wine (build-windows/), the unit and widget
# tests again built with AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/), and the
# fuzz tests (build-fuzz/). A stage that fails does not stop the others; the summary at the end
# gives each stage's result and duration, and the exit status is 1 if any stage failed.
set -uo pipefail
cd "$(dirname "$0")/.."

# Each kind of test is a test preset of CMakePresets.json, where "no tests" is an error: here it
# means the build lost them.
stage_setup() { scripts/setup.sh test --no-build; }
stage_build() { scripts/setup.sh test; }
stage_unit_widget() {
    local unit=0
    ctest --preset unit || unit=$?
    ctest --preset widget && return "$unit"
}
stage_e2e() { ctest --preset e2e; }
stage_install() { ctest --preset install; }
stage_core_alone() { ctest --preset build; }
stage_browser() { ctest --preset browser; }
# The Windows program, cross-built, and its tests under Wine; the 32-bit one's where Wine runs it.
stage_windows() {
    scripts/windows.sh --build-only && ctest --preset windows &&
        scripts/windows.sh --32 --build-only && ctest --preset windows-32
}
stage_sanitizers() { scripts/setup.sh sanitize && ctest --preset asan; }
stage_fuzzing() { scripts/setup.sh fuzz && ctest --preset fuzz; }

stages=(setup build unit_widget e2e install core_alone browser windows sanitizers fuzzing)
names=()
results=()
durations=()
failed=0
started=$SECONDS
for stage in "${stages[@]}"; do
    name=${stage//_/ }
    name=${name/unit widget/unit+widget}
    echo
    echo "=== $name"
    stage_start=$SECONDS
    if "stage_$stage" </dev/null; then
        result=passed
    else
        result="FAILED (exit $?)"
        failed=$((failed + 1))
    fi
    names+=("$name")
    results+=("$result")
    durations+=($((SECONDS - stage_start)))
    echo "=== $name: $result in ${durations[-1]} s"
done

echo
echo "=== summary"
for i in "${!names[@]}"; do
    printf '%-14s %-18s %5d s\n' "${names[$i]}" "${results[$i]}" "${durations[$i]}"
done
printf '%-14s %-18s %5d s\n' total '' $((SECONDS - started))
echo "stages: $((${#stages[@]} - failed)) passed, $failed failed"
[ "$failed" = 0 ]
