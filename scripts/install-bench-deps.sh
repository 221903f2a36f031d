#!/usr/bin/env bash
# Installs what the side-by-side benchmark needs beside the build: remind, the program measured
# against, and GNU time for peak memory. Skips what is present; uses sudo when not run as root.
set -euo pipefail
. "$(dirname "$0")/apt-packages.sh"

packages=(remind time)

install_missing_packages "${packages[@]}"
