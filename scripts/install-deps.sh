#!/usr/bin/env bash
# Installs the Debian packages that building and testing KORU need, when any is missing.
# Runs apt-get directly as root, through sudo otherwise.
set -euo pipefail

packages=(cmake ninja-build g++ clang clang-format libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev
          tmux phylip clustalw clustalo python3-biopython
          emboss emboss-test hmmer hmmer-examples infernal mafft muscle
          man-db groff-base bsdextrautils dpkg-dev file python3-debian licensecheck
          xvfb xdotool xterm stterm rxvt-unicode x11-apps)

missing=()
for p in "${packages[@]}"; do
  # A package whose triggers are pending or running (while dpkg installs another) is installed.
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null |
    grep -Eq "^install ok (installed|triggers-pending|triggers-awaited|half-configured)$" ||
    missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  run=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  run=(sudo)
else
  echo "These packages are missing: ${missing[*]}" >&2
  echo "Install them as root with: apt-get update && apt-get install -y ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
# Another apt or dpkg on the machine is waited for, not failed on.
"${run[@]}" apt-get -o DPkg::Lock::Timeout=300 update -qq
"${run[@]}" apt-get -o DPkg::Lock::Timeout=300 install -y -qq "${missing[@]}"
