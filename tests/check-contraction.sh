#!/usr/bin/env bash
# No a*b+c of the game is fused into one rounding, whatever processor an optimised build targets:
# every file the build compiles is compiled with -ffp-contract=off, and a multiply-add compiled
# with each model floor's own flags, optimised for a processor that has the fused instruction,
# keeps its two roundings. The same probe without that flag fuses, so the probe can tell; it is
# only compiled, never run, so the build machine's processor does not matter.
# Usage: check-contraction.sh <build dir> <work folder> <floor...>
set -euo pipefail
build=${1:?usage: check-contraction.sh <build dir> <work folder> <floor...>}
work=${2:?}
shift 2
rm -rf "$work"
mkdir -p "$work"
commands=$build/compile_commands.json
[[ -f $commands ]] || { echo "FAIL: $commands is missing: the build exports no compile commands"; exit 1; }
failed=0
# Each compile command, one a line.
all=$(sed -n 's/^ *"command": "\(.*\)",\{0,1\}$/\1/p' "$commands")
[[ -n $all ]] || { echo "FAIL: $commands holds no compile command"; exit 1; }
missing=$(grep -v -- ' -ffp-contract=off ' <<<"$all" | sed 's/.* -c //' || true)
if [[ -n $missing ]]; then
  echo "FAIL: compiled without -ffp-contract=off:"
  echo "$missing" | head -10
  failed=1
fi
printf 'double Fused(double a, double b, double c) { return a * b + c; }\n' >"$work/Probe.cpp"
fused='v?fn?m(add|sub)[0-9]*[sp]d'
for floor in "$@"; do
  command=$(grep -m1 -- " -c [^ ]*/src/$floor/[^/ ]*\.cpp$" <<<"$all" || true)
  if [[ -z $command ]]; then
    echo "FAIL: no compile command of src/$floor"
    failed=1
    continue
  fi
  # The command's compiler and flags, without its source, its object and its dependency file.
  read -r -a words <<<"${command% -c *}"
  flags=()
  for ((i = 1; i < ${#words[@]}; ++i)); do
    case ${words[i]} in
      -o | -MF | -MT | -MQ) ((++i)) ;;
      -MD | -MMD) ;;
      *) flags+=("${words[i]}") ;;
    esac
  done
  "${words[0]}" "${flags[@]}" -O2 -march=haswell -S "$work/Probe.cpp" -o "$work/$floor.s"
  if grep -Eq "$fused" "$work/$floor.s"; then
    echo "FAIL: src/$floor's flags fuse a*b+c into one rounding:"
    grep -E "$fused" "$work/$floor.s"
    failed=1
  fi
  without=()
  for flag in "${flags[@]}"; do [[ $flag == -ffp-contract=* ]] || without+=("$flag"); done
  "${words[0]}" "${without[@]}" -O2 -march=haswell -S "$work/Probe.cpp" -o "$work/$floor-fused.s"
  if ! grep -Eq "$fused" "$work/$floor-fused.s"; then
    echo "FAIL: the probe fuses nothing even without -ffp-contract=off, so it shows nothing of src/$floor"
    failed=1
  fi
done
((failed)) || echo "every file is compiled without fused multiply-adds, and each model floor's flags keep a*b+c apart"
exit $failed
