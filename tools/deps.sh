#!/usr/bin/env bash
# Installs what building, running, testing and packaging need on Debian 12, then
# fetches the bundled font. Quick when everything is already there.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-image-formats-plugins qt6-translations-l10n
  libgl-dev libxkbcommon-dev libfontconfig-dev libharfbuzz-dev libqpdf-dev
  fonts-dejavu-core fontconfig ca-certificates
  # Not used by the program: common desktop fonts, so the tests can show that the pictures do
  # not change with the fonts a machine has.
  fonts-noto-core fonts-liberation2 fonts-freefont-ttf fonts-dejavu-extra
  xvfb xauth x11-apps x11-utils imagemagick
  dpkg-dev file desktop-file-utils appstream lintian
  poppler-utils
  openbox xdotool wmctrl
  kwin-x11 kwin-style-breeze mutter xfwm4 icewm fluxbox marco mate-settings-daemon-common dbus dbus-x11
  orca speech-dispatcher at-spi2-core
  libx11-dev libxext-dev libxtst-dev libxcb1-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# npm fetches the font; a machine may already carry its own Node.js and npm.
command -v npm >/dev/null 2>&1 || missing+=(npm)
if ((${#missing[@]})); then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Vazirmatn (SIL Open Font License), pinned by version and checksum.
font_version=33.0.3
font_sha256=9506e9e6a27e62b353c04a136c27de0cc3aa9e434658b45a6363f7c98c357090
dest="$here/.deps/vazirmatn"
if [[ ! -f "$dest/Vazirmatn-Bold.ttf" || ! -f "$dest/Vazirmatn-Regular.ttf" ]]; then
  tmp="$(mktemp -d)"
  trap 'rm -rf "$tmp"' EXIT
  (cd "$tmp" && npm pack --silent "vazirmatn@$font_version" >/dev/null)
  echo "$font_sha256  $tmp/vazirmatn-$font_version.tgz" | sha256sum -c --quiet -
  tar -xzf "$tmp/vazirmatn-$font_version.tgz" -C "$tmp" \
    package/fonts/ttf/Vazirmatn-Regular.ttf package/fonts/ttf/Vazirmatn-Bold.ttf package/OFL.txt
  mkdir -p "$dest"
  cp "$tmp"/package/fonts/ttf/Vazirmatn-{Regular,Bold}.ttf "$tmp/package/OFL.txt" "$dest/"
fi
