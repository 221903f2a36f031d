#!/usr/bin/env bash
# Installs the Debian packages that building, testing and benchmarking Orlenta need.
# Skips what is present; uses sudo when not run as root.
set -euo pipefail
. "$(dirname "$0")/apt-packages.sh"

packages=(
  build-essential cmake ninja-build pkg-config
  clang libclang-rt-14-dev clang-format
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libcli11-dev nlohmann-json3-dev
  libical-dev libsqlite3-dev qtkeychain-qt6-dev
  libcurl4-openssl-dev libxml2-dev
  radicale xandikos lighttpd openssl python3
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-svg-dev
  qt6-qpa-plugins libgl-dev libxcb1-dev
  fonts-liberation poppler-utils
  qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-translations-l10n locales
  xvfb xauth x11-utils sox
  dbus-daemon dbus-bin gnome-keyring
  openbox xdotool trayer
  time
  python3-icalendar python3-dateutil python3-caldav python3-recurring-ical-events
  dpkg-dev desktop-file-utils appstream librsvg2-bin groff-base file
)

install_missing_packages "${packages[@]}"

# The language tests run the program under a German and an English desktop.
locales_wanted=(de_DE.UTF-8 en_US.UTF-8)
generate=0
for l in "${locales_wanted[@]}"; do
  if ! locale -a 2>/dev/null | grep -qix "${l%.UTF-8}.utf8"; then
    generate=1
    if ! grep -q "^${l} UTF-8" /etc/locale.gen 2>/dev/null; then
      echo "${l} UTF-8" | as_root tee -a /etc/locale.gen >/dev/null
    fi
  fi
done
if [ "$generate" -eq 1 ]; then
  echo "Generating locales: ${locales_wanted[*]}"
  as_root locale-gen >/dev/null
fi
