#!/usr/bin/env bash
# Formats the project's C++ sources with clang-format (.clang-format at the top), or with --check
# only says which files are not formatted and fails if any is not.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h' | grep -v '^fuzz/corpus/')
if [ "${1:-}" = "--check" ]; then
    clang-format --dry-run --Werror "${files[@]}"
else
    clang-format -i "${files[@]}"
fi
