#!/usr/bin/env bash
# No a*b+c of the game is fused into one rounding, whatever processor an optimised build targets,
# and no option changes a floating point result: every file the build compiles is compiled with
# -ffp-contract=off as its last word on contraction (a file's or a target's own options come after
# the global ones and win), and every set of flags a source of a model floor is compiled with,
# each file's own options included, keeps a multiply-add in two roundings when optimised for a
# processor that has the fused instruction and defines none of the macros of the fast-maths
# family. The probe without the contraction flag fuses, so the probe can tell; it is only
# compiled, never run, so the build machine's processor does not matter.
# Flags are not the last word: a file's pragma or a function's attribute (optimize, target) can
# fuse all the same where the processor has the instruction. So the code the build made is read
# too: no object of a model floor holds a fused multiply-add, named by its file and function.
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
mapfile -t all < <(sed -n 's/^ *"command": "\(.*\)",\{0,1\}$/\1/p' "$commands")
((${#all[@]})) || { echo "FAIL: $commands holds no compile command"; exit 1; }

floors=("$@")
declare -A sourcesOf
for floor in "${floors[@]}"; do sourcesOf[$floor]=0; done

# The last word on contraction of every command; and the distinct sets of flags (compiler and
# flags, without source, object and dependency file) of the floors' sources, each with the first
# source compiled so.
declare -A example
order=()
late=()
objects=()
floorSources=0
for command in "${all[@]}"; do
  source=${command##* -c }
  read -r -a words <<<"${command% -c *}"
  contraction=""
  flags=("${words[0]}")
  for ((i = 1; i < ${#words[@]}; ++i)); do
    case ${words[i]} in
      -o | -MF | -MT | -MQ) ((++i)) ;;
      -MD | -MMD) ;;
      *)
        [[ ${words[i]} == -ffp-contract=* ]] && contraction=${words[i]}
        flags+=("${words[i]}")
        ;;
    esac
  done
  [[ $contraction == -ffp-contract=off ]] || late+=("$source (${contraction:-no -ffp-contract})")
  ofFloor=""
  for floor in "${floors[@]}"; do
    [[ $source == */src/$floor/* ]] && ofFloor=$floor
  done
  [[ -n $ofFloor ]] || continue
  for ((i = 1; i < ${#words[@]}; ++i)); do
    [[ ${words[i]} == -o ]] && objects+=("${words[i + 1]}") && break
  done
  sourcesOf[$ofFloor]=$((sourcesOf[$ofFloor] + 1))
  floorSources=$((floorSources + 1))
  key="${flags[*]}"
  if [[ -z ${example[$key]:-} ]]; then
    example[$key]=$source
    order+=("$key")
  fi
done
if ((${#late[@]})); then
  echo "FAIL: compiled with contraction other than off:"
  printf '  %s\n' "${late[@]}" | head -10
  failed=1
fi
for floor in "${floors[@]}"; do
  ((sourcesOf[$floor])) || {
    echo "FAIL: no compile command of src/$floor"
    failed=1
  }
done

printf 'double Fused(double a, double b, double c) { return a * b + c; }\n' >"$work/Probe.cpp"
fused='v?fn?m(add|sub)[0-9]*[sp]d'
number=0
for key in "${order[@]}"; do
  number=$((number + 1))
  read -r -a flags <<<"$key"
  source=${example[$key]}
  "${flags[@]}" -O2 -march=haswell -S "$work/Probe.cpp" -o "$work/$number.s"
  if grep -Eq "$fused" "$work/$number.s"; then
    echo "FAIL: the flags of $source fuse a*b+c into one rounding:"
    grep -E "$fused" "$work/$number.s"
    failed=1
  fi
  macros=$("${flags[@]}" -dM -E -x c++ /dev/null)
  for macro in __FAST_MATH__ __ASSOCIATIVE_MATH__ __RECIPROCAL_MATH__ __NO_SIGNED_ZEROS__; do
    if grep -q "^#define $macro " <<<"$macros"; then
      echo "FAIL: the flags of $source define $macro"
      failed=1
    fi
  done
  if grep -q "^#define __FINITE_MATH_ONLY__ 1" <<<"$macros"; then
    echo "FAIL: the flags of $source define __FINITE_MATH_ONLY__"
    failed=1
  fi
  if grep -Eq "^#define __FLT_EVAL_METHOD__ [^0]" <<<"$macros"; then
    echo "FAIL: the flags of $source evaluate floating point in excess precision"
    failed=1
  fi
  if ((number == 1)); then
    without=()
    for flag in "${flags[@]}"; do [[ $flag == -ffp-contract=* ]] || without+=("$flag"); done
    "${without[@]}" -O2 -march=haswell -S "$work/Probe.cpp" -o "$work/fused.s"
    if ! grep -Eq "$fused" "$work/fused.s"; then
      echo "FAIL: the probe fuses nothing even without -ffp-contract=off, so it shows nothing of $source's flags"
      failed=1
    fi
  fi
done
# The code the build made: each object of the floors' sources, disassembled, holds no fused
# multiply-add (x86's FMA and FMA4, and the fused forms of ARM), whatever put it there.
missing=()
present=()
for object in "${objects[@]}"; do
  [[ $object == /* ]] || object=$build/$object
  if [[ -f $object ]]; then present+=("$object"); else missing+=("$object"); fi
done
if ((${#missing[@]})); then
  echo "FAIL: ${#missing[@]} objects of the model floors are not built, so their code cannot be read, such as:"
  printf '  %s\n' "${missing[@]}" | head -3
  failed=1
fi
if ((${#present[@]})); then
  # A batch of objects a process; each prints its findings at its end, whole lines.
  scan='
    / file format / { object = $1; sub(/:$/, "", object); next }
    /^[0-9a-f]+ <.*>:$/ { function_ = $0; sub(/^[0-9a-f]+ </, "", function_); sub(/>:$/, "", function_); next }
    $2 ~ /^(v?fn?m(add|sub)[0-9]*[sp][sd]|vfmaddsub[0-9]*p[sd]|vfmsubadd[0-9]*p[sd]|fn?m(add|sub))$/ {
      if (!((object, function_) in told)) { told[object, function_] = 1; print object " " function_ ": " $2 }
    }'
  fusedCode=$(printf '%s\0' "${present[@]}" |
    xargs -0 -P "$(nproc)" -n 40 bash -c 'objdump -d --no-show-raw-insn "$@" 2>/dev/null | awk "$0"' "$scan" | c++filt)
  if [[ -n $fusedCode ]]; then
    echo "FAIL: the build made fused multiply-adds in the model floors (object, function, instruction):"
    echo "$fusedCode" | sed "s|^$build/||; s|^|  |" | head -20
    failed=1
  fi
fi

((failed)) || echo "every file is compiled without fused multiply-adds, and the ${#order[@]} sets of flags of the" \
  "$floorSources sources of the model floors keep a*b+c apart and change no floating point result; their" \
  "${#present[@]} objects hold no fused multiply-add"
exit $failed
