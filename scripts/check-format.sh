#!/bin/sh
# Fails, naming each file, when a C++ source of the tree is not laid out as clang-format lays it
# out (.clang-format at the root); `clang-format -i FILE` mends one.
#
#   scripts/check-format.sh [SOURCE_DIR]
set -u
cd "${1:-$(dirname "$0")/..}" || exit 2
command -v clang-format >/dev/null 2>&1 || {
  echo "check-format: clang-format is missing: scripts/install-deps.sh installs it" >&2
  exit 2
}
report=$(find . \( -path './build*' -o -path './.git' \) -prune -o \
           \( -name '*.cpp' -o -name '*.h' \) -print0 |
         xargs -0 clang-format --dry-run -Werror 2>&1)
[ -z "$report" ] && exit 0
echo "$report" | sed -n 's/^\(.*\):[0-9]*:[0-9]*: error:.*/\1/p' | sort -u |
  sed 's/^/check-format: not as clang-format lays it out: /'
exit 1
