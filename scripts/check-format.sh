#!/usr/bin/env bash
# Fails, naming the files, when a C++ file is not laid out as .clang-format
# says. `scripts/check-format.sh --fix` lays them out.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = --fix ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
bad=()
for f in "${files[@]}"; do
  clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || bad+=("$f")
done
if [ ${#bad[@]} -gt 0 ]; then
  echo "Not laid out as .clang-format says (scripts/check-format.sh --fix mends them):" >&2
  printf '  %s\n' "${bad[@]}" >&2
  for f in "${bad[@]}"; do clang-format "$f" | diff -u "$f" - | head -20 >&2 || true; done
  exit 1
fi
echo "formatting: ${#files[@]} files as .clang-format says"
