#!/usr/bin/env bash
# The formatting check itself, on a throw-away repository holding our .clang-format, one file
# formatted and one not: the check must fail naming only the bad file and the command that
# fixes it, and pass once that command has run.
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/tools" "$work/src"
cp "$source_dir/tools/check-format.sh" "$work/tools/"
cp "$source_dir/.clang-format" "$work/"
printf 'int Good() {\n    return 1;\n}\n' >"$work/src/good.cpp"
printf 'int  Bad( ){return 2;}\n' >"$work/src/bad.cpp"
git -C "$work" init -q
git -C "$work" add .

fail() { echo "check-format-test: $*" >&2; exit 1; }
if out=$(bash "$work/tools/check-format.sh" 2>&1); then fail "a misformatted file passed:"$'\n'"$out"; fi
grep -q '^  src/bad.cpp$' <<<"$out" || fail "the bad file is not named:"$'\n'"$out"
! grep -q 'good.cpp' <<<"$out" || fail "a well-formatted file was named:"$'\n'"$out"
grep -q 'tools/check-format.sh --fix' <<<"$out" || fail "no fix command printed:"$'\n'"$out"
bash "$work/tools/check-format.sh" --fix
out=$(bash "$work/tools/check-format.sh" 2>&1) || fail "still failing after --fix:"$'\n'"$out"
echo "check-format-test: passed"
